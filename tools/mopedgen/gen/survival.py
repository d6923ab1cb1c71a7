"""The survival timer of the police ride (build index 17): seconds ridden on the HUD, stopped
for good (keeping a new best) by any button of the ride's crash menu before the button's own
restart. A scene without a crash menu (the placeholder before the ride exists) gets nothing."""

from .common import obj, comp, ref, find

SURVIVAL_RIDE = 17


def buttons(o):
    out = []
    for c in o.get("children", []):
        if any(k["class"] == "Button" for k in c.get("components", [])):
            out.append(c)
        out.extend(buttons(c))
    return out


def dress_ride(doc, index):
    if index != SURVIVAL_RIDE:
        return
    canvas = find(doc, "Canvas")
    menu = find(doc, "crashmenu")
    if not canvas or not menu:
        return
    clock = obj("survivaltime", id="survivaltime", pos=(0, 280, 0),
                comps=[comp("RectTransform", size=[200, 50]),
                       comp("Text", text="", fontSize=30)])
    canvas.setdefault("children", []).append(
        obj("survivaltimer", clock, id="survivaltimer",
            comps=[comp("leveltimea", kelloa=ref("survivaltime"))]))
    stop = {"target": ref("survivaltimer"), "component": "leveltimea", "method": "sammu"}
    for b in buttons(menu):
        click = next(k for k in b["components"] if k["class"] == "Button")
        fields = click.setdefault("fields", {})
        fields["onClick"] = [stop] + fields.get("onClick", [])
