"""The fight arenas: a boxing ring on a round stage, with corner posts and ropes, tiered crowd
stands, banners and spotlight towers, and the fighting stage the fight runs on (Python 3
standard library only; the output is the same on every run).

The stage object sits at the middle of the ring's mat. The fighters start at its left and right
corners facing each other across the camera's view, so that on a portrait phone screen both
stay in view; the start camera looks at the whole ring from high up, the fight camera closer in.
Everything is built from flat-shaded primitives coloured through their vertex colours and batched
into one "Arena" object.
"""

import math
import random

from course_scenery import box, part

# The fight's moves: every ordinary hit draws one of these at random (trigger name, damage
# factor, the longest wait for the impact frame).
HITS = [
    ("PunchLeft", 1.0, 0.45),
    ("PunchRight", 1.0, 0.45),
    ("Kick", 1.3, 0.6),
    ("Uppercut", 1.5, 0.55),
]

# One super hit per ability that a fighting modifier of a morph names: (ability, trigger, icon
# texture, charge per attempted hit, damage factor, longest wait for the impact frame).
SUPER_HITS = [
    ("PunchSuperHit", "SuperPunch", "FightIconPunch", 0.25, 3.0, 0.9),
    ("SlamSuperHit", "SuperSlam", "FightIconSlam", 0.2, 3.5, 1.0),
    ("KickSuperHit", "SuperKick", "FightIconKick", 0.25, 3.0, 0.9),
    ("HeadButtSuperHit", "SuperHeadButt", "FightIconHeadButt", 0.25, 3.0, 0.8),
    ("SpinSuperHit", "SuperSpin", "FightIconSpin", 0.2, 3.5, 1.0),
    ("TailSuperHit", "SuperTail", "FightIconTail", 0.25, 3.0, 0.9),
    ("FlySpeed", "SuperFly", "FightIconFly", 0.2, 3.5, 1.1),
    ("SuperHit", "SuperSlam", "FightIconFist", 0.25, 3.0, 1.0),
]

RING_HALF = 3.6      # half the mat's side
RING_TOP = 0.0       # the mat's surface: the stage's height
FLOOR = -0.9         # the arena floor around the ring
START_X = 3.0        # the fighters' start points, left and right of the middle

PALETTES = {
    "FightArena01": {
        "mat": "#3f7fe8", "mat_edge": "#f4f1ff", "logo": "#ffd23f", "apron": "#2a2f5a",
        "floor": "#3b2f63", "floor_ring": "#5b4a96", "posts": ["#e8493a", "#2f8fe0"],
        "ropes": ["#ff5a5a", "#ffffff", "#4aa3ff"], "stand": "#4a3f7a", "stand_step": "#5d5196",
        "crowd": ["#ff8fa3", "#ffd23f", "#7ee0c3", "#8fb8ff", "#ffb36b", "#d9a3ff", "#ffffff"],
        "banners": ["#ff5a5a", "#ffd23f", "#4aa3ff", "#7ee081"], "lamp": "#fff3b0",
        "tower": "#2b2b40",
    },
    "FightArena02": {
        "mat": "#e8493a", "mat_edge": "#fff4dc", "logo": "#1d3557", "apron": "#503024",
        "floor": "#2d5a5a", "floor_ring": "#3f7a72", "posts": ["#ffd23f", "#06d6a0"],
        "ropes": ["#ffd23f", "#ffffff", "#06d6a0"], "stand": "#2f4f60", "stand_step": "#3e6678",
        "crowd": ["#ffb36b", "#ffe08a", "#9de0ff", "#ff8fc8", "#b5f07a", "#ffffff", "#c9b3ff"],
        "banners": ["#06d6a0", "#ffd23f", "#ff6b6b", "#4aa3ff"], "lamp": "#ffe6a8",
        "tower": "#1f2f3a",
    },
}


def r3(v):
    return [round(c, 3) for c in v]


