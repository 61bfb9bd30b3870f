#!/usr/bin/env python3
"""Writes the lootbox content: the win widget with its 3D box, and the loot models of the epic
ingredients.

- content/templates/ui/Lootbox.json: the "LootboxWidget" template (interface layout, the rewarded
  offer, and the "Lootbox" stage: box, lid, opening effect and the camera that draws the stage
  over the interface), the "LootboxSystem" template, the box and loot animations.
- content/templates/LootEpic.json: "LootRocket", "LootDragon", "LootRobot", "LootRhino": a small
  model of each epic ingredient's body part in its colours, under its icon badge.

Standard library only; the output is deterministic. Interface layout in canvas units of the
1080x1920 reference canvas, origin at the centre, y up. The 3D stage uses world units, y up,
+z away from its camera; everything on it sits on layer 5, the layer its camera draws.
"""
import json
import math
import os
from ui_json import BOLD, PLAIN, glint, gradient, image, localized, rect, text  # noqa: E402

LAYER = 5
# Far below any course, so only the stage's own camera ever sees it.
STAGE_POSITION = [0, -1000, 0]


# ---------------------------------------------------------------- interface helpers


def node(name, components=None, children=None, id=None, active=None, **pose):
    result = {"name": name}
    if id:
        result["id"] = id
    if active is not None:
        result["active"] = active
    for key in ("layer", "position", "rotation", "scale"):
        if key in pose:
            result[key] = pose[key]
    if components:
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


# ---------------------------------------------------------------- 3D helpers

def rgba(hex_color):
    h = hex_color.lstrip("#")
    values = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    alpha = int(h[6:8], 16) / 255.0 if len(h) == 8 else 1.0
    return [round(v, 4) for v in values] + [round(alpha, 4)]


def mesh(name, shape, color, material, id=None, **pose):
    shape = dict(shape)
    shape["color"] = rgba(color)
    return node(name, [{"type": "MeshFilter", "fields": {"shape": shape}},
                       {"type": "MeshRenderer", "fields": {"materials": [material]}}],
                id=id, layer=LAYER, **pose)


def group(name, children, id=None, components=None, **pose):
    return node(name, components, children, id=id, layer=LAYER, **pose)


def box(size):
    return {"kind": "box", "size": list(size)}


def sphere(radius, subdivisions=1):
    return {"kind": "sphere", "radius": radius, "subdivisions": subdivisions}


def cylinder(radius, height, segments=12):
    return {"kind": "cylinder", "radius": radius, "height": height, "segments": segments}


def cone(radius, height, segments=10):
    return {"kind": "cone", "radius": radius, "height": height, "segments": segments}


def extrusion(outline, depth):
    return {"kind": "extrusion", "outline": [list(p) for p in outline], "depth": depth}


def material(name, shader="lit", rim=(1, 1, 1, 0.35), rim_power=3.0, blend=None, cull=None,
             depth_write=None):
    fields = {"shader": shader}
    if blend:
        fields["blend"] = blend
    if cull:
        fields["cull"] = cull
    if depth_write is not None:
        fields["depthWrite"] = depth_write
    if shader == "lit":
        fields["floats"] = [{"name": "_RimPower", "value": rim_power}]
        fields["colors"] = [{"name": "_RimColor", "value": list(rim)}]
    return {"type": "Material", "name": name, "fields": fields}


# ---------------------------------------------------------------- animations

def v3(x, y, z):
    return [round(x, 4), round(y, 4), round(z, 4)]


def keys(pairs):
    return [{"time": round(t, 4), "value": value} for t, value in pairs]


def clip(name, length, tracks, loop=False):
    return {"type": "AnimationClip", "name": name,
            "fields": {"length": length, "loop": loop, "tracks": tracks}}


def track(path, position=None, rotation=None, scale=None):
    return {"path": path, "position": keys(position or []), "rotation": keys(rotation or []),
            "scale": keys(scale or [])}


