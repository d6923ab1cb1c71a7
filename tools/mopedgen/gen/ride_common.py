"""What every ride scene holds: the ride start with its popups, the sound players, the touch
controls and HUD texts, the crash panels, the graphics panel, the way back to the garage, and
the placeholder of a ride whose mode comes later."""

from .common import (obj, comp, ref, bind, button, hud, hidden, stick, source, PARKED,
                     render_enabled)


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


# Colours of the small parts (levers, handlebar, sprocket) and of the seats, by colour number.
PART_COLOURS = [(0.1, 0.1, 0.1), (0.85, 0.1, 0.1), (0.1, 0.35, 0.85), (0.95, 0.8, 0.1),
                (0.1, 0.65, 0.25), (0.85, 0.85, 0.85), (0.95, 0.45, 0.05), (0.55, 0.1, 0.6)]


SEAT_COLOURS = [(0.08, 0.08, 0.08), (0.45, 0.25, 0.1), (0.7, 0.1, 0.1), (0.15, 0.15, 0.4),
                (0.85, 0.85, 0.8)]


def level_calculator():
    """The level calculator of a ride: child 0 of "calculatorparent", active at load so that its
    start step has run before the moped reads the level."""
    return obj("levelcalculator", comps=[comp(
        "levelcalculator", levelslider=ref("levelbar"), lvluptekstia=ref("levelbenefits"),
        levelnumero=ref("levelnumber"), levelexpanumero=ref("levelexp"),
        trickmenu=ref("trickmenu"))])


def choice_button(name, pos, steering):
    caption = "Steering:\nJoystick" if steering else "Throttle:\nJoystick"
    label = obj("label", comps=[comp("RectTransform", size=[170, 56]),
                                comp("Text", text=caption, fontSize=18, alignment="MiddleCenter")])
    extra = [obj("marker", comps=[comp("RectTransform", size=[20, 20])])] if not steering else []
    return button(name, label, *extra, pos=pos, size=(170, 56),
                  click=[bind(name, "vaihaa" if steering else "vaihtaakaasun",
                              component="steeringss")],
                  extra=[comp("steeringss", onkosteeringnappula=1 if steering else 0)], id=name)


def ride_controls():
    """The touch controls of a ride, the HUD texts the camera writes and the camera buttons.
    Keyboard, mouse and game controllers reach the same operations (README, Controls)."""
    hold = lambda m_down, m_up, a_down=None, a_up=None: dict(
        down=[bind("maincamera", m_down, a_down)], up=[bind("maincamera", m_up, a_up)])
    # The speed read-out top left: the number with its unit, the gear in a badge beside it.
    speed_unit = obj("speedunit", pos=(-548, 180, 0),
                     comps=[comp("RectTransform", size=[150, 24]),
                            comp("Text", text="km/h", fontSize=18, alignment="MiddleCenter",
                                 color=[0.74, 0.77, 0.82, 1])])
    gear_badge = obj("gearbadge", pos=(-428, 212, 0),
                     comps=[comp("RectTransform", size=[64, 64]),
                            comp("Image", color=[0.14, 0.16, 0.21, 0.85], border=2,
                                 borderColor=[1.0, 0.62, 0.12, 1], raycastTarget=False)])
    gear_caption = obj("gearcaption", pos=(-428, 168, 0),
                       comps=[comp("RectTransform", size=[80, 20]),
                              comp("Text", text="GEAR", fontSize=14, alignment="MiddleCenter",
                                   color=[0.74, 0.77, 0.82, 1])])
    # Touch controls as riding games lay them out: the steering stick under the left thumb with
    # the brakes beside it, the throttle under the right thumb with lean and gears beside it.
    return [
        obj("speedtext", pos=(-548, 222, 0), id="speedtext",
            comps=[comp("RectTransform", size=[150, 64]),
                   comp("Text", text="", fontSize=48, alignment="MiddleCenter")]),
        speed_unit, gear_badge, gear_caption,
        obj("geartext", pos=(-428, 212, 0), id="geartext",
            comps=[comp("RectTransform", size=[64, 64]),
                   comp("Text", text="N", fontSize=36, alignment="MiddleCenter")]),
        button("Brake", pos=(-250, -270), size=(110, 110), **hold("takajarruu", "takajarrupois")),
        obj("jarrupaikka0", pos=(-250, -270, 0)),
        obj("jarrupaikka1", pos=(-250, -130, 0)),
        button("leanback", pos=(250, -270), size=(110, 110), **hold("nojaataakse", "nojaataakse2")),
        button("clutch", pos=(-590, -10), size=(84, 64), **hold("clutchii", "clutchii2")),
        button("resetbutton", pos=(594, 236), size=(84, 64),
               click=[bind("maincamera", "RestBike")]),
        button("camerabutton", pos=(594, 166), size=(84, 64),
               click=[bind("maincamera", "CameraSwitch")]),
        button("mirrorbutton", pos=(594, 96), size=(84, 64),
               click=[bind("maincamera", "mirrorii")]),
        button("trickbutton", pos=(594, -44), size=(84, 64),
               click=[bind("trickmenu", "naytamenu", component="trickmenu")]),
        button("spectatorbutton", pos=(594, 26), size=(84, 64),
               click=[bind("spectatorbutton", "painaamua", component="spectatornappi")],
               extra=[comp("spectatornappi")], id="spectatorbutton"),
        choice_button("steeringbutton", (-85, 318), True),
        choice_button("throttlebutton", (95, 318), False),
        button("invertbutton", obj("invertedtext", comps=[comp("RectTransform", size=[170, 56]),
                                                          comp("Text", text="Inverted:\nOn",
                                                               fontSize=18,
                                                               alignment="MiddleCenter")]),
               pos=(-265, 318), size=(170, 56),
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
                                              fogStartDistance=80, fogEndDistance=650,
                                              ambientLight=[0.35, 0.35, 0.4, 1])])]


