"""The online boards: the backend component "playfab" with its popup and row templates and the
board pictures, the garage's rankings panel (the scrolling list with its fixed best-time rows,
the score lines, the own-score line, the area button, the text list of the traffic boards and a
button for every board and post), the name menu's field and save buttons, and the daily board
of the crash summary in scenes 1 and 4. Every "playfab" another module builds (the traffic
scenes, the endless results panels) gets the component too.

Runs after menus_garage (module order), which files the name field into the canvas groups; the
field then moves into the name menu."""

from .common import obj, comp, ref, find, child, component

ROW_TAG = "dailytag"
MOPEDS = 32
OPPONENTS = 49   # an opponent board's rows
FIXED_ROWS = 100     # the best-time board asks for 100 rows
SCORE_LINES = 10     # the daily and monthly boards ask for 10
ROW_SPACING = 46
LIST_X, SCORE_X = 170, -250  # the garage panel's list and score-line columns
DARK = [0.1, 0.1, 0.12, 0.85]
BUTTON = [0.14, 0.22, 0.36, 0.9]

# The board pictures: continents as a tinted globe, the country flag, the empty picture.
CONTINENTS = {"af": (0.85, 0.6, 0.15), "an": (0.85, 0.9, 0.95), "as1": (0.85, 0.2, 0.2),
              "eu": (0.15, 0.3, 0.8), "na": (0.2, 0.65, 0.3), "oc": (0.1, 0.7, 0.75),
              "sa": (0.6, 0.3, 0.7)}
PICTURES = list(CONTINENTS) + ["fi", "tyhja"]


def sprite_fields():
    return {name: {"sprite": "board_" + name} for name in PICTURES}


# ---------------------------------------------------------------- pictures

def globe(rgb, w=48, h=32):
    """A round globe in the continent's colour with a lighter band of latitude."""
    px = bytearray()
    cx, cy, r = w / 2, h / 2, h / 2 - 2
    for y in range(h):
        for x in range(w):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= r:
                k = 1.25 if abs(y + 0.5 - cy) < 3 else (0.8 if d > r - 2 else 1.0)
                px += bytes(min(255, int(c * 255 * k)) for c in rgb) + b"\xff"
            else:
                px += b"\x00\x00\x00\x00"
    return (w, h, bytes(px))


def cross_flag(w=48, h=32):
    """White with a blue cross set towards the hoist."""
    px = bytearray()
    for y in range(h):
        for x in range(w):
            blue = 14 <= x < 22 or 12 <= y < 20
            px += bytes((0, 47, 108, 255)) if blue else bytes((250, 250, 250, 255))
    return (w, h, bytes(px))


def textures():
    out = {"board_" + name: globe(rgb) for name, rgb in CONTINENTS.items()}
    out["board_fi"] = cross_flag()
    out["board_tyhja"] = (4, 4, bytes(4 * 4 * 4))
    out.update({"mopedcard%d" % m: moped_card(m) for m in range(MOPEDS)})
    return out


# ---------------------------------------------------------------- templates

def text(name, caption="", pos=(0, 0), size=(300, 40), font=20, align="MiddleLeft", active=True):
    return obj(name, pos=(pos[0], pos[1], 0), active=active,
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment=align)])


def loading_template():
    """The backend's popup: a dimmed card with its text in child 0; it goes by itself after a
    while, unless a board comes first."""
    return {"object": obj(
        "backendpopup",
        text("loadingtext", "Loading...", size=(400, 60), font=26, align="MiddleCenter"),
        comps=[comp("RectTransform", size=[460, 140]),
               comp("Image", color=[0.05, 0.05, 0.08, 0.9]),
               comp("timerr", timerrr=1500)])}


