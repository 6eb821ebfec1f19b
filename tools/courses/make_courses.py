#!/usr/bin/env python3
"""Writes the course scenes from compact layouts.

Each course is a box of walls (with any inner walls), planets from templates/planets, the
comet resting on one of them, the goal and the objects of its second goal (candy, ice cream,
the suitcase). Every course plays its intro: the comet, the planets and objects named in
"intro", then the goal. Run from the repository root:

    python3 tools/courses/make_courses.py

then solve each course again (README, "Courses and their checks").
"""
import json
import math
import os

PLANET_RADIUS = {"moon": 1.2, "ocean": 2.0, "forest": 2.6, "desert": 3.2, "ice": 1.6, "crystal": 2.2}
COMET_RADIUS = 0.5
# Each chapter's theme colours: its walls and its background tint.
CHAPTER_COLORS = {"1": {"wall": "#8fb3ff", "background": "#c9d6ff"},
                  "2": {"wall": "#bff3ff", "background": "#d4f6ff"}}

# box: the walls' corners [left, bottom, right, top]; planets: (kind, x, y); comet_on: the
# planet the comet starts on and the angle on it, in degrees; intro: what the intro shows
# before the goal, planets by index and objects by id; music: the course loop a, b or c.
# second: the second star's kind; candy: (x, y, colour 0 to 4); icecream: (x, y, turns it
# lasts); suitcase: (x, y). Their ids are candy-1, ..., icecream-1, ..., suitcase.
COURSES = {
    "1-1": {"par": 1, "box": [-24, -18, 24, 12], "music": "a",
            "planets": [("moon", 0, -7), ("ice", -12, -6), ("ice", 12, -6)], "comet_on": (0, 90), "goal": (0, 0),
            "extra_walls": [], "intro": []},
    "1-2": {"par": 1, "box": [-25, -18, 24, 13], "music": "b",
            "planets": [("moon", 0, -7), ("ocean", 12, 0), ("ice", -12, -4)], "comet_on": (0, 90), "goal": (-1, 0.5),
            "extra_walls": [], "intro": []},
    "1-3": {"par": 2, "box": [-27, -18, 23, 15], "music": "c",
            "planets": [("moon", 0, -8), ("crystal", 11, -1), ("ocean", -11, 2), ("ice", -12, -11)], "comet_on": (0, 90),
            "goal": (-3, 2), "extra_walls": [], "intro": []},
    "1-4": {"par": 2, "box": [-23, -18, 27, 15], "music": "b",
            "planets": [("moon", 0, -8), ("forest", -12, 0), ("ocean", 14, 4), ("moon", 12, -11)], "comet_on": (0, 90),
            "goal": (3, 2.5), "extra_walls": [], "intro": []},
    "1-5": {"par": 2, "box": [-28, -18, 36, 17], "music": "a",
            "planets": [("moon", -14, -8), ("ice", -15, 6), ("ocean", -4, 8), ("moon", 12, -3), ("ice", 24, -6)],
            "comet_on": (0, 60), "goal": (12, 4), "extra_walls": [], "intro": [2]},
    "2-1": {"par": 3, "box": [-29, -17, 31, 15], "music": "c", "second": "Candy",
            "planets": [("ice", -10, -6), ("moon", 4, -10), ("ocean", 1, 6), ("moon", 15, -8), ("moon", -13, 7)],
            "comet_on": (0, 70), "goal": (12, 0), "candy": [(-4.5, -2, 0), (1, -1, 1), (6.5, -0.2, 2)],
            "extra_walls": [], "intro": ["candy-2"]},
    "2-2": {"par": 4, "box": [-31, -17, 29, 15], "music": "a", "second": "Candy",
            "planets": [("crystal", 10, -6), ("moon", -4, -10), ("ocean", -1, 6), ("moon", -15, -8), ("moon", 13, 7)],
            "comet_on": (0, 110), "goal": (-12, 0), "icecream": [(4, 2.5, 2)], "candy": [(-5, -1.5, 3)],
            "extra_walls": [], "intro": ["icecream-1"]},
    "2-3": {"par": 3, "box": [-29, -17, 31, 15], "music": "b", "second": "Luggage",
            "planets": [("ice", -10, -6), ("moon", 4, -10), ("ocean", -1, 5), ("moon", 15, -8), ("moon", -15, 6)],
            "comet_on": (0, 70), "goal": (12, 0), "suitcase": (-1, 7.6), "extra_walls": [], "intro": ["suitcase"]},
    "2-4": {"par": 4, "box": [-31, -17, 29, 15], "music": "c", "second": "Candy",
            "planets": [("moon", 10, -6), ("forest", -1, -1), ("moon", -15, -9), ("moon", 12, 8)],
            "comet_on": (0, 100), "goal": (-10, 2.5), "candy": [(-1, 3.6, 4), (-5.2, -1, 0), (-1, -5.6, 1), (3.6, -1, 2)],
            "extra_walls": [], "intro": [1]},
}


