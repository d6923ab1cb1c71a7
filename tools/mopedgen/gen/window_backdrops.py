"""The garage's windows that work on the moped on the stand keep the stand in sight.

A window that fits parts, tunes, sells or shops for a moped used to lay a dark sheet over the
whole garage, so the change it made to the moped could not be seen. These windows get a
backdrop picture instead that is dark where their controls stand (the screen's edges and
bands) and light over the stand, a lamp over the stand, and controls laid clear of it:

- the fine-tuning window's choices and sliders go to the left, its tuned figures to the right;
- the coin shop's rows go to the left edge and its preview figures to the right, clear of the
  preview moped raised over the stand; the parts page's list scrolls in a band above the stand;
- while the parts page is up, the coin shop's rows under it step aside; while a tuning window
  is open, the parts page's scrolling list steps aside (the page keeps its top row: the tuning
  buttons, the coin shop and close); each comes back when what covered it goes.

Runs after the styling pass (ui_theme), which gives every dark panel its colour."""

import math

from .common import obj, comp, find, component
from .ui_theme import PANEL

SCRIM = "ui_standscrim"
# The coin shop's: light over its preview moped, raised over the stand.
SHOP_SCRIM = "ui_shopscrim"
# The paint screen's: light over the pieces laid out for painting, seen level from further off.
PAINT_SCRIM = "ui_paintscrim"
# The windows that show or change the moped on the stand.
STAND_WINDOWS = ["bikeshopwindow", "sellmenu", "ridermenu", "partspage", "finetuningmenuwindow"]
TUNING_WINDOWS = ["finetuningmenuwindow", "tuningrimmenuwindow", "gaugesmenuwindow",
                  "levermenuwindow"]
TUNING_OPENERS = ["finetuningbutton", "customrimsbutton", "gaugesbutton", "leversbutton"]
TUNING_CLOSERS = ["suljeosat2", "suljecustomrims", "suljegauges", "suljelever"]

# Where the stand moped shows, as shares of the screen from its left and top edge, and the
# half sizes of the light oval round it.
STAND_AT, STAND_HALF = (0.51, 0.58), (0.17, 0.28)
PREVIEW_AT, PREVIEW_HALF = (0.53, 0.33), (0.2, 0.28)
PIECES_AT, PIECES_HALF = (0.52, 0.55), (0.2, 0.3)
EDGE_ALPHA, STAND_ALPHA = 0.9, 0.12

# The coin shop's rows (their middle across and width, the category name's width and each
# level button's) and its preview figures' middle across.
SHOP_ROWS_X, SHOP_ROW_W, SHOP_TITLE_W, SHOP_LEVEL_W = -380, 500, 100, 74
SHOP_FIGURES_X = 380
# The parts page's list: from under the page's top row of buttons to above the stand moped.
LIST_BAND = (222, -8)

LIST = "partsscroll"
ASIDE, BACK = "standaside", "standback"
AWAY = [0, -9990, 0]
PARKED_FROM = 5000


def scrim_picture(width=160, height=90, ovals=((STAND_AT, STAND_HALF),)):
    """White with coverage in alpha: EDGE_ALPHA everywhere but soft ovals over the moped."""
    px = bytearray()
    for y in range(height):
        for x in range(width):
            d = min(math.hypot(((x + 0.5) / width - at[0]) / half[0],
                               ((y + 0.5) / height - at[1]) / half[1]) for at, half in ovals)
            t = min(1.0, max(0.0, (d - 0.75) / 0.5))
            t = t * t * (3 - 2 * t)
            a = STAND_ALPHA + (EDGE_ALPHA - STAND_ALPHA) * t
            px += bytes((255, 255, 255, int(round(a * 255))))
    return (width, height, bytes(px))


def textures():
    return {SCRIM: scrim_picture(), SHOP_SCRIM: scrim_picture(
        ovals=((STAND_AT, STAND_HALF), (PREVIEW_AT, PREVIEW_HALF))),
            PAINT_SCRIM: scrim_picture(ovals=((PIECES_AT, PIECES_HALF),))}


def _fields(o, cls):
    c = component(o, cls)
    return None if c is None else c.setdefault("fields", {})


def _shift(window, names, dx=0, x=None):
    for c in window.get("children", []):
        if any(c["name"].startswith(n) for n in names):
            p = c.setdefault("position", [0, 0, 0])
            p[0] = x if x is not None else p[0] + dx


