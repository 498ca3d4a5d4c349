#!/usr/bin/env python3
"""Writes content/scenes/Spa.json: python3 tools/scenes/make_spa_scene.py

Where every piece lies comes from tools/art/spa/layout.py, which the spa art is drawn from.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art", "spa"))
import layout as L  # noqa: E402
from scene_json import dump  # noqa: E402
from scene_parts import image, text  # noqa: E402

ROOT = os.path.join(HERE, "..", "..", "content")

WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
S = round(L.SPRITE_SCALE, 6)
HUD_LAYER = 5
BACKDROP_LAYER = 11


def r(v, n=4):
    return [round(x, n) for x in v]


# ---- helpers (as in the make-up scene generator) ----
def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    # A UI element starts where its layout will put it, so that its colliders are in place for
    # the first contacts, which come before the first layout.
    for c in components or ():
        if c.get("type") == "RectTransform" and "anchoredPosition" in c and "position" not in kw:
            kw["position"] = list(c["anchoredPosition"]) + [0]
    for k in ("id", "tag", "layer", "active", "position", "rotation", "scale"):
        if k in kw and kw[k] is not None:
            o[k] = kw[k]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    c = {"type": "RectTransform"}
    if stretch:
        c.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
        return c
    if list(pos) != [0, 0]:
        c["anchoredPosition"] = r(pos, 2)
    c["sizeDelta"] = list(size)
    return c


def bind(method, arg=None, kind="string"):
    b = {"target": "cam", "method": method}
    if arg is not None:
        b[kind] = arg
    return b


def screen(x, y):
    """A centre-anchored canvas position from logical screen pixels (bottom left origin)."""
    return [x - 540, y - 960]


def sprite(name, path, order, world_pos, color=None, enabled=True, rot=None, scale=S, components=(),
           children=None, **kw):
    c = {"type": "SpriteRenderer", "sprite": "Spa/" + path, "sortingOrder": order}
    if color:
        c["color"] = color
    if not enabled:
        c["enabled"] = False
    return obj(name, [c] + list(components), children, position=r(world_pos),
               rotation=[0, 0, rot] if rot else None, scale=[scale, scale, 1], **kw)


def box2d(size, trigger=False, offset=None, enabled=True):
    c = {"type": "BoxCollider2D", "size": r(size, 3)}
    if trigger:
        c["isTrigger"] = True
    if offset:
        c["offset"] = r(offset, 3)
    if not enabled:
        c["enabled"] = False
    return c


def drag(enabled):
    c = {"type": "ObjectMovement"}
    if not enabled:
        c["enabled"] = False
    return c


def ui(name, pos, size, sprite_path=None, components=(), children=None, color=None, raycast=False,
       **kw):
    comps = [rect(pos, size)]
    if sprite_path:
        comps.append(image("Spa/" + sprite_path, color=color, raycast=raycast))
    return obj(name, comps + list(components), children, **kw)


def done(pos):
    return ui("Done", pos, (72, 72), "done", active=False)


def particles(name, colour, pos=(0, 0, 0), count=40, speed=4.0, size=0.2, life=1.0, seed=None):
    c = {"type": "ParticleSystem", "startColor": colour, "playOnAwake": False, "burstCount": count,
         "startSpeed": speed, "startLifetime": life, "startSize": size, "gravity": 2.0,
         "radius": 0.3}
    if seed is not None:
        c["randomSeed"] = seed
    return obj(name, [c], position=r(pos))


# ---- the princess ----
def wm(mx, my):
    x, y = L.world(mx, my)
    return [x, y, 0]


def princess():
    eyes_open = [sprite("EyeOpen" + side, "eye_open_" + side.lower(), 7, wm(*L.EYES_M[k]),
                        id="eyeOpen" + side) for k, side in enumerate(("Left", "Right"))]
    eyes_closed = [sprite("EyeClosed" + side, "eye_closed_" + side.lower(), 8, wm(*L.EYES_M[k]),
                          enabled=False, id="eyeClosed" + side)
                   for k, side in enumerate(("Left", "Right"))]
    # The eyes the cucumber slices settle on: triggers, so that a slice meets nothing else.
    eye_targets = [obj(side + "Eye", [box2d((0.8, 0.7), trigger=True)], position=wm(*L.EYES_M[k]))
                   for k, side in enumerate(("Left", "Right"))]
    dust = obj("Dust", None, [sprite("Dust%d" % i, "dust_%d" % (i % 3), 3, wm(x, y), rot=rot,
                                     scale=S * sc)
                              for i, (x, y, sc, rot) in enumerate(L.DUST_M)], id="dust")
    freckles = obj("Freckles", None, [sprite("Freckles%d" % i, "freckles", 3, wm(x, y))
                                      for i, (x, y) in enumerate(L.FRECKLES_M)], id="freckles")
    dark = obj("DarkCircles", None, [sprite("DarkCircle%d" % i, "dark_circle", 3, wm(x, y))
                                     for i, (x, y) in enumerate(L.DARK_EYES_M)], id="darkEyes")
    pimples = obj("Pimples", None, [
        sprite("Pimple%d" % i, "pimple", 4, wm(x, y), tag="Pimples",
               components=[{"type": "Pimple"}, {"type": "CircleCollider2D", "radius": 0.3}],
               children=[sprite("Clean", "pimple_sparkle", 5, [0, 0, 0], scale=1, active=False)])
        for i, (x, y) in enumerate(L.PIMPLES_M)])
    hairs = obj("EyebrowHairs", None, [
        sprite("Hair%d" % i, "stray_hair", 4, wm(x, y), rot=rot,
               components=[{"type": "EyeBrow"}, box2d((0.2, 0.46))])
        for i, (x, y, rot) in enumerate(L.STRAY_HAIRS_M)])
    mx0, my0, mx1, my1 = L.MASK_BOX_M
    mask_pos = wm((mx0 + mx1) / 2, (my0 + my1) / 2)
    mask_scale = r([(mx1 - mx0) * L.K, (my1 - my0) * L.K, 1])
    mask = obj("MaskCanvas", [
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer", "id": "maskRenderer", "sortingOrder": 5,
         "material": {"mainTexture": "Spa/Masks/canvas", "color": WHITE}},
        {"type": "MeshCollider"},
        {"type": "PaintController", "texMR": "maskRenderer", "referenceTexMR": "maskReference"}],
        position=mask_pos, scale=mask_scale)
    # The picture the brush reveals; never drawn itself.
    reference = obj("MaskReference", [
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer", "id": "maskReference", "enabled": False,
         "material": {"mainTexture": "Spa/Masks/mask_yellow", "color": WHITE}}],
        position=mask_pos, scale=mask_scale)
    foams = obj("Foams", None, [
        sprite("Foam", "foam_blue", 6, wm(x, y), color=CLEAR, scale=0.35,
               components=[box2d((1.6, 1.4))])
        for x, y in L.FOAMS_M], id="foams")
    drops = obj("WaterDrops", None, [
        sprite("Drop", "drop", 9, wm(x, y), color=CLEAR, scale=1,
               components=[{"type": "HairFoam"}, box2d((0.3, 0.36))])
        for x, y in L.DROPS_M], id="drops")
    hx, hy = L.box_centre(L.HAIR_BOX_M)
    tx, ty = L.box_centre(L.TURBAN_BOX_M)
    wrapped_at = r([(tx - hx) / S, (ty - hy) / S, 0])
    hair = sprite("Hair", "hair", 10, list(L.box_centre(L.HAIR_BOX_M)) + [0], id="hair", children=[
        sprite("Washed", "hair_clean", 0, [0, 0, 0], color=CLEAR, enabled=False, scale=1),
        sprite("Wrapped", "hair_towel", 11, wrapped_at, enabled=False, scale=1),
        obj("FoamLeft", [box2d((1.5, 3.0), enabled=False)], position=[-1.5, -1, 0]),
        obj("FoamRight", [box2d((1.5, 3.0), enabled=False)], position=[1.5, -1, 0])])
    face = sprite("Face", "face", 2, list(L.box_centre(L.FACE_BOX_M)) + [0],
                  components=[{"type": "EyesBlink",
                               "openEyeItems": ["eyeOpenLeft", "eyeOpenRight"],
                               "closeEyeItems": ["eyeClosedLeft", "eyeClosedRight"]}])
    face_layer = lambda name, oid, path: sprite(name, path, 3, list(L.box_centre(L.FACE_BOX_M)) + [0],
                                                id=oid)
    return obj("Princess", None, [
        sprite("Body", "body", 1, list(L.box_centre(L.BODY_BOX_M)) + [0]),
        face,
        dust, freckles, dark,
        face_layer("Dirt", "dirt", "dirt"),
        sprite("Spot", "spots", 3, list(L.box_centre(L.SPOT_BOX_M)) + [0], id="spot"),
        pimples, hairs, mask, reference, foams,
        *eyes_open, *eyes_closed, *eye_targets,
        drops, hair])


# ---- the tools ----
ITEM_LOCAL_Y = L.ITEM_Y - L.PANEL_Y


def item_pos(x):
    return [x - 540, ITEM_LOCAL_Y]


def brush_item(name, colour, x, first):
    # The item shows the bowl at rest; the brush over it is invisible until it is taken up, and
    # is held upright while painting, its tip (child 0) above the finger.
    return obj(name, [rect(item_pos(x), (240, 190))], [
        ui("Bowl", (0, 0), (220, 180), "bowl_" + colour),
        ui("Brush", (0, 0), (240, 180), "brush_" + colour, color=CLEAR, raycast=True,
           tag="Yellow Brush", components=[drag(first), box2d((200, 60))],
           children=[obj("Tip", [rect((104, 0), (10, 10))])]),
        done((90, 70))])


def shower(name, x, mask):
    water_tag = "MaskShower" if mask else None
    return ui(name, item_pos(x), (190, 190), "shower", raycast=True, tag="Shower",
              components=[drag(False)], children=[
                  # The pouring shower shows instead of the shower while it is held; a shower
                  # put down over her face is taken up again by it.
                  ui("Water", (0, -90), (200, 320), "shower_spray", tag=water_tag, active=False,
                     raycast=True,
                     children=[
                         ui("Splash", (0, -130), (60, 80), "bubbles"),
                         obj("Collider", [rect((-5, -110), (120, 60)), {"type": "Shower"},
                                          box2d((120, 60), trigger=True)])]),
                  done((75, 70))])


def foam_bottle(name, oid, colour, x, first):
    return ui(name, item_pos(x), (130, 190), "foam_bottle_" + colour, raycast=True, tag="Foam", id=oid,
              components=[drag(first),
                          {"type": "ShampooFoam", "foamSprite": "Spa/foam_" + colour,
                           "PS": oid + "/Bubbles"},
                          box2d((70, 50), trigger=True, offset=(0, 70))],
              children=[
                  ui("Puff", (10, 92), (70, 46), "foam_puff"),
                  ui("Shine", (-30, 20), (40, 50), "bubbles"),
                  ui("Shadow", (0, -104), (130, 30), "shadow"),
                  ui("Sparkle", (40, -30), (40, 50), "bubbles"),
                  done((55, 70)),
                  particles("Bubbles", [0.8, 0.93, 1, 1], (0, 0.4, 0), count=14, speed=1.5, size=0.12,
                            life=0.6)])


def groups():
    x3, x2 = L.ITEM_X3, L.ITEM_X2
    g0 = [ui("HairTowel", item_pos(x3[0]), (190, 190), "hair_towel_button", raycast=True,
             components=[{"type": "Button", "onClick": [bind("TowelUsed")]}],
             children=[done((70, 70))]),
          brush_item("YellowMask", "yellow", x3[1], False),
          shower("MaskShower", x3[2], True)]
    g1 = [brush_item("GreenMask", "green", x2[0], True), shower("MaskShower", x2[1], True)]
    slices = [ui("Slice" + side, (dx, 4), (170, 170), "cucumber", raycast=True, tag="Cocumber",
                 components=[drag(True), {"type": "Cocumber"}, box2d((100, 100))])
              for side, dx in (("Left", -70), ("Right", 70))]
    g2 = [obj("Cucumbers", [rect(item_pos(x3[0]), (280, 190))],
              [ui("Plate", (0, -30), (280, 160), "plate")] + slices),
          brush_item("PinkMask", "pink", x3[1], False),
          shower("MaskShower", x3[2], True)]
    # The contact points stay at the tools' working ends, at the top of their pictures.
    g3 = [ui("Tweezer", item_pos(x3[0]), (150, 190), "tweezer", raycast=True, tag="Eye Brow",
             components=[drag(True)], children=[
                 ui("InUse", (0, 0), (150, 190), "tweezer_in_use", active=False),
                 obj("Tip", [rect((0, 88), (24, 24)), {"type": "Tweezer"},
                             box2d((24, 24), trigger=True)]),
                 done((70, 70))]),
          ui("PimpleCleaner", item_pos(x3[1]), (140, 190), "pimple_cleaner", raycast=True,
             tag="Pimple Cleaner", components=[drag(False)], children=[
                 done((68, 70)),
                 obj("Tip", [rect((0, 84), (36, 36)), {"type": "PimpleCleaner"},
                             box2d((36, 36), trigger=True)])]),
          ui("SpotCleaner", item_pos(x3[2]), (150, 190), "spot_cream", raycast=True,
             tag="PimpleSpot", components=[drag(False)], children=[
                 ui("InUse", (0, 0), (150, 190), "spot_cream_in_use", active=False),
                 done((70, 70)),
                 obj("Tip", [rect((0, 88), (36, 36)), {"type": "PimpleSpotCleaner"},
                             box2d((36, 36), trigger=True)])])]
    g4 = [foam_bottle("BlueFoam", "blueFoam", "blue", x3[0], True),
          foam_bottle("PinkFoam", "pinkFoam", "pink", x3[1], False),
          shower("FoamShower", x3[2], False)]
    out = []
    for i, items in enumerate((g0, g1, g2, g3, g4)):
        out.append(obj("Group%d" % i, [rect(stretch=True)], items, active=(i == 0)))
    return out


def tool_canvas():
    # The towel holder waits off the right edge; each shower end slides it 3.5 units in.
    towel_bg = obj("TowelHolder", [rect([(1.9 + 3.5) * L.RASTER, -2.1 * L.RASTER], (260, 260))], [
        ui("Ring", (0, 95), (240, 80), "towel_ring"),
        ui("Towel", (0, -10), (190, 200), "towel", raycast=True, tag="Towel",
           components=[drag(False), {"type": "Towel"}, box2d((170, 150), trigger=True)],
           children=[ui("InUse", (0, 0), (190, 190), "towel_in_use", active=False)])],
        id="towelBG")
    panel = obj("LowerPanel", [rect(screen(540, L.PANEL_Y), (1080, 300)),
                               image("Spa/tray", raycast=False, aspect=False)],
                groups() + [ui("Edge", (0, -135), (1080, 40), "tray_edge")], id="lowerPanel")
    away = obj("LowerPanelAway", [rect(screen(540, -260), (10, 10))], id="lowerPanelAway")
    return obj("ToolCanvas", [rect(size=(1080, 1920)),
                              {"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "mainCam",
                               "sortingOrder": 20}],
               [towel_bg, panel, away], scale=[round(1 / L.RASTER, 7), round(1 / L.RASTER, 7), 1])


def hud_canvas():
    def at(name, oid, x, y, w=10, h=10, comps=(), children=None, **kw):
        return obj(name, [rect(screen(x, y), (w, h))] + list(comps), children, id=oid, **kw)

    bar = at("ProgressBar", "progressBar", 640, 1650, 620, 90,
             [image("Spa/bar_frame", raycast=False, aspect=False)],
             [obj("Fill", [rect((0, 0), (580, 50)),
                           {"type": "Image", "sprite": "Spa/bar_fill", "raycastTarget": False,
                            "fillMethod": "Horizontal", "fillAmount": 0}])])
    return obj("HudCanvas", [rect(size=(1080, 1920)),
                             {"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "hudCam"}], [
        bar,
        at("ProgressBarSpot", "progressBarSpot", 640, 1650),
        at("HomeButton", "homeButton", 110, 1815, 160, 160,
           [image("Selection/home"), {"type": "Button", "onClick": [bind("Home")]}]),
        at("HomeBannerSpot", "homeBannerSpot", 110, 1655),
        # The done tick: scaled in at the end of the spa; it leads on to the make-up.
        at("TickButton", "tickButton", 970, 1815, 170, 170,
           [image("Spa/tick"), {"type": "Button", "onClick": [bind("NextScene", "MakeUp")]}],
           tag="Tick", scale=[0, 0, 1]),
        at("TickBannerSpot", "tickBannerSpot", 970, 1655),
    ], layer=HUD_LAYER, scale=[0.01, 0.01, 1])


def inst(prefab, name, pos, overrides=None, **kw):
    o = {"prefab": "Prefabs/DressUp/" + prefab, "name": name}
    for k in ("id", "tag", "scale", "children"):
        if k in kw:
            o[k] = kw[k]
    ov = {"RectTransform": {"anchoredPosition": list(pos)}}
    for k, v in (overrides or {}).items():
        ov.setdefault(k, {}).update(v)
    o["overrides"] = ov
    return o


def popups():
    def yes_no(yes, no, labels=("Yes", "No"), y=-170):
        return [inst("TextButton", labels[0], (-190, y), overrides={
                    "Button": {"onClick": [bind(yes)]}, "Label/Text": {"text": labels[0]}}),
                inst("TextButton", labels[1], (190, y), overrides={
                    "Button": {"onClick": [bind(no)]}, "Label/Text": {"text": labels[1]}})]

    exit_ = inst("PopUp", "ExitPopUp", (0, 0), tag="BackPanel", children=[
        obj("Title", [rect((0, 120), (780, 200)), text("Leave the spa?", 68)])] +
        yes_no("YesToExit", "NoToExit"))
    rate = inst("PopUp", "RatePrompt", (0, 0), id="ratePanel", overrides={
        "RectTransform": {"sizeDelta": [900, 700]}, "Image": {"sprite": "DressUp/UI/rate_panel"}},
        children=[obj("Title", [rect((0, 264), (600, 80)), text("Do you love it?", 42, (1, 1, 1, 1))])] +
        yes_no("GoingToRate", "NotRatingYet", ("Rate", "Later"), -195))
    return [rate, exit_]


def overlay(name, order, children):
    return obj(name, [rect(), {"type": "Canvas", "sortingOrder": order}], children)


def cameras_and_controller():
    spa = {"type": "Spa",
           "lowerPanel": ["lowerPanel", "lowerPanelAway"],
           "paintingSprite": "Spa/Masks/canvas",
           "progressBar": ["progressBar", "progressBarSpot"],
           "fireCrackers": "fireCrackers",
           "flash": "flash",
           "homeBtn": ["homeBannerSpot", "homeButton"],
           "tickBtn": ["tickBannerSpot", "tickButton"],
           "ratePanel": "ratePanel",
           "shower": "lowerPanel/Group0/MaskShower",
           "hair": "hair",
           "face": "drops",
           "UsingObject": 0,
           "drop": "Spa/drop",
           "TowelBG": "towelBG",
           "Foams": "foams",
           "Dirt": "dirt",
           "Spot": "spot",
           "maskMat": "maskRenderer",
           "dust": "dust",
           "frackles": "freckles",
           "darkEyes": "darkEyes",
           "maskmaterials": [{"mainTexture": "Spa/Masks/mask_green", "color": WHITE},
                             {"mainTexture": "Spa/Masks/mask_pink", "color": WHITE}],
           "clock": ["clock", "clockSpot"],
           "AfterPimples": "Spa/pimple_mark"}
    return [
        obj("BackdropCam", [{"type": "Camera", "orthographicSize": 9.6, "depth": -1,
                             "cullingMask": 1 << BACKDROP_LAYER,
                             "backgroundColor": [0.74, 0.94, 0.92, 1]}],
            position=[0, 0, -10]),
        obj("Main Camera", [{"type": "Camera", "id": "mainCam", "orthographicSize": L.CAMERA_SIZE,
                             "depth": 0, "cullingMask": 1, "clearFlags": 2}, spa],
            id="cam", tag="MainCamera", position=[0, 0, -10]),
        obj("HudCam", [{"type": "Camera", "id": "hudCamera", "orthographicSize": 9.6, "depth": 1,
                        "cullingMask": 1 << HUD_LAYER, "clearFlags": 2}],
            id="hudCam", position=[0, 0, -10]),
    ]


def world_objects():
    crackers = [[1, 0.45, 0.7, 1], [1, 0.85, 0.3, 1], [0.45, 0.8, 1, 1], [0.7, 0.55, 1, 1],
                [0.5, 0.95, 0.6, 1], [1, 0.6, 0.4, 1], [1, 1, 1, 1]]
    return [
        obj("Backdrop", [{"type": "SpriteRenderer", "sprite": "Spa/backdrop"}],
            layer=BACKDROP_LAYER),
        princess(),
        sprite("Clock", "clock", 15, [4.2, 3.2, 0], id="clock",
               children=[sprite("Hand", "clock_hand", 16, [0, 0, 0], scale=1)]),
        obj("ClockSpot", None, id="clockSpot", position=[1.85, 2.5, 0]),
        obj("FireCrackers", None, [particles("FireCracker%d" % i, c, seed=11 + i)
                                   for i, c in enumerate(crackers)], id="fireCrackers"),
        obj("ButtonClick", [{"type": "AudioSource", "clip": "Sounds/click", "playOnAwake": False}]),
        obj("ClockSFX", [{"type": "AudioSource", "clip": "Sounds/clock", "playOnAwake": False,
                          "loop": True}]),
        obj("PimpleSFX", [{"type": "AudioSource", "clip": "Sounds/pimple", "playOnAwake": False}]),
        obj("AdsBootstrap", [{"type": "Ads", "myAds": "Prefabs/AdsService"}]),
    ]


def scene():
    objects = cameras_and_controller() + world_objects() + [tool_canvas(), hud_canvas()]
    objects.append(overlay("FlashCanvas", 40, [
        obj("Flash", [rect(stretch=True), image(color=[1, 1, 1, 0], raycast=False)], id="flash",
            active=False)]))
    objects.append(overlay("PopUpCanvas", 50, popups()))
    objects.append(overlay("LoadingCanvas", 100, [
        obj("LoadPanel", [rect(stretch=True), image(color=[1, 1, 1, 0])], tag="LoadPanel",
            scale=[0, 0, 1])]))
    return {"objects": objects}


HEADER = """// The spa: a close-up of the princess and five groups of tools in the lower panel. Spa (on the
// main camera) runs the groups: 0 wrap the hair and a honey mask, 1 a cucumber-clay mask, 2
// cucumber slices and a rose mask, 3 tweezer and the pimple tools, 4 two foam washes. Each mask
// and foam wash is dried with the towel that slides in from the right.
//
// Cameras: a still camera draws the room (layer 11); the main camera, which zooms in for close
// work, draws the princess, the tools (a world canvas, so that they follow the finger through
// the zoom) and the clock (layer 0); a still HUD camera draws the progress bar and the buttons
// (layer 5). Pop-ups, the flash and the loading image are overlay canvases.
//
// Counts the tools compare for equality: 15 drops under WaterDrops, 8 spots under Foams, 10
// hairs under EyebrowHairs, 7 pimples under Pimples. Generated by tools/scenes/make_spa_scene.py.
"""


def main():
    with open(os.path.join(ROOT, "scenes", "Spa.json"), "w") as f:
        f.write(HEADER + dump(scene()) + "\n")


main()
