#!/usr/bin/env python3
"""Writes the roadmap's content (standard library only; deterministic):

- content/templates/ui/Roadmap.json: the large win roadmap "RoadmapScreen", the small race
  roadmap "RunnerRoadmapScreen", the row "RoadmapStroke" and fork "RoadmapElement" templates and
  the "RoadmapSystem" with its three progress colours;
- content/data/Roadmap.json: the "RoadmapSettings" asset, the epic icon material and the "show"
  animations of both screens.

Layout in units of the 1080x1920 reference canvas. A fork is FORK_W x FORK_H: its bottom circle
sits on the middle of its bottom edge and its branches end in its top corners, so rows stacked
without gaps, each centred and one fork wider than the one below, meet circle on circle. The
small roadmap is the same tree scaled down. The branches are straight strokes (UILineRenderer)
that follow their fill pictures' colour and fill amount (FilledLine), so they stay crisp at both
sizes. Run from anywhere.
"""
import json
import math
import pathlib

from ui_json import BOLD, PLAIN, glint, gradient, localized  # noqa: E402

ROWS = 3
FORK_W = 260
FORK_H = 230
BOTTOM_CIRCLE = 64
BOTTOM_FILL = 44
END_CIRCLE = 128
END_FILL = 100
ICON = 108
OUTLINE = 120
# Branch strokes: the empty road is wider than the fill drawn inside it, so a walked branch
# keeps a rim of the empty colour. A stroke's quad is thickness x sqrt(2) across.
ROAD_THICKNESS = 22
FILL_THICKNESS = 16
# A branch stops this far short of its top corner: the edge of the next row's bottom circle,
# which is drawn before this row and would otherwise be crossed.
BRANCH_GAP = BOTTOM_CIRCLE / 2 + 2
TREE_W = FORK_W * ROWS
TREE_H = FORK_H * ROWS
RUNNER_SCALE = 0.42

COLORS = {
    "panel": "#1d3557f2",
    "backdrop": "#050d18eb",
    "backdropTop": "#1f3d6ad9",
    "roadEmpty": "#3f5b85ff",
    "circleEmpty": "#6f8cb8ff",
    "circleEpic": "#ffb703ff",
    "upgrade": "#ffd23fff",
    "current": "#06d6a0ff",
    "old": "#a9bcdcff",
    "marker": "#ff6b6bff",
}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
        "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (1, 1))


def image(color, texture=None, raycast=False, oid=None, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    fields.update(extra)
    out = [{"type": "Image", "fields": fields}]
    if oid:
        out[0]["id"] = oid
    if texture:
        out.append({"type": "TextureSprite", "fields": {"texture": texture}})
    return out


def sliced(color, texture, border, raycast=False):
    return [{"type": "SlicedImage", "fields": {"color": color, "raycastTarget": raycast,
                                               "border": border, "pixelsPerUnit": 1}},
            {"type": "TextureSprite", "fields": {"texture": texture}}]


def text(value, size, color="#ffffffff", font=BOLD):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": 4, "raycastTarget": False, "wrap": False,
                                       "fontName": font}}


def node(name, components, children=None, oid=None, active=None, scale=None):
    out = {"name": name}
    if oid:
        out["id"] = oid
    if active is not None:
        out["active"] = active
    if scale is not None:
        out["scale"] = list(scale)
    out["components"] = components
    if children:
        out["children"] = children
    return out


def ref(oid):
    return {"ref": oid}


# ---- the fork ----

def branch_stroke(left):
    """The branch from the middle of the fork's bottom edge toward a top corner."""
    root = (0.0, -FORK_H / 2.0)
    corner = (-FORK_W / 2.0 if left else FORK_W / 2.0, FORK_H / 2.0)
    dx, dy = corner[0] - root[0], corner[1] - root[1]
    keep = 1.0 - BRANCH_GAP / math.hypot(dx, dy)
    end = (round(root[0] + dx * keep, 2), round(root[1] + dy * keep, 2))
    return {"start": list(root), "end": list(end)}