def controller(name, default, states, triggers):
    any_state = [{"destination": state, "conditions": [{"mode": "If", "parameter": trigger}],
                  "duration": 0, "fixedDuration": True}
                 for trigger, state in triggers]
    return {"type": "AnimatorController", "name": name, "fields": {
        "parameters": [{"name": trigger, "type": "Trigger"} for trigger, _ in triggers],
        "layers": [{"name": "Base Layer", "defaultState": default, "states": states,
                    "anyStateTransitions": any_state}]}}


def state(name, motion, transitions=None):
    result = {"name": name, "motion": motion}
    if transitions:
        result["transitions"] = transitions
    return result


LID_OPEN = 112.0


def box_clips():
    """The box: "" is the box (drop-in, wobble, squash), LidHinge swings the lid open, Glow is
    the light inside that grows while it opens."""
    closed = [(0, v3(0, 0, 0))]
    hidden = clip("LootboxBoxHidden", 0.1, [
        track("", position=[(0, v3(0, 0, 0))], rotation=closed, scale=[(0, v3(0, 0, 0))]),
        track("LidHinge", rotation=closed),
        track("Glow", scale=[(0, v3(0, 0, 0))]),
    ])
    spawn = clip("LootboxBoxSpawn", 0.7, [
        track("", position=[(0, v3(0, 2.6, 0)), (0.32, v3(0, 0, 0)), (0.45, v3(0, 0.16, 0)),
                            (0.56, v3(0, 0, 0))],
              rotation=[(0, v3(0, -35, 0)), (0.32, v3(0, 4, 0)), (0.56, v3(0, 0, 0))],
              scale=[(0, v3(0.55, 0.55, 0.55)), (0.3, v3(1, 1, 1)), (0.34, v3(1.14, 0.84, 1.14)),
                     (0.46, v3(0.95, 1.06, 0.95)), (0.58, v3(1.03, 0.97, 1.03)),
                     (0.7, v3(1, 1, 1))]),
        track("LidHinge", rotation=[(0, v3(0, 0, 0)), (0.34, v3(0, 0, 0)), (0.42, v3(9, 0, 0)),
                                    (0.52, v3(0, 0, 0))]),
        track("Glow", scale=[(0, v3(0, 0, 0))]),
    ])
    # Anticipation for 1.5 s, stronger shaking and a lid that lets light out for 1.5 s more,
    # then the lid flies open as the loot drops out (3 s after the trigger).
    wobble = [(0, v3(0, 0, 0))]
    t = 0.0
    side = 1
    while t < 2.95:
        strength = 3.0 if t < 1.5 else 7.5
        step = 0.16 if t < 1.5 else 0.08
        t = round(t + step, 4)
        wobble.append((t, v3(0, 0, side * strength)))
        side = -side
    wobble.append((3.0, v3(0, 0, 0)))
    lid = [(0, v3(0, 0, 0)), (1.5, v3(0, 0, 0))]
    t = 1.5
    up = True
    while t < 2.9:
        t = round(t + 0.1, 4)
        lid.append((t, v3(14 if up else 3, 0, 0)))
        up = not up
    lid += [(3.0, v3(6, 0, 0)), (3.12, v3(LID_OPEN + 14, 0, 0)), (3.3, v3(LID_OPEN - 6, 0, 0)),
            (3.45, v3(LID_OPEN, 0, 0))]
    pulse = [(0, v3(1, 1, 1)), (1.5, v3(1, 1, 1))]
    t = 1.5
    big = True
    while t < 2.9:
        t = round(t + 0.2, 4)
        pulse.append((t, v3(1.04, 0.96, 1.04) if big else v3(0.98, 1.03, 0.98)))
        big = not big
    pulse += [(2.98, v3(1.12, 0.82, 1.12)), (3.12, v3(0.94, 1.1, 0.94)), (3.3, v3(1, 1, 1))]
    open_clip = clip("LootboxBoxOpen", 3.5, [
        track("", position=[(0, v3(0, 0, 0))], rotation=wobble, scale=pulse),
        track("LidHinge", rotation=lid),
        track("Glow", scale=[(0, v3(0, 0, 0)), (1.5, v3(0.4, 0.4, 0.4)), (2.9, v3(0.8, 0.8, 0.8)),
                             (3.05, v3(1.3, 1.3, 1.3)), (3.5, v3(1, 1, 1))]),
    ])
    hide = clip("LootboxBoxHide", 0.55, [
        track("", position=[(0, v3(0, 0, 0)), (0.55, v3(0, -0.6, 0))], rotation=closed,
              scale=[(0, v3(1, 1, 1)), (0.12, v3(1.08, 1.08, 1.08)), (0.55, v3(0, 0, 0))]),
        track("LidHinge", rotation=[(0, v3(LID_OPEN, 0, 0)), (0.3, v3(20, 0, 0))]),
        track("Glow", scale=[(0, v3(1, 1, 1)), (0.3, v3(0, 0, 0))]),
    ])
    clips = [hidden, spawn, open_clip, hide]
    animator = controller("LootboxBoxAnimator", "Hidden", [
        state("Hidden", "LootboxBoxHidden"),
        state("Spawn", "LootboxBoxSpawn"),
        state("Open", "LootboxBoxOpen"),
        state("Hide", "LootboxBoxHide"),
    ], [("spawn", "Spawn"), ("open", "Open"), ("hide", "Hide")])
    return clips, animator


