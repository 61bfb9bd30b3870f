#!/usr/bin/env python3
"""Writes the dummy's content into content/dummy/: the dummy template (skeleton, animator,
trousers), its materials and textures, the morph templates (procedural skins built at set-up
from the primitive parts listed here), the extra morph records and abilities, and the
animation clips with the dummy's animator controller.

Run from anywhere: python3 tools/dummy/make_dummy_content.py
"""
import json
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "dummy")

SKIN = [1.0, 0.84, 0.7, 1]
EYE = [0.12, 0.14, 0.25, 1]
WHITE = [1, 1, 1, 1]

# ---------------------------------------------------------------- skeleton
# The dummy faces +Z; its left is -X. Limbs hang along -Y from their joints.
SKELETON = ("hips_joint", [0, 0.85, 0], [
    ("spine_joint", [0, 0.12, 0], [
        ("chest_joint", [0, 0.22, 0], [
            ("neck_joint", [0, 0.24, 0], [("head_joint", [0, 0.08, 0], [])]),
            ("upperarm_l_joint", [-0.26, 0.15, 0], [
                ("lowerarm_l_joint", [0, -0.27, 0], [("hand_l_joint", [0, -0.25, 0], [])])]),
            ("upperarm_r_joint", [0.26, 0.15, 0], [
                ("lowerarm_r_joint", [0, -0.27, 0], [("hand_r_joint", [0, -0.25, 0], [])])]),
        ]),
    ]),
    ("upperleg_l_joint", [-0.12, -0.04, 0], [
        ("lowerleg_l_joint", [0, -0.38, 0], [("foot_l_joint", [0, -0.36, 0], [])])]),
    ("upperleg_r_joint", [0.12, -0.04, 0], [
        ("lowerleg_r_joint", [0, -0.38, 0], [("foot_r_joint", [0, -0.36, 0], [])])]),
])


def skeleton_object(node):
    name, pos, children = node
    return {"name": name, "position": pos, "children": [skeleton_object(c) for c in children]}


# ---------------------------------------------------------------- shapes
def sphere(r, color, sub=1):
    return {"kind": "sphere", "radius": r, "subdivisions": sub, "color": color}


def capsule(r, h, color, seg=10):
    return {"kind": "capsule", "radius": r, "height": h, "segments": seg, "rings": 2,
            "color": color}


def cylinder(r, h, color, seg=10):
    return {"kind": "cylinder", "radius": r, "height": h, "segments": seg, "color": color}


def cone(r, h, color, seg=8):
    return {"kind": "cone", "radius": r, "height": h, "segments": seg, "color": color}


def box(size, color):
    return {"kind": "box", "size": size, "color": color}


def tube(ro, ri, h, color, seg=10):
    return {"kind": "tube", "radius": ro, "innerRadius": ri, "height": h, "segments": seg,
            "color": color}


def extrusion(outline, depth, color):
    return {"kind": "extrusion", "outline": outline, "depth": depth, "color": color}


def part(bone, shape, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), blend=None,
         muscle=0.0, fat=0.0, slim=0.0):
    p = {"bone": bone, "shape": shape, "position": list(pos), "rotation": list(rot),
         "scale": list(scale), "muscle": muscle, "fat": fat, "slim": slim}
    if blend:
        p["blendBone"], p["blendStart"], p["blendEnd"] = blend
    return p


def both(fn):
    """The part list of a limb for both sides: fn(side, sign) with sign -1 for the left."""
    return fn("l", -1) + fn("r", 1)


# ---------------------------------------------------------------- sockets
SOCKET = {"Spine": 1, "Pelvis": 2, "Head": 3, "LeftHand": 4, "RighHand": 5, "LeftFoot": 6,
          "RightFoot": 7, "Pivot": 8, "LeftElbow": 9, "RightElbow": 10, "LeftKnee": 11,
          "RightKnee": 12, "LeftWing": 13, "RightWing": 14, "SpineBack": 15, "Abdoman": 16}


def socket(kind, pos, rot=(0, 0, 0)):
    return {"name": kind + "Socket", "position": list(pos), "rotation": list(rot),
            "components": [{"type": "MorphSocket", "fields": {"type": SOCKET[kind]}}]}


# Which sockets each region's morphs carry, on which dummy joint.
REGION_SOCKETS = {
    0: {"chest_joint": [socket("Spine", (0, 0.02, 0)), socket("SpineBack", (0, 0.04, -0.19)),
                        socket("LeftWing", (-0.12, 0.1, -0.17)),
                        socket("RightWing", (0.12, 0.1, -0.17))],
        "hips_joint": [socket("Pelvis", (0, 0, -0.15)), socket("Abdoman", (0, 0.08, 0.18)),
                       socket("Pivot", (0, -0.85, 0))]},
    1: {"head_joint": [socket("Head", (0, 0.42, 0))]},
    2: {"hand_l_joint": [socket("LeftHand", (0, -0.07, 0))],
        "hand_r_joint": [socket("RighHand", (0, -0.07, 0))],
        "lowerarm_l_joint": [socket("LeftElbow", (0, 0, 0))],
        "lowerarm_r_joint": [socket("RightElbow", (0, 0, 0))]},
    3: {"foot_l_joint": [socket("LeftFoot", (0, -0.05, 0.04))],
        "foot_r_joint": [socket("RightFoot", (0, -0.05, 0.04))],
        "lowerleg_l_joint": [socket("LeftKnee", (0, 0, 0.08))],
        "lowerleg_r_joint": [socket("RightKnee", (0, 0, 0.08))]},
    4: {},
}


# ---------------------------------------------------------------- morph templates
class Morph:
    """A morph record and its template."""

    def __init__(self, name, target, skin, colour_note="", duration=1.0, muscle_body=None,
                 dissolve=False):
        self.name = name
        self.target = target
        self.skin = skin
        self.duration = duration
        self.muscle_body = muscle_body  # blend shape held while present: "Muscle" / "Fat" / "Slim"
        self.dissolve = dissolve
        self.rigid = {}      # dummy joint -> list of rigid part objects (follow by bone bind)
        self.attached = []   # (socket kind, object, localPosition, localRotation)
        self.controller = None
        self.properties = []
        self.upgrades = []
        self.compatible = []

    def template_name(self):
        return "Morph" + self.name

    def template(self):
        comps = [{"type": "MorphObject", "fields": {"duration": self.duration}}]
        children = []
        scale_roots = []
        if self.skin:
            comps.append({"type": "MorphSkin", "fields": {"parts": self.skin,
                                                          "meshRenderer": {"ref": "skin"}}})
            comps.append({"type": "SkinnedMeshRenderer", "id": "skin", "fields": {
                "materials": ["DummyDissolve" if self.dissolve else "DummySkin"]}})
            subs = [{"meshRenderer": {"ref": "skin"}, "blendes": [3]}]
            if self.muscle_body is not None:
                index = {"Muscle": 0, "Fat": 1, "Slim": 2}[self.muscle_body]
                subs.append({"meshRenderer": {"ref": "skin"}, "blendes": [index],
                             "curve": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]}})
            if not self.dissolve:
                comps.append({"type": "MorphBlendShapes", "fields": {"morphs": subs}})
            else:
                comps.append({"type": "MorphRender", "fields": {"morphs": [
                    {"useDithering": False, "renderers": [{"ref": "skin"}]}]}})
        binds = []
        joints = dict((j, list(objs)) for j, objs in REGION_SOCKETS[self.target].items())
        for joint, objs in self.rigid.items():
            joints.setdefault(joint, []).extend(objs)
            # Animated holders (no components) keep their scale for the animator; their
            # meshes below shrink instead.
            for o in objs:
                grown = [o] if o.get("components") else o.get("children", [])
                scale_roots += [{"ref": g["id"]} for g in grown if "id" in g]
        for joint, objs in joints.items():
            bone_id = joint.replace("_joint", "_bone")
            children.append({"name": bone_id, "id": bone_id, "children": objs})
            binds.append({"isRoot": True, "bone": {"ref": bone_id}, "bindBoneName": joint})
        if binds:
            comps.append({"type": "MorphBind", "fields": {"binds": binds}})
        attach_binds = []
        for kind, obj, lpos, lrot in self.attached:
            children.append(obj)
            scale_roots.append({"ref": obj["id"]})
            attach_binds.append({"bone": {"ref": obj["id"]}, "target": SOCKET[kind], "solve": 0,
                                 "localPosition": list(lpos), "localRotation": list(lrot)})
        if attach_binds:
            comps.append({"type": "MorphAttach", "fields": {"binds": attach_binds}})
        if scale_roots:
            comps.append({"type": "MorphScale", "fields": {"morphs": [{"roots": scale_roots}]}})
        dentable = [] if (not self.skin or self.dissolve) else [{"ref": "skin"}]
        dentable += [{"ref": o["id"]} for objs in self.rigid.values() for o in objs
                     if "id" in o and o.get("components")]
        if dentable:
            # The parts the injector's needle dents (the dummy's materials use the dent shader).
            comps.append({"type": "InjectorObject", "fields": {"renderers": dentable}})
        if self.controller:
            comps.append({"type": "MorphAnimation"})
            comps.append({"type": "Animator", "fields": {"controller": self.controller}})
        return {"name": self.template_name(), "root": {
            "name": self.template_name(), "components": comps, "children": children}}

    def record(self):
        fields = {"target": self.target, "morph": self.template_name()}
        if self.compatible:
            fields["compatibleMorphs"] = self.compatible
        if self.upgrades:
            fields["upgradesDatas"] = self.upgrades
        if self.properties:
            fields["properties"] = self.properties
        return {"type": "MorphData", "name": self.name, "fields": fields}


