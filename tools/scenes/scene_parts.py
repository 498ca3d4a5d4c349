"""UI components both scene generators write: images and labels in the game's style."""


def image(sprite=None, color=None, raycast=None, aspect=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
        if aspect:
            c["preserveAspect"] = True
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(t, size=56, color=(0.45, 0.16, 0.4, 1)):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": "MiddleCenter",
            "color": list(color)}
