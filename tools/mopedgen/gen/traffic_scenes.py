"""The traffic rides: build index 7 (the traffic challenge), 10 (the endless traffic road),
14 (the endless road without traffic) and 18 (the packet series). Each is the main ride's
scene (it holds no track of its own) with the moped set down on a start section and the road
generator laying the road from the end of it; the garage's levels window gets a way into the
packet series."""

from .common import obj, comp, ref, find, child, button, bind, hud, PARKED
from . import road
from .ride_main import ride_scene

# Where the moped is set down: on the start section's right-hand lane, 100 m before the first
# tile (the start section's surface is at y = -0.5).
SPAWN = (3, 0.1, -100)

# The generator's values per scene. Every counter scene pulls the moped's heading toward the
# start section's, so their roads stay straight (curvature 4 and below lays only straight
# tiles); hills come and go within 12 m of the start height.
GENERATOR_VALUES = {
    7: dict(roadHardess=0, hillsPercentage=20, traffic=35, spoilers=6, sideProps=40),
    10: dict(roadHardess=0, hillsPercentage=30, traffic=45, spoilers=8, sideProps=40),
    14: dict(roadHardess=0, hillsPercentage=30, traffic=0, spoilers=8, sideProps=40),
    # The packet series is a clear road: traffic, but nothing lying on it.
    18: dict(roadHardess=0, hillsPercentage=20, traffic=35, spoilers=0, sideProps=40),
}
MAX_ROAD_HEIGHT = 12


def generator(values):
    fields = {f: {"template": t} for f, t in road.TILE_FIELDS.items()}
    fields.update(
        hillsCount=[{"template": t} for t in road.side_hills()],
        obstaclesCount=[{"template": t} for t in road.obstacles()],
        propsCount=[{"template": t} for t in road.side_props()],
        trafficCount=[{"template": c[0]} for c in road.CARS],
        maxRoadHeight=MAX_ROAD_HEIGHT, dailyhaaste=0, **values)
    return obj("roadgenerator", comps=[comp("roadGenerate", **fields)])


# The scorer's values per scene. The challenge's level 0 asks 500 m in a minute (moped 0 rides
# about 900 m a minute; each level adds 10 m). The endless roads are a timed run of two
# minutes whose goal is out of reach (a billion metres, plus ten a level, fits an int for any
# stored level up to a hundred million); a run must pass `record` metres to be kept.
COUNTER_VALUES = {
    7: dict(goal=500, timer=60, record=0, notraffic=0),
    10: dict(goal=1000000000, timer=120, record=100, notraffic=0),
    14: dict(goal=1000000000, timer=120, record=100, notraffic=1),
    18: dict(goal=1000000000, timer=120, record=100, notraffic=0),
}
CHALLENGE = 7


def label(text, size=22, width=220):
    return obj("label", comps=[comp("RectTransform", size=[width, 50]),
                               comp("Text", text=text, fontSize=size, alignment="MiddleCenter")])


def goal_window():
    """The level's result, parked until the goal: the bonuses text, three stars that light one
    after another, the way on to the next level."""
    stars = [obj("star%d" % k, pos=(-110 + 110 * k, 90, 0),
                 comps=[comp("RectTransform", size=[90, 90]), comp("Image", sprite={"sprite": "star2"})])
             for k in range(3)]
    text = obj("leveltext", pos=(0, -30, 0),
               comps=[comp("RectTransform", size=[520, 160]),
                      comp("Text", text="", fontSize=24, alignment="MiddleCenter")])
    on = button("goalnext", label("Next level"), pos=(0, -160), size=(240, 70),
                click=[bind("gamemenu", "nextchallenge", component="gamemenu")])
    return obj("goalwindow", *stars, text, on, pos=PARKED,
               comps=[comp("RectTransform", size=[600, 420]),
                      comp("Image", color=[0.05, 0.07, 0.1, 0.92])])


def counter_hud(index):
    """The clock, the distance bar, the two bonus signs and the scene's line of help."""
    endless = index != CHALLENGE
    info = ("Endless road: ride as far as you can before the clock runs out" if endless else
            "Traffic challenge: ride the distance before the clock runs out")
    return [
        hud("Level_Info22", text=info, pos=(0, 330, 0), extra=[]),
        obj("traffictimer", pos=(0, 292, 0), id="traffictimer",
            comps=[comp("RectTransform", size=[160, 50]),
                   comp("Text", text="", fontSize=36, alignment="MiddleCenter")]),
        obj("distanceslider", pos=(0, 258, 0), id="distanceslider",
            comps=[comp("RectTransform", size=[420, 18]), comp("Image", color=[1, 1, 1, 0.3]),
                   comp("Slider", minValue=0, maxValue=1, interactable=False)]),
        obj("bonusparent", pos=(-240, 205, 0), id="bonusparent", active=False,
            comps=[comp("RectTransform", size=[260, 40]),
                   comp("Text", text="Wheelie bonus: slow clock", fontSize=20)]),
        obj("bonusparent2", pos=(240, 205, 0), id="bonusparent2", active=False,
            comps=[comp("RectTransform", size=[260, 40]),
                   comp("Text", text="Speed bonus: slow clock", fontSize=20)]),
        goal_window(),
    ]


