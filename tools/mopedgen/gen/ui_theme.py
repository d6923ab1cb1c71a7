"""The look of every screen: one colour theme, one type scale, icons from the system's icon font
(fonts-material-design-icons-iconfont, through the engine's font layer), the round touch
controls, and the styling pass over every canvas that other modules built.

The pass runs after the modules that add widgets (hooks run in module name order) and only
styles: it keeps every object's name, place in its parent and component fields the code reads,
with three kinds of exception it says by name below: icons and captions added as new last
children of buttons that had no label, anchors that keep edge widgets at their edge on other
screen shapes, and the few layout mends of the garage."""

import math
import os
import re

from .common import obj, comp, find, component, PARKED

ICON_FONT = "MaterialIcons-Regular"
ICON_CODEPOINTS = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"
TITLE_FONT = "DejaVuSans-Bold"

# Colours (r, g, b, a).
TEXT = [0.96, 0.96, 0.97, 1]
MUTED = [0.74, 0.77, 0.82, 1]
ACCENT = [1.0, 0.62, 0.12, 1]
COIN = [1.0, 0.82, 0.25, 1]
EXP = [0.45, 0.78, 1.0, 1]
PANEL = [0.07, 0.08, 0.11, 0.92]
PANEL_BORDER = [1, 1, 1, 0.14]
BUTTON = [0.14, 0.16, 0.21, 0.9]
BUTTON_BORDER = [1, 1, 1, 0.22]
TOUCH = [0.05, 0.06, 0.08, 0.32]
TOUCH_BORDER = [1, 1, 1, 0.5]
KNOB = [0.95, 0.96, 1.0, 0.85]
GO = [0.13, 0.55, 0.27, 0.95]

# The one type scale every text is put on (canvas units at the 1280 x 720 reference).
TYPE_SCALE = [14, 18, 22, 28, 36, 48, 64]

# The colours the widget helpers leave, which the pass replaces by role.
HELPER_BUTTON = [1, 1, 1, 0.35]
HELPER_STICK = [1, 1, 1, 0.2]
HELPER_KNOB = [1, 1, 1, 0.6]

PARKED_FROM = 5000  # a widget this far from the centre is a parked panel


_codepoints = None


def icon(name):
    """The character of an icon of the icon font, by its name ("replay", "videocam")."""
    global _codepoints
    if _codepoints is None:
        if not os.path.exists(ICON_CODEPOINTS):
            raise SystemExit("mopedgen: %s is missing: install fonts-material-design-icons-iconfont"
                             " (scripts/setup.sh)" % ICON_CODEPOINTS)
        with open(ICON_CODEPOINTS) as f:
            _codepoints = {m.group(1): int(m.group(2), 16)
                           for m in re.finditer(r'"([a-z0-9_]+)":\s*([0-9a-f]+)', f.read())}
    if name not in _codepoints:
        raise SystemExit("mopedgen: the icon font has no icon \"%s\"" % name)
    return chr(_codepoints[name])


def type_size(size):
    """The type-scale size nearest to `size`."""
    return min(TYPE_SCALE, key=lambda s: (abs(s - size), s))


def text_comp(text, size=22, color=None, align="MiddleCenter", font=None, outline=0, wrap=True):
    fields = dict(text=text, fontSize=type_size(size), color=list(color or TEXT), alignment=align,
                  wrap=wrap)
    if font:
        fields["font"] = {"font": font}
    if outline:
        fields["outline"] = outline
    else:
        fields["shadow"] = [0, 2]
    return comp("Text", **fields)


def icon_label(name, caption, size, icon_name, color=None):
    """A button's label: the icon over a short caption, filling the button."""
    w, h = size
    children = []
    if caption and h >= 56:
        icon_size = type_size(h * 0.42)
        children.append(obj("caption", pos=(0, -h * 0.27, 0),
                            comps=[comp("RectTransform", size=[w, h * 0.4]),
                                   text_comp(caption, 14, MUTED if color is None else color)]))
        icon_pos = (0, h * 0.12, 0)
    else:
        icon_size = type_size(h * 0.55)
        icon_pos = None
    icon_obj = obj("icon", pos=icon_pos,
                   comps=[comp("RectTransform", size=[w, h * 0.6]),
                          text_comp(icon(icon_name), icon_size, color, font=ICON_FONT)])
    return obj("label", icon_obj, *children, comps=[comp("RectTransform", size=[w, h])])


