"""The second main ride (build index 4, map 6): the same ride as the first with a world of its
own, a harbour yard: a square of road round a grass field, ramps on two sides, a kicker pair on
the far side and a long straight out along the pier. The moped starts at the square's corner."""

from .common import obj, comp, shape
from .ride_main import ride_scene


YARD = {"yardasphalt": (0.27, 0.27, 0.29), "yardgrass": (0.36, 0.5, 0.27),
        "yardramp": (0.62, 0.42, 0.24), "yardcrate": (0.55, 0.35, 0.15),
        "yardwater": (0.18, 0.35, 0.5)}


def solid(name, pos, size, tag, material, rot=None):
    return obj(name, comps=shape("box", material) + [comp("BoxCollider", size=[1, 1, 1])],
               tag=tag, pos=pos, rot=rot, scale=size)


def yard():
    """The yard's ground and roads. Every surface the moped can land on is "Street" or "Grass",
    the two the crash rules know."""
    side = 160  # the square's side, centre to centre of the roads
    w = 10      # road width
    h = side / 2
    parts = [obj("ground", comps=shape("plane", "yardgrass") + [
                 comp("BoxCollider", size=[1, 1, 1], center=[0, -0.5, 0])],
                 tag="Grass", scale=(400, 1, 400)),
             solid("road", (0, -0.49, -h), (side + w, 1, w), "Street", "yardasphalt"),
             solid("roadnorth", (0, -0.49, h), (side + w, 1, w), "Street", "yardasphalt"),
             solid("roadwest", (-h, -0.49, 0), (w, 1, side), "Street", "yardasphalt"),
             solid("roadeast", (h, -0.49, 0), (w, 1, side), "Street", "yardasphalt"),
             solid("pier", (0, -0.49, h + 70), (w, 1, 130), "Street", "yardasphalt"),
             obj("water", comps=shape("plane", "yardwater"), pos=(0, -0.6, h + 120),
                 scale=(200, 1, 120))]
    # Ramps along the south and east roads, a kicker pair on the north road, each rising the
    # way the square is ridden (east, north, then west).
    for k, x in enumerate((-40, 0, 40)):
        parts.append(solid("yardramp%d" % k, (x, 0.2, -h), (6, 1.0 + 0.4 * k, 8), "Street",
                           "yardramp", rot=(-12 - 4 * k, 90, 0)))
    for k, z in enumerate((-30, 30)):
        parts.append(solid("eastramp%d" % k, (h, 0.25, z), (6, 1.2, 8), "Street", "yardramp",
                           rot=(-14, 0, 0)))
    parts += [solid("kicker%d" % k, (x, 0.3, h), (6, 1.4, 7), "Street", "yardramp",
                    rot=(-16, -90, 0)) for k, x in enumerate((12, -12))]
    # Crates stacked on the grass inside the square: scenery, out of the roads' way.
    for k, (x, z) in enumerate(((-30, -20), (-26, -20), (25, 30), (25, 34), (0, 10))):
        parts.append(obj("crate%d" % k, comps=shape("box", "yardcrate"), pos=(x, 0.75, z),
                         scale=(2.5, 1.5, 2.5)))
    return obj("yard", *parts)


def second_ride():
    # At the square's south-west corner, heading east along the south road.
    return ride_scene(spawn=(-70, 0.6, -80), heading=90, world=[yard()])


def scenes():
    return {4: second_ride}


def materials():
    return YARD
