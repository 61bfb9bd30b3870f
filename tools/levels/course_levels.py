"""The levels: each course as a list of items, its look and the flasks it offers; the level lists
of every content version (Python 3 standard library only).

Course items (lengths in world units; a racer runs about 7 units a second on the road):
  ("road", length, {"bend": degrees (negative: left), "hill": height,
                    "mines": n, "elements": n, "stones": n, "dna": rows})
  ("pool", length)  ("wall",)  ("hole", length)  ("brick", length)  ("rope", length)
  ("trav", length)
  ("fork", left items, right items, "join" | "apart")
The start road comes first and the finish last by themselves ("apart" forks end each branch
with its own finish).

Ingredient types: 0 Open, 1 Closed, 3 New (the level unlocks it through the progress widget).
"""

OPEN, CLOSED, NEW = 0, 1, 3
THREE_BOTS = [0.12, 0.88, 0.3]

SKIES = [
    # name, top, horizon, bottom
    ("SkyDay", "#5caeff", "#d2eeff", "#f2e6d2"),
    ("SkyWarm", "#ff9e5c", "#ffe2bf", "#f2d2c0"),
    ("SkyArena", "#4a3a8c", "#e0b0d0", "#302040"),
    ("SkyMint", "#46c3b4", "#d6f7ea", "#e8f2dc"),
    ("SkyDusk", "#6a5acd", "#ffc7a8", "#f0d0c8"),
    ("SkyCandy", "#ff8fc8", "#ffe3f1", "#f6e6f0"),
]
FOG = {"SkyDay": "#cfe9fb", "SkyWarm": "#ffe0c2", "SkyMint": "#d4f3e6", "SkyDusk": "#f6cdb8",
       "SkyCandy": "#fbdcec"}


def level(number, course, ingredients, sky, brings, bots=None, name=None):
    entry = {
        "name": name or "Level{0:02d}".format(number),
        "template": "Course{0:02d}".format(number) if name is None else "Course" + name,
        "course": course,
        "ingredients": ingredients,
        "sky": sky,
        "fog": FOG[sky],
        "brings": brings,
    }
    if bots:
        entry["bots"] = bots
    return entry


