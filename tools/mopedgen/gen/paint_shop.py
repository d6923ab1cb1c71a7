"""The paint shop: the paintable pieces of every moped (one piece per paint tag, with mesh
colliders that the paint staging switches on), the paint place the pieces are laid out under,
the paint tools (spray can, decals, special finishes), the paint panel with its piece selectors,
the paint-save panel and the purchase panels of the garage."""

from .common import obj, comp, ref, find, child, component, render_enabled
from .mopeds import MOPEDS
from .window_backdrops import PAINT_SCRIM

ASIDE = (9990, 150, 0)

FINISHES = [(0.8, 0.8, 0.85), (0.85, 0.7, 0.2), (0.7, 0.4, 0.2), (0.1, 0.1, 0.1),
            (0.9, 0.1, 0.5), (0.2, 0.9, 0.4), (0.3, 0.3, 0.9), (0.95, 0.95, 0.6),
            (0.6, 0.1, 0.1), (0.1, 0.6, 0.6), (0.5, 0.5, 0.5), (0.9, 0.5, 0.1),
            (0.4, 0.1, 0.5), (0.95, 0.95, 0.95)]
SPRAY_COLOURS = [(0.9, 0.1, 0.1), (0.1, 0.4, 0.9), (0.1, 0.7, 0.2), (0.95, 0.85, 0.1),
                 (0.1, 0.1, 0.1), (0.95, 0.95, 0.95)]

# The eight piece selectors, in the order of "osat1", and the piece each shows (its child index
# under the paint place once the pieces are laid out).
SELECTORS = [("selectchassispaint", "Frame", 1), ("selectvanne1paint", "Front rim", 2),
             ("selectback", "Swingarm", 0), ("selectbodypaint", "Tank", 3),
             ("selectlokari", "Fender", 4), ("selectvanne2paint", "Rear rim", 5),
             ("selecttapit", "Pegs", 6), ("selectratas", "Sprocket", 7)]


def materials():
    out = {"mopedframe": (0.18, 0.18, 0.2), "mopedrimface": (0.75, 0.75, 0.78),
           "spraycanbody": (0.3, 0.3, 0.32), "spraycolour": (0.9, 0.1, 0.1)}
    for n, row in enumerate(MOPEDS):
        # Lacquered paint: a clear coat's sharp gloss over the colour.
        out["mopedbody%d" % n] = {"color": list(row[-1]) + [1], "roughness": 0.4, "clearcoat": 1}
    for n, rgb in enumerate(FINISHES):
        out["specialfinish%d" % n] = rgb
    return out


# ---------------------------------------------------------------- the pieces of the mopeds

def collider():
    return dict(comp("MeshCollider"), enabled=False)


def renderer(mesh, material):
    if not render_enabled():
        return []
    return [comp("MeshFilter", mesh={"mesh": mesh}),
            comp("MeshRenderer", material={"material": material})]


def piece(name, tag, mesh, material, pos, scale, detail, rot=None):
    """A paintable piece: its own mesh collider, and one detail child with a mesh collider."""
    name_, dmesh, dpos, dscale = detail
    return obj(name, obj(name_, pos=dpos, scale=dscale,
                         comps=renderer(dmesh, material) + [collider()]),
               tag=tag, pos=pos, rot=rot, scale=scale,
               comps=renderer(mesh, material) + [collider()])


def moped_pieces(n):
    """The pieces the moped itself carries: frame, tank, pegs and rear sprocket. The stock fender
    and the rims come with the garage's stock pieces."""
    base, radius = MOPEDS[n][9], MOPEDS[n][8]
    half = base / 2
    body = "mopedbody%d" % n
    return {
        "chassis": piece("chassis", "chassis", "box", "mopedframe", (0, 0.42, 0),
                         (0.07, 0.07, base * 0.75),
                         ("framebrace", "box", (0, 0.08, half * 0.4), (0.06, 0.24, 0.06)),
                         rot=(-8, 0, 0)),
        "tankki": piece("tankki", "tankki", "box", body, (0, 0.08, 0.05), (0.28, 0.15, 0.38),
                        ("tankcap", "cylinder", (0, 0.55, 0.1), (0.25, 0.15, 0.2))),
        "tapit": piece("tapit", "tapit", "box", "mopedframe", (0, 0.3, 0.08), (0.5, 0.03, 0.04),
                       ("pegrubber", "box", (0, 0.6, 0), (1.05, 0.6, 1.3))),
        "ratas2": piece("ratas2", "ratas2", "cylinder", "mopedframe", (0.12, radius, -half),
                        (0.22, 0.01, 0.22), ("sprocketteeth", "wheel", (0, 0, 0), (0.1, 0.6, 0.1)),
                        rot=(0, 0, 90)),
    }


