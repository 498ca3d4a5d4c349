#!/usr/bin/env python3
"""Writes content/scenes/MakeUp.json and the dress-up prefabs: python3 tools/scenes/make_makeup_scene.py"""
import json, os, sys

from scene_json import dump
from scene_parts import image, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# ---- model geometry ----
# Every layer is an 800 x 1800 px canvas (100 px per unit at scale 1) with the princess in the
# same place. Dress-up mode puts the model at (0.22, -8.22) x 0.6; there the canvas is drawn at
# 74.3 px per world unit around (0, -9), which suits the dress-up framings.
MODEL_DRESSUP = ((0.22, -8.22), 0.6)
CANVAS_DRESSUP = ((0.0, -9.0), 100 / 74.3)       # world centre, world scale of the canvas
FIG_SCALE = CANVAS_DRESSUP[1] / MODEL_DRESSUP[1]  # canvas scale inside the model
FIG_POS = ((CANVAS_DRESSUP[0][0] - MODEL_DRESSUP[0][0]) / MODEL_DRESSUP[1],
           (CANVAS_DRESSUP[0][1] - MODEL_DRESSUP[0][1]) / MODEL_DRESSUP[1])
# Make-up mode: the face fills the screen (camera size 5 at y 0): model scale 0.66, the head
# centre (canvas y 335) at world y 0.4.
MAKEUP_SCALE = 0.66
_units_per_px = MAKEUP_SCALE * FIG_SCALE / 100
_canvas_y = 0.4 - (900 - 335) * _units_per_px
MODEL_MAKEUP_POS = [-MAKEUP_SCALE * FIG_POS[0], _canvas_y - MAKEUP_SCALE * FIG_POS[1], 0]
# Every hair change ends with the hair at local (-0.26, 13.82) x 1.9: its parent undoes that.
HAIR_K = FIG_SCALE / 1.9
hair_anchor = [FIG_POS[0] + HAIR_K * 0.26, FIG_POS[1] - HAIR_K * 13.82, 0]
# Dress-up mode puts the eye shade at (0.257, 0.9, -5) x (2.73, 2.63): it follows the model
# between the modes, and its canvas child undoes that placement to lie on the model's canvas.
EYE_DRESSUP = ((0.257, 0.9), (2.73, 2.63))
_k = MAKEUP_SCALE / MODEL_DRESSUP[1]
EYE_MAKEUP_POS = [MODEL_MAKEUP_POS[0] + _k * (EYE_DRESSUP[0][0] - MODEL_DRESSUP[0][0]),
                  MODEL_MAKEUP_POS[1] + _k * (EYE_DRESSUP[0][1] - MODEL_DRESSUP[0][1]), -5]
EYE_MAKEUP_SCALE = [_k * EYE_DRESSUP[1][0], _k * EYE_DRESSUP[1][1], 1]
EYE_LAYER_POS = [(CANVAS_DRESSUP[0][0] - EYE_DRESSUP[0][0]) / EYE_DRESSUP[1][0],
                 (CANVAS_DRESSUP[0][1] - EYE_DRESSUP[0][1]) / EYE_DRESSUP[1][1], 0]
EYE_LAYER_SCALE = [CANVAS_DRESSUP[1] / EYE_DRESSUP[1][0], CANVAS_DRESSUP[1] / EYE_DRESSUP[1][1], 1]

# Where the model's canvas pixel (x, y) lies under Figure (100 px a unit, y up, origin at the
# canvas centre). The face parts and the painted layers are placed by it.
def on_canvas(x, y):
    return [round((x - 400) / 100, 4), round((900 - y) / 100, 4), 0]


# Boxes of the canvas that the face parts' pictures cover (tools/art/makeup/face_parts.py), as
# (centre x, centre y, width, height, picture pixels per canvas pixel).
PAINT_BOX = (400, 360, 320, 220)
EYES_BOX = (400, 350, 3)
BROWS_BOX = (400, 280, 3)
LIPS_BOX = (400, 455, 3)
# Iris centres on the canvas, and the eyes' scale once a lens is in (the lens component sets it).
IRIS = ((333, 358), (467, 358))
EYE_SCALE = [0.73, 0.67, 1]

# Where the tools stand, in world units of make-up mode (camera size 5 at height 0, 192 px a
# unit): the brush cup and the lens case come in from the right to stand above the item panel,
# right of her chin, the lens case's right lens clear of the screen's edge at the top of its pulse.
TOOLS_ON = [1.367, -2.552, 0]
TOOLS_OFF = [5.2, -2.552, 0]
# From TOOLS_ON: where a chosen brush waits, standing in the cup with its handle end above the
# cup's bottom (each brush is longer than the cup is tall).
WORKING_POINT = [-0.3, 0.53, 0]
TOOL_LAYER = 10