INSIDE_Y = 0.25
FLOAT_Y = 1.45


def loot_clips():
    """The loot's pivot: inside the box until "drop" throws it up out of the open lid; then it
    floats. "hide" pops it, "lose" sinks it back into the box."""
    inside = clip("LootboxLootInside", 0.1, [
        track("", position=[(0, v3(0, INSIDE_Y, 0))], scale=[(0, v3(1, 1, 1))])])
    drop = clip("LootboxLootDrop", 0.9, [
        track("", position=[(0, v3(0, INSIDE_Y, 0)), (0.3, v3(0, FLOAT_Y + 0.45, 0)),
                            (0.6, v3(0, FLOAT_Y - 0.08, 0)), (0.9, v3(0, FLOAT_Y, 0))],
              scale=[(0, v3(0.3, 0.3, 0.3)), (0.25, v3(1.2, 1.2, 1.2)), (0.5, v3(0.95, 0.95, 0.95)),
                     (0.9, v3(1, 1, 1))])])
    floating = clip("LootboxLootFloat", 2.4, [
        track("", position=[(0, v3(0, FLOAT_Y, 0)), (1.2, v3(0, FLOAT_Y + 0.09, 0)),
                            (2.4, v3(0, FLOAT_Y, 0))],
              scale=[(0, v3(1, 1, 1))])], loop=True)
    hide = clip("LootboxLootHide", 0.4, [
        track("", position=[(0, v3(0, FLOAT_Y, 0)), (0.4, v3(0, FLOAT_Y + 0.25, 0))],
              scale=[(0, v3(1, 1, 1)), (0.1, v3(1.12, 1.12, 1.12)), (0.4, v3(1, 1, 1))])])
    lose = clip("LootboxLootLose", 0.7, [
        track("", position=[(0, v3(0, FLOAT_Y, 0)), (0.2, v3(0, FLOAT_Y + 0.2, 0)),
                            (0.7, v3(0, INSIDE_Y, 0))],
              scale=[(0, v3(1, 1, 1)), (0.7, v3(0, 0, 0))])])
    clips = [inside, drop, floating, hide, lose]
    animator = controller("LootboxLootAnimator", "Inside", [
        state("Inside", "LootboxLootInside"),
        state("Drop", "LootboxLootDrop", [{"destination": "Float", "hasExitTime": True,
                                           "exitTime": 1.0, "duration": 0,
                                           "fixedDuration": True}]),
        state("Float", "LootboxLootFloat"),
        state("Hide", "LootboxLootHide"),
        state("Lose", "LootboxLootLose"),
    ], [("drop", "Drop"), ("hide", "Hide"), ("lose", "Lose")])
    return clips, animator


# ---------------------------------------------------------------- the box

BOX_W, BOX_H, BOX_D = 1.5, 0.95, 1.05
LID_H = 0.38
BODY = "#7b3ff2"
BODY_DARK = "#5a26c4"
GOLD = "#ffc93c"
GOLD_DARK = "#e89a1c"


