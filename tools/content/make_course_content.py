#!/usr/bin/env python3
"""Writes the course pieces' content: the podium, the crown, the race systems, the finish place
behaviours and the crown's change effect pool. Deterministic; run from the repository root:
    python3 tools/content/make_course_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def rgba(r, g, b, a=1.0):
    return [round(r, 3), round(g, 3), round(b, 3), a]


def mesh(name, shape, material, position=None, rotation=None, children=None, obj_id=None):
    obj = {"name": name}
    if obj_id:
        obj["id"] = obj_id
    if position:
        obj["position"] = position
    if rotation:
        obj["rotation"] = rotation
    obj["components"] = [
        {"type": "MeshFilter", "fields": {"shape": shape}},
        {"type": "MeshRenderer", "fields": {"materials": [material]}},
    ]
    if children:
        obj["children"] = children
    return obj


def lit(name, color, rim=(1.0, 1.0, 1.0, 0.35), rim_power=3.0):
    return {"type": "Material", "name": name, "fields": {
        "shader": "lit",
        "floats": [{"name": "_RimPower", "value": rim_power}],
        "colors": [{"name": "_Color", "value": list(color)},
                   {"name": "_RimColor", "value": list(rim)}]}}


# Block digits on a 3 x 5 grid: strokes as (x, y, width, height) in cells.
DIGITS = {
    1: [(1, 0, 1, 5), (0, 4, 1, 1)],
    2: [(0, 0, 3, 1), (0, 1, 1, 1), (0, 2, 3, 1), (2, 3, 1, 1), (0, 4, 3, 1)],
    3: [(0, 0, 3, 1), (2, 1, 1, 1), (0.6, 2, 2.4, 1), (2, 3, 1, 1), (0, 4, 3, 1)],
    4: [(2, 0, 1, 5), (0, 2, 2, 1), (0, 3, 1, 2)],
}
CELL = 0.085


def digit(n, position):
    # Centred on the number's origin, x to the right, y up, facing -Z.
    strokes = []
    for i, (x, y, w, h) in enumerate(DIGITS[n]):
        centre = [round((x + w / 2 - 1.5) * CELL, 4), round((y + h / 2 - 2.5) * CELL, 4), 0]
        strokes.append(mesh(f"Stroke{i}", {"kind": "box",
                                           "size": [round(w * CELL, 4), round(h * CELL, 4), 0.06],
                                           "color": rgba(1.0, 1.0, 1.0)}, "PodiumNumber",
                            position=centre))
    # The anchor faces the camera (turned 180 degrees); the number turns back so it reads
    # left to right from the front.
    return {"name": "Number", "position": position, "rotation": [0, 180, 0], "children": strokes}


PLACES = [
    # place, x, raised height, colour, confetti colour, animation
    (4, -1.725, 0.62, rgba(0.306, 0.741, 0.612), rgba(0.55, 1.0, 0.8)),
    (2, -0.575, 1.1, rgba(0.369, 0.608, 0.941), rgba(0.55, 0.8, 1.0)),
    (1, 0.575, 1.5, rgba(1.0, 0.773, 0.184), rgba(1.0, 0.9, 0.3)),
    (3, 1.725, 0.85, rgba(0.937, 0.427, 0.31), rgba(1.0, 0.55, 0.45)),
]
# Lowered, every step is still tall enough to carry its number.
MIN_SCALE = 0.55
WIDTH = 1.05
DEPTH = 1.0


def pedestal(place, x, height, color, confetti):
    pid = f"pedestal{place}"
    anchor = {
        "name": "RunnerAnchor",
        "id": f"anchor{place}",
        "position": [0, 1, 0],
        # The racer faces the podium camera, back to the course.
        "rotation": [0, 180, 0],
        "children": [
            mesh("Cap", {"kind": "box", "size": [WIDTH + 0.1, 0.08, DEPTH + 0.1],
                         "color": rgba(1.0, 1.0, 1.0)}, "PodiumLit", position=[0, -0.04, 0]),
            # Local +Z of the anchor is the podium's front: the number faces the camera.
            digit(place, [0, -0.3, DEPTH / 2 + 0.03]),
            {
                "name": "Confetti",
                "id": f"confetti{place}",
                "position": [0, 0.2, 0],
                "rotation": [-90, 0, 0],
                "components": [{"type": "ParticleSystem", "fields": {
                    "duration": 0.4, "looping": False, "playOnAwake": False,
                    "startLifetime": 1.4, "startSpeed": 4.0, "startSize": 0.13,
                    "startColor": confetti, "gravityModifier": 0.45, "maxParticles": 80,
                    "emissionEnabled": False, "bursts": [{"time": 0, "count": 70}],
                    "shapeRadius": 0.35, "coneAngle": 35, "endSizeMultiplier": 0.6,
                    "fadeOut": True}}],
            },
        ],
    }
    column = {
        "name": "Column",
        "id": f"column{place}",
        "children": [
            mesh("Block", {"kind": "box", "size": [WIDTH, 1.0, DEPTH], "color": color},
                 "PodiumLit", position=[0, 0.5, 0]),
            anchor,
        ],
    }
    return {
        "name": f"Pedestal{place}",
        "id": pid,
        "position": [x, 0.12, 0],
        "components": [{"type": "Pedestal", "fields": {
            "placeNumber": place, "runnerAnchor": {"ref": f"anchor{place}"},
            "minScale": MIN_SCALE, "maxScale": height, "scaledPart": {"ref": f"column{place}"},
            "completeEffect": {"ref": f"confetti{place}"}}}],
        "children": [column],
    }


def podium():
    children = [
        mesh("Stage", {"kind": "box", "size": [4.9, 0.12, 1.6], "color": rgba(0.96, 0.95, 0.92)},
             "PodiumLit", position=[0, 0.06, 0.1]),
        mesh("StageTrim", {"kind": "box", "size": [5.0, 0.05, 1.7],
                           "color": rgba(0.85, 0.2, 0.3)}, "PodiumLit", position=[0, 0.015, 0.1]),
    ]
    children += [pedestal(*p) for p in PLACES]
    children.append({
        "name": "PodiumView",
        "id": "podiumView",
        # Framed for a portrait phone: the four pedestals across, the racers and the crown
        # above. It stands 6.5 units in front: the course keeps that much clear.
        "position": [0, 2.7, -6.5],
        "rotation": [6, 0, 0],
        "components": [{"type": "Camera", "fields": {"fieldOfView": 66, "rendered": False}}],
    })
    root = {
        "name": "Podium",
        "components": [{"type": "FinishPedestals", "fields": {
            "pedestals": [{"ref": f"pedestal{p[0]}"} for p in sorted(PLACES)],
            "finishCamera": {"ref": "podiumView"}}}],
        "children": children,
    }
    return {
        "assets": [lit("PodiumLit", rgba(1, 1, 1), rim=(1, 1, 1, 0.3)),
                   # The numbers stay white whatever the light.
                   {"type": "Material", "name": "PodiumNumber", "fields": {
                       "shader": "unlit", "colors": [{"name": "_Color", "value": [1, 1, 1, 1]}]}}],
        "templates": [{"name": "Podium", "root": root}],
    }


def crown():
    gold = rgba(1.0, 0.8, 0.16)
    children = [mesh("Band", {"kind": "tube", "radius": 0.15, "innerRadius": 0.12, "height": 0.1,
                              "segments": 10, "color": gold}, "CrownGold",
                     position=[0, 0.05, 0])]
    spikes = 5
    import math
    for i in range(spikes):
        a = 2 * math.pi * i / spikes
        x, z = round(math.sin(a) * 0.135, 4), round(math.cos(a) * 0.135, 4)
        children.append(mesh(f"Spike{i}", {"kind": "cone", "radius": 0.045, "height": 0.12,
                                           "segments": 5, "color": gold}, "CrownGold",
                             position=[x, 0.16, z]))
        children.append(mesh(f"Gem{i}", {"kind": "sphere", "radius": 0.026, "subdivisions": 0,
                                         "color": rgba(1.0, 0.25, 0.35)}, "CrownGem",
                             position=[x, 0.235, z]))
    root = {"name": "Crown", "scale": [1.15, 1.15, 1.15], "children": children}
    effect = {
        "name": "CrownChangeFx",
        "components": [{"type": "ParticleSystem", "fields": {
            "duration": 0.3, "looping": False, "playOnAwake": True, "startLifetime": 0.6,
            "startSpeed": 1.6, "startSize": 0.1, "startColor": rgba(1.0, 0.9, 0.35),
            "maxParticles": 40, "emissionEnabled": False, "bursts": [{"time": 0, "count": 24}],
            "shapeRadius": 0.2, "coneAngle": 180, "endSizeMultiplier": 0.3, "fadeOut": True,
            "stopAction": 1}}],
    }
    return {
        "assets": [lit("CrownGold", rgba(1, 1, 1), rim=(1.0, 0.97, 0.7, 0.9), rim_power=2.0),
                   lit("CrownGem", rgba(1, 1, 1), rim=(1, 1, 1, 0.6), rim_power=2.0),
                   {"type": "ObjectPool", "name": "CrownChangePool",
                    "fields": {"template": "CrownChangeFx", "size": 3}}],
        "templates": [{"name": "Crown", "root": root},
                      {"name": "CrownChangeFx", "root": effect}],
    }


def systems():
    head = 3  # MorphSocketTarget.Head
    return {"templates": [
        {"name": "SpeedBalanceHandler", "root": {"name": "SpeedBalanceHandler", "components": [
            {"type": "SpeedBalanceHandler", "fields": {
                "botBaseModifySpeed": 0.9, "influence": 1.0, "DistanceInfluence": 1.0,
                "maxBoost": 2.0}}]}},
        {"name": "CrownSystem", "root": {"name": "CrownSystem", "components": [
            {"type": "CrownSystem", "fields": {
                "fxPool": "CrownChangePool", "rotateSpeed": 0.4, "templateCrown": "Crown",
                "defaultOffset": [0, -0.03, 0], "defaultMorphSocket": head,
                "crownPositionModifiers": [
                    # Climbing and swimming carry the head forward and low: keep the crown
                    # close above it.
                    {"dummyBehaviour": "WallClimb", "offset": [0, -0.05, 0],
                     "morphSocketTarget": head},
                    {"dummyBehaviour": "PoolSwim", "offset": [0, -0.05, 0],
                     "morphSocketTarget": head},
                ]}}]}},
    ]}


def finish_behaviours():
    animations = {1: "Win1", 2: "Win2", 3: "Win2", 4: "Idle"}
    assets = []
    for place in range(1, 5):
        assets.append({"type": "TakePedestalBehaviour", "name": f"PedestalPlace{place}",
                       "fields": {"finishAnimation": animations[place]}})
    for place in range(1, 5):
        assets.append({"type": "FinishBehaviour", "name": f"FinishPlace{place}",
                       "fields": {"nameAnimation": animations[place]}})
    return {"assets": assets}


def write(relative, document):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


write("templates/runner/Podium.json", podium())
write("templates/runner/Crown.json", crown())
write("templates/runner/CourseSystems.json", systems())
write("data/FinishBehaviours.json", finish_behaviours())