SHADES, LASH_STYLES, BLUSHES, BROW_STYLES, LENSES = 6, 4, 4, 4, 5
LIPSTICK_COLOURS = [[0.85, 0.11, 0.24, 1], [1, 0.37, 0.64, 1], [0.64, 0.1, 0.36, 1],
                    [1, 0.48, 0.35, 1], [0.56, 0.25, 0.66, 1], [0.88, 0.47, 0.54, 1]]


def r(v, n=4):
    return [round(x, n) for x in v]

# ---- helpers ----
def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    for k in ("id", "tag", "layer", "active", "position", "rotation", "scale"):
        if k in kw and kw[k] is not None:
            o[k] = kw[k]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o

def rect(pos=(0, 0), size=(100, 100), anchor=None, pivot=None, stretch=False):
    c = {"type": "RectTransform"}
    if stretch:
        c.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
        return c
    if anchor:
        c.update(anchorMin=list(anchor), anchorMax=list(anchor))
    if pivot:
        c["pivot"] = list(pivot)
    if list(pos) != [0, 0]:
        c["anchoredPosition"] = list(pos)
    c["sizeDelta"] = list(size)
    return c

def bind(method, arg=None, kind="int", component=None):
    b = {"target": "cam", "method": method}
    if component:
        b["component"] = component
    if arg is not None:
        b[kind] = arg
    return b

def button(*bindings):
    return {"type": "Button", "onClick": list(bindings)}

def screen(x, y):
    """A centre-anchored canvas position from logical screen pixels (bottom left origin)."""
    return [x - 540, y - 960]

def sprite_layer(name, sprite=None, order=0, alpha=1.0, enabled=True, tag=None, children=None,
                 layer=None, **kw):
    c = {"type": "SpriteRenderer", "sortingOrder": order}
    if sprite:
        c["sprite"] = sprite
    if alpha != 1.0:
        c["color"] = [1, 1, 1, int(alpha) if alpha == int(alpha) else alpha]
    if not enabled:
        c["enabled"] = False
    return obj(name, [c], children, tag=tag, layer=layer, **kw)

# ---- prefabs ----
PREFABS = {
    "ItemButton": (
        "// An item button of the dress-up side panel: the frame, its lock badge (child 0, shown\n"
        "// while the item is locked) and the item's icon.\n",
        {"id": "root", "name": "Item",
         "components": [rect(size=(236, 236)), image("DressUp/UI/item_frame", aspect=False),
                        {"type": "Button"}],
         "children": [
             {"id": "lock", "name": "Lock",
              "components": [rect((78, 78), (96, 96)),
                             image("DressUp/UI/lock", raycast=False)]},
             {"id": "icon", "name": "Icon",
              "components": [rect((0, -4), (176, 176)), image(raycast=False)]}]}),
    "CategoryButton": (
        "// A category button of the dress-up bar; the scene gives its icon and category number.\n",
        {"id": "root", "name": "Category",
         "components": [rect(size=(146, 146)), image(), {"type": "Button"}]}),
    "MakeUpItem": (
        "// A make-up item or category button: its picture shows what it puts on.\n",
        {"id": "root", "name": "MakeUpItem",
         "components": [rect(size=(170, 170)), image(), {"type": "Button"}]}),
    "PopUp": (
        "// A pop-up card: hidden (scale 0) until its controller scales it in.\n",
        {"id": "root", "name": "PopUp", "scale": [0, 0, 1],
         "components": [rect(size=(900, 560)), image("DressUp/UI/item_frame", aspect=False)]}),
    "TextButton": (
        "// A big rounded button with a word on it.\n",
        {"id": "root", "name": "TextButton",
         "components": [rect(size=(300, 150)), image("DressUp/UI/item_frame", aspect=False),
                        {"type": "Button"}],
         "children": [
             {"id": "label", "name": "Label",
              "components": [rect(stretch=True), text("OK", 64)]}]}),
}

def write_prefabs():
    d = os.path.join(ROOT, "Prefabs", "DressUp")
    os.makedirs(d, exist_ok=True)
    for name, (comment, body) in PREFABS.items():
        with open(os.path.join(d, name + ".json"), "w") as f:
            f.write(comment + dump(body) + "\n")

def inst(prefab, name, pos, oid=None, overrides=None, **kw):
    o = {"prefab": "Prefabs/DressUp/" + prefab, "name": name}
    if oid:
        o["id"] = oid
    for k in ("tag", "active", "scale"):
        if k in kw:
            o[k] = kw[k]
    ov = {"RectTransform": {"anchoredPosition": list(pos)}}
    if overrides:
        for k, v in overrides.items():
            ov.setdefault(k, {}).update(v)
    o["overrides"] = ov
    if "children" in kw:
        o["children"] = kw["children"]
    return o

# ---- the scene ----
CATEGORIES = [  # (handler, icon kind, items)
    ("DressSelected", "Dresses", 14), ("BottomSelected", "Bottoms", 14),
    ("ShoesSelected", "Shoes", 8), ("HairSelected", "Hairs", 12),
    ("TopSelected", "Crown", 10), ("SelectedNeckless", "Necklace", 12),
    ("SelectedBag", "Bags", 10)]