def lootbox_stage():
    half_h = BOX_H / 2
    base = [
        mesh("Base", box((BOX_W, BOX_H, BOX_D)), BODY, "LootboxPaint"),
        mesh("Floor", box((BOX_W + 0.12, 0.1, BOX_D + 0.12)), BODY_DARK, "LootboxPaint",
             position=[0, -half_h + 0.05, 0]),
        mesh("BandLeft", box((0.16, BOX_H + 0.04, BOX_D + 0.04)), GOLD, "LootboxGold",
             position=[-0.45, 0, 0]),
        mesh("BandRight", box((0.16, BOX_H + 0.04, BOX_D + 0.04)), GOLD, "LootboxGold",
             position=[0.45, 0, 0]),
        mesh("Rim", box((BOX_W + 0.04, 0.09, BOX_D + 0.04)), GOLD, "LootboxGold",
             position=[0, half_h - 0.035, 0]),
        # The light inside, seen once the lid is up.
        mesh("Opening", {"kind": "plane", "size": [BOX_W - 0.16, 1, BOX_D - 0.16]}, "#fff3b0",
             "LootboxGem", position=[0, half_h + 0.012, 0]),
        mesh("Lock", box((0.26, 0.3, 0.1)), GOLD, "LootboxGold", position=[0, half_h - 0.12,
                                                                           -BOX_D / 2 - 0.05]),
        mesh("Keyhole", box((0.06, 0.12, 0.02)), "#5a2a00", "LootboxPaint",
             position=[0, half_h - 0.14, -BOX_D / 2 - 0.105]),
    ]
    for i, x in enumerate((-0.62, 0.62)):
        base.append(mesh(f"Gem{i}", sphere(0.07, 0), "#49e6ff", "LootboxGem",
                         position=[x, 0.05, -BOX_D / 2 - 0.02]))
    # The lid turns about the hinge on the back top edge; its box reaches forward from it.
    lid_parts = [
        mesh("LidTop", box((BOX_W + 0.06, LID_H, BOX_D + 0.06)), BODY, "LootboxPaint",
             position=[0, LID_H / 2, -(BOX_D + 0.06) / 2]),
        mesh("LidBandLeft", box((0.16, LID_H + 0.03, BOX_D + 0.1)), GOLD, "LootboxGold",
             position=[-0.45, LID_H / 2, -(BOX_D + 0.06) / 2]),
        mesh("LidBandRight", box((0.16, LID_H + 0.03, BOX_D + 0.1)), GOLD, "LootboxGold",
             position=[0.45, LID_H / 2, -(BOX_D + 0.06) / 2]),
        mesh("LidLip", box((BOX_W + 0.1, 0.08, BOX_D + 0.1)), GOLD_DARK, "LootboxGold",
             position=[0, 0.05, -(BOX_D + 0.06) / 2]),
        mesh("Clasp", box((0.22, 0.2, 0.08)), GOLD, "LootboxGold",
             position=[0, 0.02, -(BOX_D + 0.06) - 0.02]),
        mesh("Star", sphere(0.12, 0), "#fff3a8", "LootboxGem",
             position=[0, LID_H + 0.02, -(BOX_D + 0.06) / 2], scale=[1, 0.5, 1]),
    ]
    lid = group("LidHinge", lid_parts, position=[0, half_h, BOX_D / 2 + 0.03])
    # A beam of light out of the opening, widening upwards.
    glow = mesh("Glow", cone(0.6, 1.5, 14), "#ffe9a048", "LootboxBeam",
                position=[0, half_h + 0.75, 0], rotation=[180, 0, 0])
    box_root = group("Box", base + [lid, glow], id="lootboxBox", components=[
        {"type": "Animator", "fields": {"controller": "LootboxBoxAnimator"}}])

    loot_point = group("LootPoint", [], id="lootPoint", scale=[0.85, 0.85, 0.85])
    loot_pivot = group("LootPivot", [loot_point], id="lootPivot",
                       components=[{"type": "Animator",
                                    "fields": {"controller": "LootboxLootAnimator"}}],
                       position=[0, INSIDE_Y, 0])
    loot_center = group("LootCenter", [], id="lootCenter", position=[0, FLOAT_Y, 0])

    fx = group("OpenFx", [
        node("Sparks", [{"type": "ParticleSystem", "fields": {
            "duration": 0.4, "looping": False, "startLifetime": 0.9, "startSpeed": 4.2,
            "startSize": 0.16, "startColor": "#ffe27a", "gravityModifier": 0.35,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 36}], "shapeRadius": 0.35,
            "coneAngle": 38, "endSizeMultiplier": 0.3, "maxParticles": 80}}],
             layer=LAYER, rotation=[-90, 0, 0]),
        node("Stars", [{"type": "ParticleSystem", "fields": {
            "duration": 1.2, "looping": False, "startLifetime": 1.1, "startSpeed": 1.2,
            "startSize": 0.1, "startColor": "#ffffff", "rateOverTime": 26,
            "shapeRadius": 0.6, "coneAngle": 180, "endSizeMultiplier": 0.2,
            "maxParticles": 60}}], layer=LAYER),
    ], id="openFx", active=False, position=[0, half_h + 0.2, 0])

    camera = node("StageCamera", [{"type": "Camera", "fields": {
        "fieldOfView": 39, "nearClipPlane": 0.5, "farClipPlane": 40, "clearFlags": 2,
        "depth": 10, "cullingMask": 1 << LAYER, "drawAfterOverlays": True}}],
        layer=LAYER, position=[0, 1.3, -7.2], rotation=[4, 0, 0])

    return node("Lootbox", [{"type": "Lootbox", "fields": {
        "box": {"ref": "lootboxBox"}, "lootCenter": {"ref": "lootCenter"},
        "lootPoint": {"ref": "lootPoint"}, "boxAnimator": {"ref": "lootboxBox"},
        "lootAnimator": {"ref": "lootPivot"}, "openFx": {"ref": "openFx"}}}],
        [camera, box_root, loot_pivot, loot_center, fx], id="lootbox", layer=LAYER,
        position=STAGE_POSITION)


