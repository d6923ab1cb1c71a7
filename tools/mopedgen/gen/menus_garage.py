"""The garage's screens: the navigation component, the canvas groups the paint screens switch
(child 0 the garage buttons, children 2 and 3 the normal and the paint-mode groups), the side
buttons of the rider, paint and settings screens, every panel a closing code or the navigation
parks, each with its close button and, where it slides in, its animation."""

from .common import obj, comp, ref, find, child, component

CORNER = (9990, 9990, 0)
LOW = (9990, 0, 0)
PANEL = [0.1, 0.1, 0.12, 0.9]


def text(name, caption, pos=(0, 0), size=(300, 40), font=20):
    return obj(name, pos=(pos[0], pos[1], 0),
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def button(name, caption, pos, size, click, colour=(0.1, 0.1, 0.12, 0.85), extra=()):
    return obj(name, text("label", caption, size=size, font=20), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=list(colour)),
                      comp("Button", onClick=click)] + list(extra))


def nav(op):
    return [{"target": ref("navigation"), "component": "avaamenu", "method": op}]


def code_button(name, caption, pos, code, method="hideoptions", size=(160, 50)):
    return button(name, caption, pos, size,
                  [{"target": ref(name), "component": "showoptions2", "method": method}],
                  extra=[comp("showoptions2", shownumber=code)])


def close_by_code(panel, code):
    return code_button(panel + "close", "Close", (0, -300), code)


def close_by_nav(panel, op):
    return button(panel + "close", "Close", (0, -300), (160, 50), nav(op))


def slide_in():
    return comp("Animation", playAutomatically=False, clips=[{
        "name": "slidein", "loop": False,
        "keys": [{"time": 0, "scale": [0.85, 0.85, 1]}, {"time": 0.3, "scale": [1, 1, 1]}]}])


def panel(name, *children, pos=CORNER, title=None, size=(1280, 720)):
    parts = ([text(name + "title", title, (0, 310), (600, 50), 28)] if title else []) + list(children)
    return obj(name, *parts, pos=pos, comps=[comp("RectTransform", size=list(size)),
                                             comp("Image", color=PANEL)])


# Panels a closing code or the navigation needs and the close that goes with each: code for
# hideoptions, or the navigation's own close.
NEW_PANELS = [
    ("playerstats", "Player", LOW, ("code", 8)),
    ("playerpopup", "Player", LOW, ("code", 888)),
    ("gallerymenu", "Gallery", LOW, ("nav", "gallerypois")),
    ("gallerymenu2", "Gallery", LOW, ("nav", "gallerypois")),
    ("levelwindow2", "Tracks", LOW, ("code", 1511)),
    ("videomenu", "Videos", CORNER, None),
    ("buyfinetuningmenuwindow", "Fine tuning", CORNER, ("nav", "suljeosat2")),
    ("buytuningrimmenuwindow", "Custom rims", CORNER, ("nav", "suljeosat2")),
    ("buygaugesmenuwindow", "Gauges", CORNER, ("nav", "suljeosat2")),
    ("buylevermenuwindow", "Levers", CORNER, ("nav", "suljeosat2")),
    ("buyspraymenu", "Spray paint", CORNER, ("nav", "suljeosat2")),
    ("tuningrimmenuwindow", "Custom rims", CORNER, ("nav", "suljecustomrims")),
    ("gaugesmenuwindow", "Gauges", CORNER, ("nav", "suljegauges")),
]

# Close buttons for panels the garage already has.
CLOSES = [
    ("levelwindow", ("nav", "suljeradat")),
    ("bikemenu", ("nav", "suljemopot")),
    ("mopobuyconfirm", ("nav", "suljemoponosto")),
    ("partsmenu", ("nav", "suljeosat")),
    ("ridermenu", ("nav", "suljevaatteet")),
    ("statsmenu", ("code", None)),
    ("settingmenu", ("nav", "suljesettings")),
    ("decalsmenu", ("nav", "suljepaint")),
    ("buydecalsmenu", ("code", 33)),
    ("sellmenu", ("code", 222)),
    ("dailyrankingmenu", ("code", 6)),
    ("taskwindow", ("code", 8881)),
    ("namemenu", ("code", 8)),
    ("levermenuwindow", ("nav", "suljelever")),
    ("finetuningmenuwindow", ("nav", "suljeosat2")),
]