# The make-up item panels: the handler of their buttons and the icons of their items, in
# panel order (the category button i opens panel i).
MAKEUP_PANELS = [
    ("EyeShade", ["MakeUp/Icons/EyeShades/%d" % n for n in range(SHADES)]),
    ("EyeLashes", ["MakeUp/Icons/Lashes/%d" % n for n in range(LASH_STYLES)]),
    ("Blush", ["MakeUp/Icons/Blush/%d" % n for n in range(BLUSHES)]),
    ("Eyebrows", ["MakeUp/Icons/Eyebrows/%d" % n for n in range(BROW_STYLES)]),
    ("SelectedLipstick", ["MakeUp/Icons/Lipsticks/%d" % n for n in range(len(LIPSTICK_COLOURS))]),
    # A lens button's picture is named "s" and its lens number: the lens is read from it.
    ("SelectedEyeBall", ["MakeUp/Icons/Lenses/s%d" % k for k in range(1, LENSES + 1)]),
]

PINK = [0.99, 0.86, 0.93, 1]
PLUM = [0.45, 0.16, 0.4, 1]

def makeup_tool_fields():
    return {"modelLips": "lips", "brushBase": ["brushHolder", "toolsOnScreen", "toolsOffScreen"],
         "eyeBallsBase": "lensCase", "refEyeShadeTex": "MakeUp/Canvas/eye_shade",
         "refBlushTex": "MakeUp/Canvas/blush",
         "eyeLashesTex": ["MakeUp/Canvas/lashes", "MakeUp/Canvas/lashes_blank"],
         "transparent": "MakeUp/Canvas/transparent",
         "lashesIcons": ["MakeUp/Tools/lashes_brush_%d" % n for n in range(LASH_STYLES)],
         "lipstickColors": LIPSTICK_COLOURS, "lipPS": "lipSparkles", "EyeBrow": "eyebrows",
         "modelEyeBalls": ["eyeLeft", "eyeRight"], "openEyeItems": ["eyesOpen", "lashesLayer"],
         "closeEyeItems": ["eyesClosed"],
         "EyeLens": ["MakeUp/Lenses/%d" % k for k in range(1, LENSES + 1)]}


def cameras():
    out = []
    # The backdrop has its own still camera: it fills the screen in both layouts while the
    # four cameras of the rig zoom and move.
    out.append(obj("BackdropCam", [{"type": "Camera", "orthographicSize": 9.6, "depth": -1,
                                    "cullingMask": 2048, "backgroundColor": PINK}],
                   id="backdropCam", position=[0, 0, -10]))
    out.append(obj("Main Camera", [
        {"type": "Camera", "id": "mainCam", "orthographicSize": 5, "depth": 0, "cullingMask": 1,
         "clearFlags": 2},
        {"type": "AudioSource", "clip": "Sounds/sparkle", "playOnAwake": False},
        {"type": "MakeUp",
         "lowerSelectionPanel": "makeUpBar", "ObjectPanels": "objectPanels",
         "LowerButton": "closeItems", "paintCam": "paintCam", "mostfront": "frontCam",
         "hairsCam": "hairsCam", "DressUpBG": "MakeUp/backdrop_dressup",
         "background": "backdrop", "camera": ["mainCam", "paintCam", "hairsCam", "frontCam"],
         "eyeBallPlate": "lensPlate", "indicator": "hint", "cnvasForDisable": "uiCanvas",
         "tooglebtn": ["menuBannerSpot", "menuButton"],
         "btnForDressUp": ["dressUpBannerSpot", "dressUpButton"],
         "DressUpScroll": "itemScroll", "Model": "model", "EyeShades": "eyeShades",
         **makeup_tool_fields()},
        {"type": "Dressup", "lowerBar": "dressUpBar",
         "sidePanel": ["sidePanelOpen", "sidePanel", "sidePanelHide"],
         "LowerpanelButton": "closeSidePanel", "ShoesTex": "shoeDisplay"},
        {"type": "Test"}],
        id="cam", tag="MainCamera", position=[0, 0, -10]))
    for oid, name, depth, layer in (("paintCam", "PaintCam", 1, 8), ("hairsCam", "HairsCam", 2, 9),
                                    ("frontCam", "FrontCam", 3, 10)):
        # The brushes and lenses are dragged through the camera that draws them.
        hits = [{"type": "Physics2DRaycaster"}] if layer == TOOL_LAYER else []
        out.append(obj(name, [{"type": "Camera", "orthographicSize": 5, "depth": depth,
                               "cullingMask": 1 << layer, "clearFlags": 2}] + hits,
                       id=oid, position=[0, 0, -10]))
    return out

