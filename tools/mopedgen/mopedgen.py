#!/usr/bin/env python3
"""Writes the game's repetitive templates into assets/templates/:

  mopo0 .. mopo31      the 32 mopeds, from the table below, each with the full rig the ride
                       code finds by name and by child index
  popups, icons, explosions, loading overlays, the first-ride and daily-task holders
  rata<id>, ratahd<id> one generated test track per map id (road, open ground, ramps)

Run from anywhere: python3 tools/mopedgen/mopedgen.py [--out DIR]. Re-running rewrites the
same files; nothing else is touched.
"""
import argparse
import json
import os

# name, price, acc (power), speedarvo (top speed), gearbox entries (reverse included),
# maxWheelie, maxSteerAngle, springs, tyre radius, wheelbase, two-stroke, body colour
MOPEDS = [
    ("Pikku Sparrow 50", 0, 38, 45, 4, 38, 32, 30000, 0.26, 1.15, 1, (0.85, 0.2, 0.2)),
    ("Kettu Classic", 500, 40, 48, 4, 40, 32, 31000, 0.26, 1.18, 1, (0.9, 0.6, 0.1)),
    ("Tunturi Breeze", 900, 42, 50, 5, 40, 31, 31000, 0.27, 1.2, 1, (0.2, 0.5, 0.85)),
    ("Sisu Scout", 1300, 44, 52, 5, 42, 31, 32000, 0.27, 1.2, 1, (0.3, 0.6, 0.3)),
    ("Harmaa Ghost", 1800, 46, 54, 5, 42, 30, 32000, 0.28, 1.22, 1, (0.5, 0.5, 0.55)),
    ("Lumi Racer", 2400, 48, 56, 5, 44, 30, 33000, 0.28, 1.22, 1, (0.95, 0.95, 0.95)),
    ("Pyry Sport", 3000, 50, 58, 6, 44, 30, 33000, 0.28, 1.24, 1, (0.1, 0.3, 0.7)),
    ("Karhu Trail", 3800, 52, 60, 6, 46, 30, 34000, 0.3, 1.26, 0, (0.45, 0.3, 0.15)),
    ("Myrsky 70", 4600, 54, 62, 6, 46, 29, 34000, 0.29, 1.25, 1, (0.6, 0.1, 0.6)),
    ("Salama Cup", 5500, 56, 64, 6, 48, 29, 35000, 0.29, 1.26, 1, (0.95, 0.85, 0.1)),
    ("Koski Enduro", 6500, 57, 66, 6, 50, 29, 35000, 0.31, 1.3, 0, (0.1, 0.55, 0.55)),
    ("Revontuli", 7600, 58, 68, 6, 50, 28, 36000, 0.3, 1.28, 1, (0.2, 0.85, 0.6)),
    ("Ukko Cruiser", 8800, 60, 70, 6, 48, 28, 36000, 0.31, 1.34, 0, (0.15, 0.15, 0.15)),
    ("Pilvi Street", 10000, 62, 72, 6, 52, 28, 36000, 0.3, 1.3, 1, (0.55, 0.75, 0.95)),
    ("Hiili Black", 11500, 63, 74, 6, 52, 28, 37000, 0.3, 1.3, 1, (0.08, 0.08, 0.1)),
    ("Tuli Fire", 13000, 64, 76, 6, 54, 27, 37000, 0.3, 1.32, 1, (0.95, 0.35, 0.05)),
    ("Meri Wave", 14500, 65, 78, 7, 54, 27, 37000, 0.31, 1.32, 1, (0.05, 0.4, 0.65)),
    ("Kivi Rock", 16000, 66, 80, 6, 56, 27, 38000, 0.32, 1.34, 0, (0.4, 0.4, 0.35)),
    ("Haukka Hawk", 18000, 67, 82, 7, 56, 27, 38000, 0.31, 1.33, 1, (0.7, 0.55, 0.35)),
    ("Susi Wolf", 20000, 68, 84, 7, 58, 26, 38000, 0.31, 1.34, 1, (0.35, 0.35, 0.45)),
    ("Kotka Eagle", 22500, 69, 86, 7, 58, 26, 39000, 0.32, 1.35, 0, (0.6, 0.45, 0.1)),
    ("Ilves Lynx", 25000, 70, 88, 6, 60, 26, 39000, 0.32, 1.35, 1, (0.8, 0.7, 0.5)),
    ("Routa Frost", 28000, 71, 90, 7, 60, 26, 39000, 0.32, 1.36, 1, (0.75, 0.9, 1.0)),
    ("Helle Heat", 31000, 72, 92, 7, 62, 25, 40000, 0.32, 1.36, 1, (1.0, 0.5, 0.4)),
    ("Aalto Surf", 34000, 73, 94, 7, 62, 25, 40000, 0.33, 1.37, 1, (0.1, 0.7, 0.9)),
    ("Tähti Star", 38000, 74, 96, 7, 64, 25, 40000, 0.33, 1.38, 1, (0.95, 0.9, 0.6)),
    ("Vartija Patrol", 42000, 75, 98, 6, 60, 25, 41000, 0.33, 1.4, 0, (0.1, 0.2, 0.5)),
    ("Vartija Patrol S", 46000, 76, 100, 7, 62, 25, 41000, 0.33, 1.4, 0, (0.9, 0.9, 0.95)),
    ("Jyrä Torque", 50000, 78, 104, 7, 66, 24, 42000, 0.34, 1.42, 0, (0.3, 0.1, 0.1)),
    ("Nuoli Arrow", 56000, 80, 108, 7, 68, 24, 42000, 0.33, 1.4, 1, (0.95, 0.1, 0.3)),
    ("Myräkkä GT", 63000, 83, 114, 7, 70, 24, 43000, 0.34, 1.44, 1, (0.2, 0.2, 0.25)),
    ("Ukkonen Max", 72000, 86, 120, 7, 72, 24, 44000, 0.35, 1.46, 1, (0.55, 0.0, 0.75)),
]