def ring_picture(size=128, width=0.1, filled=False):
    """A round touch-control picture: a ring (stick bases) or a soft disc (knobs), white with
    coverage in alpha."""
    px = bytearray()
    r_out = size / 2 - 1.5
    r_in = r_out * (1 - width)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            if filled:
                a = max(0.0, min(1.0, r_out - d))
                a *= 0.75 + 0.25 * max(0.0, 1 - d / r_out)
            else:
                edge = max(0.0, min(1.0, r_out - d)) * max(0.0, min(1.0, d - r_in))
                inner = 0.35 * max(0.0, min(1.0, r_in - d))
                a = max(edge, inner)
            px += bytes((255, 255, 255, int(round(a * 255))))
    return (size, size, bytes(px))


def textures():
    return {"ui_ring": ring_picture(), "ui_disc": ring_picture(filled=True)}


# ---------------------------------------------------------------- the styling pass

def fields(c):
    return c.setdefault("fields", {})


def size_of(o):
    rt = component(o, "RectTransform")
    return list(fields(rt).get("size", [100, 100])) if rt else [0, 0]


def has(o, *classes):
    return any(c["class"] in classes for c in o.get("components", []))


def texts_under(o):
    stack = list(o.get("children", []))
    while stack:
        c = stack.pop()
        if component(c, "Text") is not None:
            return True
        stack.extend(c.get("children", []))
    return False


def style_image(o, over_world):
    img = component(o, "Image")
    f = fields(img)
    colour = f.get("color")
    if f.get("sprite"):
        return
    button = has(o, "Button", "PointerTrigger", "Dropdown")
    if colour == HELPER_STICK:
        f.update(color=TOUCH_BORDER, sprite={"sprite": "ui_ring"})
    elif colour == HELPER_KNOB:
        f.update(color=KNOB, sprite={"sprite": "ui_disc"})
    elif colour == HELPER_BUTTON or (colour is None and button):
        f.update(color=TOUCH if over_world and has(o, "PointerTrigger") else BUTTON, border=2,
                 borderColor=TOUCH_BORDER if over_world else BUTTON_BORDER)
    elif colour is not None and len(colour) == 4 and colour[3] >= 0.6 and not button \
            and max(colour[:3]) < 0.2:
        # The dark panels of the screens.
        f.update(color=PANEL, border=2, borderColor=PANEL_BORDER)
    elif button and colour == [0.5, 0.5, 0.5, 1]:
        f.update(color=BUTTON, border=2, borderColor=BUTTON_BORDER)
    elif button and colour is not None and colour[3] > 0:
        f.setdefault("border", 2)
        f.setdefault("borderColor", BUTTON_BORDER)


def style_text(o, over_world):
    t = fields(component(o, "Text"))
    t["fontSize"] = type_size(t.get("fontSize", 14))
    if "color" not in t or t["color"] == [1, 1, 1, 1]:
        t["color"] = list(TEXT)
    if over_world:
        t.setdefault("outline", 2)
    else:
        t.setdefault("shadow", [0, 2])


def style_tree(o, over_world):
    """Styles an object and everything under it; a panel's own picture makes what lies on it
    no longer over the world."""
    if component(o, "Image") is not None:
        style_image(o, over_world)
        f = fields(component(o, "Image"))
        if f.get("color", [1, 1, 1, 1])[3] >= 0.6 and size_of(o)[0] >= 300:
            over_world = False
    if component(o, "Text") is not None:
        style_text(o, over_world)
    for c in o.get("children", []):
        style_tree(c, over_world)