def rigid(name, shape, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), children=None):
    obj = {"name": name, "id": name, "position": list(pos), "rotation": list(rot),
           "scale": list(scale),
           "components": [{"type": "MeshFilter", "fields": {"shape": shape}},
                          {"type": "MeshRenderer", "fields": {"materials": ["DummyPart"]}}]}
    if children:
        obj["children"] = children
    return obj


def empty(name, pos=(0, 0, 0), rot=(0, 0, 0), children=()):
    return {"name": name, "id": name, "position": list(pos), "rotation": list(rot),
            "children": list(children)}


def mod(ability, value, kind=0, modifier=1):
    return {"propertyType": kind, "value": value, "modifactorType": modifier,
            "linkProperty": ability}


SPEED, DAMAGE, FIGHT = 0, 1, 2


# ---- region builders: the same limbs with other sizes and colours
def torso(color, chest=(1.15, 1.0, 0.8), belly=(1.05, 1.0, 0.85), muscle=0.07, fat=0.1,
          slim=0.05, chest_r=0.24, belly_r=0.2):
    return [
        part("hips_joint", capsule(0.16, 0.46, color), (0, -0.02, 0), (0, 0, 90), (1, 1, 0.8),
             fat=fat * 0.6, slim=slim * 0.5, muscle=muscle * 0.3),
        part("spine_joint", sphere(belly_r, color), (0, 0.07, 0), scale=belly,
             blend=("hips_joint", 0.0, -belly_r), fat=fat * 1.3, slim=slim, muscle=muscle * 0.4),
        part("chest_joint", sphere(chest_r, color), (0, 0.06, 0), scale=chest,
             blend=("spine_joint", -0.05, -chest_r), muscle=muscle, fat=fat * 0.7, slim=slim),
    ]


def human_head(color):
    return [
        part("neck_joint", cylinder(0.075, 0.16, color), (0, 0.05, 0),
             blend=("chest_joint", -0.02, -0.08)),
        part("head_joint", sphere(0.22, color, 2), (0, 0.19, 0.0), fat=0.04, slim=0.03),
        part("head_joint", sphere(0.04, color), (0, 0.17, 0.215)),
        part("head_joint", sphere(0.035, EYE), (-0.08, 0.23, 0.18)),
        part("head_joint", sphere(0.035, EYE), (0.08, 0.23, 0.18)),
        part("head_joint", box([0.1, 0.018, 0.02], EYE), (0, 0.1, 0.205), (-10, 0, 0)),
    ]


def arms(color, upper_r=0.075, lower_r=0.065, hand_r=0.08, hand_color=None, muscle=0.04):
    hand_color = hand_color or color

    def side(s, sign):
        return [
            part(f"upperarm_{s}_joint", sphere(upper_r * 1.25, color), (0, 0, 0)),
            part(f"upperarm_{s}_joint", capsule(upper_r, 0.33, color), (0, -0.13, 0),
                 blend=(f"lowerarm_{s}_joint", -0.08, -0.165), muscle=muscle, fat=0.02),
            part(f"lowerarm_{s}_joint", capsule(lower_r, 0.3, color), (0, -0.12, 0),
                 blend=(f"upperarm_{s}_joint", 0.08, 0.15), muscle=muscle * 0.7, fat=0.015),
            part(f"hand_{s}_joint", sphere(hand_r, hand_color), (0, -0.06, 0), scale=(0.9, 1.1, 0.8)),
        ]
    return both(side)


def legs(color, upper_r=0.1, lower_r=0.085, foot_color=None, foot=(0.13, 0.08, 0.25)):
    foot_color = foot_color or color

    def side(s, sign):
        return [
            part(f"upperleg_{s}_joint", capsule(upper_r, 0.46, color), (0, -0.17, 0),
                 blend=(f"lowerleg_{s}_joint", -0.12, -0.23), muscle=0.04, fat=0.03),
            part(f"lowerleg_{s}_joint", capsule(lower_r, 0.42, color), (0, -0.17, 0),
                 blend=(f"upperleg_{s}_joint", 0.12, 0.21), muscle=0.03, fat=0.02),
            part(f"foot_{s}_joint", box(list(foot), foot_color), (0, -0.035, 0.05)),
        ]
    return both(side)