def _outline_texts(o, on_panel=False):
    """Words standing over the garage get an outline; words on a button keep their shadow."""
    if component(o, "Button") is not None:
        on_panel = True
    t = _fields(o, "Text")
    if t is not None and not on_panel:
        t["outline"] = 2
        t.pop("shadow", None)
    for c in o.get("children", []):
        _outline_texts(c, on_panel)


def backdrop(window):
    img = _fields(window, "Image")
    if img is None:
        return
    img.update(sprite={"sprite": SCRIM}, color=PANEL[:3] + [1], border=0)
    for c in window.get("children", []):
        _outline_texts(c)


def shop_backdrop(doc):
    """The coin shop's sheet: light over its preview moped and over the stand, so the parts page
    opened over it (with a backdrop of its own) still shows the moped on the stand."""
    menu = find(doc, "partsmenu")
    if menu is None or _fields(menu, "Image") is None:
        return
    _fields(menu, "Image").update(sprite={"sprite": SHOP_SCRIM}, color=PANEL[:3] + [1], border=0)
    for c in menu.get("children", []):
        _outline_texts(c)


def fine_tuning_columns(window):
    """Choices and sliders to the left edge, tuned figures toward the right edge."""
    _shift(window, ["finetuningrow", "finetuningoptions"], dx=-245)
    _shift(window, ["turboslider", "frontsusslider", "backsusslider", "tyrepressureslider",
                    "turboslidertextia"], x=-430)
    _shift(window, ["figurestitle", "accslider", "topspeedslider", "maxwheeliespeedslider",
                    "wheeliespeedslider", "maxwheeliegearslider", "gripslider", "endoslider",
                    "turbodangerparent", "savetuningbutton"], dx=80)
    # The figures' names stand against their bars, away from the moped.
    for c in window.get("children", []):
        if c["name"].endswith("slider") and _fields(c, "Slider") is not None \
                and _fields(c, "Slider").get("interactable") is False:
            for k in c.get("children", []):
                if k["name"] == "caption" and _fields(k, "Text") is not None:
                    _fields(k, "Text")["alignment"] = "MiddleRight"


def _bindings(o):
    b = _fields(o, "Button")
    return None if b is None else b.setdefault("onClick", [])


def _walk(o):
    yield o
    for c in o.get("children", []):
        yield from _walk(c)


def _steps_aside(o):
    """Gives `o` the two clips that take it off the screen and back home."""
    home = list(o.get("position", [0, 0, 0]))
    anim = _fields(o, "Animation")
    if anim is None:
        o.setdefault("components", []).append(comp("Animation", playAutomatically=False))
        anim = _fields(o, "Animation")
    anim.setdefault("clips", []).extend([
        {"name": ASIDE, "loop": False,
         "keys": [{"time": 0, "position": AWAY}, {"time": 0.01, "position": AWAY}]},
        {"name": BACK, "loop": False,
         "keys": [{"time": 0, "position": home}, {"time": 0.01, "position": home}]}])


def _play(target, clip):
    return {"target": {"ref": target}, "component": "Animation", "method": "play", "arg": clip}


def _page_call(calls, clip):
    return any(c.get("target", {}).get("ref") == "partspage" and c.get("arg") == clip
               for c in calls)


def clear_the_stand(doc):
    """What would stand between the camera and the moped steps aside while a window over it is
    up: the coin shop's rows and preview bars while the parts page shows, the parts page's list
    while a tuning window shows. Each comes back when what covered it goes."""
    menu, page, lst = find(doc, "partsmenu"), find(doc, "partspage"), find(doc, LIST)
    canvas = find(doc, "Canvas")
    if menu is None or page is None or lst is None or canvas is None:
        return
    shop = [c for c in menu.get("children", []) if c is not page
            and abs(c.get("position", [0, 0, 0])[1]) < PARKED_FROM]
    for o in shop + [lst]:
        o["id"] = o.get("id") or "standclear_" + o["name"]
        _steps_aside(o)
    for o in _walk(canvas):
        calls = _bindings(o)
        if not calls:
            continue
        extra = []
        if _page_call(calls, "show"):
            extra += [_play(s["id"], ASIDE) for s in shop] + [_play(lst["id"], BACK)]
        if _page_call(calls, "away"):
            extra += [_play(s["id"], BACK) for s in shop]
        if o["name"] in TUNING_OPENERS:
            extra.append(_play(lst["id"], ASIDE))
        elif any(c.get("component") == "avaamenu" and c.get("method") in TUNING_CLOSERS
                 for c in calls):
            extra.append(_play(lst["id"], BACK))
        calls.extend(extra)


