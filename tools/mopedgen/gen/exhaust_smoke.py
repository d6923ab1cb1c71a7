"""The exhaust's puffs: every moped carries a smoke emitter at its muffler's end, driven by
`ExhaustSmoke` from the ride's throttle and revolutions (none on the garage stand)."""

from .common import obj, comp, ref, component, render_enabled
from .mopeds import MOPEDS


def smoke():
    """Soft grey-blue puffs leaving the pipe backward, rising a little, swelling and thinning."""
    return comp("ParticleSystem", playOnAwake=True, looping=True, emission=False,
                rateOverTime=0, startLifetime=0.9, startSpeed=1.2, startSize=0.09,
                startColor=[0.72, 0.74, 0.78, 0.42], colorOverLifetime=True,
                endColor=[0.82, 0.83, 0.86, 0], gravity=-0.6, coneAngle=14,
                direction=[0, 0.25, -1], maxParticles=60, spread=0.35, sizeOverLifetime=5)


def _pipe_end(root):
    """Where the muffler ends: behind the pipe's place, at its height and side."""
    for c in root.get("children", []):
        if c["name"] == "putkenpaikka":
            x, y, z = c.get("position", [0, 0, 0])
            return [round(x, 3), round(y, 3), round(z - 0.38, 3)]
    return None


def dress_templates(templates):
    if not render_enabled():
        return
    for n in range(len(MOPEDS)):
        root = templates["mopo%d" % n]["object"]
        at = _pipe_end(root)
        if at is None or component(root, "BikeControl") is None:
            continue
        root.setdefault("children", []).append(
            obj("exhaustsmoke", id="exhaustsmoke", pos=at,
                comps=[smoke(), comp("ExhaustSmoke", smoke=ref("exhaustsmoke", "ParticleSystem"))]))
