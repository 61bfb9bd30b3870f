#!/usr/bin/env python3
"""Writes the race courses and the fight arenas: the level templates, the level data, the level
lists of every content version and the skies (content/levels/), the course scenery templates
(content/templates/runner/Scenery.json) and the road materials (content/data/CourseMaterials.json).
Python 3 standard library only; the output is the same on every run.

Usage: make_levels.py [content folder] [--summary]

Every course is a chain of path segments, each a scene object with a PathSegment, its curve (a
PathCreator whose anchors start at the local origin heading +Z) and the road bent along it (a
PathMesh). A child segment is placed at its parent's curve end, turned to the curve's end
direction, so the pieces join without gaps. The first segment carries the start, the segment
before a fork the split (its branches start at its end and bend apart), the last segment of each
way the finish with a podium just past its end.
"""

import json
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from course_geometry import Pose, end_pose, reach_anchors, round3  # noqa: E402
import course_pieces as pieces  # noqa: E402
from course_scenery import scenery_document, materials_document  # noqa: E402
import course_scenery  # noqa: E402
from course_levels import LEVELS, CONTAINERS, SKIES, FIGHT_LEVELS  # noqa: E402
from fight_arenas import arena_template  # noqa: E402

ICONS = {0: "RoadWidgetRoad", 1: "RoadWidgetWall", 2: "RoadWidgetHole", 3: "RoadWidgetPool",
         4: "RoadWidgetBrickWall"}


def num(x):
    r = round(x, 4)
    return 0.0 + r if r != int(r) else int(r)


def vec(v):
    return [num(c) for c in v]


