"""The garage's part fitting: the part models of the four-type and the sixteen-type fittings,
and what every moped model carries for them (anchors, the stock pieces a fitting replaces, the
variant pieces the variant shop switches)."""

from .common import obj, comp, shape
from .mopeds import MOPEDS
from .parts import part_models

# ---------------------------------------------------------------- moped groups

SCOOTERS = (8, 15, 21, 22, 30)
BIG_BIKES = (10, 11, 13, 16, 17, 18, 19, 23, 24, 25, 26, 29)
SMALL_FRAMES = (7, 8, 9, 21, 30)
BIG_BRAKES = (11, 13, 16, 17, 18, 19, 23, 24, 25, 26, 29)

# Version numbers of the sixteen-type fitting stay single digits, so that an exhaust
# "putkiparent" + n never reads as a four-type "putkiparent" + moped + level.
VERSIONS = range(4)

# Part levels of the four-type fitting's buttons.
LEVELS = range(6)

# Sixteen-type part types: tags removed before a fitting, the anchor the model is made at and
# its parent (the same unless named).
SIXTEEN = [
    # k, part, tags, [(anchor, parent)] per model
    (0, "rims", ("etuvanne", "takavanne"), [("WheelFront", "WheelFront1"), ("WheelBack", "WheelBack1")]),
    (1, "exhaust", ("putkiparent",), [("putkenpaikka", "putkenpaikka")]),
    (2, "tyres", ("etukumi", "takakumi"), [("WheelFront", "WheelFront1"), ("WheelBack", "WheelBack1")]),
    (3, "handlebar", ("tanko",), [("tangonpaikka", "tangonpaikka")]),
    (4, "fork boots", ("tupet",), [("tuppiparent", "tuppiparent")]),
    (5, "front fork", ("keula",), [("etupumppujenpaikka", "etupumppujenpaikka")]),
    (6, "rear shock", ("takaiskari",), [("takaiskarinpaikka", "takaiskarinpaikka")]),
    (7, "lower fork tubes", ("etualaputki",), [("etuputkienalapaikka", "etuputkienalapaikka")]),
    (8, "front guard", ("etualasuoja",), [("etusuojienpaikka", "etusuojienpaikka")]),
    (9, "front mask", ("etumaski",), [("etumaskinpaikka", "etumaskinpaikka")]),
    (10, "brake disc", ("jarrulevy",), [("etujarrulevyparent", "etujarrulevyparent")]),
    (11, "brake caliper", ("jarrucaliber",), [("caliberparent", "caliberparent")]),
    (12, "exhaust header", ("alkukayra",), [("alkukayranpaikka", "alkukayranpaikka")]),
    (13, "seat", ("penkki",), [("penkinpaikka", "penkinpaikka")]),
    (14, "tank and fenders", ("tankki", "lokari"), [("katteidenpaikka", "katteidenpaikka"),
                                                  ("lokaripaikka", "lokaripaikka")]),
    (15, "levers", ("leverparent",), [("leverpaikka", "leverpaikka")]),
]

EXHAUSTS = {7: "monkey", 8: "skootteri", 21: "skootteri", 22: "skootteri", 30: "skootteri",
            15: "scooteriso", 16: "bmw", 17: "hyper", 18: "diavel", 19: "diavel", 9: "pv",
            10: "v2", 11: "h2", 24: "h2", 25: "h2", 13: "duc", 23: "motogp", 3: "apr", 28: "apr"}
HEADERS = {7: "alkukayraparentmonkey", 9: "alkukayraparentpv", 10: "alkukayraparentv2",
           17: "alkukayraparenthyper", 23: "alkukayramotogp", 18: "alkukayraparentdiavel",
           19: "alkukayraparentdiavel"}
SEATS = {7: "penkkiparentmonkey", 8: "penkkiparentscootteri", 9: "penkkiparentpv",
         10: "penkkiparentv2", 13: "penkkiparentduc", 15: "penkkiparentskootteriiso",
         16: "penkkiparentbmw", 17: "penkkiparenthyper", 18: "penkkiparentdiavel",
         19: "penkkiparentmonster", 23: "penkkimotogp", 24: "penkkiparenthonda",
         25: "penkkiparentr1", 26: "penkkiparentrc8", 29: "penkkiparentbusa"}


def four_stroke(m):
    return MOPEDS[m][10] == 0


