#!/usr/bin/env python3
"""Writes the race obstacles' templates (Python 3 standard library only):

- content/templates/runner/Obstacles.json: "Mine", "RoadElement", "Stone", "BrickWall",
  "ClimbBricks", the hit effects "ObstacleHitFx" and "BrickWallBreakFx", and the stone's
  screen-edge marker "StoneIndicator".
- content/templates/runner/ObstacleSystems.json: "RoadElementsCollection", one icon per
  segment kind.

Every obstacle's origin is on the road surface at the middle of where it stands; the course
runs along +Z, so a wall faces -Z toward arriving racers. The output is the same on every run.
Usage: make_obstacle_templates.py [content folder]
"""

import json
import pathlib
import sys

HIT_FX = "ObstacleHitFx"


def content_folder():
    if len(sys.argv) > 1:
        return pathlib.Path(sys.argv[1])
    return pathlib.Path(__file__).resolve().parents[2] / "content"


# The stun every stun obstacle gives ("ObstacleStun", a StunBehaviour asset of the racers'
# behaviours); left empty while the content has no such asset, so the content still loads.
def stun_behaviour():
    behaviours = content_folder() / "data" / "Behaviours.json"
    if behaviours.exists():
        for asset in json.loads(behaviours.read_text()).get("assets", []):
            if asset.get("name") == "ObstacleStun":
                return "ObstacleStun"
    return None


STUN = stun_behaviour()


def r3(values):
    return [round(v, 4) for v in values]


def mesh(shape, **extra):
    return [{"type": "MeshFilter", "fields": {"shape": dict(shape, **extra)}},
            {"type": "MeshRenderer"}]


def part(name, position, shape, rotation=None, components=None, **extra):
    node = {"name": name, "position": r3(position)}
    if rotation:
        node["rotation"] = r3(rotation)
    node["components"] = mesh(shape) + (components or [])
    node.update(extra)
    return node


def box(size, color):
    return {"kind": "box", "size": r3(size), "color": color}


# The effect point of an obstacle: +Z turned up, so bursts fly upwards.
def fx_point(position):
    return {"name": "FxPoint", "id": "fx", "position": r3(position), "rotation": [-90, 0, 0]}


def mine():
    return {"name": "Mine", "root": {
        "name": "Mine",
        "components": [
            {"type": "MineObstacle", "fields": {
                "behaviour": STUN, "fXCollision": HIT_FX, "positionFX": {"ref": "fx"}}},
            {"type": "SphereCollider", "fields": {
                "isTrigger": True, "center": [0, 0.2, 0], "radius": 0.45}}],
        "children": [
            part("Body", (0, 0.05, 0), {"kind": "cylinder", "radius": 0.42, "height": 0.1,
                                        "segments": 10, "color": "#2e3138"}),
            part("Cap", (0, 0.13, 0), {"kind": "cylinder", "radius": 0.24, "height": 0.08,
                                       "segments": 8, "color": "#4a4e58"}),
            part("Rim", (0, 0.105, 0), {"kind": "tube", "radius": 0.42, "innerRadius": 0.36,
                                        "height": 0.02, "segments": 10, "color": "#f2c230"}),
            part("Light", (0, 0.2, 0), {"kind": "sphere", "radius": 0.07, "subdivisions": 1,
                                        "color": "#ff2a2a"},
                 components=[{"type": "BlinkingLight"}]),
            fx_point((0, 0.2, 0))]}}