class Course:
    """Lays out one level's segments from its item list."""

    def __init__(self, name, seed):
        self.name = name
        self.rng = random.Random(seed)
        self.segments = []  # in hierarchy order
        self.count = 0
        self.seconds = 0.0
        self.ways = 1
        self.forks = []

    # ---- segments ----

    def add(self, piece, pose, parent):
        self.count += 1
        ident = "s{0:02d}".format(self.count)
        record = {
            "id": ident,
            "name": "Segment{0:02d}{1}".format(self.count, piece["kind"].capitalize()),
            "piece": piece,
            "pose": pose,
            "children": [],
            "components": [],
            "objects": [],
        }
        self.segments.append(record)
        pieces.ground(piece)
        if parent is not None:
            parent["children"].append(ident)
        return record

    def chain(self, items, pose, parent, seconds):
        """Lays out `items` after `parent`; returns the last segment and the time so far."""
        last = parent
        for item in items:
            kind = item[0]
            if kind == "fork":
                last, pose, seconds = self.fork(item, pose, last, seconds)
                if last.get("finished"):
                    return last, pose, seconds
                continue
            for piece in self.make(item):
                last = self.add(piece, pose, last)
                self.place_obstacles(last, item)
                seconds += piece["seconds"]
                pose = end_pose(pose, piece["anchors"])
        return last, pose, seconds

    def make(self, item):
        kind, rng = item[0], self.rng
        options = item[2] if len(item) > 2 else {}
        if kind == "road":
            return [pieces.road(item[1], bend=options.get("bend", 0.0),
                                hill=options.get("hill", 0.0), rng=rng)]
        if kind == "pool":
            return [pieces.pool(item[1], rng)]
        if kind == "wall":
            return [pieces.wall(rng), pieces.ramp(rng)]
        if kind == "hole":
            return [pieces.hole(item[1], rng)]
        if kind == "brick":
            # Only the stretch at the wall tests the wall's ability (it carries no speed).
            return [pieces.road(item[1] - 10.0, rng=rng), pieces.brick(10.0, rng)]
        if kind == "rope":
            return [pieces.funnel(rng), pieces.rope(item[1], rng)]
        if kind == "trav":
            return [pieces.travolator(item[1], rng)]
        raise ValueError("unknown course item " + repr(kind))

    def place_obstacles(self, record, item):
        options = item[2] if len(item) > 2 else {}
        piece = record["piece"]
        curve = piece["curve"]
        lanes = (-1.45, 0.0, 1.45)
        spots = []
        for template, count in (("Mine", options.get("mines", 0)),
                                ("RoadElement", options.get("elements", 0)),
                                ("Stone", options.get("stones", 0))):
            spots += [template] * count
        # Obstacles spread over the middle of the road, one lane each, never three abreast.
        usable = (curve.length * 0.2, curve.length * 0.85)
        for i, template in enumerate(spots):
            f = (i + 0.5) / max(1, len(spots))
            d = usable[0] + (usable[1] - usable[0]) * f
            lane = lanes[int(self.rng.random() * 3.0) % 3]
            point, tangent = curve.at(d)
            position = pieces._add(point, pieces._across(tangent, lane))
            piece["obstacles"].append((template, position, pieces._yaw(tangent)))
        rows = options.get("dna", 0)
        for row in range(rows):
            f = (row + 0.5) / rows
            d0 = usable[0] + (usable[1] - usable[0]) * f - 3.0
            lane = lanes[(row + int(self.rng.random() * 2.0)) % 3]
            for k in range(5):
                point, tangent = curve.at(d0 + 1.5 * k)
                position = pieces._add(point, pieces._across(tangent, lane))
                piece["obstacles"].append(("DnaPickup", position, pieces._yaw(tangent)))

    # ---- start, fork, finish ----

    def start(self, items, bots):
        first = self.add(pieces.road(12.0, rng=self.rng, scenery=False), Pose(), None)
        pieces.side_rails(first["piece"], self.rng, start=6.0)
        first["piece"]["props"].append(("StartGate", (0.0, 0.0, 4.0), 0.0, None))
        first["components"].append({"type": "PathStart", "fields": {
            "offset": 2,
            "dummyControllerTemplate": "Racer",
            "behaviour": "StartIdle",
            "botSpotsOffset": bots,
        }})
        seconds = first["piece"]["seconds"]
        last, pose, seconds = self.chain(items, end_pose(Pose(), first["piece"]["anchors"]),
                                         first, seconds)
        if last is not None and not last.get("finished"):
            self.finish(last, pose)
        self.seconds = seconds

    def finish(self, parent, pose, suffix=""):
        piece = pieces.road(16.0, rng=self.rng, scenery=False)
        pieces.side_rails(piece, self.rng, end=12.0)
        record = self.add(piece, pose, parent)
        record["name"] = "Finish" + suffix
        podium = "podium" + suffix
        record["components"].append({"type": "PathFinishPedestals", "fields": {
            "segmentEndOffset": 1,
            "finishPedestals": {"ref": podium},
            "behaviours": ["PedestalPlace1", "PedestalPlace2", "PedestalPlace3", "PedestalPlace4"],
            "finishPS": [{"ref": podium + "ConfettiLeft"}, {"ref": podium + "ConfettiRight"}],
        }})
        # The celebration when the podium is off: confetti from both pillars of the arch.
        for side, x in (("Left", -3.4), ("Right", 3.4)):
            record["objects"].append({
                "name": "FinishConfetti" + side, "id": podium + "Confetti" + side,
                "position": [x, 4.4, 5.0], "rotation": [-90, 0, 0],
                "components": [{"type": "ParticleSystem", "fields": {
                    "duration": 0.6, "looping": False, "playOnAwake": False,
                    "startLifetime": 1.8, "startSpeed": 6.0, "startSize": 0.14,
                    "startColor": [1.0, 0.85, 0.25, 1.0], "gravityModifier": 0.5,
                    "maxParticles": 120, "emissionEnabled": False,
                    "bursts": [{"time": 0, "count": 90}], "shapeRadius": 0.3,
                    "coneAngle": 40, "endSizeMultiplier": 0.6, "fadeOut": True}}]})
        piece["props"].append(("FinishArch", (0.0, 0.0, 5.0), 0.0, None))
        # Ground for the podium past the road's end.
        piece["props"].append(("GrassFill", (0.0, 0.0, 27.0), 0.0, [32.0, 1.0, 24.0]))
        piece["props"].append(("FinishPlaza", (0.0, 0.0, 20.0), 0.0, None))
        # Just past the curve's end, its front toward the arriving racers and the camera.
        record["objects"].append({"template": "Podium", "name": "Podium", "id": podium,
                                  "position": [0, 0, 20], "rotation": [0, 0, 0]})
        record["finished"] = True
        return record

    def fork(self, item, pose, parent, seconds):
        _, left_items, right_items, mode = item
        # The enter segment: a straight approach holding the split; it has no child segments.
        enter = self.add(pieces.road(10.0, rng=self.rng), pose, parent)
        seconds += enter["piece"]["seconds"]
        fork_pose = end_pose(pose, enter["piece"]["anchors"])
        camera = enter["id"] + "Camera"
        enter["objects"].append({
            "name": "SplitCamera",
            "id": camera,
            "position": [0, 9.5, 3.0],
            "rotation": [40, 0, 0],
            "components": [{"type": "Camera", "fields": {"rendered": False,
                                                          "fieldOfView": 60}}],
        })
        enter["piece"]["props"].append(("SplitSign", (0.0, 0.0, 10.6), 0.0, None))
        exits, ends = [], []
        times = []
        for side, items in ((-1.0, left_items), (1.0, right_items)):
            first_piece = pieces.road(12.0, bend=side * 34.0, rng=self.rng)
            first = self.add(first_piece, fork_pose, None)
            exits.append(first["id"])
            last, end, t = self.chain(items, end_pose(fork_pose, first_piece["anchors"]), first,
                                      first_piece["seconds"])
            ends.append((last, end))
            times.append(t)
        enter["components"].append({"type": "PathSplit", "fields": {
            "enterPath": {"ref": enter["id"]},
            "exitPaths": [{"ref": exits[0]}, {"ref": exits[1]}],
            "waitBehaviour": "SplitIdle",
            "cameraTarget": {"ref": camera},
            "durationCameraEnter": 0.5,
            "durationCameraExit": 3,
        }})
        enter["split"] = exits
        self.forks.append(fork_pose)
        self.ways = 2
        if mode == "apart":
            for suffix, (last, end) in zip(("Left", "Right"), ends):
                self.finish(last, end, suffix)
            seconds += max(times) + 16.0 / pieces.ROAD_RATE
            return {"finished": True}, fork_pose, seconds
        # Both branches come back to one point straight ahead of the fork, heading its way.
        reach = max(fork_pose.local(end.position)[2] for _, end in ends) + 14.0
        target = fork_pose.point((0.0, 0.0, reach))
        returns = []
        for last, end in ends:
            local = end.local(target)
            anchors = reach_anchors(round3(local), fork_pose.yaw - end.yaw)
            piece = pieces._piece("road", anchors, "RoadRun", "RoadSpeed", pieces.ROAD,
                                  "CourseRoad")
            pieces.side_rails(piece, self.rng, trees=False)
            returns.append(self.add(piece, end, last))
        seconds += max(times) + max(r["piece"]["seconds"] for r in returns)
        join_pose = Pose(target, fork_pose.yaw)
        join_items = [("road", 8.0)]
        join = None
        for k, join_item in enumerate(join_items):
            for piece in self.make(join_item):
                if join is None:
                    join = self.add(piece, join_pose, None)
                    for r in returns:
                        r["children"].append(join["id"])
                else:
                    join = self.add(piece, join_pose, join)
                self.place_obstacles(join, join_item)
                seconds += piece["seconds"]
                join_pose = end_pose(join_pose, piece["anchors"])
        return join, join_pose, seconds

    # ---- output ----

    def segment_object(self, record):
        piece = record["piece"]
        ident = record["id"]
        fields = {
            "behaviour": piece["behaviour"],
            "usageProperty": piece["ability"],
            "order": 0,
            "size": [num(piece["width"]), 0],
        }
        if piece["center"] is not None:
            fields["center"] = vec(piece["center"])
        if piece.get("clamp") is not None:
            fields["clampSizeX"] = vec(piece["clamp"])
        fields["childSegments"] = [{"ref": child} for child in record["children"]]
        components = [
            {"type": "PathSegment", "fields": fields},
            {"type": "PathCreator", "id": ident + "Curve",
             "fields": {"anchors": [vec(a) for a in piece["anchors"]], "tension": 0,
                        "closed": False}},
            {"type": "PathMesh", "fields": {
                "path": {"ref": ident + "Curve"},
                "middleMesh": {"kind": "box", "size": vec(piece["tile"]["size"]),
                               "color": piece["tile"]["color"]},
                "offset": vec(piece["offset"]),
            }},
            {"type": "MeshRenderer", "fields": {"materials": [piece["material"]]}},
        ]
        if piece["marker"] is not None:
            components.append({"type": "RoadSegment", "fields": {"segmentType": piece["marker"]}})
        if piece["stopper"]:
            components.append({"type": "RoadStopper", "fields": {"segmentType": 4}})
        components += piece["modificators"]
        components += record["components"]
        children = []
        for template, position, yaw in piece["obstacles"]:
            children.append({"template": template, "name": template,
                             "position": vec(position), "rotation": [0, num(yaw), 0]})
        children += record["objects"]
        obj = {"name": record["name"], "id": ident,
               "position": vec(record["pose"].position),
               "rotation": [0, num(record["pose"].yaw), 0],
               "components": components}
        if children:
            obj["children"] = children
        return obj

    def lanes(self):
        """Points along every lane in the level's space, bucketed by 4-unit cells:
        (x, y, z, half width, segment id)."""
        cells = {}
        for record in self.segments:
            piece, pose = record["piece"], record["pose"]
            curve = piece["curve"]
            steps = max(2, int(curve.length))
            for i in range(steps + 1):
                point, _ = curve.at(curve.length * i / steps)
                p = pose.point(point)
                key = (int(p[0] // 4), int(p[2] // 4))
                cells.setdefault(key, []).append((p[0], p[1], p[2], piece["width"] / 2.0,
                                                  record["id"],
                                                  pieces.GROUND_INNER.get(piece["kind"],
                                                                          piece["width"] / 2.0)))
        return cells

    @staticmethod
    def near(cells, x, z, reach):
        r = int(reach // 4) + 1
        cx, cz = int(x // 4), int(z // 4)
        for i in range(cx - r, cx + r + 1):
            for j in range(cz - r, cz + r + 1):
                for entry in cells.get((i, j), ()):
                    yield entry

    def blocks_a_lane(self, cells, owner, template, position, yaw):
        """True when the scenery would stand on another segment's lane."""
        if template.startswith("GrassTile"):
            hx, hz = pieces.GRASS_HALF
            c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
            for x, y, z, half, ident, _ in self.near(cells, position[0], position[2],
                                                         hx + pieces.LANE):
                if ident == owner or y > position[1] + 2.0:
                    continue
                dx, dz = x - position[0], z - position[2]
                lx, lz = c * dx - s * dz, s * dx + c * dz
                reach = half - 0.3
                if abs(lx) < hx + reach and abs(lz) < hz + reach:
                    return True
            return False
        clearance = pieces.CLEARANCE.get(template)
        if clearance is None:
            return False
        for x, y, z, half, ident, _ in self.near(cells, position[0], position[2],
                                                         clearance + pieces.LANE):
            if ident == owner or abs(y - position[1]) > 3.0:
                continue
            if math.hypot(x - position[0], z - position[2]) < half + clearance:
                return True
        return False

    def fork_ground(self, cells):
        """Squares of ground along the middle of each fork, as large as the lanes around allow,
        so the space between the branches is not open to the sky."""
        out = []
        for pose in self.forks:
            d = 1.0
            while d < 60.0:
                p = pose.point((0.0, 0.0, d))
                room = 30.0
                for x, y, z, half, ident, inner in self.near(cells, p[0], p[2], 24.0):
                    room = min(room, math.hypot(x - p[0], z - p[2]) - inner)
                if room > 0.4:
                    side = min(16.0, room * 1.35)
                    out.append({"template": "GrassFill", "name": "GrassFill", "position": vec(p),
                                "rotation": [0, num(pose.yaw), 0],
                                "scale": [num(side), 1, num(side)]})
                d += max(1.0, room * 0.6)
        return out

    def ad_spots(self, cells):
        """Roadside billboard spots: at the middle of long plain roads, sides alternating,
        spaced along the course, clear of every lane. No random draws, so the rest of the
        course comes out as before."""
        spots = []
        side = 1.0
        for record in self.segments:
            piece, pose = record["piece"], record["pose"]
            if len(spots) >= course_scenery.AD_MAX:
                break
            if piece["kind"] != "road" or piece["curve"].length < 12.0:
                continue
            point, tangent = piece["curve"].at(piece["curve"].length / 2.0)
            for attempt in (side, -side):
                gap = piece["width"] / 2.0 + course_scenery.AD_SIDE_GAP
                m = math.hypot(tangent[0], tangent[2]) or 1.0
                local = (point[0] + tangent[2] / m * attempt * gap, max(0.0, point[1]),
                         point[2] - tangent[0] / m * attempt * gap)
                p = pose.point(local)
                if any(math.hypot(p[0] - q[0], p[2] - q[2]) < course_scenery.AD_SPACING
                       for q, _ in spots):
                    break
                if self.ad_blocks_a_lane(cells, p):
                    continue
                along = math.degrees(math.atan2(tangent[0], tangent[2]))
                yaw = pose.yaw + along + attempt * course_scenery.AD_TURN
                spots.append((p, yaw))
                side = -attempt
                break
        return spots

    def ad_blocks_a_lane(self, cells, p):
        reach = course_scenery.AD_CLEARANCE
        for x, y, z, half, ident, _ in self.near(cells, p[0], p[2], reach + pieces.LANE):
            if abs(y - p[1]) > 3.0:
                continue
            if math.hypot(x - p[0], z - p[2]) < half + reach:
                return True
        return False

    def scenery_objects(self, spots=()):
        cells = self.lanes()
        out = self.fork_ground(cells)
        for record in self.segments:
            pose = record["pose"]
            for template, position, yaw, size in record["piece"]["props"]:
                if self.blocks_a_lane(cells, record["id"], template, pose.point(position),
                                      pose.yaw + yaw):
                    continue
                at = pose.point(position)
                if template in pieces.CLEARANCE and template != "LaneRail" and any(
                        math.hypot(at[0] - q[0], at[2] - q[2]) <
                        course_scenery.AD_PROP_CLEARANCE + pieces.CLEARANCE[template]
                        for q, _ in spots):
                    continue
                entry = {"template": template, "name": template,
                         "position": vec(pose.point(position)),
                         "rotation": [0, num(pose.yaw + yaw), 0]}
                if size is not None:
                    entry["scale"] = vec(size)
                out.append(entry)
        return out

    def template(self, template_name):
        children = [self.segment_object(r) for r in self.segments]
        spots = self.ad_spots(self.lanes())
        children.append({"name": "Scenery", "components": [{"type": "StaticBatch"}],
                         "children": self.scenery_objects(spots)})
        # Ads switch their renderers on and off, so they stay out of the static batch.
        if spots:
            children.append({"name": "AdPlacements", "children": [
                course_scenery.ad_spawner(i + 1, vec(p), num(yaw))
                for i, (p, yaw) in enumerate(spots)]})
        return {"name": template_name, "root": {
            "name": template_name,
            "components": [{"type": "Level", "fields": {"levelType": 0}}],
            "children": children}}

    def elements(self):
        """The road element icons in order of first appearance, as the level lists them."""
        kinds = []
        for record in self.segments:
            piece = record["piece"]
            for kind in ([piece["marker"]] if piece["marker"] is not None else []) + \
                    ([4] if piece["stopper"] else []):
                if kind not in kinds:
                    kinds.append(kind)
        return [{"segmentType": k, "widgetSprite": ICONS[k]} for k in kinds if k in ICONS]


def dumps(value, depth=0, flat_from=None):
    """JSON with one line per entry down to `flat_from` levels of nesting, compact below."""
    scalars = isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value)
    if flat_from is None or depth >= flat_from or not isinstance(value, (dict, list)) or \
            not value or scalars:
        if flat_from is None:
            return json.dumps(value, indent=1)
        return json.dumps(value, separators=(", ", ": "))
    pad = " " * (depth + 1)
    if isinstance(value, dict):
        items = ["{0}{1}: {2}".format(pad, json.dumps(k), dumps(v, depth + 1, flat_from))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"
    items = [pad + dumps(v, depth + 1, flat_from) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * depth + "]"


def write(path, document, flat_from=None):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(document, flat_from=flat_from) + "\n")


def write_templates(folder, templates):
    """One file per course or arena, so that a start reads them side by side on its worker
    threads. The numbers keep the load order (files load sorted by path) the list's order;
    files of courses no longer made are removed."""
    folder.mkdir(parents=True, exist_ok=True)
    written = set()
    for index, template in enumerate(templates, start=1):
        path = folder / "{0:02d}-{1}.json".format(index, template["name"])
        # One line per component, obstacle and piece of scenery.
        write(path, {"comment": "A race course, written by tools/levels/make_levels.py.",
                     "templates": [template]}, flat_from=7)
        written.add(path.name)
    for stale in folder.glob("*.json"):
        if stale.name not in written:
            stale.unlink()
    old = folder.parent / "LevelTemplates.json"
    if old.exists():
        old.unlink()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    summary = "--summary" in sys.argv
    content = pathlib.Path(args[0]) if args else \
        pathlib.Path(__file__).resolve().parents[2] / "content"

    templates, assets, lines = [], [], []
    for index, level in enumerate(LEVELS):
        course = Course(level["template"], seed=1000 + index)
        course.start(level["course"], level.get("bots", [0.2, 0.8]))
        templates.append(course.template(level["template"]))
        fields = {
            "levelTemplate": level["template"],
            "colorFog": level["fog"],
            "skybox": level["sky"],
            "levelIngredients": [{"ingredientData": n, "ingredientType": t}
                                 for n, t in level["ingredients"]],
            "levelElements": course.elements(),
        }
        assets.append({"type": "LevelData", "name": level["name"], "fields": fields})
        lines.append("{0:13s} {1:5.1f} s  {2:2d} segments  {3}".format(
            level["name"], course.seconds, len(course.segments), level["brings"]))
    for name, template, fog, sky, ingredients in FIGHT_LEVELS:
        templates.append(arena_template(template))
        assets.append({"type": "LevelData", "name": name, "fields": {
            "levelTemplate": template, "colorFog": fog, "skybox": sky,
            "levelIngredients": [{"ingredientData": n, "ingredientType": t}
                                 for n, t in ingredients],
            "levelElements": []}})

    check_containers(assets)
    write_templates(content / "levels" / "LevelTemplates", templates)
    write(content / "levels" / "Levels.json", {
        "comment": "Level data, written by tools/levels/make_levels.py.", "assets": assets})
    write(content / "levels" / "LevelsDatabase.json", {
        "comment": "Level lists per content version, written by tools/levels/make_levels.py.",
        "assets": [{"type": "LevelsDatabase", "name": "Levels", "fields": {"datas": [
            {"version": v, "repeatStartLevelNumber": r, "levels": names}
            for v, r, names in CONTAINERS]}}]})
    write(content / "levels" / "Skies.json", {
        "comment": "Skies of the levels, written by tools/levels/make_levels.py.",
        "assets": [{"type": "Material", "name": n, "fields": {"shader": "sky", "colors": [
            {"name": "_TopColor", "value": top}, {"name": "_HorizonColor", "value": horizon},
            {"name": "_BottomColor", "value": bottom}]}} for n, top, horizon, bottom in SKIES]})
    write(content / "templates" / "runner" / "Scenery.json", scenery_document())
    write(content / "data" / "CourseMaterials.json", materials_document())
    if summary:
        print("\n".join(lines))


def check_containers(assets):
    """The level lists keep the rules the laboratory and the progress widget rely on."""
    by_name = {a["name"]: a["fields"] for a in assets}
    epic = {"Rocket", "Dragon", "Robot", "Rhino"}
    for version, repeat, names in CONTAINERS:
        assert len(set(names)) == len(names), version
        assert 1 <= repeat <= len(names), version
        offered_open = set()
        introducing = []
        for index, name in enumerate(names):
            level = by_name[name]
            assert level["levelTemplate"].startswith(("Course", "FightArena")), (version, name)
            opened = [n for n, t in [(i["ingredientData"], i["ingredientType"])
                                     for i in level["levelIngredients"]] if t == 0]
            for n, t in [(i["ingredientData"], i["ingredientType"])
                         for i in level["levelIngredients"]]:
                if t == 3:
                    assert n not in offered_open, (version, name, n)
                    introducing.append(index)
            offered_open.update(opened)
            if index == 0:
                assert len(opened) == 3 and not epic.intersection(opened), (version, name)
            else:
                assert 3 <= len(opened) <= 5, (version, name, opened)
        gaps = [b - a for a, b in zip([-1] + introducing, introducing)]
        assert len(introducing) >= 2 and all(3 <= g <= 5 for g in gaps), (version, introducing)


if __name__ == "__main__":
    main()
