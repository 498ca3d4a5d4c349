#!/usr/bin/env python3
"""Writes makeup_look.script, the make-up salon's end-to-end script:
    python3 tests/e2e/make_makeup_look.py

The brush strokes are long runs of pointer moves worked out here from where her features lie.
To play the script by hand (screenshots, the dump and the data folder land in the current
folder; the end-to-end test runs it at 20 frames a second, as here):
    build/dev/app/glimmerly --scene Selection --data-dir data --dt 0.05 \
        --script tests/e2e/makeup_look.script
"""
import os

# Screen pixels (origin bottom left) per world unit while a brush or lens is held: the cameras
# zoom to size 3 around the origin.
Z = 320.0
# Where things stand in make-up mode (camera size 5, 192 px a unit): the brush at its working
# point and the two lenses on the case (tools/scenes/make_makeup_scene.py).
BRUSH = (745, 572)
LENSES = ((677, 470), (927, 470))
# World positions of her eyes (the lens targets).
EYES = ((-0.99, 0.06), (0.99, 0.06))
# Each brush's tip from the finger while dragged, in world units (upright at its drag angle).
EYE_SHADE_TIP, LASHES_TIP, BLUSH_TIP = (0, 1.03), (0.085, 0.975), (0.153, 0.867)

P = "UICanvas/MakeUpUI/ItemPanelFrame/ObjectPanels/"
CAT = "UICanvas/MakeUpUI/MakeUpBar/Viewport/Content/Group/MakeUpCategory"
out = []


def w(s):
    out.append(s)


def zs(x, y):
    """World to screen while zoomed in."""
    return round(540 + Z * x), round(960 + Z * y)


def stroke(rows, tip, xs=(-1.6, 1.6), step=0.15):
    """Takes the brush from its working point and sweeps its tip along each row (world y), back
    and forth across her face, in one drag."""
    w("press %d %d" % BRUSH)
    w("move %d %d" % (BRUSH[0], BRUSH[1] + 22))
    w("wait 0.4")
    d = 1
    for y in rows:
        a, b = xs if d > 0 else xs[::-1]
        n = int(abs(b - a) / step)
        for i in range(n + 1):
            x = a + (b - a) * i / n
            px, py = zs(x - tip[0], y - tip[1])
            w("move %d %d" % (max(0, min(1079, px)), py))
        d = -d
    w("release")
    w("wait 0.7")


def item(panel, n):
    w("click %sPanel%d/Item%d" % (P, panel, n))


def category(c):
    w("click %s%d" % (CAT, c))
    w("wait 0.8")


def close():
    w("click UICanvas/MakeUpUI/CloseItems")
    w("wait 0.7")


def lens(start, eye):
    """Lifts a lens off the case and carries it onto an eye."""
    w("press %d %d" % start)
    w("move %d %d" % (start[0], start[1] + 20))
    w("wait 0.3")
    sx, sy = (start[0] - 540) / Z, (start[1] - 960) / Z
    for i in range(1, 21):
        t = i / 20
        w("move %d %d" % zs(sx + (eye[0] - sx) * t, sy + (eye[1] - sy) * t))
    w("release")
    w("wait 0.8")


def script():
    w("# The make-up look, end to end: from the selection screen into the salon, all three brushes")
    w("# over her face, new eyebrows, two lipsticks, a lens on each eye, then save and share.")
    w("# Written by tests/e2e/make_makeup_look.py; screenshots and files land in the current folder.")
    w("setting HouseAds.LoadDelay 0")
    w("wait 2")
    w("click MakeUp")
    w("wait 2")
    w("screenshot makeup_before.png")
    w("# eye shade 3 (mint with sparkles) over both lids: her eyes close while it paints")
    category(0); item(0, 3); w("wait 0.7")
    stroke([0.95, 0.55, 0.15, -0.15], EYE_SHADE_TIP)
    w("# lashes 2 (doll lashes): her eyes stay open")
    close(); category(1); item(1, 2); w("wait 0.7")
    stroke([1.25, 0.85, 0.45, 0.0, -0.35], LASHES_TIP)
    w("# blush 2 (rosy hearts) on both cheeks")
    close(); category(2); item(2, 2); w("wait 0.7")
    stroke([-0.6, -0.9, -1.2], BLUSH_TIP, xs=(-1.7, 1.75))
    w("# eyebrows 1 (bold straight)")
    close(); category(3); item(3, 1); w("wait 0.5")
    w("# two lipsticks: ruby red, then plum")
    close(); category(4); item(4, 0); w("wait 1.5"); item(4, 4); w("wait 1.6")
    w("# lenses 2 (emerald): one on each eye")
    close(); category(5); item(5, 1); w("wait 1.2")
    lens(LENSES[0], EYES[0])
    lens(LENSES[1], EYES[1])
    close()
    w("wait 1.5")
    w("screenshot makeup_after.png")
    w("dump makeup_after.json")
    w("# save and share from the menu")
    w("click UICanvas/MakeUpUI/MenuButton")
    w("wait 1")
    w("click UICanvas/MakeUpUI/MenuButton/Menu/SaveButton")
    w("wait 0.6")
    w("screenshot makeup_saved.png")
    w("click UICanvas/MakeUpUI/MenuButton/Menu/ShareButton")
    w("wait 1")
    w("expect-log share: ")


def main():
    script()
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "makeup_look.script")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
