#!/usr/bin/env python3
"""Writes the in-world ads' content (standard library only):

- content/data/TexturesAds.json: the ad pictures of tools/textures/make_ad_textures.py as
  Texture assets (AdDnaCola0..3, AdFlaskCo0..3, AdMutantGym0..3, AdPlaceholder0..1).
- content/templates/ads/Advertising.json: the surface and frame materials and the templates
  - "AdvertisingManager": the race banner's manager (template, positions, busy behaviours);
  - "AdRaceBanner": a small flag board on a pole that travels beside the player's dummy;
  - "AdBillboard": a billboard on two posts with a lamp bar, for the laboratory and courses;
  - "AdWallPoster": a framed poster on a low wall, for the course scenery;
  - "AdHangingScreen": an ad screen hung from the ceiling on two cords, for the laboratory;
  - "LaboratoryAdPlacements": the spawners of the laboratory's billboards.

Every ad surface is a quad facing its object's -Z (the way a camera looking along +Z sees it).
Usage: make_ad_content.py [content]
"""

import json
import pathlib
import sys

BRANDS = [("AdDnaCola", "dna_cola"), ("AdFlaskCo", "flask_co"), ("AdMutantGym", "mutant_gym")]
FRAMES = 4
PLACEHOLDERS = ["AdPlaceholder0", "AdPlaceholder1"]
AD_FRAMES = ["{0}{1}".format(name, i) for name, _ in BRANDS for i in range(FRAMES)]

# Segment behaviours (content/data/Behaviours.json) on which the player is busy: the banner
# stays out of the way on walls, holes, pools, ropes and travolators.
BUSY_BEHAVIOURS = ["WallClimb", "HoleFly", "PoolSwim", "RopeWalk", "TravolatorRide"]


def content_folder():
    if len(sys.argv) > 1:
        return pathlib.Path(sys.argv[1])
    return pathlib.Path(__file__).resolve().parents[2] / "content"


def textures():
    assets = []
    for name, file in BRANDS:
        for i in range(FRAMES):
            assets.append({"type": "Texture", "name": "{0}{1}".format(name, i),
                           "fields": {"file": "textures/ads/{0}_{1}.png".format(file, i)}})
    for i, name in enumerate(PLACEHOLDERS):
        assets.append({"type": "Texture", "name": name,
                       "fields": {"file": "textures/ads/placeholder_{0}.png".format(i)}})
    return {"comment": "Written by tools/ads/make_ad_content.py.", "assets": assets}


def lit(name, colour):
    return {"type": "Material", "name": name,
            "fields": {"shader": "lit", "colors": [{"name": "_Color", "value": colour}]}}


def materials():
    return [
        {"type": "Material", "name": "AdSurface",
         "fields": {"shader": "unlit", "colors": [{"name": "_Color", "value": "#ffffff"}],
                    "textures": [{"name": "_MainTex", "texture": PLACEHOLDERS[0]}]}},
        lit("AdFrame", "#2e3147"),
        lit("AdPost", "#8a93a6"),
        lit("AdLamp", "#ffd23f"),
        lit("AdWall", "#f2e6d0"),
        lit("AdFlag", "#ff6b5b"),
    ]


def shape(kind, **fields):
    made = {"kind": kind}
    made.update(fields)
    return made