def anchor_for(x, y):
    ax = 0 if x < -1280 / 6 else 1 if x > 1280 / 6 else 0.5
    ay = 0 if y < -720 / 6 else 1 if y > 720 / 6 else 0.5
    return [ax, ay]


def place_anchors(o, base):
    """Anchors the widgets of the screen's edges: a widget (a picture, a text or a control)
    keeps its distance to the nearest edge or corner, groups without a picture are looked
    into, parked panels are left alone."""
    p = o.get("position", [0, 0, 0])
    at = (base[0] + p[0], base[1] + p[1])
    if abs(at[0]) > PARKED_FROM or abs(at[1]) > PARKED_FROM:
        return
    rt = component(o, "RectTransform")
    widget = has(o, "Image", "Text", "Button", "PointerTrigger", "Joystick", "Slider",
                 "InputField", "Dropdown")
    if widget or (rt is None and "children" not in o):
        if rt is None:
            o.setdefault("components", []).append(comp("RectTransform", size=[1, 1]))
            rt = component(o, "RectTransform")
        if size_of(o)[0] < 1200 or size_of(o)[1] < 680:
            a = anchor_for(*at)
            if a != [0.5, 0.5]:
                fields(rt)["anchor"] = a
        return
    for c in o.get("children", []):
        place_anchors(c, at)


def style_canvas(canvas):
    c = component(canvas, "Canvas")
    fields(c)["expand"] = True
    for child in canvas.get("children", []):
        style_tree(child, True)
        place_anchors(child, (0, 0))


def canvases(doc):
    return [o for o in doc["objects"] if component(o, "Canvas") is not None]


# ---------------------------------------------------------------- labels by name

# Buttons that carry no words of their own: their icon and caption.
BUTTON_ICONS = {
    "resetbutton": ("restart_alt", "Reset"),
    "camerabutton": ("videocam", "View"),
    "mirrorbutton": ("flip", "Look"),
    "spectatorbutton": ("visibility", "Watch"),
    "trickbutton": ("star", "Stunts"),
    "nitrobutton": ("local_fire_department", "Nitro"),
    "gearup": ("keyboard_arrow_up", "Gear"),
    "geardown": ("keyboard_arrow_down", "Gear"),
    "leanback": ("rotate_left", "Lean"),
    "clutch": ("settings", "Clutch"),
    "Brake": ("do_not_disturb_on", "Rear"),
    "control1": ("bolt", "Gas"),
    "control2": ("do_not_disturb_on", "Brake"),
    "settingsbutton": ("pause", None),
}

# Words on buttons that had them, with an icon put in front.
LABEL_ICONS = {
    "Garage": "garage", "Play": "play_arrow", "Mopeds": "two_wheeler", "Parts": "build",
    "Bike shop": "storefront", "Sell": "sell", "Tasks": "task_alt", "Statistics": "bar_chart",
    "Ranking": "leaderboard", "Paint": "palette", "Upgrades": "trending_up", "Close": "close",
    "Restart": "replay", "Continue": "play_arrow", "Restart here": "place",
    "Cloud sign-in": "cloud", "Platform boards": "emoji_events", "Rider": "person",
    "Settings": "settings", "Decals": "auto_awesome", "Buy": "shopping_cart",
}


# Our own one-character labels that an icon says better.
LABEL_REPLACE = {"<": "chevron_left", ">": "chevron_right", "II": "pause"}


