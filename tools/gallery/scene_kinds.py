"""Prints each ride scene of the build list as "index name kind": kind "placeholder" for a ride
still to come (a switched-off ride start, nothing drawn in the world and a canvas with only the
way back to the garage), "ride" for the rest."""

import json
import os
import sys


def drawn(o):
    return any(c["class"] == "MeshRenderer" for c in o.get("components", [])) or \
        any(drawn(c) for c in o.get("children", []))


def kind(objects):
    spawns = [c for o in objects for c in o.get("components", []) if c["class"] == "bikespawn"]
    idle = bool(spawns) and all(c.get("enabled", True) is False for c in spawns)
    world = [o for o in objects if o["name"] != "Canvas" and drawn(o)]
    screen = [c["name"] for o in objects if o["name"] == "Canvas" for c in o.get("children", [])]
    return "placeholder" if idle and not world and screen == ["garagebutton"] else "ride"


def main(folder):
    names = json.load(open(os.path.join(folder, "build.json")))["scenes"]
    for index, name in enumerate(names[1:], 1):
        objects = json.load(open(os.path.join(folder, name + ".json")))["objects"]
        print(index, name, kind(objects))


if __name__ == "__main__":
    main(sys.argv[1])
