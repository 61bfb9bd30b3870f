#!/usr/bin/env python3
"""Writes the fight's fighter and effects (Python 3 standard library only; the output is the
same on every run):

- content/templates/fight/Fighter.json: the fighter template (a `Fighter` root the dummy is
  parented to), its stun effect (stars circling over the head) and the hit effects;
- content/data/PoolsFight.json: the object pools the hit effects are taken from;
- content/data/FightFeedbacks.json: the impact-frame data of the hit animations, each placing
  effects from those pools at a socket of the striking dummy (the fist, the foot, the head).

The hit clips name these impact assets on their impact frames (tools/dummy/make_dummy_content.py).
Usage: make_fight_content.py [content folder]
"""

import json
import math
import pathlib
import sys

# Socket kinds of the dummy (where an effect is placed).
NONE, HEAD, LEFT_HAND, RIGHT_HAND, RIGHT_FOOT, SPINE = 0, 3, 4, 5, 7, 1

HIT_POOL = "FightHitPool"
SUPER_POOL = "FightSuperHitPool"
SPARK_POOL = "FightSparkPool"

# Impact data: name -> list of (socket, offset, pool, rotateFace). The clip that uses each is
# listed in tools/dummy/make_dummy_content.py.
IMPACTS = {
    "HitImpactLeftHand": [(LEFT_HAND, [0, 0, 0.1], HIT_POOL, False)],
    "HitImpactRightHand": [(RIGHT_HAND, [0, 0, 0.1], HIT_POOL, False)],
    "HitImpactRightFoot": [(RIGHT_FOOT, [0, 0, 0.1], HIT_POOL, False)],
    # Super hits: a big burst in front of the body and sparks at the striking part.
    "SuperImpactHands": [(NONE, [0, 1.0, 0.7], SUPER_POOL, True),
                         (RIGHT_HAND, [0, 0, 0], SPARK_POOL, False),
                         (LEFT_HAND, [0, 0, 0], SPARK_POOL, False)],
    "SuperImpactFoot": [(NONE, [0, 0.9, 0.7], SUPER_POOL, True),
                        (RIGHT_FOOT, [0, 0, 0], SPARK_POOL, False)],
    "SuperImpactHead": [(NONE, [0, 1.3, 0.6], SUPER_POOL, True),
                        (HEAD, [0, 0.1, 0.15], SPARK_POOL, False)],
    "SuperImpactBody": [(NONE, [0, 1.0, 0.7], SUPER_POOL, True),
                        (SPINE, [0, 0, 0], SPARK_POOL, False)],
}


def particles(**fields):
    base = {"looping": False, "rateOverTime": 0, "fadeOut": True}
    base.update(fields)
    return {"type": "ParticleSystem", "fields": base}


def effect(name, *systems):
    root = {"name": name, "components": [systems[0], {"type": "PoolFx"}]}
    if len(systems) > 1:
        root["children"] = [{"name": name + "Layer{0}".format(i), "components": [s]}
                            for i, s in enumerate(systems[1:], 1)]
    return {"name": name, "root": root}


def star(index, count, radius):
    a = 2.0 * math.pi * index / count
    return {"name": "Star{0}".format(index),
            "position": [round(math.cos(a) * radius, 3), 0, round(math.sin(a) * radius, 3)],
            "rotation": [0, round(-math.degrees(a), 2), 45],
            "components": [
                {"type": "MeshFilter", "fields": {"shape": {
                    "kind": "box", "size": [0.09, 0.09, 0.03], "color": [1.0, 0.86, 0.2, 1.0]}}},
                {"type": "MeshRenderer", "fields": {"materials": ["SceneryLit"]}}]}


def templates():
    fighter = {"name": "Fighter", "root": {
        "name": "Fighter",
        "components": [{"type": "Fighter", "fields": {"stunFxTemplate": "StunFx"}}]}}
    stun = {"name": "StunFx", "root": {
        "name": "StunFx",
        "components": [particles(looping=True, duration=1.0, startLifetime=0.6, startSpeed=0.5,
                                 startSize=0.07, startColor="#fff3a0", rateOverTime=14,
                                 shapeRadius=0.25, coneAngle=180, maxParticles=24)],
        "children": [{"name": "Stars", "position": [0, 0.28, 0],
                      "children": [star(i, 5, 0.26) for i in range(5)]}]}}
    hit = effect("FightHitFx",
                 particles(duration=0.15, startLifetime=0.3, startSpeed=4.5, startSize=0.14,
                           startColor="#ffffff", bursts=[{"time": 0, "count": 14}],
                           shapeRadius=0.05, coneAngle=180, endSizeMultiplier=0.2,
                           maxParticles=20),
                 particles(duration=0.15, startLifetime=0.22, startSpeed=1.2, startSize=0.4,
                           startColor="#ffd23f", bursts=[{"time": 0, "count": 3}],
                           shapeRadius=0.02, coneAngle=180, endSizeMultiplier=1.8,
                           maxParticles=4))
    superhit = effect("FightSuperHitFx",
                      particles(duration=0.3, startLifetime=0.7, startSpeed=6.0, startSize=0.2,
                                startColor="#ff8a3d", gravityModifier=0.8,
                                bursts=[{"time": 0, "count": 40}], shapeRadius=0.2,
                                coneAngle=180, endSizeMultiplier=0.3, maxParticles=48),
                      particles(duration=0.3, startLifetime=0.4, startSpeed=1.5, startSize=0.55,
                                startColor="#ffe27a", bursts=[{"time": 0, "count": 3}],
                                shapeRadius=0.05, coneAngle=180, endSizeMultiplier=1.8,
                                maxParticles=4))
    spark = effect("FightSparkFx",
                   particles(duration=0.2, startLifetime=0.4, startSpeed=3.0, startSize=0.09,
                             startColor="#fff6c8", bursts=[{"time": 0, "count": 16}],
                             shapeRadius=0.08, coneAngle=180, endSizeMultiplier=0.3,
                             maxParticles=20))
    return [fighter, stun, hit, superhit, spark]


def pools():
    return [
        {"type": "ObjectPool", "name": HIT_POOL,
         "fields": {"template": "FightHitFx", "size": 6, "canGrow": True}},
        {"type": "ObjectPool", "name": SUPER_POOL,
         "fields": {"template": "FightSuperHitFx", "size": 2, "canGrow": True}},
        {"type": "ObjectPool", "name": SPARK_POOL,
         "fields": {"template": "FightSparkFx", "size": 4, "canGrow": True}},
    ]


def feedbacks():
    return [{"type": "HitAnimationEventData", "name": name, "fields": {"feedbacks": [
        {"socket": s, "offset": o, "name": pool, "rotateFace": face} for s, o, pool, face in entries
    ]}} for name, entries in IMPACTS.items()]


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1) + "\n")


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parents[2] / "content"
    write(content / "templates" / "fight" / "Fighter.json", {
        "comment": "The fighter and the fight's effects, written by tools/fight/make_fight_content.py.",
        "templates": templates()})
    write(content / "data" / "PoolsFight.json", {
        "comment": "Pools of the fight's hit effects, written by tools/fight/make_fight_content.py.",
        "assets": pools()})
    write(content / "data" / "FightFeedbacks.json", {
        "comment": "Impact frames of the hit animations, written by tools/fight/make_fight_content.py.",
        "assets": feedbacks()})


if __name__ == "__main__":
    main()