# ---- the morphs
def build_morphs():
    morphs = []

    # Default body: one per region.
    human_body = Morph("HumanBody", 0, torso(SKIN))
    human_head_m = Morph("HumanHead", 1, human_head(SKIN))
    human_arms = Morph("HumanArms", 2, arms(SKIN))
    human_legs = Morph("HumanLegs", 3, legs(SKIN))
    human_spine = Morph("HumanSpine", 4, [
        part("chest_joint", sphere(0.035, SKIN), (0, 0.1 - 0.07 * i, -0.19)) for i in range(3)])
    morphs += [human_body, human_head_m, human_arms, human_legs, human_spine]

    # Body.
    m = Morph("MuscleBody", 0, torso([1.0, 0.45, 0.35, 1], muscle=0.16, fat=0.02),
              muscle_body="Muscle")
    m.properties = [mod("WallDamage", 2.0, DAMAGE), mod("SlamSuperHit", 1.0, FIGHT)]
    morphs.append(m)
    m = Morph("SumoBody", 0, torso([1.0, 0.75, 0.3, 1], fat=0.16, belly_r=0.23),
              muscle_body="Fat")
    m.properties = [mod("WallDamage", 1.6, DAMAGE), mod("RoadSpeed", 0.9),
                    mod("SpinSuperHit", 1.0, FIGHT)]
    morphs.append(m)
    robot = [
        part("hips_joint", box([0.42, 0.2, 0.28], [0.55, 0.8, 0.95, 1]), (0, -0.02, 0)),
        part("spine_joint", box([0.34, 0.2, 0.26], [0.4, 0.65, 0.9, 1]), (0, 0.08, 0),
             blend=("hips_joint", 0.0, -0.1)),
        part("chest_joint", box([0.56, 0.34, 0.34], [0.55, 0.8, 0.95, 1]), (0, 0.05, 0),
             blend=("spine_joint", -0.08, -0.17)),
        part("chest_joint", cylinder(0.07, 0.04, [1, 0.85, 0.2, 1]), (0, 0.08, 0.17), (90, 0, 0)),
    ]
    m = Morph("RobotBody", 0, robot, dissolve=True, duration=1.2)
    m.properties = [mod("TravolatorSpeed", 1.6), mod("WallDamage", 1.4, DAMAGE)]
    morphs.append(m)

    # Head.
    shark_color = [0.35, 0.55, 0.95, 1]
    shark = [
        part("neck_joint", cylinder(0.085, 0.16, shark_color), (0, 0.05, 0),
             blend=("chest_joint", -0.02, -0.08)),
        part("head_joint", capsule(0.2, 0.62, shark_color), (0, 0.2, 0.08), (80, 0, 0),
             (1.1, 1, 0.9)),
        part("head_joint", capsule(0.14, 0.4, WHITE), (0, 0.12, 0.16), (80, 0, 0), (1.1, 1, 0.7)),
        part("head_joint", sphere(0.045, EYE), (-0.15, 0.26, 0.2)),
        part("head_joint", sphere(0.045, EYE), (0.15, 0.26, 0.2)),
        part("head_joint", box([0.24, 0.03, 0.04], [0.9, 0.2, 0.3, 1]), (0, 0.1, 0.34)),
    ]
    m = Morph("SharkHead", 1, shark)
    m.rigid = {"head_joint": [rigid("sharkFin", extrusion(
        [[0, 0], [0.22, 0], [-0.05, 0.32]], 0.05, shark_color), (0, 0.34, -0.02), (0, 90, 0))]}
    morphs.append(m)
    rhino_color = [0.62, 0.62, 0.72, 1]
    rhino = [
        part("neck_joint", cylinder(0.09, 0.16, rhino_color), (0, 0.05, 0),
             blend=("chest_joint", -0.02, -0.08)),
        part("head_joint", sphere(0.24, rhino_color), (0, 0.2, 0.04), scale=(0.95, 0.9, 1.25)),
        part("head_joint", capsule(0.13, 0.3, rhino_color), (0, 0.13, 0.26), (90, 0, 0)),
        part("head_joint", sphere(0.035, EYE), (-0.14, 0.26, 0.18)),
        part("head_joint", sphere(0.035, EYE), (0.14, 0.26, 0.18)),
        part("head_joint", sphere(0.07, rhino_color), (-0.17, 0.36, -0.02), scale=(0.6, 1, 0.5)),
        part("head_joint", sphere(0.07, rhino_color), (0.17, 0.36, -0.02), scale=(0.6, 1, 0.5)),
    ]
    m = Morph("RhinoHead", 1, rhino)
    m.rigid = {"head_joint": [
        rigid("rhinoHorn", cone(0.075, 0.26, [1, 0.95, 0.8, 1]), (0, 0.3, 0.36), (50, 0, 0)),
        rigid("rhinoHornSmall", cone(0.045, 0.14, [1, 0.95, 0.8, 1]), (0, 0.36, 0.22), (35, 0, 0))]}
    m.properties = [mod("WallDamage", 3.0, DAMAGE), mod("HeadButtSuperHit", 1.0, FIGHT)]
    morphs.append(m)
    alien_color = [0.55, 0.95, 0.35, 1]
    alien = [
        part("neck_joint", cylinder(0.06, 0.18, alien_color), (0, 0.06, 0),
             blend=("chest_joint", -0.02, -0.09)),
        part("head_joint", sphere(0.26, alien_color, 2), (0, 0.26, 0), scale=(1.05, 1.2, 1)),
        part("head_joint", sphere(0.08, EYE), (-0.1, 0.25, 0.2), scale=(1, 0.7, 0.5), rot=(0, 0, 20)),
        part("head_joint", sphere(0.08, EYE), (0.1, 0.25, 0.2), scale=(1, 0.7, 0.5), rot=(0, 0, -20)),
    ]
    m = Morph("AlienHead", 1, alien)
    m.rigid = {"head_joint": [
        rigid("antennaLeft", cylinder(0.012, 0.22, alien_color, 6), (-0.09, 0.55, 0), (0, 0, 20),
              children=[rigid("antennaLeftBall", sphere(0.04, [1, 0.4, 0.8, 1]), (0, 0.12, 0))]),
        rigid("antennaRight", cylinder(0.012, 0.22, alien_color, 6), (0.09, 0.55, 0), (0, 0, -20),
              children=[rigid("antennaRightBall", sphere(0.04, [1, 0.4, 0.8, 1]), (0, 0.12, 0))])]}
    m.properties = [mod("FlySpeed", 1.3), mod("RopeSpeed", 1.5)]
    morphs.append(m)

    # Arms.
    gecko_color = [0.45, 0.9, 0.3, 1]
    m = Morph("GeckoArms", 2, arms(gecko_color, 0.06, 0.055, 0.11, [0.95, 0.9, 0.2, 1]))
    morphs.append(m)
    gorilla_color = [0.45, 0.32, 0.28, 1]
    m = Morph("GorillaArms", 2, arms(gorilla_color, 0.12, 0.11, 0.13, [0.25, 0.2, 0.2, 1], 0.06))
    morphs.append(m)
    flipper_color = [0.3, 0.75, 0.95, 1]

    def flipper_side(s, sign):
        return [
            part(f"upperarm_{s}_joint", sphere(0.09, flipper_color), (0, 0, 0)),
            part(f"upperarm_{s}_joint", capsule(0.07, 0.33, flipper_color), (0, -0.13, 0),
                 blend=(f"lowerarm_{s}_joint", -0.08, -0.165)),
            part(f"lowerarm_{s}_joint", sphere(0.16, flipper_color), (0, -0.2, 0),
                 scale=(0.75, 1.6, 0.22), blend=(f"upperarm_{s}_joint", 0.1, 0.16)),
        ]
    m = Morph("FlipperArms", 2, both(flipper_side))
    m.properties = [mod("SwimSpeed", 2.0), mod("RoadSpeed", 0.95)]
    morphs.append(m)
    crab_color = [1.0, 0.35, 0.25, 1]

    def claw_side(s, sign):
        return [
            part(f"upperarm_{s}_joint", sphere(0.09, crab_color), (0, 0, 0)),
            part(f"upperarm_{s}_joint", capsule(0.075, 0.33, crab_color), (0, -0.13, 0),
                 blend=(f"lowerarm_{s}_joint", -0.08, -0.165)),
            part(f"lowerarm_{s}_joint", capsule(0.07, 0.3, crab_color), (0, -0.12, 0),
                 blend=(f"upperarm_{s}_joint", 0.08, 0.15)),
            part(f"hand_{s}_joint", sphere(0.14, crab_color), (0, -0.12, 0.02),
                 scale=(0.7, 1.3, 0.8)),
            part(f"hand_{s}_joint", cone(0.07, 0.2, [1, 0.55, 0.4, 1]), (0, -0.3, 0.06), (170, 0, 0)),
            part(f"hand_{s}_joint", cone(0.05, 0.16, [1, 0.55, 0.4, 1]), (0, -0.27, -0.07),
                 (190, 0, 0)),
        ]
    m = Morph("CrabClaws", 2, both(claw_side))
    m.properties = [mod("WallDamage", 2.2, DAMAGE), mod("PunchSuperHit", 1.0, FIGHT)]
    morphs.append(m)

    # Legs.
    frog_color = [0.3, 0.85, 0.35, 1]

    def frog_side(s, sign):
        return [
            part(f"upperleg_{s}_joint", capsule(0.13, 0.46, frog_color), (0, -0.17, 0),
                 blend=(f"lowerleg_{s}_joint", -0.12, -0.23), muscle=0.05),
            part(f"lowerleg_{s}_joint", capsule(0.09, 0.42, frog_color), (0, -0.17, 0),
                 blend=(f"upperleg_{s}_joint", 0.12, 0.21)),
            part(f"foot_{s}_joint", box([0.26, 0.04, 0.34], [0.95, 0.9, 0.25, 1]), (sign * 0.04, -0.05, 0.09)),
        ]
    morphs.append(Morph("FrogLegs", 3, both(frog_side)))
    cheetah_color = [1.0, 0.75, 0.2, 1]

    def cheetah_side(s, sign):
        return [
            part(f"upperleg_{s}_joint", capsule(0.11, 0.46, cheetah_color), (0, -0.17, 0),
                 blend=(f"lowerleg_{s}_joint", -0.12, -0.23)),
            part(f"upperleg_{s}_joint", sphere(0.04, [0.35, 0.22, 0.1, 1]), (sign * 0.09, -0.1, 0.05)),
            part(f"upperleg_{s}_joint", sphere(0.035, [0.35, 0.22, 0.1, 1]), (sign * 0.05, -0.26, 0.09)),
            part(f"lowerleg_{s}_joint", capsule(0.07, 0.42, cheetah_color), (0, -0.17, 0),
                 blend=(f"upperleg_{s}_joint", 0.12, 0.21)),
            part(f"lowerleg_{s}_joint", sphere(0.03, [0.35, 0.22, 0.1, 1]), (sign * 0.06, -0.15, 0.03)),
            part(f"foot_{s}_joint", sphere(0.09, cheetah_color), (0, -0.03, 0.06), scale=(1, 0.6, 1.5)),
        ]
    morphs.append(Morph("CheetahLegs", 3, both(cheetah_side)))
    spring_color = [0.8, 0.8, 0.9, 1]

    def spring_side(s, sign):
        coils = [part(f"lowerleg_{s}_joint", tube(0.09, 0.06, 0.035, [1, 0.3, 0.6, 1]),
                      (0, -0.04 - 0.065 * i, 0), (0, 0, 8 if i % 2 else -8)) for i in range(5)]
        return [
            part(f"upperleg_{s}_joint", capsule(0.1, 0.46, spring_color), (0, -0.17, 0),
                 blend=(f"lowerleg_{s}_joint", -0.12, -0.23)),
            part(f"lowerleg_{s}_joint", cylinder(0.03, 0.4, spring_color), (0, -0.18, 0)),
            part(f"foot_{s}_joint", cylinder(0.12, 0.07, [0.3, 0.3, 0.4, 1], 12), (0, -0.035, 0.02)),
        ] + coils
    m = Morph("SpringLegs", 3, both(spring_side))
    m.properties = [mod("WallSpeed", 1.5), mod("FlySpeed", 1.5), mod("KickSuperHit", 1.0, FIGHT)]
    morphs.append(m)
    duck_color = [1.0, 0.95, 0.4, 1]

    def duck_side(s, sign):
        return [
            part(f"upperleg_{s}_joint", capsule(0.11, 0.46, duck_color), (0, -0.17, 0),
                 blend=(f"lowerleg_{s}_joint", -0.12, -0.23), fat=0.04),
            part(f"lowerleg_{s}_joint", capsule(0.05, 0.42, [1, 0.6, 0.15, 1]), (0, -0.17, 0),
                 blend=(f"upperleg_{s}_joint", 0.12, 0.21)),
            part(f"foot_{s}_joint", extrusion([[-0.14, 0], [0.14, 0], [0.2, 0.36], [0, 0.3],
                                                [-0.2, 0.36]], 0.035, [1, 0.55, 0.1, 1]),
                 (0, -0.05, -0.04), (90, 0, 0)),
        ]
    m = Morph("DuckFeet", 3, both(duck_side))
    m.properties = [mod("SwimSpeed", 1.7), mod("RoadSpeed", 0.9)]
    morphs.append(m)

    # Spine.
    wing_color = [1.0, 0.55, 0.75, 1]
    wing_outline = [[0, 0], [0.55, 0.12], [0.6, -0.05], [0.45, -0.15], [0.3, -0.1], [0.15, -0.16]]

    def wing(side, sign):
        outline = [[sign * x, y] for x, y in wing_outline]
        return empty(f"wing_{side}_flap", (sign * 0.1, 0.08, -0.18), children=[
            rigid(f"wing_{side}", extrusion(outline, 0.03, wing_color), (0, 0, 0), (0, sign * -15, 0))])
    m = Morph("BirdWings", 4, [])
    m.rigid = {"chest_joint": [wing("l", -1), wing("r", 1)]}
    m.controller = "WingsController"
    morphs.append(m)
    shell_color = [0.35, 0.75, 0.4, 1]
    shell = rigid("shell", sphere(0.3, shell_color, 1), (0, 0, 0), scale=(1.1, 1.2, 0.55), children=[
        rigid("shellRim", cylinder(0.3, 0.04, [0.95, 0.85, 0.4, 1], 10), (0, 0, 0.02), (90, 0, 0),
              (1.12, 1, 1.28))])
    m = Morph("TurtleShell", 4, [])
    m.attached = [("SpineBack", shell, (0, -0.08, -0.04), (0, 0, 0))]
    m.properties = [mod("SwimSpeed", 1.5), mod("WallDamage", 1.3, DAMAGE),
                    mod("SpinSuperHit", 1.0, FIGHT)]
    morphs.append(m)
    # The box is deep enough to stand out of the bulkiest chest (MuscleBody, SumoBody) while its
    # front still touches the plain one; the rockets sit on its sides so its back stays in view.
    pack = rigid("rocketPack", box([0.4, 0.4, 0.26], [0.9, 0.9, 0.95, 1]), (0, 0, 0), children=[
        rigid("rocketLeft", cylinder(0.07, 0.4, [1, 0.3, 0.25, 1]), (-0.24, 0, -0.06)),
        rigid("rocketRight", cylinder(0.07, 0.4, [1, 0.3, 0.25, 1]), (0.24, 0, -0.06)),
        rigid("flameLeft", cone(0.06, 0.16, [1, 0.8, 0.15, 1]), (-0.24, -0.28, -0.06), (180, 0, 0)),
        rigid("flameRight", cone(0.06, 0.16, [1, 0.8, 0.15, 1]), (0.24, -0.28, -0.06), (180, 0, 0))])
    m = Morph("RocketPack", 4, [])
    m.attached = [("SpineBack", pack, (0, 0.02, -0.12), (0, 0, 0))]
    m.properties = [mod("FlySpeed", 2.4), mod("RoadSpeed", 1.2), mod("FlySpeed", 1.0, FIGHT)]
    morphs.append(m)
    tail_color = [0.6, 0.4, 0.95, 1]
    segments = []
    for i in range(4):
        r = 0.09 - 0.017 * i
        segments.append(rigid(f"tail{i}", cone(r, 0.24, tail_color, 8), (0, 0, 0.0 if i == 0 else 0.2),
                              (-90 if i == 0 else 0, 0, 0)))
    # Nest the segments so the wag curls down the tail.
    for i in range(3, 0, -1):
        segments[i - 1]["children"] = [segments[i]]
        segments[i]["rotation"] = [12, 0, 0]
        segments[i]["position"] = [0, 0.2, 0]
    tail_root = empty("tail_wag", (0, 0.02, -0.16), (0, 0, 0), children=[segments[0]])
    tail_root["children"][0]["rotation"] = [-110, 0, 0]
    # Long spikes: their bases sit on the plain back and their tips clear the bulkiest bodies.
    spike_centres = [(-0.015, -0.4), (0.125, -0.38), (0.265, -0.34)]
    spikes = [rigid(f"tailSpike{i}", cone(0.075, 0.4, [1, 0.85, 0.3, 1], 6), (0, y, z), (-60, 0, 0))
              for i, (y, z) in enumerate(spike_centres)]
    m = Morph("DragonTail", 4, [])
    m.rigid = {"hips_joint": [tail_root], "chest_joint": spikes}
    m.controller = "TailController"
    m.properties = [mod("RopeSpeed", 1.8), mod("WallSpeed", 1.2), mod("TailSuperHit", 1.0, FIGHT)]
    morphs.append(m)
    return morphs