def model():
    # Back to front: body, petticoat, blouse, bottom, dress, shoes, necklace (main camera);
    # the painted make-up and the lips (paint camera); hair (hair camera); earrings, crown, bag
    # (front camera).
    def worn(name, tag, order, layer=None, sprite=None):
        return sprite_layer(name, sprite, order, 1.0 if sprite else 0.0, bool(sprite), tag=tag,
                            layer=layer,
                            children=[sprite_layer("Incoming" + name, None, order + 1, 0.0,
                                                   layer=layer)])
    dress = sprite_layer("Dress", "DressUp/Dresses/0", 7, 1.0, tag="ModelDress", children=[
        sprite_layer("Bottom", None, 5, 0.0, children=[
            sprite_layer("IncomingBottom", None, 6, 0.0)]),
        sprite_layer("SecondLayer", "MakeUp/model_second_layer", 2),
        sprite_layer("Top", "MakeUp/model_top", 3, 0.0, children=[
            sprite_layer("IncomingTop", "MakeUp/model_top", 4, 0.0)])])
    crown = obj("Crown", [
        {"type": "SpriteRenderer", "sortingOrder": 2, "color": [1, 1, 1, 0], "enabled": False},
        {"type": "TouchSelectable"}, {"type": "Dragable"}],
        [sprite_layer("IncomingCrown", None, 3, 0.0, layer=10),
         # Shown while a crown is chosen, until the side panel closes.
         sprite_layer("Marker", "Common/sparkle", 4, 1.0, enabled=False, layer=10,
                      position=[1.9, 8.0, 0], scale=[1.4, 1.4, 1])],
        tag="Crown", layer=10)
    figure = obj("Figure", None, [
        sprite_layer("Body", "MakeUp/model_body", 0),
        dress,
        worn("Shoes", "Shoes", 8),
        worn("Necklace", "Neckless", 10),
    ] + face_parts() + [
        worn("Earrings", "EarRings", 0, layer=10),
        crown,
        worn("Bag", "Bag", 5, layer=10),
    ], position=r([FIG_POS[0], FIG_POS[1], 0]), scale=r([FIG_SCALE, FIG_SCALE, 1], 5))
    hair = sprite_layer("Hair", "DressUp/Hairs/0", 0, tag="Hair", layer=9,
                        position=[-0.26, 13.82, 0], scale=[1.9, 1.9, 1],
                        children=[sprite_layer("IncomingHair", None, 1, 0.0, layer=9)])
    hair_holder = obj("HairAnchor", None, [hair], layer=9, position=r(hair_anchor, 5),
                      scale=r([HAIR_K, HAIR_K, 1], 5))
    return obj("Model", None, [figure, hair_holder], id="model", position=r(MODEL_MAKEUP_POS, 5),
               scale=[MAKEUP_SCALE, MAKEUP_SCALE, 1])

def face_parts():
    """Her eyes, lids, brows, lips and the lipstick sparkles, over the bare face of the body
    (paint camera, layer 8). The painted layers lie between them by sorting order: eye shade 1,
    blush 2, the whites 3, the irises 4, lashes 6, the closed lids 7, brows 8, lips 9."""
    ex, ey, k = EYES_BOX
    eyes = []
    for side, (ix, iy) in zip(("Left", "Right"), IRIS):
        eyes.append(obj("Eye" + side, [
            {"type": "SpriteRenderer", "sprite": "MakeUp/Lenses/natural", "sortingOrder": 4},
            {"type": "CircleCollider2D", "radius": 1.2, "isTrigger": True, "enabled": False}],
            id="eye" + side, tag="Lens", layer=8,
            position=[round((ix - ex) * k / 100, 4), round((ey - iy) * k / 100, 4), 0],
            scale=EYE_SCALE))
    third = [round(1 / k, 5), round(1 / k, 5), 1]
    lips_at = on_canvas(*LIPS_BOX[:2])
    shape = lambda n, order=9, **kw: sprite_layer(
        "Lips%d" % n, "MakeUp/Face/lips_natural_%d" % n, order, layer=8, **kw)
    sparkles = [obj("Sparkles%d" % i, [{
        "type": "ParticleSystem", "burstCount": 18, "startLifetime": 0.9, "startSpeed": 1.1,
        "startSize": 0.09, "radius": 0.35, "gravity": -0.4, "duration": 0.6}], layer=8,
        position=[0.5 * (2 * i - 1), 0.1, 0]) for i in range(2)]
    return [
        sprite_layer("EyesOpen", "MakeUp/Face/eyes_open", 3, id="eyesOpen", layer=8,
                     position=on_canvas(ex, ey), scale=third, children=eyes),
        sprite_layer("EyesClosed", "MakeUp/Face/eyes_closed", 7, id="eyesClosed", layer=8,
                     active=False, position=on_canvas(ex, ey), scale=third),
        sprite_layer("Eyebrows", "Eyebrow/0", 8, id="eyebrows", layer=8,
                     position=on_canvas(*BROWS_BOX[:2]), scale=third),
        obj("Lips", [{"type": "AudioSource", "clip": "Sounds/kiss", "playOnAwake": False}], [
            shape(0, active=False),
            shape(1, children=[sprite_layer("Overlay", None, 10, 0.0, layer=8)]),
            shape(2, active=False)], id="lips", layer=8, position=lips_at, scale=third),
        obj("LipSparkles", None, sparkles, id="lipSparkles", layer=8, position=lips_at),
    ]


