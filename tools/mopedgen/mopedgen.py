#!/usr/bin/env python3
"""Writes the game's generated assets: assets/templates/, assets/materials/ and assets/scenes/.

The content lives in the modules of gen/ (see gen/README.md); this driver collects what each
module offers and writes it. Run from anywhere:

    python3 tools/mopedgen/mopedgen.py [--out DIR] [--scenes DIR] [--without-render]

Re-running rewrites the same files; nothing else is touched.
"""
import argparse
import importlib
import json
import os
import pkgutil
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import common  # noqa: E402
from gen.build_list import SCENES  # noqa: E402
from gen.ride_common import placeholder_scene  # noqa: E402


def modules():
    """Every module of gen/, in name order (the order the dressing hooks run in)."""
    names = sorted(m.name for m in pkgutil.iter_modules([os.path.join(HERE, "gen")]))
    return [importlib.import_module("gen." + n) for n in names]


def merged(mods, attr, what):
    out = {}
    for m in mods:
        if hasattr(m, attr):
            for key, value in getattr(m, attr)().items():
                if key in out:
                    raise SystemExit("mopedgen: %s %r made by two modules (%s)" % (what, key,
                                                                                  m.__name__))
                out[key] = value
    return out


def build_scenes(mods):
    builders = merged(mods, "scenes", "scene")
    unknown = [i for i in builders if not 0 <= i < len(SCENES)]
    if unknown:
        raise SystemExit("mopedgen: scene builders for indices outside the build list: %s"
                         % unknown)
    docs = []
    for index, name in enumerate(SCENES):
        doc = builders[index]() if index in builders else placeholder_scene(name)
        for m in mods:
            if index == 0 and hasattr(m, "dress_garage"):
                m.dress_garage(doc)
            if index != 0 and hasattr(m, "dress_ride"):
                m.dress_ride(doc, index)
        docs.append((name, doc))
    return docs


def dressed_templates(mods):
    """Every module's templates, then each module's dress_templates hook (in name order), which
    may add objects to templates another module made."""
    out = merged(mods, "templates", "template")
    for m in mods:
        if hasattr(m, "dress_templates"):
            m.dress_templates(out)
    return out


def write_json(path, doc, indent=1):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def write_png(path, width, height, rgba):
    """An 8-bit RGBA picture; `rgba` lists the rows from the top, 4 bytes a pixel."""
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def material_doc(value):
    return value if isinstance(value, dict) else {"color": list(value) + [1]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets", "templates"))
    ap.add_argument("--scenes", default=os.path.join(HERE, "..", "..", "assets", "scenes"))
    ap.add_argument("--without-render", action="store_true")
    args = ap.parse_args()
    common.set_render(not args.without_render)
    mods = modules()

    os.makedirs(args.scenes, exist_ok=True)
    write_json(os.path.join(args.scenes, "build.json"), {"scenes": SCENES})
    for name, doc in build_scenes(mods):
        write_json(os.path.join(args.scenes, name + ".json"), doc)

    material_dir = os.path.join(args.out, "..", "materials")
    os.makedirs(material_dir, exist_ok=True)
    for name, value in merged(mods, "materials", "material").items():
        write_json(os.path.join(material_dir, name + ".json"), material_doc(value))

    # The templates are dressed before the meshes are written: a module's template hook may
    # make the models its meshes() then offers.
    templates = dressed_templates(mods)
    os.makedirs(args.out, exist_ok=True)
    for name, doc in templates.items():
        write_json(os.path.join(args.out, name + ".json"), doc)

    mesh_dir = os.path.join(args.out, "..", "meshes")
    meshes = merged(mods, "meshes", "mesh")
    if meshes:
        os.makedirs(mesh_dir, exist_ok=True)
    for name, doc in meshes.items():
        write_json(os.path.join(mesh_dir, name + ".json"), doc, indent=None)  # point lists: one line

    texture_dir = os.path.join(args.out, "..", "textures")
    textures = merged(mods, "textures", "texture")
    if textures:
        os.makedirs(texture_dir, exist_ok=True)
    for name, (width, height, rgba) in textures.items():
        write_png(os.path.join(texture_dir, name + ".png"), width, height, rgba)



if __name__ == "__main__":
    main()