def ring(p):
    parts = [
        # The mat with its light border and a logo disc in the middle.
        box("Mat", [RING_HALF * 2, 0.12, RING_HALF * 2], [0, RING_TOP - 0.06, 0], p["mat"]),
        box("MatEdgeFront", [RING_HALF * 2 + 0.2, 0.13, 0.22],
            [0, RING_TOP - 0.055, -RING_HALF], p["mat_edge"]),
        box("MatEdgeBack", [RING_HALF * 2 + 0.2, 0.13, 0.22], [0, RING_TOP - 0.055, RING_HALF],
            p["mat_edge"]),
        box("MatEdgeLeft", [0.22, 0.13, RING_HALF * 2], [-RING_HALF, RING_TOP - 0.055, 0],
            p["mat_edge"]),
        box("MatEdgeRight", [0.22, 0.13, RING_HALF * 2], [RING_HALF, RING_TOP - 0.055, 0],
            p["mat_edge"]),
        part("Logo", "cylinder", [0, RING_TOP - 0.045, 0.6], p["logo"],
             radius=1.0, height=0.1, segments=20),
        part("LogoInner", "cylinder", [0, RING_TOP - 0.04, 0.6], p["mat"], radius=0.7,
             height=0.1, segments=20),
        # The apron below the mat, down to the arena floor.
        box("Apron", [RING_HALF * 2 + 0.3, RING_TOP - FLOOR - 0.12, RING_HALF * 2 + 0.3],
            [0, (RING_TOP - 0.12 + FLOOR) / 2.0, 0], p["apron"]),
        # Steps up to the ring at the front.
        box("StepLow", [1.6, 0.3, 0.5], [-2.4, FLOOR + 0.15, -RING_HALF - 0.55], p["apron"]),
        box("StepHigh", [1.6, 0.6, 0.4], [-2.4, FLOOR + 0.3, -RING_HALF - 0.3], p["apron"]),
    ]
    corners = [(-1, -1), (1, -1), (-1, 1), (1, 1)]
    for i, (sx, sz) in enumerate(corners):
        x, z = sx * RING_HALF, sz * RING_HALF
        colour = p["posts"][0] if sx < 0 else p["posts"][1]
        parts.append(part("Post{0}".format(i), "cylinder", [x, RING_TOP + 0.8, z], colour,
                          radius=0.11, height=1.6, segments=8))
        parts.append(part("PostCap{0}".format(i), "sphere", [x, RING_TOP + 1.65, z], "#ffffff",
                          radius=0.15, subdivisions=1))
        parts.append(box("PostPad{0}".format(i), [0.3, 1.1, 0.3], [x, RING_TOP + 0.75, z],
                         colour))
    # Three ropes along the back and both sides; the front stays open toward the camera.
    for k, height in enumerate((0.45, 0.85, 1.25)):
        colour = p["ropes"][k]
        y = RING_TOP + height
        parts.append(box("RopeBack{0}".format(k), [RING_HALF * 2, 0.06, 0.06], [0, y, RING_HALF],
                         colour))
        for side, sx in (("Left", -1), ("Right", 1)):
            parts.append(box("Rope{0}{1}".format(side, k), [0.06, 0.06, RING_HALF * 2],
                             [sx * RING_HALF, y, 0], colour))
        # The front ropes hang low, under the fighters' knees as the camera sees them.
        if k == 0:
            parts.append(box("RopeFront", [RING_HALF * 2, 0.05, 0.05],
                             [0, RING_TOP + 0.3, -RING_HALF], colour))
    return parts


def floor(p):
    return [
        part("Floor", "cylinder", [0, FLOOR - 0.5, 2.0], p["floor"], radius=26.0, height=1.0,
             segments=28),
        part("FloorRing", "cylinder", [0, FLOOR - 0.48, 0], p["floor_ring"], radius=6.4,
             height=1.0, segments=28),
    ]


