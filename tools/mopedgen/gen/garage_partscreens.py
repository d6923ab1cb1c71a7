"""The garage's part screens, in a scroll view of the parts panel: the four-type part fitting,
the sixteen-type version buttons, the part-variant rows with their confirm, and the repair rows
of the bike in use; the tuning windows the category buttons park; the part-changed notice."""

from .common import obj, comp, find, child, shape, PARKED
from .mopeds import MOPEDS
from .garage_parts import VERSIONS

PANEL = [0.1, 0.1, 0.12, 0.85]
OPTION = [0.5, 0.5, 0.5, 1]


def text(name, words, pos=(0, 0), size=(180, 40), font=18, align="MiddleCenter"):
    return obj(name, pos=(pos[0], pos[1], 0),
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=words, fontSize=font, alignment=align)])


def press(target, cls, method, arg=None):
    b = {"target": {"ref": target}, "component": cls, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def option(name, label, pos, click, comps=(), size=(120, 48), interactable=True,
           picture=False):
    """A labelled button; in an option row its own picture is the row's tint."""
    children = [text("label", label, size=size, font=16)]
    if picture:
        children.insert(0, obj("picture", comps=[comp("RectTransform", size=[40, 40]),
                                                 comp("Image")], pos=(-size[0] / 2 + 24, 0, 0)))
    return obj(name, *children, id=name, pos=(pos[0], pos[1], 0),
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=OPTION),
                      comp("Button", interactable=interactable, onClick=[click])] + list(comps))


# ---------------------------------------------------------------- four-type fitting

CATEGORIES = ["Rims", "Tyres", "Exhaust", "Brakes"]
CATEGORY_PICTURES = ["rims", "tyres", "exhaust", "brakes"]


def fitting_section(top):
    """The category row (children 0..3 in category order), the six part buttons they share
    (a picture as child 0, the level as child 1) and "osakontent", whose buttons 1 and 2 a
    category press enables."""
    rows = [obj("osakontent",
                text("title", "Fit parts (free)", pos=(0, 0), size=(600, 44), font=24),
                option("showvariantsbutton", "Show variants", (-400, 0),
                       press("renderplace", "rendercamera", "vaihaosatnaytille"),
                       size=(200, 44), interactable=False),
                option("reloadmopedbutton", "Reload moped", (400, 0),
                       press("renderplace", "rendercamera", "loadmymoped"),
                       size=(200, 44), interactable=False),
                pos=(0, top, 0), comps=[comp("RectTransform", size=[1100, 50])])]
    categories = [option("category%d" % k, label, (-405 + 270 * k, 0),
                         press("category%d" % k, "osakategorianappi", "valitse"),
                         [comp("osakategorianappi", osatype=k, kuvaparent={"ref": "osakuvat"},
                               osakuvattunturimopo=[{"sprite": "part_%s_%d" % (pic, n)}
                                                    for n in range(1, 6)])],
                         size=(240, 48))
                  for k, (label, pic) in enumerate(zip(CATEGORIES, CATEGORY_PICTURES))]
    rows.append(obj("osakategoriat", *categories, pos=(0, top - 60, 0),
                    comps=[comp("RectTransform", size=[1100, 50])]))
    parts = [option("partbutton%d" % n, "Level %d" % n, (-450 + 180 * n, 0),
                    press("partbutton%d" % n, "valitseosanyt", "otamut"),
                    [comp("valitseosanyt", partnumber=n)], size=(160, 56), picture=True)
             for n in range(6)]
    rows.append(obj("osakuvat", *parts, id="osakuvat", pos=(0, top - 124, 0),
                    comps=[comp("RectTransform", size=[1100, 60])]))
    return rows, top - 190


# ---------------------------------------------------------------- sixteen-type versions

VERSION_TYPES = ["Rims", "Exhaust", "Tyres", "Handlebar", "Fork boots", "Front fork",
                 "Rear shock", "Fork tubes", "Front guard", "Front mask", "Brake disc",
                 "Brake caliper", "Exhaust header", "Seat", "Tank and fenders", "Levers"]


