"""The traffic rides: build index 7 (the traffic challenge), 10 (the endless traffic road),
14 (the endless road without traffic) and 18 (the packet series). Each is the main ride's
scene (it holds no track of its own) with the moped set down on a start section and the road
generator laying the road from the end of it; the garage's levels window gets a way into the
packet series."""

from .common import obj, comp, find, child, button, bind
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


def traffic_scene(index):
    doc = ride_scene()
    x, y, z = SPAWN
    find(doc, "spawnplace")["position"] = [x, y, z]
    find(doc, "spawnplace2")["position"] = [x, y, z + 10]
    find(doc, "Main Camera")["position"] = [x, y + 1.9, z - 6]
    doc["objects"] += [road.start_section(), generator(GENERATOR_VALUES[index])]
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