GEARBOXES = {
    4: [-10, 9, 5, 3],
    5: [-10, 9, 6, 4, 3],
    6: [-10, 9, 6, 4.5, 3, 2.5],
    7: [-10, 9, 6.5, 5, 4, 3.2, 2.6],
}

# The garage's data record of each moped (rendertiedot), beside the ride figures above: motor
# text, horsepower and weight of the bike-shop texts, then the base wheelie and stoppie figures
# and the highest wheelie speed. Name, price, top speed and power come from MOPEDS, so the garage
# writes the same figures the moped's own set-up holds when no part is fitted.
RECORDS = [
    ("49cc two-stroke", 12, 72, 28, 26, 31),
    ("49cc two-stroke", 13, 74, 28, 26, 34),
    ("49cc two-stroke", 14, 76, 28, 26, 35),
    ("49cc two-stroke", 14, 77, 29, 26, 36),
    ("49cc two-stroke", 15, 79, 29, 27, 38),
    ("49cc two-stroke", 15, 81, 29, 27, 39),
    ("49cc two-stroke", 16, 83, 30, 27, 41),
    ("110cc four-stroke", 15, 99, 32, 28, 42),
    ("70cc two-stroke", 17, 86, 31, 28, 43),
    ("70cc two-stroke", 18, 88, 31, 28, 45),
    ("110cc four-stroke", 16, 104, 33, 29, 46),
    ("70cc two-stroke", 19, 92, 32, 29, 48),
    ("125cc four-stroke", 18, 108, 34, 29, 49),
    ("80cc two-stroke", 20, 95, 32, 29, 50),
    ("80cc two-stroke", 21, 97, 33, 30, 52),
    ("80cc two-stroke", 21, 99, 33, 30, 53),
    ("80cc two-stroke", 22, 101, 34, 30, 55),
    ("125cc four-stroke", 21, 117, 36, 31, 56),
    ("80cc two-stroke", 23, 104, 34, 31, 57),
    ("80cc two-stroke", 24, 106, 35, 31, 59),
    ("150cc four-stroke", 22, 122, 37, 32, 60),
    ("100cc two-stroke", 25, 110, 35, 32, 62),
    ("100cc two-stroke", 26, 112, 36, 32, 63),
    ("100cc two-stroke", 26, 113, 36, 32, 64),
    ("100cc two-stroke", 27, 115, 37, 33, 66),
    ("100cc two-stroke", 28, 117, 37, 33, 67),
    ("150cc four-stroke", 26, 133, 39, 33, 69),
    ("150cc four-stroke", 27, 135, 40, 34, 70),
    ("200cc four-stroke", 28, 136, 40, 34, 73),
    ("125cc two-stroke", 31, 124, 38, 34, 76),
    ("125cc two-stroke", 32, 126, 39, 35, 80),
    ("125cc two-stroke", 33, 128, 39, 35, 84),
]


def data_record(n, row):
    name, price, acc, speed, gears, two_stroke = row[0], row[1], row[2], row[3], row[4], row[10]
    motor, horsepower, weight, wheelie, endo, wheelie_speed = RECORDS[n]
    assert ("two-stroke" in motor) == (two_stroke == 1), "moped %d: motor text and stroke" % n
    forward = len(GEARBOXES[gears]) - 1  # the gearbox lists reverse first
    return comp("rendertiedot", namee=name, prize=price, mopo=n, speed=speed, acc=acc,
                wheelie=wheelie, endomaara=endo, maxwheeliespeed=wheelie_speed,
                maxwheeliespeedtotal=wheelie_speed, maxwheeliespeed2=wheelie_speed,
                onkonelitahti=1 - two_stroke,
                horsepower=horsepower, weight=weight, motortypetext=motor, gears=forward,
                maxwheeliegear=forward - 1, totalwheeliegear=forward - 1, maxkekevaihe=3,
                maxkekevaihetotal=3, osatkaytossa=[0, 0, 0])


# Maps whose track a ride of the main scene builds from "maa".
MAP_IDS = [0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 999, 1001]