def version_section(top):
    rows = [text("versionstitle", "Part versions (free)", pos=(0, top), size=(600, 44), font=24)]
    for k, title in enumerate(VERSION_TYPES):
        y = top - 56 - 52 * k
        rows.append(text("versiontitle%d" % k, title, pos=(-470, y), size=(220, 44),
                         align="MiddleLeft"))
        buttons = [option("version%d_%d" % (k, n), "Version %d" % (n + 1), (-230 + 150 * n, 0),
                          press("version%d_%d" % (k, n), "osanlaittouus", "valittemut"),
                          [comp("osanlaittouus", osatype=k, osanumero=n)], size=(140, 44))
                   for n in VERSIONS]
        rows.append(obj("versionrow%d" % k, *buttons, pos=(0, y, 0),
                        comps=[comp("RectTransform", size=[700, 48])]))
    return rows, top - 56 - 52 * len(VERSION_TYPES) - 20


# ---------------------------------------------------------------- part variants

VARIANTS = [
    # type, row title, option labels
    (0, "Exhaust", ["Stage %d" % k for k in range(1, 6)]),
    (1, "Rims", ["Stage %d" % k for k in range(1, 6)]),
    (2, "Sprocket", ["Stage %d" % k for k in range(1, 6)]),
    (3, "Gears", ["Stock", "Long", "Short"]),
    (4, "Brake disc", ["Stage %d" % k for k in range(1, 6)]),
    (5, "Brake caliper", ["Stage %d" % k for k in range(1, 6)]),
    (6, "Piston", ["Stage %d" % k for k in range(1, 6)]),
    (7, "Camshaft", ["Stage %d" % k for k in range(1, 6)]),
    (8, "Wheelie bar", ["None", "Fitted"]),
    (9, "Crash cage", ["None", "Fitted"]),
]


def variant_section(top):
    """One row per variant type: its title, then its option buttons as the only children of
    the row, in option order (the row's tint reaches them by sibling index)."""
    rows = [text("variantstitle", "Part variants (free)", pos=(0, top), size=(600, 44), font=24)]
    for i, (t, title, labels) in enumerate(VARIANTS):
        y = top - 60 - 56 * i
        rows.append(text("varianttitle%d" % t, title, pos=(-470, y), size=(200, 44),
                         align="MiddleLeft"))
        name = "variant%d_%d"
        buttons = [option(name % (t, n), label, (-270 + 135 * n, 0),
                          press(name % (t, n), "buyupgrades", "buyme"),
                          [comp("buyupgrades", parttype=t, partnumber=n)])
                   for n, label in enumerate(labels)]
        rows.append(obj("variantrow%d" % t, *buttons, pos=(0, y, 0),
                        comps=[comp("RectTransform", size=[700, 50])]))
    y = top - 60 - 56 * len(VARIANTS)
    rows.append(obj("buyupgradesnow", text("label", "", size=(220, 48)), id="buyupgradesnow",
                    pos=(0, y, 0),
                    comps=[comp("RectTransform", size=[220, 48]), comp("Image", color=OPTION),
                           comp("Button", onClick=[press("buyupgradesnow", "buyupgnow",
                                                         "ostaosanyt")]),
                           comp("buyupgnow", osavaihettu={"template": "osavaihettu"})]))
    return rows, y - 60


# ---------------------------------------------------------------- repair rows

REPAIRS = [("Engine", 100), ("Clutch", 90), ("Gearbox", 75), ("Suspension", 60),
           ("Brakes", 45), ("Tyres", 30), ("Chain", 20)]


def repair_section(top):
    rows = [text("repairtitle", "Bike in use", pos=(0, top), size=(600, 44), font=24),
            # The ride check of the bike in use: off the ordinary way to a ride.
            option("checkbikebutton", "Check bike", (420, top),
                   press("renderplace", "rendercamera", "tarkastakuntoo"), size=(180, 44))]
    for k, (part, condition) in enumerate(REPAIRS):
        y = top - 56 - 52 * k
        name = "repairrow%d" % k
        pictures = [obj("picture%d" % i, obj("picture", comps=[comp("RectTransform", size=[36, 36]),
                                                                comp("Image")]),
                        pos=(-200 + 50 * i, 0, 0), comps=[comp("RectTransform", size=[40, 40])])
                    for i in (1, 2)]
        rows.append(obj(name,
                        text("part", part, pos=(-420, 0), align="MiddleLeft"),   # 0
                        *pictures,                                               # 1, 2
                        text("pricelabel", "Repair price", pos=(0, 0)),          # 3
                        text("price", "", pos=(150, 0), size=(100, 40)),         # 4
                        text("status", "", pos=(320, 0), size=(200, 48)),        # 5
                        id=name, pos=(0, y, 0),
                        comps=[comp("RectTransform", size=[1000, 48]),
                               comp("Image", color=[1, 1, 1, 0.08]),
                               comp("Button", onClick=[press(name, "buyupgrades", "checkme", k)]),
                               comp("buyupgrades", parttype=k, isused=1,
                                    condition=float(condition))]))
    return rows, top - 56 - 52 * len(REPAIRS)