def _size(o, w, h):
    rt = _fields(o, "RectTransform")
    if rt is not None:
        rt["size"] = [w, h]


def shop_beside_the_preview(doc):
    """The coin shop's preview moped stands raised over the stand, in the screen's upper middle:
    the shop's category rows go to the left edge, narrower, and its preview figures to the right
    edge, so the moped shows whole between them."""
    menu = find(doc, "partsmenu")
    if menu is None:
        return
    for c in menu.get("children", []):
        name = c["name"]
        if name.startswith("coinrow"):
            c["position"][0] = SHOP_ROWS_X
            _size(c, SHOP_ROW_W, 60)
            for k in c.get("children", []):
                if k["name"] == "title":
                    k["position"][0] = -SHOP_ROW_W / 2 + 5 + SHOP_TITLE_W / 2
                    _size(k, SHOP_TITLE_W, 44)
                elif k["name"].startswith("coinlevel"):
                    level = int(k["name"].rsplit("_", 1)[1])
                    k["position"][0] = (-SHOP_ROW_W / 2 + SHOP_TITLE_W + 10 + SHOP_LEVEL_W / 2 +
                                        (SHOP_LEVEL_W + 4) * (level - 1))
                    for part in [k] + k.get("children", []):
                        _size(part, SHOP_LEVEL_W, 44)
        elif name == "coinshoptitle":
            c["position"][0] = SHOP_ROWS_X
            _size(c, SHOP_ROW_W, 44)
        elif name == "previewtitle" or _fields(c, "Slider") is not None and \
                abs(c.get("position", [0, 0, 0])[1]) < PARKED_FROM:
            c["position"][0] = SHOP_FIGURES_X


def list_above_the_stand(doc):
    """The parts page's list scrolls in the band between the page's top row of buttons and the
    moped on the stand, which shows whole under it."""
    lst = find(doc, LIST)
    content = find(doc, "partscontent")
    if lst is None or content is None or _fields(content, "RectTransform") is None:
        return
    top, bottom = LIST_BAND
    lst["position"][1] = (top + bottom) / 2
    width = _fields(lst, "RectTransform").get("size", [1200, 480])[0]
    _size(lst, width, top - bottom)
    # The content's top at the list's top, as the page opens.
    height = _fields(content, "RectTransform")["size"][1]
    content["position"][1] = (top - bottom) / 2 - height / 2


def tuning_on_top(doc):
    """The tuning windows are drawn over everything the garage's canvas holds, the buttons other
    modules added after them included."""
    canvas = find(doc, "Canvas")
    windows = [c for c in canvas.get("children", []) if c["name"] in TUNING_WINDOWS]
    canvas["children"] = [c for c in canvas["children"] if c not in windows] + windows


def stand_lamp():
    """A work lamp over the stand, aimed at the moped from the camera's side."""
    return obj("standlamp", pos=(-1.4, 3.0, -1.2), rot=(50, 55, 0),
               comps=[comp("Light", type="spot", intensity=1.3, range=7, spotAngle=75,
                           color=[1.0, 0.97, 0.92, 1])])


def dress_garage(doc):
    for name in STAND_WINDOWS:
        w = find(doc, name)
        if w is not None:
            backdrop(w)
    lst = find(doc, LIST)
    if lst is not None and _fields(lst, "Image") is not None:
        # The list's rows lie on the page's backdrop, the moped showing between them.
        _fields(lst, "Image").update(color=PANEL[:3] + [0.15], border=0)
    ft = find(doc, "finetuningmenuwindow")
    if ft is not None:
        fine_tuning_columns(ft)
    shop_beside_the_preview(doc)
    shop_backdrop(doc)
    list_above_the_stand(doc)
    clear_the_stand(doc)
    tuning_on_top(doc)
    place = find(doc, "renderplace")
    if place is not None:
        doc["objects"].append(stand_lamp())
