"""The player's name wherever it is typed or shown: the name menu's entry takes at most
NAME_CHARS characters, and every text that shows the name stays one line that ends in "…"
when a name (one saved before the limit, or a sign-in's user name) is wider than its place,
so the garage's top row, the ride's HUD and the lobby never wrap or run over their
neighbours. The saved name itself is never cut.

Runs after the modules that build and move these widgets (garage, menus_garage,
online_backend, network_rides) and before ui_theme styles them."""

from .common import find, component

# The most characters a typed name takes: a name of that many average letters fits the
# garage's top row at its size; wider ones are drawn cut short.
NAME_CHARS = 16
# The entries where the name is typed.
NAME_FIELDS = ("InputFieldname", "playername", "chatname")
# The texts that show it (besides the entries' own texts).
NAME_TEXTS = ("nametext", "inputfieldtextt", "mynametext")


def _by_id(doc, wanted):
    stack = list(doc["objects"])
    while stack:
        o = stack.pop()
        if o.get("id") == wanted:
            return o
        stack.extend(o.get("children", []))
    return None


def _limit(doc):
    """The entries' limit; returns the texts they show their text in."""
    shown = []
    for name in NAME_FIELDS:
        o = find(doc, name)
        field = component(o, "InputField") if o is not None else None
        if field is None:
            continue
        f = field.setdefault("fields", {})
        f["characterLimit"] = NAME_CHARS
        target = f.get("textComponent", {}).get("ref")
        if target is not None and _by_id(doc, target) is not None:
            shown.append(_by_id(doc, target))
    return shown


def _one_line(doc, shown):
    for o in [find(doc, name) for name in NAME_TEXTS] + shown:
        text = component(o, "Text") if o is not None else None
        if text is not None:
            text.setdefault("fields", {}).update(wrap=False, ellipsis=True)


def dress_garage(doc):
    _one_line(doc, _limit(doc))


def dress_ride(doc, index):
    _one_line(doc, _limit(doc))