# ---------------------------------------------------------------- the panel

def scroll_view(sections, height):
    content = obj("partscontent", *sections, id="partscontent",
                  pos=(0, -height / 2 + 240, 0),
                  comps=[comp("RectTransform", size=[1180, height])])
    return obj("partsscroll", content, pos=(0, -80, 0),
               comps=[comp("RectTransform", size=[1200, 480]),
                      comp("Image", color=[0, 0, 0, 0.2]),
                      comp("ScrollRect", content={"ref": "partscontent"})])


def tuning_window(name, title):
    return obj(name, text("title", title, pos=(0, 300), size=(600, 50), font=28), pos=PARKED,
               comps=[comp("RectTransform", size=[1280, 720]), comp("Image", color=PANEL)])


def notice():
    """The part-changed notice: a line under "Canvas" for two seconds."""
    return {"object": obj("osavaihettu", pos=(0, 200, 0),
                          comps=[comp("RectTransform", size=[400, 70]),
                                 comp("Text", text="Part changed", fontSize=30,
                                      alignment="MiddleCenter"),
                                 comp("timerr", timerrr=100)])}


def templates():
    return {"osavaihettu": notice()}


def sections():
    """The sections top to bottom (in content units, 0 at the content's top) and the height."""
    top = -30
    out = []
    for build in (fitting_section, version_section, variant_section, repair_section,
                  upgrade_section):
        rows, top = build(top)
        out += rows
    return out, -top + 40


def dress_garage(doc):
    rows, height = sections()
    # Rows are placed from the content's top edge.
    for r in rows:
        p = r.get("position", [0, 0, 0])
        r["position"] = [p[0], p[1] + height / 2, p[2]]
    child(find(doc, "partsmenu"), scroll_view(rows, height))
    dress_tuning_windows(doc)
    dress_statistics(doc)
    dress_turbo(doc)
    dress_moped_list(doc)


# ---------------------------------------------------------------- statistics screen

# label, star row field, text field
STATS = [("Total wheelies", "tahettotalwheelies", "tahettotalwheeliestext"),
         ("Tasks done", "tahettasks", "tahettaskstext"),
         ("Pedestrians knocked down", "tahetkaato", "tahetkaatotext"),
         ("Hidden items found", "tahethidden", "tahethiddentext"),
         ("Longest wheelie", "tahetwheelie", "tahetwheelietext"),
         ("Longest stoppie", "tahetendo", "tahetendotext"),
         ("Longest jump", "tahethyppy", "tahethyppytext"),
         ("Days played", "tahethowmanyday", "tahethowmanydaytext")]


def dress_statistics(doc):
    menu = find(doc, "statsmenu")
    fields = {}
    rows = [text("statstitle", "Statistics", pos=(0, 300), size=(600, 50), font=30)]
    for i, (label, stars, figure) in enumerate(STATS):
        y = 220 - 66 * i
        row = [obj("star%d" % k, pos=(-100 + 50 * k, 0, 0), active=False,
                   comps=[comp("RectTransform", size=[40, 40]),
                          comp("Image", color=[1.0, 0.85, 0.2, 1])])
               for k in range(5)]
        rows += [text("statslabel%d" % i, label, pos=(-380, y), size=(360, 50), font=22,
                      align="MiddleLeft"),
                 obj(stars, *row, id=stars, pos=(60, y, 0),
                     comps=[comp("RectTransform", size=[260, 50])]),
                 dict(text(figure, "", pos=(380, y), size=(240, 50), font=22), id=figure)]
        fields[stars] = {"ref": stars}
        fields[figure] = {"ref": figure}
    child(menu, *rows)
    menu.setdefault("components", []).append(comp("statsii", **fields))