# Records already authored in content/data/Morphs.json: they point at these templates.
EXISTING = {"HumanBody", "HumanHead", "HumanArms", "HumanLegs", "FrogLegs", "CheetahLegs",
            "SharkHead", "BirdWings", "GeckoArms", "GorillaArms"}

# ---------------------------------------------------------------- abilities
ABILITIES = [
    ("RopeSpeed", SPEED, 4.2), ("TravolatorSpeed", SPEED, 4.9),  # units per second
    ("PunchSuperHit", FIGHT, 1.0), ("SlamSuperHit", FIGHT, 1.0), ("KickSuperHit", FIGHT, 1.0),
    ("HeadButtSuperHit", FIGHT, 1.0), ("SpinSuperHit", FIGHT, 1.0), ("TailSuperHit", FIGHT, 1.0),
]

# ---------------------------------------------------------------- animation
ARM = ["upperarm_l_joint", "upperarm_r_joint"]


class Clip:
    def __init__(self, name, length, loop=True):
        self.name, self.length, self.loop = name, length, loop
        self.tracks = {}
        self.events = []

    def rot(self, path, keys):
        """keys: [(time, [x, y, z]), ...] Euler degrees."""
        self.tracks.setdefault(path, {"path": path, "position": [], "rotation": [], "scale": []})
        self.tracks[path]["rotation"] = [{"time": t, "value": list(v)} for t, v in keys]
        return self

    def pos(self, path, keys):
        self.tracks.setdefault(path, {"path": path, "position": [], "rotation": [], "scale": []})
        self.tracks[path]["position"] = [{"time": t, "value": list(v)} for t, v in keys]
        return self

    def cycle(self, path, a, b, phase=0.0):
        """A loop between two poses: a at the start (shifted by phase) and b halfway."""
        L = self.length
        if phase == 0.0:
            return self.rot(path, [(0, a), (L / 2, b), (L, a)])
        return self.rot(path, [(0, b), (L / 2, a), (L, b)])

    def asset(self):
        fields = {"length": self.length, "loop": self.loop, "tracks": list(self.tracks.values())}
        if self.events:
            fields["events"] = self.events
        return {"type": "AnimationClip", "name": "Dummy" + self.name.replace(" ", ""),
                "fields": fields}


HIP_Y = 0.85


def bob(clip, low, high, times=2):
    L = clip.length
    keys = []
    for i in range(times * 2 + 1):
        keys.append((L * i / (times * 2), [0, low if i % 2 == 0 else high, 0]))
    clip.pos("hips_joint", keys)