def obj(name, *children, pos=None, rot=None, scale=None, comps=None, active=True, id=None,
        tag=None, layer=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos:
        o["position"] = list(pos)
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


def comp(cls, **fields):
    return {"class": cls, "fields": fields} if fields else {"class": cls}


def ref(i, component=None):
    r = {"ref": i}
    if component:
        r["component"] = component
    return r


WITH_RENDER = True

# Revolutions of the engine-sound kit's recorded loops (clips engine_on_<rpm>, engine_off_<rpm>).
ENGINE_LOOPS = [1000, 2500, 4500, 7000, 10000]


def shape(mesh, material=None):
    """A visible primitive: mesh filter and renderer (left out by --without-render, for a build
    whose rendering layer is not there yet)."""
    if not WITH_RENDER:
        return []
    renderer = comp("MeshRenderer", material={"material": material}) if material else comp(
        "MeshRenderer")
    return [comp("MeshFilter", mesh={"mesh": mesh}), renderer]


def source(clip, volume=1.0, loop=False):
    return comp("AudioSource", clip={"clip": clip}, volume=volume, loop=loop, spatialBlend=1.0)


# Bone paths below "Player" of the rider's limbs: upper bone, lower bone, end bone.
ARM = "Root/ Pelvis/ Spine/ Spine1/ Neck/%sClavicle/%sUpperArm"
LEG = "Root/ Pelvis/%sThigh"


def limb_paths(top, side, lower, end):
    first = top % ((side,) * top.count("%s"))
    return [first, first + "/" + side + lower, first + "/" + side + lower + "/" + side + end]


def rider(n):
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
    head = obj(" Head", helmet, id="head", pos=(0, 0.12, 0))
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


def moped(n, row):
    (name, price, acc, speed, gears, max_wheelie, steer, springs, radius, base, two_stroke,
     colour) = row
    half = base / 2
    wheel_y = radius
    steer_obj = obj("Steer",
                    obj("righthand", pos=(0.3, 0, 0)),
                    obj("righthandc", pos=(0.3, 0, 0.02)),
                    obj("lefthand", pos=(-0.3, 0, 0)),
                    obj("tanko", comps=shape("cylinder"), scale=(0.6, 0.03, 0.03)),
                    obj("kahva", pos=(0.28, 0.02, 0.05), comps=shape("box"), scale=(0.1, 0.02, 0.02)),
                    obj("kahva2", pos=(-0.28, 0.02, 0.05), comps=shape("box"),
                        scale=(0.1, 0.02, 0.02)),
                    obj("kaasukahva", id="kaasukahva", pos=(0.3, 0, 0)),
                    id="steer", pos=(0, 0.95, half - 0.1))
    main2 = obj("MainBody2",
                rider(n),
                steer_obj,
                obj("rightleg", id="rightleg", pos=(0.18, 0.35, 0.1)),
                obj("leftleg", id="leftleg", pos=(-0.18, 0.35, 0.1)),
                obj("Sounds", obj("CrashSound", comps=[source("crash")])),
                obj("fpspaikka", id="fps", pos=(0, 1.75, -0.1)),
                obj("kyytilaisenpaikka", id="passenger", pos=(0, 0.9, -0.45)),
                id="main2")
    body = obj("Body", comps=shape("box"), scale=(0.35, 0.35, base * 0.8), pos=(0, 0.55, 0))
    main = obj("MainBody", main2, body,
               obj("penkki", comps=shape("box"), scale=(0.3, 0.08, 0.5), pos=(0, 0.8, -0.2)),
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
        "hitGround": [{"tag": "street", "brakeSound": {"clip": "brake_street"},
                       "brakeColor": [0.6, 0.6, 0.6, 0.5]},
                      {"tag": "Grass", "brakeSound": {"clip": "brake_dirt"},
                       "brakeColor": [0.45, 0.35, 0.2, 0.6]}],
        "bikerMan": ref("player"),
        "cameraSwitchView": [ref("view%d" % k) for k in range(4)],
        "MainBody": ref("main"), "MainBody2": ref("main2"), "bikeSteer": ref("steer"),
        "maxWheelie": max_wheelie, "speedWheelie": 30, "speedWheelie2": 30,
        "springs": springs, "bikePower": acc, "shiftPower": acc,
        "shiftCentre": [0, -0.6, 0], "maxSteerAngle": steer, "maxTurn": 1.5,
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
               obj("cameratarget", id="camtarget", pos=(0, 1.2, 0.5)),
               obj("nitronpaikka", id="nitroanchor", pos=(0, radius + 0.1, -half - 0.1)),
               variants("ratasparent", "sprocket"),
               variants("ketjuparent", "chain"),
               instruments,
               id="root", tag="Player",
               comps=[comp("Rigidbody", mass=1000, drag=0.05, angularDrag=0.5, canSleep=False),
                      control, data_record(n, row)])
    return {"object": root}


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
                  startLifetime=0.3, startSpeed=2, startSize=0.15)] if WITH_RENDER else []
    fields = {"audioo": ref("nitro", "AudioSource")}
    if WITH_RENDER:
        fields["particlee"] = ref("flame", "ParticleSystem")
    return {"object": obj("nitroobjekti", obj("flame", id="flame", comps=flame), id="nitro",
                          comps=[source("nitro", 0.8, True), comp("boostnitro", **fields)])}


def text_popup(name, text="", size=28, first_child=True, mode=0, maxtime=50, label_on_child=False):
    children = []
    if first_child:
        label = [comp("Text", text="", fontSize=size)] if label_on_child else [comp("Image")]
        children.append(obj("ornament", comps=label))
    comps = [comp("RectTransform", size=[360, 80])]
    if not label_on_child:
        comps.append(comp("Text", text=text, fontSize=size))
    comps.append(comp("coinprefab", maxtime=maxtime, isnewrecord=mode))
    return {"object": obj(name, *children, comps=comps)}