def counter(index):
    return obj("distancecounter", id="distancecounter", comps=[comp(
        "distanceCounter", bonusparent=ref("bonusparent"), bonusparent2=ref("bonusparent2"),
        tahti={"sprite": "star"}, aikateksti=ref("traffictimer", "Text"),
        distanceslider=ref("distanceslider", "Slider"), **COUNTER_VALUES[index])])


def results_button(doc, index):
    """The endless crash menu's results: the run's record and board, then the results panel
    (the one without traffic on the road without traffic)."""
    panel = "laskepisteet2" if GENERATOR_VALUES[index]["traffic"] == 0 else "laskepisteet"
    crash = find(doc, "crashmenu")
    # The button goes once pressed: each results panel pays its reward.
    child(crash, button("crashresults", label("Results"), pos=(0, 140), size=(240, 70),
                        id="crashresults", extra=[comp("tuhoonappi")],
                        click=[bind("distancecounter", "tarkastaenkka", component="distanceCounter"),
                               bind("distancecounter", panel, component="distanceCounter"),
                               bind("crashresults", "poista", component="tuhoonappi")]))
    # A restart at the crash point gives back the time the crash took.
    again = find(doc, "crashrestart2")
    again["components"][2]["fields"]["onClick"].append(
        bind("distancecounter", "lisaatimee", component="distanceCounter"))


def endless_panel(name, title):
    """The endless road's results panel: the run's board lines grow in "rankingtext" as the
    backend answers; the close button removes the panel."""
    label = obj("label", comps=[comp("RectTransform", size=[180, 50]),
                                comp("Text", text="Close", fontSize=24)])
    return {"object": obj(
        name,
        obj("title", pos=(0, 190, 0), comps=[comp("RectTransform", size=[600, 60]),
                                             comp("Text", text=title, fontSize=34)]),
        obj("rankingtext", pos=(0, 10, 0), comps=[comp("RectTransform", size=[600, 300]),
                                                  comp("Text", text="Best distances", fontSize=20)]),
        button("closebutton", label, pos=(0, -190), size=(200, 70),
               click=[bind(name, "poista", component="tuhoonappi")]),
        id=name, comps=[comp("RectTransform", size=[700, 480]),
                        comp("Image", color=[0.05, 0.07, 0.1, 0.92]), comp("tuhoonappi")])}


def templates():
    return {"endlessmenu": endless_panel("endlessmenu", "Endless road"),
            "endlessmenu2": endless_panel("endlessmenu2", "Endless road: no traffic")}


def traffic_scene(index):
    doc = ride_scene()
    x, y, z = SPAWN
    find(doc, "spawnplace")["position"] = [x, y, z]
    find(doc, "spawnplace2")["position"] = [x, y, z + 10]
    find(doc, "Main Camera")["position"] = [x, y + 1.9, z - 6]
    # The online board's object: its backend component answers the endless records' posts.
    # The road's heading, the one the scorer pulls the moped toward.
    place = obj("spawnplacetraffic", pos=(x, y, z), rot=(0, 0, 0))
    doc["objects"] += [road.start_section(), generator(GENERATOR_VALUES[index]), obj("playfab"),
                       place, counter(index)]
    child(find(doc, "Canvas"), *counter_hud(index))
    if index != CHALLENGE:
        results_button(doc, index)
    return doc


def scenes():
    return {i: (lambda i=i: traffic_scene(i)) for i in GENERATOR_VALUES}


def dress_garage(doc):
    """A button under the levels window's grid that opens the packet series."""
    spawn = find(doc, "bikespawn")
    spawn.setdefault("id", "bikespawn")
    label = obj("label", comps=[comp("RectTransform", size=[180, 50]),
                                comp("Text", text="Packet\nseries", fontSize=20)])
    child(find(doc, "levelwindow"),
          button("launchpacketseries", label, pos=(0, -300), size=(200, 90),
                 id="launchpacketseries",
                 click=[bind(spawn["id"], "openpacketseries", component="bikespawn")]))
