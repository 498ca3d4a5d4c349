"""Where the spa's pieces lie: shared by the spa art and the spa scene generator.

The face is the dress-up model's face (tools/art/dressup/model.py), drawn in her 800 x 1800
canvas coordinates and placed in the spa world at K world units per canvas pixel, with her
eyes at the height the cucumber slices settle at. The main camera looks at (0, 0) with an
orthographic size of 5 (10 units tall, 192 screen pixels per unit) and zooms to 3 for the close
work, so everything the close work needs lies within x -1.6..1.6, y -2.9..2.9.
"""

K = 0.012  # world units per model canvas pixel
EYE_Y = 0.7533  # world height of the eye centres (the slices settle there)
RASTER = 192  # raster pixels per world unit: the screen's density at the resting zoom
SPRITE_SCALE = 100 / RASTER  # object scale that draws a 100-px-per-unit sprite at RASTER
CAMERA_SIZE = 5

# Model canvas landmarks (from the dress-up model).
EYES_M = ((335, 352), (465, 352))
FACE_BOX_M = (236, 150, 564, 520)  # x0, y0, x1, y1 of the face sprite
BODY_BOX_M = (140, 468, 660, 850)
HAIR_BOX_M = (196, 108, 604, 780)
TURBAN_BOX_M = (216, 52, 584, 292)  # the hair wrapped in a towel
SPOT_BOX_M = (340, 360, 460, 516)  # the blackheads on nose and chin


def world(mx, my):
    """World point of a model canvas point."""
    return ((mx - 400) * K, EYE_Y - (my - 352) * K)


def box_centre(box):
    x0, y0, x1, y1 = box
    return world((x0 + x1) / 2, (y0 + y1) / 2)


def box_raster(box):
    """Raster size in pixels of a model canvas box."""
    x0, y0, x1, y1 = box
    return round((x1 - x0) * K * RASTER), round((y1 - y0) * K * RASTER)


# The painted mask: a quad over the face whose texture is MASK_W x MASK_H.
MASK_BOX_M = (240, 160, 560, 512)
MASK_W, MASK_H = 320, 352

# Blemishes, pimples and targets in model canvas coordinates.
DUST_M = [(306, 258, 1.0, 10), (478, 254, 0.9, -20), (282, 440, 0.8, 35), (520, 430, 0.85, -5),
          (400, 488, 0.7, 0)]
FRECKLES_M = [(318, 408), (482, 408)]  # one cluster on each cheek, either side of the nose
DARK_EYES_M = [(335, 392), (465, 392)]
PIMPLES_M = [(362, 246), (446, 252), (288, 392), (520, 380), (318, 470), (474, 468), (410, 498)]
# Ten stray hairs: over and between the brows.
STRAY_HAIRS_M = [(310, 268, -25), (330, 262, 10), (352, 266, 35), (384, 284, -10), (400, 278, 5),
                 (416, 284, 15), (448, 266, -35), (470, 262, -10), (490, 268, 25), (400, 258, -20)]
# Fifteen water drops on forehead, cheeks, nose and chin.
DROPS_M = [(340, 252), (400, 236), (460, 252), (300, 262), (500, 262), (268, 300), (532, 300),
           (280, 414), (520, 414), (360, 420), (440, 420), (400, 402), (330, 470), (470, 470),
           (400, 480)]
# Eight foam spots: forehead, cheeks, nose, chin.
FOAMS_M = [(350, 246), (450, 246), (285, 330), (515, 330), (300, 430), (500, 430), (400, 420),
           (400, 492)]

# Screen layout (logical pixels, origin bottom left) of the lower panel and its items.
PANEL_Y = 130  # centre of the tray
ITEM_Y = 96.6  # centre of the items: the spot cleaner goes home to world y -4.497
ITEM_X3 = (235, 540, 844.7)  # three items; the third at world x 1.587
ITEM_X2 = (355, 725)


def screen_to_world(x, y):
    return ((x - 540) / RASTER, (y - 960) / RASTER)