LEVELS = [
    level(1, [("road", 60), ("pool", 16), ("road", 56, {"bend": 20})],
          [("Frog", OPEN), ("Cheetah", OPEN), ("Duck", OPEN), ("Shark", CLOSED)], "SkyDay",
          "road and one pool"),
    level(2, [("road", 44, {"bend": -25, "hill": 0.8}), ("wall",), ("road", 38, {"bend": 25}),
              ("pool", 14), ("road", 40)],
          [("Gecko", OPEN), ("Frog", OPEN), ("Cheetah", OPEN), ("Kangaroo", CLOSED)], "SkyWarm",
          "climbing wall, bends and a hill"),
    level(3, [("road", 30, {"bend": 20}), ("hole", 8), ("road", 28, {"bend": -30}), ("wall",),
              ("road", 24), ("hole", 10), ("road", 30, {"hill": 1.0})],
          [("Bird", OPEN), ("Gecko", OPEN), ("Shark", OPEN), ("Cheetah", OPEN),
           ("Rocket", CLOSED)], "SkyMint", "holes to fly over"),
    level(4, [("road", 30, {"bend": -20}), ("brick", 24), ("pool", 16),
              ("road", 28, {"bend": 30, "hill": 0.8}), ("hole", 9), ("road", 24),
              ("brick", 22)],
          [("Gorilla", OPEN), ("Crab", OPEN), ("Frog", OPEN), ("Bird", OPEN), ("Bull", NEW),
           ("Rhino", CLOSED)], "SkyDay", "brick walls to punch; unlocks Bull"),
    level(5, [("road", 30, {"mines": 2}),
              ("fork", [("pool", 18), ("road", 10)], [("wall",)], "join"),
              ("road", 24, {"bend": 25, "mines": 2}), ("brick", 22), ("road", 20)],
          [("Seal", OPEN), ("Kangaroo", OPEN), ("Gorilla", OPEN), ("Duck", OPEN),
           ("Dragon", CLOSED)], "SkyDusk", "first fork (pool or wall) and mines"),
    level(6, [("road", 28, {"bend": 20}), ("rope", 12), ("road", 26, {"mines": 2, "bend": -20}),
              ("fork", [("hole", 10), ("road", 12)], [("pool", 16)], "join"),
              ("road", 24, {"elements": 2}), ("rope", 14), ("road", 20)],
          [("Alien", OPEN), ("Bird", OPEN), ("Shark", OPEN), ("Cheetah", OPEN),
           ("Dragon", CLOSED)], "SkyCandy", "tightropes and road elements"),
    level(7, [("road", 32, {"hill": 1.2, "stones": 2}), ("wall",),
              ("road", 26, {"bend": -30, "mines": 2}),
              ("fork", [("hole", 10), ("road", 14)], [("brick", 24)], "join"),
              ("road", 26, {"stones": 2, "bend": 25}), ("pool", 16), ("road", 24)],
          [("Bird", OPEN), ("Crab", OPEN), ("Bull", OPEN), ("Ostrich", OPEN), ("Rhino", CLOSED)],
          "SkyWarm", "falling stones, hills and three bots", bots=THREE_BOTS),
    level(8, [("road", 28, {"bend": 25, "mines": 1}), ("trav", 18),
              ("road", 26, {"elements": 2, "hill": 0.8}), ("wall",), ("road", 22),
              ("trav", 16), ("road", 30, {"bend": -25, "stones": 1}), ("pool", 18),
              ("road", 34)],
          [("Gecko", OPEN), ("Bull", OPEN), ("Ostrich", OPEN), ("Seal", OPEN), ("Turtle", NEW),
           ("Robot", CLOSED)], "SkyMint", "travolators; unlocks Turtle"),
    level(9, [("road", 36, {"dna": 2}), ("pool", 16), ("road", 30, {"bend": -25, "mines": 2}),
              ("wall",), ("road", 30, {"bend": 25, "elements": 2}),
              ("fork", [("rope", 12), ("road", 20, {"dna": 1}), ("hole", 10), ("road", 14)],
               [("brick", 24), ("road", 20, {"dna": 1, "bend": 15}), ("wall",), ("road", 12)],
               "apart")],
          [("Turtle", OPEN), ("Kangaroo", OPEN), ("Cheetah", OPEN), ("Crab", OPEN),
           ("Rocket", CLOSED)], "SkyDay", "DNA pick-ups and a fork with two finishes"),
    level(10, [("road", 32, {"bend": 20, "dna": 1, "mines": 2}), ("hole", 10),
               ("road", 24, {"elements": 2}), ("wall",), ("road", 24, {"bend": -30}),
               ("fork", [("pool", 18), ("road", 10)], [("hole", 12), ("road", 8)], "join"),
               ("road", 26, {"stones": 2, "dna": 1}), ("brick", 24), ("rope", 14), ("road", 22)],
          [("Alien", OPEN), ("Gorilla", OPEN), ("Duck", OPEN), ("Bird", OPEN), ("Kangaroo", OPEN),
           ("Robot", CLOSED)], "SkyDusk", "a long mixed course", bots=THREE_BOTS),
    level(11, [("road", 30, {"hill": 1.0, "mines": 2}), ("pool", 18),
               ("road", 26, {"bend": 30, "dna": 1}),
               ("fork", [("wall",), ("road", 10)], [("rope", 14), ("road", 12)], "join"),
               ("road", 24, {"elements": 2, "bend": -20}), ("trav", 18), ("brick", 24),
               ("road", 24, {"stones": 2}), ("hole", 10), ("road", 22)],
          [("Seal", OPEN), ("Crab", OPEN), ("Gecko", OPEN), ("Ostrich", OPEN), ("Dragon", CLOSED)],
          "SkyCandy", "a wall-or-rope fork and a longer run"),
    level(12, [("road", 30, {"bend": -20, "dna": 1}), ("brick", 24), ("wall",),
               ("road", 24, {"mines": 3}), ("pool", 18),
               ("fork", [("hole", 12), ("road", 12)], [("trav", 18)], "join"),
               ("road", 26, {"bend": 25, "stones": 2, "dna": 1}), ("rope", 14),
               ("road", 22, {"elements": 2}), ("brick", 22), ("road", 20)],
          [("Bull", OPEN), ("Turtle", OPEN), ("Frog", OPEN), ("Alien", OPEN), ("Hippo", NEW),
           ("Rhino", CLOSED)], "SkyWarm", "two brick walls and a belt fork; unlocks Hippo"),
    level(13, [("road", 24, {"dna": 2, "mines": 2}), ("hole", 10), ("road", 22, {"bend": 30}),
               ("fork", [("pool", 18), ("road", 12)], [("wall",), ("road", 8)], "join"),
               ("road", 24, {"elements": 3, "hill": 1.0}), ("trav", 16),
               ("road", 22, {"bend": -30, "stones": 2}),
               ("fork", [("brick", 22), ("road", 10)], [("rope", 14), ("road", 10)], "join"),
               ("road", 24, {"dna": 1})],
          [("Hippo", OPEN), ("Kangaroo", OPEN), ("Bird", OPEN), ("Shark", OPEN),
           ("Rocket", CLOSED)], "SkyMint", "two forks in one course", bots=THREE_BOTS),
    level(14, [("road", 30, {"bend": 25, "mines": 2}), ("wall",), ("road", 20, {"dna": 1}),
               ("hole", 12), ("road", 24, {"elements": 2, "bend": -25}), ("pool", 18),
               ("road", 22, {"stones": 2}),
               ("fork", [("rope", 14), ("road", 14, {"dna": 1}), ("hole", 10), ("road", 12)],
                [("brick", 24), ("road", 14, {"mines": 2}), ("pool", 14), ("road", 10)],
                "apart")],
          [("Alien", OPEN), ("Gecko", OPEN), ("Hippo", OPEN), ("Seal", OPEN), ("Cheetah", OPEN),
           ("Dragon", CLOSED)], "SkyDusk", "a long fork with two finishes"),
    level(15, [("road", 32, {"hill": 1.2, "dna": 2}), ("trav", 18), ("brick", 24),
               ("road", 24, {"bend": -30, "mines": 3}), ("wall",), ("road", 20),
               ("fork", [("hole", 12), ("road", 10)], [("pool", 18)], "join"),
               ("road", 24, {"stones": 3, "bend": 25}), ("rope", 14),
               ("road", 22, {"elements": 3, "dna": 1}), ("wall",), ("road", 22)],
          [("Crab", OPEN), ("Turtle", OPEN), ("Ostrich", OPEN), ("Bird", OPEN), ("Robot", CLOSED)],
          "SkyCandy", "every obstacle kind, three bots", bots=THREE_BOTS),
    level(16, [("road", 22, {"bend": 20, "dna": 2, "mines": 2}), ("pool", 18),
               ("road", 30, {"elements": 2, "bend": -25}),
               ("fork", [("wall",), ("road", 12)], [("brick", 24)], "join"),
               ("road", 18, {"stones": 2, "dna": 1}), ("trav", 18),
               ("road", 22, {"bend": 30, "mines": 3}),
               ("fork", [("pool", 18), ("road", 8)], [("hole", 12), ("road", 10)], "join"),
               ("brick", 24)],
          [("Hippo", OPEN), ("Duck", OPEN), ("Kangaroo", OPEN), ("Alien", OPEN), ("Penguin", NEW),
           ("Rhino", CLOSED)], "SkyDay", "the longest course, two forks; unlocks Penguin",
          bots=THREE_BOTS),
    level(0, [("road", 34, {"bend": 15}),
              ("fork", [("pool", 16), ("road", 10)], [("road", 26, {"bend": 20})], "join"),
              ("road", 26), ("pool", 14)],
          [("Frog", OPEN), ("Shark", OPEN), ("Cheetah", OPEN), ("Seal", CLOSED)], "SkyMint",
          "an early fork: pool or straight road", name="SplitLevel01"),
    level(0, [("road", 30, {"bend": -20}),
              ("fork", [("hole", 10), ("road", 12)], [("wall",), ("road", 8)], "join"),
              ("road", 26, {"mines": 2}), ("wall",), ("road", 20)],
          [("Gecko", OPEN), ("Bird", OPEN), ("Kangaroo", OPEN), ("Gorilla", CLOSED)], "SkyWarm",
          "a fork: fly or climb", name="SplitLevel02"),
]