# The impact data of each hit clip (written by tools/fight/make_fight_content.py).
IMPACTS = {
    "PunchLeft": "HitImpactLeftHand", "PunchRight": "HitImpactRightHand",
    "Kick": "HitImpactRightFoot", "Uppercut": "HitImpactRightHand",
    "SuperSlam": "SuperImpactHands", "SuperPunch": "SuperImpactHands",
    "SuperKick": "SuperImpactFoot", "SuperHeadButt": "SuperImpactHead",
    "SuperSpin": "SuperImpactBody", "SuperFly": "SuperImpactBody", "SuperTail": "SuperImpactBody",
}


def build_clips():
    clips = []
    c = Clip("Idle", 2.0)
    c.cycle("chest_joint", [0, 0, 0], [-3, 0, 0])
    c.cycle("head_joint", [0, -4, 0], [3, 4, 0])
    c.cycle("upperarm_l_joint", [0, 0, -6], [2, 0, -9])
    c.cycle("upperarm_r_joint", [0, 0, 6], [2, 0, 9])
    c.cycle("lowerarm_l_joint", [-8, 0, 0], [-12, 0, 0])
    c.cycle("lowerarm_r_joint", [-8, 0, 0], [-12, 0, 0])
    bob(c, HIP_Y, HIP_Y - 0.015, 1)
    clips.append(c)

    c = Clip("Running", 0.6)
    c.cycle("upperleg_l_joint", [-40, 0, 0], [35, 0, 0])
    c.cycle("upperleg_r_joint", [35, 0, 0], [-40, 0, 0])
    c.cycle("lowerleg_l_joint", [20, 0, 0], [70, 0, 0])
    c.cycle("lowerleg_r_joint", [70, 0, 0], [20, 0, 0])
    c.cycle("upperarm_l_joint", [40, 0, -8], [-45, 0, -8])
    c.cycle("upperarm_r_joint", [-45, 0, 8], [40, 0, 8])
    c.cycle("lowerarm_l_joint", [-70, 0, 0], [-80, 0, 0])
    c.cycle("lowerarm_r_joint", [-80, 0, 0], [-70, 0, 0])
    c.cycle("spine_joint", [8, -8, 0], [8, 8, 0])
    bob(c, HIP_Y - 0.03, HIP_Y + 0.03)
    c.events = [{"time": 0.0, "functionName": "Footstep"}, {"time": 0.3, "functionName": "Footstep"}]
    clips.append(c)

    c = Clip("Climbing", 0.8)
    c.cycle("upperarm_l_joint", [-170, 0, -10], [-130, 0, -10])
    c.cycle("upperarm_r_joint", [-130, 0, 10], [-170, 0, 10])
    c.cycle("lowerarm_l_joint", [-10, 0, 0], [-60, 0, 0])
    c.cycle("lowerarm_r_joint", [-60, 0, 0], [-10, 0, 0])
    c.cycle("upperleg_l_joint", [-60, 0, 0], [-10, 0, 0])
    c.cycle("upperleg_r_joint", [-10, 0, 0], [-60, 0, 0])
    c.cycle("lowerleg_l_joint", [80, 0, 0], [30, 0, 0])
    c.cycle("lowerleg_r_joint", [30, 0, 0], [80, 0, 0])
    c.rot("head_joint", [(0, [-20, 0, 0])])
    clips.append(c)

    c = Clip("Climbing Out Wall", 0.5, False)
    c.rot("upperarm_l_joint", [(0, [-170, 0, -10]), (0.5, [-20, 0, -8])])
    c.rot("upperarm_r_joint", [(0, [-170, 0, 10]), (0.5, [-20, 0, 8])])
    c.rot("upperleg_l_joint", [(0, [-80, 0, 0]), (0.5, [-10, 0, 0])])
    c.rot("upperleg_r_joint", [(0, [-30, 0, 0]), (0.5, [-10, 0, 0])])
    c.rot("lowerleg_l_joint", [(0, [90, 0, 0]), (0.5, [20, 0, 0])])
    c.rot("spine_joint", [(0, [30, 0, 0]), (0.5, [8, 0, 0])])
    clips.append(c)

    c = Clip("Swimming", 1.0)
    c.rot("hips_joint", [(0, [70, 0, 0])])
    bob(c, HIP_Y - 0.35, HIP_Y - 0.32, 1)
    c.rot("upperarm_l_joint", [(0, [-180, 0, -10]), (0.25, [-90, 0, -10]), (0.5, [0, 0, -10]),
                               (0.75, [-270 + 180, 0, -40]), (1.0, [-180, 0, -10])])
    c.rot("upperarm_r_joint", [(0, [0, 0, 10]), (0.25, [-90, 0, 40]), (0.5, [-180, 0, 10]),
                               (0.75, [-90, 0, 10]), (1.0, [0, 0, 10])])
    c.cycle("upperleg_l_joint", [-20, 0, 0], [15, 0, 0])
    c.cycle("upperleg_r_joint", [15, 0, 0], [-20, 0, 0])
    c.rot("head_joint", [(0, [-45, 0, 0])])
    c.events = [{"time": 0.1, "functionName": "Swim"}, {"time": 0.6, "functionName": "Swim"}]
    clips.append(c)

    c = Clip("Flying", 0.6)
    c.rot("hips_joint", [(0, [25, 0, 0])])
    c.cycle("upperarm_l_joint", [0, 0, -80], [0, 0, -95])
    c.cycle("upperarm_r_joint", [0, 0, 80], [0, 0, 95])
    c.cycle("upperleg_l_joint", [20, 0, 0], [35, 0, 0])
    c.cycle("upperleg_r_joint", [35, 0, 0], [20, 0, 0])
    c.cycle("lowerleg_l_joint", [40, 0, 0], [30, 0, 0])
    c.cycle("lowerleg_r_joint", [30, 0, 0], [40, 0, 0])
    c.rot("head_joint", [(0, [-25, 0, 0])])
    clips.append(c)

    c = Clip("Fly To Run", 0.3, False)
    c.rot("hips_joint", [(0, [25, 0, 0]), (0.3, [0, 0, 0])])
    c.rot("upperarm_l_joint", [(0, [0, 0, -80]), (0.3, [30, 0, -8])])
    c.rot("upperarm_r_joint", [(0, [0, 0, 80]), (0.3, [-30, 0, 8])])
    c.rot("upperleg_l_joint", [(0, [20, 0, 0]), (0.15, [-50, 0, 0]), (0.3, [-30, 0, 0])])
    c.rot("lowerleg_l_joint", [(0, [40, 0, 0]), (0.15, [80, 0, 0]), (0.3, [30, 0, 0])])
    bob(c, HIP_Y, HIP_Y - 0.08, 1)
    clips.append(c)

    c = Clip("TightRope", 1.2)
    c.cycle("upperarm_l_joint", [0, 0, -85], [0, 0, -75])
    c.cycle("upperarm_r_joint", [0, 0, 75], [0, 0, 85])
    c.cycle("hips_joint", [0, 0, -6], [0, 0, 6])
    c.cycle("chest_joint", [0, 0, 8], [0, 0, -8])
    c.cycle("upperleg_l_joint", [-25, 0, 0], [15, 0, 0])
    c.cycle("upperleg_r_joint", [15, 0, 0], [-25, 0, 0])
    c.cycle("lowerleg_l_joint", [30, 0, 0], [10, 0, 0])
    c.cycle("lowerleg_r_joint", [10, 0, 0], [30, 0, 0])
    clips.append(c)

    c = Clip("Punch Combo", 0.6)
    c.rot("upperarm_l_joint", [(0, [-85, 0, -10]), (0.15, [-30, 0, -30]), (0.3, [-30, 0, -30]),
                               (0.45, [-85, 0, -10]), (0.6, [-85, 0, -10])])
    c.rot("lowerarm_l_joint", [(0, [0, 0, 0]), (0.15, [-100, 0, 0]), (0.3, [-100, 0, 0]),
                               (0.45, [0, 0, 0]), (0.6, [0, 0, 0])])
    c.rot("upperarm_r_joint", [(0, [-30, 0, 30]), (0.15, [-85, 0, 10]), (0.3, [-85, 0, 10]),
                               (0.45, [-30, 0, 30]), (0.6, [-30, 0, 30])])
    c.rot("lowerarm_r_joint", [(0, [-100, 0, 0]), (0.15, [0, 0, 0]), (0.3, [0, 0, 0]),
                               (0.45, [-100, 0, 0]), (0.6, [-100, 0, 0])])
    c.cycle("spine_joint", [0, 15, 0], [0, -15, 0])
    c.events = [{"time": 0.15, "functionName": "Punch"}, {"time": 0.45, "functionName": "Punch"}]
    clips.append(c)

    # Fight.
    guard = {"upperarm_l_joint": [-60, 0, -20], "upperarm_r_joint": [-60, 0, 20],
             "lowerarm_l_joint": [-100, 0, 0], "lowerarm_r_joint": [-100, 0, 0]}
    c = Clip("Fight Idle", 1.0)
    for bone, v in guard.items():
        c.cycle(bone, v, [v[0] - 6, v[1], v[2]])
    c.cycle("upperleg_l_joint", [-15, 0, -5], [-20, 0, -5])
    c.cycle("upperleg_r_joint", [10, 0, 5], [5, 0, 5])
    c.cycle("lowerleg_l_joint", [20, 0, 0], [28, 0, 0])
    bob(c, HIP_Y - 0.02, HIP_Y - 0.05, 1)
    clips.append(c)

    c = Clip("Walk", 0.8)
    for bone, v in guard.items():
        c.rot(bone, [(0, v)])
    c.cycle("upperleg_l_joint", [-25, 0, 0], [20, 0, 0])
    c.cycle("upperleg_r_joint", [20, 0, 0], [-25, 0, 0])
    c.cycle("lowerleg_l_joint", [10, 0, 0], [35, 0, 0])
    c.cycle("lowerleg_r_joint", [35, 0, 0], [10, 0, 0])
    bob(c, HIP_Y - 0.01, HIP_Y + 0.015)
    c.events = [{"time": 0.0, "functionName": "Footstep"}, {"time": 0.4, "functionName": "Footstep"}]
    clips.append(c)

    c = Clip("Take Damage", 0.4, False)
    c.rot("spine_joint", [(0, [0, 0, 0]), (0.1, [-20, 0, 0]), (0.4, [0, 0, 0])])
    c.rot("head_joint", [(0, [0, 0, 0]), (0.1, [-25, 0, 10]), (0.4, [0, 0, 0])])
    c.rot("upperarm_l_joint", [(0, guard["upperarm_l_joint"]), (0.1, [20, 0, -50]),
                               (0.4, guard["upperarm_l_joint"])])
    c.rot("upperarm_r_joint", [(0, guard["upperarm_r_joint"]), (0.1, [20, 0, 50]),
                               (0.4, guard["upperarm_r_joint"])])
    clips.append(c)

    c = Clip("Stuned", 1.2)
    c.rot("head_joint", [(0, [10, 0, -15]), (0.3, [15, 15, 0]), (0.6, [10, 0, 15]),
                         (0.9, [15, -15, 0]), (1.2, [10, 0, -15])])
    c.cycle("spine_joint", [10, 0, -6], [10, 0, 6])
    c.cycle("upperarm_l_joint", [0, 0, -15], [0, 0, -25])
    c.cycle("upperarm_r_joint", [0, 0, 15], [0, 0, 25])
    c.cycle("lowerleg_l_joint", [25, 0, 0], [15, 0, 0])
    c.cycle("lowerleg_r_joint", [25, 0, 0], [15, 0, 0])
    bob(c, HIP_Y - 0.06, HIP_Y - 0.03, 1)
    clips.append(c)

    c = Clip("Death", 1.0, False)
    c.rot("hips_joint", [(0, [0, 0, 0]), (0.6, [-85, 0, 0])])
    c.pos("hips_joint", [(0, [0, HIP_Y, 0]), (0.6, [0, 0.22, -0.3])])
    c.rot("upperarm_l_joint", [(0, [0, 0, -10]), (0.6, [-150, 0, -40])])
    c.rot("upperarm_r_joint", [(0, [0, 0, 10]), (0.6, [-150, 0, 40])])
    c.rot("upperleg_l_joint", [(0, [0, 0, 0]), (0.6, [-30, 0, -10])])
    c.rot("lowerleg_l_joint", [(0, [0, 0, 0]), (0.6, [40, 0, 0])])
    clips.append(c)

    c = Clip("Win1", 0.7)
    c.cycle("upperarm_l_joint", [-170, 0, -25], [-150, 0, -40])
    c.cycle("upperarm_r_joint", [-170, 0, 25], [-150, 0, 40])
    c.pos("hips_joint", [(0, [0, HIP_Y, 0]), (0.2, [0, HIP_Y + 0.22, 0]), (0.4, [0, HIP_Y, 0]),
                         (0.7, [0, HIP_Y, 0])])
    c.rot("upperleg_l_joint", [(0, [0, 0, 0]), (0.2, [-20, 0, -10]), (0.4, [0, 0, 0])])
    c.rot("upperleg_r_joint", [(0, [0, 0, 0]), (0.2, [-20, 0, 10]), (0.4, [0, 0, 0])])
    clips.append(c)

    c = Clip("Win2", 1.0)
    c.cycle("hips_joint", [0, -25, 0], [0, 25, 0])
    c.cycle("chest_joint", [0, 20, 10], [0, -20, -10])
    c.cycle("upperarm_l_joint", [-90, 0, -60], [-40, 0, -20])
    c.cycle("upperarm_r_joint", [-40, 0, 20], [-90, 0, 60])
    c.cycle("lowerarm_l_joint", [-90, 0, 0], [-30, 0, 0])
    c.cycle("lowerarm_r_joint", [-30, 0, 0], [-90, 0, 0])
    c.cycle("head_joint", [0, 0, -12], [0, 0, 12])
    clips.append(c)

    def hit(name, length, poses, impact, hits_event=True):
        c = Clip(name, length, False)
        for bone, keys in poses.items():
            c.rot(bone, keys)
        if hits_event:
            # The impact frame: its data places the hit effects and tells the fighter.
            c.events = [{"time": impact, "functionName": "OnAnimationEvent",
                         "objectReferenceParameter": IMPACTS[name]}]
        clips.append(c)

    gl, gr = guard["upperarm_l_joint"], guard["upperarm_r_joint"]
    hit("PunchLeft", 0.45, {
        "upperarm_l_joint": [(0, gl), (0.15, [-90, 0, -5]), (0.45, gl)],
        "lowerarm_l_joint": [(0, [-100, 0, 0]), (0.15, [0, 0, 0]), (0.45, [-100, 0, 0])],
        "spine_joint": [(0, [0, 0, 0]), (0.15, [0, 20, 0]), (0.45, [0, 0, 0])]}, 0.15)
    hit("PunchRight", 0.45, {
        "upperarm_r_joint": [(0, gr), (0.15, [-90, 0, 5]), (0.45, gr)],
        "lowerarm_r_joint": [(0, [-100, 0, 0]), (0.15, [0, 0, 0]), (0.45, [-100, 0, 0])],
        "spine_joint": [(0, [0, 0, 0]), (0.15, [0, -20, 0]), (0.45, [0, 0, 0])]}, 0.15)
    hit("Kick", 0.6, {
        "upperleg_r_joint": [(0, [0, 0, 0]), (0.25, [-95, 0, 0]), (0.6, [0, 0, 0])],
        "lowerleg_r_joint": [(0, [0, 0, 0]), (0.12, [80, 0, 0]), (0.25, [0, 0, 0]), (0.6, [0, 0, 0])],
        "spine_joint": [(0, [0, 0, 0]), (0.25, [-15, 0, 0]), (0.6, [0, 0, 0])]}, 0.25)
    hit("Uppercut", 0.55, {
        "upperarm_r_joint": [(0, gr), (0.1, [10, 0, 15]), (0.25, [-160, 0, 10]), (0.55, gr)],
        "lowerarm_r_joint": [(0, [-100, 0, 0]), (0.25, [-30, 0, 0]), (0.55, [-100, 0, 0])],
        "hips_joint": [(0, [0, 0, 0]), (0.1, [10, 0, 0]), (0.25, [-10, 0, 0]), (0.55, [0, 0, 0])]},
        0.25)
    hit("SuperSlam", 1.0, {
        "upperarm_l_joint": [(0, gl), (0.4, [-175, 0, -10]), (0.6, [-60, 0, -10]), (1.0, gl)],
        "upperarm_r_joint": [(0, gr), (0.4, [-175, 0, 10]), (0.6, [-60, 0, 10]), (1.0, gr)],
        "lowerarm_l_joint": [(0, [-100, 0, 0]), (0.4, [-40, 0, 0]), (0.6, [0, 0, 0]),
                             (1.0, [-100, 0, 0])],
        "lowerarm_r_joint": [(0, [-100, 0, 0]), (0.4, [-40, 0, 0]), (0.6, [0, 0, 0]),
                             (1.0, [-100, 0, 0])],
        "spine_joint": [(0, [0, 0, 0]), (0.4, [-15, 0, 0]), (0.6, [35, 0, 0]), (1.0, [0, 0, 0])]},
        0.6)
    hit("SuperKick", 0.9, {
        "hips_joint": [(0, [0, 0, 0]), (0.3, [0, 90, 0]), (0.5, [0, 180, 0]), (0.7, [0, 270, 0]),
                       (0.9, [0, 360, 0])],
        "upperleg_r_joint": [(0, [0, 0, 0]), (0.3, [-80, 0, 30]), (0.7, [-80, 0, 30]),
                             (0.9, [0, 0, 0])]}, 0.5)
    hit("SuperHeadButt", 0.8, {
        "spine_joint": [(0, [0, 0, 0]), (0.35, [-25, 0, 0]), (0.5, [45, 0, 0]), (0.8, [0, 0, 0])],
        "neck_joint": [(0, [0, 0, 0]), (0.35, [-20, 0, 0]), (0.5, [30, 0, 0]), (0.8, [0, 0, 0])]},
        0.5)
    hit("SuperSpin", 1.0, {
        "hips_joint": [(0, [0, 0, 0]), (0.25, [0, 120, 0]), (0.5, [0, 240, 0]), (0.75, [0, 360, 0]),
                       (1.0, [0, 360, 0])],
        "upperarm_l_joint": [(0, gl), (0.2, [0, 0, -90]), (0.8, [0, 0, -90]), (1.0, gl)],
        "upperarm_r_joint": [(0, gr), (0.2, [0, 0, 90]), (0.8, [0, 0, 90]), (1.0, gr)]}, 0.75)
    hit("SuperFly", 1.1, {
        "hips_joint": [(0, [0, 0, 0]), (0.4, [40, 0, 0]), (0.7, [60, 0, 0]), (1.1, [0, 0, 0])],
        "upperarm_l_joint": [(0, gl), (0.4, [0, 0, -90]), (0.7, [-170, 0, -10]), (1.1, gl)],
        "upperarm_r_joint": [(0, gr), (0.4, [0, 0, 90]), (0.7, [-170, 0, 10]), (1.1, gr)]}, 0.7)
    hit("SuperPunch", 0.9, {
        "upperarm_l_joint": [(0, gl), (0.2, [-40, 0, -30]), (0.35, [-90, 0, -5]),
                             (0.5, [-40, 0, -30]), (0.9, gl)],
        "upperarm_r_joint": [(0, gr), (0.3, [-40, 0, 30]), (0.5, [-90, 0, 5]), (0.9, gr)],
        "lowerarm_l_joint": [(0, [-100, 0, 0]), (0.35, [0, 0, 0]), (0.9, [-100, 0, 0])],
        "lowerarm_r_joint": [(0, [-100, 0, 0]), (0.5, [0, 0, 0]), (0.9, [-100, 0, 0])],
        "spine_joint": [(0, [0, 0, 0]), (0.35, [0, 25, 0]), (0.5, [10, -25, 0]),
                        (0.9, [0, 0, 0])]}, 0.5)
    hit("SuperTail", 0.9, {
        "hips_joint": [(0, [0, 0, 0]), (0.3, [0, -150, 0]), (0.55, [0, -300, 0]),
                       (0.9, [0, -360, 0])]}, 0.55)
    return clips


