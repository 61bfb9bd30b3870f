#!/usr/bin/env python3
"""Writes the fight's interface (Python 3 standard library only; the output is the same on
every run):

- content/templates/ui/Fighting.json: the fighting screen (both health bars along the top, the
  row of super-hit buttons at the bottom, the two finish buttons in the middle) and the
  super-hit button template;
- content/data/FightUiAnimators.json: the screen's animator (the triggers "ShowFightingScreen",
  "HideFightingScreen", "ShowFinish", "HideFinish") and its clips.

Flat, bright panels laid out on the 1080x1920 canvas. Usage: make_fight_screen.py [content]
"""
import json
import pathlib
import sys

from ui_json import BOLD as FONT, localized


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full(inset=(0, 0)):
    return rect((0, 0), (1, 1), (0, 0), inset)


def at(ax, ay, pos, size):
    return rect((ax, ay), (ax, ay), pos, size)


def image(color, raycast=False, texture=None, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    fields.update(extra)
    out = [{"type": "Image", "fields": fields}]
    if texture:
        out.append({"type": "TextureSprite", "fields": {"texture": texture}})
    return out


def text(value, size, color="#ffffff", align=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": align, "raycastTarget": False,
                                       "wrap": False, "fontName": FONT}}


def node(name, components, children=None, oid=None, **extra):
    out = {"name": name, "components": components}
    if oid:
        out["id"] = oid
    if children:
        out["children"] = children
    out.update(extra)
    return out


def gradient(top, bottom):
    return {"type": "GradientImage", "fields": {"colorA": top, "colorB": bottom,
                                                "raycastTarget": False}}


def with_id(component, oid):
    return dict(component, id=oid)


def hp_bar(side):
    """One side's bar: badge at the outer end, the frame, the trailing red fill under the
    health fill, the number over them, the side's name above."""
    player = side == "Player"
    sign = -1 if player else 1
    origin = 0 if player else 1   # the fills drain toward the outer end
    colour = "#3fd27a" if player else "#ffb02e"
    prefix = side.lower()
    name_key = "fight_you" if player else "fight_rival"
    fills_rect = full((-28, -26))
    children = [
        node("Frame", [full()] + image("#ffffff", texture="FightBarFrame")),
        node("RedFill", [fills_rect, with_id(image(
            "#ff4d4d", type=1, fillMethod=0, fillOrigin=origin, fillAmount=1)[0],
            prefix + "RedFill")]),
        node("Fill", [fills_rect, with_id(image(
            colour, type=1, fillMethod=0, fillOrigin=origin, fillAmount=1)[0],
            prefix + "Fill")]),
        # Gloss over the fills: light fading down the top half, shade deepening to the bottom.
        node("Shine", [rect((0, 0.5), (1, 1), (0, -6.5), (-28, -13)),
                       gradient("#ffffff66", "#ffffff08")]),
        node("Shade", [rect((0, 0), (1, 0.5), (0, 6.5), (-28, -13)),
                       gradient("#00000000", "#00000038")]),
        node("Hp", [full(), with_id(text("100", 46), prefix + "HpText")]),
        node("Badge", [at(0.0 if player else 1.0, 0.5, (sign * 18, 0), (112, 112))] +
             image("#ffffff", texture="FightBadgePlayer" if player else "FightBadgeBot")),
        node("NameShadow", [at(0.5, 1, (4 - sign * 40, 22), (360, 56)),
                            text("YOU" if player else "RIVAL", 42, "#1d355799"),
                            localized(name_key)]),
        node("Name", [at(0.5, 1, (-sign * 40, 28), (360, 56)),
                      text("YOU" if player else "RIVAL", 42), localized(name_key)]),
    ]
    bar = {"type": "FighterHpBar", "fields": {
        "redFillImage": {"ref": prefix + "RedFill"}, "fillImage": {"ref": prefix + "Fill"},
        "fillLerpSpeed": 3.0, "hpText": {"ref": prefix + "HpText"}, "useWidth": False}}
    return node(side + "HpBar", [at(0.25 if player else 0.75, 1, (sign * -30, -190), (440, 72)),
                                 with_id(bar, prefix + "HpBar")], children, scale=[0, 0, 1])