# Fight levels: name, arena template (tools/levels/fight_arenas.py), fog, sky, flasks. Every open
# flask brings a super hit, each for another body region, so any two injections give two buttons.
FIGHT_LEVELS = [
    ("FightLevel01", "FightArena01", "#e0b0d0", "SkyArena",
     [("Gorilla", OPEN), ("Kangaroo", OPEN), ("Bird", OPEN), ("Bull", CLOSED)]),
    ("FightLevel02", "FightArena02", "#e0b0d0", "SkyArena",
     [("Crab", OPEN), ("Turtle", OPEN), ("Kangaroo", OPEN), ("Rhino", CLOSED)]),
]


def numbered(*numbers):
    return ["Level{0:02d}".format(n) for n in numbers]


CONTAINERS = [
    # version (A, B, C, D, E, Split, Fight), repeatStartLevelNumber, levels
    (0, 3, numbered(*range(1, 13))),
    (1, 2, numbered(1, 2, 3, 4, 6, 5, 7, 8, 10, 9, 11, 12)),
    (2, 3, numbered(1, 3, 2, 4, 5, 7, 6, 8, 9, 11, 10, 12)),
    (3, 1, numbered(*range(1, 14))),
    (4, 2, numbered(1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 12, 14, 13)),
    (5, 2, ["Level01", "SplitLevel01", "Level02", "Level04", "SplitLevel02", "Level05",
            "Level07", "Level08", "Level09", "Level10", "Level11", "Level12"]),
    # The default: a fight as the 4th level and another after the 10th.
    (6, 3, numbered(1, 2, 3) + ["FightLevel01"] + numbered(*range(4, 10)) + ["FightLevel02"] +
     numbered(*range(10, 17))),
]