def praise_popup():
    """The word on child 0 and five stars, off until a praise level lights them, under child 1."""
    stars = [obj("star%d" % k, active=False, pos=(-100 + 50 * k, -50, 0),
                 comps=[comp("RectTransform", size=[44, 44]), comp("Image")]) for k in range(5)]
    return {"object": obj("kehu",
                          obj("word", comps=[comp("RectTransform", size=[400, 80]),
                                             comp("Text", text="", fontSize=40)]),
                          obj("stars", *stars),
                          comps=[comp("RectTransform", size=[400, 160]),
                                 comp("kehu", maxlaskuri=300)])}


def icon(name, label=False, lifetime=150):
    inner = obj("frame", obj("label", comps=[comp("Text", text="", fontSize=26)])) if label else \
        obj("frame", comps=[comp("Image")])
    return {"object": obj(name, inner, comps=[comp("RectTransform", size=[200, 200]),
                                             comp("Image"), comp("timerr", timerrr=lifetime)])}


def overlay(name, caption=False):
    children = [obj("caption", comps=[comp("Text", text="", fontSize=30)])] if caption else \
        [obj("spinner", comps=[comp("Image")])]
    return {"object": obj(name, *children,
                          comps=[comp("RectTransform", size=[4000, 4000]),
                                 comp("Image", color=[0, 0, 0, 0.85])])}


def help_text(name, text):
    return {"object": obj(name, comps=[comp("RectTransform", size=[600, 120]),
                                       comp("Text", text=text, fontSize=30)])}


def explosion(name, lifetime):
    return {"object": obj(name, obj("flash", comps=shape("sphere"), scale=(1.5, 1.5, 1.5)),
                          comps=[source("explosion"), comp("timerr", timerrr=lifetime)])}


def track(map_id, detailed):
    """A test track: a long road over open ground, with ramps placed by the map id so that the
    tracks differ. The detailed version adds kerbs and more ramps."""
    ground = obj("ground", comps=shape("plane", "trackgrass") + [
                     comp("BoxCollider", size=[1, 1, 1], center=[0, -0.5, 0])],
                 tag="Grass", scale=(400, 1, 400))
    road = obj("road", comps=shape("box", "trackroad") + [comp("BoxCollider", size=[1, 1, 1])],
               tag="street", pos=(0, -0.49, 0), scale=(8, 1, 380))
    ramps = []
    count = 6 if detailed else 3
    for k in range(count):
        z = 40 + k * 45 + (map_id * 7) % 20
        height = 0.8 + ((map_id + k) % 4) * 0.4
        ramps.append(obj("ramp%d" % k,
                         comps=shape("box", "trackramp") + [comp("BoxCollider", size=[1, 1, 1])],
                         tag="street", pos=(0, height / 2 - 0.3, z), rot=(-12 - (k % 3) * 4, 0, 0),
                         scale=(6, height, 8)))
    children = [ground, road] + ramps
    if detailed:
        for side in (-1, 1):
            children.append(obj("kerb%s" % ("L" if side < 0 else "R"),
                                comps=shape("box", "trackkerb"),
                                pos=(side * 4.2, -0.4, 0), scale=(0.4, 0.2, 380)))
    name = ("ratahd" if detailed else "rata") + str(map_id)
    return {"object": obj("rata", *children)}


def all_templates():
    out = {}
    for n, row in enumerate(MOPEDS):
        out["mopo%d" % n] = moped(n, row)
    out["coinprefab"] = text_popup("coinprefab")
    out["coinprefabflip"] = text_popup("coinprefabflip", "Flip!")
    out["coinprefabviesti"] = text_popup("coinprefabviesti", label_on_child=True)
    out["coinprefab2"] = text_popup("coinprefab2", size=24, label_on_child=True, mode=22,
                                    maxtime=300)
    out["coinprefaballgears"] = text_popup("coinprefaballgears", "All gears bonus!")
    out["coinprefabliput"] = text_popup("coinprefabliput")
    out["coinprefabshift"] = text_popup("coinprefabshift", "Perfect shift!")
    out["coinprefabsuttaus"] = text_popup("coinprefabsuttaus")
    out["coinprefabbonus"] = text_popup("coinprefabbonus", "Daily bonus!")
    out["coinprefabcheckpoint"] = text_popup("coinprefabcheckpoint", "Checkpoint!")
    out["coinprefaball"] = text_popup("coinprefaball", first_child=False, mode=22)
    out["kehu"] = praise_popup()
    out["stuntalko"] = icon("stuntalko", label=True)
    out["woblingicon"] = icon("woblingicon")
    out["wheelieicon"] = icon("wheelieicon")
    out["newroundicon"] = icon("newroundicon")
    out["rouletteicon"] = icon("rouletteicon", label=True)
    out["loadingicon"] = overlay("loadingicon")
    out["loadingicon2"] = overlay("loadingicon2", caption=True)
    out["explosion"] = explosion("explosion", 150)
    out["explosionsmall"] = explosion("explosionsmall", 75)
    out["playerrigid"] = {"object": rider(0)}
    out["controltutorial3"] = {"object": obj("controltutorial3", obj("picture", comps=[comp("Image")]),
                                             comps=[comp("RectTransform", size=[900, 500])])}
    out["tutohelper"] = {"object": obj("tutohelper", comps=[comp(
        "tutohelper", helptext1={"template": "helptext1"}, helptext2={"template": "helptext2"})])}
    out["helptext1"] = help_text("helptext1", "Give gas and lean back to lift the front wheel!")
    out["helptext2"] = help_text("helptext2", "Wheelie! Shift up to keep it going.")
    out["dailytask"] = {"object": obj("dailytask")}
    out["nitroobjekti"] = nitro_effect()
    out.update(part_models())
    for m in MAP_IDS:
        out["rata%d" % m] = track(m, False)
        out["ratahd%d" % m] = track(m, True)
    return out


