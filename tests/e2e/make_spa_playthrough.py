#!/usr/bin/env python3
"""Writes tests/e2e/spa_playthrough.txt: python3 tests/e2e/make_spa_playthrough.py

The script plays the spa the way a child would, from the home screen through the selection
screen into the spa and through its five groups, dragging every tool to where it works. The
places come from the same layout the spa scene and its art are made from, so that the script
follows them when they move.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art", "spa"))
import layout as L  # noqa: E402

CANVAS = 1 / L.RASTER  # world units per tool canvas pixel
HELD = 1.2  # a tool's scale while held
ZOOMED = 3  # the camera's size during close work


def screen(wx, wy, size=L.CAMERA_SIZE):
    k = 960 / size
    return round(540 + wx * k), round(960 + wy * k)


def finger_for(target, offset, size=L.CAMERA_SIZE):
    """Where the finger goes so that a point `offset` canvas pixels from it (held) is on target."""
    wx, wy = target
    return screen(wx - offset[0] * HELD * CANVAS, wy - offset[1] * HELD * CANVAS, size)


def item(x):
    return round(x), round(L.ITEM_Y)


lines = []


def say(*xs):
    lines.extend(xs)


def visit(points, settle=2):
    """Moves the held finger from point to point, letting contacts happen at each."""
    for x, y in points:
        say("move %d %d" % (x, y), "frames %d" % settle)


def paint_mask(home):
    # The brush is held upright: its tip is 104 canvas pixels above the finger. Strokes fan out
    # from the bowl over the whole face, the way a child scribbles.
    hx, hy = home
    tip = (0, 104)
    ends = [(-1.45, 2.6), (-0.9, 2.85), (-0.3, 2.95), (0.3, 2.95), (0.9, 2.85), (1.45, 2.6),
            (-1.6, 1.6), (1.6, 1.6)]
    for wx, wy in ends:
        x, y = finger_for((wx, wy), tip, ZOOMED)
        say("drag %d %d %d %d 1.2" % (hx, hy, x, y), "wait 0.7")


def wash_mask(home):
    # The water lands 200 canvas pixels below the shower head; every movement with it over the
    # mask fades the mask a little (about 200 movements in all), so the shower scrubs to and fro
    # over her face, one movement a frame whatever the frame time.
    hx, hy = home
    water = (-5, -200)
    say("press %d %d" % (hx, hy), "move %d %d" % (hx, hy + 40))
    for k in range(220):
        row = k // 22
        t = (k % 22) / 21
        if row % 2:
            t = 1 - t
        wx = -1.3 + 2.6 * t
        wy = 2.6 - 0.36 * row
        say("move %d %d" % finger_for((wx, wy), water))
    say("release", "wait 1.5")


def towel_rows():
    # Rows across the face that the towel (about 200 x 180 pixels) sweeps; together they touch
    # every drop.
    pts = []
    # Drops that keep forming run down a little each time, so the rows reach below the chin.
    for k, wy in enumerate((2.7, 2.0, 1.3, 0.6, -0.1, -0.8, -1.5)):
        xs = [-1.5 + 0.3 * i for i in range(11)]
        if k % 2:
            xs.reverse()
        pts += [screen(wx, wy) for wx in xs]
    return pts


def dry_face():
    tx, ty = screen(1.9, -2.1 - 10 * CANVAS)
    say("press %d %d" % (tx, ty))
    # Twice over, the way a child rubs: a drop that is just re-forming is small to meet.
    visit(towel_rows() + list(reversed(towel_rows())), 1)
    say("frames 3", "release", "wait 1")


def group_end(n):
    # The flash comes a second after the last drop; the next group slides in 2.5 s after it.
    say("wait 1.2", "screenshot spa-group%d.png" % n, "wait 2", "expect-log Moving Animation",
        "wait 1")


def world_of(m):
    return L.world(*m[:2])


def main():
    say("# Plays the spa from start to end as a child would. Written by make_spa_playthrough.py",
        "# from the spa's layout; run by hand with",
        "#   build/dev/app/glimmerly --script tests/e2e/spa_playthrough.txt --draw-shots-only",
        "# in an empty folder: it writes spa-*.png there.",
        "setting HouseAds.LoadDelay 0",
        "wait 4", "click Play", "wait 1.5", "click Canvas/Spa", "wait 2.5",
        "expect-log scene loaded: Spa", "screenshot spa-start.png")

    x3, x2 = L.ITEM_X3, L.ITEM_X2
    say("", "# group 0: wrap the hair in a towel, paint the honey mask, wash it off, dry her face",
        "click ToolCanvas/LowerPanel/Group0/HairTowel", "wait 1.2")
    paint_mask(item(x3[1]))
    say("expect-log Face Mask Complete", "screenshot spa-mask0.png")
    wash_mask(item(x3[2]))
    say("expect-log Shower Disabled")
    dry_face()
    group_end(0)

    say("", "# group 1: the cucumber-clay mask")
    paint_mask(item(x2[0]))
    say("screenshot spa-mask1.png")
    wash_mask(item(x2[1]))
    dry_face()
    group_end(1)

    say("", "# group 2: cucumber slices on her eyes while the clock runs, then the rose mask")
    eyes = [screen(*L.world(*e)) for e in L.EYES_M]
    left = (round(x3[0] - 70), round(L.ITEM_Y + 4))
    right = (round(x3[0] + 70), round(L.ITEM_Y + 4))
    say("drag %d %d %d %d 1" % (left + eyes[0]), "wait 0.5",
        "drag %d %d %d %d 1" % (right + eyes[1]), "wait 1.5", "screenshot spa-cucumbers.png",
        "wait 3.5")
    paint_mask(item(x3[1]))
    wash_mask(item(x3[2]))
    dry_face()
    group_end(2)

    say("", "# group 3: pluck ten stray eyebrow hairs, clean seven pimples, then their spots")
    for tool, tip, targets, done in (
            (x3[0], (0, 88), L.STRAY_HAIRS_M, None),
            (x3[1], (0, 84), L.PIMPLES_M, "wait 2.5"),
            (x3[2], (0, 88), L.PIMPLES_M, None)):
        hx, hy = item(tool)
        say("press %d %d" % (hx, hy), "move %d %d" % (hx, hy + 60), "wait 0.5")
        visit([finger_for(world_of(t), tip, ZOOMED) for t in targets], 3)
        say("move 540 700", "frames 2", "release", "wait 1")
        if done:
            say(done)
    say("screenshot spa-group3.png", "expect-log Moving Animation", "wait 3.5")

    say("", "# group 4: two foam washes, each dried with the towel; the second ends the spa")
    foams = [world_of(f) for f in L.FOAMS_M]
    for applicator in (x3[0], x3[1]):
        hx, hy = item(applicator)
        # The applicator tilts while it moves: its nozzle is then up and to the right.
        say("press %d %d" % (hx, hy), "move %d %d" % (hx, hy + 60), "wait 0.4")
        visit([finger_for(f, (59 / HELD, 59 / HELD)) for f in foams], 3)
        say("move 540 600", "frames 2", "release", "wait 1")
        sx, sy = item(x3[2])
        say("press %d %d" % (sx, sy), "move %d %d" % (sx, sy + 60), "frames 2")
        visit([finger_for(f, (-5, -200)) for f in foams], 3)
        say("move 700 1500", "frames 2", "release", "wait 1.5")
        if applicator == x3[0]:
            say("screenshot spa-foam.png")
        dry_face()
        say("wait 3")
    say("wait 3.5", "screenshot spa-end.png")

    with open(os.path.join(HERE, "spa_playthrough.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


main()