def branch_lines(color, oid, thickness, strokes, **extra):
    """An Image that code fills and colours, drawn as strokes by a line renderer."""
    fields = {"color": color, "raycastTarget": False}
    fields.update(extra)
    return [{"type": "Image", "id": oid, "fields": fields},
            {"type": "UILineRenderer", "fields": {"thickness": thickness,
                                                  "raycastTarget": False}},
            {"type": "FilledLine", "fields": {"strokes": strokes}}]


def circle_parts(prefix, size, fill_size, fill_id, empty_id):
    return [
        node(prefix + "Empty", [rect(size=(size, size))] +
             image("#ffffffff", "RoadmapCircle", oid=empty_id)),
        node(prefix + "Fill", [rect(size=(fill_size, fill_size))] +
             image("#ffffff00", "RoadmapCircle", oid=fill_id, type=1, fillMethod=2,
                   fillOrigin=2, fillAmount=0)),
    ]


def end_circle(side):
    """A top corner circle; on the last row it carries an epic ingredient."""
    prefix = "TopLeft" if side == "left" else "TopRight"
    anchor = (0, 1) if side == "left" else (1, 1)
    lower = side
    parts = circle_parts(prefix, END_CIRCLE, END_FILL, "top%sFill" % side.title(),
                         "top%sEmpty" % side.title())
    parts += [
        node("EpicOutline", [rect(size=(OUTLINE, OUTLINE))] +
             image("#ffffffff", oid="%sOutline" % lower)),
        node("EpicIcon", [rect(size=(ICON, ICON))] + image("#ffffffff", oid="%sIcon" % lower)),
    ]
    return node(prefix + "Circle", [dict(rect(anchor, pos=(0, 0), size=(END_CIRCLE, END_CIRCLE)),
                                         id="%sCircle" % lower)], parts)


def fork():
    fill = {"type": 1, "fillMethod": 1, "fillOrigin": 0, "fillAmount": 0}
    children = [
        node("BaseEmpty", [full()] +
             branch_lines("#ffffffff", "baseEmpty", ROAD_THICKNESS,
                          [branch_stroke(True), branch_stroke(False)])),
        node("Fills", [full()], [
            node("RightFill", [full()] +
                 branch_lines("#ffffff00", "rightFill", FILL_THICKNESS,
                              [branch_stroke(False)], **fill)),
            node("LeftFill", [full()] +
                 branch_lines("#ffffff00", "leftFill", FILL_THICKNESS,
                              [branch_stroke(True)], **fill)),
        ]),
        node("BotCircle", [dict(rect((0.5, 0), size=(BOTTOM_CIRCLE, BOTTOM_CIRCLE)),
                                id="botCircle")],
             circle_parts("Bot", BOTTOM_CIRCLE, BOTTOM_FILL, "botFill", "botEmpty")),
        end_circle("left"),
        end_circle("right"),
    ]
    fields = {
        "baseEmptyImage": ref("baseEmpty"),
        "rightFillImage": ref("rightFill"),
        "leftFillImage": ref("leftFill"),
        "botEmptyCircleImage": ref("botEmpty"),
        "topEmptyRightCircleImage": ref("topRightEmpty"),
        "topEmptyLeftCircleImage": ref("topLeftEmpty"),
        "botFillCircleImage": ref("botFill"),
        "topFillRightCircleImage": ref("topRightFill"),
        "topFillLeftCircleImage": ref("topLeftFill"),
        "botCircle": ref("botCircle"),
        "topRightCircle": ref("rightCircle"),
        "topLeftCircle": ref("leftCircle"),
        "leftEpicGeneIcon": ref("leftIcon"),
        "rightEpicGeneIcon": ref("rightIcon"),
        "leftEpicGeneOutline": ref("leftOutline"),
        "rightEpicGeneOutline": ref("rightOutline"),
        "sourceEpicImageMaterial": "RoadmapEpicIcon",
    }
    root = node("RoadmapElement", [rect(size=(FORK_W, FORK_H)),
                                   {"type": "RoadmapElement", "fields": fields}], children)
    return {"name": "RoadmapElement", "root": root}


