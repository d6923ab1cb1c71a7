"""The survival timer of the police ride (build index 17): seconds ridden on the HUD, stopped
for good (keeping a new best) by any button of the ride's crash menu before the button's own
restart. The clock is a small panel with its caption and unit. A scene without a crash menu
(the placeholder before the ride exists) gets nothing."""

from .common import obj, comp, ref, find
from .ui_theme import MUTED, PANEL, PANEL_BORDER, text_comp

SURVIVAL_RIDE = 17


def buttons(o):
    out = []
    for c in o.get("children", []):
        if any(k["class"] == "Button" for k in c.get("components", [])):
            out.append(c)
        out.extend(buttons(c))
    return out


# The clock's panel: under the wanted-level stars at the top middle, its caption over the
# seconds and their unit.
PANEL_AT, PANEL_SIZE = (0, 204), (150, 58)


def _text(name, caption, at, size, font, align, colour=None, id=None):
    return obj(name, id=id, pos=(at[0], at[1], 0),
               comps=[comp("RectTransform", size=list(size)),
                      text_comp(caption, font, colour, align=align, wrap=False)])


def survival_panel():
    """The survival clock: "Survived" over the seconds ridden (the number the timer writes)
    and their unit."""
    caption = _text("survivalcaption", "Survived", (0, 15), (PANEL_SIZE[0], 22), 14, "MiddleCenter",
                    MUTED)
    clock = _text("survivaltime", "0", (-10, -9), (90, 34), 28, "MiddleRight", id="survivaltime")
    unit = _text("survivalunit", "s", (55, -11), (30, 30), 18, "MiddleLeft", MUTED)
    return obj("survivaltimer", caption, clock, unit, id="survivaltimer",
               pos=(PANEL_AT[0], PANEL_AT[1], 0),
               comps=[comp("RectTransform", size=list(PANEL_SIZE)),
                      comp("Image", color=list(PANEL), border=2, borderColor=list(PANEL_BORDER),
                           raycastTarget=False),
                      comp("leveltimea", kelloa=ref("survivaltime"))])


def dress_ride(doc, index):
    if index != SURVIVAL_RIDE:
        return
    canvas = find(doc, "Canvas")
    menu = find(doc, "crashmenu")
    if not canvas or not menu:
        return
    canvas.setdefault("children", []).append(survival_panel())
    stop = {"target": ref("survivaltimer"), "component": "leveltimea", "method": "sammu"}
    for b in buttons(menu):
        click = next(k for k in b["components"] if k["class"] == "Button")
        fields = click.setdefault("fields", {})
        fields["onClick"] = [stop] + fields.get("onClick", [])
