"""The course pieces the generator lays out: one function per segment kind, each returning the
segment's local curve, its components and its scenery (Python 3 standard library only).

A piece is a dict:
  kind        the segment kind (road, pool, wall, ramp, hole, brick, rope, travolator)
  anchors     the curve's anchors in the segment's local space (start (0,0,0) heading +Z, the
              last two anchors level)
  behaviour   the behaviour asset racers get on it
  ability     the ability (PropertyData) it tests
  width       the lane width
  marker      the RoadSegment kind (RoadSegmentType) or None
  stopper     True when it carries a brick wall (marked RoadStopper)
  tile        the road tile (a box MeshShape) and its material
  modificators  extra components (PathRotation, PathCurvePosition)
  props       instances placed in the segment's local space: (template, local position,
              local yaw, scale or None); scenery that stands still goes under the level's
              batched "Scenery" object, obstacles stay below the segment
  obstacles   instances that act on racers, below the segment: (template, local position,
              local yaw)
  seconds     an estimate of the running time on it, for the level summary
"""

import math

from course_geometry import Curve, arc_anchors, round3

LANE = 4.5
ROPE_LANE = 3.0
TILE = 2.0
ROAD_RATE = 7.0  # units per second on the road with the default abilities

# Speed factors of the default abilities (content/data/Abilities.json and
# content/dummy/Abilities.json), for the running time estimate only.
RATE = {
    "RoadSpeed": 1.0,
    "WallSpeed": 0.5,
    "FlySpeed": 0.4,
    "SwimSpeed": 0.5,
    "RopeSpeed": 0.6,
    "TravolatorSpeed": 0.7,
}

ROAD, WALL, HOLE, POOL, BRICK_WALL, NONE = 0, 1, 2, 3, 4, 5


def tile(width, height, color):
    return {"kind": "box", "size": [width, height, TILE], "color": color}


WHITE = [1.0, 1.0, 1.0, 1.0]


def _piece(kind, anchors, behaviour, ability, marker, material, width=LANE, height=0.4):
    curve = Curve(anchors)
    return {
        "kind": kind,
        "anchors": anchors,
        "behaviour": behaviour,
        "ability": ability,
        "width": width,
        "marker": marker,
        "stopper": False,
        "tile": tile(width, height, WHITE),
        "material": material,
        "offset": [0.0, -height / 2.0, 0.0],
        "center": None,
        "modificators": [],
        "props": [],
        "obstacles": [],
        "curve": curve,
        "seconds": curve.length / (ROAD_RATE * RATE[ability]),
    }


def side_rails(piece, rng, trees=True, rails=True, start=0.0, end=None):
    """Rails along both lane edges and scenery beyond them, spaced along the curve."""
    curve = piece["curve"]
    end = curve.length if end is None else end
    half = piece["width"] / 2.0
    d = start + 1.0
    while rails and d < end - 0.9:
        point, tangent = curve.at(d)
        yaw = _yaw(tangent)
        for side in (-1.0, 1.0):
            offset = _across(tangent, side * (half + 0.25))
            piece["props"].append(("LaneRail", _add(point, offset), yaw, None))
        d += 2.0
    d = start + 2.0 + rng.random() * 2.0
    while trees and d < end - 1.0:
        point, tangent = curve.at(d)
        for side in (-1.0, 1.0):
            roll = rng.random()
            gap = half + 1.6 + rng.random() * 3.5
            position = _add(point, _across(tangent, side * gap))
            position = (position[0], 0.0 if position[1] < 0.0 else position[1], position[2])
            yaw = rng.random() * 360.0
            if roll < 0.45:
                name = "TreeRound" if rng.random() < 0.5 else "TreeCone"
            elif roll < 0.65:
                name = "Rock"
            elif roll < 0.8:
                name = "Bush"
            elif roll < 0.92:
                name = "Fence"
                yaw = _yaw(tangent)
            else:
                name = "Flowers"
            s = 0.8 + rng.random() * 0.5
            piece["props"].append((name, position, yaw, [s, s, s]))
        d += 3.0 + rng.random() * 3.0


def _yaw(tangent):
    return math.degrees(math.atan2(tangent[0], tangent[2]))