# ---------------------------------------------------------------- the widget

def widget():
    # The label starts right of the ad badge, so a long word stays clear of it.
    boost = button("BoostButton", "boostButton", (0, -560), (580, 190), "#27c165ff", "BOOST",
                   86, "boost_button", label_x=75, label_width=370, shine_phase=0.0, children=[
                       node("AdBadge", [rect((-178, 2), (112, 112))] +
                            image("#ffffffff", "OfferAdBadge"), id="adReady"),
                       node("Spinner", [rect((-178, 2), (96, 96))] +
                            image("#ffffffff", "OfferSpinner"), id="adWaiting"),
                   ])
    fields = {
        "adsMediator": {"ref": "lootboxWidget"},
        "okButton": {"ref": "okButton"},
        "noThanksButton": {"ref": "noThanksButton"},
        "boostButton": {"ref": "boostButton"},
        "okButtonShadow": {"ref": "okShadow"},
        "boostButtonShadow": {"ref": "boostShadow"},
        "lootbox": {"ref": "lootbox"},
    }
    root = node("LootboxWidget", [
        rect(stretch=True),
        {"type": "CanvasGroup"},
        {"type": "AdsMediator", "fields": {"progress": {"ref": "adWaiting"},
                                           "available": {"ref": "adReady"},
                                           "takeOffer": {"ref": "boostButton"},
                                           "noThanks": {"ref": "noThanksButton"}}},
        {"type": "LootboxWidget", "fields": fields},
    ], [
        node("Backdrop", [rect(stretch=True), gradient("#3b1a78e6", "#0c0424f2", raycast=True)]),
        node("Rays", [rect((0, 120), (1500, 1500))] + image("#ffe06640", "OfferRays")),
        node("Glow", [rect((0, 120), (1100, 1100))] + image("#fff3b066", "OfferGlow")),
        node("Title", [rect((0, 700), (1000, 140)), text("EPIC INGREDIENT!", 92, "#ffd84aff"),
                       localized("lootbox_title")]),
        node("Subtitle", [rect((0, 590), (1000, 80)),
                          text("It's yours to keep", 50, "#e6dcffff", PLAIN),
                          localized("lootbox_subtitle")]),
        shadow("BoostShadow", "boostShadow", (0, -560), (580, 190)),
        boost,
        shadow("OkShadow", "okShadow", (0, -560), (580, 190), active=False),
        button("OkButton", "okButton", (0, -560), (580, 190), "#3498dbff", "OK", 86,
               "ok_button", active=False, shine_phase=0.0),
        button("NoThanksButton", "noThanksButton", (0, -720), (440, 104), "#ffffff1f",
               "No thanks", 50, "no_thanks_button", plain=True),
        lootbox_stage(),
    ], id="lootboxWidget", active=False)
    return {"name": "LootboxWidget", "root": root}