def with_colliders(o, children=True):
    o.setdefault("components", []).append(collider())
    if children:
        for c in o.get("children", []):
            c.setdefault("components", []).append(collider())


def tagged(root, tag):
    stack, out = [root], []
    while stack:
        o = stack.pop()
        if o.get("tag") == tag:
            out.append(o)
        stack.extend(o.get("children", []))
    return out


def dress_moped(n, root):
    main = root["children"][0]
    assert main["name"] == "MainBody"
    pieces = moped_pieces(n)
    child(main, pieces["chassis"], pieces["tapit"], pieces["ratas2"])
    # The tank sits where a fitted tank cover goes, so a fitting replaces it.
    cover = find(main, "katteidenpaikka")
    if cover is None:
        pieces["tankki"]["position"] = [0, 0.8, MOPEDS[n][9] * 0.15]
    child(cover or main, pieces["tankki"])
    swingarm = find(root, "swingarm")
    swingarm["tag"] = "swingarm"
    with_colliders(swingarm, children=False)
    for fender in tagged(root, "lokari"):
        with_colliders(fender)
    # The front rim's model is the "rim" piece, the rear's the "vannekeha" piece.
    for wheel, tag in (("WheelFront1", "rim"), ("WheelBack1", "vannekeha")):
        rim = tagged(find(root, wheel), "etuvanne" if tag == "rim" else "takavanne")[0]
        model = rim["children"][0]
        model["tag"] = tag
        with_colliders(model, children=False)


PAINT_TAGS = {"etuvanne": "rim", "takavanne": "vannekeha"}


def dress_templates(templates):
    for n in range(len(MOPEDS)):
        dress_moped(n, templates["mopo%d" % n]["object"])
    # Fitted rims, tanks and fenders replace a stock piece that carries a paint tag: they carry
    # it too, so the pieces keep their places when the moped is laid out for painting.
    for name, doc in templates.items():
        if name.startswith("mopo"):
            continue
        root = doc["object"]
        tag = root.get("tag")
        if tag in PAINT_TAGS and root.get("children"):
            model = root["children"][0]
            model["tag"] = PAINT_TAGS[tag]
            with_colliders(model, children=False)
        elif tag in ("tankki", "lokari"):
            with_colliders(root)


# ---------------------------------------------------------------- the garage's paint objects

def text(name, caption, pos, size=(300, 40), font=20, id=None):
    return obj(name, pos=(pos[0], pos[1], 0), id=id,
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def button(name, caption, pos, size, target, cls, method, arg=None, colour=(0.1, 0.1, 0.12, 0.85),
           extra=(), interactable=True, font=18):
    b = {"target": ref(target), "component": cls, "method": method}
    if arg is not None:
        b["arg"] = arg
    return obj(name, text("label", caption, (0, 0), size, font), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=list(colour)),
                      comp("Button", onClick=[b], interactable=interactable)] + list(extra))


def menu_button(name, caption, pos, size, code, method="showopti", colour=(0.1, 0.1, 0.12, 0.85)):
    """A button with its own menu dispatcher of that code."""
    return button(name, caption, pos, size, name, "showoptions2", method, colour=colour,
                  extra=[comp("showoptions2", shownumber=code)])


def slide_in():
    return comp("Animation", playAutomatically=False, clips=[{
        "name": "slidein", "loop": False,
        "keys": [{"time": 0, "scale": [0.85, 0.85, 1]}, {"time": 0.3, "scale": [1, 1, 1]}]}])


def paint_tools():
    can = obj("spraycan", obj("spraynozzle", pos=(0, 0.6, 0), comps=[comp(
        "ParticleSystem", playOnAwake=True, looping=True, rateOverTime=40, startLifetime=0.6,
        startSpeed=1.5, startSize=0.5, coneAngle=12, direction=[0, 0, 1])] if render_enabled()
        else []), scale=(0.12, 0.2, 0.12),
              comps=([comp("MeshFilter", mesh={"mesh": "cylinder"}),
                      comp("MeshRenderer", materials=[{"material": "spraycanbody"},
                                                      {"material": "spraycolour"}])]
                     if render_enabled() else []))
    spray = obj("spraytool", obj("sprayholder", can), active=False)
    decals = obj("decaltool", obj("decalsample", rot=(0, 180, 0), scale=(0.4, 0.4, 1),
                                  comps=renderer("quad", "mopedrimface")), active=False)
    finishes = [obj("finish%d" % k, scale=(0.3, 0.3, 0.3), active=False,
                    comps=renderer("sphere", "specialfinish%d" % k)) for k in range(len(FINISHES))]
    special = obj("specialpaint", *finishes, active=False)
    return [spray, decals, special]


