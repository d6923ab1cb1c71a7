"""Fitted part models (rims, tyres, brakes, exhausts) and the nitro flame."""

from .common import obj, comp, ref, shape, source, render_enabled
from .mopeds import MOPEDS


# Part numbers the garage's part picker offers for rims, tyres, exhausts and brakes.
PART_NUMBERS = range(6)


def part_model(name, tag, mesh, scale, rot=None):
    """A fitted part: its root carries the tag by which the next fitting removes it."""
    return {"object": obj(name, obj("model", comps=shape(mesh), scale=scale, rot=rot), tag=tag)}


def part_models():
    out = {}
    for n in PART_NUMBERS:
        rim = (0.12, 0.55 + 0.02 * n, 0.55 + 0.02 * n)
        for side, tag in (("etu", "etuvanne"), ("taka", "takavanne")):
            out["vanneparent%s0%d" % (side, n)] = part_model(
                "vanneparent%s0%d" % (side, n), tag, "cylinder", rim, rot=(0, 0, 90))
        for side, tag in (("etu", "etukumi"), ("taka", "takakumi")):
            out["vannekeha%s0%d" % (side, n)] = part_model(
                "vannekeha%s0%d" % (side, n), tag, "wheel", (1, 1, 1))
        for suffix in ("", "d"):
            out["jarrulevyparent%s%d" % (suffix, n)] = part_model(
                "jarrulevyparent%s%d" % (suffix, n), "jarrulevy", "cylinder",
                (0.02, 0.18 + 0.01 * n, 0.18 + 0.01 * n), rot=(0, 0, 90))
            out["caliberparent%s%d" % (suffix, n)] = part_model(
                "caliberparent%s%d" % (suffix, n), "jarrucaliber", "box", (0.04, 0.06, 0.08))
        for m in range(len(MOPEDS)):
            out["putkiparent%d%d" % (m, n)] = part_model(
                "putkiparent%d%d" % (m, n), "putkiparent", "cylinder",
                (0.08 + 0.005 * n, 0.3 + 0.02 * n, 0.08 + 0.005 * n), rot=(90, 0, 0))
    return out


def nitro_effect():
    flame = [comp("ParticleSystem", playOnAwake=False, looping=True, rateOverTime=60,
                  startLifetime=0.3, startSpeed=2, startSize=0.15)] if render_enabled() else []
    fields = {"audioo": ref("nitro", "AudioSource")}
    if render_enabled():
        fields["particlee"] = ref("flame", "ParticleSystem")
    return {"object": obj("nitroobjekti", obj("flame", id="flame", comps=flame), id="nitro",
                          comps=[source("nitro", 0.8, True), comp("boostnitro", **fields)])}


def templates():
    out = part_models()
    out["nitroobjekti"] = nitro_effect()
    return out
