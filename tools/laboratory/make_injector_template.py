#!/usr/bin/env python3
"""Writes content/templates/laboratory/Injector.json: the laboratory's syringe (two models,
needle and needle-less tips, plunger, barrel liquid, drops) with its materials and its
pop-in animation.

The syringe is built along its local +Y with the needle tip at the needle pivot's origin,
so the pivot's local height moves the needle along its own axis. Run from anywhere:
python3 tools/laboratory/make_injector_template.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "templates", "laboratory", "Injector.json")

STEEL = [0.82, 0.86, 0.92, 1]
WHITE = [0.97, 0.98, 1.0, 1]
BLUE = [0.22, 0.55, 0.95, 1]
ORANGE = [1.0, 0.55, 0.12, 1]
RUBBER = [0.25, 0.28, 0.38, 1]
MARK = [0.2, 0.45, 0.85, 1]

# Heights along the syringe (local +Y, tip at 0).
# The needle is a little longer than the pivot's push (0.2), so the barrel stays outside.
HUB = 0.19
BARREL_LOW, BARREL_TOP = 0.215, 0.51
BARREL_R = 0.045
PLUNGER_TRAVEL = 0.26


def lathe(profile, color, seg=12):
    return {"kind": "lathe", "profile": [list(p) for p in profile], "segments": seg,
            "color": color}


def cylinder(r, h, color, seg=12):
    return {"kind": "cylinder", "radius": r, "height": h, "segments": seg, "color": color}


def tube(ro, ri, h, color, seg=14):
    return {"kind": "tube", "radius": ro, "innerRadius": ri, "height": h, "segments": seg,
            "color": color}


def box(size, color):
    return {"kind": "box", "size": list(size), "color": color}


def mesh(name, shape, material="InjectorPart", pos=(0, 0, 0), rot=(0, 0, 0), oid=None):
    obj = {"name": name, "position": list(pos), "rotation": list(rot), "components": [
        {"type": "MeshFilter", "fields": {"shape": shape}},
        {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    if oid:
        obj["id"] = oid
    return obj


def barrel_parts(accent, safety):
    """The clear barrel with its hub, finger flange and scale marks."""
    parts = [
        mesh("Barrel", lathe([(0, HUB + 0.005), (0.02, HUB + 0.005), (BARREL_R, BARREL_LOW),
                              (BARREL_R, BARREL_TOP), (0, BARREL_TOP)], WHITE, 14),
             material="InjectorGlass"),
        mesh("Hub", cylinder(0.02, 0.03, accent, 10), pos=(0, HUB, 0)),
        mesh("Flange", box((0.17, 0.016, 0.06), accent if safety else WHITE),
             pos=(0, BARREL_TOP + 0.004, 0)),
    ]
    for i in range(4):
        y = BARREL_LOW + 0.05 + i * 0.06
        parts.append(mesh("Mark%d" % i, tube(BARREL_R + 0.002, BARREL_R - 0.001, 0.006, MARK),
                          pos=(0, y, 0)))
    if safety:
        # The sliding shield that covers the needle after use, parked on the barrel.
        parts.append(mesh("Shield", tube(0.054, 0.048, 0.13, ORANGE), material="InjectorShield",
                          pos=(0, BARREL_LOW + 0.07, 0)))
        parts.append(mesh("ShieldClip", box((0.03, 0.05, 0.014), ORANGE),
                          pos=(0, BARREL_LOW + 0.1, -0.056)))
    return parts


def plunger():
    return {"name": "Plunger", "id": "pistol", "children": [
        mesh("Stopper", cylinder(BARREL_R - 0.004, 0.025, RUBBER), pos=(0, BARREL_LOW + 0.012, 0)),
        mesh("Rod", box((0.022, 0.33, 0.022), WHITE), pos=(0, BARREL_LOW + 0.19, 0)),
        mesh("RodFin", box((0.006, 0.33, 0.05), WHITE), pos=(0, BARREL_LOW + 0.19, 0)),
        mesh("Thumb", cylinder(0.05, 0.016, WHITE, 14), pos=(0, BARREL_LOW + 0.36, 0)),
    ]}


def drip_fx():
    return {"name": "DripFx", "id": "drip", "rotation": [90, 0, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 1.0, "looping": True, "startLifetime": 0.7, "startSpeed": 0.15,
            "startSize": 0.035, "startColor": "#7fd3ff", "gravityModifier": 0.25,
            "rateOverTime": 5, "maxParticles": 12, "shapeRadius": 0.004, "coneAngle": 8,
            "endSizeMultiplier": 0.6, "emissionEnabled": False}}]}


def template():
    needle = lathe([(0, 0), (0.006, 0.018), (0.006, HUB + 0.01), (0, HUB + 0.01)], STEEL, 8)
    nozzle = lathe([(0, HUB - 0.025), (0.01, HUB - 0.025), (0.02, HUB + 0.01), (0, HUB + 0.01)],
                   WHITE, 10)
    body = {"name": "Body", "id": "body", "children": [{
        "name": "Pop", "children": [
            {"name": "DefaultModel", "id": "defaultRoot", "children": barrel_parts(BLUE, False)},
            {"name": "SafetyModel", "id": "safetyRoot", "children": barrel_parts(ORANGE, True)},
            {"name": "Needle", "id": "needle", "components": [
                {"type": "MeshFilter"},
                {"type": "MeshRenderer", "fields": {"materials": ["InjectorPart"]}}]},
            {"name": "NeedleStart", "id": "needleStart", "position": [0, HUB - 0.025, 0]},
            {"name": "NeedleEnd", "id": "needleEnd", "children": [drip_fx()]},
            {"name": "Liquid", "id": "liquid",
             "position": [0, (BARREL_LOW + BARREL_TOP) / 2, 0], "components": [
                 {"type": "MeshFilter", "fields": {"shape": cylinder(
                     BARREL_R - 0.006, BARREL_TOP - BARREL_LOW - 0.01, WHITE, 12)}},
                 {"type": "MeshRenderer", "fields": {"materials": ["InjectorLiquid"]}},
                 {"type": "LiquidSimulation"}]},
            plunger(),
            {"name": "PlungerIn", "id": "plungerIn"},
            {"name": "PlungerOut", "id": "plungerOut", "position": [0, PLUNGER_TRAVEL, 0]},
        ]}]}
    root = {"name": "Injector", "components": [
        {"type": "Injector", "fields": {
            "liquid": {"ref": "liquid"}, "body": {"ref": "body"}, "pistol": {"ref": "pistol"},
            "pistolStartPoint": {"ref": "plungerIn"}, "pistolEndPoint": {"ref": "plungerOut"},
            "drippFx": {"ref": "drip"}, "orgin": {"ref": "orgin"},
            "defaultInjectorRoot": {"ref": "defaultRoot"},
            "safetyInjectorRoot": {"ref": "safetyRoot"},
            "injectorMeshFilter": {"ref": "needle"}, "nidleMesh": needle, "noNidleMesh": nozzle,
            "niddleStartPoint": {"ref": "needleStart"}, "niddleEndPoint": {"ref": "needleEnd"},
            "startAimHeight": 1.25}},
        {"type": "Animator", "fields": {"controller": "InjectorAnimator"}}],
        "children": [{"name": "Orgin", "id": "orgin", "position": [0, 0.2, 0],
                      "children": [body]}]}
    return {"name": "Injector", "root": root}


def assets():
    pop = [{"time": 0, "value": [0.2, 0.2, 0.2]}, {"time": 0.16, "value": [1.18, 1.18, 1.18]},
           {"time": 0.26, "value": [0.94, 0.94, 0.94]}, {"time": 0.34, "value": [1, 1, 1]}]
    return [
        {"type": "Material", "name": "InjectorPart", "fields": {
            "shader": "lit", "colors": [{"name": "_RimColor", "value": [1, 1, 1, 0.35]}]}},
        {"type": "Material", "name": "InjectorGlass", "fields": {
            "shader": "lit", "blend": "transparent", "depthWrite": False, "colors": [
                {"name": "_Color", "value": [0.8, 0.93, 1.0, 0.45]},
                {"name": "_RimColor", "value": [1, 1, 1, 0.9]}],
            "floats": [{"name": "_RimPower", "value": 1.6}]}},
        {"type": "Material", "name": "InjectorShield", "fields": {
            "shader": "lit", "blend": "transparent", "depthWrite": False, "colors": [
                {"name": "_Color", "value": [1, 1, 1, 0.8]}]}},
        {"type": "Material", "name": "InjectorLiquid", "fields": {
            "shader": "liquid", "cull": "off", "blend": "transparent", "floats": [
                {"name": "_FillAmount", "value": 0.85}]}},
        {"type": "AnimationClip", "name": "InjectorIdle", "fields": {
            "length": 1.0, "loop": True, "tracks": [
                {"path": "Orgin/Body/Pop", "scale": [{"time": 0, "value": [1, 1, 1]}]}]}},
        {"type": "AnimationClip", "name": "InjectorSpawn", "fields": {
            "length": 0.34, "loop": False, "tracks": [
                {"path": "Orgin/Body/Pop", "scale": pop}]}},
        {"type": "AnimatorController", "name": "InjectorAnimator", "fields": {
            "parameters": [{"name": "spawn", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                {"name": "Idle", "motion": "InjectorIdle"},
                {"name": "Spawn", "motion": "InjectorSpawn", "transitions": [
                    {"destination": "Idle", "hasExitTime": True, "exitTime": 1.0,
                     "duration": 0.0}]}],
                "anyStateTransitions": [
                    {"destination": "Spawn", "duration": 0.0, "canTransitionToSelf": True,
                     "conditions": [{"mode": "If", "parameter": "spawn"}]}]}]}},
    ]


def main():
    doc = {"assets": assets(), "templates": [template()]}
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