def stroke():
    root = node("RoadmapStroke", [rect(size=(TREE_W, FORK_H)),
                                  {"type": "RowLayout", "fields": {"spacing": 0}},
                                  {"type": "RoadmapStroke"}])
    return {"name": "RoadmapStroke", "root": root}


def tree(oid):
    """The tree's frame: the Roadmap on it, the rows stacked from the top inside."""
    return node("Tree", [rect(size=(TREE_W, TREE_H)),
                         {"type": "Roadmap", "fields": {
                             "strokeContainer": ref(oid + "Strokes"),
                             "strokeTemplate": "RoadmapStroke",
                             "epicGenePanel": ref(oid + "Tree"),
                             "roadmapSettings": "RoadmapSettings"}, "id": oid + "Roadmap"}],
                [node("Strokes", [full(), {"type": "RowLayout",
                                           "fields": {"vertical": True, "spacing": 0}}],
                      oid=oid + "Strokes")], oid=oid + "Tree")


# ---- the screens ----

def button(name, oid, pos, size, color, label, label_size, key):
    # A glint over the bar's straight middle, clear of its round ends.
    return node(name, [rect(pos=pos, size=size)] + image(color, "OfferButton", True) +
                [{"type": "Button", "fields": {"transition": 2, "pressedScale": 0.93}}],
                [glint(name + "Glint", (size[0] - size[1] + 40, size[1] - 36)),
                 node("Label", [rect(pos=(0, 4), size=(size[0] - 60, size[1] - 40)),
                                text(label, label_size), localized(key)])], oid=oid)


def roadmap_screen():
    panel = node("Panel", [rect(pos=(0, 90), size=(1000, 1240))] +
                 sliced(COLORS["panel"], "RoadmapPanel", 48), [
        node("Title", [rect(pos=(0, 530), size=(940, 130)), text("ROADMAP", 104, "#ffd23fff"),
                        localized("roadmap_title")]),
        node("Subtitle", [rect(pos=(0, 432), size=(940, 60)),
                          text("Pick a side at every road split", 46, "#e6ecffff", PLAIN),
                          localized("roadmap_subtitle")]),
        node("Hint", [rect(pos=(0, -545), size=(940, 60)),
                      text("Three turns reach an epic ingredient", 44, "#c4d3f0ff", PLAIN),
                      localized("roadmap_hint")]),
        tree("win"),
    ], oid="winPanel")
    # The tree's end circles stand out above its frame; shift it down a little to centre it.
    panel["children"][-1]["components"][0]["fields"]["anchoredPosition"] = [0, -50]
    ok_shadow = node("OkShadow", [rect(pos=(0, -696), size=(520, 170))] +
                     image("#00000066", "OfferButton"))
    ok = button("OkButton", "okButton", (0, -680), (520, 170), "#06d6a0ff", "OK", 86, "ok_button")
    fields = {"roadmap": ref("winRoadmap"), "okButton": ref("okButton"),
              "animator": ref("winAnimator")}
    root = node("RoadmapScreen", [
        full(), {"type": "CanvasGroup"},
        {"type": "Animator", "id": "winAnimator",
         "fields": {"controller": "RoadmapScreenAnimator"}},
        {"type": "RoadmapScreen", "fields": fields},
    ], [node("Backdrop", [full(), gradient(COLORS["backdropTop"], COLORS["backdrop"],
                                           raycast=True)]),
        panel, ok_shadow, ok], active=False)
    return {"name": "RoadmapScreen", "root": root}