def label_buttons(o):
    name = o.get("name")
    if has(o, "Button"):
        for c in o.get("children", []):
            t = component(c, "Text")
            if t is not None and fields(t).get("text") in LABEL_REPLACE:
                fields(t).update(text=icon(LABEL_REPLACE[fields(t)["text"]]),
                                 font={"font": ICON_FONT},
                                 fontSize=max(36, fields(t).get("fontSize", 14)),
                                 alignment="MiddleCenter")
    if has(o, "Button", "PointerTrigger") and name in BUTTON_ICONS and not texts_under(o):
        icon_name, caption = BUTTON_ICONS[name]
        o.setdefault("children", []).append(icon_label(icon_name, caption, size_of(o), icon_name))
    if has(o, "Button"):
        for c in list(o.get("children", [])):
            t = component(c, "Text")
            if t is None or fields(t).get("alignment", "UpperLeft") not in ("MiddleCenter",
                                                                            "UpperCenter"):
                continue
            words = fields(t).get("text", "")
            if words not in LABEL_ICONS:
                continue
            # The icon goes in front of the words (a new last child), the words move aside;
            # the words themselves stay as the game writes and reads them.
            size = type_size(fields(t).get("fontSize", 14))
            glyph = size * 1.25
            guess = 0.6 * size * len(words)
            total = glyph + 8 + guess
            cp = c.get("position", [0, 0, 0])
            c["position"] = [cp[0] + (glyph + 8) / 2, cp[1], 0]
            o["children"].append(obj("icon", pos=(cp[0] - total / 2 + glyph / 2, cp[1], 0), comps=[
                comp("RectTransform", size=[glyph, glyph]),
                text_comp(icon(LABEL_ICONS[words]), glyph, fields(t).get("color"),
                          font=ICON_FONT)]))
    for c in o.get("children", []):
        label_buttons(c)


def stunt_buttons(doc):
    """The stunt menu's four buttons: a row of labelled buttons over the middle of the screen
    (the menu shows and hides them)."""
    menu = find(doc, "trickmenu")
    if menu is None or abs(menu.get("position", [0, 0, 0])[0]) > PARKED_FROM:
        return
    for k, b in enumerate(menu.get("children", [])[:4]):
        if component(b, "Button") is None:
            continue
        b["position"] = [-270 + 180 * k, -10, 0]
        b["active"] = False  # the menu's button shows them
        fields(component(b, "RectTransform"))["size"] = [160, 64]
        if component(b, "Image") is None:
            b["components"].insert(1, comp("Image", color=BUTTON, border=2,
                                            borderColor=BUTTON_BORDER))
        if not texts_under(b):
            b.setdefault("children", []).append(obj("label", comps=[
                comp("RectTransform", size=[160, 64]),
                text_comp(icon("star") + " Stunt %d" % (k + 1), 18)]))


# ---------------------------------------------------------------- scene hooks

def hud_icons(doc, entries):
    """Icons beside HUD values (coins, level and experience): a new last child of "Canvas"
    placed left of the value, anchored with it."""
    canvas = find(doc, "Canvas")
    for name, icon_name, colour in entries:
        o = find(doc, name)
        if o is None or abs(o.get("position", [0, 0, 0])[0]) > PARKED_FROM:
            continue
        t = component(o, "Text")
        if t is not None:
            fields(t)["color"] = list(colour)
        p = o.get("position", [0, 0, 0])
        w = size_of(o)[0]
        if t is not None and fields(t).get("alignment", "UpperLeft").endswith("Left"):
            fields(t)["alignment"] = "MiddleLeft"
        left = p[0] - w / 2 - 20
        canvas["children"].append(obj(name + "icon", pos=(left, p[1], 0), comps=[
            comp("RectTransform", size=[36, 36]),
            text_comp(icon(icon_name), 28, colour, font=ICON_FONT, outline=2)]))


def pause_button(doc):
    """The in-ride settings button, top right: the pause icon in place of its two bars."""
    pause = find(doc, "settingsbutton")
    if pause is None or component(pause, "Button") is None:
        return
    pause["position"] = [600, 318, 0]
    fields(component(pause, "RectTransform"))["size"] = [64, 56]
    for c in pause.get("children", []):
        t = component(c, "Text")
        if t is not None and fields(t).get("text") == "II":
            fields(component(c, "RectTransform"))["size"] = [64, 56]
            fields(t).update(text=icon("pause"), font={"font": ICON_FONT}, fontSize=36,
                             alignment="MiddleCenter")


def task_button(doc):
    """The task button sits under the coins, clear of the road ahead and the crash panels."""
    task = find(doc, "taskmanager")
    if task is None or component(task, "Button") is None:
        return
    task["position"] = [430, 185, 0]
    title = find(task, "tasktitle")
    if title is not None and component(title, "Text") is not None:
        fields(component(title, "Text"))["alignment"] = "MiddleCenter"