def rankbutton_template():
    """One board row: child 0 the plain rows' text, child 1 the flag rows' text, child 2 the
    flag; pressing it opens the row's player."""
    return {"object": obj(
        "rankbutton",
        text("plaintext", pos=(0, 0), size=(460, 40), font=18),
        text("flagtext", pos=(30, 0), size=(400, 40), font=18),
        obj("flag", pos=(-205, 0, 0),
            comps=[comp("RectTransform", size=[48, 32]),
                   comp("Image", sprite={"sprite": "board_tyhja"})]),
        id="rankbutton", tag=ROW_TAG,
        comps=[comp("RectTransform", size=[480, 42]), comp("Image", color=[0.2, 0.2, 0.26, 0.8]),
               comp("Button", onClick=[{"target": ref("rankbutton"), "component": "rankbuttoniaa",
                                        "method": "clickmee"}]),
               comp("rankbuttoniaa")])}


def templates():
    return {"loading": loading_template(), "rankbutton": rankbutton_template()}


def backend_component(**fields):
    return comp("playfaboma", loading={"template": "loading"},
                rankbutton={"template": "rankbutton"}, **sprite_fields(), **fields)


def give_component(o, **fields):
    """A "playfab" built elsewhere: the component with its templates and pictures."""
    if component(o, "playfaboma") is None:
        o.setdefault("components", []).append(backend_component(**fields))


def dress_templates(templates):
    for name in ("endlessmenu", "endlessmenu2"):
        doc = templates.get(name)
        if not doc:
            continue
        root = doc["object"]
        holder = find(root, "playfab")
        give_component(holder if holder is not None else root)
        if find(root, "rankingtext") is None:
            child(root, text("rankingtext", "", (0, -40), (500, 400), 20, "UpperLeft"))


# ---------------------------------------------------------------- score lines

def score_lines(prefix, x, top, step=34):
    """Ten score lines, hidden until a board fills them, each with its text in child 0."""
    return [obj("%s%d" % (prefix, n), text("line", size=(320, 30), font=18),
                id="%s%d" % (prefix, n), active=False, pos=(x, top - step * n, 0),
                comps=[comp("RectTransform", size=[320, 30])])
            for n in range(SCORE_LINES)]


def line_refs(prefix):
    return [ref("%s%d" % (prefix, n)) for n in range(SCORE_LINES)]


# ---------------------------------------------------------------- the garage

def board_button(name, caption, pos, method, size=(210, 44)):
    return obj(name, text("label", caption, size=size, font=18, align="MiddleCenter"),
               pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=BUTTON),
                      comp("Button", onClick=[{"target": ref("playfab"),
                                               "component": "playfaboma", "method": method}])])


def code_button(name, caption, pos, code, size=(210, 44)):
    return obj(name, text("label", caption, size=size, font=18, align="MiddleCenter"),
               pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=BUTTON),
                      comp("Button", onClick=[{"target": ref(name), "component": "showoptions2",
                                               "method": "showopti"}]),
                      comp("showoptions2", shownumber=code)])


# The menu's boards by their codes, on the left.
CODE_BUTTONS = [("boardwheelie", "Wheelie top", 66), ("boardtotalexp", "Total exp", 6601),
                ("boardacademy", "Academy", 6602), ("boardtimeattack", "Time attack", 6603),
                ("boarddaily", "Daily scores", 6605), ("boardsave", "Save my scores", 559)]
# The entries no component calls, on the right: posts with the board they show, the flag
# boards, the delayed traffic boards and the list's top.
ENTRY_BUTTONS = [("postwheelie", "Post wheelie", "savetaleaderboard2"),
                 ("postendo", "Post stoppie", "savetaleaderboard20"),
                 ("postacademy", "Post academy", "savetaleaderboard200"),
                 ("postbesttime", "Best times", "savetaleaderboard2b"),
                 ("postwheelieflags", "Wheelie world", "savetaleaderboard555"),
                 ("boardexp", "Exp world", "gotoleadernow4"),
                 ("boardstuntarea", "Stunt area", "gotoleadernow41"),
                 ("boarddailyagain", "Daily top", "eiteemtnnn"),
                 ("boardmonthly", "Monthly times", "aeiteemtnnn"),
                 ("boardtraffic", "Traffic board", "eiteemtnnn2"),
                 ("boardlava", "Lava board", "eiteemtnnn2c"),
                 ("savescoresagain", "Save scores", "savetaleaderboardit"),
                 ("listtop", "List top", "scrolltooup")]