def painted_layers():
    """The three layers the brushes paint, one quad each over her eyes and cheeks with the same
    texture coordinates, so the brush tip's ray means the same pixel on all of them. Each
    painter reveals the picture on its reference surface (never drawn: layer 31)."""
    cx, cy, w, h = PAINT_BOX
    out = []
    for name, painter, canvas, first, order in (
            ("EyeShade", "EyeShadePaint", "MakeUp/Canvas/eye_shade", "Eye Shades/0", 1),
            ("Blush", "BlushPaint", "MakeUp/Canvas/blush", "Blush/0", 2),
            ("Lashes", "MakeupPaint", "MakeUp/Canvas/lashes", "Eye Lashes/0", 6)):
        rid = name[0].lower() + name[1:]
        out.append(obj(name + "Layer",
                       [{"type": "MeshFilter", "mesh": "Quad"},
                        {"type": "MeshRenderer", "id": rid + "Canvas", "sortingOrder": order,
                         "material": {"shader": "Unlit/Transparent", "mainTexture": canvas,
                                      "color": [1, 1, 1, 1]}},
                        {"type": "MeshCollider"}] +
                       [{"type": painter, "texMR": rid + "Canvas",
                         "referenceTexMR": rid + "Reference"}],
                       [obj("Reference",
                            [{"type": "MeshFilter", "mesh": "Quad"},
                             {"type": "MeshRenderer", "id": rid + "Reference",
                              "material": {"shader": "Unlit/Transparent", "mainTexture": first,
                                           "color": [1, 1, 1, 1]}}], layer=31)],
                       id=rid + "Layer", layer=8, position=on_canvas(cx, cy),
                       scale=[w / 100, h / 100, 1]))
    return out


def tools():
    """The brush cup with its three brushes and the lens case with its two lenses, under the
    lens plate so that both leave with it in dress-up mode. Drawn and hit through the front
    camera."""
    def tip(x, y):
        return [obj("Tip", position=[x, y, 0], layer=TOOL_LAYER)]

    def brush(name, sprite, size, tip_at, extra=()):
        return obj(name, [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1},
                          {"type": "BoxCollider2D", "size": list(size)},
                          {"type": "BrushMovement"}] + list(extra),
                   tip(*tip_at), tag="Brush", layer=TOOL_LAYER, position=[0, 0.9, 0])

    holder = obj("BrushHolder", [{"type": "SpriteRenderer", "sprite": "MakeUp/Tools/holder",
                                  "sortingOrder": 2}], [
        brush("EyeShadeBrush", "MakeUp/Tools/eye_shade_brush", (1.2, 4.8), (0, 1.88)),
        brush("LashesBrush", "MakeUp/Tools/lashes_brush_0", (4.8, 1.2), (1.78, 0)),
        brush("BlushBrush", "MakeUp/Tools/blush_brush", (4.8, 1.7), (1.6, 0)),
        obj("RestPoint", position=[0, 0.9, 0], layer=TOOL_LAYER)],
        id="brushHolder", layer=TOOL_LAYER, position=TOOLS_OFF, scale=[0.5, 0.5, 1])
    lenses = []
    for i, side in enumerate(("Left", "Right")):
        lenses.append(obj("Lens" + side, [
            {"type": "SpriteRenderer", "sortingOrder": 3, "enabled": False},
            {"type": "CircleCollider2D", "radius": 1.3, "enabled": False},
            {"type": "BrushMovement"}, {"type": "EyeBall"}],
            tag="Eye Ball", layer=TOOL_LAYER, position=[1.45 * (2 * i - 1), 0, 0],
            rotation=[-30, 0, 0]))
    case = obj("LensCase", [{"type": "SpriteRenderer", "sprite": "MakeUp/Tools/lens_case",
                             "sortingOrder": 2}], lenses, id="lensCase", layer=TOOL_LAYER,
               position=TOOLS_OFF, scale=[0.45, 0.45, 1])
    return obj("LensPlate", None, [
        obj("ToolsOnScreen", None, [obj("WorkingPoint", position=WORKING_POINT)],
            id="toolsOnScreen", position=TOOLS_ON),
        obj("ToolsOffScreen", None, id="toolsOffScreen", position=TOOLS_OFF),
        holder, case], id="lensPlate")


