#!/usr/bin/env python3
"""Writes content/templates/ui/IngredientProgress.json: the ingredient progress win widget.

Standard library only; the output is deterministic. Layout in canvas units of the 1080x1920
reference canvas, origin at the centre, y up.
"""
import json
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from ui_json import BOLD, PLAIN, glint, gradient, image, localized, rect, text  # noqa: E402


def node(name, components, children=None, id=None, active=None):
    result = {"name": name}
    if id:
        result["id"] = id
    if active is not None:
        result["active"] = active
    result["components"] = components
    if children:
        result["children"] = children
    return result


def button(name, id, position, size, color, label, label_size, key, plain=False, label_x=0,
           label_width=None, children=None, active=None, shine_phase=None):
    label_node = node("Label", [rect((label_x, 4), (label_width or size[0] - 60, size[1] - 40)),
                                text(label, label_size, "#e6dcffff" if plain else "#ffffffff",
                                     PLAIN if plain else BOLD), localized(key)])
    # A glint over the bar's straight middle, clear of its round ends.
    shine = [] if shine_phase is None else [
        glint(name + "Glint", (size[0] - size[1] + 40, size[1] - 36), phase=shine_phase)]
    return node(name, [rect(position, size)] + image(color, "OfferButton", True) +
                [{"type": "Button", "fields": {"transition": 2, "pressedScale": 0.93}}],
                shine + [label_node] + (children or []), id=id, active=active)


def shadow(name, id, position, size, active=None):
    return node(name, [rect((position[0], position[1] - 16), size)] +
                image("#00000066", "OfferButton"), id=id, active=active)


PICTURE = (560, 560)
PICTURE_Y = 40


def widget():
    info = node("IngredientInfo", [rect((0, 130), (900, 1000))], [
        node("Heading", [rect((0, 475), (1000, 140)), text("NEW INGREDIENT", 96, "#ffd84aff"),
                         localized("ingredient_new_title")]),
        node("Disc", [rect((0, PICTURE_Y), (700, 700))] + image("#4b2391ff", "OfferDisc")),
        node("Outline", [rect((0, PICTURE_Y), (PICTURE[0] + 56, PICTURE[1] + 56))] +
             image("#ffffffff"), id="outlineImage"),
        node("Closed", [rect((0, PICTURE_Y), PICTURE)] + image("#6e6a80ff") +
             [{"type": "IngredientProgressImage",
               "fields": {"color": "#2b1650ff", "outlineSize": 2}}], id="closedImage"),
        node("Opened", [rect((0, PICTURE_Y), PICTURE)] +
             image("#ffffffff", type=1, fillMethod=1, fillOrigin=0, fillAmount=0) +
             [{"type": "IngredientProgressImage",
               "fields": {"color": "#ffffffff", "outlineSize": 2}}], id="openedImage"),
        glint("PrizeGlint", (PICTURE[0] - 120, PICTURE[1] - 60), (0, PICTURE_Y), band=170,
              color="#ffffff8c", phase=0.6),
    ], id="ingredientInfo")
    progress = node("IngredientProgress", [rect((0, -360), (520, 190))], [
        node("Pill", [rect((0, 0), (520, 190))] + image("#00000066", "OfferButton")),
        node("Percent", [rect((0, 4), (480, 170)), text("0%", 130, "#ffffffff")],
             id="openProgressTMP"),
        node("Note", [rect((0, -150), (1000, 80)),
                      text("Win levels to unlock it", 50, "#e6dcffff", PLAIN),
                      localized("ingredient_progress_note")]),
    ], id="ingredientProgress")
    # The label starts right of the ad badge, so a long word stays clear of it.
    boost = button("BoostButton", "boostButton", (0, -690), (580, 190), "#27c165ff", "BOOST",
                   86, "boost_button", label_x=75, label_width=370, shine_phase=0.0, children=[
                       node("AdBadge", [rect((-178, 2), (112, 112))] +
                            image("#ffffffff", "OfferAdBadge"), id="adReady"),
                       node("Spinner", [rect((-178, 2), (96, 96))] +
                            image("#ffffffff", "OfferSpinner"), id="adWaiting"),
                   ])
    fields = {
        "adsMediator": {"ref": "ingredientProgressWidget"},
        "closedImage": {"ref": "closedImage"},
        "openedImage": {"ref": "openedImage"},
        "outlineImage": {"ref": "outlineImage"},
        "okButton": {"ref": "okButton"},
        "noThanksButton": {"ref": "noThanksButton"},
        "boostButton": {"ref": "boostButton"},
        "ingredientInfoRT": {"ref": "ingredientInfo"},
        "ingredientProgressRT": {"ref": "ingredientProgress"},
        "openProgressTMP": {"ref": "openProgressTMP"},
        "okButtonShadow": {"ref": "okShadow"},
        "boostButtonShadow": {"ref": "boostShadow"},
        "shine": {"ref": "shine"},
        "shineSpinSpeed": 24,
        "unlockFx": {"ref": "unlockFx"},
    }
    root = node("IngredientProgressWidget", [
        rect(stretch=True),
        {"type": "CanvasGroup"},
        {"type": "AdsMediator", "fields": {"progress": {"ref": "adWaiting"},
                                           "available": {"ref": "adReady"},
                                           "takeOffer": {"ref": "boostButton"},
                                           "noThanks": {"ref": "noThanksButton"}}},
        {"type": "IngredientProgressWidget", "fields": fields},
    ], [
        node("Backdrop", [rect(stretch=True), gradient("#3b1a78e6", "#0c0424f2", raycast=True)]),
        node("Shine", [rect((0, 130 + PICTURE_Y), (1200, 1200))] +
             image("#ffe066ff", "OfferRays"), [
                 node("Glow", [rect((0, 0), (960, 960))] + image("#fff3b0b3", "OfferGlow")),
             ], id="shine", active=False),
        info,
        progress,
        node("UnlockFx", [rect((0, 130 + PICTURE_Y), (240, 240)),
                          {"type": "UiSparkles",
                           "fields": {"count": 28, "size": 70, "color": "#fff0a0ff",
                                      "burst": True, "lifetime": 1.0, "burstDistance": 560,
                                      "emissionEnabled": False, "texture": "OfferSparkle"}}],
             id="unlockFx"),
        shadow("BoostShadow", "boostShadow", (0, -690), (580, 190)),
        boost,
        shadow("OkShadow", "okShadow", (0, -690), (580, 190), active=False),
        button("OkButton", "okButton", (0, -690), (580, 190), "#3498dbff", "OK", 86,
               "ok_button", active=False, shine_phase=0.0),
        button("NoThanksButton", "noThanksButton", (0, -870), (440, 104), "#ffffff1f",
               "No thanks", 50, "no_thanks_button", plain=True),
    ], id="ingredientProgressWidget")
    return {"name": "IngredientProgressWidget", "root": root}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "content", "templates", "ui", "IngredientProgress.json")
    with open(out, "w", encoding="utf-8") as handle:
        json.dump({"templates": [widget()]}, handle, indent=2)
        handle.write("\n")


if __name__ == "__main__":
    main()