def fixed_rows():
    """The best-time board's rows: hidden until it writes them, text in child 0."""
    return [obj("time8row%d" % n, text("rowtext", size=(460, 40), font=18), tag=ROW_TAG,
                active=False,
                comps=[comp("RectTransform", size=[480, 42]),
                       comp("Image", color=[0.16, 0.16, 0.22, 0.8])])
            for n in range(FIXED_ROWS)]


def ranking_panel_children():
    """Left to right: the menu's board buttons and the area button; the score lines with the
    traffic boards' text list under them; the scrolling list; the entry buttons."""
    content = obj("rankingcontent", *fixed_rows(), id="rankingcontent", pos=(0, 250, 0),
                  comps=[comp("RectTransform", size=[500, 500], pivot=[0.5, 1]),
                         comp("VerticalLayout", spacing=ROW_SPACING, padding=6)])
    scroll = obj("Scroll Viewranking", content, pos=(LIST_X, -10, 0), id="scrollviewranking",
                 comps=[comp("RectTransform", size=[520, 500]),
                        comp("Image", color=[0.06, 0.06, 0.08, 0.9]),
                        comp("ScrollRect", content=ref("rankingcontent"))])
    area = obj("areabutton", text("globaltext", "Area: Global", size=(190, 44), font=18,
                                  align="MiddleCenter"),
               pos=(-540, -290, 0), id="areabutton",
               comps=[comp("RectTransform", size=[190, 44]), comp("Image", color=BUTTON),
                      comp("Button", onClick=[{"target": ref("playfab"),
                                               "component": "playfaboma",
                                               "method": "localiksi"}])])
    left = [code_button(n, c, (-540, 250 - 56 * k), code, size=(190, 46)) for k, (n, c, code)
            in enumerate(CODE_BUTTONS)]
    right = [board_button(n, c, (540, 290 - 44 * k), m, size=(190, 40)) for k, (n, c, m)
             in enumerate(ENTRY_BUTTONS)]
    lines = obj("dailyscorelines", *score_lines("dailyline", 0, 200, 30),
                pos=(SCORE_X, 0, 0), comps=[comp("RectTransform", size=[10, 10])])
    return [scroll, area, *left, *right,
            text("mydailyscore", "", (LIST_X, 280), (500, 40), 22, "MiddleCenter"),
            text("dailyleaderotsikko", "", (SCORE_X, 240), (320, 40), 24, "MiddleCenter"),
            text("pistetaulu", "", (SCORE_X, -200), (320, 220), 16, "UpperLeft"),
            lines]


def name_menu(doc):
    """The name field and its two saves, in the name menu."""
    field = None
    parent = _parent_of(doc, "InputFieldname")
    if parent is not None:
        kids = parent["children"]
        field = kids.pop(next(i for i, o in enumerate(kids) if o["name"] == "InputFieldname"))
        field["position"] = [0, 60, 0]
    menu = find(doc, "namemenu")
    child(menu, *([field] if field else []),
          text("namemenutitle", "Choose your rider name", (0, 120), (500, 50), 26,
               "MiddleCenter"),
          board_button("savenamebutton", "Save and show board", (-130, -40), "savename",
                       size=(240, 54)),
          board_button("savename2button", "Save", (130, -40), "savename2", size=(240, 54)))


def _parent_of(doc, name):
    stack = list(doc["objects"])
    while stack:
        o = stack.pop()
        for c in o.get("children", []):
            if c.get("name") == name:
                return o
            stack.append(c)
    return None


