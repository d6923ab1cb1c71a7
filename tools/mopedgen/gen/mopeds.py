"""The 32 mopeds: the ride figures, the garage's data record of each, and the full rig the ride
code finds by name and by child index (rider, steering, wheels, holders, sounds, views)."""

from .common import obj, comp, ref, shape, source


# name, price, acc (power), speedarvo (top speed), gearbox entries (reverse included),
# maxWheelie, maxSteerAngle, springs, tyre radius, wheelbase, two-stroke, body colour. The
# wheelie reaches past the plate's scrape (89 degrees) and the over-rotation crash (110) on every
# moped: holding it below is the rider's work, by lean and throttle.
MOPEDS = [
    ("Pikku Sparrow 50", 0, 38, 45, 4, 120, 32, 30000, 0.26, 1.15, 1, (0.85, 0.2, 0.2)),
    ("Kettu Classic", 500, 40, 48, 4, 120, 32, 31000, 0.26, 1.18, 1, (0.9, 0.6, 0.1)),
    ("Tunturi Breeze", 900, 42, 50, 5, 120, 31, 31000, 0.27, 1.2, 1, (0.2, 0.5, 0.85)),
    ("Sisu Scout", 1300, 44, 52, 5, 120, 31, 32000, 0.27, 1.2, 1, (0.3, 0.6, 0.3)),
    ("Harmaa Ghost", 1800, 46, 54, 5, 120, 30, 32000, 0.28, 1.22, 1, (0.5, 0.5, 0.55)),
    ("Lumi Racer", 2400, 48, 56, 5, 120, 30, 33000, 0.28, 1.22, 1, (0.95, 0.95, 0.95)),
    ("Pyry Sport", 3000, 50, 58, 6, 120, 30, 33000, 0.28, 1.24, 1, (0.1, 0.3, 0.7)),
    ("Karhu Trail", 3800, 52, 60, 6, 120, 30, 34000, 0.3, 1.26, 0, (0.45, 0.3, 0.15)),
    ("Myrsky 70", 4600, 54, 62, 6, 120, 29, 34000, 0.29, 1.25, 1, (0.6, 0.1, 0.6)),
    ("Salama Cup", 5500, 56, 64, 6, 120, 29, 35000, 0.29, 1.26, 1, (0.95, 0.85, 0.1)),
    ("Koski Enduro", 6500, 57, 66, 6, 120, 29, 35000, 0.31, 1.3, 0, (0.1, 0.55, 0.55)),
    ("Revontuli", 7600, 58, 68, 6, 120, 28, 36000, 0.3, 1.28, 1, (0.2, 0.85, 0.6)),
    ("Ukko Cruiser", 8800, 60, 70, 6, 120, 28, 36000, 0.31, 1.34, 0, (0.15, 0.15, 0.15)),
    ("Pilvi Street", 10000, 62, 72, 6, 120, 28, 36000, 0.3, 1.3, 1, (0.55, 0.75, 0.95)),
    ("Hiili Black", 11500, 63, 74, 6, 120, 28, 37000, 0.3, 1.3, 1, (0.08, 0.08, 0.1)),
    ("Tuli Fire", 13000, 64, 76, 6, 120, 27, 37000, 0.3, 1.32, 1, (0.95, 0.35, 0.05)),
    ("Meri Wave", 14500, 65, 78, 7, 120, 27, 37000, 0.31, 1.32, 1, (0.05, 0.4, 0.65)),
    ("Kivi Rock", 16000, 66, 80, 6, 120, 27, 38000, 0.32, 1.34, 0, (0.4, 0.4, 0.35)),
    ("Haukka Hawk", 18000, 67, 82, 7, 120, 27, 38000, 0.31, 1.33, 1, (0.7, 0.55, 0.35)),
    ("Susi Wolf", 20000, 68, 84, 7, 120, 26, 38000, 0.31, 1.34, 1, (0.35, 0.35, 0.45)),
    ("Kotka Eagle", 22500, 69, 86, 7, 120, 26, 39000, 0.32, 1.35, 0, (0.6, 0.45, 0.1)),
    ("Ilves Lynx", 25000, 70, 88, 6, 120, 26, 39000, 0.32, 1.35, 1, (0.8, 0.7, 0.5)),
    ("Routa Frost", 28000, 71, 90, 7, 120, 26, 39000, 0.32, 1.36, 1, (0.75, 0.9, 1.0)),
    ("Helle Heat", 31000, 72, 92, 7, 120, 25, 40000, 0.32, 1.36, 1, (1.0, 0.5, 0.4)),
    ("Aalto Surf", 34000, 73, 94, 7, 120, 25, 40000, 0.33, 1.37, 1, (0.1, 0.7, 0.9)),
    ("Tähti Star", 38000, 74, 96, 7, 120, 25, 40000, 0.33, 1.38, 1, (0.95, 0.9, 0.6)),
    ("Vartija Patrol", 42000, 75, 98, 6, 120, 25, 41000, 0.33, 1.4, 0, (0.1, 0.2, 0.5)),
    ("Vartija Patrol S", 46000, 76, 100, 7, 120, 25, 41000, 0.33, 1.4, 0, (0.9, 0.9, 0.95)),
    ("Jyrä Torque", 50000, 78, 104, 7, 120, 24, 42000, 0.34, 1.42, 0, (0.3, 0.1, 0.1)),
    ("Nuoli Arrow", 56000, 80, 108, 7, 120, 24, 42000, 0.33, 1.4, 1, (0.95, 0.1, 0.3)),
    ("Myräkkä GT", 63000, 83, 114, 7, 120, 24, 43000, 0.34, 1.44, 1, (0.2, 0.2, 0.25)),
    ("Ukkonen Max", 72000, 86, 120, 7, 120, 24, 44000, 0.35, 1.46, 1, (0.55, 0.0, 0.75)),
]