# Panels the navigation slides in: each needs an animation.
SLIDING = ["levelwindow", "bikemenu", "partsmenu", "ridermenu", "statsmenu", "settingmenu",
           "decalsmenu", "paintmenu"]

SIDE_BUTTONS = [("riderbutton", "Rider", "avaakuski"), ("decalbutton", "Decals", "avaapaint"),
                ("garagesettingsbutton", "Settings", "avaasettings")]


def close_for(name, how):
    kind, what = how
    if name == "statsmenu":
        # The statistics screen closes with the garage menu's own hide.
        return code_button(name + "close", "Close", (0, -300), 0, method="piilotagaragemenu")
    return close_by_code(name, what) if kind == "code" else close_by_nav(name, what)


def canvas_groups(canvas):
    """Child 0: the garage's buttons (hidden by the decal screen); child 1: the coins; child 2:
    the name texts (the normal group); child 3: the paint-mode group, off outside paint mode."""
    kids = canvas["children"]
    take = lambda names: [kids.pop(next(i for i, o in enumerate(kids) if o["name"] == n))
                          for n in names]
    buttons = take(["gotoplay", "previousmopobutton", "nextmopobutton", "exittmopo"])
    coins = take(["coins"])[0]
    names = take(["nametext", "inputfieldtextt", "InputFieldname", "mynametext"])
    side = [button(name, caption, (545, 250 - k * 64), (170, 54), nav(op))
            for k, (name, caption, op) in enumerate(SIDE_BUTTONS)]
    side.append(code_button("paintbutton", "Paint", (545, 250 - len(side) * 64), 3, "showopti",
                            size=(170, 54)))
    garageui = obj("garageui", *buttons, *side, comps=[comp("RectTransform", size=[1280, 720])])
    normal = obj("normalgroup", *names, comps=[comp("RectTransform", size=[1280, 720])])
    paint = obj("paintgroup", active=False, comps=[comp("RectTransform", size=[1280, 720])])
    canvas["children"] = [garageui, coins, normal, paint] + kids


def bottom_bar(doc):
    """Child 4 of the bar stays hidden once a panel has hidden the bar, so it holds the sale,
    not the tasks."""
    bar = find(doc, "alamenu")["children"]
    bar[3], bar[4] = bar[4], bar[3]
    bar[3]["position"], bar[4]["position"] = bar[4]["position"], bar[3]["position"]
    # The statistics button opens the statistics screen.
    stats = find(doc, "alamenu5")
    stats["components"] = [c for c in stats["components"] if c["class"] != "showoptions2"]
    component(stats, "Button")["fields"]["onClick"] = nav("avaastats")


def level_menu():
    levels = panel("levelmenu", obj("levelcontent", id="levelcontent", pos=(0, 14809, 0),
                                    comps=[comp("RectTransform", size=[600, 2000])]),
                   code_button("levelmenuclose", "Close", (0, -300), 16), pos=LOW, title="Levels")
    component(levels["children"][-1], "showoptions2")["fields"]["contentlevels"] = ref(
        "levelcontent")
    return levels


def dress_garage(doc):
    doc["objects"].append(obj("navigation", id="navigation", comps=[comp("avaamenu")]))
    canvas = find(doc, "Canvas")
    canvas_groups(canvas)
    bottom_bar(doc)
    for name, title, pos, how in NEW_PANELS:
        if find(doc, name) is None:
            closes = [close_for(name, how)] if how else []
            child(canvas, panel(name, *closes, pos=pos, title=title))
    for name, how in CLOSES:
        if find(doc, name + "close") is None:
            child(find(doc, name), close_for(name, how))
    if find(doc, "levelmenu") is None:
        child(canvas, level_menu())
    for name in SLIDING:
        o = find(doc, name)
        if component(o, "Animation") is None:
            o["components"].append(slide_in())
    # The bike shop's eight spots, each holding one moped on show while the shop is open.
    shop = find(doc, "bikeshopset")
    child(shop, *[obj("garagespot%d" % k, pos=(-3 + (k - 1) % 4 * 2, 0, 3 + (k - 1) // 4 * 2))
                  for k in range(1, 9)])