def selectors():
    row1 = [button(name, caption, (-560, 220 - k * 62), (180, 54), name, "valitseosa", "valitse",
                   interactable=False,
                   extra=[comp("valitseosa", paikka=ref("maalauspaikka"), osa=shown)])
            for k, (name, caption, shown) in enumerate(SELECTORS)]
    row2 = [button("helmetselect%d" % k, "Helmet %d" % (k + 1), (-560, 220 - k * 62), (180, 54),
                   "helmetselect%d" % k, "valitseosa", "valitse",
                   extra=[comp("valitseosa", paikka=ref("helmetparent"), osa=k)])
            for k in range(4)]
    return (obj("osat1", *row1, comps=[comp("RectTransform", size=[200, 520])]),
            obj("osat2", *row2, comps=[comp("RectTransform", size=[200, 520])]))


def paint_panel_content():
    osat1, osat2 = selectors()
    return [
        text("painttip", "Pick a piece, then paint it", (0, 300), (500, 40), 24),
        osat1, osat2,
        menu_button("paintdone", "Done", (540, -300), (180, 56), 3, "hideoptions",
                    colour=(0.1, 0.45, 0.15, 0.9)),
        menu_button("paintrider", "Rider", (340, -300), (180, 56), 555),
        menu_button("painthelmet", "Helmet", (140, -300), (180, 56), 22213),
    ]


def paint_save_panel():
    rows = []
    for k, (method, title, numbers) in enumerate(
            [("paint1", "Body", (3, 8, 11)), ("paint2", "Rims", (2, 7, 10)),
             ("paint3", "Frame", (1, 9, 11))]):
        rows.append(text("paintrow%d" % k, title, (-150, 80 - k * 60), (100, 40)))
        for j, number in enumerate(numbers):
            rows.append(button("%sbutton%d" % (method, number), "Paint %d" % number,
                               (-40 + j * 100, 80 - k * 60), (90, 44), "paintsave", "savepaint",
                               method, arg=number))
    return obj("paintsave", text("paintsavetitle", "Paint job", (0, 150)),
               text("paintprice", "0", (0, 120), id="paintprice"), *rows,
               button("paintsavebuy", "Save paint", (-80, -130), (150, 50), "paintsave",
                      "savepaint", "savepainttomopo", colour=(0.1, 0.45, 0.15, 0.9)),
               button("paintsaveclear", "Clear", (80, -130), (150, 50), "paintsave",
                      "savepaint", "clear"),
               button("paintsavereset", "Stored", (0, -190), (150, 44), "paintsave",
                      "savepaint", "loadmopo"),
               pos=(420, 60, 0), id="paintsave",
               comps=[comp("RectTransform", size=[420, 420]),
                      comp("Image", color=[0.1, 0.1, 0.12, 0.8]), comp("savepaint")])


def spray_window():
    """The spray window of the decal screen: colours, cans, spray size, decals and finishes."""
    colours = [button("spraycolour%d" % k, "", (-230 + k * 70, 120), (60, 60), "spraycolour%d" % k,
                      "showoptions2", "maaliharmaa", colour=list(rgb) + [1],
                      extra=[comp("showoptions2", shownumber=0)])
               for k, rgb in enumerate(SPRAY_COLOURS)]
    cans = [button("spraycan%d" % k, "Can %d" % (k + 1), (-200 + k * 130, 40), (120, 50),
                   "spraycan%d" % k, "showoptions2", "showpaintbuywindow", arg=k,
                   extra=[comp("showoptions2", shownumber=0)]) for k in range(4)]
    def tool(name, caption, x, y, method):
        return button(name, caption, (x, y), (130, 50), name, "showoptions2", method,
                      extra=[comp("showoptions2", shownumber=0)])
    tools = obj("spraytools", *colours, *cans,
                tool("decalmode", "Decals", -200, -40, "valitsedecal"),
                tool("decaltake", "Take decal", -60, -40, "ostadecalnyt"),
                tool("specialopen", "Finishes", 80, -40, "avaaspecialmenu"),
                tool("decalsmaller", "Smaller", 220, -40, "pienennadecal"),
                active=False, comps=[comp("RectTransform", size=[600, 300])])
    return obj("spraymenu2", tools, comps=[comp("RectTransform", size=[600, 300]),
                                           comp("spraymenu")])