GEARBOXES = {
    4: [-10, 9, 5, 3],
    5: [-10, 9, 6, 4, 3],
    6: [-10, 9, 6, 4.5, 3, 2.5],
    7: [-10, 9, 6.5, 5, 4, 3.2, 2.6],
}


# The garage's data record of each moped (rendertiedot), beside the ride figures above: motor
# text, horsepower and weight of the bike-shop texts, then the base stoppie figure and the
# highest wheelie speed. Name, price, top speed and power come from MOPEDS, so the garage writes
# the same figures the moped's own set-up holds when no part is fitted.
RECORDS = [
    ("49cc two-stroke", 12, 72, 26, 31),
    ("49cc two-stroke", 13, 74, 26, 34),
    ("49cc two-stroke", 14, 76, 26, 35),
    ("49cc two-stroke", 14, 77, 26, 36),
    ("49cc two-stroke", 15, 79, 27, 38),
    ("49cc two-stroke", 15, 81, 27, 39),
    ("49cc two-stroke", 16, 83, 27, 41),
    ("110cc four-stroke", 15, 99, 28, 42),
    ("70cc two-stroke", 17, 86, 28, 43),
    ("70cc two-stroke", 18, 88, 28, 45),
    ("110cc four-stroke", 16, 104, 29, 46),
    ("70cc two-stroke", 19, 92, 29, 48),
    ("125cc four-stroke", 18, 108, 29, 49),
    ("80cc two-stroke", 20, 95, 29, 50),
    ("80cc two-stroke", 21, 97, 30, 52),
    ("80cc two-stroke", 21, 99, 30, 53),
    ("80cc two-stroke", 22, 101, 30, 55),
    ("125cc four-stroke", 21, 117, 31, 56),
    ("80cc two-stroke", 23, 104, 31, 57),
    ("80cc two-stroke", 24, 106, 31, 59),
    ("150cc four-stroke", 22, 122, 32, 60),
    ("100cc two-stroke", 25, 110, 32, 62),
    ("100cc two-stroke", 26, 112, 32, 63),
    ("100cc two-stroke", 26, 113, 32, 64),
    ("100cc two-stroke", 27, 115, 33, 66),
    ("100cc two-stroke", 28, 117, 33, 67),
    ("150cc four-stroke", 26, 133, 33, 69),
    ("150cc four-stroke", 27, 135, 34, 70),
    ("200cc four-stroke", 28, 136, 34, 73),
    ("125cc two-stroke", 31, 124, 34, 76),
    ("125cc two-stroke", 32, 126, 35, 80),
    ("125cc two-stroke", 33, 128, 35, 84),
]