def runner_roadmap_screen():
    # Clear of the banner along the bottom edge and mostly below the hint's side panels.
    height = 410
    bottom = 180
    small = tree("runner")
    small["scale"] = [RUNNER_SCALE, RUNNER_SCALE, 1]
    small["components"][0]["fields"]["anchoredPosition"] = [0, -40]
    panel = node("Panel", [rect((0.5, 0), pos=(0, bottom + height / 2), size=(420, height))] +
                 sliced(COLORS["panel"][:7] + "d9", "RoadmapPanel", 48), [
        node("Title", [rect((0.5, 1), pos=(0, -36), size=(400, 56)),
                       text("ROADMAP", 40, "#ffd23fff"), localized("roadmap_title")]),
        small,
    ], oid="runnerPanel")
    fields = {"roadmap": ref("runnerRoadmap"), "animator": ref("runnerAnimator"),
              "currentPositionColor": COLORS["marker"],
              "pulsingCurrentPosCurve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}}
    root = node("RunnerRoadmapScreen", [
        full(), {"type": "CanvasGroup", "fields": {"blocksRaycasts": False,
                                                    "interactable": False}},
        {"type": "Animator", "id": "runnerAnimator",
         "fields": {"controller": "RunnerRoadmapAnimator"}},
        {"type": "RunnerRoadmapScreen", "fields": fields},
    ], [panel], active=False)
    return {"name": "RunnerRoadmapScreen", "root": root}


def roadmap_system():
    fields = {"amountOfStrokes": ROWS, "roadmapShowDuration": 2, "repeatTurorial": True,
              "tutorialRepeatDelay": 3, "colorOfUpgradeProgress": COLORS["upgrade"],
              "colorOfCurrentRoad": COLORS["current"], "colorOfOldRoad": COLORS["old"]}
    return {"name": "RoadmapSystem",
            "root": node("RoadmapSystem", [{"type": "RoadmapSystem", "fields": fields}])}


# ---- data ----

def pop_clip(name, keys):
    return {"type": "AnimationClip", "name": name, "fields": {
        "length": keys[-1][0], "loop": False,
        "tracks": [{"path": "Panel", "position": [], "rotation": [],
                    "scale": [{"time": t, "value": [s, s, 1]} for t, s in keys]}]}}


def show_controller(name, clip):
    return {"type": "AnimatorController", "name": name, "fields": {
        "parameters": [{"name": "show", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle"}, {"name": "Show", "motion": clip}],
                    "anyStateTransitions": [{
                        "destination": "Show",
                        "conditions": [{"mode": "If", "parameter": "show"}],
                        "duration": 0, "fixedDuration": True}]}]}}


def data():
    return {"assets": [
        {"type": "RoadmapSettingsData", "name": "RoadmapSettings", "fields": {
            "elementTemplate": "RoadmapElement",
            "roadEmptyColor": COLORS["roadEmpty"],
            "circleEmptyColor": COLORS["circleEmpty"],
            "circleEpicColor": COLORS["circleEpic"],
            "roadFillColors": [
                {"roadFillColor": COLORS["upgrade"], "circleFillColor": COLORS["upgrade"]},
                {"roadFillColor": COLORS["current"], "circleFillColor": COLORS["current"]},
                {"roadFillColor": COLORS["old"], "circleFillColor": COLORS["old"]}]}},
        {"type": "Material", "name": "RoadmapEpicIcon", "fields": {
            "shader": "ui_roadmap_icon", "blend": "transparent",
            "floats": [{"name": "_ColorTextureMask", "value": 1}]}},
        # A small bounce of the panel once it has faded in.
        pop_clip("RoadmapScreenShow", [(0, 1), (0.15, 1.05), (0.32, 0.98), (0.45, 1)]),
        show_controller("RoadmapScreenAnimator", "RoadmapScreenShow"),
        # The small roadmap appears at once, so it pops up from smaller.
        pop_clip("RunnerRoadmapShow", [(0, 0.6), (0.18, 1.08), (0.3, 1)]),
        show_controller("RunnerRoadmapAnimator", "RunnerRoadmapShow"),
    ]}


def main():
    root = pathlib.Path(__file__).resolve().parents[2] / "content"
    templates = {"templates": [roadmap_screen(), runner_roadmap_screen(), stroke(), fork(),
                               roadmap_system()]}
    (root / "templates" / "ui" / "Roadmap.json").write_text(json.dumps(templates, indent=2) + "\n")
    (root / "data" / "Roadmap.json").write_text(json.dumps(data(), indent=2) + "\n")


if __name__ == "__main__":
    main()