def road_element():
    width, height = 1.8, 0.9
    board = []
    stripes = 6
    stripe = width / stripes
    for i in range(stripes):
        colour = "#e8372c" if i % 2 == 0 else "#ffffff"
        x = -width / 2 + stripe * (i + 0.5)
        board.append(part(f"Stripe{i}", (x, 0.72, 0), box((stripe, 0.26, 0.08), colour)))
        board.append(part(f"LowStripe{i}", (x, 0.36, 0),
                          box((stripe, 0.16, 0.08), "#ffffff" if i % 2 == 0 else "#e8372c")))
    posts = [part(f"Post{side}", (x, height / 2, 0.06), box((0.1, height, 0.1), "#3a3f4a"))
             for side, x in (("L", -width / 2 + 0.15), ("R", width / 2 - 0.15))]
    feet = [part(f"Foot{side}", (x, 0.03, 0.06), box((0.16, 0.06, 0.5), "#3a3f4a"))
            for side, x in (("L", -width / 2 + 0.15), ("R", width / 2 - 0.15))]
    lamps = [part(f"Lamp{side}", (x, 0.92, 0), {"kind": "sphere", "radius": 0.06,
                                                 "subdivisions": 1, "color": "#ffb020"},
                  components=[{"type": "BlinkingLight", "fields": {
                      "onSeconds": 0.3, "offSeconds": 0.3}}])
             for side, x in (("L", -width / 2 + 0.15), ("R", width / 2 - 0.15))]
    return {"name": "RoadElement", "root": {
        "name": "RoadElement",
        "components": [
            {"type": "RoadElementObstacle", "fields": {
                "behaviour": STUN, "fXCollision": HIT_FX, "positionFX": {"ref": "fx"}}},
            {"type": "BoxCollider", "fields": {
                "isTrigger": True, "center": [0, 0.5, 0], "size": [width, 1.0, 0.4]}}],
        "children": board + posts + feet + lamps + [fx_point((0, 0.6, 0))]}}


def stone():
    return {"name": "Stone", "root": {
        "name": "Stone",
        "children": [{
            "name": "Boulder",
            "position": [0, 1.5, 0],
            "components": [
                {"type": "StoneObstacle", "fields": {
                    "behaviour": STUN, "fXCollision": HIT_FX, "positionFX": {"ref": "fx"},
                    "templateIndicator": "StoneIndicator", "distanceEnabledStone": 6,
                    "distanceStartStone": 2, "speedStone": 2, "speedIndicator": 2}},
                {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}}],
            "children": [
                part("Rock", (0, 0, 0), {"kind": "sphere", "radius": 0.5, "subdivisions": 1,
                                         "color": "#8d939c"}, rotation=(12, 30, 8)),
                part("Chip", (0.22, 0.2, -0.18), {"kind": "sphere", "radius": 0.22,
                                                  "subdivisions": 0, "color": "#a4aab2"},
                     rotation=(40, 10, 0)),
                {"name": "FxPoint", "id": "fx", "rotation": [-90, 0, 0]}]}]}}


BRICK_COLOURS = ["#c8553d", "#b64a33", "#d46a48", "#bf5038", "#cc5f42"]


def brick_wall():
    row_height, rows, width, depth, gap = 0.5, 5, 4.5, 0.4, 0.04
    length = width / 5
    bricks = []
    index = 0
    for row in range(rows):
        y = row_height * (row + 0.5)
        if row % 2 == 0:
            spans = [(-width / 2 + length * (i + 0.5), length) for i in range(5)]
        else:
            half = length / 2
            spans = [(-width / 2 + half / 2, half)]
            spans += [(-width / 2 + half + length * (i + 0.5), length) for i in range(4)]
            spans += [(width / 2 - half / 2, half)]
        for x, size in spans:
            colour = BRICK_COLOURS[(index * 3 + row) % len(BRICK_COLOURS)]
            bricks.append(part(
                f"Brick{index:02d}", (x, y, 0), box((size - gap, row_height - gap, depth), colour),
                components=[
                    {"type": "Rigidbody", "fields": {"mass": 0.5, "drag": 0.2,
                                                     "useGravity": False, "isKinematic": True}},
                    {"type": "BoxCollider", "fields": {
                        "size": r3((size - gap, row_height - gap, depth))}},
                    {"type": "WallBrick"}]))
            index += 1
    return {"name": "BrickWall", "root": {
        "name": "BrickWall",
        "components": [
            {"type": "WallStopper", "fields": {
                "usageProperty": "WallDamage", "maxHealth": 100, "destroyForce": 150,
                "destroyRadius": 10, "fXBreak": "BrickWallBreakFx"}},
            {"type": "BoxCollider", "fields": {
                "isTrigger": True, "center": [0, 1.25, -0.35], "size": [width, 2.5, 0.3]}},
            {"type": "RoadStopper", "fields": {"segmentType": 4}}],
        "children": bricks}}