def wheelie_figure(top_speed):
    """The base wheelie figure grows with the top speed. The ride's front lift falls with the
    speed, and a faster moped is ridden faster: half its top speed lifts the front of every moped
    at one pace (about 4 s from a full throttle at cruising speed to 10 degrees, 30 to 40
    degrees a second)."""
    return top_speed // 2


def data_record(n, row):
    name, price, acc, speed, gears, two_stroke = row[0], row[1], row[2], row[3], row[4], row[10]
    motor, horsepower, weight, endo, wheelie_speed = RECORDS[n]
    wheelie = wheelie_figure(speed)
    assert ("two-stroke" in motor) == (two_stroke == 1), "moped %d: motor text and stroke" % n
    forward = len(GEARBOXES[gears]) - 1  # the gearbox lists reverse first
    return comp("rendertiedot", namee=name, prize=price, mopo=n, speed=speed, acc=acc,
                wheelie=wheelie, endomaara=endo, maxwheeliespeed=wheelie_speed,
                maxwheeliespeedtotal=wheelie_speed, maxwheeliespeed2=wheelie_speed,
                onkonelitahti=1 - two_stroke,
                horsepower=horsepower, weight=weight, motortypetext=motor, gears=forward,
                maxwheeliegear=forward - 1, totalwheeliegear=forward - 1, maxkekevaihe=3,
                maxkekevaihetotal=3, osatkaytossa=[0, 0, 0])


# The rigid body's centre of mass, just above the road (the model's origin is on the road, the
# wheels stand on it). The tyres grip at the road, so the centre's height is the lever by which
# their forces pitch the body: there the brakes dive the nose a few degrees, the throttle squats
# the tail a little and the moped rides level. Below the road the brakes lifted the front and the
# throttle held the nose up; much higher, the tyres' strong grip tips the moped over its front
# under the brakes and lifts the rear wheel.
CENTRE_OF_MASS = [0, 0.03, 0]


# Revolutions of the engine-sound kit's recorded loops (clips engine_on_<rpm>, engine_off_<rpm>).
ENGINE_LOOPS = [1000, 2500, 4500, 7000, 10000]


# Bone paths below "Player" of the rider's limbs: upper bone, lower bone, end bone.
ARM = "Root/ Pelvis/ Spine/ Spine1/ Neck/%sClavicle/%sUpperArm"


LEG = "Root/ Pelvis/%sThigh"


def limb_paths(top, side, lower, end):
    first = top % ((side,) * top.count("%s"))
    return [first, first + "/" + side + lower, first + "/" + side + lower + "/" + side + end]


def head_sensor():
    """The rider's head sensor: a trigger box that starts feeling the ground 3 s into a ride
    (paakoodi); the garage's rider drops it."""
    return obj("paasensori", pos=(0, 0.05, 0),
               comps=[dict(comp("BoxCollider", size=[0.3, 0.32, 0.32], isTrigger=True),
                           enabled=False),
                      comp("paakoodi", mopo=ref("root"))])