def _across(tangent, amount):
    """A sideways offset (+ right) perpendicular to a tangent, kept level."""
    m = math.hypot(tangent[0], tangent[2])
    if m < 1e-6:
        return (amount, 0.0, 0.0)
    return (tangent[2] / m * amount, 0.0, -tangent[0] / m * amount)


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def road(length, bend=0.0, hill=0.0, rise=0.0, rng=None, scenery=True):
    piece = _piece("road", arc_anchors(length, bend, rise=rise, hill=hill), "RoadRun",
                   "RoadSpeed", ROAD, "CourseRoad")
    if rng is not None and scenery:
        side_rails(piece, rng)
    return piece


def brick(length, rng, health_hint=None):
    """A short straight road with a brick wall across it, 6 units along. The racers run it at
    road speed; the wall itself brings its damage ability while they punch it."""
    piece = _piece("brick", arc_anchors(length, 0.0), "RoadRun", "RoadSpeed", None,
                   "CourseBrickRoad")
    piece["stopper"] = True
    at = round(min(6.0, length * 0.6), 2)
    piece["obstacles"].append(("BrickWall", (0.0, 0.0, at), 0.0))
    side_rails(piece, rng, rails=False)
    return piece


def pool(length, rng):
    """A straight water basin; racers swim along a curve just below the surface."""
    dip = -0.35
    anchors = [(0.0, 0.0, 0.0), (0.0, 0.0, 0.8), (0.0, dip, 2.2), (0.0, dip, length / 2.0),
               (0.0, dip, length - 2.2), (0.0, 0.0, length - 0.8), (0.0, 0.0, length)]
    piece = _piece("pool", [round3(a) for a in anchors], "PoolSwim", "SwimSpeed", POOL,
                   "CoursePoolFloor", height=0.2)
    # The visible floor of the basin lies well below the swimmers.
    piece["offset"] = [0.0, -0.85, 0.0]
    piece["center"] = [0.0, -0.25]
    piece["props"].append(("PoolBasin", (0.0, 0.0, 0.0), 0.0, [1.0, 1.0, length]))
    side_rails(piece, rng, rails=False)
    return piece


WALL_HEIGHT = 3.9


def wall(rng, height=WALL_HEIGHT):
    """Up a vertical brick face and over its top; racers are turned upright to climb."""
    face = 1.1  # the face stands this far ahead; racers climb just in front of it
    anchors = [(0.0, 0.0, 0.0), (0.0, 0.0, 0.4), (0.0, 0.45, 0.75), (0.0, height * 0.5, 0.8),
               (0.0, height - 0.35, 0.85), (0.0, height, 1.5), (0.0, height, 2.4)]
    piece = _piece("wall", [round3(a) for a in anchors], "WallClimb", "WallSpeed", WALL,
                   "CourseWall", height=0.3)
    # The road tile up the face would hide the bricks; a thin strip only.
    piece["tile"] = tile(LANE * 0.6, 0.1, WHITE)
    piece["offset"] = [0.0, -0.05, 0.0]
    piece["modificators"].append({"type": "PathRotation", "fields": {"direction": [0, -1, 0]}})
    piece["props"].append(("ClimbWall", (0.0, 0.0, face), 0.0, [1.0, height, 1.0]))
    piece["obstacles"].append(("ClimbBricks", (0.0, 0.0, face), 0.0))
    return piece


def ramp(rng, height=WALL_HEIGHT, length=10.0):
    """Back down from the top of a climbing wall."""
    piece = road(length, rise=-height, rng=None)
    piece["kind"] = "ramp"
    side_rails(piece, rng, rails=True, trees=True, start=3.0)
    return piece


def hole(length, rng):
    """A chasm flown over; racers are lifted on an arc across it."""
    anchors = [(0.0, 0.0, 0.0), (0.0, 0.0, length / 3.0), (0.0, 0.0, 2.0 * length / 3.0),
               (0.0, 0.0, length)]
    piece = _piece("hole", [round3(a) for a in anchors], "HoleFly", "FlySpeed", HOLE,
                   "CourseChasm", height=0.2)
    piece["offset"] = [0.0, -6.0, 0.0]
    piece["tile"] = tile(LANE + 1.0, 0.2, WHITE)
    piece["modificators"].append({
        "type": "PathCurvePosition",
        "fields": {
            "direction": [0, 1, 0],
            "magnitude": 2.2,
            "curve": {"keys": [[0, 0, 3.2, 3.2], [0.5, 1, 0, 0], [1, 0, -3.2, -3.2]]},
        },
    })
    chasm(piece, length)
    return piece


