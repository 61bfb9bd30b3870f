#!/usr/bin/env python3
"""Writes content/templates/ui/RaceScreens.json: the race, win and lose screens.

Flat, bright panels laid out on the 1080x1920 canvas. Run from the repository root.
"""
import json
import pathlib

from ui_json import BOLD as FONT, localized


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (1, 1))


def at(ax, ay, pos, size):
    return rect((ax, ay), (ax, ay), pos, size)


def image(color, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, color="#ffffff", align=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": align, "raycastTarget": False,
                                       "wrap": False, "fontName": FONT}}


def node(name, components, children=None, oid=None):
    out = {"name": name, "components": components}
    if oid:
        out["id"] = oid
    if children:
        out["children"] = children
    return out


def label(name, value, key, size, color, ax, ay, pos, box, shadow="#1d355799", oid=None):
    """A text with a flat drop shadow below it; the id names the front text."""
    return [
        node(name + "Shadow", [at(ax, ay, (pos[0] + 6, pos[1] - 8), box),
                               text(value, size, shadow), localized(key)]),
        node(name, [at(ax, ay, pos, box), text(value, size, color), localized(key)], oid=oid),
    ]


def screen(name, component, fields, children):
    comp = {"type": component}
    if fields:
        comp["fields"] = fields
    return {"name": name, "root": node(name, [full(), {"type": "CanvasGroup"}, comp], children)}


def runner_screen():
    bar = node("LevelProgress", [at(0.5, 1, (0, -88), (760, 60)), image("#1d3557cc")], [
        # Inset past the level badge on the left and the finish badge on the right.
        node("Fill", [rect((0, 0), (1, 1), (5, 0), (-90, -16)),
                      image("#ffd23f", type=1, fillMethod=0, fillOrigin=0, fillAmount=0)],
             oid="progressFill"),
        node("LevelBadge", [rect((0, 0.5), (0, 0.5), (-20, 0), (132, 132)), image("#ff6b6b")], [
            node("Caption", [at(0.5, 0.5, (0, 34), (132, 40)), text("LEVEL", 28),
                             localized("level_caption")]),
            node("Number", [at(0.5, 0.5, (0, -16), (132, 80)), text("1", 64),
                            {"type": "LevelCounterDisplay"}]),
        ]),
        node("FinishBadge", [rect((1, 0.5), (1, 0.5), (20, 0), (112, 112)), image("#06d6a0")], [
            node("Flag", [full(), text("END", 30), localized("race_finish_flag")]),
        ]),
    ])
    children = [bar]
    # The countdown writes its digits and start word itself; the start word's label keeps its
    # own key so that it is never left in English.
    for name, value, size, color, box, key in (
            ("Counter", "3", 320, "#ffffff00", (700, 420), None),
            ("Go", "GO!", 280, "#ffd23f00", (900, 420), "countdown_go")):
        oid = name.lower()
        # The shadow follows the label's text, alpha and pop.
        children.append(node(name + "Shadow", [at(0.5, 0.5, (10, 318), box),
                                               text(value, size, "#1d355700"),
                                               {"type": "TextShadow",
                                                "fields": {"source": {"ref": oid},
                                                           "alpha": 0.7}}]))
        components = [at(0.5, 0.5, (0, 330), box), text(value, size, color)]
        if key:
            components.append(localized(key))
        children.append(node(name, components, oid=oid))
    return screen("GameRunnerScreen", "GameRunnerScreen", {
        "counterTMP": {"ref": "counter"}, "goTMP": {"ref": "go"},
        "progressImage": {"ref": "progressFill"}}, children)


def win_screen():
    # Along the top, clear of the widgets shown over the middle of the screen.
    banner = node("Banner", [at(0.5, 1, (0, -105), (1080, 190)), image("#ffb703")], [
        node("Stripe", [rect((0, 0), (1, 0), (0, 12), (0, 24)), image("#fb8500")]),
        *label("Title", "Level complete!", "win_title", 92, "#ffffff", 0.5, 0.5, (0, 14), (1000, 140)),
    ])
    panel = node("CurencyPanel", [at(1, 1, (-180, -260), (300, 96)), image("#1d3557cc")], [
        node("Dna", [at(0, 0.5, (70, 0), (80, 80)), image("#ffffff"),
                     {"type": "TextureSprite", "fields": {"texture": "RaceDna"}}], oid="dna"),
        node("Amount", [at(0.5, 0.5, (40, 0), (200, 90)), text("0", 64)], oid="curencyText"),
    ], oid="curencyPanel")
    return screen("WinRunnerScreen", "WinRunnerScreen", {
        "curencyTMP": {"ref": "curencyText"}, "dnaRT": {"ref": "dna"},
        "curencyPanel": {"ref": "curencyPanel"}}, [banner, panel])


def lose_screen():
    dim = node("Dim", [full(), image("#1d3557aa", raycast=True)])
    banner = node("Banner", [at(0.5, 0.5, (0, 300), (1040, 250)), image("#e63946")], [
        *label("Title", "Level failed", "lose_title", 110, "#ffffff", 0.5, 0.5, (0, 10), (1000, 160)),
    ])
    retry = node("RetryButton", [at(0.5, 0.5, (0, -260), (560, 170)),
                                 image("#06d6a0", raycast=True),
                                 {"type": "Button", "fields": {"pressedScale": 0.93}}], [
        node("Label", [full(), text("Try again", 80), localized("retry_button")]),
    ], oid="retry")
    return screen("LoseRunnerScreen", "LoseRunnerScreen", {"retryButton": {"ref": "retry"}},
                  [dim, banner, retry])


def main():
    out = {"templates": [runner_screen(), win_screen(), lose_screen()]}
    path = pathlib.Path("content/templates/ui/RaceScreens.json")
    path.write_text(json.dumps(out, indent=2) + "\n")


if __name__ == "__main__":
    main()