# The build list. Index 0 is the garage, 1 the main ride the map screen loads by name.
SCENES = ["garage", "touchuus1", "lobby", "netride3", "ride4", "netride5", "netride6",
          "challenge", "ride8", "ride9", "ride10", "ride11", "ride12", "ride13", "ride14",
          "ride15", "ride16", "ride17", "packetseries", "scenario19"]

POPUP_FIELDS = ["coinprefab", "coinprefabflip", "coinprefabviesti", "coinprefab2",
                "coinprefaballgears", "coinprefabliput", "coinprefabshift", "coinprefabsuttaus",
                "coinprefabbonus", "coinprefabcheckpoint", "stuntalko", "wheelieicon",
                "newroundicon", "rouletteicon", "loadingicon", "loadingicon2", "playerrigid"]


def bikespawn_object():
    fields = {f: {"template": f} for f in POPUP_FIELDS}
    fields["woblingicon"] = {"template": "woblingicon"}
    fields["explosion"] = {"template": "explosionsmall"}
    return obj("bikespawn", comps=[comp("bikespawn", **fields)])


def sound_players():
    clips = {f: {"clip": f} for f in [
        "record", "record2", "record3", "record4", "blowoff", "rengasalas", "moottoriminus",
        "cash", "coin", "licenceplate", "licenceplate2", "explosion", "explosion2", "tail",
        "spray", "buttonpush", "kissa1", "kissa2", "possu1", "possu2", "kamera", "scream", "aika",
        "carhorn", "stomppii", "shootingstar"]}
    return [obj("sound1", comps=[comp("AudioSource", clip={"clip": "buttonpush"}, volume=1.0),
                                 comp("sound1", **clips)]),
            obj("sound5", comps=[comp("AudioSource", volume=1.0),
                                 comp("sound5", fire={"clip": "fire"})]),
            obj("SwitchhGear", comps=[comp("AudioSource", clip={"clip": "switchgear"}, volume=0.8)])]


def hud(name, *children, text=None, extra=None, id=None, pos=None):
    comps = [comp("RectTransform", size=[200, 60])]
    if text is not None:
        comps.append(comp("Text", text=text, fontSize=24))
    comps += extra or []
    return obj(name, *children, pos=pos, comps=comps, id=id)


# The tracks' surfaces.
TRACK_COLOURS = {"trackgrass": (0.33, 0.55, 0.25), "trackroad": (0.3, 0.3, 0.32),
                 "trackramp": (0.75, 0.55, 0.3), "trackkerb": (0.85, 0.85, 0.85)}

# Colours of the small parts (levers, handlebar, sprocket) and of the seats, by colour number.
PART_COLOURS = [(0.1, 0.1, 0.1), (0.85, 0.1, 0.1), (0.1, 0.35, 0.85), (0.95, 0.8, 0.1),
                (0.1, 0.65, 0.25), (0.85, 0.85, 0.85), (0.95, 0.45, 0.05), (0.55, 0.1, 0.6)]
SEAT_COLOURS = [(0.08, 0.08, 0.08), (0.45, 0.25, 0.1), (0.7, 0.1, 0.1), (0.15, 0.15, 0.4),
                (0.85, 0.85, 0.8)]


# The garage's room: its floor, walls and the stand the moped leans on.
GARAGE_COLOURS = {"garagefloor": (0.42, 0.42, 0.44), "garagewall": (0.62, 0.6, 0.56),
                  "garagestand": (0.12, 0.12, 0.13)}


def materials():
    out = {"partcolour%d" % k: c for k, c in enumerate(PART_COLOURS)}
    out.update({"seatcolour%d" % k: c for k, c in enumerate(SEAT_COLOURS)})
    out.update(TRACK_COLOURS)
    out.update(GARAGE_COLOURS)
    out = {name: {"color": list(c) + [1]} for name, c in out.items()}
    # Tyre rubber; each mark's opacity comes from its sections' intensities.
    out["skidmark"] = {"color": [0.05, 0.05, 0.05, 1], "transparent": True}
    return out


def level_calculator():
    """The level calculator of a ride: child 0 of "calculatorparent", active at load so that its
    start step has run before the moped reads the level."""
    return obj("levelcalculator", comps=[comp(
        "levelcalculator", levelslider=ref("levelbar"), lvluptekstia=ref("levelbenefits"),
        levelnumero=ref("levelnumber"), levelexpanumero=ref("levelexp"),
        trickmenu=ref("trickmenu"))])


def hidden(name):
    return obj(name, comps=[comp("RectTransform", size=[200, 60])], active=False)


