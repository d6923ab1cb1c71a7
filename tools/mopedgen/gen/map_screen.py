"""The garage's ride choice screens: the map screen with a button per map our rides have, the
challenge list of the traffic-challenge levels with their stars, the track list in the levels
window, the loading progress text and bar, and the network track choice of the lobby (build
index 2).

The map screen and the challenge list are parked panels that slide in and out with their own
clips ("open", "close"); the levels window holds the buttons that open them."""

from .common import obj, comp, ref, find, child, PARKED


# Map ids of the map screen, with captions. 6 loads the second ride scene, 7 the lobby, the
# others the main ride's track of that id.
MAPS = [(1, "Town"), (2, "Challenge\nstreet"), (3, "Lap track"), (4, "Harbour"), (5, "Hills"),
        (6, "Second ride"), (7, "Lobby"), (8, "Quarry"), (9, "Airfield"), (10, "Intense"),
        (11, "Park"), (12, "Time attack"), (13, "Docks"), (14, "Forest"), (15, "Stunt road"),
        (16, "Canal"), (17, "Village"), (19, "Daily event")]

CHALLENGE_LEVELS = 100

# The garage track list: the free track and the tracks sold for coins.
TRACKS = [(0, 0, "Free track"), (2, 10000, "Track 2"), (3, 25000, "Track 3"),
          (4, 50000, "Track 4"), (5, 100000, "Track 5")]

LOCKED = [0.45, 0.45, 0.45, 0.8]


def rect(w, h):
    return comp("RectTransform", size=[w, h])


def label(name, text, w, h, size=20, pos=None):
    return obj(name, pos=pos, comps=[rect(w, h), comp("Text", text=text, fontSize=size,
                                                      alignment="MiddleCenter")])


def slide_clips(shown=(0, 0, 0)):
    return comp("Animation", playAutomatically=False, clips=[
        {"name": "open", "loop": False,
         "keys": [{"time": 0, "position": list(shown), "scale": [0.9, 0.9, 1]},
                  {"time": 0.2, "position": list(shown), "scale": [1, 1, 1]}]},
        {"name": "close", "loop": False,
         "keys": [{"time": 0, "position": list(PARKED)}]}])


def play(panel, clip):
    return {"target": ref(panel), "component": "Animation", "method": "play", "arg": clip}


def close_button(panel):
    return obj("close", label("label", "Close", 140, 50, 22), pos=(540, 240, 0),
               comps=[rect(160, 60), comp("Image", color=[0.5, 0.1, 0.1, 0.85]),
                      comp("Button", onClick=[play(panel, "close")])])


def map_button(k, map_id, caption):
    mid = "leveliin%d" % map_id
    col, row = k % 6, k // 6
    return obj(mid,
               label("caption", caption, 170, 50),                               # 0
               label("number", "Map %d" % map_id, 170, 30, 16, pos=(0, -32, 0)),  # 1
               label("locked", "Locked", 170, 30, 16, pos=(0, 32, 0)),           # 2
               id=mid, pos=(-500 + 200 * col, 150 - 130 * row, 0),
               comps=[rect(180, 110), comp("Image", color=[0.15, 0.35, 0.6, 0.9]),
                      comp("Button", onClick=[{"target": ref(mid), "component": "leveliin",
                                               "method": "clickme"}]),
                      comp("leveliin", leveliinn=map_id)])


def map_screen():
    buttons = [map_button(k, m, c) for k, (m, c) in enumerate(MAPS)]
    return obj("mapscreen", label("title", "Choose a map", 400, 60, 30, pos=(0, 260, 0)),
               close_button("mapscreen"), *buttons, id="mapscreen", pos=PARKED,
               comps=[rect(1240, 620), comp("Image", color=[0.08, 0.08, 0.1, 0.95]),
                      slide_clips()])


def challenge_button(level):
    bid = "challengelevel%d" % level
    col, row = level % 10, level // 10
    stars = [obj("star%d" % k, active=False, pos=(-40 + 40 * (3 - k), -28, 0),
                 comps=[rect(34, 34), comp("Image", color=[1, 0.85, 0.2, 1])])
             for k in (1, 2, 3)]  # children 1, 2, 3: the third, second and first star
    return obj(bid, label("caption", "", 110, 40, 20, pos=(0, 12, 0)), *stars, id=bid,
               pos=(-495 + 110 * col, 460 - 100 * row, 0),
               comps=[rect(100, 90), comp("Image", color=LOCKED),
                      comp("Button", interactable=False, onClick=[
                          {"target": ref(bid), "component": "leveliin",
                           "method": "startchallenge"},
                          # The traffic challenge is its own scene: the garage's challenge
                          # launch loads it, and it plays the "challenge" just stored.
                          {"target": ref(bid), "component": "showoptions2",
                           "method": "showopti"}]),
                      comp("leveliin", mylevel=level, readybutton=1, unlocked=1,
                           star={"sprite": "star"}, star2={"sprite": "star2"}),
                      comp("showoptions2", shownumber=311315)])