def sixteen_names(k, m):
    """The template names (without the version number) that a sixteen-type fitting of type k
    makes on moped m, one per model."""
    if k == 0:
        g = ("monkey" if m in (7, 9) else "skootteri" if m in SCOOTERS
             else "h2" if m in BIG_BIKES else "")
        return ["etuvanneparent" + g, "takavanneparent" + g]
    if k == 1:
        return ["putkiparent" + EXHAUSTS.get(m, "")]
    if k == 2:
        g = ("monkey" if m in (7, 9) else "bike" if m in BIG_BIKES
             else "skooter" if m in SCOOTERS else "")
        return ["etukumiparent" + g, "takakumiparent" + g]
    if k == 3:
        return ["tankoparentmonkey" if m in SMALL_FRAMES else "tankoparent"]
    if k == 4:
        return ["tupitmonkey" if m in SMALL_FRAMES else "tupit"]
    if k == 5:
        return ["keulamonkey" if m == 7 else "keula"]
    if k == 6:
        return ["takaiskariparent"]
    if k == 7:
        return ["alaputkimonkey" if m == 7 else "alaputki"]
    if k == 8:
        return ["etusuojaparent"]
    if k == 9:
        return ["etumaskiparent"]
    if k == 10:
        return ["diskparenth2" if m in BIG_BRAKES else "diskparent"]
    if k == 11:
        return ["caliberparenth2" if m in BIG_BRAKES else "caliberparent"]
    if k == 12:
        return [HEADERS.get(m, "alkukayraparent4t" if four_stroke(m) else "alkukayraparent2t")]
    if k == 13:
        return [SEATS.get(m, "penkkiparent%d" % m)]
    if k == 14:
        return ["kateparentmotogp"] if m == 23 else ["kateparent%d" % m, "lokariparent%d" % m]
    return ["leverparent"]


# ---------------------------------------------------------------- part models

def part(name, tag, *pieces, comps=None):
    """A fitted part: its root carries the tag by which the next fitting removes it, child 0 is
    the detailed piece (low graphics switches it off)."""
    return {"object": obj(name, *pieces, tag=tag, comps=comps)}


def piece(mesh, scale, pos=None, rot=None, name="model", material=None):
    return obj(name, comps=shape(mesh, material), scale=scale, pos=pos, rot=rot)


def grow(scale, n, by=0.04):
    return tuple(round(s * (1 + by * n), 4) for s in scale)


# Material of each version: the versions differ in finish as well as in size.
FINISHES = ["partfinish0", "partfinish1", "partfinish2", "partfinish3", "partfinish4",
            "partfinish5"]


def finish(n):
    return FINISHES[n % len(FINISHES)]


def rear_rim(name, n, wide=False):
    """A rear rim carries takavanneparent: on the widest moped its rim is rescaled and moved."""
    rim = piece("cylinder", grow((0.12, 0.55, 0.55), n), rot=(0, 0, 90), material=finish(n))
    return part(name, "takavanne", rim,
                comps=[comp("takavanneparent", leveys=[0.2, 0.6, 0.6], kohta=[0.02, 0, 0])])


def front_rim(name, n):
    return part(name, "etuvanne",
                piece("cylinder", grow((0.12, 0.55, 0.55), n), rot=(0, 0, 90),
                      material=finish(n)))


def tyre(name, tag, n, fat=1.0):
    return part(name, tag, piece("wheel", grow((fat, 1, 1), n, 0.02)))


# The part types whose model is one piece: tag, mesh, size, angles.
ONE_PIECE = {
    5: ("keula", "box", (0.24, 0.06, 0.06), None),
    6: ("takaiskari", "cylinder", (0.05, 0.18, 0.05), (30, 0, 0)),
    8: ("etualasuoja", "box", (0.14, 0.02, 0.4), None),
    9: ("etumaski", "box", (0.3, 0.25, 0.05), None),
    10: ("jarrulevy", "cylinder", (0.02, 0.18, 0.18), (0, 0, 90)),
    11: ("jarrucaliber", "box", (0.05, 0.07, 0.09), None),
    12: ("alkukayra", "cylinder", (0.05, 0.22, 0.05), (60, 0, 0)),
}