def system():
    return {"name": "LootboxSystem", "root": {
        "name": "LootboxSystem", "components": [{"type": "LootboxSystem"}]}}


# ---------------------------------------------------------------- loot models

def loot(name, part, liquid_id, spin_angle=1.5):
    """A loot model: the spinning part above a badge with the ingredient's icon. The part's
    renderer `liquid_id` takes the ingredient's liquid colour (IngredientLoot)."""
    badge = group("Badge", [
        mesh("BadgeRim", cylinder(0.36, 0.08, 20), GOLD, "LootboxGold", rotation=[90, 0, 0]),
        node("Icon", [{"type": "MeshFilter", "fields": {"shape": {"kind": "quad",
                                                                  "size": [0.62, 0.62, 1]}}},
                      {"type": "MeshRenderer", "fields": {"materials": ["LootIcon"]}}],
             id="icon", layer=LAYER, position=[0, 0, -0.05]),
    ], position=[0, -0.92, -0.3])
    spin = group("Spin", part, components=[{"type": "ConstantRotator", "fields": {
        "startOnEnable": False, "isWorld": True, "rotateAxis": [0, 1, 0],
        "angle": spin_angle}}], rotation=[0, -25, 0])
    return {"name": name, "root": node(name, [
        {"type": "IngredientLoot", "fields": {"liquid": {"ref": liquid_id},
                                              "iconMeshRenderer": {"ref": "icon"}}}],
        [spin, badge], layer=LAYER)}


def rocket():
    # A jetpack: two rockets strapped to a pack, flames below. The rockets take the colour.
    parts = [mesh("Pack", box((0.5, 0.62, 0.3)), "#eef0f7", "LootPart", position=[0, 0.05, 0.12]),
             mesh("Strap", box((0.56, 0.08, 0.34)), "#3b3f5c", "LootPart",
                  position=[0, 0.22, 0.12])]
    for side, x in (("Left", -0.3), ("Right", 0.3)):
        body_id = "rocketBody" if side == "Left" else None
        parts += [
            mesh(f"Rocket{side}", cylinder(0.13, 0.72, 14), "#ffffff" if body_id else "#ff7a1a",
                 "LootPart", id=body_id, position=[x, 0.02, 0]),
            mesh(f"Nose{side}", cone(0.13, 0.3, 14), "#ff3b3b", "LootPart",
                 position=[x, 0.53, 0]),
            mesh(f"Ring{side}", cylinder(0.145, 0.07, 14), "#3b3f5c", "LootPart",
                 position=[x, -0.22, 0]),
            mesh(f"Fin{side}", extrusion([(0, 0), (0.16, -0.2), (0.16, 0.06), (0, 0.2)], 0.04),
                 "#ff3b3b", "LootPart", position=[x + (0.1 if x > 0 else -0.1), -0.26, 0],
                 rotation=[0, 0 if x > 0 else 180, 0]),
            mesh(f"Flame{side}", cone(0.1, 0.3, 10), "#ffd23c", "LootGlow",
                 position=[x, -0.5, 0], rotation=[180, 0, 0]),
            mesh(f"FlameCore{side}", cone(0.05, 0.18, 8), "#ffffff", "LootGlow",
                 position=[x, -0.44, 0], rotation=[180, 0, 0]),
        ]
    return loot("LootRocket", parts, "rocketBody")


