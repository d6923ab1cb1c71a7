"""Writes docs/gallery/README.md: every picture of the gallery folder with its caption, in the
order a player meets them."""

import os
import sys

CAPTIONS = {
    "garage-first-start": "The garage at the first start",
    "moped-list": "The moped list",
    "ride-start": "A ride starts: the HUD, the touch controls and the first-ride notes",
    "wheelie-popup": "A wheelie with its popup",
    "crash-summary": "A crash and its summary",
    "portrait-ride": "A ride on a phone held upright (9:16)",
    "portrait-garage": "The garage on a phone held upright (9:16)",
    "tablet-ride": "A ride on a 4:3 tablet",
}
ORDER = ["garage-first-start", "moped-list", "ride-start", "wheelie-popup", "crash-summary"]
# What each scene is, by build index.
SCENES = {1: "the main ride", 2: "the network rides' lobby", 3: "network track 1",
          4: "the harbour yard", 5: "network track 2", 6: "network track 3",
          7: "the traffic challenge", 10: "the endless traffic road",
          14: "the endless road without traffic", 17: "the police town",
          18: "the packet series"}


def caption(stem):
    if stem in CAPTIONS:
        return CAPTIONS[stem]
    if stem.startswith("graphics-level-"):
        return "The main ride at graphics level %s" % stem.rsplit("-", 1)[1]
    if stem.startswith("scene-"):
        _, number, name = stem.split("-", 2)
        what = SCENES.get(int(number))
        return "Scene %d, %s" % (int(number), what) if what else \
            "Scene %d, \"%s\"" % (int(number), name)
    return stem


def rank(stem):
    if stem in ORDER:
        return (0, ORDER.index(stem), stem)
    group = 1 if stem.startswith("graphics-level-") else 2 if stem.startswith("scene-") else 3
    return (group, 0, stem)


def main(folder, left_out):
    stems = sorted((f[:-4] for f in os.listdir(folder) if f.endswith(".png")), key=rank)
    lines = ["# Gallery", "",
             "Frames the game draws itself (`moped --screenshot`), made by "
             "`tools/gallery/make_gallery.sh` from scripted input; run it again after a change "
             "to the look.", ""]
    if left_out:
        lines += ["Scenes %s hold no ride yet (only a way back to the garage) and are left out."
                  % ", ".join(left_out), ""]
    for stem in stems:
        lines += ["## " + caption(stem), "", "![%s](%s.png)" % (caption(stem), stem), ""]
    with open(os.path.join(folder, "README.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