def sixteen_model(k, name, side, n):
    """The model of one sixteen-type template: what the part looks like, by type."""
    f = finish(n)
    if k == 0:
        return front_rim(name, n) if side == 0 else rear_rim(name, n)
    if k == 1:
        return part(name, "putkiparent",
                    piece("cylinder", grow((0.09, 0.32, 0.09), n), rot=(90, 0, 0), material=f),
                    piece("cylinder", (0.11, 0.1, 0.11), pos=(0, 0, -0.18), rot=(90, 0, 0),
                          name="muffler", material=f))
    if k == 2:
        fat = 1.25 if "bike" in name else 0.9 if "monkey" in name else 1.0
        return tyre(name, "etukumi" if side == 0 else "takakumi", n, fat)
    if k == 3:
        return part(name, "tanko",
                    obj("tanko", comps=shape("cylinder", f), scale=grow((0.62, 0.03, 0.03), n),
                        rot=(0, 0, 90)))
    if k == 4:
        return part(name, "tupet", piece("cylinder", grow((0.06, 0.12, 0.06), n), material=f),
                    piece("cylinder", grow((0.06, 0.12, 0.06), n), pos=(-0.16, 0, 0),
                          name="left"))
    if k == 7:
        return part(name, "etualaputki",
                    piece("cylinder", grow((0.04, 0.2, 0.04), n), pos=(0.08, 0, 0), material=f),
                    piece("cylinder", grow((0.04, 0.2, 0.04), n), pos=(-0.08, 0, 0),
                          name="left", material=f))
    if k in ONE_PIECE:
        tag, mesh, scale, rot = ONE_PIECE[k]
        if k == 10 and name.endswith("h2"):
            scale = (0.02, 0.22, 0.22)
        return part(name, tag, piece(mesh, grow(scale, n), rot=rot, material=f))
    if k == 13:
        return part(name, "penkki",
                    obj("penkki", comps=shape("box", f), scale=grow((0.3, 0.08, 0.5), n)))
    if k == 14:
        if name.startswith("lokari"):
            return part(name, "lokari", piece("box", grow((0.16, 0.02, 0.3), n), material=f))
        return part(name, "tankki", piece("box", grow((0.3, 0.16, 0.4), n), material=f))
    return part(name, "leverparent",
                obj("kahva", comps=shape("box", f), pos=(0.28, 0.02, 0.05),
                    scale=grow((0.1, 0.02, 0.02), n)),
                obj("kahva2", comps=shape("box", f), pos=(-0.28, 0.02, 0.05),
                    scale=grow((0.1, 0.02, 0.02), n)))


def sixteen_templates():
    out = {}
    for k, _, _, _ in SIXTEEN:
        for m in range(len(MOPEDS)):
            for side, base in enumerate(sixteen_names(k, m)):
                for n in VERSIONS:
                    name = base + str(n)
                    if name not in out:
                        out[name] = sixteen_model(k, name, side, n)
    return out


def four_type_templates():
    """The level-0 rims of the mopeds with their own wheels, and the big scooters' tyres."""
    out = {}
    for g in ("monkey", "pv", "iso"):
        out["vanneparentetu" + g] = front_rim("vanneparentetu" + g, 0)
        out["vanneparenttaka" + g] = rear_rim("vanneparenttaka" + g, 0)
    out["vannekehaetuiso"] = tyre("vannekehaetuiso", "etukumi", 0, 1.3)
    out["vannekehatakaiso"] = tyre("vannekehatakaiso", "takakumi", 0, 1.3)
    return out


def templates():
    # The four-type brake calipers ("caliberparent" + n) serve the sixteen-type fitting too.
    taken = set(part_models())
    out = four_type_templates()
    for name, doc in sixteen_templates().items():
        if name not in taken:
            out.setdefault(name, doc)
    return out


def materials():
    tones = [(0.75, 0.75, 0.78), (0.15, 0.15, 0.17), (0.85, 0.65, 0.2), (0.7, 0.15, 0.12),
             (0.2, 0.35, 0.75), (0.25, 0.6, 0.3)]
    out = {FINISHES[i]: tones[i] for i in range(len(FINISHES))}
    out.update({"rimstyle%d" % i: tones[i] for i in range(len(tones))})
    return out


# ---------------------------------------------------------------- the mopeds

