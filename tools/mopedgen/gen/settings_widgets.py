"""The player settings: the music player "musat" (first in the scene, so it starts before the
sliders), the three sliders by role, the mute button and the three cycling buttons, each with
its label in child 0, in the garage's settings menu and in the ride's game menu."""

from .common import obj, comp, ref, find, child

SLIDERS = [(0, "Sound", "changeevaluee", 0, 1), (1, "Music", "changeevalueemusa", 0, 1),
           (2, "Steering", "changeevaluesensi", 0.3, 3)]
CYCLES = [("gearbutton", "gearsettingbutton", "changesettingsnow", "Gears:\nAuto"),
          ("gamepadbutton", "joystikkii", "muuttaa", "Gamepad:\noff"),
          ("physicsbutton", "physiscs", "vaiha", "Physics:\nNoob")]


def text(name, caption, pos=(0, 0), size=(220, 50), font=20):
    return obj(name, pos=(pos[0], pos[1], 0),
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def music_player():
    return obj("musat", comps=[
        comp("AudioSource", clip={"clip": "musa1"}, volume=0.3, loop=True, spatialBlend=0.0),
        comp("musat", musa1={"clip": "musa1"}, musa2={"clip": "musa2"},
             musa3={"clip": "musa3"})])


def widgets(prefix, at):
    x, y = at
    out = []
    for k, (role, caption, method, low, high) in enumerate(SLIDERS):
        sid = "%sslider%d" % (prefix, role)
        out.append(obj(sid, text("label", caption, (0, 28), (200, 28), 18),
                       pos=(x, y - k * 60, 0), id=sid,
                       comps=[comp("RectTransform", size=[300, 30]),
                              comp("Image", color=[1, 1, 1, 0.3]),
                              comp("Slider", minValue=low, maxValue=high,
                                   onValueChanged=[{"target": ref(sid), "component": "gasslider",
                                                    "method": method}]),
                              comp("gasslider", onkomusa=role)]))
    mid = prefix + "mutebutton"
    out.append(obj(mid, text("label", "Sound on/off"), pos=(x, y - 190, 0), id=mid,
                   comps=[comp("RectTransform", size=[220, 50]),
                          comp("Image", color=[0.1, 0.1, 0.12, 0.9]),
                          comp("Button", onClick=[{"target": ref(mid), "component": "mutesound",
                                                   "method": "changevoice"}]),
                          comp("mutesound")]))
    for k, (name, cls, method, caption) in enumerate(CYCLES):
        bid = prefix + name
        out.append(obj(bid, text("label", caption), pos=(x - 240 + k * 240, y - 260, 0), id=bid,
                       comps=[comp("RectTransform", size=[220, 60]),
                              comp("Image", color=[0.1, 0.1, 0.12, 0.9]),
                              comp("Button", onClick=[{"target": ref(bid), "component": cls,
                                                       "method": method}]),
                              comp(cls)]))
    return out


def dress_garage(doc):
    doc["objects"].insert(0, music_player())
    child(find(doc, "settingmenu"), *widgets("garage", (0, 200)))


def dress_ride(doc, index):
    menu = find(doc, "gamemenu")
    if menu is None or find(doc, "gamemenuresume") is None:
        return
    doc["objects"].insert(0, music_player())
    child(menu, *widgets("ride", (0, 160)))
