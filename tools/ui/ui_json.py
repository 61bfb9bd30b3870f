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


def localized(key):
    """The component that fills the label beside it with the text of `key` in the player's
    language (content/localization/*.lang)."""
    return {"type": "LocalizationText", "fields": {"key": key}}