def challenge_list():
    buttons = [challenge_button(k) for k in range(CHALLENGE_LEVELS)]
    content = obj("contentlevels", *buttons, id="contentlevels",
                  comps=[rect(1120, 100 * (CHALLENGE_LEVELS // 10) + 40)])
    view = obj("levelsview", content, pos=(0, -30, 0),
               comps=[rect(1140, 520), comp("ScrollRect", content=ref("contentlevels"),
                                            horizontal=False, vertical=True)])
    return obj("levelmenu", label("title", "Challenge levels", 400, 60, 30, pos=(0, 260, 0)),
               close_button("levelmenu"), view, id="levelmenu", pos=PARKED,
               comps=[rect(1240, 620), comp("Image", color=[0.08, 0.08, 0.1, 0.95]),
                      slide_clips()])


def opener(name, caption, pos, clicks):
    return obj(name, label("label", caption, 180, 50), pos=pos,
               comps=[rect(200, 56), comp("Image", color=[0.1, 0.45, 0.15, 0.85]),
                      comp("Button", onClick=clicks)])


def track_button(k, map_id, prize, caption):
    tid = "track%d" % map_id
    price = "" if prize == 0 else "%d coins" % prize
    return obj(tid,
               label("caption", caption, 150, 26, 16, pos=(0, 8, 0)),          # 0
               obj("badge", pos=(62, 14, 0),                                   # 1
                   comps=[rect(22, 22), comp("Image", color=[0.9, 0.7, 0.1, 1])]),
               label("price", price, 150, 22, 14, pos=(0, -12, 0)),            # 2
               id=tid, pos=(-240 + 150 * k, 248, 0),
               comps=[rect(145, 48), comp("Image", color=[0.2, 0.2, 0.25, 0.9]),
                      comp("Button", onClick=[{"target": ref(tid), "component": "selecttrack",
                                               "method": "click"}]),
                      comp("selecttrack", maanumero=map_id, prize=prize)])


def track_list():
    return obj("tracklist", label("title", "Tracks:", 110, 40, 18, pos=(-390, 248, 0)),
               *[track_button(k, m, p, c) for k, (m, p, c) in enumerate(TRACKS)],
               comps=[rect(1240, 60)])


def loading_progress():
    fill = obj("Fill", comps=[rect(400, 16), comp("Image", color=[0.2, 0.7, 0.3, 1])])
    return [label("Text_Load_Value", "", 200, 40, 22, pos=(0, -200, 0)),
            obj("Slider_LoadingBar", fill, pos=(0, -235, 0),
                comps=[rect(400, 16), comp("Slider", minValue=0, maxValue=100)])]


def dress_garage(doc):
    canvas = find(doc, "Canvas")
    window = find(doc, "levelwindow")
    if not canvas or not window:
        return
    refresh = [{"target": ref("challengelevel%d" % k), "component": "leveliin",
                "method": "paivita"} for k in range(CHALLENGE_LEVELS)]
    child(window, track_list(),
          opener("mapsbutton", "Maps", (-360, -250, 0), [play("mapscreen", "open")]),
          opener("challengesbutton", "Challenge levels", (-120, -250, 0),
                 refresh + [play("levelmenu", "open")]))
    child(canvas, map_screen(), challenge_list(), *loading_progress())


# The lobby's track choice: one row along the top of the screen, above the lobby's panels
# (which take the middle) and right of the garage button, each button naming its track.
TRACK_ROW_Y = 312
TRACK_PICK_X, TRACK_PICK_STEP, TRACK_PICK_SIZE = -180, 200, (190, 56)


def dress_ride(doc, index):
    """The lobby's choice of the network ride's track."""
    if index != 2:
        return
    canvas = find(doc, "Canvas")
    if not canvas:
        return
    w, h = TRACK_PICK_SIZE
    picks = [obj("networktrack%d" % k, label("label", "Network track %d" % (k + 1), w - 10, h - 6, 18),
                 pos=(TRACK_PICK_X + TRACK_PICK_STEP * k, 0, 0),
                 comps=[rect(w, h), comp("Image", color=[0.15, 0.35, 0.6, 0.9]),
                        comp("Button", onClick=[{"target": ref("trackchoice"),
                                                 "component": "trackselectia",
                                                 "method": "selectrack", "arg": k}])])
             for k in range(3)]
    child(canvas, obj("trackchoice", *picks, id="trackchoice", pos=(0, TRACK_ROW_Y, 0),
                      comps=[rect(800, 60), comp("trackselectia")]))