def dragon():
    # A dragon tail curling up from a thick base, golden spikes along its back and a spade tip;
    # the base takes the colour.
    parts = []
    radius = 0.25
    heading = 15.0  # degrees from +x, turning up as the tail curls
    x, y = -0.42, -0.4
    for i in range(8):
        seg_id = "dragonTail" if i == 0 else None
        parts.append(mesh(f"Segment{i}", sphere(radius, 1), "#ffffff" if seg_id else "#c23a5a",
                          "LootPart", id=seg_id, position=[round(x, 3), round(y, 3), 0]))
        # The spike stands on the outside of the curl.
        out = math.radians(heading - 90)
        parts.append(mesh(f"Spike{i}", cone(radius * 0.5, radius * 1.2, 6), "#ffc93c",
                          "LootGold",
                          position=[round(x - math.cos(out) * radius * 0.9, 3),
                                    round(y - math.sin(out) * radius * 0.9, 3), 0],
                          rotation=[0, 0, round(heading, 2)]))
        step = radius * 1.3
        x += step * math.cos(math.radians(heading))
        y += step * math.sin(math.radians(heading))
        heading += 34
        radius *= 0.85
    tip = extrusion([(0, 0.24), (0.17, 0.02), (0.06, -0.04), (0, -0.16), (-0.06, -0.04),
                     (-0.17, 0.02)], 0.08)
    parts.append(mesh("Tip", tip, "#ffc93c", "LootGold", position=[round(x, 3), round(y, 3), 0],
                      rotation=[0, 0, round(heading - 90, 2)]))
    # Two bat wings spread from the base, so the model reads from every side as it turns.
    wing = extrusion([(0, 0), (0.55, 0.5), (0.5, 0.12), (0.36, 0.2), (0.3, -0.02), (0.16, 0.06)],
                     0.04)
    for side, yaw in (("Left", -55), ("Right", 55)):
        parts.append(mesh(f"Wing{side}", wing, "#e0566f", "LootPart", position=[-0.42, -0.3, 0],
                          rotation=[0, yaw + (180 if side == "Left" else 0), 0]))
    parts.append(mesh("Belly", sphere(0.15, 1), "#ffb3c4", "LootPart",
                      position=[-0.42, -0.45, -0.14], scale=[1.1, 0.8, 0.6]))
    return loot("LootDragon", parts, "dragonTail")


def robot():
    # A robot torso with a head, a glowing chest light and bolted shoulders; the chest takes
    # the colour.
    parts = [
        mesh("Chest", box((0.72, 0.62, 0.42)), "#ffffff", "LootPart", id="robotChest",
             position=[0, -0.05, 0]),
        mesh("Belt", box((0.62, 0.12, 0.38)), "#4a5160", "LootPart", position=[0, -0.42, 0]),
        mesh("Neck", cylinder(0.09, 0.1, 10), "#4a5160", "LootPart", position=[0, 0.3, 0]),
        mesh("Head", box((0.44, 0.34, 0.36)), "#c7d4e1", "LootPart", position=[0, 0.5, 0]),
        mesh("Visor", box((0.34, 0.1, 0.02)), "#49e6ff", "LootGlow", position=[0, 0.52, -0.19]),
        mesh("Antenna", cylinder(0.02, 0.2, 6), "#4a5160", "LootPart", position=[0, 0.76, 0]),
        mesh("AntennaTip", sphere(0.05, 0), "#ff3b3b", "LootGlow", position=[0, 0.88, 0]),
        mesh("Core", cylinder(0.12, 0.04, 14), "#49e6ff", "LootGlow", position=[0, 0.0, -0.22],
             rotation=[90, 0, 0]),
        mesh("CoreRim", cylinder(0.16, 0.03, 14), "#4a5160", "LootPart",
             position=[0, 0.0, -0.21], rotation=[90, 0, 0]),
    ]
    for side, x in (("Left", -0.46), ("Right", 0.46)):
        parts += [
            mesh(f"Shoulder{side}", sphere(0.16, 1), "#8a98ab", "LootPart", position=[x, 0.12, 0]),
            mesh(f"Arm{side}", cylinder(0.08, 0.36, 10), "#4a5160", "LootPart",
                 position=[x * 1.08, -0.14, 0]),
        ]
    for i, (x, y) in enumerate(((-0.26, 0.16), (0.26, 0.16), (-0.26, -0.24), (0.26, -0.24))):
        parts.append(mesh(f"Bolt{i}", sphere(0.035, 0), "#eef0f7", "LootPart",
                          position=[x, y, -0.215]))
    return loot("LootRobot", parts, "robotChest")


