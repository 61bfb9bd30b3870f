"""Curve and pose arithmetic for the course generator (Python 3 standard library only).

A segment's curve is a smooth path through its anchors in the segment's local space, built the
way the engine builds a PathCreator's curve: a cardinal spline (tension 0 = Catmull-Rom) turned
into cubic Bezier pieces, where an open end takes the direction to its neighbour. The generator
places each child segment at its parent's curve end, so the end point is the last anchor and the
end direction is last anchor - the one before it; courses keep those two anchors level, so the
end direction is a pure turn about the vertical axis (a yaw).

World axes: +X right, +Y up, +Z forward. A yaw of a degrees turns +Z toward +X:
forward = (sin a, 0, cos a), right = (cos a, 0, -sin a).
"""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def length(a):
    return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])


def yaw_rotate(v, degrees):
    """Turns a local vector by a yaw into the parent's axes."""
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    return (c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2])


def yaw_of(direction):
    return math.degrees(math.atan2(direction[0], direction[2]))


def forward(degrees):
    return yaw_rotate((0.0, 0.0, 1.0), degrees)


class Pose:
    """A position and a yaw in the level's space."""

    def __init__(self, position=(0.0, 0.0, 0.0), yaw=0.0):
        self.position = position
        self.yaw = yaw

    def point(self, local):
        return add(self.position, yaw_rotate(local, self.yaw))

    def local(self, world):
        return yaw_rotate(sub(world, self.position), -self.yaw)


def control_points(anchors, tension=0.0):
    """The Bezier control points of the open smooth path through `anchors` (A0 C0 C1 A1 ...)."""
    n = len(anchors)
    if n < 2:
        return list(anchors)
    k = (1.0 - tension) / 3.0

    def tangent(i):
        if i == 0:
            return sub(anchors[1], anchors[0])
        if i == n - 1:
            return sub(anchors[n - 1], anchors[n - 2])
        return scale(sub(anchors[i + 1], anchors[i - 1]), 0.5)

    points = []
    for i in range(n - 1):
        points.append(anchors[i])
        points.append(add(anchors[i], scale(tangent(i), k)))
        points.append(sub(anchors[i + 1], scale(tangent(i + 1), k)))
    points.append(anchors[-1])
    return points


def end_pose(pose, anchors):
    """The pose a child segment takes: at the curve's end, turned to its end direction."""
    end = anchors[-1]
    direction = sub(anchors[-1], anchors[-2])
    return Pose(pose.point(end), pose.yaw + yaw_of(direction))


class Curve:
    """The curve sampled into an arc-length table, in the segment's local space."""

    def __init__(self, anchors, steps=24):
        points = control_points(anchors)
        self.samples = [(0.0, anchors[0], self._tangent(points, 0, 0.0))]
        total = 0.0
        previous = anchors[0]
        for piece in range(0, len(points) - 1, 3):
            p0, p1, p2, p3 = points[piece:piece + 4]
            for step in range(1, steps + 1):
                t = step / steps
                q = self._bezier(p0, p1, p2, p3, t)
                total += length(sub(q, previous))
                previous = q
                self.samples.append((total, q, self._tangent(points, piece, t)))
        self.length = total

    @staticmethod
    def _bezier(p0, p1, p2, p3, t):
        u = 1.0 - t
        return tuple(u * u * u * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] +
                     t * t * t * p3[i] for i in range(3))

    @staticmethod
    def _tangent(points, piece, t):
        if len(points) < 4:
            return (0.0, 0.0, 1.0)
        p0, p1, p2, p3 = points[piece:piece + 4]
        u = 1.0 - t
        d = tuple(3 * u * u * (p1[i] - p0[i]) + 6 * u * t * (p2[i] - p1[i]) +
                  3 * t * t * (p3[i] - p2[i]) for i in range(3))
        m = length(d)
        return scale(d, 1.0 / m) if m > 1e-9 else (0.0, 0.0, 1.0)

    def at(self, distance):
        """(point, unit tangent) at a distance along the curve, clamped to its ends."""
        distance = max(0.0, min(self.length, distance))
        for i in range(1, len(self.samples)):
            d1, q1, t1 = self.samples[i]
            if d1 >= distance:
                d0, q0, t0 = self.samples[i - 1]
                f = 0.0 if d1 <= d0 else (distance - d0) / (d1 - d0)
                point = add(q0, scale(sub(q1, q0), f))
                tangent = add(t0, scale(sub(t1, t0), f))
                m = length(tangent)
                return point, scale(tangent, 1.0 / m) if m > 1e-9 else t1
        return self.samples[-1][1], self.samples[-1][2]


def arc_anchors(length_, bend, rise=0.0, hill=0.0, lead=3.0):
    """Anchors of a road piece: a straight lead, a circular bend of `bend` degrees (negative to
    the left), a straight tail; `hill` lifts the middle, `rise` is the height change at the end.
    The first two and the last two anchors are level, so the piece starts heading +Z and ends
    heading the bend's direction without a tilt."""
    lead = min(lead, length_ / 4.0)
    middle = length_ - 2.0 * lead
    anchors = [(0.0, 0.0, 0.0), (0.0, 0.0, lead)]
    steps = max(2, int(round(middle / 5.0)))
    position = (0.0, 0.0, lead)
    heading = 0.0
    for i in range(1, steps + 1):
        f = i / steps
        step_heading = heading + bend / steps
        mid = heading + bend / (2.0 * steps)
        position = add(position, scale(forward(mid), middle / steps))
        heading = step_heading
        # Height: a smooth bump for the hill plus an eased rise; the last anchor of the middle
        # part is already at the end height.
        y = hill * math.sin(math.pi * f) + rise * (0.5 - 0.5 * math.cos(math.pi * f))
        anchors.append((position[0], y, position[2]))
    end = add(position, scale(forward(heading), lead))
    anchors.append((end[0], rise, end[2]))
    # The last interior anchor keeps the end height, so the last two anchors are level.
    last = anchors[-2]
    anchors[-2] = (last[0], rise, last[2])
    return [round3(a) for a in anchors]


def reach_anchors(target, target_yaw, lead=3.0):
    """Anchors from the local origin (heading +Z) to a local `target` reached heading
    `target_yaw` (local degrees): used to bring two branches of a fork back together."""
    distance = length(target)
    lead = min(lead, distance / 4.0)
    d = forward(target_yaw)
    tail = sub(target, scale(d, lead))
    anchors = [(0.0, 0.0, 0.0), (0.0, 0.0, lead)]
    mid = scale(add((0.0, 0.0, lead), tail), 0.5)
    anchors.append((mid[0], 0.0, mid[2]))
    anchors.append((tail[0], target[1], tail[2]))
    anchors.append(target)
    return [round3(a) for a in anchors]


def round3(v):
    return tuple(round(c, 4) + 0.0 for c in v)
