"""The garage's windows over its screen, and the garage room where its menus put the camera.

- Every window the garage opens (a panel of the garage's canvas parked off the screen when the
  scene starts) is drawn after everything else the canvas holds, in the order the windows had
  among themselves, so an open window covers the left column, the nudge pad, the bottom bar
  and the top row and takes the touches over its area; notices made while the garage runs are
  added after them and show over an open window. A window's sheet covers the whole screen at
  any shape.
  A window the menus slide in rises from below the screen to its middle. The paint screen is
  one of them: its piece list and buttons stand over the garage's, and
  the paint mode's own group (the paint job, the decal shop) over the paint screen.
- The menus move the camera pivot to fixed places in the world (leaving the bike shop or the
  storage, the camera shift): the room is laid out round the stand so that the pivot's own
  place is the one closing the camera shift gives it.

Runs after the other garage modules, which add the widgets and windows it orders."""

from .common import comp, find, component

# Where the menus put the camera pivot when they give the garage view back (x, y, z).
PIVOT_HOME = (0.13, -4.8, 40.31)
# The pivot's height over the stand (garage.py).
PIVOT_OVER_STAND = 1.0
# How far below its place a window starts its slide in.
SLIDE_FROM = 720
# Parked widgets stand this far out.
PARKED_FROM = 5000
# The moped list held upright: columns and the spacing of its buttons.
UPRIGHT_COLUMNS, UPRIGHT_COLUMN, UPRIGHT_ROW = 4, 220, 84


def _fields(o, cls):
    c = component(o, cls)
    return None if c is None else c.setdefault("fields", {})


def _parked(o):
    p = o.get("position") or [0, 0, 0]
    return abs(p[0]) >= PARKED_FROM or abs(p[1]) >= PARKED_FROM


def is_window(o):
    """A panel with a sheet of its own, parked off the screen until a menu opens it."""
    rt = _fields(o, "RectTransform")
    return (_parked(o) and rt is not None and _fields(o, "Image") is not None
            and component(o, "Button") is None and bool(o.get("children")))


def windows_on_top(canvas):
    kids = canvas["children"]
    windows = [c for c in kids[4:] if is_window(c)]
    canvas["children"] = [c for c in kids if c not in windows] + windows
    for w in windows:
        rt = _fields(w, "RectTransform")
        size = rt.get("size", [0, 0])
        if size[0] >= 1280 and size[1] >= 720:
            rt["stretch"] = True
    return windows


def moped_list_upright(doc):
    """Held upright, the moped list's six columns become four, rows further down the taller
    screen, its title above them and its close under them."""
    menu = find(doc, "bikemenu")
    slots = sorted((c for c in menu.get("children", []) if c["name"].startswith("Slot")),
                   key=lambda c: int(c["name"][4:]))
    def upright(o, x, y):
        p = o.get("position") or [0, 0, 0]
        _fields(o, "RectTransform")["portraitOffset"] = [x - p[0], y - p[1]]
    rows = (len(slots) + UPRIGHT_COLUMNS - 1) // UPRIGHT_COLUMNS
    top = UPRIGHT_ROW * (rows - 1) / 2
    for k, o in enumerate(slots):
        col, row = k % UPRIGHT_COLUMNS, k // UPRIGHT_COLUMNS
        upright(o, (col - (UPRIGHT_COLUMNS - 1) / 2) * UPRIGHT_COLUMN, top - row * UPRIGHT_ROW)
    for c in menu.get("children", []):
        if c["name"] == "bikemenutitle":
            upright(c, 0, top + UPRIGHT_ROW)
        elif c["name"] == "bikemenuclose":
            upright(c, 0, top - rows * UPRIGHT_ROW - 20)


def room_round_the_pivot(doc):
    """Moves everything the garage has in the world, so the pivot stands at its home."""
    place = find(doc, "renderplace")
    at = place.get("position") or [0, 0, 0]
    shift = [PIVOT_HOME[0] - at[0], PIVOT_HOME[1] - PIVOT_OVER_STAND - at[1],
             PIVOT_HOME[2] - at[2]]
    for o in doc["objects"]:
        if component(o, "Canvas") is not None or component(o, "RectTransform") is not None:
            continue
        p = o.get("position") or [0, 0, 0]
        o["position"] = [p[0] + shift[0], p[1] + shift[1], p[2] + shift[2]]


def slide_in_from_below(windows):
    """A window the menus open off the screen, below it, and then play in: its slide-in brings
    it up to the middle of the screen."""
    for w in windows:
        anim = _fields(w, "Animation")
        for clip in (anim or {}).get("clips", []):
            keys = clip.get("keys", [])
            if clip.get("name") != "slidein" or len(keys) < 2 or \
                    any("position" in k for k in keys):
                continue
            keys[0]["position"] = [0, -SLIDE_FROM, 0]
            keys[-1]["position"] = [0, 0, 0]


def paint_mode_on_top(canvas):
    """The paint mode's own group (the paint job and the decal shop) is a layer over the paint
    screen's sheet."""
    group = canvas["children"][3]
    assert group["name"] == "paintgroup"
    group["components"].append(comp("Canvas", sortOrder=1))


def dress_garage(doc):
    canvas = find(doc, "Canvas")
    slide_in_from_below(windows_on_top(canvas))
    paint_mode_on_top(canvas)
    moped_list_upright(doc)
    room_round_the_pivot(doc)
