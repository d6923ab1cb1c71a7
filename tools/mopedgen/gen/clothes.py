"""The rider's clothes: the clothes tables (gloves, jeans, boots, jackets, visors, helmet
designs), the outfit pictures, the rider's body as one mesh of five parts (skin, jacket, gloves,
jeans, boots) and the four helmet models with their visors; the clothes component "clothes" in
the garage and every ride; the garage's rider, its helmet stand and the rider shop."""

from .common import obj, comp, ref, find, child, component, render_enabled
from . import visual_rider

GLOVES = [(0.1, 0.1, 0.1), (0.6, 0.1, 0.1), (0.9, 0.75, 0.2), (0.2, 0.4, 0.8), (0.9, 0.9, 0.9)]
JEANS = [(0.15, 0.25, 0.45), (0.1, 0.1, 0.12), (0.4, 0.35, 0.3), (0.55, 0.6, 0.65),
         (0.3, 0.1, 0.1)]
BOOTS = [(0.2, 0.12, 0.08), (0.08, 0.08, 0.08), (0.85, 0.85, 0.85), (0.5, 0.1, 0.1),
         (0.3, 0.35, 0.2)]
JACKETS = [(0.2, 0.22, 0.26), (0.75, 0.1, 0.1), (0.1, 0.45, 0.2), (0.9, 0.55, 0.1),
           (0.35, 0.2, 0.5)]
VISORS = [(0.1, 0.1, 0.12), (0.2, 0.35, 0.6), (0.75, 0.55, 0.1), (0.6, 0.6, 0.65),
          (0.55, 0.1, 0.15)]
DESIGNS = [(0.9, 0.9, 0.9), (0.1, 0.1, 0.1), (0.8, 0.1, 0.1), (0.1, 0.3, 0.8), (0.95, 0.8, 0.1),
           (0.1, 0.6, 0.3), (0.95, 0.45, 0.1), (0.5, 0.2, 0.6), (0.4, 0.75, 0.9), (0.6, 0.6, 0.6)]
SKIN = (0.86, 0.68, 0.55)

ROWS = [("gloves", GLOVES), ("jeans", JEANS), ("boots", BOOTS), ("jacket", JACKETS),
        ("visor", VISORS), ("helmetdesign", DESIGNS)]
ROW_TITLES = ["Gloves", "Jeans", "Boots", "Jacket", "Visor", "Helmet"]
HELMET_NAMES = ["Open face", "Full face", "Cross", "Racer"]

# Outfits laid over the jacket: outfit 0 is no outfit (a plain picture), 1.. are patterns.
OUTFITS = ["plain", "stripes", "checks", "racing", "stars"]


def table(name, rows):
    return [{"material": "%s%d" % (name, n)} for n in range(len(rows))]


def materials():
    out = {"riderskin": SKIN}
    for name, rows in ROWS:
        for n, rgb in enumerate(rows):
            if name == "visor":
                out["%s%d" % (name, n)] = {"color": list(rgb) + [0.7], "transparent": True}
            else:
                out["%s%d" % (name, n)] = rgb
    return out


# ---------------------------------------------------------------- pictures