def rider(n, sensor=False):
    """The rider rig: Player > Root > Pelvis > legs and spine up to the helmet, seated on the
    moped. The stunt poses reach limbs by child index, so the order of children is part of the
    contract. The animator leans the spine, the IK puts hands and feet on the moped's targets
    and the ragdoll turns the listed bones into bodies at a crash."""
    def arm(side, x):
        return obj(side + "Clavicle",
                   obj(side + "UpperArm",
                       obj(side + "Forearm", obj(side + "Hand", id=side + "hand", pos=(x * 0.36, 0, 0)),
                           id=side + "forearm", pos=(x * 0.38, 0, 0)),
                       id=side + "upperarm", pos=(x * 0.12, 0, 0)),
                   pos=(x * 0.08, -0.02, 0))

    def leg(side, x):
        return obj(side + "Thigh",
                   obj(side + "Calf", obj(side + "Foot", id=side + "foot", pos=(0, -0.42, 0)),
                       id=side + "calf", pos=(0, -0.42, 0)),
                   id=side + "thigh", pos=(x * 0.1, -0.05, 0))

    helmet = obj("helmet",
                 *[obj("helmetmodel%d" % k, obj("visor%d" % k, comps=shape("sphere")),
                       comps=shape("sphere"), active=(k == 0), scale=(0.3, 0.3, 0.3))
                   for k in range(4)],
                 id="helmet", pos=(0, 0.12, 0))
    head = obj(" Head", helmet, *([head_sensor()] if sensor else []), id="head", pos=(0, 0.12, 0))
    neck = obj(" Neck", head, arm("Left", -1), arm("Right", 1), id="neck", pos=(0, 0.15, 0))
    spine = obj(" Spine", obj(" Spine1", neck, id="spine1", pos=(0, 0.12, 0)), id="spine",
                pos=(0, 0.1, 0))
    pelvis = obj(" Pelvis", leg("Left", -1), leg("Right", 1), spine, id="pelvis", pos=(0, 0.5, 0))
    root = obj("Root", pelvis)
    skin = obj("Skin_Mesh", comps=shape("capsule"), id="skin", scale=(0.4, 0.8, 0.3),
               pos=(0, 0.9, 0))
    bones = ["pelvis", "spine", "spine1", "neck", "head"] + [
        side + part for side in ("Left", "Right")
        for part in ("upperarm", "forearm", "hand", "thigh", "calf", "foot")]
    comps = [comp("Animator", graph={"animgraph": "rider"}),
             comp("HumanoidIK",
                  leftArm=limb_paths(ARM, "Left", "Forearm", "Hand"),
                  rightArm=limb_paths(ARM, "Right", "Forearm", "Hand"),
                  leftLeg=limb_paths(LEG, "Left", "Calf", "Foot"),
                  rightLeg=limb_paths(LEG, "Right", "Calf", "Foot")),
             comp("Ragdoll", bones=[ref(b) for b in bones]),
             comp("BikeAnimation", player=ref("player"), ikActive=True)]
    return obj("Player", root, skin, id="player", pos=(0, 0.35, -0.15), layer=8, comps=comps)


def box(name, pos, size, tag=None, **kw):
    return obj(name, comps=shape("box"), pos=pos, scale=size, tag=tag, **kw)


def front_pieces(half):
    """The front's body work that a first hard hit knocks off by name: the mask's frame behind
    the stock mask and the cover under it (the garage's fitting adds the tagged stock pieces)."""
    return [box("etumaski", (0, 0.76, half - 0.04), (0.22, 0.08, 0.04)),
            box("etukate", (0, 0.62, half - 0.12), (0.3, 0.12, 0.2))]


def front_pieces_on_steering(half):
    """The windscreen and the headlight, which turn with the handlebar's side of the body."""
    return [box("etupleksi", (0, 1.2, half - 0.05), (0.34, 0.26, 0.01), rot=(-20, 0, 0)),
            obj("etuvaloparent", box("etuvalo", (0, 0, 0), (0.14, 0.1, 0.06)),
                pos=(0, 0.88, half + 0.02))]


