"""The course scenery templates and the road materials (Python 3 standard library only).

Scenery is built from flat-shaded primitives coloured through their vertex colours, so nearly
all of it shares one material and a level's batched "Scenery" object draws in a few meshes.
Every template stands on its origin at ground height and faces +Z (the way racers run); the
long pieces (pool basin, chasm, rope line, belt frame) are one unit long along +Z and are
stretched by their instance's scale.
"""

LIT = "SceneryLit"


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return [round(int(text[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


def part(name, shape, position, color, material=LIT, rotation=None, **extra):
    fields = {"kind": shape, "color": hex_color(color)}
    fields.update(extra)
    obj = {"name": name, "position": position,
           "components": [{"type": "MeshFilter", "fields": {"shape": fields}},
                          {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    if rotation is not None:
        obj["rotation"] = rotation
    return obj


def box(name, size, position, color, material=LIT, rotation=None):
    return part(name, "box", position, color, material, rotation, size=size)


def template(name, children):
    return {"name": name, "root": {"name": name, "children": children}}


BRICK = "#b84a36"
WOOD = "#8a5a30"
TRUNK = "#7a5232"
GREEN = "#5fb55a"
DARK_GREEN = "#3f8f4f"
LIGHT_GREEN = "#8fd46a"
ROCK = "#9a9aa6"
WHITE = "#f6f3ec"
RED = "#e8493a"
YELLOW = "#ffd23c"
BLACK = "#2b2b33"
BLUE = "#2f8fe0"
CHASM = "#3a2f45"
GRASS = "#84cf6e"
TILE_BLUE = "#bfe6f5"


def chevron(name, position, color, width=1.1, rotation=None):
    outline = [[0, 0.55], [width, -0.3], [width, -0.75], [0, 0.1], [-width, -0.75],
               [-width, -0.3]]
    return part(name, "extrusion", position, color, LIT,
                rotation if rotation is not None else [90, 0, 0], outline=outline, depth=0.04)


def templates():
    t = []
    # Ground reaches well down, so the sky never shows below its edges.
    t.append(template("GrassTile", [box("Grass", [14, 6.0, 4.4], [0, -3.02, 0], GRASS)]))
    # A unit square of ground, stretched to fill the space between two branches of a fork.
    t.append(template("GrassFill", [box("Grass", [1, 6.0, 1], [0, -3.03, 0], GRASS)]))
    t.append(template("LaneRail", [
        box("Rail", [0.14, 0.22, 2.0], [0, 0.24, 0], WHITE),
        box("Stripe", [0.16, 0.07, 2.0], [0, 0.38, 0], RED),
        box("Post", [0.12, 0.3, 0.12], [0, 0.1, -0.9], WHITE)]))
    t.append(template("TreeRound", [
        part("Trunk", "cylinder", [0, 0.6, 0], TRUNK, radius=0.17, height=1.2, segments=6),
        part("Crown", "sphere", [0, 1.75, 0], GREEN, radius=0.85, subdivisions=1)]))
    t.append(template("TreeCone", [
        part("Trunk", "cylinder", [0, 0.4, 0], TRUNK, radius=0.16, height=0.8, segments=6),
        part("Crown", "cone", [0, 1.9, 0], DARK_GREEN, radius=0.85, height=2.4, segments=7)]))
    t.append(template("Rock", [
        part("Stone", "sphere", [0, 0.25, 0], ROCK, radius=0.6, subdivisions=0)]))
    t.append(template("Bush", [
        part("Leaves", "sphere", [0, 0.3, 0], LIGHT_GREEN, radius=0.55, subdivisions=0),
        part("Leaves2", "sphere", [0.45, 0.22, 0.2], GREEN, radius=0.38, subdivisions=0)]))
    t.append(template("Flowers", [
        part("Leaves", "sphere", [0, 0.12, 0], GREEN, radius=0.35, subdivisions=0),
        part("Bloom1", "sphere", [0.15, 0.35, 0.05], "#ff7eb6", radius=0.14, subdivisions=0),
        part("Bloom2", "sphere", [-0.18, 0.3, -0.1], YELLOW, radius=0.13, subdivisions=0),
        part("Bloom3", "sphere", [0.02, 0.33, -0.22], WHITE, radius=0.12, subdivisions=0)]))
    t.append(template("Fence", [
        box("Post1", [0.14, 0.9, 0.14], [0, 0.45, -1.2], WOOD),
        box("Post2", [0.14, 0.9, 0.14], [0, 0.45, 1.2], WOOD),
        box("Bar1", [0.08, 0.12, 2.6], [0, 0.7, 0], WHITE),
        box("Bar2", [0.08, 0.12, 2.6], [0, 0.35, 0], WHITE)]))
    # The start gate and the finish arch span the lane (4.5 wide) with room to spare.
    t.append(template("StartGate", [
        box("PillarLeft", [0.35, 4.9, 0.35], [-3.1, 2.45, 0], WHITE),
        box("PillarRight", [0.35, 4.9, 0.35], [3.1, 2.45, 0], WHITE),
        box("Banner", [6.5, 0.6, 0.2], [0, 4.75, 0], BLUE),
        box("BannerTrim", [6.6, 0.12, 0.26], [0, 4.4, 0], YELLOW)]))
    checks = []
    for row in range(2):
        for i in range(8):
            color = BLACK if (i + row) % 2 == 0 else WHITE
            checks.append(box("Check{0}{1}".format(row, i), [0.8, 0.45, 0.25],
                              [-2.8 + 0.8 * i, 4.12 - 0.45 * row, 0], color))
    t.append(template("FinishArch", [
        box("PillarLeft", [0.4, 4.4, 0.4], [-3.4, 2.2, 0], RED),
        box("PillarRight", [0.4, 4.4, 0.4], [3.4, 2.2, 0], RED)] + checks))
    # The square the podium stands on, past the finish road's end.
    t.append(template("FinishPlaza", [
        box("Plaza", [9.0, 0.3, 8.2], [0, -0.14, 0], "#cdb894"),
        box("Edge", [9.4, 0.2, 8.6], [0, -0.2, 0], WHITE)]))
    t.append(template("SplitSign", [
        box("PostLeft", [0.14, 2.2, 0.14], [-3.4, 1.1, 0], WOOD),
        box("PostRight", [0.14, 2.2, 0.14], [3.4, 1.1, 0], WOOD),
        box("BoardLeft", [1.2, 0.7, 0.1], [-3.4, 2.0, 0], WHITE),
        box("BoardRight", [1.2, 0.7, 0.1], [3.4, 2.0, 0], WHITE),
        chevron("ArrowLeft", [-3.4, 2.0, -0.08], RED, 0.3, [0, 0, 90]),
        chevron("ArrowRight", [3.4, 2.0, -0.08], RED, 0.3, [0, 0, -90])]))
    # Unit-long pieces stretched along +Z by their instance.
    t.append(template("PoolBasin", [
        box("Water", [4.9, 0.08, 1.0], [0, -0.12, 0.5], BLUE, "SceneryWater"),
        box("Floor", [4.9, 0.1, 1.0], [0, -1.05, 0.5], TILE_BLUE),
        box("WallLeft", [0.25, 1.1, 1.0], [-2.55, -0.55, 0.5], TILE_BLUE),
        box("WallRight", [0.25, 1.1, 1.0], [2.55, -0.55, 0.5], TILE_BLUE),
        box("RimLeft", [0.5, 0.16, 1.0], [-2.8, 0.02, 0.5], WHITE),
        box("RimRight", [0.5, 0.16, 1.0], [2.8, 0.02, 0.5], WHITE)]))
    t.append(template("HoleChasm", [
        box("SideLeft", [0.3, 6.0, 1.0], [-2.95, -3.1, 0.5], CHASM),
        box("SideRight", [0.3, 6.0, 1.0], [2.95, -3.1, 0.5], CHASM),
        box("LipLeft", [0.5, 0.2, 1.0], [-3.2, -0.05, 0.5], "#c9a46a"),
        box("LipRight", [0.5, 0.2, 1.0], [3.2, -0.05, 0.5], "#c9a46a")]))
    # Closes a trench at one end; its face looks along +Z into the trench.
    t.append(template("ChasmEnd", [box("Wall", [6.2, 6.0, 0.3], [0, -3.1, -0.15], CHASM)]))
    t.append(template("RopePosts", [
        box("PostLeft", [0.26, 1.5, 0.26], [-1.65, 0.5, 0], WOOD),
        box("PostRight", [0.26, 1.5, 0.26], [1.65, 0.5, 0], WOOD),
        part("KnobLeft", "sphere", [-1.65, 1.3, 0], YELLOW, radius=0.2, subdivisions=0),
        part("KnobRight", "sphere", [1.65, 1.3, 0], YELLOW, radius=0.2, subdivisions=0)]))
    t.append(template("RopeLine", [box("Rope", [0.07, 0.07, 1.0], [0, 0, 0.5], "#c79a5b")]))
    t.append(template("TravolatorFrame", [
        box("FrameLeft", [0.3, 0.55, 1.0], [-2.4, 0.0, 0.5], YELLOW),
        box("FrameRight", [0.3, 0.55, 1.0], [2.4, 0.0, 0.5], YELLOW),
        box("FootLeft", [0.34, 0.1, 1.0], [-2.4, 0.3, 0.5], BLACK),
        box("FootRight", [0.34, 0.1, 1.0], [2.4, 0.3, 0.5], BLACK)]))
    t.append(template("TravolatorArrow", [chevron("Arrow", [0, 0.02, 0], YELLOW)]))
    # A climbing wall: a brick block whose front face stands on the instance's origin; the
    # instance stretches it to the wall's height along Y.
    t.append(template("ClimbWall", [
        box("Block", [5.6, 1.0, 3.8], [0, 0.5, 1.9], "#ffffff", "SceneryBrick"),
        box("Base", [6.0, 0.1, 4.0], [0, 0.02, 1.9], "#8f3a2a")]))
    return t


# In-world ad billboards beside the road (the "AdBillboard" template of
# content/templates/ads/Advertising.json, made by a PlacementSpawner when ads are on). A board
# is 4.3 wide; it keeps this far from any lane, and props keep this far from it.
AD_BILLBOARD = "AdBillboard"
AD_CLEARANCE = 2.6
AD_PROP_CLEARANCE = 2.8
AD_SIDE_GAP = 3.6   # from the lane's edge to the board's centre
AD_TURN = 22.0      # degrees the board turns its face toward the road
AD_SPACING = 40.0   # at least this far apart along the course
AD_MAX = 3          # per course


def ad_spawner(index, position, yaw):
    """A spawner of one roadside billboard; its face (-Z) looks back along the road."""
    return {"name": "AdSpot{0}".format(index), "position": position, "rotation": [0, yaw, 0],
            "components": [{"type": "PlacementSpawner",
                            "fields": {"placementTemplate": AD_BILLBOARD}}]}


MATERIALS = [
    # name, colour, texture, transparent
    ("CourseRoad", "#d8c7a4", "CourseSand", False),
    ("CourseBrickRoad", "#d9b48c", "CourseSand", False),
    ("CoursePoolFloor", "#3d9be0", None, False),
    ("CourseWall", "#c24c35", "CourseBrick", False),
    ("CourseChasm", "#2a2233", None, False),
    ("CourseRope", "#9a6a3a", "CoursePlanks", False),
    ("CourseTravolator", "#3a3a46", "CourseBelt", False),
]


def material(name, color, texture=None, transparent=False):
    fields = {"shader": "lit", "colors": [{"name": "_Color", "value": color}]}
    if texture:
        fields["textures"] = [{"name": "_MainTex", "texture": texture}]
    if transparent:
        fields["blend"] = "transparent"
        fields["depthWrite"] = False
    return {"type": "Material", "name": name, "fields": fields}


def scenery_document():
    assets = [
        material(LIT, "#ffffff"),
        material("SceneryBrick", "#c9553c", "CourseBrick"),
        {"type": "Material", "name": "SceneryWater", "fields": {
            "shader": "lit", "blend": "transparent", "depthWrite": False,
            "colors": [{"name": "_Color", "value": [0.45, 0.8, 1.0, 0.62]},
                       {"name": "_RimColor", "value": [1.0, 1.0, 1.0, 0.6]}],
            "textures": [{"name": "_MainTex", "texture": "CourseWater"}]}},
    ]
    return {"comment": "Course scenery, written by tools/levels/make_levels.py.",
            "assets": assets, "templates": templates()}


def materials_document():
    return {"comment": "Road materials of the courses, written by tools/levels/make_levels.py.",
            "assets": [material(n, c, t, tr) for n, c, t, tr in MATERIALS]}
