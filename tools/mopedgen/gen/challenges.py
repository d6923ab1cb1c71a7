"""The wheelie and drift checkpoint challenges: the fifty finish checkpoint models
"checkpointwheelie0" to "checkpointwheelie49", and on the tracks of map 2 (both graphics
versions) the two start triggers with their level labels, the checkpoints' anchors and the cone
areas where the clock runs at half speed.

A checkpoint is spawned at its anchor turned half round and at twice its size, so its route
runs along its own +z back toward the start. Higher models narrow the gate, lay more slalom
cones along the route and add low kerbs to ride around."""

from .common import obj, comp, shape


CHALLENGE_MAPS = [2]
MODELS = 50

MATERIALS = {"challengegate": (0.95, 0.75, 0.1), "challengecone": (0.95, 0.4, 0.05),
             "challengestart": (0.2, 0.75, 0.3), "challengekerb": (0.8, 0.1, 0.1)}


def gate_width(k):
    """Model units (the spawn doubles them): 3 m wide at model 0, 1.1 m at model 49."""
    return 1.5 - 0.02 * k


def checkpoint(k):
    w = gate_width(k)
    posts = [obj("post%d" % i, pos=(side * (w / 2 + 0.1), 0.75, 0), scale=(0.12, 1.5, 0.12),
                 comps=shape("box", "challengegate")) for i, side in enumerate((-1, 1))]
    banner = obj("banner", pos=(0, 1.5, 0), scale=(w + 0.3, 0.2, 0.06),
                 comps=shape("box", "challengegate"))
    route = []
    cones = 1 + k // 5
    for i in range(cones):
        # A slalom back toward the start, tighter as the model number grows.
        z = 3 + i * (14.0 / cones)
        x = (0.9 - 0.01 * k) * (1 if i % 2 else -1)
        route.append(obj("cone%d" % i, pos=(x, 0.2, z), scale=(0.18, 0.4, 0.18),
                         comps=shape("cylinder", "challengecone")))
    for i in range(k // 10):
        side = 1 if i % 2 else -1
        route.append(obj("kerb%d" % i, tag="street", pos=(side * 0.6, 0.05, 5 + 3 * i),
                         scale=(0.8, 0.1, 0.3),
                         comps=shape("box", "challengekerb") + [comp("BoxCollider",
                                                                     size=[1, 1, 1])]))
    root = obj("checkpointwheelie%d" % k, *posts, banner, *route, tag="wheeliehaastemaali",
               comps=[comp("BoxCollider", size=[w, 1.5, 0.5], center=[0, 0.75, 0],
                           isTrigger=True),
                      comp("haastecheckpoint")])
    return {"object": root}


def start(name, cls, pos, caption, label_id, width):
    label = obj("leveltext", id=label_id, pos=(0, 2.6, 0), rot=(0, 180, 0),
                comps=[comp("TextMesh", text="", characterSize=0.05, fontSize=48,
                            color=[1, 1, 1, 1])])
    sign = obj("sign", pos=(0, 1.6, 0), scale=(2.6, 1, 0.08), comps=shape("box", "challengestart"))
    title = obj("title", pos=(0, 1.6, -0.06), rot=(0, 180, 0),
                comps=[comp("TextMesh", text=caption, characterSize=0.04, fontSize=40)])
    return obj(name, label, sign, title, pos=pos,
               comps=[comp("BoxCollider", size=[width, 2, 1.5], center=[0, 1, 0], isTrigger=True),
                      comp(cls, leveltext={"ref": label_id})])


def challenge_objects():
    # The wheelie runs down the middle of the road from the spawn; the drift has the right edge.
    return [start("haaste0", "haaste0", (0, 0, -125), "Wheelie challenge", "wheelielevel",
                  width=3.5),
            start("haaste1", "haaste1", (3, 0, -115), "Drift challenge", "driftlevel", width=2),
            obj("haastemaalinpaikka", pos=(0, 0, -45)),
            obj("haastemaalinpaikka2", pos=(3, 0, -95)),
            obj("estecone", pos=(0, 1, -80),
                comps=[comp("BoxCollider", size=[3.5, 2, 12], isTrigger=True)]),
            obj("estecone", pos=(3, 1, -105),
                comps=[comp("BoxCollider", size=[2, 2, 6], isTrigger=True)])]


def templates():
    return {"checkpointwheelie%d" % k: checkpoint(k) for k in range(MODELS)}


def dress_templates(templates):
    for m in CHALLENGE_MAPS:
        for name in ("rata%d" % m, "ratahd%d" % m):
            track = templates.get(name)
            if track:
                track["object"].setdefault("children", []).extend(challenge_objects())


def materials():
    return MATERIALS