def part(name, position, mesh, material, rotation=None):
    node = {"name": name, "position": position,
            "components": [{"type": "MeshFilter", "fields": {"shape": mesh}},
                           {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    if rotation is not None:
        node["rotation"] = rotation
    return node


def surface(position, width, height, surface_id, view_seconds, play, pause, max_distance):
    node = part("Surface", position, shape("quad", size=[width, height, 1]), "AdSurface")
    node["id"] = surface_id
    node["components"].append({
        "type": "AnimatedTexture",
        "fields": {"frames": AD_FRAMES, "framesPerAd": FRAMES, "frameRate": 4.0,
                   "viewSeconds": view_seconds, "playSeconds": play, "pauseSeconds": pause,
                   "maxViewDistance": max_distance}})
    return node


def placement(name, children, surface_id):
    return {"name": name, "root": {
        "name": name,
        "components": [{"type": "ADSPlacement",
                        "fields": {"textures": PLACEHOLDERS,
                                   "animatedTexture": {"ref": surface_id}}}],
        "children": children}}


def race_banner():
    # A roadside flag board on a pole, its board's centre 1.9 above the ground.
    w, h = 1.6, 0.8
    children = [
        part("Pole", [0.0, 1.05, 0.05], shape("cylinder", radius=0.05, height=2.1, segments=6),
             "AdPost"),
        part("Finial", [0.0, 2.45, 0.05], shape("sphere", radius=0.1, subdivisions=0), "AdLamp"),
        part("Board", [0.0, 1.9, 0.04], shape("box", size=[w + 0.14, h + 0.14, 0.05]), "AdFrame"),
        part("Pennant", [0.0, 1.4, 0.0], shape("box", size=[w + 0.14, 0.12, 0.04]), "AdFlag"),
        surface([0.0, 1.9, 0.0], w, h, "bannerSurface", 0.4, [5.0, 8.0], [2.0, 4.0], 40.0),
    ]
    return placement("AdRaceBanner", children, "bannerSurface")


def billboard():
    w, h = 4.0, 2.0
    centre_y = 2.6
    children = [
        part("PostLeft", [-1.4, 0.8, 0.12], shape("box", size=[0.16, 1.6 + 0.2, 0.16]), "AdPost"),
        part("PostRight", [1.4, 0.8, 0.12], shape("box", size=[0.16, 1.6 + 0.2, 0.16]), "AdPost"),
        part("Board", [0.0, centre_y, 0.1], shape("box", size=[w + 0.3, h + 0.3, 0.16]), "AdFrame"),
        part("LampBar", [0.0, centre_y + h / 2 + 0.25, -0.05],
             shape("box", size=[w * 0.7, 0.1, 0.1]), "AdLamp"),
        surface([0.0, centre_y, 0.0], w, h, "billboardSurface", 1.0, [6.0, 9.0], [4.0, 8.0], 90.0),
    ]
    return placement("AdBillboard", children, "billboardSurface")


def wall_poster():
    w, h = 2.4, 1.2
    children = [
        part("Wall", [0.0, 0.9, 0.2], shape("box", size=[3.4, 1.8, 0.3]), "AdWall"),
        part("Frame", [0.0, 1.0, 0.03], shape("box", size=[w + 0.2, h + 0.2, 0.06]), "AdFrame"),
        surface([0.0, 1.0, 0.0], w, h, "posterSurface", 1.0, [6.0, 9.0], [4.0, 8.0], 70.0),
    ]
    return placement("AdWallPoster", children, "posterSurface")


def hanging_screen():
    # An ad screen hung from the ceiling pipe on two cords, as in a shop.
    w, h = 1.1, 0.55
    cord = 1.3
    children = [
        part("CordLeft", [-0.36, h / 2 + cord / 2, 0.05],
             shape("cylinder", radius=0.015, height=cord, segments=5), "AdPost"),
        part("CordRight", [0.36, h / 2 + cord / 2, 0.05],
             shape("cylinder", radius=0.015, height=cord, segments=5), "AdPost"),
        part("Frame", [0.0, 0.0, 0.04], shape("box", size=[w + 0.1, h + 0.1, 0.06]), "AdFrame"),
        part("LampBar", [0.0, -h / 2 - 0.07, 0.0], shape("box", size=[w * 0.6, 0.04, 0.05]),
             "AdLamp"),
        surface([0.0, 0.0, 0.0], w, h, "screenSurface", 1.0, [6.0, 9.0], [4.0, 7.0], 40.0),
    ]
    return placement("AdHangingScreen", children, "screenSurface")


def manager():
    return {"name": "AdvertisingManager", "root": {
        "name": "AdvertisingManager",
        "components": [{"type": "AdvertisingManager", "fields": {
            "banerTemplate": "AdRaceBanner",
            # In the player's racer's frame (+Z the way it runs): on the roadside ahead of it,
            # clear of the bots' lanes, its face turned a little to the road; hidden out of the
            # race camera's sight to the side; at the finish it comes round in front.
            "showPosition": [2.6, 0.0, 4.5],
            "hidePosition": [8.0, 0.0, 4.5],
            "finishPositionBaner": [1.7, 0.0, 3.2],
            "rotationBaner": [0.0, 15.0, 0.0],
            "rotationBanerFinish": [0.0, -10.0, 0.0],
            "cameraParent": False,
            "behaviours": BUSY_BEHAVIOURS}}]}}


# The laboratory's main camera stands at (0, 2.3, -6.2) looking along +Z at the back wall
# (z 4.6), the dummy on its turntable at the origin. The room's walls are full, so two ad
# screens hang from the ceiling pipe in front of the window's upper corners: above the dummy's
# head, below the level label and beside the clock, clear of the carousel and the buttons.
LABORATORY_SPOTS = [
    ("AdScreenLeft", [-1.02, 4.2, 4.25], [0.0, 0.0, 0.0]),
    ("AdScreenRight", [1.02, 4.2, 4.25], [0.0, 0.0, 0.0]),
]


def laboratory_placements():
    children = []
    for name, position, rotation in LABORATORY_SPOTS:
        children.append({"name": name, "position": position, "rotation": rotation,
                         "components": [{"type": "PlacementSpawner",
                                         "fields": {"placementTemplate": "AdHangingScreen"}}]})
    return {"name": "LaboratoryAdPlacements",
            "root": {"name": "LaboratoryAdPlacements", "children": children}}


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1) + "\n")


def main():
    content = content_folder()
    write(content / "data" / "TexturesAds.json", textures())
    write(content / "templates" / "ads" / "Advertising.json", {
        "comment": "Written by tools/ads/make_ad_content.py.",
        "assets": materials(),
        "templates": [manager(), race_banner(), billboard(), wall_poster(), hanging_screen(),
                      laboratory_placements()]})


if __name__ == "__main__":
    main()