def world_objects():
    return [
        model(),
        # The painted eye shade follows the model between the modes; its canvas lies on hers.
        obj("EyeShades", None,
            [obj("Canvas", None, painted_layers(), position=r(EYE_LAYER_POS, 5),
                 scale=r(EYE_LAYER_SCALE, 5), layer=8)],
            id="eyeShades", layer=8, position=r(EYE_MAKEUP_POS, 5), scale=r(EYE_MAKEUP_SCALE, 5)),
        tools(),
        sprite_layer("ShoeDisplay", "MakeUp/shoe_display", 20, id="shoeDisplay",
                     position=[0, -20, 0], scale=[0, 0, 0]),
        obj("ButtonClick", [{"type": "AudioSource", "clip": "Sounds/click", "playOnAwake": False}]),
        obj("ItemChange", [{"type": "AudioSource", "clip": "Sounds/pop", "playOnAwake": False}]),
        obj("ShoeSFX", [{"type": "AudioSource", "clip": "Sounds/sparkle", "playOnAwake": False}]),
        obj("AdsBootstrap", [{"type": "Ads", "myAds": "Prefabs/AdsService"}]),
        obj("Framing", [{"type": "CamController"}]),
    ]

def backdrop_canvas():
    return obj("BackdropCanvas", [
        rect(size=(1080, 1920)),
        {"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "backdropCam"}],
        [obj("Backdrop", [rect(stretch=True),
                          image("MakeUp/backdrop_makeup", raycast=False, aspect=False)],
             id="backdrop", layer=11)],
        layer=11, scale=[0.01, 0.01, 1])

def category_bar(name, oid, tag, buttons, scale):
    return obj(name, [rect(screen(540, 105), (1080, 210)),
                      image(color=[1, 0.93, 0.97, 0.92], raycast=True)],
               [obj("Viewport", [rect(stretch=True)],
                    [obj("Content", [rect(stretch=True)],
                         [obj("Group", [rect(stretch=True)], buttons)])])],
               id=oid, tag=tag, scale=scale)

def makeup_ui():
    cats = []
    n = len(MAKEUP_PANELS)
    for i in range(n):
        x = (i - (n - 1) / 2) * 174  # the buttons are 170 wide: neighbours never touch
        cats.append(inst("MakeUpItem", "MakeUpCategory%d" % i, (x, 0), overrides={
            "Button": {"onClick": [bind("SelectedItem", i)]},
            "Image": {"sprite": "MakeUp/Icons/Categories/%d" % i}}))
    bar = category_bar("MakeUpBar", "makeUpBar", None, cats, None)
    panels = []
    for p, (handler, icons) in enumerate(MAKEUP_PANELS):
        items = []
        for j, icon in enumerate(icons):
            items.append(inst("MakeUpItem", "Item%d" % j, (0, 0), overrides={
                "Button": {"onClick": [bind(handler)]}, "Image": {"sprite": icon}}))
        width = 24 + len(icons) * 184
        panels.append(obj("Panel%d" % p, [
            rect((0, 0), (width, 200), anchor=(0, 0.5), pivot=(0, 0.5)),
            {"type": "HorizontalLayoutGroup", "spacing": 14, "padding": 24}], items,
            active=(p == 0)))
    frame = obj("ItemPanelFrame", [rect(screen(540, 105), (1080, 230)),
                                   image(color=[1, 0.93, 0.97, 0.96])],
                [obj("ObjectPanels", [rect(stretch=True),
                                      {"type": "ScrollRect", "content": "objectPanels/Panel0",
                                       "vertical": False},
                                      {"type": "RectMask2D"}], panels, id="objectPanels")],
                scale=[1, 0, 1])
    # On the left: the brushes and lenses come in on the right.
    close = obj("CloseItems", [rect(screen(90, 300), (120, 120)), image("DressUp/UI/close"),
                               button(bind("LowerSelectionButton"))], id="closeItems",
                scale=[0, 0, 1])
    go = obj("DressUpButton", [rect(screen(130, 1760), (200, 200)),
                               image("DressUp/UI/category_0"), button(bind("DressUpPanel"))],
             id="dressUpButton")
    go_spot = obj("DressUpBannerSpot", [rect(screen(130, 1590), (10, 10))],
                  id="dressUpBannerSpot")
    # The menu's items hang below the menu button as its children, so they move with it when a
    # banner pushes it down and never lie under it: a second tap on the button closes the menu.
    entries = [("HomeButton", "Selection/home", "Home"), ("SaveButton", "MakeUp/UI/save", "SaveSS"),
               ("ShareButton", "MakeUp/UI/share", "ShareSS")]
    menu_items = obj("Menu", [rect((0, -200), (170, 200))],
                     [obj(name, [rect((0, -180 * i), (160, 160)), image(sprite),
                                 button(bind(method))], scale=[0, 0, 1])
                      for i, (name, sprite, method) in enumerate(entries)],
                     tag="ToggleManu")
    menu = obj("MenuButton", [rect(screen(950, 1760), (170, 170)), image(color=[1, 1, 1, 0]),
                              button(bind("ToggleManu"))],
               [obj("Closed", [rect(stretch=True), image("MakeUp/UI/menu", raycast=False)]),
                obj("Open", [rect(stretch=True), image("DressUp/UI/close", raycast=False)],
                    active=False), menu_items], id="menuButton")
    menu_spot = obj("MenuBannerSpot", [rect(screen(950, 1590), (10, 10))], id="menuBannerSpot")
    hint = obj("Hint", [rect(screen(130, 1560), (120, 120)),
                        image("Common/sparkle", color=[1, 1, 1, 0], raycast=False)], id="hint")
    return obj("MakeUpUI", [rect(stretch=True)],
               [bar, frame, close, go, go_spot, menu, menu_spot, hint], tag="MakeUp")

def dressup_ui():
    cats = []
    for c in range(7):
        x = (c - 3) * 150
        cats.append(inst("CategoryButton", "Category%d" % c, (x, 0), overrides={
            "Image": {"sprite": "DressUp/UI/category_%d" % c},
            "Button": {"onClick": [bind("CatagorySelection", c)]}}))
    bar = category_bar("DressUpBar", "dressUpBar", None, cats, None)
    lists = []
    step = 236
    for c, (handler, kind, count) in enumerate(CATEGORIES):
        items = []
        for j in range(count):
            items.append(inst("ItemButton", "Item%d" % j, (0, -(130 + step * j)), overrides={
                "RectTransform": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]},
                "Icon/Image": {"sprite": "DressUp/Icons/%s/%d" % (kind, j)},
                "Button": {"onClick": [bind(handler, j)]}}))
        lists.append(obj(kind, [rect((0, 0), (260, 24 + step * count), anchor=(0.5, 1),
                                     pivot=(0.5, 1))], items, active=(c == 0)))
    # The side panel waits below the screen on the left, slides up to open and leaves downwards
    # with the bar. Open, it ends below the home button (at its banner spot, its lowest place).
    side = obj("SidePanel", [rect(screen(150, -1100), (280, 1240)),
                             image("DressUp/UI/side_panel", aspect=False)],
               [obj("ItemScroll", [rect((0, 0), (270, 1200)),
                                   {"type": "ScrollRect", "id": "itemScroll",
                                    "content": "sidePanel/ItemScroll/Dresses",
                                    "horizontal": False},
                                   {"type": "RectMask2D"}], lists)],
               id="sidePanel")
    # The whole dress-up layer is what the mode switch shows and hides, so that a side panel
    # left open does not stay over the make-up.
    # The way out, where the other screens keep theirs (top left, below a banner while one
    # shows); it leads where the back key leads.
    home = obj("DressUpHome", [rect(screen(130, 1760), (170, 170)), image("Selection/home"),
                               button(bind("ActiveBackPanel")),
                               {"type": "BannerSpot", "spot": "dressUpHomeSpot"}],
               id="dressUpHome")
    home_spot = obj("DressUpHomeSpot", [rect(screen(130, 1590), (10, 10))], id="dressUpHomeSpot")
    return obj("DressUpUI", [rect(stretch=True)], [
        home, home_spot,
        obj("SidePanelOpen", [rect(screen(150, 860), (10, 10))], id="sidePanelOpen"),
        obj("SidePanelHide", [rect(screen(540, -1100), (10, 10))], id="sidePanelHide"),
        side, bar,
        obj("CloseSidePanel", [rect(screen(150, 120), (170, 170)), image("DressUp/UI/close"),
                               button(bind("DressupLowerButton"))], id="closeSidePanel",
            scale=[0, 0, 1])], tag="DressUpBar", scale=[0, 0, 1])

