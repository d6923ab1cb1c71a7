"""What a moped throws about as it rides: tyre smoke and dust where a wheel skids or spins
(the moped's brake-dust template, coloured by the ground it skids on), sparks where its body
scrapes the road, and the nitro flame out of the back."""

from .common import obj, comp, ref, source, component, render_enabled
from .mopeds import MOPEDS


def tyre_smoke():
    """One wheel's skid: the sound the ride gives the ground's clip, and a soft plume rising
    and spreading from the tyre's patch on the road."""
    smoke = [comp("ParticleSystem", playOnAwake=True, looping=True, emission=False,
                  rateOverTime=45, startLifetime=1.3, startSpeed=0.9, startSize=0.35,
                  startColor=[0.6, 0.6, 0.6, 0.5], gravity=-0.35, coneAngle=50,
                  direction=[0, 1, -0.6], maxParticles=120, spread=0.4,
                  sizeOverLifetime=4.5)] if render_enabled() else []
    return {"object": obj("tyresmoke", obj("plume", pos=(0, -0.25, 0), comps=smoke),
                          comps=[source("brake_street", 0.0, True)])}


def sparks():
    """Hot flecks: short yellow-orange streaks, falling, added to the light behind them."""
    return obj("scrapesparks", id="scrapesparks", comps=[comp(
        "ParticleSystem", playOnAwake=False, looping=False, emission=False, startLifetime=0.45,
        startSpeed=5, startSize=0.035, startColor=[1, 0.85, 0.4, 1], colorOverLifetime=True,
        endColor=[1, 0.3, 0.05, 1], gravity=9.8, coneAngle=35, maxParticles=240, spread=0.5,
        additive=True, stretch=0.035)])


def flame(doc):
    """The nitro flame: a hot blue-white core going orange as it leaves the pipe backward."""
    ps = component(doc["object"]["children"][0], "ParticleSystem")
    if ps is None:
        return
    ps["fields"].update(rateOverTime=90, startLifetime=0.22, startSpeed=5, startSize=0.2,
                        startColor=[0.75, 0.85, 1, 1], colorOverLifetime=True,
                        endColor=[1, 0.35, 0.05, 0.6], direction=[0, 0.12, -1], coneAngle=8,
                        sizeOverLifetime=0.35, spread=0.3, additive=True, maxParticles=60)


def templates():
    return {"tyresmoke": tyre_smoke()}


def dress_templates(templates):
    if not render_enabled():
        return
    flame(templates["nitroobjekti"])
    for n in range(len(MOPEDS)):
        root = templates["mopo%d" % n]["object"]
        control = component(root, "BikeControl")
        control["fields"]["bikeParticles"] = {"brakeParticlePrefab": {"template": "tyresmoke"}}
        root.setdefault("children", []).append(sparks())
        root["components"].append(comp("ScrapeSparks",
                                       sparks=ref("scrapesparks", "ParticleSystem")))