def finish_buttons():
    def button(name, oid, label, key, texture):
        return node(name, [at(0.5, 0.5, (-225 if oid == "saveButton" else 225, -40), (400, 152))]
                    + image("#ffffff", raycast=True, texture=texture) +
                    [with_id({"type": "Button", "fields": {"pressedScale": 0.92}}, oid)],
                    [node("LabelShadow", [at(0.5, 0.5, (4, -2), (380, 110)),
                                          text(label, 64, "#1d355799"), localized(key)]),
                     node("Label", [at(0.5, 0.5, (0, 4), (380, 110)), text(label, 64),
                                    localized(key)])])
    caption = [node("CaptionShadow", [at(0.5, 0.5, (5, 116), (1000, 120)),
                                      text("K.O.!", 110, "#1d355799"),
                                      localized("fight_win")]),
               node("Caption", [at(0.5, 0.5, (0, 124), (1000, 120)),
                                text("K.O.!", 110, "#ffd23f"), localized("fight_win")])]
    return node("FinishButtons", [at(0.5, 0.5, (0, -330), (1000, 420))],
                caption + [button("SpareButton", "saveButton", "SPARE", "fight_spare",
                                   "FightButtonSpare"),
                           button("FinishButton", "killButton", "FINISH", "fight_finish",
                                  "FightButtonFinish")],
                scale=[0, 0, 1])


def fighting_screen():
    buttons = node("SuperHitButtons", [
        with_id(at(0.5, 0, (0, 400), (960, 240)), "superHitButtons"),
        {"type": "RowLayout", "fields": {"spacing": 60}}])
    children = [hp_bar("Player"), hp_bar("Bot"), buttons, finish_buttons()]
    root = node("FightingScreen", [
        full(),
        with_id({"type": "CanvasGroup", "fields": {"alpha": 0}}, "fightGroup"),
        with_id({"type": "Animator", "fields": {"controller": "FightingScreenAnimator"}},
                "fightAnimator"),
        {"type": "FightingScreen", "fields": {
            "animator": {"ref": "fightAnimator"}, "playerHpBar": {"ref": "playerHpBar"},
            "botHpBar": {"ref": "botHpBar"}, "superHitButtons": {"ref": "superHitButtons"},
            "group": {"ref": "fightGroup"}, "saveButton": {"ref": "saveButton"},
            "killButton": {"ref": "killButton"}}}], children, active=False)
    return {"name": "FightingScreen", "root": root}


def hit_button():
    """A round button: the dark disc, the ring's track and its gold charge (a radial fill),
    the icon, and the glow with its "TAP!" tag shown when charged."""
    panel = node("Panel", [with_id(full(), "panel")], [
        node("Glow", [at(0.5, 0.5, (0, 0), (300, 300))] + image("#ffd23f", texture="FightButtonGlow"),
             [node("IconSuper", [at(0.5, 1, (0, 18), (84, 84)),
                                 with_id(image("#ffffff")[0], "iconSuper")]),
              node("TagShadow", [at(0.5, 0, (3, 6), (220, 60)), text("TAP!", 46, "#1d355799"),
                                 localized("fight_tap")]),
              node("Tag", [at(0.5, 0, (0, 10), (220, 60)), text("TAP!", 46, "#ffd23f"),
                           localized("fight_tap")])],
             oid="glow", active=False),
        node("Disc", [full()] + image("#2b3a67", texture="FightButtonDisc")),
        node("RingTrack", [full()] + image("#00000055", texture="FightButtonRing")),
        node("Ring", [full()] + [with_id(image("#ffd23f", type=1, fillMethod=2, fillOrigin=2,
                                               fillClockwise=True, fillAmount=0)[0], "ring"),
                                 {"type": "TextureSprite", "fields": {"texture": "FightButtonRing"}}]),
        node("Icon", [at(0.5, 0.5, (0, 0), (130, 130)), with_id(image("#ffffff")[0], "icon")]),
    ])
    root = node("HitButton", [
        at(0.5, 0.5, (0, 0), (220, 220)),
        with_id({"type": "CanvasGroup"}, "buttonGroup"),
        image("#ffffff00", raycast=True)[0],
        with_id({"type": "Button", "fields": {"pressedScale": 0.92}}, "button"),
        {"type": "HitButton", "fields": {
            "outline": {"ref": "glow"}, "iconImage": {"ref": "icon"},
            "iconSuperHitImage": {"ref": "iconSuper"}, "canvasGroup": {"ref": "buttonGroup"},
            "cikleImage": {"ref": "ring"}, "panelScale": {"ref": "panel"},
            "button": {"ref": "button"}}}], [panel])
    return {"name": "HitButton", "root": root}