def bind(target, method, arg=None, component="BikeCamera"):
    b = {"target": ref(target), "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, *children, pos=(0, 0), size=(120, 120), click=None, down=None, up=None,
           extra=None, active=True, id=None):
    """A touch control: a button bound to click, or a hold control bound to press and release."""
    comps = [comp("RectTransform", size=list(size)), comp("Image", color=[1, 1, 1, 0.35])]
    if click:
        comps.append(comp("Button", onClick=click))
    if down or up:
        comps.append(comp("PointerTrigger", onPointerDown=down or [], onPointerUp=up or []))
    comps += extra or []
    return obj(name, *children, pos=(pos[0], pos[1], 0), comps=comps, active=active, id=id)


def stick(name, pos, id, extra=None, active=True):
    return obj(name, obj(name + "knob", comps=[comp("RectTransform", size=[70, 70]),
                                               comp("Image", color=[1, 1, 1, 0.6])],
                         id=id + "knob"),
               pos=(pos[0], pos[1], 0), id=id, active=active,
               comps=[comp("RectTransform", size=[220, 220]), comp("Image", color=[1, 1, 1, 0.2]),
                      comp("Joystick", radius=110, deadZone=0.15, handle=ref(id + "knob"))]
               + (extra or []))


def choice_button(name, pos, steering):
    caption = "Steering:\nJoystick" if steering else "Throttle:\nJoystick"
    label = obj("label", comps=[comp("RectTransform", size=[200, 60]),
                                comp("Text", text=caption, fontSize=20)])
    extra = [obj("marker", comps=[comp("RectTransform", size=[20, 20])])] if not steering else []
    return button(name, label, *extra, pos=pos, size=(200, 60),
                  click=[bind(name, "vaihaa" if steering else "vaihtaakaasun",
                              component="steeringss")],
                  extra=[comp("steeringss", onkosteeringnappula=1 if steering else 0)], id=name)


def ride_controls():
    """The touch controls of a ride, the HUD texts the camera writes and the camera buttons.
    Keyboard, mouse and game controllers reach the same operations (README, Controls)."""
    hold = lambda m_down, m_up, a_down=None, a_up=None: dict(
        down=[bind("maincamera", m_down, a_down)], up=[bind("maincamera", m_up, a_up)])
    return [
        obj("speedtext", pos=(-520, 200, 0), id="speedtext",
            comps=[comp("RectTransform", size=[200, 60]), comp("Text", text="", fontSize=40)]),
        obj("geartext", pos=(-520, 140, 0), id="geartext",
            comps=[comp("RectTransform", size=[200, 60]), comp("Text", text="N", fontSize=32)]),
        button("Brake", pos=(-420, -295), **hold("takajarruu", "takajarrupois")),
        obj("jarrupaikka0", pos=(-420, -295, 0)),
        obj("jarrupaikka1", pos=(-560, -160, 0)),
        button("leanback", pos=(420, -60), **hold("nojaataakse", "nojaataakse2")),
        button("clutch", pos=(-560, 55), **hold("clutchii", "clutchii2")),
        button("resetbutton", pos=(560, 300), size=(90, 60),
               click=[bind("maincamera", "RestBike")]),
        button("camerabutton", pos=(460, 300), size=(90, 60),
               click=[bind("maincamera", "CameraSwitch")]),
        button("mirrorbutton", pos=(360, 300), size=(90, 60),
               click=[bind("maincamera", "mirrorii")]),
        button("trickbutton", pos=(560, 40), size=(90, 60),
               click=[bind("trickmenu", "naytamenu", component="trickmenu")]),
        button("spectatorbutton", pos=(260, 300), size=(90, 60),
               click=[bind("spectatorbutton", "painaamua", component="spectatornappi")],
               extra=[comp("spectatornappi")], id="spectatorbutton"),
        choice_button("steeringbutton", (-100, 300), True),
        choice_button("throttlebutton", (120, 300), False),
        button("invertbutton", obj("invertedtext", comps=[comp("RectTransform", size=[200, 60]),
                                                          comp("Text", text="Inverted:\nOn",
                                                               fontSize=20)]),
               pos=(-320, 300), size=(200, 60),
               click=[bind("throttlebutton", "laitainverted", component="steeringss")]),
    ]


def hold_throttle():
    return dict(down=[bind("maincamera", "BikeAccelForward", 1.0)],
                up=[bind("maincamera", "BikeAccelForward", 0.0),
                    bind("maincamera", "BikeAccelForward22")])


# The ride camera culls by distance from itself per layer (0: the far clip decides): the rider
# (layer 8) is gone from 150 m, where he is a few pixels tall.
RIDE_CULL_DISTANCES = [0.0] * 8 + [150.0] + [0.0] * 23

# Graphics level drop-down captions, level 0 to 3.
GRAPHICS_LEVELS = ["Low", "Medium", "High", "Ultra"]