def popups():
    def pill(name, sprite, label, x, y, method):
        # The pills leave room for a word on their right.
        return obj(name, [rect((x, y), (360, 160)), image(sprite, aspect=False),
                          button(bind(method))],
                   [obj("Label", [rect((62, 0), (220, 120)), text(label, 46, (1, 1, 1, 1))])])

    def yes_no(yes, no, y=-170):
        return [inst("TextButton", "Yes", (-190, y), overrides={
                    "Button": {"onClick": yes}, "Label/Text": {"text": "Yes"}}),
                inst("TextButton", "No", (190, y), overrides={
                    "Button": {"onClick": [no]}, "Label/Text": {"text": "No"}})]

    def title(t, y=120, size=68):
        return obj("Title", [rect((0, y), (780, 200)), text(t, size)])

    dress_up = inst("PopUp", "DressUpPopUp", (0, 0), tag="DressUpPanel", children=[
        title("Time to dress up?")] + yes_no(
            [bind("GoingForDressUp"), bind("OnDressUp", component="Dressup")],
            bind("NotGoingForDressUp")))
    exit_ = inst("PopUp", "ExitPopUp", (0, 0), tag="BackPanel", children=[
        obj("Messages", [rect((0, 120), (780, 200))], [
            obj("LeaveMakeUp", [rect(stretch=True), text("Leave the salon?", 68)]),
            obj("LeaveDressUp", [rect(stretch=True), text("Leave the dress-up?", 68)],
                active=False)])] + yes_no([bind("YesToExit")], bind("NoToExit")))
    # The unlock card: a ribbon header, the lock emblem, a tray for the two ways to unlock.
    unlock = inst("PopUp", "UnlockPopUp", (0, 0), tag="PopUpManu", overrides={
        "RectTransform": {"sizeDelta": [900, 700]}, "Image": {"sprite": "DressUp/UI/popup"}},
        children=[
            obj("Title", [rect((0, 264), (600, 80)), text("Unlock it!", 46, (1, 1, 1, 1))]),
            # The locked item's picture, beside the lock; the dress-up puts it in when it opens.
            obj("Item", [rect((70, 52), (270, 270)),
                         dict(image(color=[1, 1, 1, 0], raycast=False), preserveAspect=True)]),
            pill("ColourIt", "DressUp/UI/btn_colour", "Colour", -200, -195, "PixleArt"),
            pill("WatchAdvert", "DressUp/UI/btn_advert", "Watch", 200, -195,
                 "WatchAdToUnlockItem"),
            obj("Close", [rect((400, 300), (130, 130)), image("DressUp/UI/close"),
                          button(bind("HidePopUpManu"))])])
    rate = inst("PopUp", "RatePrompt", (0, 0), tag="RatingPanel", overrides={
        "RectTransform": {"sizeDelta": [900, 700]}, "Image": {"sprite": "DressUp/UI/rate_panel"}},
        children=[
            obj("Title", [rect((0, 264), (600, 80)), text("Do you love it?", 42, (1, 1, 1, 1))]),
            inst("TextButton", "Rate", (-190, -195), overrides={
                "Button": {"onClick": [bind("RateUs")]}, "Label/Text": {"text": "Rate"}}),
            inst("TextButton", "Later", (190, -195), overrides={
                "Button": {"onClick": [bind("NotRatingYet")]}, "Label/Text": {"text": "Later"}})])
    return [dress_up, exit_, unlock, rate]

