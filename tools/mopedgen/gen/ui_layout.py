"""Where the ride screens' panels sit so that they cover neither each other nor the HUD: the
crash summary beside the day's board, and the network rides' chat, player list and best
wheelie clear of the speed, the gear and the task button; the pause menu and the crash panels
over the HUD when they are open; and the speed read-out's first 0.

Runs after the modules that build these panels (online_ads, online_backend, network_rides) and
before ui_theme styles them; it moves and sizes only, keeping names, child order and the fields
the code reads."""

from .common import find, component

# The crash panel: the run's summary on the left, the day's board on the right, the buttons in
# one row along the bottom, all inside the panel.
# The board's column ends left of the task button, which stays over the panel's corner.
CRASH_PANEL = (860, 470)
SUMMARY_AT, SUMMARY_SIZE = (-220, 40), (380, 300)
BOARD_X, BOARD_TITLE_Y, BOARD_TOP, BOARD_STEP = 150, 190, 150, 28
BUTTON_ROW_Y = -185
CRASH_BUTTONS = (("restartbutton", -290), ("Button_Continue", 0), ("restarthere", 290))


def _rect(o):
    """The rectangle's fields of this object alone (the panels of one scene may share one
    component's fields)."""
    comps = o["components"]
    at = comps.index(component(o, "RectTransform"))
    comps[at] = dict(comps[at], fields=dict(comps[at].get("fields", {})))
    return comps[at]["fields"]


def crash_panel(doc):
    panel = find(doc, "playcontinueparent")
    if panel is None:
        return
    _rect(panel)["size"] = list(CRASH_PANEL)
    inner = find(panel, "continuepanel")
    if inner is not None:
        _rect(inner)["size"] = list(CRASH_PANEL)
    summary = find(panel, "mydailyscore")
    if summary is not None:
        summary["position"] = [SUMMARY_AT[0], SUMMARY_AT[1], 0]
        _rect(summary)["size"] = list(SUMMARY_SIZE)
    title = find(panel, "dailyleaderotsikko")
    if title is not None:
        title["position"] = [BOARD_X, BOARD_TITLE_Y, 0]
        _rect(title)["size"] = [320, 40]
    for n in range(10):
        line = find(panel, "dailyline%d" % n)
        if line is None:
            break
        line["position"] = [BOARD_X, BOARD_TOP - BOARD_STEP * n, 0]
    for name, x in CRASH_BUTTONS:
        b = find(panel, name)
        if b is not None:
            b["position"] = [x, BUTTON_ROW_Y, 0]


def network_panels(doc):
    """The chat under the settings buttons at the top middle; the player list and the best
    wheelie on the right between the task button and the gas."""
    chat = find(doc, "chatScripts")
    if chat is None:
        return
    chat["position"] = [0, 175, 0]
    _rect(chat)["size"] = [440, 190]
    places = {"chatlines": ((0, 35), (420, 110)), "chatfield": ((-60, -60), None),
              "chatsend": ((170, -60), (100, 50)), "chatnamepicker": ((0, 35), None)}
    for name, (at, size) in places.items():
        o = find(chat, name)
        if o is None:
            continue
        o["position"] = [at[0], at[1], 0]
        if size is not None:
            _rect(o)["size"] = list(size)
    leader = find(doc, "roomleadertext")
    if leader is not None:
        leader["position"] = [430, 108, 0]
        _rect(leader)["size"] = [220, 56]
    overview = find(doc, "playeroverview")
    if overview is not None:
        overview["position"] = [430, 10, 0]
        _rect(overview)["size"] = [220, 120]
    # They go under the pause menu, which covers the middle of the screen when it is open:
    # put in just before it, so it draws over them and takes the touches there.
    canvas = find(doc, "Canvas")
    kids = canvas.get("children", []) if canvas is not None else []
    menu = next((i for i, c in enumerate(kids) if c["name"] == "gamemenu"), None)
    if menu is None:
        return
    moved = [c for c in kids[menu:] if c in (chat, leader, overview)]
    rest = [c for c in kids[menu:] if c not in moved]
    canvas["children"] = kids[:menu] + moved + rest


def speed_at_rest(doc):
    """The speed read-out shows 0 from the start: the ride camera writes it only once the
    moped is out riding, which on some rides is a while after the screen comes up."""
    speed = find(doc, "speedtext")
    t = component(speed, "Text") if speed is not None else None
    if t is not None and not t["fields"].get("text"):
        t["fields"]["text"] = "0"


# The ride's menus and crash panels: open, each covers the HUD under it and takes its touches,
# whatever comes after it among the canvas's children or is made later (notes, popups).
MENUS = ("gamemenu", "playcontinueparent", "crashmenu", "winnerscreen")
MENU_ORDER = 1


def menus_on_top(doc, names):
    for name in names:
        panel = find(doc, name)
        if panel is not None and component(panel, "Canvas") is None:
            panel["components"].append({"class": "Canvas", "fields": {"sortOrder": MENU_ORDER}})


# The pause menu's gears, gamepad and physics buttons: one column under the sound button, in
# the middle between the map and the menu's own column (in a row they ran under its buttons).
PAUSE_CYCLES = ("ridegearbutton", "ridegamepadbutton", "ridephysicsbutton")
PAUSE_CYCLE_TOP, PAUSE_CYCLE_STEP = -100, 70


def pause_menu(doc):
    """The pause menu's own buttons clear of each other, and its dark sheet over the whole
    screen whatever its shape."""
    menu = find(doc, "gamemenu")
    if menu is None:
        return
    _rect(menu)["stretch"] = True
    for k, name in enumerate(PAUSE_CYCLES):
        b = find(menu, name)
        if b is not None:
            b["position"] = [0, PAUSE_CYCLE_TOP - PAUSE_CYCLE_STEP * k, 0]


def dress_ride(doc, index):
    speed_at_rest(doc)
    crash_panel(doc)
    network_panels(doc)
    pause_menu(doc)
    menus_on_top(doc, MENUS)