def chasm(piece, length):
    """The trench below a hole or a rope: its sides stretched along it, a dark wall at each end."""
    piece["props"].append(("HoleChasm", (0.0, 0.0, 0.0), 0.0, [1.0, 1.0, length]))
    piece["props"].append(("ChasmEnd", (0.0, 0.0, 0.0), 0.0, None))
    piece["props"].append(("ChasmEnd", (0.0, 0.0, length), 180.0, None))


def funnel(rng, length=6.0):
    """A short road before a rope that gathers racers into the rope's narrower lane, so that
    every racer finds the rope at the road's end."""
    piece = road(length, rng=rng)
    margin = (LANE - ROPE_LANE) / (2.0 * LANE) + 0.02
    piece["clamp"] = [round(margin, 4), round(1.0 - margin, 4)]
    piece["kind"] = "funnel"
    return piece


def rope(length, rng):
    """A narrow rope bridge over a gap, between two pairs of posts."""
    anchors = [(0.0, 0.0, 0.0), (0.0, 0.0, length / 3.0), (0.0, 0.0, 2.0 * length / 3.0),
               (0.0, 0.0, length)]
    piece = _piece("rope", [round3(a) for a in anchors], "RopeWalk", "RopeSpeed", NONE,
                   "CourseRope", width=ROPE_LANE, height=0.12)
    piece["tile"] = tile(ROPE_LANE, 0.12, WHITE)
    chasm(piece, length)
    piece["props"].append(("RopePosts", (0.0, 0.0, 0.0), 0.0, None))
    piece["props"].append(("RopePosts", (0.0, 0.0, length), 180.0, None))
    for side in (-1.0, 1.0):
        piece["props"].append(("RopeLine", (side * (ROPE_LANE / 2.0 + 0.1), 0.9, 0.0), 0.0,
                               [1.0, 1.0, length]))
    return piece


def travolator(length, rng):
    """A moving belt: dark, with yellow arrows pointing the way."""
    piece = _piece("travolator", arc_anchors(length, 0.0), "TravolatorRide", "TravolatorSpeed",
                   NONE, "CourseTravolator")
    piece["props"].append(("TravolatorFrame", (0.0, 0.0, 0.0), 0.0, [1.0, 1.0, length]))
    d = 1.0
    while d < length - 0.5:
        piece["props"].append(("TravolatorArrow", (0.0, 0.01, d), 0.0, None))
        d += 2.0
    side_rails(piece, rng, rails=False)
    return piece


GROUND_INNER = {"pool": 3.05, "hole": 3.45, "rope": 3.45, "travolator": 2.55, "wall": 2.8}


def ground(piece):
    """Grass on both sides of the lane, level with the start, along the whole curve; pools,
    chasms and rope gaps stay open between the two sides."""
    curve = piece["curve"]
    inner = GROUND_INNER.get(piece["kind"], piece["width"] / 2.0)
    count = max(1, int(round(curve.length / 4.0)))
    for i in range(count):
        d = (i + 0.5) * curve.length / count
        point, tangent = curve.at(d)
        yaw = _yaw(tangent)
        for side in (-1.0, 1.0):
            position = _add(point, _across(tangent, side * (inner + 7.0)))
            piece["props"].append(("GrassTile", (position[0], 0.0, position[2]), yaw, None))


# How far scenery keeps from any lane: a radius around a prop, or (for grass tiles) the tile's
# own rectangle. Pieces that belong to a segment's own structure are never moved.
CLEARANCE = {"LaneRail": 0.1, "TreeRound": 1.0, "TreeCone": 1.0, "Rock": 0.8, "Bush": 0.8,
             "Flowers": 0.5, "Fence": 1.4}
GRASS_HALF = (7.0, 2.2)  # half the grass tile's width and depth