def outfit_picture(kind, size=64):
    """An outfit pattern in white and grey, tinted by the jacket colour underneath."""
    px = bytearray()
    for y in range(size):
        for x in range(size):
            if kind == "plain":
                v = 255
            elif kind == "stripes":
                v = 255 if (y // 8) % 2 == 0 else 90
            elif kind == "checks":
                v = 255 if ((x // 8) + (y // 8)) % 2 == 0 else 70
            elif kind == "racing":
                v = 60 if abs(x - size // 2) < 6 or abs(x - size // 2 - 12) < 3 else 255
            else:  # stars: dots on a grid
                cx, cy = (x % 16) - 8, (y % 16) - 8
                v = 60 if cx * cx + cy * cy < 10 else 255
            px += bytes((v, v, v, 255))
    return (size, size, bytes(px))


def textures():
    return {"outfit%d" % n: outfit_picture(kind) for n, kind in enumerate(OUTFITS)}


# ---------------------------------------------------------------- meshes

def part(shape, pos, scale, sub, rot=(0, 0, 0)):
    return {"shape": shape, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "subMesh": sub}


SKIN_SLOT, JACKET_SLOT, GLOVE_SLOT, JEANS_SLOT, BOOT_SLOT = range(5)


def seated_rider():
    """The ride rider as it sits on the moped: leaning to the grips, feet on the pegs."""
    parts = [part("sphere", (0, 1.1, 0.04), (0.2, 0.22, 0.2), SKIN_SLOT),
             part("cylinder", (0, 0.98, 0.02), (0.08, 0.04, 0.08), SKIN_SLOT),
             part("capsule", (0, 0.76, 0.06), (0.36, 0.2, 0.24), JACKET_SLOT, rot=(15, 0, 0))]
    for x in (-1, 1):
        parts += [part("capsule", (x * 0.25, 0.78, 0.33), (0.1, 0.3, 0.1), JACKET_SLOT,
                       rot=(124, 0, 0)),
                  part("sphere", (x * 0.3, 0.6, 0.6), (0.09, 0.09, 0.11), GLOVE_SLOT),
                  part("capsule", (x * 0.13, 0.53, 0.16), (0.14, 0.18, 0.15), JEANS_SLOT,
                       rot=(92, 0, 0)),
                  part("capsule", (x * 0.17, 0.31, 0.3), (0.12, 0.22, 0.12), JEANS_SLOT,
                       rot=(7, 0, 0)),
                  part("box", (x * 0.18, 0.06, 0.32), (0.1, 0.1, 0.22), BOOT_SLOT)]
    parts.append(part("box", (0, 0.55, 0), (0.32, 0.14, 0.22), JEANS_SLOT))
    return {"generate": "parts", "parts": parts}


def standing_rider():
    """The garage's rider, standing beside the moped."""
    parts = [part("sphere", (0, 1.66, 0), (0.21, 0.23, 0.21), SKIN_SLOT),
             part("cylinder", (0, 1.53, 0), (0.08, 0.05, 0.08), SKIN_SLOT),
             part("capsule", (0, 1.28, 0), (0.38, 0.28, 0.24), JACKET_SLOT),
             part("box", (0, 0.98, 0), (0.32, 0.14, 0.22), JEANS_SLOT)]
    for x in (-1, 1):
        parts += [part("capsule", (x * 0.25, 1.2, 0), (0.1, 0.27, 0.1), JACKET_SLOT,
                       rot=(0, 0, x * 6)),
                  part("sphere", (x * 0.28, 0.88, 0), (0.09, 0.11, 0.09), GLOVE_SLOT),
                  part("capsule", (x * 0.1, 0.52, 0), (0.14, 0.26, 0.14), JEANS_SLOT),
                  part("box", (x * 0.1, 0.06, 0.05), (0.12, 0.1, 0.26), BOOT_SLOT)]
    return {"generate": "parts", "parts": parts}


def meshes():
    out = {"riderseated": seated_rider(), "riderstanding": standing_rider()}
    for k in range(4):
        out["helmetshell%d" % k] = visual_rider.helmet_shell(k)
        out["helmetvisor%d" % k] = visual_rider.helmet_visor(k)
    return out


# ---------------------------------------------------------------- riders and helmets

def body_renderer(mesh, jacket=0, gloves=0, jeans=0, boots=0):
    if not render_enabled():
        return []
    slots = ["riderskin", "jacket%d" % jacket, "gloves%d" % gloves, "jeans%d" % jeans,
             "boots%d" % boots]
    return [comp("MeshFilter", mesh={"mesh": mesh}),
            comp("MeshRenderer", materials=[{"material": m} for m in slots])]


def mesh_renderer(mesh, material):
    if not render_enabled():
        return []
    return [comp("MeshFilter", mesh={"mesh": mesh}),
            comp("MeshRenderer", material={"material": material})]


def helmet_models(prefix, shown=1, ids=False):
    """Children 0..3 of a helmet holder: the four helmet models, each with its visor as child 0."""
    out = []
    for k in range(4):
        visor = obj("%svisor%d" % (prefix, k), comps=mesh_renderer("helmetvisor%d" % k, "visor0"),
                    id=("%svisor%d" % (prefix, k)) if ids else None)
        out.append(obj("%s%d" % (prefix, k), visor, active=(k == shown),
                       comps=mesh_renderer("helmetshell%d" % k, "helmetdesign0")))
    return out


def dress_rider(rider):
    """The ride rider's body (child 1 of "Player") as the five-part mesh, and the helmet holder
    "helmet" with the four models."""
    skin = rider["children"][1]
    assert skin["name"] == "Skin_Mesh"
    skin.pop("scale", None)
    skin.pop("position", None)
    skin["components"] = body_renderer("riderseated")
    holder = find(rider, "helmet")
    holder["children"] = helmet_models("helmetmodel")


def dress_templates(templates):
    outfits = [{"texture": "outfit%d" % n} for n in range(1, len(OUTFITS))]
    for name, doc in templates.items():
        root = doc["object"]
        rider = find(root, "Player")
        if rider is not None and find(rider, "Skin_Mesh") is not None:
            dress_rider(rider)
        control = component(root, "BikeControl")
        if control is not None:
            control["fields"]["outfitit"] = outfits


def clothes_object(**garage_rider):
    return obj("clothes", comps=[comp("clothesparent",
                                      helmetmaterials=table("helmetdesign", DESIGNS),
                                      visors=table("visor", VISORS),
                                      gloves=table("gloves", GLOVES), jeans=table("jeans", JEANS),
                                      boots=table("boots", BOOTS),
                                      jackets=table("jacket", JACKETS), **garage_rider)])


def dress_ride(doc, index):
    doc["objects"].append(clothes_object())


# ---------------------------------------------------------------- the garage

RIDER_AT = (0.9, 0, 0.6)  # the garage rider beside the stand
HELMET_AT = (1.5, 1.05, 0.2)  # the rider's helmet on its stand beside the rider


def label(text, size=(160, 40), font=18):
    return obj("label", comps=[comp("RectTransform", size=list(size)),
                               comp("Text", text=text, fontSize=font, alignment="MiddleCenter")])


def ui_button(name, caption, pos, size, click, colour=(0.1, 0.1, 0.12, 0.85), extra=(),
              children=(), id=None):
    return obj(name, label(caption, size), *children, pos=(pos[0], pos[1], 0), id=id or name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=list(colour)),
                      comp("Button", onClick=click)] + list(extra))


def click_of(target, component_name, method, arg=None):
    b = {"target": ref(target), "component": component_name, "method": method}
    if arg is not None:
        b["arg"] = arg
    return [b]


def clothes_rows():
    rows = []
    visors = [ref("helmetparentvisor%d" % k) for k in range(4)]
    for t, (name, colours) in enumerate(ROWS):
        y = 230 - t * 70
        items = []
        for n, rgb in enumerate(colours):
            bid = "%sbutton%d" % (name, n)
            items.append(obj(bid, pos=(-330 + n * 62, 0, 0), id=bid, comps=[
                comp("RectTransform", size=[54, 54]),
                comp("Image", color=list(rgb) + [1] if n else [1, 1, 1, 1]),
                comp("Button", onClick=click_of(bid, "buyclothes", "buyme")),
                comp("buyclothes", partnumber=n, parttype=t, price=0, visortarget=visors,
                     helmetparent=ref("helmetparent"), helmettype=1)]))
        items.append(obj("rowtitle", pos=(-480, 0, 0), comps=[
            comp("RectTransform", size=[150, 40]),
            comp("Text", text=ROW_TITLES[t], fontSize=20)]))
        rows.append(obj(name + "row", *items, pos=(0, y, 0),
                        comps=[comp("RectTransform", size=[900, 60])]))
    return rows


def helmet_buttons():
    out = []
    for k in range(4):
        bid = "helmetbutton%d" % k
        marks = [obj("starter", pos=(60, 30, 0), comps=[comp("RectTransform", size=[30, 30]),
                                                       comp("Image", color=[0.95, 0.8, 0.1, 1])]),
                 obj("startertext", pos=(0, -34, 0), comps=[comp("RectTransform", size=[150, 24]),
                                                            comp("Text", text="Starter",
                                                                 fontSize=14)])]
        out.append(ui_button(bid, HELMET_NAMES[k], (300 + (k % 2) * 170, 200 - (k // 2) * 90),
                             (150, 60), click_of(bid, "buyhelmettii", "selectnow"),
                             extra=[comp("buyhelmettii", helmetnumber=k,
                                         helmett7=ref("helmetshelf"))],
                             children=marks))
    return out


def outfit_buttons():
    out = [ui_button("outfitbutton", "Select", (385, -60), (200, 56),
                     click_of("outfitbutton", "buyoutfit", "buynow"),
                     colour=(0.1, 0.45, 0.15, 0.9),
                     extra=[comp("buyoutfit", price=0, playermesh=ref("garageriderskin"),
                                 kuvat=[{"texture": "outfit%d" % n} for n in range(len(OUTFITS))])])]
    for n, kind in enumerate(OUTFITS):
        caption = "No outfit" if n == 0 else kind.capitalize()
        at = (290 + (n % 3) * 95, 40 if n < 3 else -10)
        out.append(ui_button("outfitthumb%d" % n, caption, at, (88, 44),
                             click_of("outfitbutton", "buyoutfit", "selectoutfitt", n)))
    return out


def rider_menu_content():
    confirm = obj("buyupgradesnow2",
                  obj("confirmlabel", comps=[comp("RectTransform", size=[180, 40]),
                                             comp("Text", text="", fontSize=16,
                                                  alignment="MiddleCenter")]),
                  label("Wear again", (180, 40)),
                  pos=(385, -200, 0), id="buyupgradesnow2",
                  comps=[comp("RectTransform", size=[200, 50]),
                         comp("Image", color=[0.1, 0.1, 0.12, 0.85]),
                         comp("Button", onClick=click_of("buyupgradesnow2", "buyclothesnow",
                                                         "ostaosanyt")),
                         comp("buyclothesnow", price=100, helmettype=1)])
    title = obj("ridertitle", pos=(0, 300, 0), comps=[comp("RectTransform", size=[400, 50]),
                                                      comp("Text", text="Rider", fontSize=30,
                                                           alignment="MiddleCenter")])
    return [title] + clothes_rows() + helmet_buttons() + outfit_buttons() + [confirm]


def dress_garage(doc):
    doc["objects"].append(clothes_object(enemyukko=ref("garageriderskin"),
                                         enemyhelmet=ref("helmetparent")))
    # The garage rider, standing by the stand while the rider shop is open.
    riderparent = find(doc, "riderparent")
    esilla = riderparent["children"][0]
    esilla["position"] = list(RIDER_AT)
    esilla["active"] = False
    esilla["rotation"] = [0, 200, 0]
    child(esilla, obj("Skin_Mesh", id="garageriderskin", comps=body_renderer("riderstanding")))
    # The rider's helmet (shown alone in helmet paint mode) and the shop's helmet stand.
    holder = find(doc, "helmetparent")
    holder["id"] = "helmetparent"
    holder["position"] = list(HELMET_AT)
    holder["rotation"] = [0, 200, 0]
    holder["children"] = helmet_models("helmetparent", shown=-1, ids=True)
    doc["objects"].append(obj("helmetstand", pos=(HELMET_AT[0], 0.45, HELMET_AT[2]),
                              scale=(0.12, 0.45, 0.12), comps=mesh_renderer("cylinder",
                                                                            "mopedframe")))
    doc["objects"].append(obj("helmetshelf", *helmet_models("helmetshelf"), id="helmetshelf",
                              pos=(-1.6, 1.1, 1.4), rot=(0, 150, 0)))
    doc["objects"].append(obj("helmetshelfboard", pos=(-1.6, 0.95, 1.4), rot=(0, 150, 0),
                              scale=(0.6, 0.04, 0.35), comps=mesh_renderer("box", "mopedframe")))
    ridermenu = find(doc, "ridermenu")
    child(ridermenu, *rider_menu_content())
