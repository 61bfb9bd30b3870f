#!/usr/bin/env python3
"""Puts the interface widgets on the screens that are authored by hand rather than generated:

- content/templates/ui/LaboratoryScreens.json: a glint sweeping over the PLAY button's face;
- content/templates/ui/Offers.json: a gradient backdrop, the rim lights of the fortune wheel
  placed on their circle by a CircleLayout, and a glint over the BOOST button.

Idempotent: each step first looks for what it adds, so running it again (after another edit of
those files, or a merge) changes nothing that is already in place. Keeps each file's own JSON
indentation. Standard library only; run from anywhere.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from ui_json import glint, gradient  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content" / "templates" / "ui"
RIM_RADIUS = 457
RIM_CENTRE = [0, 40]


def load(path):
    text = path.read_text()
    indent = 1 if text.startswith('{\n "') else 2
    return json.loads(text), indent


def save(path, document, indent):
    path.write_text(json.dumps(document, indent=indent) + "\n")


def template(document, name):
    return next(t for t in document["templates"] if t["name"] == name)


def child(node, name):
    return next((c for c in node.get("children", []) if c["name"] == name), None)


def component(node, kind):
    return next((c for c in node.get("components", []) if c["type"] == kind), None)


def size_of(node):
    return component(node, "RectTransform")["fields"]["sizeDelta"]


def add_glint(button, name, after=None, phase=0.0):
    """A glint over a rounded bar's straight middle, before its label (or after `after`)."""
    if child(button, name):
        return
    w, h = size_of(button)
    shine = glint(name, (round(w - h + 40, 1), round(h - 36, 1)), phase=phase)
    children = button.setdefault("children", [])
    names = [c["name"] for c in children]
    at = names.index(after) + 1 if after in names else 0
    children.insert(at, shine)


def to_gradient(node, top, bottom):
    picture = component(node, "Image")
    if not picture:
        return
    raycast = picture.get("fields", {}).get("raycastTarget", True)
    index = node["components"].index(picture)
    node["components"][index] = gradient(top, bottom, raycast=raycast)


def laboratory():
    path = CONTENT / "LaboratoryScreens.json"
    document, indent = load(path)
    play = child(template(document, "LaboratoryScreen")["root"], "PlayButton")
    add_glint(child(child(play, "Play3D"), "Face"), "PlayGlint", after="Shine")
    add_glint(child(play, "PlayFlat"), "PlayFlatGlint")
    save(path, document, indent)


def offers():
    path = CONTENT / "Offers.json"
    document, indent = load(path)
    root = template(document, "FortuneWheelWidget")["root"]
    to_gradient(child(root, "Backdrop"), "#3b1a78e6", "#0c0424f2")
    wheel_group = child(root, "WheelGroup")
    children = wheel_group["children"]
    lights = [c for c in children if c["name"].startswith("Light")]
    if lights:
        first = children.index(lights[0])
        for light in lights:
            component(light, "RectTransform")["fields"].pop("anchoredPosition", None)
            children.remove(light)
        ring = {"name": "RimLights", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": RIM_CENTRE,
                                                 "sizeDelta": [0, 0]}},
            {"type": "CircleLayout", "fields": {"radius": RIM_RADIUS}},
        ], "children": lights}
        children.insert(first, ring)
    add_glint(child(root, "BoostButton"), "BoostGlint")
    save(path, document, indent)


def main():
    laboratory()
    offers()


if __name__ == "__main__":
    main()