def restart_button(name, method, caption, pos, id):
    label = obj("label", comps=[comp("RectTransform", size=[220, 50]),
                                comp("Text", text=caption, fontSize=22, alignment="MiddleCenter")])
    return button(name, label, pos=pos, size=(240, 70), id=id,
                  click=[bind(id, method, component="restart")], extra=[comp("restart")])


def crash_panels():
    """The continue panel of the main ride's crash (the summary, restart and continue at the
    crash point), the crash menu of the other rides and the winner panel; all parked."""
    rect = [comp("RectTransform", size=[600, 400]),
            comp("Image", color=[0.07, 0.08, 0.11, 0.92], border=2,
                 borderColor=[1.0, 0.62, 0.12, 1])]
    summary = obj("mydailyscore", pos=(0, 40, 0),
                  comps=[comp("RectTransform", size=[520, 240]),
                         comp("Text", text="", fontSize=24, alignment="MiddleCenter")])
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


def skid_marks():
    """The ride's skid marks: the ring of mark sections and the trail mesh that draws it."""
    trail = [comp("TrailMesh", maxSections=1024, material={"material": "skidmark"})]
    return (trail if render_enabled() else []) + [comp("Skidmarks", maxMarks=1024)]


def garage_button():
    """The way back to the garage that every ride scene has, top left."""
    return button("garagebutton", obj("label", comps=[comp("RectTransform", size=[150, 56]),
                                                      comp("Text", text="Garage", fontSize=22,
                                                           alignment="MiddleCenter")]),
                  pos=(-555, 318), size=(150, 56), id="garagebutton",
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


# The garage's room: its floor, walls and the stand the moped leans on.
GARAGE_COLOURS = {
    "garagefloor": {"color": [1, 1, 1, 1], "texture": "garagefloor", "tiling": [5, 5],
                    "roughness": 0.55},
    "garagewall": {"color": [0.92, 0.9, 0.86, 1], "texture": "concrete", "tiling": [4, 1],
                   "roughness": 0.9},
    "garagestand": {"color": [0.12, 0.12, 0.13, 1], "metallic": 0.8, "roughness": 0.45}}


def materials():
    out = {"partcolour%d" % k: c for k, c in enumerate(PART_COLOURS)}
    out.update({"seatcolour%d" % k: c for k, c in enumerate(SEAT_COLOURS)})
    out.update(GARAGE_COLOURS)
    # Tyre rubber; each mark's opacity comes from its sections' intensities.
    out["skidmark"] = {"color": [0.05, 0.05, 0.05, 1], "transparent": True}
    return out
