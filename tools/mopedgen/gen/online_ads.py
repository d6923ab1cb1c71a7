"""Rewarded videos: the controller "admob" in the garage and in the rides 1 and 4. In the garage
its two video buttons wait parked until a video has loaded ("mainoksenpaikka" marks where they
show), the video menu shows the two counters and the roulette panel (the wheel itself is not
built). In the two rides "Button_Continue" shows a rewarded video and the restart at the crash
point gets a button of its own."""

from .common import obj, comp, ref, find, child, bind
from .ride_common import restart_button

PANEL = [0.1, 0.1, 0.12, 0.9]
BUTTON = [0.35, 0.22, 0.05, 0.95]
VIDEO_RIDES = (1, 4)
AWAY = (9999, 9999, 9999)


def text(name, caption, pos=(0, 0), size=(300, 40), font=20, id=None):
    return obj(name, pos=(pos[0], pos[1], 0), id=id,
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def button(name, caption, pos, click, size=(220, 60), interactable=True):
    return obj(name, text("label", caption, size=size), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=BUTTON),
                      comp("Button", onClick=click, interactable=interactable)])


def admob(method):
    return [bind("admob", method, component="admobnayta")]


def roulette():
    # Parked inside the video menu, so the menu's close takes it along.
    return obj("Roulette", text("roulettetitle", "Roulette", (0, 120), (400, 50), 28),
               text("roulettetext", "Your spin is ready", (0, 40), (500, 40), 22),
               button("Button_Spin", "Spin", (0, -60), [], interactable=False),
               pos=(9990, 9990, 0),
               comps=[comp("RectTransform", size=[600, 360]), comp("Image", color=PANEL)])


def dress_garage(doc):
    doc["objects"].append(obj("admob", id="admob", comps=[comp(
        "admobnayta", hiddentextii=ref("videohiddentext"), turbotextii=ref("videoturbotext"))]))
    canvas = find(doc, "Canvas")
    child(canvas,
          obj("mainoksenpaikka", pos=(-545, -130, 0), comps=[comp("RectTransform", size=[10, 10])]),
          button("gotodailyspin", "Video: 20000 coins", AWAY, admob("ShowRewardedAd"), (220, 54)),
          button("gotodailyspin2", "Bonus video", AWAY, admob("ShowRewardedInterstitialAd"),
                 (220, 54)))
    for b in ("gotodailyspin", "gotodailyspin2"):
        find(doc, b)["position"] = list(AWAY)
    child(find(doc, "garageui"),
          button("videobutton", "Videos", (-545, -68), admob("naytamenu")
                 + admob("naytarulettiinnappi"), (170, 54)))
    child(find(doc, "videomenu"),
          text("videohiddentext", "", (-200, 80), (300, 40), 24, id="videohiddentext"),
          text("videohiddencaption", "Hidden items", (-200, 130), (300, 40), 22),
          text("videoturbotext", "", (200, 80), (300, 40), 24, id="videoturbotext"),
          text("videoturbocaption", "Turbo bike", (200, 130), (300, 40), 22),
          button("videoroulette", "Roulette spin", (0, -40), admob("unlockkaaruletti")),
          button("videomenuclose", "Close", (0, -300), admob("suljemenu"), (160, 50)),
          roulette())


def dress_ride(doc, index):
    if index not in VIDEO_RIDES:
        return
    doc["objects"].append(obj("admob", id="admob", comps=[comp("admobnayta")]))
    panel = find(doc, "playcontinueparent")
    cont = find(panel, "Button_Continue")
    cont["components"] = [c for c in cont["components"] if c["class"] != "restart"]
    for c in cont["components"]:
        if c["class"] == "Button":
            c["fields"]["onClick"] = admob("ShowRewardedAd")
    find(cont, "label")["components"][1]["fields"]["text"] = "Video: coins again"
    child(panel, restart_button("restarthere", "restartkuollut2", "Restart here", (150, -240),
                                "restarthere"))