def stands(p, rng):
    """Tiered stands behind the ring and at its sides, filled with a bobbing-free crowd."""
    parts = []
    rows = 4
    for side, (cx, cz, yaw, width) in {"Back": (0.0, 8.5, 0.0, 20.0),
                                       "Left": (-9.5, 2.0, -90.0, 12.0),
                                       "Right": (9.5, 2.0, 90.0, 12.0)}.items():
        yaw_r = math.radians(yaw)
        fwd = (math.sin(yaw_r), math.cos(yaw_r))   # away from the ring
        right = (math.cos(yaw_r), -math.sin(yaw_r))
        for row in range(rows):
            depth = row * 1.3
            top = FLOOR + 0.6 + row * 0.75
            x = cx + fwd[0] * depth
            z = cz + fwd[1] * depth
            colour = p["stand"] if row % 2 == 0 else p["stand_step"]
            parts.append(box("Stand{0}{1}".format(side, row), [width, top - FLOOR + 1.0, 1.3],
                             [x, (top + FLOOR - 1.0) / 2.0, z], colour, rotation=[0, yaw, 0]))
            seats = int(width / 0.9)
            for s in range(seats):
                if rng.random() < 0.18:
                    continue
                along = -width / 2.0 + 0.45 + s * 0.9 + (rng.random() - 0.5) * 0.2
                px = x + right[0] * along
                pz = z + right[1] * along
                body = rng.choice(p["crowd"])
                height = 0.5 + rng.random() * 0.15
                # A box body and a 20-sided head: the crowd is most of the arena's triangles.
                parts.append(box("Fan{0}{1}_{2}".format(side, row, s), [0.42, height, 0.3],
                                 r3([px, top + height / 2.0 + 0.05, pz]), body,
                                 rotation=[0, yaw, 0]))
                parts.append(part("FanHead{0}{1}_{2}".format(side, row, s), "sphere",
                                  r3([px, top + height + 0.22, pz]), "#f2c9a0", radius=0.16,
                                  subdivisions=0))
        # The wall behind the top row.
        depth = rows * 1.3
        parts.append(box("StandWall" + side, [width, 4.0, 0.4],
                         r3([cx + fwd[0] * depth, FLOOR + 2.0 + rows * 0.6, cz + fwd[1] * depth]),
                         p["tower"], rotation=[0, yaw, 0]))
    return parts


def banners(p):
    parts = []
    colours = p["banners"]
    for i in range(6):
        x = -7.5 + i * 3.0
        colour = colours[i % len(colours)]
        parts.append(box("Banner{0}".format(i), [2.2, 1.4, 0.08], [x, FLOOR + 6.3, 13.4], colour))
        parts.append(box("BannerStripe{0}".format(i), [2.2, 0.22, 0.1], [x, FLOOR + 5.85, 13.38],
                         "#ffffff"))
        parts.append(part("BannerStar{0}".format(i), "sphere", [x, FLOOR + 6.45, 13.34],
                          "#ffffff", radius=0.26, subdivisions=0))
    return parts


def spotlights(p):
    """Four light towers around the ring, their lamps tipped toward the mat."""
    parts = []
    for i, (x, z) in enumerate(((-7.0, -4.5), (7.0, -4.5), (-7.5, 7.0), (7.5, 7.0))):
        parts.append(part("Tower{0}".format(i), "cylinder", [x, FLOOR + 3.5, z], p["tower"],
                          radius=0.14, height=7.0, segments=6))
        parts.append(box("LampFrame{0}".format(i), [1.6, 0.7, 0.5], [x, FLOOR + 7.1, z],
                         p["tower"]))
        yaw = math.degrees(math.atan2(-x, -z))
        for k in (-0.45, 0.0, 0.45):
            lx = x + math.cos(math.radians(yaw)) * k
            lz = z - math.sin(math.radians(yaw)) * k
            parts.append(part("Lamp{0}_{1}".format(i, int((k + 1) * 10)), "cylinder",
                              r3([lx, FLOOR + 7.1, lz]), p["lamp"], radius=0.2, height=0.56,
                              segments=10, rotation=[60, round(yaw, 2), 0]))
    return parts


