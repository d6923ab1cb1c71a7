"""The fall-out rescue of every ride: an object with `FallRescue` beside the ride start, which
brings a moped that has left the world back to its respawn point."""

from .common import obj, comp, find


def dress_ride(doc, index):
    if find(doc, "bikespawn") is None or find(doc, "fallrescue") is not None:
        return
    doc["objects"].append(obj("fallrescue", comps=[comp("FallRescue")]))
