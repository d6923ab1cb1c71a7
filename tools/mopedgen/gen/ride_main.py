"""The main ride (build index 1, "touchuus1"): the map screen's rides run here on the track
"rata" + "maa" that the graphics level builds."""

import math

from .common import obj, comp, ref, bind, button, hud, hidden, stick
from .ui_theme import icon, ICON_FONT, ACCENT
from .ride_common import (bikespawn_object, sound_players, ride_controls, hold_throttle,
                          RIDE_CULL_DISTANCES, graphics_panel, ride_look, crash_panels,
                          skid_marks, garage_button, level_calculator, PART_COLOURS,
                          SEAT_COLOURS)


def ahead(p, heading, d, up=0.0):
    """The point d metres ahead of p along the yaw `heading` (degrees), raised by `up`."""
    a = math.radians(heading)
    return (round(p[0] + d * math.sin(a), 3), round(p[1] + up, 3), round(p[2] + d * math.cos(a), 3))


# The two thumbs' places: steering under the left, throttle under the right.
STEERING_AT = (-440, -170)
THROTTLE_AT = (440, -170)


def energy_bar():
    """The wheelie energy under the wheelie read-out, shown while a wheelie lasts: child 0 the
    bar (its fill grows with the energy), the bar's child 1 the mark whose picture the moped
    changes when the energy runs low."""
    mark = obj("energyicon", obj("energyglyph", comps=[
        comp("RectTransform", size=[30, 30]),
        comp("Text", text=icon("bolt"), fontSize=22, font={"font": ICON_FONT},
             color=[0.07, 0.08, 0.11, 1], alignment="MiddleCenter")]),
        pos=(-140, 0, 0), comps=[comp("RectTransform", size=[30, 30]),
                                 comp("Image", color=ACCENT, raycastTarget=False)])
    fill = obj("energyfill", id="energyfill",
               comps=[comp("RectTransform", size=[240, 14]),
                      comp("Image", color=ACCENT, fillMethod="Horizontal", raycastTarget=False)])
    bar = obj("energybar", fill, mark, active=False,
              comps=[comp("RectTransform", size=[240, 14]),
                     comp("Image", color=[0.07, 0.08, 0.11, 0.75], border=2,
                          borderColor=[1, 1, 1, 0.3], raycastTarget=False),
                     comp("Slider", maxValue=100, interactable=False, fill=ref("energyfill"))])
    return obj("energyparent", bar, pos=(0, 125, 0), comps=[comp("RectTransform", size=[240, 14])])


def coin_pulse():
    """The coin counter's pulse when coins are paid: it swells and settles back."""
    return comp("Animation", playAutomatically=False, clips=[
        {"name": "pulse", "loop": False,
         "keys": [{"time": 0, "scale": [1, 1, 1]}, {"time": 0.12, "scale": [1.35, 1.35, 1]},
                  {"time": 0.3, "scale": [1, 1, 1]}]}])


def ride_scene(spawn=(0, 0.6, -150), heading=0, world=()):
    """A main ride: its HUD, controls, crash panels, camera and players, the spawn point and
    respawn marker at `spawn` facing `heading` (yaw), and the scene's own `world` objects."""
    canvas = obj("Canvas",
                 hidden("mapview"),  # child 0: the map view of high graphics
                 # The ride's texts along the top, under the buttons, each in its own place.
                 hud("mynametext", text="", pos=(330, 250, 0)),
                 hud("coins", text="0", pos=(350, 318, 0), extra=[coin_pulse()]),
                 hud("current wheelie", text="", pos=(0, 170, 0)),
                 hud("timeattacktext", text="", pos=(0, 245, 0)),
                 hud("rpmmeter"),
                 energy_bar(),
                 hud("Fill Image"),
                 hud("Tachometer"),
                 hud("tyretext", text="", pos=(-250, 250, 0)),
                 hidden("chatpanel"),  # child 10
                 hud("tyreslider"),
                 hud("trickmenu",
                     *[hud("trick%d" % k, extra=[comp("Button", onClick=[
                         bind("trickmenu", "sendtrick", k, component="trickmenu")])])
                       for k in range(4)],
                     id="trickmenu", extra=[comp("trickmenu")]),
                 hud("Control",
                     stick("control0", THROTTLE_AT, "throttlestick"),
                     button("control1", pos=THROTTLE_AT, size=(160, 160),
                            **hold_throttle(), active=False),
                     button("control2", pos=(-250, -270), size=(130, 130), active=False,
                            down=[bind("maincamera", "BikeAccelBack", -1.0)],
                            up=[bind("maincamera", "BikeAccelBack", 0.0)]),
                     stick("control3", STEERING_AT, "steeringstick")),
                 hud("gearsparent",
                     button("gearup", pos=(594, -114), size=(84, 64),
                            click=[bind("maincamera", "shiftiiup")]),
                     button("geardown", pos=(594, -184), size=(84, 64),
                            click=[bind("maincamera", "shiftiidown")])),
                 button("nitrobutton", hud("nitro0"), hidden("nitro1"),
                        hidden("nitro2"), pos=(-590, 60), size=(84, 64),
                        click=[bind("maincamera", "nitro", 1.0)]),
                 hud("settingsbutton"),
                 hud("gamemenu", hud("gamemenupanel")),
                 # Parked until the level calculator shows it at a level-up.
                 hud("levelupparent", hud("levelpanel",
                                          hud("levelbar", extra=[comp("Slider")], id="levelbar"),
                                          hud("levelbenefits", text="", id="levelbenefits"),
                                          hud("levelnumber", text="", id="levelnumber"),
                                          hud("levelexp", text="", id="levelexp")),
                     pos=(9990, 9990, 0)),
                 hud("joystickparent",
                     stick("stick0", THROTTLE_AT, "spectatorturn", active=False,
                           extra=[comp("joystikkiia", cameraa=ref("maincamera"),
                                       variableJoystick=ref("spectatorturn", "Joystick"),
                                       kameranum=0)]),
                     stick("stick1", STEERING_AT, "spectatormove", active=False,
                           extra=[comp("joystikkiia", cameraa=ref("maincamera"),
                                       variableJoystick=ref("spectatormove", "Joystick"),
                                       kameranum=1)])),
                 *ride_controls(),
                 graphics_panel(),
                 garage_button(),
                 # Last, so that the crash panels cover the touch controls.
                 *crash_panels(),
                 comps=[comp("Canvas"), comp("RectTransform", size=[1280, 720])])
    return {"objects": [
        bikespawn_object(),
        canvas,
        obj("spawnplace", pos=spawn, rot=(0, heading, 0)),
        obj("spawnplace2", pos=ahead(spawn, heading, 10), rot=(0, heading, 0),
            comps=[dict(comp("SphereCollider", radius=0.5), enabled=False), comp("spawnplace2")]),
        obj("Main Camera", tag="MainCamera", pos=ahead(spawn, heading, -6, up=1.4),
            rot=(0, heading, 0), id="maincamera",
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
        *world,
    ]}


def scenes():
    return {1: lambda: ride_scene()}
