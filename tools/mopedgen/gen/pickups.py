"""Pickups: the extra coin "lisacoin" and the chest "arkku" a ride's coin spawner places every
20 s, and the puff "vanish2" an expired pickup leaves. The spawner scales what it places by 44,
so the models are built at 1/44 of their size in the world. Each fades through a see-through
material of its own; child 2 is the sparkle the high graphics levels show."""

from .common import obj, comp, ref, shape, find, child, source, render_enabled

S = 1 / 44.0

# Lifetimes in physics steps (50 a second): a coin lasts as long as the spawner's period, a
# chest half as long again; both fade their last 4 s.
COIN_LIFETIME = 1000
CHEST_LIFETIME = 1500

MATERIALS = {
    "lisacoinfade": {"color": [1.0, 0.8, 0.15, 1], "emission": [0.25, 0.18, 0.0],
                     "transparent": True},
    "arkkufade": {"color": [0.5, 0.3, 0.12, 1], "transparent": True},
    "arkkuband": (0.25, 0.22, 0.2),
    "arkkulock": (0.95, 0.78, 0.2),
}


def sparkle(name="sparkle"):
    fx = [comp("ParticleSystem", playOnAwake=True, looping=True, rateOverTime=8,
               startLifetime=0.8, startSpeed=0.4, startSize=0.08, worldSpace=False,
               startColor=[1.0, 0.95, 0.6, 0.9])] if render_enabled() else []
    return obj(name, active=False, comps=fx)


def coin():
    # Child 0 the rim, 1 the star on the face, 2 the sparkle.
    rim = obj("rim", rot=(0, 90, 0), scale=(0.7 * S, 0.7 * S, 0.7 * S),
              comps=shape("wheel", "arkkulock"))
    star = obj("star", pos=(0, 0, -0.05 * S), rot=(0, 0, 45), scale=(0.3 * S, 0.3 * S, 0.02 * S),
               comps=shape("box", "arkkulock"))
    return {"object": obj(
        "lisacoin", rim, star, sparkle(), tag="lisacoin",
        comps=shape("lisacoinmesh", "lisacoinfade") + [
            comp("SphereCollider", radius=0.6 * S, isTrigger=True),
            source("pickup_fade", volume=0.7),
            comp("lisacoinia", maxaika=COIN_LIFETIME, onkocoin=1)])}


def chest():
    # Child 0 the lid, 1 the lock, 2 the sparkle, 3 the body whose material fades.
    lid = obj("lid", pos=(0, 0.38 * S, 0), scale=(1.02 * S, 0.2 * S, 0.72 * S),
              comps=shape("box", "arkkuband"))
    lock = obj("lock", pos=(0, 0.22 * S, -0.37 * S), scale=(0.16 * S, 0.2 * S, 0.04 * S),
               comps=shape("box", "arkkulock"))
    body = obj("body", scale=(1.0 * S, 0.6 * S, 0.7 * S), comps=shape("box", "arkkufade"))
    return {"object": obj(
        "arkku", lid, lock, sparkle(), body, tag="arkku",
        comps=[comp("BoxCollider", size=[1.1 * S, 0.9 * S, 0.8 * S], center=[0, 0.1 * S, 0],
                    isTrigger=True),
               source("pickup_fade", volume=0.7),
               comp("lisacoinia", maxaika=CHEST_LIFETIME, onkocoin=0)])}


def vanish():
    fx = [comp("ParticleSystem", playOnAwake=True, looping=False, duration=0.15,
               rateOverTime=200, startLifetime=0.6, startSpeed=2.5, startSize=0.15,
               coneAngle=80, gravity=1.5, startColor=[1.0, 0.95, 0.8, 0.8])] \
        if render_enabled() else []
    return {"object": obj("vanish2", comps=fx + [comp("timerr", timerrr=50)])}


def templates():
    return {"lisacoin": coin(), "arkku": chest(), "vanish2": vanish()}


def meshes():
    # The coin's face, standing up: the object's own mesh is the one that fades.
    return {"lisacoinmesh": {"generate": "parts", "parts": [
        {"shape": "cylinder", "rotation": [90, 0, 0], "scale": [0.9 * S, 0.04 * S, 0.9 * S]}]}}


def spawner(prefix, places):
    ids = ["%s%d" % (prefix, k) for k in range(len(places))]
    return obj("coinspawner", *[obj("coinplace%d" % k, id=i, pos=p)
                                for k, (i, p) in enumerate(zip(ids, places))],
               comps=[comp("coinspawner", spawnpaikat=[ref(i) for i in ids])])


# Along the main ride's road, ahead of the spawn, some on the ramps' run-outs.
TRACK_PLACES = [(0, 0.5, -110), (2.5, 0.5, -70), (-2.5, 0.5, -30), (0, 0.5, 10),
                (2.5, 0.5, 60), (-2.5, 0.5, 105), (0, 0.5, 150), (1.5, 0.5, 180)]
TRACKS = ["rata1", "ratahd1"]

# Round the harbour yard's square and out on the pier.
YARD_RIDE = 4
YARD_PLACES = [(-40, 0.5, -80), (40, 0.5, -80), (80, 0.5, -40), (80, 0.5, 40),
               (30, 0.5, 80), (-30, 0.5, 80), (-80, 0.5, 0), (0, 0.5, 150)]


def dress_templates(templates):
    for name in TRACKS:
        track = templates.get(name)
        if track:
            child(track["object"], spawner("coinplace", TRACK_PLACES))


def dress_ride(doc, index):
    if index != YARD_RIDE:
        return
    yard = find(doc, "yard")
    if yard:
        child(yard, spawner("yardcoinplace", YARD_PLACES))


def materials():
    return MATERIALS