def wall(name, points):
    return {"template": "templates/wall.json", "name": name,
            "overrides": {"": {"EdgeCollider2D": {"Points": points}}}}


def planet_id(index):
    return f"planet-{index + 1}"


def intro_id(entry):
    return planet_id(entry) if isinstance(entry, int) else entry


def second_goal_objects(c):
    objects = []
    for i, (x, y, color) in enumerate(c.get("candy", [])):
        objects.append({"template": "templates/objects/candy.json", "id": f"candy-{i + 1}",
                        "name": f"Candy {i + 1}", "position": [x, y],
                        "overrides": {"": {"Candy": {"Color": color}}}})
    for i, (x, y, turns) in enumerate(c.get("icecream", [])):
        objects.append({"template": "templates/objects/icecream.json", "id": f"icecream-{i + 1}",
                        "name": f"Ice Cream {i + 1}", "position": [x, y],
                        "overrides": {"": {"Candy": {"TimeLimit": turns}}}})
    if "suitcase" in c:
        objects.append({"template": "templates/objects/suitcase.json", "id": "suitcase", "name": "Suitcase",
                        "position": list(c["suitcase"])})
    return objects


def scene(course_id, c):
    x0, y0, x1, y1 = c["box"]
    colors = CHAPTER_COLORS[course_id.split("-")[0]]
    objects = [
        {"template": "templates/persistence.json"},
        {"name": "Course", "components": [{"type": "CourseProperties", "PAR": c["par"],
                                           "SecondStar": c.get("second", "Candy"),
                                           "Music": f"audio/music_course_{c['music']}.ogg",
                                           "PlayIntro": True,
                                           "IntroObjects": [{"ref": intro_id(i)} for i in c["intro"]],
                                           "GameplaySystems": "templates/gameplay_systems.json",
                                           "BackgroundColor": colors["background"], "WallColor": colors["wall"]}]},
        wall("Wall", [[x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]]),
    ]
    for i, points in enumerate(c["extra_walls"]):
        objects.append(wall(f"Wall {i + 2}", points))
    for i, (kind, x, y) in enumerate(c["planets"]):
        objects.append({"template": f"templates/planets/{kind}.json", "id": planet_id(i), "name": f"Planet {i + 1}",
                        "position": [x, y]})
    kind, x, y = c["planets"][c["comet_on"][0]]
    angle = math.radians(c["comet_on"][1])
    r = PLANET_RADIUS[kind] + COMET_RADIUS
    objects.append({"template": "templates/comet.json", "name": "Comet",
                    "position": [round(x + r * math.cos(angle), 3), round(y + r * math.sin(angle), 3)]})
    objects.append({"template": "templates/wormhole.json", "name": "Wormhole", "position": list(c["goal"])})
    objects += second_goal_objects(c)
    return {"objects": objects}


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes")
    for course_id, c in COURSES.items():
        path = os.path.join(root, f"Scene-Course-{course_id}.json")
        with open(path, "w") as f:
            json.dump(scene(course_id, c), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