def overlay(name, order, children, oid=None):
    return obj(name, [rect(), {"type": "Canvas", "sortingOrder": order}], children, id=oid)

def scene():
    objects = cameras() + world_objects() + [backdrop_canvas()]
    objects.append(overlay("UICanvas", 10, [makeup_ui(), dressup_ui()], oid="uiCanvas"))
    objects.append(overlay("PopUpCanvas", 20, popups()))
    objects.append(overlay("ToastCanvas", 30, [
        # Left of the menu's column, so the message never lies over its buttons.
        obj("Toast", [rect(screen(470, 1440), (700, 150)),
                      image("DressUp/UI/toast", color=[0.3, 0.3, 0.3, 0], raycast=False,
                            aspect=False)],
            [obj("Label", [rect(stretch=True), text("", 50, (1, 1, 1, 0))])], tag="Toast")]))
    objects.append(overlay("LoadingCanvas", 100, [
        obj("DressUpLoading", [rect(stretch=True), image(color=[1, 1, 1, 0])],
            tag="DressUpLoading", scale=[0, 0, 1])]))
    return {"objects": objects}

HEADER = """// The make-up scene in both its layouts. MakeUp (on the main camera) switches between make-up
// mode (the princess's face fills the screen) and dress-up mode (all of her, the category bar,
// the side panel of items); Dressup, beside it, runs the dress-up.
//
// Cameras: a still camera draws the backdrop (layer 11); the rig of four zooming cameras draws
// the model back to front: body and clothes (layer 0, main camera), the painted make-up and lips
// (8), the hair (9), then earrings, crown and bag (10). The UI is on overlay canvases laid out
// in screen pixels (1080 x 1920).
//
// The model's layers are 800 x 1800 px canvases with the princess in the same place, all under
// Figure. Dress-up mode puts the model at (0.22, -8.22) x 0.6, which draws the canvas at 74.3 px
// per unit around (0, -9), the place the dress-up framings expect. Every hair change leaves the
// hair at local (-0.26, 13.82) x 1.9; HairAnchor undoes that, so the hair lies on the canvas like
// every other layer. Dress-up mode also puts EyeShades at (0.257, 0.9) x (2.73, 2.63); its Canvas
// child undoes that too, so the painted canvas lies on the face in both modes.
//
// Her eyes, lids, brows and lips are parts of their own over the bare face of the body, and the
// three painted layers (eye shade, blush, lashes) lie between them (content/MAKEUP_ART.md). The
// brush cup and the lens case wait off screen on the right, under LensPlate, and are drawn and
// dragged through the front camera.
"""

def main():
    write_prefabs()
    with open(os.path.join(ROOT, "scenes", "MakeUp.json"), "w") as f:
        f.write(HEADER + dump(scene()) + "\n")

main()