def graphics_panel(name="graphicssettings"):
    """A parked settings panel holding the graphics level drop-down with its component; picks
    reach it through the drop-down's own helper (dropdownii). Its own object, since "Main Camera"
    and "renderplace" answer the same apply message for their own ends."""
    caption = obj("graphicscaption", comps=[comp("RectTransform", size=[260, 60]),
                                            comp("Text", text="", fontSize=24)],
                  id=name + "caption")
    dropdown = obj("graphicsdropdown", caption,
                   comps=[comp("RectTransform", size=[260, 60]),
                          comp("Image", color=[1, 1, 1, 0.35]),
                          comp("Dropdown", options=GRAPHICS_LEVELS,
                               captionText=ref(name + "caption")),
                          comp("shadowsettings"), comp("dropdownii"), comp("ultrataipois")])
    return obj(name, dropdown, pos=(9990, 9990, 0),
               comps=[comp("RectTransform", size=[400, 200])])


def ride_look():
    """The sun with its shadows, a weaker second sun from the other side and the fog the graphics
    level takes away on small devices."""
    return [obj("Directional Light", rot=(50, -30, 0),
                comps=[comp("Light", type="directional", intensity=1.0, shadows="soft",
                            color=[1.0, 0.96, 0.88, 1])]),
            obj("Directional Light(1)", rot=(30, 150, 0),
                comps=[comp("Light", type="directional", intensity=0.35)]),
            obj("RenderSettings", comps=[comp("SceneRenderSettings", fog=True, fogMode="linear",
                                              fogColor=[0.62, 0.72, 0.82, 1],
                                              fogStartDistance=60, fogEndDistance=450,
                                              ambientLight=[0.35, 0.35, 0.4, 1])])]


def restart_button(name, method, caption, pos, id):
    label = obj("label", comps=[comp("RectTransform", size=[220, 50]),
                                comp("Text", text=caption, fontSize=22)])
    return button(name, label, pos=pos, size=(240, 70), id=id,
                  click=[bind(id, method, component="restart")], extra=[comp("restart")])


PARKED = (9990, 9990, 0)


def crash_panels():
    """The continue panel of the main ride's crash (the summary, restart and continue at the
    crash point), the crash menu of the other rides and the winner panel; all parked."""
    rect = [comp("RectTransform", size=[600, 400])]
    summary = obj("mydailyscore", pos=(0, 80, 0),
                  comps=[comp("RectTransform", size=[400, 300]), comp("Text", text="", fontSize=24)])
    cont = obj("playcontinueparent",
               obj("continuepanel",
                   restart_button("restartbutton", "restartkuollut", "Restart", (-150, -150),
                                  "restartafter"),
                   active=False, comps=list(rect)),
               summary,
               restart_button("Button_Continue", "restartkuollut2", "Continue", (150, -150),
                              "continuebutton"),
               pos=PARKED, comps=list(rect))
    crash = obj("crashmenu",
                restart_button("crashrestart", "restartkuollut", "Restart", (0, 60),
                               "crashrestart"),
                restart_button("crashrestart2", "restartkuollut2", "Restart here", (0, -20),
                               "crashrestart2"),
                restart_button("crashcontinue", "continunemultipl", "Continue", (0, -100),
                               "crashcontinue"),
                pos=PARKED, comps=list(rect))
    winner = obj("winnerscreen",
                 restart_button("winnerclose", "siirrawinner", "Close", (0, -150), "winnerclose"),
                 pos=PARKED, comps=list(rect))
    return [cont, crash, winner]