def climb_bricks():
    # A loose grid on the wall face (the XY plane, facing -Z), 4.5 wide and 4 high.
    bricks = []
    refs = []
    columns, rows = 4, 5
    for row in range(rows):
        for column in range(columns):
            offset = 0.5 if row % 2 else 0.0
            x = -1.7 + (column + offset) * 1.1
            if x > 2.0:
                continue
            y = 0.5 + row * 0.8
            name = f"ClimbBrick{len(bricks):02d}"
            colour = ["#8f6a4a", "#7c5a3e", "#a07a56"][(row + column) % 3]
            bricks.append(part(name, (x, y, -0.06), box((0.6, 0.28, 0.14), colour), id=name))
            refs.append({"ref": name})
    return {"name": "ClimbBricks", "root": {
        "name": "ClimbBricks",
        "components": [{"type": "WallClimbBrick",
                        "fields": {"bricks": refs, "hideBricksCount": 3}}],
        "children": bricks}}


def hit_fx():
    return {"name": HIT_FX, "root": {
        "name": HIT_FX,
        "components": [{"type": "ParticleSystem", "fields": {
            "duration": 0.3, "looping": False, "startLifetime": 0.9, "startSpeed": 4.5,
            "startSize": 0.14, "startColor": "#5a5e66", "gravityModifier": 1.2,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 18}], "shapeRadius": 0.15,
            "coneAngle": 55, "endSizeMultiplier": 0.6, "stopAction": 2}}],
        "children": [{"name": "Dust", "components": [{"type": "ParticleSystem", "fields": {
            "duration": 0.2, "looping": False, "startLifetime": 0.6, "startSpeed": 1.6,
            "startSize": 0.45, "startColor": "#d9cdb8c0", "gravityModifier": -0.05,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "shapeRadius": 0.3,
            "coneAngle": 90, "endSizeMultiplier": 2.0}}]}]}}


def break_fx():
    return {"name": "BrickWallBreakFx", "root": {
        "name": "BrickWallBreakFx",
        "components": [{"type": "ParticleSystem", "fields": {
            "duration": 0.3, "looping": False, "startLifetime": 1.0, "startSpeed": 5.0,
            "startSize": 0.16, "startColor": "#c8553d", "gravityModifier": 1.0,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "shapeRadius": 0.6,
            "coneAngle": 70, "endSizeMultiplier": 0.5, "stopAction": 2}}],
        "children": [{"name": "Dust", "components": [{"type": "ParticleSystem", "fields": {
            "duration": 0.3, "looping": False, "startLifetime": 0.8, "startSpeed": 1.8,
            "startSize": 0.7, "startColor": "#e3d2bcb0", "gravityModifier": -0.05,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 20}], "shapeRadius": 1.0,
            "coneAngle": 90, "endSizeMultiplier": 2.2}}]}]}}


def stone_indicator():
    return {"name": "StoneIndicator", "root": {
        "name": "StoneIndicator",
        "components": [
            {"type": "RectTransform", "fields": {
                "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0, 1],
                "anchoredPosition": [0, -280], "sizeDelta": [150, 150]}},
            {"type": "Image", "fields": {"color": "#ffffff00", "raycastTarget": False}},
            {"type": "TextureSprite", "fields": {"texture": "StoneMarker"}}]}}


def collection():
    icons = [(0, "RoadWidgetRoad"), (1, "RoadWidgetWall"), (2, "RoadWidgetHole"),
             (3, "RoadWidgetPool"), (4, "RoadWidgetBrickWall")]
    return {"name": "RoadElementsCollection", "root": {
        "name": "RoadElementsCollection",
        "components": [{"type": "RoadElementsCollection", "fields": {
            "allRoadWidgetElements": [{"segmentType": kind, "widgetSprite": sprite}
                                      for kind, sprite in icons]}}]}}


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2) + "\n")


def main():
    folder = content_folder() / "templates" / "runner"
    write(folder / "Obstacles.json", {
        "comment": "Written by tools/runner/make_obstacle_templates.py.",
        "templates": [mine(), road_element(), stone(), brick_wall(), climb_bricks(), hit_fx(),
                      break_fx(), stone_indicator()]})
    write(folder / "ObstacleSystems.json", {
        "comment": "Written by tools/runner/make_obstacle_templates.py.",
        "templates": [collection()]})


if __name__ == "__main__":
    main()