def mode_line(doc):
    """A road mode's line of help runs as one line under its distance bar, clear of the
    settings buttons along the top; the two bonus signs sit below it, clear of the task button."""
    info = find(doc, "Level_Info22")
    if info is None or find(doc, "distanceslider") is None:
        return
    info["position"] = [0, 224, 0]
    rect, text = component(info, "RectTransform"), component(info, "Text")
    if rect is not None and text is not None:
        fields(rect)["size"] = [660, 34]
        fields(text)["fontSize"] = 18
    for name, x in (("bonusparent", -200), ("bonusparent2", 200)):
        sign = find(doc, name)
        if sign is not None and component(sign, "RectTransform") is not None:
            sign["position"] = [x, 178, 0]
            fields(component(sign, "RectTransform"))["size"] = [220, 36]


def dress_ride(doc, index):
    pause_button(doc)
    task_button(doc)
    mode_line(doc)
    if find(doc, "speedtext") is not None and find(doc, "coinsicon") is None:
        hud_icons(doc, [("coins", "monetization_on", COIN)])
    for canvas in canvases(doc):
        label_buttons(canvas)
        stunt_buttons(doc)
        style_canvas(canvas)


def dress_templates(templates):
    """The daily task's meter sits left of the pause button it is put under, clear of the
    buttons below it."""
    meter = templates.get("dailytaskmeter")
    if meter is None:
        return
    for c in meter["object"].get("children", []):
        if c["name"] == "meterbar":
            c["position"] = [-110, 10, 0]
        elif c["name"] == "metercaption":
            c["position"] = [-110, -10, 0]
            t = component(c, "Text")
            if t is not None:
                fields(t).update(alignment="MiddleCenter", color=list(MUTED), outline=2)


def dress_garage(doc):
    garage_layout(doc)
    hud_icons(doc, [("coins", "monetization_on", COIN), ("levelexpnumbers", "star", EXP),
                    ("levelnumber", "military_tech", ACCENT)])
    loading_bar(doc)
    for canvas in canvases(doc):
        label_buttons(canvas)
        style_canvas(canvas)


def loading_bar(doc):
    """The ride's loading read-out (its percentage and bar) on a canvas of its own above the
    loading overlay, so the overlay that darkens the garage does not hide it; the bar's fill
    grows with the load instead of standing full."""
    value, bar = find(doc, "Text_Load_Value"), find(doc, "Slider_LoadingBar")
    canvas = find(doc, "Canvas")
    if value is None or bar is None or canvas is None:
        return
    for o in (value, bar):
        for holder in [canvas] + [c for c in canvas.get("children", [])]:
            if o in holder.get("children", []):
                holder["children"].remove(o)
    value["position"] = [0, -150, 0]
    bar["position"] = [0, -190, 0]
    fill = find(bar, "Fill")
    if fill is not None:
        fill["id"] = "loadingbarfill"
        fields(component(fill, "Image")).update(color=ACCENT, fillMethod="Horizontal",
                                                fillAmount=0, raycastTarget=False)
        fields(component(bar, "Slider"))["fill"] = {"ref": "loadingbarfill"}
    fields(component(bar, "Slider"))["interactable"] = False
    t = component(value, "Text")
    if t is not None:
        fields(t).update(alignment="MiddleCenter", outline=2, fontSize=28)
    doc["objects"].append(obj("loadingcanvas", value, bar, comps=[
        comp("Canvas", sortOrder=10, expand=True), comp("RectTransform", size=[1280, 720])]))


# The garage's left column, top to bottom, its buttons' left edges in line; the video
# buttons the ads show come in at "mainoksenpaikka", the column's last place.
LEFT_COLUMN = ["rankingbutton", "platformboards", "gallerybutton", "wallbutton", "videobutton",
               "mainoksenpaikka"]
COLUMN_LEFT, COLUMN_TOP, COLUMN_PITCH = -630, 220, 62


