"""Interface building blocks for the content generators: components of rectangles, images and
text labels as the game's content format spells them."""

# The bundled display font (content/fonts/); it has one weight, so both styles name it.
BOLD = "Comfortaa-Bold"
PLAIN = "Comfortaa-Bold"


def rect(position=(0, 0), size=(0, 0), stretch=False):
    if stretch:
        return {"type": "RectTransform",
                "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform",
            "fields": {"anchoredPosition": list(position), "sizeDelta": list(size)}}


def image(color, texture=None, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    fields.update(extra)
    components = [{"type": "Image", "fields": fields}]
    if texture:
        components.append({"type": "TextureSprite", "fields": {"texture": texture}})
    return components


def text(value, size, color, font=BOLD):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": 4, "fontName": font, "wrap": False,
                                       "raycastTarget": False}}


# ---- the interface widgets: a sweeping glint and a two-colour gradient ----

# The glint's phase runs 0..1 at GLINT_SPEED per second (a 2.2 s cycle): the band sweeps across
# in the first 45 % of it, easing in and out, and then waits off the right edge, where it is
# transparent, until the next sweep.
GLINT_SPEED = 0.45
GLINT_SWEEP = {"keys": [[0, 0, 0, 0], [0.45, 1, 0, 0]]}
GLINT_ALPHA = {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}


def glint(name, size, position=(0, 0), band=110, color="#ffffffb3", speed=GLINT_SPEED,
          phase=0.0):
    """A node that clips a soft slanted band to `size` and sweeps it across (ImageShiness).

    Put it among a button's or a picture's children, before the labels that should stay on
    top. `phase` (0..1) staggers glints that are on screen together.
    """
    sweep_id = name[0].lower() + name[1:] + "Sweep"
    return {
        "name": name,
        "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": list(position),
                                                 "sizeDelta": list(size)}},
            {"type": "RectMask2D"},
            {"type": "ImageShiness", "fields": {
                "shinessImage": {"ref": sweep_id}, "speedCurve": GLINT_SWEEP,
                "alphaCurve": GLINT_ALPHA, "xLimit": size[0] / 2 + band / 2, "speed": speed,
                "moveStep": phase}},
        ],
        "children": [{
            "name": "Sweep",
            "components": [
                {"type": "RectTransform", "fields": {"anchoredPosition": [-size[0], 0],
                                                     "sizeDelta": [band, size[1]]}},
                {"type": "Image", "id": sweep_id,
                 "fields": {"color": color, "raycastTarget": False}},
                {"type": "TextureSprite", "fields": {"texture": "WidgetShine"}},
            ],
        }],
    }


def gradient(top, bottom, raycast=False):
    """A GradientImage from `bottom` up to `top` (its own colour stays white)."""
    return {"type": "GradientImage", "fields": {"colorA": top, "colorB": bottom,
                                                "raycastTarget": raycast}}


def localized(key):
    """The component that fills the label beside it with the text of `key` in the player's
    language (content/localization/*.lang)."""
    return {"type": "LocalizationText", "fields": {"key": key}}