def named(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        hit = named(c, name)
        if hit:
            return hit
    return None


def with_child0(o):
    """A stock piece whose shape moves onto a child 0, as every fitted holder has one."""
    comps = o.pop("components", [])
    model = obj("model", comps=comps, scale=o.pop("scale", None), rot=o.pop("rotation", None))
    o["children"] = [model] + o.get("children", [])
    return o


def stock(name, tag, mesh, scale, pos=None, rot=None):
    return with_child0(obj(name, tag=tag, comps=shape(mesh), scale=scale, rot=rot, pos=pos))


def variants(prefix, count, mesh, scale, material=None, first_on=True, offset=(0, 0, 0)):
    return [obj("%s%d" % (prefix, i), comps=shape(mesh, material or "rimstyle%d" % (i % 6)),
                scale=scale, pos=offset, active=(i == 0 and first_on)) for i in range(count)]


def rim_layout(front):
    """Children of a wheel's fitted-rim mount ("WheelFront1", "WheelBack1"), one layout for
    every screen that switches them:
      rim styles s = 0..5 (hub caps) at front s, rear s + 1: the coin shop's level L shows style
      L - 1, variant v style v + 1;
      rim bands b = 0..4 (rim stripes) at front 7 + b, rear 8 + b: variant v shows band v;
      the hubs at front 6 and rear 0 and 7 are never switched;
      then the stock rim and tyre, which carry the fitting tags, and the fitted models."""
    styles = variants("rimstyle", 6, "cylinder", (0.14, 0.2, 0.2))
    bands = variants("rimband", 5, "cylinder", (0.125, 0.58, 0.58))
    hub = lambda n: obj(n, comps=shape("cylinder"), scale=(0.16, 0.1, 0.1), rot=(0, 0, 90))
    for o in styles + bands:
        o["rotation"] = [0, 0, 90]
    if front:
        return styles + [hub("hub")] + bands
    return [hub("hub")] + styles + [hub("hub2")] + bands


def wheel_mount(moped, label):
    mount = named(moped, "Wheel%s1" % label)
    stock_pieces = [with_child0(c) for c in mount.get("children", [])]
    mount["children"] = rim_layout(label == "Front") + stock_pieces
    return mount


def anchor(name, pos, *children, rot=None):
    return obj(name, *children, pos=pos, rot=rot)


def dress_moped(n, doc):
    root = doc["object"]
    radius = MOPEDS[n][8]
    half = MOPEDS[n][9] / 2
    front = wheel_mount(root, "Front")
    back = wheel_mount(root, "Back")
    if n == 24:
        # This moped's rims are whole wheels of their own.
        front["children"].append(obj("wheel4", *variants("wheel4", 5, "wheel", (1, 1, 1))))
        back["children"].append(obj("wheel3", *variants("wheel3", 5, "wheel", (1, 1, 1))))

    exhaust = named(root, "putkenpaikka")
    for c in exhaust["children"]:
        with_child0(c)
    # Exhaust variants 0..4 are the end cans; the stock pipe follows them.
    exhaust["children"] = variants("exhaustcan", 5, "cylinder", (0.1, 0.08, 0.1),
                                   offset=(0, 0, -0.18)) + exhaust["children"]

    coin_shop_pieces(root, radius, half)

    sprocket = named(root, "ratasparent")
    sprocket["children"] += [obj("ratasparent%d" % i, comps=shape("cylinder"), active=False,
                                 scale=(0.15 + 0.02 * i, 0.01, 0.15 + 0.02 * i))
                             for i in (3, 4)]

    axle = named(root, "AxleFront")
    axle.setdefault("children", []).extend([
        anchor("etujarrulevyparent",
               (-0.08, 0, 0),
               *variants("discpattern", 5, "cylinder", (0.02, 0.16, 0.16)),
               stock("stockdisc", "jarrulevy", "cylinder", (0.015, 0.18, 0.18), rot=(0, 0, 90))),
        anchor("caliberparent", (-0.09, 0.1, -0.05),
               *variants("caliperpad", 5, "box", (0.03, 0.05, 0.06)),
               stock("stockcaliper", "jarrucaliber", "box", (0.04, 0.06, 0.08))),
        anchor("tuppiparent", (0.08, 0.2, 0), stock("stockboots", "tupet", "cylinder",
                                                    (0.05, 0.1, 0.05))),
        anchor("etuputkienalapaikka", (0, 0.12, 0),
               stock("stocklowertubes", "etualaputki", "box", (0.2, 0.18, 0.03))),
        anchor("etusuojienpaikka", (0, radius + 0.05, 0),
               stock("stockguard", "etualasuoja", "box", (0.12, 0.02, 0.35))),
    ])

    main = named(root, "MainBody")
    seat = named(main, "penkki")
    seat["tag"] = "penkki"
    main["children"] += [
        anchor("penkinpaikka", (0, 0.8, -0.2)),
        # No stock tank cover: "tankki" also marks a crash's broken-off pieces, which a
        # restart clears; a fitted cover sits on the body.
        anchor("katteidenpaikka", (0, 0.72, 0.15)),
        anchor("lokaripaikka", (0, radius * 2 + 0.05, -half),
               stock("stockfender", "lokari", "box", (0.14, 0.02, 0.3))),
        anchor("etupumppujenpaikka", (0, 0.85, half - 0.05),
               stock("stockfork", "keula", "box", (0.22, 0.05, 0.05))),
        anchor("etumaskinpaikka", (0, 0.85, half + 0.02),
               stock("stockmask", "etumaski", "box", (0.26, 0.22, 0.04))),
        anchor("alkukayranpaikka", (0.15, 0.4, -0.1),
               stock("stockheader", "alkukayra", "cylinder", (0.04, 0.2, 0.04), rot=(60, 0, 0))),
        anchor("takaiskarinpaikka", (0.12, 0.5, -half + 0.15),
               stock("stockshock", "takaiskari", "cylinder", (0.04, 0.16, 0.04), rot=(30, 0, 0))),
        anchor("takarauta", (0, 0.45, -half - 0.15),
               obj("bracket", comps=shape("box"), scale=(0.2, 0.03, 0.06)),
               obj("wheeliebar", comps=shape("cylinder"), scale=(0.03, 0.3, 0.03),
                   rot=(60, 0, 0), pos=(0, -0.1, -0.2), active=False)),
        anchor("takarauta2", (0, 0.6, 0),
               obj("mounts", comps=shape("box"), scale=(0.42, 0.03, 0.05)),
               obj("crashcage", comps=shape("box"), scale=(0.5, 0.35, 0.6), active=False)),
    ]

    steer = named(root, "Steer")
    handlebar = named(steer, "tanko")
    handlebar["tag"] = "tanko"
    levers = [c for c in steer["children"] if c["name"] in ("kahva", "kahva2")]
    steer["children"] = [c for c in steer["children"] if c not in levers]
    steer["children"] += [anchor("tangonpaikka", (0, 0, 0)),
                          anchor("leverpaikka", (0, 0, 0),
                                 obj("stocklevers", *levers, tag="leverparent"))]


def levels(prefix, mesh, scale_of, pos=(0, 0, 0), rot=None):
    """The coin shop's five levels of one piece, level 1 (child 0) the one shown."""
    return [obj("%s%d" % (prefix, k + 1), comps=shape(mesh, FINISHES[k]), scale=scale_of(k),
                pos=pos, rot=rot, active=(k == 0)) for k in range(5)]


def coin_shop_pieces(root, radius, half):
    """What the coin parts shop switches on its preview moped (and a ride shows as modelled):
    exhaust tips on "putkenpaikka1", rear brake discs as children 0..4 of "chassisparent" (the
    swingarm and its extensions after them), shocks on "iskarinpaikka", nitro bottles on
    "nitronpaikka", a small and a big turbo on "turbonpaikka", and the rear-wheel anchor
    "takarenkaanpaikka" on the rear axle."""
    root["children"].append(anchor(
        "putkenpaikka1", (0.2, radius + 0.1, -half + 0.1),
        *levels("exhausttip", "cylinder", lambda k: (0.09 + 0.01 * k, 0.08 + 0.02 * k,
                                                     0.09 + 0.01 * k),
                pos=(0, 0, -0.34), rot=(90, 0, 0))))
    chassis = named(root, "chassisparent")
    chassis["children"] = levels("reardisc", "cylinder",
                                 lambda k: (0.015, 0.13 + 0.02 * k, 0.13 + 0.02 * k),
                                 pos=(-0.09, 0, -half / 2), rot=(0, 0, 90)) + chassis["children"]
    root["children"].append(anchor(
        "iskarinpaikka", (-0.12, 0.5, -half + 0.15),
        *levels("shock", "cylinder", lambda k: (0.04 + 0.006 * k, 0.16, 0.04 + 0.006 * k),
                rot=(30, 0, 0))))
    nitro = named(root, "nitronpaikka")
    nitro["children"] = levels("nitrobottle", "cylinder",
                               lambda k: (0.05 + 0.006 * k, 0.1 + 0.02 * k, 0.05 + 0.006 * k),
                               pos=(0, 0.12, 0.2), rot=(90, 0, 0)) + nitro.get("children", [])
    root["children"].append(anchor(
        "turbonpaikka", (0.16, 0.45, 0.05),
        obj("smallturbo", comps=shape("sphere", FINISHES[0]), scale=(0.1, 0.1, 0.1)),
        obj("bigturbo", comps=shape("sphere", FINISHES[2]), scale=(0.16, 0.16, 0.16),
            active=False)))
    named(root, "AxleBack").setdefault("children", []).append(anchor("takarenkaanpaikka",
                                                                     (0, 0, 0)))


def dress_templates(templates):
    for n in range(len(MOPEDS)):
        dress_moped(n, templates["mopo%d" % n])
    # Every rear rim of the four-type fitting moves its rim on the widest moped.
    for name, doc in templates.items():
        if name.startswith("vanneparenttaka0"):
            doc["object"].setdefault("components", []).append(
                comp("takavanneparent", leveys=[0.2, 0.6, 0.6], kohta=[0.02, 0, 0]))