def camera(name, ident, position, pitch, fov):
    return {"name": name, "id": ident, "position": position, "rotation": [pitch, 0, 0],
            "components": [{"type": "Camera", "fields": {
                "rendered": False, "fieldOfView": fov, "nearClipPlane": 0.3,
                "farClipPlane": 90}}]}


def finish_effect():
    return {"name": "FinishConfetti", "id": "finishConfetti", "position": [0, 0.3, 1.4],
            "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", "fields": {
                "duration": 0.8, "looping": False, "playOnAwake": False, "startLifetime": 2.4,
                "startSpeed": 6.5, "startSize": 0.16, "startColor": [1.0, 0.85, 0.25, 1.0],
                "gravityModifier": 0.7, "maxParticles": 220, "emissionEnabled": False,
                "bursts": [{"time": 0, "count": 110}, {"time": 0.35, "count": 90}],
                "shapeRadius": 0.8, "coneAngle": 40, "endSizeMultiplier": 0.6,
                "fadeOut": True}}]}


def fighter_slot(is_player, x, colour, stats):
    return {
        "isPlayer": is_player,
        "startPoint": [x, 0, 0],
        "fighterStats": stats,
        "color": colour,
        "superHit\u0421hance": 10,
    }


def combo_maker():
    return {
        "templateButton": "HitButton",
        "hitsList": [{"id": i, "animationName": n, "damageMultiplier": m, "duration": d}
                     for i, (n, m, d) in enumerate(HITS)],
        "superHitsList": [{"propertyData": a, "animationName": n, "openedDelay": o,
                           "damageMultiplier": m, "sprite": s, "duration": d}
                          for a, n, s, o, m, d in SUPER_HITS],
    }


PLAYER_STATS = {"maxHealth": 100, "attackStrength": 10, "attackDelay": 1.5,
                "movementSpeed": 0.4, "attackRange": 1.35}
BOT_STATS = {"maxHealth": 120, "attackStrength": 6, "attackDelay": 1.4, "movementSpeed": 0.4,
             "attackRange": 1.35}


def stage(bot_stats):
    return {
        "name": "FightingStage",
        "position": [0, RING_TOP, 0],
        "components": [
            {"type": "FightingStage", "fields": {
                "fighterTemplate": "Fighter",
                "fighterSlots": [fighter_slot(True, -START_X, "#3f9fff", PLAYER_STATS),
                                 fighter_slot(False, START_X, "#ff5a5a", bot_stats)],
                "startCameraPosition": {"ref": "startCamera"},
                "fightCameraPosition": {"ref": "fightCamera"},
                "fightingAnimatorController": "FightingAnimatorController",
                "finishPS": {"ref": "finishConfetti"},
                "comboMaker": {"ref": "comboMaker"},
            }},
            {"type": "DummyCreator"},
            dict({"type": "ComboMaker", "id": "comboMaker"}, fields=combo_maker()),
        ],
        "children": [
            # Portrait views: the whole ring from high up, then the two fighters closer in.
            camera("StartCamera", "startCamera", [0, 6.8, -12.5], 24, 50),
            camera("FightCamera", "fightCamera", [0, 2.6, -8.2], 9, 42),
            finish_effect(),
        ],
    }


ARENAS = {
    "FightArena01": {"seed": 7001, "bot": BOT_STATS},
    "FightArena02": {"seed": 7002, "bot": dict(BOT_STATS, maxHealth=140, attackDelay=1.3)},
}


def arena_template(name):
    spec = ARENAS[name]
    p = PALETTES[name]
    rng = random.Random(spec["seed"])
    look = ring(p) + floor(p) + stands(p, rng) + banners(p) + spotlights(p)
    return {"name": name, "root": {
        "name": name,
        "components": [{"type": "Level", "fields": {"levelType": 1}}],
        "children": [
            {"name": "Arena", "components": [{"type": "StaticBatch"}], "children": look},
            stage(spec["bot"]),
        ]}}