# ---------------------------------------------------------------- tuning windows

def slide(to):
    return comp("Animation", playAutomatically=False,
                clips=[{"name": "slidein", "loop": False,
                        "keys": [{"time": 0, "position": [to[0], to[1] - 720, 0]},
                                 {"time": 0.3, "position": list(to)}]}])


SMALL_WINDOW = (390, 20, 0)
OPENERS = [("finetuningbutton", "Fine tuning", "tofinetuning", "painaamua"),
           ("customrimsbutton", "Custom rims", "tocustomrims", "opencustomrims"),
           ("gaugesbutton", "Gauges", "togauges", "opencustomrims"),
           ("leversbutton", "Levers", "tolevers", "opencustomrims")]


def dress_tuning_windows(doc):
    canvas = find(doc, "Canvas")
    for name, title in (("tuningrimmenuwindow", "Custom rims"), ("gaugesmenuwindow", "Gauges")):
        if not find(doc, name):
            child(canvas, tuning_window(name, title))
    for name in ("finetuningmenuwindow", "tuningrimmenuwindow", "gaugesmenuwindow",
                 "levermenuwindow"):
        w = find(doc, name)
        small = name != "finetuningmenuwindow"
        if small:
            for c in w.get("components", []):
                if c["class"] == "RectTransform":
                    c["fields"]["size"] = [480, 600]
        w.setdefault("components", []).append(slide(SMALL_WINDOW if small else (0, 0, 0)))
    openers = [option(name, label, (-390 + 260 * i, 0), press(name, cls, method),
                      [comp(cls)], size=(240, 52))
               for i, (name, label, cls, method) in enumerate(OPENERS)]
    child(find(doc, "partsmenu"), obj("tuningopeners", *openers, pos=(0, 250, 0),
                                      comps=[comp("RectTransform", size=[1100, 60])]))


# ---------------------------------------------------------------- upgrade levels

UPGRADE_KINDS = ["Motor", "Rpm", "Suspension", "Turbo"]


def upgrade_base(moped):
    return 3000 if moped < 5 else 6000 if moped < 10 else 10000 if moped < 20 else 30000


def upgrade_button(moped, kind, x):
    """Price text (child 0), kind (1), level text (2) and the step-down button (3), shown by
    the button while the used level is above 1."""
    name = "upgrade%d_%d" % (moped, kind)
    minus = obj("stepdown", text("label", "-", size=(40, 40), font=22), id=name + "minus",
                pos=(95, 0, 0), active=False,
                comps=[comp("RectTransform", size=[40, 40]), comp("Image", color=OPTION),
                       comp("Button", onClick=[press(name, "buyupgrade", "minuspower")])])
    return obj(name,
               text("price", "", pos=(0, -14), size=(150, 24), font=14),
               text("kind", UPGRADE_KINDS[kind], pos=(0, 14), size=(150, 24), font=16),
               text("level", "", pos=(-55, -14), size=(60, 24), font=14),
               minus,
               id=name, pos=(x, 0, 0),
               comps=[comp("RectTransform", size=[190, 52]), comp("Image", color=OPTION),
                      comp("Button", onClick=[press(name, "buyupgrade", "click")]),
                      comp("buyupgrade", isrpm=kind, bikenumber=moped,
                           prize=upgrade_base(moped))])


def upgrade_section(top):
    rows = [text("upgradestitle", "Upgrades", pos=(0, top), size=(600, 44), font=24)]
    for m, row in enumerate(MOPEDS):
        y = top - 60 - 60 * m
        rows.append(text("upgrademoped%d" % m, row[0], pos=(-450, y), size=(240, 44),
                         align="MiddleLeft"))
        rows.append(obj("upgraderow%d" % m,
                        *[upgrade_button(m, k, -180 + 220 * k) for k in range(4)],
                        pos=(0, y, 0), comps=[comp("RectTransform", size=[900, 56])]))
    return rows, top - 60 - 60 * len(MOPEDS)


