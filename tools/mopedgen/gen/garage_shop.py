"""The coin parts shop, the page the parts panel opens on: six category rows of five level
buttons (children 0 to 5 of "partsmenu", level L at child L of its row), the preview's
statistic bars, the buy button "savepartsbutton" with its price, a clear button, and the
switch to the fitting and upgrade page, which lies over the shop when shown. The shop works on
the preview moped: every opening of the shop makes it and loads the moped's levels."""

from .common import obj, comp, find, component
from .garage_partscreens import text, option, press

CATEGORIES = ["Rims", "Exhaust", "Brakes", "Suspension", "Turbo", "Nitro"]
BARS = [("scalespeed", "Top speed"), ("scaleacc", "Acceleration"), ("scalewheelie", "Wheelie"),
        ("scalegrip", "Grip"), ("scaledura", "Durability")]
AMOUNTS = ["nitroslider", "camshaftslider", "wheelslider", "airslider"]
ROW = [0.1, 0.1, 0.12, 0.85]
PAGE_AWAY = [9990, 0, 0]


def rect(w, h):
    return comp("RectTransform", size=[w, h])


def nav(op):
    return {"target": {"ref": "navigation"}, "component": "avaamenu", "method": op}


def page(clip):
    return {"target": {"ref": "partspage"}, "component": "Animation", "method": "play",
            "arg": clip}


# Making the preview moped and loading its levels, after whatever opened the panel.
OPEN_SHOP = [press("renderplace", "rendercamera", "activate"),
             press("savepartsbutton", "saveparts", "loadparts"), page("away")]
# The stand moped back in place of the preview.
STAND_BACK = [press("renderplace", "rendercamera", "disable"),
              press("renderplace", "rendercamera", "loadmymoped")]


def level_button(category, level):
    name = "coinlevel%d_%d" % (category, level)
    return option(name, "Level %d" % level, (-228 + 92 * level, 0),
                  press(name, "selectparts", "select"),
                  [comp("selectparts", number=level, isexhaust=category)], size=(86, 44),
                  interactable=level <= 2)


def category_rows():
    rows = []
    for c, title in enumerate(CATEGORIES):
        row = obj("coinrow%d" % c,
                  text("title", title, pos=(-240, 0), size=(110, 44), font=16,
                       align="MiddleLeft"),
                  *[level_button(c, level) for level in range(1, 6)],
                  pos=(330, 215 - 60 * c, 0),
                  comps=[rect(600, 60), comp("Image", color=ROW)])
        rows.append(row)
    return rows


def bars(menu):
    """The statistic bars of the preview: each with a fill and a caption; the four amount
    sliders no control of the shop uses stay in the panel, out of sight."""
    kids = {c["name"]: c for c in menu["children"]}
    out = []
    for k, (name, caption) in enumerate(BARS):
        b = kids[name]
        b["id"] = name
        b["position"] = [-150, -20 - 34 * k, 0]
        fill = obj(name + "fill", id=name + "fill",
                   comps=[rect(240, 12), comp("Image", color=[1.0, 0.62, 0.12, 1],
                                              fillMethod="Horizontal", fillAmount=0,
                                              raycastTarget=False)])
        b["children"] = [fill, text("caption", caption, pos=(-190, 0), size=(130, 24), font=14,
                                    align="MiddleRight")]
        component(b, "RectTransform")["fields"]["size"] = [240, 12]
        slider = component(b, "Slider")["fields"]
        slider.update(interactable=False, fill={"ref": name + "fill"})
        b["components"].insert(1, comp("Image", color=[1, 1, 1, 0.12]))
        out.append(b)
    for name in AMOUNTS:
        kids[name]["position"] = [0, -9000, 0]
        out.append(kids[name])
    return out


def buy_button():
    return obj("savepartsbutton",
               text("label", "Buy parts", pos=(0, 10), size=(240, 30), font=18),   # 0
               text("price", "0", pos=(0, -14), size=(240, 24), font=14),         # 1
               id="savepartsbutton", pos=(480, -200, 0),
               comps=[rect(260, 64), comp("Image", color=[0.5, 0.5, 0.5, 1]),
                      comp("Button", onClick=[press("savepartsbutton", "saveparts",
                                                    "savepartsnow")]),
                      comp("saveparts")])


def fitting_page(menu):
    """The fitting, versions, variants, repairs, upgrades and tuning windows: a page over the
    shop, on the stand moped."""
    moved = [c for c in menu["children"] if c["name"] in ("partsscroll", "tuningopeners")]
    menu["children"] = [c for c in menu["children"] if c not in moved]
    slide = comp("Animation", playAutomatically=False, clips=[
        {"name": "show", "loop": False,
         "keys": [{"time": 0, "position": [0, -720, 0]}, {"time": 0.25, "position": [0, 0, 0]}]},
        {"name": "away", "loop": False,
         "keys": [{"time": 0, "position": PAGE_AWAY}, {"time": 0.01, "position": PAGE_AWAY}]}])
    back = option("coinshoppagebutton", "Coin shop", (-480, 305), OPEN_SHOP[0], size=(220, 52))
    component(back, "Button")["fields"]["onClick"] = list(OPEN_SHOP)
    close = option("partspageclose", "Close", (480, 305), nav("suljeosat"), size=(160, 50))
    return obj("partspage", *moved, back, close, id="partspage", pos=PAGE_AWAY,
               comps=[rect(1280, 720), comp("Image", color=[0.1, 0.1, 0.12, 0.9]), slide])


def dress_garage(doc):
    menu = find(doc, "partsmenu")
    # The shop's page lets the preview moped in the middle show through.
    component(menu, "Image")["fields"]["color"] = [0, 0, 0, 0]
    overlay = fitting_page(menu)
    sliders = bars(menu)
    rest = [c for c in menu["children"] if c not in sliders]
    to_fitting = option("fittingpagebutton", "Fit and upgrade", (-470, -205), page("show"),
                        size=(220, 52))
    component(to_fitting, "Button")["fields"]["onClick"] = [page("show")] + STAND_BACK
    clear = option("clearpartsbutton", "Clear", (240, -205),
                   press("savepartsbutton", "saveparts", "clear"), size=(160, 52))
    close = option("partsmenuclose", "Close", (-250, -205), nav("suljeosat"), size=(160, 50))
    component(close, "Button")["fields"]["onClick"] = [nav("suljeosat")] + STAND_BACK
    menu["children"] = (category_rows() + sliders + rest +
                        [text("coinshoptitle", "Coin shop", pos=(330, 280), size=(600, 44),
                              font=28),
                         text("previewtitle", "Preview", pos=(-150, 10), size=(300, 30),
                              font=18),
                         buy_button(), clear, to_fitting, close, overlay])
    # Every way into the parts panel opens on the shop; the upgrades button on the fitting page.
    for name in ("alamenu1", "openpartsmenu"):
        component(find(doc, name), "Button")["fields"]["onClick"] += OPEN_SHOP
    component(find(doc, "openupgradesmenu"), "Button")["fields"]["onClick"].append(page("show"))
