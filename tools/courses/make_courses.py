#!/usr/bin/env python3
"""Writes the first chapter's course scenes from compact layouts.

Each course is a box of walls, planets from templates/planets, the comet resting where it
starts and the goal. Run from the repository root: python3 tools/courses/make_courses.py
"""
import json
import math
import os

PLANET_RADIUS = {"moon": 1.2, "ocean": 2.0, "forest": 2.6, "desert": 3.2, "ice": 1.6, "crystal": 2.2}
COMET_RADIUS = 0.5

COURSES = {
    "1-1": {"par": 2, "box": [-22, -13, 22, 13], "wall": "#8fb3ff", "background": "#c9d6ff",
            "planets": [("forest", -11, -4)], "comet_on": (0, 90), "goal": (11, 3), "extra_walls": [], "music": "a"},
    "1-2": {"par": 2, "box": [-24, -14, 24, 14], "wall": "#9ef0c8", "background": "#d4ffe9",
            "planets": [("ocean", -14, -5), ("desert", 0, 0)], "comet_on": (0, 160), "goal": (14, -2), "extra_walls": [], "music": "b"},
    "1-3": {"par": 3, "box": [-28, -15, 28, 15], "wall": "#ffd08f", "background": "#ffe9cc",
            "planets": [("moon", -18, -6), ("crystal", 0, 4), ("ice", 17, -5)], "comet_on": (0, 90), "goal": (19.5, -1.2),
            "extra_walls": [[[-6, -15], [-6, -4]]], "music": "c"},
    "1-4": {"par": 2, "box": [-26, -14, 26, 14], "wall": "#ff9fd0", "background": "#ffdcef",
            "planets": [("ice", -16, -6), ("forest", 12, 2)], "comet_on": (0, 90), "goal": (12, 6.2),
            "extra_walls": [[[0, 14], [0, 2]]], "music": "b"},
    "1-5": {"par": 4, "box": [-32, -16, 32, 16], "wall": "#c8a6ff", "background": "#e8dcff",
            "planets": [("moon", -24, -8), ("ocean", -9, 3), ("desert", 7, -6), ("crystal", 22, 6)], "comet_on": (0, 90),
            "goal": (26, -11), "extra_walls": [[[-16, 16], [-16, 2]], [[15, -16], [15, -1]], [[15, 16], [15, 9]]],
            "music": "a"},
}


def wall(name, points):
    return {"template": "templates/wall.json", "name": name,
            "overrides": {"": {"EdgeCollider2D": {"Points": points}}}}


def scene(course_id, c):
    x0, y0, x1, y1 = c["box"]
    objects = [
        {"template": "templates/persistence.json"},
        {"name": "Course", "components": [{"type": "CourseProperties", "PAR": c["par"], "SecondStar": "Candy",
                                           "Music": f"audio/music_course_{c['music']}.wav",
                                           "GameplaySystems": "templates/gameplay_systems.json",
                                           "BackgroundColor": c["background"], "WallColor": c["wall"]}]},
        wall("Wall", [[x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]]),
    ]
    for i, points in enumerate(c["extra_walls"]):
        objects.append(wall(f"Wall {i + 2}", points))
    for i, (kind, x, y) in enumerate(c["planets"]):
        objects.append({"template": f"templates/planets/{kind}.json", "name": f"Planet {i + 1}", "position": [x, y]})
    kind, x, y = c["planets"][c["comet_on"][0]]
    angle = math.radians(c["comet_on"][1])
    r = PLANET_RADIUS[kind] + COMET_RADIUS
    objects.append({"template": "templates/comet.json", "name": "Comet",
                    "position": [round(x + r * math.cos(angle), 3), round(y + r * math.sin(angle), 3)]})
    objects.append({"template": "templates/wormhole.json", "name": "Wormhole", "position": list(c["goal"])})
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