TRIGGERS_TO_STATES = [
    ("Running", "Running"), ("InClimbing", "Climbing"), ("OutClimbing", "Climbing Out Wall"),
    ("InFly", "Flying"), ("OutFly", "Fly To Run"), ("InSwiming", "Swimming"),
    ("OutSwiming", "Running"), ("InTightRope", "TightRope"), ("OutTightRope", "Running"),
    ("TakeDamage", "Take Damage"), ("Death1", "Death"), ("Win1", "Win1"), ("Win2", "Win2"),
    ("PunchLeft", "PunchLeft"), ("PunchRight", "PunchRight"), ("Kick", "Kick"),
    ("Uppercut", "Uppercut"), ("SuperSlam", "SuperSlam"), ("SuperKick", "SuperKick"),
    ("SuperHeadButt", "SuperHeadButt"), ("SuperSpin", "SuperSpin"), ("SuperFly", "SuperFly"),
    ("SuperTail", "SuperTail"), ("SuperPunch", "SuperPunch"),
]
RETURNS = {"Climbing Out Wall": "Running", "Fly To Run": "Running", "Take Damage": "Fight Idle",
           "PunchLeft": "Fight Idle", "PunchRight": "Fight Idle", "Kick": "Fight Idle",
           "Uppercut": "Fight Idle", "SuperSlam": "Fight Idle", "SuperKick": "Fight Idle",
           "SuperHeadButt": "Fight Idle", "SuperSpin": "Fight Idle", "SuperFly": "Fight Idle",
           "SuperTail": "Fight Idle", "SuperPunch": "Fight Idle"}