def rhino():
    # A rhino's head: a broad snout with the big horn and a small one, ears and eyes; the head
    # takes the colour.
    parts = [
        mesh("Head", sphere(0.36, 1), "#ffffff", "LootPart", id="rhinoHead",
             position=[0, 0.1, 0.1], scale=[1.1, 0.95, 1.2]),
        mesh("Snout", sphere(0.26, 1), "#8c8ca8", "LootPart", position=[0, -0.08, -0.3],
             scale=[1.05, 0.85, 1.1]),
        mesh("Horn", cone(0.12, 0.46, 10), "#f4ecd8", "LootPart", position=[0, 0.24, -0.5],
             rotation=[-28, 0, 0]),
        mesh("SmallHorn", cone(0.07, 0.2, 8), "#f4ecd8", "LootPart", position=[0, 0.24, -0.22],
             rotation=[-15, 0, 0]),
        mesh("NostrilLeft", sphere(0.035, 0), "#3b3f5c", "LootPart", position=[-0.09, -0.12, -0.56]),
        mesh("NostrilRight", sphere(0.035, 0), "#3b3f5c", "LootPart", position=[0.09, -0.12, -0.56]),
    ]
    for side, x in (("Left", -1), ("Right", 1)):
        parts += [
            mesh(f"Ear{side}", cone(0.09, 0.22, 8), "#7a7a96", "LootPart",
                 position=[0.24 * x, 0.42, 0.25], rotation=[0, 0, -22 * x]),
            mesh(f"Eye{side}", sphere(0.05, 0), "#1c1c28", "LootPart",
                 position=[0.27 * x, 0.18, -0.18]),
        ]
    return loot("LootRhino", parts, "rhinoHead")


def assets():
    box_clip_list, box_animator = box_clips()
    loot_clip_list, loot_animator = loot_clips()
    materials = [
        material("LootboxPaint", rim=(0.8, 0.7, 1.0, 0.5), rim_power=2.5),
        material("LootboxGold", rim=(1.0, 0.95, 0.7, 0.9), rim_power=2.0),
        material("LootboxGem", shader="unlit"),
        material("LootboxBeam", shader="unlit", blend="additive", cull="off", depth_write=False),
    ]
    return materials + box_clip_list + [box_animator] + loot_clip_list + [loot_animator]


def loot_assets():
    return [
        material("LootPart", rim=(1, 1, 1, 0.5), rim_power=2.5),
        material("LootGold", rim=(1.0, 0.95, 0.7, 0.9), rim_power=2.0),
        material("LootGlow", shader="unlit"),
        {"type": "Material", "name": "LootIcon", "fields": {"shader": "flask_icon"}},
    ]


def write(path, document):
    with open(path, "w", encoding="utf-8") as handle:
        json.dump(document, handle, indent=1)
        handle.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = os.path.join(here, "..", "..", "content")
    write(os.path.join(content, "templates", "ui", "Lootbox.json"), {
        "comment": "Written by tools/ui/make_lootbox.py.",
        "assets": assets(),
        "templates": [widget(), system()]})
    write(os.path.join(content, "templates", "LootEpic.json"), {
        "comment": "Written by tools/ui/make_lootbox.py: the loot models of the epic "
                   "ingredients.",
        "assets": loot_assets(),
        "templates": [rocket(), dragon(), robot(), rhino()]})


if __name__ == "__main__":
    main()
