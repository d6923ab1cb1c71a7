"""The time attack: the finish line "maali", the checkpoints, the checkpoint arches and the ghost
moped on the tracks of map 12 and map 3 (both graphics versions), and the lap texts of the main
ride. A lap runs from the line near the spawn to the far checkpoint and back."""

import copy

from .common import obj, comp, ref, shape, find, render_enabled
from . import mopeds


# Maps whose tracks carry the time attack. Map 12 keeps its own record.
TIME_ATTACK_MAPS = [12, 3]

MATERIALS = {"finishline": (0.95, 0.95, 0.95), "archframe": (0.15, 0.55, 0.95),
             "ghostmoped": {"color": [0.6, 0.8, 1.0, 0.35], "transparent": True}}

# Kept from the moped model: only what draws it.
GHOST_COMPONENTS = {"MeshFilter", "MeshRenderer"}


def trigger(name, pos, size, tag=None):
    return obj(name, pos=pos, tag=tag,
               comps=[comp("BoxCollider", size=list(size), isTrigger=True)])


def finish_line():
    """The line across the road with its chequered banner posts; crossing it ends a lap."""
    posts = [obj("post%d" % k, pos=(side * 4.6, 1.5, 0), scale=(0.25, 3, 0.25),
                 comps=shape("box", "finishline")) for k, side in enumerate((-1, 1))]
    banner = obj("banner", pos=(0, 3.1, 0), scale=(9.4, 0.5, 0.1), comps=shape("box", "finishline"))
    stripe = obj("stripe", pos=(0, -0.47, 0), scale=(8, 0.02, 0.6), comps=shape("box", "finishline"))
    line = trigger("maali", (0, 1, -140), (9, 3, 1))
    line["components"].append(comp("timeattack"))
    line["children"] = posts + [banner, stripe]
    return line


def arch(z, id):
    """A visible checkpoint arch with its effect: seven particle systems, the part that goes out
    and the portal end effect. Its own trigger puts the effect out too."""
    names = ["arch", "archGlow", "archSparksA", "archSparksB", "shrinkingArches",
             "shrinkingSparks", "archLight"]
    fx = []
    fields = {}
    for k, n in enumerate(names):
        systems = [comp("ParticleSystem", playOnAwake=True, looping=True, rateOverTime=20 + 10 * k,
                        startLifetime=0.8, startSpeed=0.5 + 0.3 * k, startSize=0.2,
                        startColor=[0.4, 0.8, 1.0, 0.8])] if render_enabled() else []
        fx.append(obj(n, id="%s%s" % (id, n), pos=(0, 2.5, 0), comps=systems))
        if render_enabled():
            fields[n] = ref("%s%s" % (id, n), "ParticleSystem")
    frame = [obj("archleft", pos=(-4.4, 2, 0), scale=(0.3, 4, 0.3), comps=shape("box", "archframe")),
             obj("archright", pos=(4.4, 2, 0), scale=(0.3, 4, 0.3),
                 comps=shape("box", "archframe")),
             obj("archtop", pos=(0, 4.1, 0), scale=(9.1, 0.3, 0.3), comps=shape("box", "archframe"))]
    vfx = obj("VFXStop", *fx, id=id + "vfx")
    portal = obj("portalEndVFX", id=id + "portal")
    fields.update(VFXStop=ref(id + "vfx"), portalEndVFX=ref(id + "portal"))
    a = trigger("checkpointnakyy", (0, 2, z), (9, 4, 1))
    a["components"].append(comp("Checkpoint_Remove", **fields))
    a["children"] = frame + [vfx, portal]
    return a


def ghost():
    """The ghost: the first moped's look without its working parts (no moped component, body or
    colliders), see-through; child 0 is the body the replay turns."""
    shell = copy.deepcopy(mopeds.moped(0, mopeds.MOPEDS[0])["object"])

    def strip(o):
        o.pop("id", None)
        o.pop("tag", None)
        kept = [c for c in o.get("components", []) if c["class"] in GHOST_COMPONENTS]
        for c in kept:
            if c["class"] == "MeshRenderer":
                c["fields"] = {"material": {"material": "ghostmoped"}}
        if kept:
            o["components"] = kept
        else:
            o.pop("components", None)
        for ch in o.get("children", []):
            strip(ch)

    strip(shell)
    shell["name"] = "ghost"
    shell["position"] = [2, 0, -146]
    return shell


def time_attack_objects():
    return [finish_line(),
            trigger("checkpoint", (0, 1, 0), (9, 3, 1)),
            trigger("checkpoint", (0, 1, 170), (9, 3, 1)),
            arch(-60, "arch0"), arch(100, "arch1"),
            ghost()]


def dress_templates(templates):
    for m in TIME_ATTACK_MAPS:
        for name in ("rata%d" % m, "ratahd%d" % m):
            track = templates.get(name)
            if track:
                track["object"].setdefault("children", []).extend(time_attack_objects())


def dress_ride(doc, index):
    """The main ride's lap text and the HUD's lap result. The crash summary has a "mydailyscore"
    of its own under "playcontinueparent"; the HUD's one is a direct child of "Canvas" placed
    before that panel, and the time attack reaches it by that path."""
    if index != 1:
        return
    canvas = find(doc, "Canvas")
    if not canvas:
        return
    hud = lambda name, pos, size: obj(name, pos=pos, comps=[
        comp("RectTransform", size=list(size)), comp("Text", text="", fontSize=26)])
    kids = canvas.setdefault("children", [])
    at = next((i for i, c in enumerate(kids) if c.get("name") == "playcontinueparent"), len(kids))
    kids.insert(at, hud("mydailyscore", (0, 120, 0), (300, 80)))
    kids.insert(at, hud("timetext", (0, 200, 0), (400, 50)))


def materials():
    return MATERIALS