def rear_pieces(half):
    """The rear rack over the rear wheel and the number plate hanging from its bracket at the
    tail: in a wheelie the tail comes down, and past about 55 degrees it meets the street."""
    rack = obj("tarakka", pos=(0, 0.86, -half + 0.12), comps=shape("box") + [
                   comp("BoxCollider", size=[1, 1, 1], isTrigger=True), comp("tarakkakoodi")],
               scale=(0.22, 0.03, 0.36))
    plate = obj("kilpiehja", pos=(0, -0.06, -0.01), rot=(-15, 0, 0), scale=(0.16, 0.11, 0.01),
                comps=shape("box") + [comp("BoxCollider", size=[1, 1, 1], isTrigger=True),
                                      comp("kilpikoodi", kilpi2={"template": "kilpi2"},
                                           mopo=ref("root"))])
    bracket = obj("kilpiehjaISO", plate, pos=(0, 0.84, -half - 0.08))
    return [rack, bracket]


# Where the limbs go in the four trick poses, on the body the rider sits on: 1 waves the left
# hand, 2 throws both legs up behind, 3 spreads them out to the sides, 4 puts the feet up on
# the front.
TRICK_TARGETS = {"leftarm2": (-0.55, 1.45, 0.0),
                 "LeftFoot2": (-0.22, 0.85, -0.6), "RightFoot2": (0.22, 0.85, -0.6),
                 "LeftFoot3": (-0.6, 0.5, 0.05), "RightFoot3": (0.6, 0.5, 0.05),
                 "LeftFoot4": (-0.2, 0.95, 0.5), "RightFoot4": (0.2, 0.95, 0.5)}


def trick_targets():
    return [obj(name, id=name.lower(), pos=p) for name, p in TRICK_TARGETS.items()]


def broken_plate():
    """The number plate bent by its first scrape: it hangs on for 5 s, then falls off at the
    next touch of the street."""
    return {"object": obj("kilpi2", comps=shape("box") + [
        comp("BoxCollider", size=[1, 1, 1], isTrigger=True),
        comp("kilpikoodi", onkorikkinainen=1)], rot=(-40, 0, 0), scale=(0.16, 0.09, 0.01))}