def clip(name, length, path, keys, loop=False):
    return {"type": "AnimationClip", "name": name, "fields": {
        "length": length, "loop": loop, "tracks": [{"path": path, "position": [], "rotation": [],
                                                    "scale": [{"time": t, "value": [s, s, 1]}
                                                              for t, s in keys]}]}}


def animators():
    clips = [
        clip("FightButtonsShow", 0.35, "SuperHitButtons", [(0, 0), (0.22, 1.12), (0.35, 1)]),
        clip("FightButtonsHide", 0.25, "SuperHitButtons", [(0, 1), (0.25, 0)]),
        clip("FightFinishHidden", 0.1, "FinishButtons", [(0, 0)]),
        clip("FightFinishShow", 0.4, "FinishButtons", [(0, 0), (0.26, 1.15), (0.4, 1)]),
        clip("FightFinishHide", 0.2, "FinishButtons", [(0, 1), (0.2, 0)]),
    ]

    def on(trigger, state):
        return {"destination": state, "duration": 0.0, "canTransitionToSelf": True,
                "conditions": [{"mode": "If", "parameter": trigger}]}

    controller = {"type": "AnimatorController", "name": "FightingScreenAnimator", "fields": {
        "parameters": [{"name": n, "type": "Trigger"} for n in (
            "ShowFightingScreen", "HideFightingScreen", "ShowFinish", "HideFinish")],
        "layers": [
            {"name": "Screen", "defaultState": "Idle", "states": [
                {"name": "Idle"},
                {"name": "Shown", "motion": "FightButtonsShow"},
                {"name": "Hidden", "motion": "FightButtonsHide"}],
             "anyStateTransitions": [on("ShowFightingScreen", "Shown"),
                                     on("HideFightingScreen", "Hidden")]},
            {"name": "Finish", "defaultState": "FinishHidden", "states": [
                {"name": "FinishHidden", "motion": "FightFinishHidden"},
                {"name": "FinishShown", "motion": "FightFinishShow"},
                {"name": "FinishHiding", "motion": "FightFinishHide"}],
             "anyStateTransitions": [on("ShowFinish", "FinishShown"),
                                     on("HideFinish", "FinishHiding")]}]}}
    return clips + [controller]


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parents[2] / "content"
    (content / "templates" / "ui" / "Fighting.json").write_text(json.dumps({
        "comment": "The fight's screen and super-hit button, written by tools/ui/make_fight_screen.py.",
        "templates": [fighting_screen(), hit_button()]}, indent=1) + "\n")
    (content / "data" / "FightUiAnimators.json").write_text(json.dumps({
        "comment": "The fight screen's animator, written by tools/ui/make_fight_screen.py.",
        "assets": animators()}, indent=1) + "\n")


if __name__ == "__main__":
    main()