def ride_scene():
    canvas = obj("Canvas",
                 hidden("mapview"),  # child 0: the map view of high graphics
                 # The ride's texts along the top, under the buttons, each in its own place.
                 hud("mynametext", text="", pos=(300, 235, 0)),
                 hud("coins", text="0", pos=(540, 235, 0)),
                 hud("current wheelie", text="", pos=(0, 175, 0)),
                 hud("timeattacktext", text="", pos=(0, 235, 0)),
                 hud("rpmmeter"),
                 hud("energyparent", hud("energybar", hud("energyfill"),
                                         hud("energyicon", extra=[comp("Image")]),
                                         extra=[comp("Slider", maxValue=100)])),
                 hud("Fill Image"),
                 hud("Tachometer"),
                 hud("tyretext", text="", pos=(-300, 235, 0)),
                 hidden("chatpanel"),  # child 10
                 hud("tyreslider"),
                 hud("trickmenu",
                     *[hud("trick%d" % k, extra=[comp("Button", onClick=[
                         bind("trickmenu", "sendtrick", k, component="trickmenu")])])
                       for k in range(4)],
                     id="trickmenu", extra=[comp("trickmenu")]),
                 hud("Control",
                     stick("control0", (-420, -120), "throttlestick"),
                     button("control1", pos=(-280, -220),
                            **hold_throttle(), active=False),
                     button("control2", pos=(-420, -120), active=False,
                            down=[bind("maincamera", "BikeAccelBack", -1.0)],
                            up=[bind("maincamera", "BikeAccelBack", 0.0)]),
                     stick("control3", (460, -240), "steeringstick")),
                 hud("gearsparent",
                     button("gearup", pos=(590, -40), size=(90, 60),
                            click=[bind("maincamera", "shiftiiup")]),
                     button("geardown", pos=(590, -100), size=(90, 60),
                            click=[bind("maincamera", "shiftiidown")])),
                 button("nitrobutton", hud("nitro0"), hidden("nitro1"),
                        hidden("nitro2"), pos=(-560, -40), size=(90, 60),
                        click=[bind("maincamera", "nitro", 1.0)]),
                 hud("settingsbutton"),
                 hud("gamemenu", hud("gamemenupanel")),
                 *crash_panels(),
                 # Parked until the level calculator shows it at a level-up.
                 hud("levelupparent", hud("levelpanel",
                                          hud("levelbar", extra=[comp("Slider")], id="levelbar"),
                                          hud("levelbenefits", text="", id="levelbenefits"),
                                          hud("levelnumber", text="", id="levelnumber"),
                                          hud("levelexp", text="", id="levelexp")),
                     pos=(9990, 9990, 0)),
                 hud("joystickparent",
                     stick("stick0", (480, -200), "spectatorturn", active=False,
                           extra=[comp("joystikkiia", cameraa=ref("maincamera"),
                                       variableJoystick=ref("spectatorturn", "Joystick"),
                                       kameranum=0)]),
                     stick("stick1", (-420, -200), "spectatormove", active=False,
                           extra=[comp("joystikkiia", cameraa=ref("maincamera"),
                                       variableJoystick=ref("spectatormove", "Joystick"),
                                       kameranum=1)])),
                 *ride_controls(),
                 graphics_panel(),
                 garage_button(),
                 comps=[comp("Canvas"), comp("RectTransform", size=[1280, 720])])
    return {"objects": [
        bikespawn_object(),
        canvas,
        obj("spawnplace", pos=(0, 0.6, -150)),
        obj("spawnplace2", pos=(0, 0.6, -140),
            comps=[dict(comp("SphereCollider", radius=0.5), enabled=False), comp("spawnplace2")]),
        obj("Main Camera", tag="MainCamera", pos=(0, 2, -156), id="maincamera",
            comps=[comp("Camera", fieldOfView=80, nearClipPlane=0.1, farClipPlane=600,
                        layerCullSpherical=True, layerCullDistances=RIDE_CULL_DISTANCES,
                        backgroundColor=[0.62, 0.72, 0.82, 1]),
                   comp("LightShafts"), comp("AudioSource", volume=1.0),
                   comp("BikeCamera", squel1={"clip": "squel1"}, squel2={"clip": "squel2"},
                        BikeUI={"speedText": ref("speedtext", "Text"),
                                "GearText": ref("geartext", "Text")},
                        variableJoystick=ref("throttlestick", "Joystick"),
                        variableJoystick2=ref("steeringstick", "Joystick"))]),
        obj("mapkameraparent", obj("mapcamera", active=False)),
        *sound_players(),
        obj("Skidmarks", comps=skid_marks()),
        obj("calculatorparent", level_calculator()),
        obj("levermenuwindow", comps=[comp(
            "levermenuparent",
            vari=[{"material": "partcolour%d" % k} for k in range(len(PART_COLOURS))],
            penkkivari=[{"material": "seatcolour%d" % k} for k in range(len(SEAT_COLOURS))])]),
        obj("kamerakaantyy", obj("freelook", active=False, comps=[comp("kamerakaantyy")])),
        *ride_look(),
    ]}


def skid_marks():
    """The ride's skid marks: the ring of mark sections and the trail mesh that draws it."""
    trail = [comp("TrailMesh", maxSections=1024, material={"material": "skidmark"})]
    return (trail if WITH_RENDER else []) + [comp("Skidmarks", maxMarks=1024)]


def garage_button():
    """The way back to the garage that every ride scene has, top left."""
    return button("garagebutton", obj("label", comps=[comp("RectTransform", size=[160, 50]),
                                                      comp("Text", text="Garage", fontSize=22)]),
                  pos=(-560, 300), size=(160, 60), id="garagebutton",
                  click=[bind("garagebutton", "garageenmenusta", component="showoptions2")],
                  extra=[comp("showoptions2")])


def placeholder_scene(name):
    """A ride whose mode comes later: a way back to the garage, the loading overlay and the click
    it needs. Its ride start stays off, so no moped is spawned into an empty world."""
    spawn = bikespawn_object()
    spawn["components"][0]["enabled"] = False
    canvas = obj("Canvas", garage_button(),
                 comps=[comp("Canvas"), comp("RectTransform", size=[1280, 720])])
    return {"objects": [obj("Main Camera", tag="MainCamera", pos=(0, 1.5, -6)), canvas, spawn,
                        *sound_players()]}


def write_scenes(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "build.json"), "w") as f:
        json.dump({"scenes": SCENES}, f, indent=1)
        f.write("\n")
    for i, name in enumerate(SCENES):
        path = os.path.join(folder, name + ".json")
        if i == 0 and os.path.exists(path):
            continue  # the garage scene is edited by hand
        doc = ride_scene() if i == 1 else placeholder_scene(name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "templates"))
    ap.add_argument("--scenes", default=os.path.join(here, "..", "..", "assets", "scenes"))
    ap.add_argument("--without-render", action="store_true")
    args = ap.parse_args()
    global WITH_RENDER
    WITH_RENDER = not args.without_render
    write_scenes(args.scenes)
    material_dir = os.path.join(args.out, "..", "materials")
    os.makedirs(material_dir, exist_ok=True)
    for name, doc in materials().items():
        with open(os.path.join(material_dir, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    os.makedirs(args.out, exist_ok=True)
    for name, doc in all_templates().items():
        with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