def build_controller(clips):
    triggers = sorted({t for t, _ in TRIGGERS_TO_STATES} | {"TakeHit"})
    params = [{"name": "Speed", "type": "Float", "defaultFloat": 1.0},
              {"name": "IsWalk", "type": "Bool"}, {"name": "IsStuned", "type": "Bool"}]
    params += [{"name": t, "type": "Trigger"} for t in triggers]
    states = []
    for c in clips:
        state = {"name": c.name, "motion": "Dummy" + c.name.replace(" ", ""), "transitions": []}
        if c.name in ("Running", "Walk"):
            state["speedParameter"] = "Speed"
        if c.name in RETURNS:
            state["transitions"].append({"destination": RETURNS[c.name], "hasExitTime": True,
                                         "exitTime": 0.9, "duration": 0.1})
        if c.name == "Walk":
            state["transitions"].append({"destination": "Fight Idle", "duration": 0.15,
                                         "conditions": [{"mode": "IfNot", "parameter": "IsWalk"}]})
        if c.name == "Stuned":
            state["transitions"].append({"destination": "Fight Idle", "duration": 0.15,
                                         "conditions": [{"mode": "IfNot", "parameter": "IsStuned"}]})
        states.append(state)
    any_state = [{"destination": s, "duration": 0.12, "canTransitionToSelf": s != "Running",
                  "conditions": [{"mode": "If", "parameter": t}]} for t, s in TRIGGERS_TO_STATES]
    any_state += [
        {"destination": "Stuned", "duration": 0.15, "canTransitionToSelf": False,
         "conditions": [{"mode": "If", "parameter": "IsStuned"}]},
        {"destination": "Walk", "duration": 0.15, "canTransitionToSelf": False,
         "conditions": [{"mode": "If", "parameter": "IsWalk"}]},
    ]
    return {"type": "AnimatorController", "name": "DummyAnimatorController", "fields": {
        "parameters": params,
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states,
                    "anyStateTransitions": any_state}]}}


FIGHT_STATES = ["Fight Idle", "Walk", "Take Damage", "Stuned", "Death", "Win1", "Win2",
                "PunchLeft", "PunchRight", "Kick", "Uppercut", "SuperSlam", "SuperKick",
                "SuperHeadButt", "SuperSpin", "SuperFly", "SuperTail", "SuperPunch"]


def build_fighting_controller(clips):
    """The fight's set, installed on both fighters: a guard stance, the walk in while "IsWalk"
    holds, the stun while "IsStuned" holds, and one trigger per reaction, hit and super hit."""
    names = {c.name for c in clips}
    assert all(s in names for s in FIGHT_STATES), "a fight state has no clip"
    pairs = [(t, s) for t, s in TRIGGERS_TO_STATES if s in FIGHT_STATES]
    params = [{"name": "Speed", "type": "Float", "defaultFloat": 1.0},
              {"name": "IsWalk", "type": "Bool"}, {"name": "IsStuned", "type": "Bool"}]
    params += [{"name": t, "type": "Trigger"} for t in sorted({t for t, _ in pairs} | {"TakeHit"})]
    states = []
    for name in FIGHT_STATES:
        state = {"name": name, "motion": "Dummy" + name.replace(" ", ""), "transitions": []}
        if name in RETURNS:
            state["transitions"].append({"destination": RETURNS[name], "hasExitTime": True,
                                         "exitTime": 0.9, "duration": 0.1})
        if name == "Fight Idle":
            state["transitions"].append({"destination": "Walk", "duration": 0.15,
                                         "conditions": [{"mode": "If", "parameter": "IsWalk"}]})
        if name == "Walk":
            state["transitions"].append({"destination": "Fight Idle", "duration": 0.15,
                                         "conditions": [{"mode": "IfNot", "parameter": "IsWalk"}]})
        if name == "Stuned":
            state["transitions"].append({"destination": "Fight Idle", "duration": 0.15,
                                         "conditions": [{"mode": "IfNot", "parameter": "IsStuned"}]})
        states.append(state)
    any_state = [{"destination": s, "duration": 0.1, "canTransitionToSelf": True,
                  "conditions": [{"mode": "If", "parameter": t}]} for t, s in pairs]
    any_state.append({"destination": "Stuned", "duration": 0.15, "canTransitionToSelf": False,
                      "conditions": [{"mode": "If", "parameter": "IsStuned"}]})
    return {"type": "AnimatorController", "name": "FightingAnimatorController", "fields": {
        "parameters": params,
        "layers": [{"name": "Base Layer", "defaultState": "Fight Idle", "states": states,
                    "anyStateTransitions": any_state}]}}