def spray_size():
    """The spray size of the decal screen: the size button, with two marks of the chosen size."""
    def mark(name, x):
        return obj(name, pos=(x, 40, 0), comps=[comp("RectTransform", size=[40, 40]),
                                                comp("Image", color=[0.5, 0.5, 0.5, 1])])
    return obj("spraysize", mark("selectspraysize1", -30), mark("selectspraysize2", 30),
               button("spraybigger", "Bigger spray", (0, -20), (160, 50), "spraybigger",
                      "showoptions2", "isonnadecal", extra=[comp("showoptions2", shownumber=0)]),
               active=False, comps=[comp("RectTransform", size=[200, 140])])


def decal_turns():
    def turn(name, caption, x, method):
        return button(name, caption, (x, -110), (130, 50), name, "showoptions2", method,
                      extra=[comp("showoptions2", shownumber=0)])
    return obj("decalturns", turn("decalturn", "Turn", -70, "kaannadecal"),
               turn("decalflip", "Flip", 70, "flippaadecal"), active=False,
               comps=[comp("RectTransform", size=[300, 80])])


def can_panel():
    return obj("buypaintmenu", text("buypainttitle", "Take this can?", (0, 60)),
               button("buypaintnow", "Take", (-80, -40), (140, 50), "buypaintnow",
                      "showoptions2", "ostamaalinyt", colour=(0.1, 0.45, 0.15, 0.9),
                      extra=[comp("showoptions2", shownumber=0)]),
               menu_button("buypaintclose", "Close", (80, -40), (140, 50), 333, "hideoptions"),
               pos=ASIDE, comps=[comp("RectTransform", size=[420, 220]),
                                 comp("Image", color=[0.1, 0.1, 0.12, 0.92])])


def special_panel_content():
    out = [button("finishbutton%d" % k, "", (-240 + (k % 7) * 80, 60 - (k // 7) * 80), (64, 64),
                  "finishbutton%d" % k, "showoptions2", "ostaspecialpaintnyt", arg=k,
                  colour=list(rgb) + [1], extra=[comp("showoptions2", shownumber=0)])
           for k, rgb in enumerate(FINISHES)]
    out.append(button("specialclose", "Close", (0, -130), (140, 50), "specialclose",
                      "showoptions2", "suljespecial", extra=[comp("showoptions2", shownumber=0)]))
    return out


def painthelp_template():
    # Its close button takes the hint away (code 12 removes the button's parent: the hint).
    return {"object": obj("painthelp", text("painthelptext",
                                            "Tap a piece on the left, then spray it", (0, 20),
                                            (560, 40), 22),
                          menu_button("painthelpclose", "Got it", (0, -40), (140, 50), 12,
                                      "hideoptions"),
                          comps=[comp("RectTransform", size=[600, 140]),
                                 comp("Image", color=[0.1, 0.1, 0.12, 0.92])])}


def templates():
    return {"painthelp": painthelp_template()}


def dress_garage(doc):
    doc["objects"].append(obj("maalauspaikka", id="maalauspaikka"))
    doc["objects"].append(obj("Particles", pos=(-0.6, 1.0, -0.8), comps=[comp(
        "ParticleSystem", playOnAwake=False, rateOverTime=30, startSize=0.1)]
        if render_enabled() else []))
    tools = find(doc, "maalaamo")
    tools["position"] = [-0.6, 0.9, -0.8]
    tools["children"] = paint_tools()

    paintmenu = find(doc, "paintmenu")
    # Dark where its selectors and buttons stand, over the garage's own buttons (which it
    # keeps from being pressed), and see-through over the laid-out pieces.
    paintmenu["components"] = [comp("RectTransform", size=[1280, 720]),
                               comp("Image", sprite={"sprite": PAINT_SCRIM},
                                    color=[0.07, 0.08, 0.11, 1]),
                               slide_in()]
    child(paintmenu, *paint_panel_content())

    canvas = find(doc, "Canvas")
    child(canvas, can_panel())
    child(find(doc, "buyspecialpaintmenu"), *special_panel_content())
    child(find(doc, "decalsmenu"), spray_window())
    child(canvas, obj("joystickparent", spray_size(), decal_turns(),
                      comps=[comp("RectTransform", size=[400, 200])], pos=(-420, 120, 0)))
    paint_group = find(doc, "paintgroup")
    child(paint_group, paint_save_panel(),
          menu_button("paintdecalshop", "Decal shop", (-420, -300), (180, 56), 333))