def dress_garage(doc):
    panel = find(doc, "dailyrankingmenu")
    component(panel, "RectTransform")["fields"]["size"] = [1280, 720]
    child(panel, *ranking_panel_children())
    name_menu(doc)
    doc["objects"].append(obj("playfab", id="playfab", comps=[backend_component(
        rankingcontent=ref("rankingcontent"), scoreobjektit=line_refs("dailyline"),
        enemyname=["Rival"] * OPPONENTS, enemymopo=[0] * OPPONENTS,
        enemyscore=[3000] * OPPONENTS,
        mopokuvat=[{"sprite": "mopedcard%d" % m} for m in range(MOPEDS)])]))
    player_card(doc)
    child(find(doc, "settingmenu"),
          board_button("cloudsavebutton", "Cloud save coins", (-420, -140),
                       "reggausfabiinjatallennus", size=(220, 50)),
          board_button("cloudrestorebutton", "Cloud restore coins", (-420, -200),
                       "loginfabiinjalataus", size=(220, 50)),
          board_button("publishcardbutton", "Publish my card", (420, -140), "aloitatasta",
                       size=(220, 50)))
    child(find(doc, "levelwindow"),
          board_button("competitionbutton", "Competition", (120, -250),
                       "loginjalataavastukset", size=(200, 56)),
          board_button("competitionbutton2", "Competition 2", (360, -250),
                       "loginjalataavastukset2", size=(200, 56)))


def player_card(doc):
    """The card a board row opens: the player's moped picture and records; its name line stays
    empty."""
    child(find(doc, "playerstats"),
          text("otherplayername", "", (0, 250), (500, 40), 24, "MiddleCenter"),
          obj("otherplayermoped", pos=(0, 100, 0),
              comps=[comp("RectTransform", size=[288, 192]),
                     comp("Image", sprite={"sprite": "mopedcard0"})]),
          text("otherplayerwheelielabel", "Longest wheelie", (-140, -40), (260, 40), 22),
          text("otherplayerwheelie", "", (140, -40), (200, 40), 22),
          text("otherplayerendolabel", "Longest stoppie", (-140, -100), (260, 40), 22),
          text("otherplayerendo", "", (140, -100), (200, 40), 22))


# ---------------------------------------------------------------- rides

CRASH_BOARD_SCENES = (1, 4)


def dress_ride(doc, index):
    if index in CRASH_BOARD_SCENES:
        summary = find(doc, "playcontinueparent")
        if summary is not None:
            child(summary, text("dailyleaderotsikko", "", (0, 190), (500, 40), 24,
                                "MiddleCenter"),
                  *score_lines("dailyline", 0, 170, 30))
            doc["objects"].append(obj("playfab", id="playfab", comps=[backend_component(
                scoreobjektit=line_refs("dailyline"))]))
            return
    holder = find(doc, "playfab")
    if holder is not None:
        give_component(holder)


# ---------------------------------------------------------------- the player card

DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]  # 3 x 5 cells, row by row


def moped_card(number, w=96, h=64):
    """A moped picture for the card: two wheels, the body in the moped's own hue, and its
    number in the top left corner."""
    hue = (number * 0.137) % 1.0
    body = tuple(int(255 * c) for c in _hue(hue))
    px = [[(36, 38, 46, 255)] * w for _ in range(h)]

    def put(x, y, rgba):
        if 0 <= x < w and 0 <= y < h:
            px[y][x] = rgba

    for cx in (24, 72):  # wheels
        for y in range(h):
            for x in range(w):
                d = ((x - cx) ** 2 + (y - 46) ** 2) ** 0.5
                if 7 <= d <= 11:
                    put(x, y, (20, 20, 22, 255))
    for y in range(30, 42):  # body and seat
        for x in range(22, 76):
            if y > 34 or 36 <= x <= 60:
                put(x, y, body + (255,))
    for y in range(18, 34):  # front fork and bar
        put(70 + (34 - y) // 4, y, (190, 190, 200, 255))
    text = str(number)
    for k, ch in enumerate(text):
        cells = DIGITS[int(ch)]
        for i, c in enumerate(cells):
            if c == "1":
                for dy in range(3):
                    for dx in range(3):
                        put(4 + k * 12 + (i % 3) * 3 + dx, 4 + (i // 3) * 3 + dy, (250, 250, 250, 255))
    return (w, h, b"".join(bytes(p) for row in px for p in row))


def _hue(h):
    i = int(h * 6)
    f = h * 6 - i
    q, t = 1 - f, f
    return [(1, t, 0), (q, 1, 0), (0, 1, t), (0, q, 1), (t, 0, 1), (1, 0, q)][i % 6]