def morph_controllers():
    """The wings flap and the tail wags on their morphs' own players."""
    assets = []
    flap = lambda name, length, lo, hi: {
        "type": "AnimationClip", "name": name, "fields": {"length": length, "loop": True, "tracks": [
            {"path": "wing_l_flap", "rotation": [{"time": 0, "value": [0, lo, 0]},
                                                 {"time": length / 2, "value": [0, hi, 0]},
                                                 {"time": length, "value": [0, lo, 0]}]},
            {"path": "wing_r_flap", "rotation": [{"time": 0, "value": [0, -lo, 0]},
                                                 {"time": length / 2, "value": [0, -hi, 0]},
                                                 {"time": length, "value": [0, -lo, 0]}]}]}}
    assets.append(flap("WingsRest", 2.0, -40, -30))
    assets.append(flap("WingsFlap", 0.3, 25, -35))
    assets.append({"type": "AnimationClip", "name": "WingsHit", "fields": {
        "length": 0.5, "loop": False, "tracks": [
            {"path": "wing_l_flap", "rotation": [{"time": 0, "value": [0, -40, 0]},
                                                 {"time": 0.2, "value": [0, 40, 0]},
                                                 {"time": 0.5, "value": [0, -40, 0]}]},
            {"path": "wing_r_flap", "rotation": [{"time": 0, "value": [0, 40, 0]},
                                                 {"time": 0.2, "value": [0, -40, 0]},
                                                 {"time": 0.5, "value": [0, 40, 0]}]}]}})
    trig = lambda t: [{"mode": "If", "parameter": t}]
    # The fight's triggers reach the morphs' players too; they are known here and do nothing.
    fight = [t for t, s in TRIGGERS_TO_STATES if s in FIGHT_STATES]
    assets.append({"type": "AnimatorController", "name": "WingsController", "fields": {
        "parameters": [{"name": n, "type": "Trigger"} for n in
                       ["InFly", "OutFly", "Running", "TakeHit"] + fight],
        "layers": [{"name": "Base Layer", "defaultState": "Rest", "states": [
            {"name": "Rest", "motion": "WingsRest"},
            {"name": "Flap", "motion": "WingsFlap"},
            {"name": "Hit", "motion": "WingsHit", "transitions": [
                {"destination": "Rest", "hasExitTime": True, "exitTime": 0.95, "duration": 0.1}]}],
            "anyStateTransitions": [
                {"destination": "Flap", "canTransitionToSelf": False, "duration": 0.1,
                 "conditions": trig("InFly")},
                {"destination": "Rest", "canTransitionToSelf": False, "duration": 0.2,
                 "conditions": trig("OutFly")},
                {"destination": "Hit", "duration": 0.05, "conditions": trig("TakeHit")}]}]}})
    wag = lambda name, length, amp: {
        "type": "AnimationClip", "name": name, "fields": {"length": length, "loop": True, "tracks": [
            {"path": "tail_wag", "rotation": [{"time": 0, "value": [0, -amp, 0]},
                                              {"time": length / 2, "value": [0, amp, 0]},
                                              {"time": length, "value": [0, -amp, 0]}]}]}}
    assets.append(wag("TailIdle", 1.6, 15))
    assets.append(wag("TailRun", 0.6, 28))
    assets.append({"type": "AnimatorController", "name": "TailController", "fields": {
        "parameters": [{"name": n, "type": "Trigger"} for n in
                       ["Running", "InFly", "TakeHit"] + fight],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "motion": "TailIdle"}, {"name": "Run", "motion": "TailRun"}],
            "anyStateTransitions": [
                {"destination": "Run", "canTransitionToSelf": False, "duration": 0.2,
                 "conditions": trig("Running")}]}]}})
    return assets


# ---------------------------------------------------------------- textures
def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def trousers_rows(height=64, width=4):
    # Row 0 is the top of the image, v = 1 (the top of the dummy).
    rows = []
    for r in range(height):
        v = 1.0 - (r + 0.5) / height
        y = v * 2.0  # height in the dummy
        if y < 0.09:
            color = (60, 60, 80, 255)        # shoes
        elif y < 0.9:
            color = (80, 130, 240, 255)      # trousers
        elif y < 0.95:
            color = (40, 60, 140, 255)       # belt
        else:
            color = (255, 255, 255, 255)
        rows.append(list(color) * width)
    return rows


# ---------------------------------------------------------------- documents
def dummy_document():
    textures = [
        {"type": "Texture", "name": "DummyDefaultAlbedo", "fields": {"color": [1, 1, 1, 1]}},
        {"type": "Texture", "name": "DummyFlatNormal", "fields": {"color": [0.5, 0.5, 1, 1]}},
        {"type": "Texture", "name": "DummyTrousersAlbedo",
         "fields": {"file": "dummy/textures/trousers_albedo.png"}},
    ]
    materials = [
        {"type": "Material", "name": "DummySkin", "fields": {
            "shader": "dent", "textures": [{"name": "_MainTex", "texture": "DummyDefaultAlbedo"}],
            "colors": [{"name": "_RimColor", "value": [1, 1, 1, 0.3]}]}},
        {"type": "Material", "name": "DummyPart", "fields": {
            "shader": "dent", "colors": [{"name": "_RimColor", "value": [1, 1, 1, 0.3]}]}},
        {"type": "Material", "name": "DummyDissolve", "fields": {
            "shader": "dissolve", "colors": [{"name": "_EdgeColor", "value": [0.4, 0.9, 1, 1]}]}},
    ]
    dummy = {"name": "Dummy", "root": {
        "name": "Dummy",
        "components": [
            {"type": "Dummy"},
            {"type": "DummyRestPose"},
            {"type": "Animator", "fields": {"controller": "DummyAnimatorController"}},
            {"type": "DummyAnimator"},
            {"type": "DummyTrousers", "fields": {
                "trousersTextureAlbedo": "DummyTrousersAlbedo",
                "trousersTextureNormal": "DummyFlatNormal",
                "defaultTextureAlbedo": "DummyDefaultAlbedo",
                "defaultTextureNormal": "DummyFlatNormal"}}],
        "children": [skeleton_object(SKELETON)]}}
    return {"assets": textures + materials, "templates": [dummy]}


def main():
    os.makedirs(os.path.join(OUT, "textures"), exist_ok=True)
    write_png(os.path.join(OUT, "textures", "trousers_albedo.png"), 4, 64, trousers_rows())
    morphs = build_morphs()
    names = [m.name for m in morphs]
    assert len(names) == len(set(names)), "morph names must be unique"
    clips = build_clips()
    docs = {
        "Dummy.json": dummy_document(),
        "MorphTemplates.json": {"templates": [m.template() for m in morphs]},
        "Morphs.json": {"assets": [m.record() for m in morphs if m.name not in EXISTING]},
        "Abilities.json": {"assets": [
            {"type": "PropertyData", "name": n,
             "fields": {"defaultValue": {"propertyType": k, "value": v, "modifactorType": 0}}}
            for n, k, v in ABILITIES]},
        "Animations.json": {"assets": [c.asset() for c in clips] + [build_controller(clips)] +
                            [build_fighting_controller(clips)] +
                            morph_controllers()},
    }
    for name, doc in docs.items():
        with open(os.path.join(OUT, name), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    print("custom morphs:", ", ".join(n for n in names if not n.startswith("Human")))
    print("new records:", ", ".join(n for n in names if n not in EXISTING))


if __name__ == "__main__":
    main()