def moped(n, row):
    (name, price, acc, speed, gears, max_wheelie, steer, springs, radius, base, two_stroke,
     colour) = row
    half = base / 2
    wheel_y = radius
    steer_obj = obj("Steer",
                    obj("righthand", pos=(0.3, 0, 0)),
                    obj("righthandc", pos=(0.3, 0, 0.02)),
                    obj("lefthand", pos=(-0.3, 0, 0)),
                    obj("tanko", comps=shape("cylinder"), scale=(0.6, 0.03, 0.03), tag="tanko"),
                    obj("kaasukahvat",
                        *[obj("lever%d" % k, pos=(x, 0.03, 0.08), comps=shape("box"),
                              scale=(0.12, 0.01, 0.02)) for k, x in enumerate((0.25, -0.25))]),
                    obj("kahva", pos=(0.28, 0.02, 0.05), comps=shape("box"), scale=(0.1, 0.02, 0.02)),
                    obj("kahva2", pos=(-0.28, 0.02, 0.05), comps=shape("box"),
                        scale=(0.1, 0.02, 0.02)),
                    obj("kaasukahva", id="kaasukahva", pos=(0.3, 0, 0)),
                    id="steer", pos=(0, 0.95, half - 0.1))
    main2 = obj("MainBody2",
                rider(n, sensor=True),
                steer_obj,
                obj("rightleg", id="rightleg", pos=(0.18, 0.35, 0.1)),
                obj("leftleg", id="leftleg", pos=(-0.18, 0.35, 0.1)),
                obj("Sounds", obj("CrashSound", comps=[source("crash")])),
                obj("fpspaikka", id="fps", pos=(0, 1.75, -0.1)),
                obj("kyytilaisenpaikka", id="passenger", pos=(0, 0.9, -0.45)),
                *front_pieces_on_steering(half),
                *trick_targets(),
                id="main2")
    body = obj("Body", comps=shape("box"), scale=(0.35, 0.35, base * 0.8), pos=(0, 0.55, 0))
    main = obj("MainBody", main2, body,
               obj("penkki", comps=shape("box"), scale=(0.3, 0.08, 0.5), pos=(0, 0.8, -0.2)),
               *front_pieces(half), *rear_pieces(half),
               id="main")

    def wheel(label, z):
        return obj("Axle" + label,
                   obj("Wheel" + label,
                       # The mount of the fitted rim and tyre; the stock ones carry the tags
                       # by which a fitted part replaces them.
                       obj("Wheel" + label + "1",
                           obj("stockrim", tag=("etuvanne" if label == "Front" else "takavanne"),
                               comps=shape("cylinder"), scale=(0.12, 0.6, 0.6)),
                           obj("stocktyre", tag=("etukumi" if label == "Front" else "takakumi"),
                               comps=shape("wheel")),
                           scale=(radius * 2, radius * 2, radius * 2)),
                       id="wheel" + label.lower()),
                   id="axle" + label.lower(), pos=(0, wheel_y, z))

    views = obj("views", *[obj("view%d" % k, id="view%d" % k, pos=p) for k, p in
                           enumerate([(-3, 0, -2), (3, 1.5, 0), (0, 1.75, -0.1), (4, 1, 6)])])
    variants = lambda holder, hid: obj(holder, *[obj(holder + "%d" % k, comps=shape("cylinder"),
                                                     active=(k == 0), scale=(0.15, 0.01, 0.15))
                                                 for k in range(3)], id=hid,
                                       pos=(0.12, radius, -half + 0.1))
    speedtext = obj("speedtext", id="gaugetext", pos=(0, -0.05, 0),
                    comps=[comp("TextMesh", text="0", characterSize=0.004)])
    instruments = obj("instruments",
                      obj("gaugeneedle", speedtext,
                          comps=[comp("gaugeneedle", mopo=ref("root"), speedtext=ref("gaugetext"),
                                      mittaritype=0)]),
                      obj("gaugeneedlee", comps=[comp("gaugeneedlee", mopo=ref("root"))]),
                      obj("turbogaugeparent",
                          obj("turbogauge", obj("mittarinkuva"),
                              obj("turbogaugeneedle",
                                  comps=[comp("turbogaugeneedle", mopoa=ref("root"))]),
                              active=False),
                          comps=[comp("turbogaugeparent")]),
                      pos=(0, 1.0, half - 0.15))
    aani = obj("aaniparent",
               obj("exhaustsound", obj("exhaustsound0", active=False,
                                       comps=[source("engine_low", 0.6, True)]),
                   obj("exhaustsound1", active=False, comps=[source("engine_high", 0.6, True)])),
               obj("LowCrashSound", id="lowcrash", comps=[source("lowcrash", 0.0)]),
               obj("IdleEngine", id="idle", comps=[source("engine_idle", 0.8, True)]),
               obj("LowEngine", id="low", comps=[source("engine_low", 0.8, True)]),
               obj("HighEngine", id="high", comps=[source("engine_high", 0.8, True)]),
               obj("nitrosound", id="nitro", comps=[source("nitro", 0.8, True)]),
               obj("enginesound", comps=[comp(
                   "EngineSoundKit", loopRpm=ENGINE_LOOPS,
                   onLoadClips=[{"clip": "engine_on_%d" % r} for r in ENGINE_LOOPS],
                   offLoadClips=[{"clip": "engine_off_%d" % r} for r in ENGINE_LOOPS])]),
               id="aani", comps=[comp("EngineSoundBridge")])

    setting = {
        "hitGround": [{"tag": "Street", "brakeSound": {"clip": "brake_street"},
                       "brakeColor": [0.6, 0.6, 0.6, 0.5]},
                      {"tag": "Grass", "brakeSound": {"clip": "brake_dirt"},
                       "brakeColor": [0.45, 0.35, 0.2, 0.6]}],
        "bikerMan": ref("player"),
        "cameraSwitchView": [ref("view%d" % k) for k in range(4)],
        "MainBody": ref("main"), "MainBody2": ref("main2"), "bikeSteer": ref("steer"),
        "maxWheelie": max_wheelie, "speedWheelie": 30, "speedWheelie2": 30,
        "springs": springs, "bikePower": acc, "shiftPower": acc,
        "shiftCentre": CENTRE_OF_MASS, "maxSteerAngle": steer, "maxTurn": 1.5,
        "shiftDownRPM": 1100, "shiftUpRPM": 4000 + 60 * (n % 8), "idleRPM": 700,
        "gears": GEARBOXES[gears], "LimitForwardSpeed": speed,
    }
    control = comp(
        "BikeControl",
        speedarvo=speed, acc=acc, onkakstahti=two_stroke,
        bikeSetting=setting,
        bikeWheels={"wheels": {"wheelFront": ref("wheelfront"), "wheelBack": ref("wheelback"),
                               "AxleFront": ref("axlefront"), "AxleBack": ref("axleback")},
                    "setting": {"Radius": radius, "Weight": 1000, "Distance": 0.2}},
        bikeSounds={"IdleEngine": ref("idle", "AudioSource"), "LowEngine": ref("low", "AudioSource"),
                    "HighEngine": ref("high", "AudioSource"),
                    "lowCrash": ref("lowcrash", "AudioSource"),
                    "nitro": ref("nitro", "AudioSource")},
        views=[ref("view%d" % k) for k in range(4)],
        cameratarget=ref("camtarget"), fpspaikka=ref("fps"), kyytilaisenpaikka=ref("passenger"),
        nitronpaikka=ref("nitroanchor"), aaniparent=ref("aani"), ketjuparent=ref("chain"),
        ratasparent=ref("sprocket"), LeftFoot=ref("leftleg"), RightFoot=ref("rightleg"),
        leftarm=ref("lefthand"), rightarm=ref("righthand"), kaasukahva=ref("kaasukahva"),
        **{name: ref(name.lower()) for name in TRICK_TARGETS},
        osatkaytossa=[0] * 15)
    # The hand targets need ids on the Steer children.
    steer_obj["children"][0]["id"] = "righthand"
    steer_obj["children"][2]["id"] = "lefthand"

    root = obj("mopo%d" % n,
               main,                                              # 0
               wheel("Front", half),                              # 1
               obj("remotemarker", obj("remotename"), active=False),  # 2: other players only
               wheel("Back", -half),                              # 3
               obj("chassisparent", obj("swingarm", id="swingarm", comps=shape("box"),
                                        scale=(0.08, 0.08, half)),
                   obj("takapalaparent", obj("extension1", active=False),
                       obj("extension2", active=False), id="extensions"),
                   pos=(0, radius, -half / 2),
                   comps=[comp("siirtopalat", siirrettavaosa=ref("swingarm"),
                               takapalaparent=ref("extensions"))]),
               obj("putkenpaikka", obj("stockexhaust", tag="putkiparent", comps=shape("cylinder"),
                                       scale=(0.08, 0.3, 0.08), rot=(90, 0, 0)),
                   pos=(0.2, radius + 0.1, -half + 0.1)),
               obj("Collider", comps=[comp("BoxCollider", size=[0.5, 0.8, base + 0.2],
                                           center=[0, 0.6, 0])]),
               aani,
               views,
               obj("cameratarget", id="camtarget", pos=(0, 1.2, 3.0)),
               obj("nitronpaikka", id="nitroanchor", pos=(0, radius + 0.1, -half - 0.1)),
               variants("ratasparent", "sprocket"),
               variants("ketjuparent", "chain"),
               instruments,
               id="root", tag="Player",
               comps=[comp("Rigidbody", mass=1000, drag=0.05, angularDrag=0.5, canSleep=False),
                      control, data_record(n, row)])
    return {"object": root}


def templates():
    out = {"mopo%d" % n: moped(n, row) for n, row in enumerate(MOPEDS)}
    out["playerrigid"] = {"object": rider(0)}
    out["kilpi2"] = broken_plate()
    return out