def dress_turbo(doc):
    """The turbo on the garage's shelf that the big scooters' turbo level grows."""
    doc["objects"].append(obj("turbo2", pos=(-1.6, 1.1, 1.2), scale=(0.6, 0.6, 0.6),
                              comps=shape("sphere", "partfinish0")))


# ---------------------------------------------------------------- moped list, shop, selling

# The bike shop's mopeds: records only, never shown, each a moped of the list.
SHOP_MOPEDS = [5, 12, 20]


def dress_moped_list(doc):
    canvas = find(doc, "Canvas")
    menu = find(doc, "bikemenu")
    slots = []
    for m, row in enumerate(MOPEDS):
        name = "Slot%d" % m
        x, y = -500 + 200 * (m % 6), 230 - 80 * (m // 6)
        slots.append(obj(name,
                         text("levelbadge", "", pos=(-60, 22), size=(60, 20), font=12),   # 0
                         text("pricebadge", "", pos=(50, 22), size=(80, 20), font=12),    # 1
                         text("label", row[0], size=(180, 40), font=16),                 # 2
                         id=name.lower(), pos=(x, y, 0),
                         comps=[comp("RectTransform", size=[180, 66]),
                                comp("Image", color=OPTION),
                                comp("Button", onClick=[press(name.lower(), "bikebutton",
                                                              "naytamopontiedot")]),
                                comp("bikebutton", mynumber=m, upinhinta=float(row[1]))]))
    child(menu, text("bikemenutitle", "Mopeds", pos=(0, 310), size=(600, 50), font=30), *slots)

    confirm = find(doc, "mopobuyconfirm")
    child(confirm, option("selectmopobutton", "Select", (0, -200),
                          press("selectmopobutton", "selectglobalmopo", "click"),
                          [comp("selectglobalmopo")], size=(240, 60)))

    sell = find(doc, "sellmenu")
    sell["id"] = "sellmenu"
    sell.setdefault("components", []).append(comp("sellmenu"))
    child(sell,
          dict(text("sellprizeinfo", "", pos=(0, 60), size=(600, 160), font=26)),
          option("sellnowbutton", "Sell", (0, -120), press("sellmenu", "sellmenu", "sellbike"),
                 size=(240, 60), interactable=False))

    shop = find(doc, "bikeshopwindow")
    child(shop,
          option("buybikebutton", "Buy", (0, -260),
                 press("renderplace", "rendercamera", "buybike"), size=(240, 60)),
          # Leaving the shop: the dispatcher's closing code puts the garage back as it was.
          option("bikeshopwindowclose", "Close", (300, -260),
                 press("bikeshopwindowclose", "showoptions2", "hideoptions"),
                 [comp("showoptions2", shownumber=22)], size=(240, 60)),
          *[option("categorybutton%d" % i, label, (-300 + 300 * i, 260),
                   press("renderplace", "rendercamera", method), size=(240, 56))
            for i, (label, method) in enumerate((("Mopeds", "mopoiksi"),
                                                  ("Scooters", "mopoiksi2"),
                                                  ("Motorbikes", "mopoiksi3")))])
    records = []
    for m in SHOP_MOPEDS:
        records.append(obj("shopmoped%d" % m, active=False,
                           comps=[comp("rendertiedot", mopo=m, prize=MOPEDS[m][1],
                                       namee=MOPEDS[m][0])]))
    doc["objects"].append(obj("kauppamopot", *records))

    # The level-up display of the list entries, by the upgrade button.
    child(canvas, text("leveluplevua", "", pos=(380, 270), size=(220, 40)),
          text("leveluphinta", "", pos=(380, 240), size=(220, 40)))
    # The bike in use's own buttons: a purchase enables them, a sale disables them.
    bar = [option(name, label, (-330 + 170 * i, 0), press(name, "showoptions2", "showopti"),
                  [comp("showoptions2", shownumber=code)], size=(160, 48))
           for i, (name, label, code) in enumerate((("openpartsmenu", "Parts", 2),
                                                    ("openpaintmenu", "Paint", 3),
                                                    ("openupgradesmenu", "Upgrades", 2),
                                                    ("opensellmenu", "Sell", 222)))]
    child(canvas, obj("bikeinusebar", *bar, pos=(-100, -258, 0),
                      comps=[comp("RectTransform", size=[700, 50])]))