def left_column(doc):
    """The sign-in, boards, gallery, wall and video buttons as one column down the left, the
    moped arrow and the stand's nudge pad beside it instead of under it."""
    for k, n in enumerate(LEFT_COLUMN):
        b = find(doc, n)
        if b is None:
            continue
        width = size_of(b)[0] if n != "mainoksenpaikka" else 220
        b["position"] = [COLUMN_LEFT + width / 2, COLUMN_TOP - COLUMN_PITCH * k, 0]
    # Both video buttons are put at that place when their videos load: the second one's holder
    # sits a row lower, so it comes in under the first instead of over it.
    second = find(doc, "gotodailyspin2")
    canvas = find(doc, "Canvas")
    if second is not None and canvas is not None and second in canvas.get("children", []):
        at = canvas["children"].index(second)
        canvas["children"][at] = obj("videoslot2", second, pos=(0, -COLUMN_PITCH, 0),
                                     comps=[comp("RectTransform", size=[10, 10])])
    prev = find(doc, "previousmopobutton")
    if prev is not None:
        prev["position"] = [-380, 40, 0]
    for n, (dx, dy) in (("nudgeleft", (-60, 0)), ("nudgeright", (60, 0)), ("nudgeup", (0, 60)),
                        ("nudgedown", (0, -60))):
        b = find(doc, n)
        if b is not None:
            b["position"] = [-315 + dx, -120 + dy, 0]


def garage_layout(doc):
    """The garage's layout mends: the name shows once, top left (the name entry moves into the
    name menu it belongs to), and the sign-in buttons leave the side column they covered for
    the left side."""
    menu = find(doc, "namemenu")
    normal = find(doc, "normalgroup")
    if menu is not None and normal is not None:
        moved = [c for c in normal.get("children", [])
                 if c["name"] in ("inputfieldtextt", "InputFieldname")]
        normal["children"] = [c for c in normal["children"] if c not in moved]
        for c in moved:
            c["position"] = [0, 40, 0]
        menu.setdefault("children", []).extend(moved)
        field = find(menu, "InputFieldname")
        text = find(menu, "inputfieldtextt")
        if field is not None and text is not None:
            text["id"] = text.get("id", "inputfieldtextt")
            fields(component(field, "InputField"))["textComponent"] = {"ref": text["id"]}
            fields(component(text, "Text")).update(alignment="MiddleCenter", fontSize=28)
            field["components"].insert(1, comp("Image", color=[1, 1, 1, 0.08], border=2,
                                                borderColor=BUTTON_BORDER))
    name = find(doc, "nametext")
    if name is not None:
        name["position"] = [-470, 318, 0]
        fields(component(name, "Text")).update(fontSize=28, font={"font": TITLE_FONT},
                                               alignment="MiddleLeft")
    # The level's badge and number (a number of a few digits) start where the name's
    # rectangle ends, so the longest name the platform makes up (some 270 units at this size)
    # stays clear of the badge.
    level = find(doc, "levelnumber")
    if name is not None and level is not None and component(level, "RectTransform"):
        width = 140
        fields(component(level, "RectTransform"))["size"] = [width, 60]
        level["position"] = [name["position"][0] + size_of(name)[0] / 2 + 40 + width / 2, 320, 0]
    # The stand writes the name into a second text once, at its start, and a sign-in or a new
    # name later changes only the one top left: the second is parked, not shown stale.
    second = find(doc, "mynametext")
    if second is not None:
        second["position"] = list(PARKED)
    for n in ("previousmopobutton", "nextmopobutton"):
        b = find(doc, n)
        if b is not None:
            b["position"][1] = -30
    bar = find(doc, "bikeinusebar")
    if bar is not None:
        bar["position"] = [-10, -258, 0]
    back = find(doc, "exittmopo")
    if back is not None and not texts_under(back):
        back.setdefault("children", []).append(obj("label", comps=[
            comp("RectTransform", size=[200, 60]),
            text_comp(icon("check_circle") + "  Select", 22)]))
    left_column(doc)
