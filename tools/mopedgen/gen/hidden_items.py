"""The hidden items: 35 numbered golden spanners tucked away beside the main ride's tracks and
round the harbour yard of the second ride. Each carries its touch trigger (tag "hiddenitem"),
the near area "hiddenitemcollider" the ride reports, a hint sound, sparkles and the spinner.
A map's low and high detail tracks hold the same items (one is ridden at a time), so every
item number belongs to one place in the game."""

from .common import obj, comp, ref, shape, find, child, source, render_enabled
from .tracks import MAP_IDS

# The second ride's yard, build index 4: its items come first.
YARD_RIDE = 4
YARD_SPOTS = [(-30, 1.0, -16), (25, 1.0, 38), (0, 1.0, 212), (84, 1.0, 84), (-90, 1.0, -88)]

# Two items on each of the first fifteen maps' tracks, off the road on the grass.
TRACK_MAPS = MAP_IDS[:15]
PER_TRACK = 2

TOTAL = len(YARD_SPOTS) + PER_TRACK * len(TRACK_MAPS)
assert TOTAL == 35

NEAR_RADIUS = 25

MATERIALS = {"hiddengold": (0.95, 0.75, 0.15)}


def item(number, pos):
    iid = "hiddenitem%d" % number
    fx = [comp("ParticleSystem", playOnAwake=False, looping=True, rateOverTime=12,
               startLifetime=1.2, startSpeed=0.6, startSize=0.12, coneAngle=40,
               startColor=[1.0, 0.9, 0.4, 0.9])] if render_enabled() else []
    fields = {"itemnumber": number, "audioo": ref(iid, "AudioSource")}
    if render_enabled():
        fields["particlee"] = ref(iid, "ParticleSystem")
    # A spanner: a handle with a ring at each end.
    model = [obj("handle", scale=(0.12, 0.7, 0.05), comps=shape("box", "hiddengold")),
             obj("ringtop", pos=(0, 0.42, 0), rot=(90, 0, 0), scale=(0.3, 0.05, 0.3),
                 comps=shape("cylinder", "hiddengold")),
             obj("ringbottom", pos=(0, -0.42, 0), rot=(90, 0, 0), scale=(0.22, 0.05, 0.22),
                 comps=shape("cylinder", "hiddengold"))]
    near = obj("hiddenitemcollider",
               comps=[comp("SphereCollider", radius=NEAR_RADIUS, isTrigger=True)])
    return obj(iid, near, *model, id=iid, tag="hiddenitem", pos=pos,
               comps=[comp("SphereCollider", radius=0.8, isTrigger=True),
                      source("hint", volume=0.8, loop=True), *fx,
                      comp("hiddenitem", **fields), comp("renderpyoritys")])


def track_spots(map_id):
    """Two places beside a track, one each side of the road, drawn from the map id."""
    out = []
    for k in range(PER_TRACK):
        side = -1 if (map_id + k) % 2 else 1
        x = side * (14 + (map_id * 11 + k * 17) % 40)
        z = -120 + (map_id * 37 + k * 150) % 290
        out.append((x, 1.0, z))
    return out


def track_numbers(map_id):
    first = len(YARD_SPOTS) + PER_TRACK * TRACK_MAPS.index(map_id)
    return range(first, first + PER_TRACK)


def dress_templates(templates):
    for m in TRACK_MAPS:
        items = list(zip(track_numbers(m), track_spots(m)))
        for name in ("rata%d" % m, "ratahd%d" % m):
            track = templates.get(name)
            if track:
                child(track["object"], *[item(n, p) for n, p in items])


def dress_ride(doc, index):
    if index != YARD_RIDE:
        return
    yard = find(doc, "yard")
    if yard:
        child(yard, *[item(n, p) for n, p in enumerate(YARD_SPOTS)])


def materials():
    return MATERIALS
