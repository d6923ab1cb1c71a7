"""The daily wheelie task: the component on the ride's "dailytask" holder, the meter the task
puts on the in-ride settings button and the praise shown when the day's goal is passed."""

from .common import obj, comp


def meter():
    bar = obj("meterbar", obj("meterfill", id="meterknob",
                              comps=[comp("RectTransform", size=[10, 14]),
                                     comp("Image", color=[1.0, 0.75, 0.1, 1])]),
              pos=(0, -38, 0),
              comps=[comp("RectTransform", size=[90, 10]),
                     comp("Image", color=[0.1, 0.1, 0.1, 0.6]),
                     comp("Slider", minValue=0, maxValue=5000, interactable=False,
                          handle={"ref": "meterknob"})])
    caption = obj("metercaption", pos=(0, -52, 0),
                  comps=[comp("RectTransform", size=[140, 20]),
                         comp("Text", text="Daily wheelie", fontSize=14)])
    return {"object": obj("dailytaskmeter", bar, caption,
                          comps=[comp("RectTransform", size=[100, 30])])}


def praise():
    return {"object": obj("kehu2",
                          obj("word", comps=[comp("RectTransform", size=[500, 80]),
                                             comp("Text", text="Daily wheelie done!\n+20 000",
                                                  fontSize=36)]),
                          comps=[comp("RectTransform", size=[500, 160]),
                                 comp("timerr", timerrr=150)])}


def templates():
    return {"dailytaskmeter": meter(), "kehu2": praise()}


def dress_templates(templates):
    holder = templates.get("dailytask")
    if holder and not any(c["class"] == "dailytask"
                          for c in holder["object"].get("components", [])):
        holder["object"].setdefault("components", []).append(comp("dailytask"))


# The fourteen days of the daily-bonus window: the streak unlocks on days 5, 8, 11 and 14,
# coins on the others.
UNLOCKS = {4: (5, "Map 6"), 7: (8, "Moped 19"), 10: (11, "Map 8"), 13: (14, "Moped 20")}


def day_coins(k):
    return 5000 + 2500 * (k // 3)


def coin_pulse():
    return comp("Animation", playAutomatically=False, clips=[
        {"name": "pulse", "loop": False,
         "keys": [{"time": 0, "scale": [1, 1, 1]}, {"time": 0.1, "scale": [1.3, 1.3, 1]},
                  {"time": 0.25, "scale": [1, 1, 1]}]}])


def bonus_window():
    buttons = []
    for k in range(14):
        number, reward = UNLOCKS.get(k, (0, "%d coins" % day_coins(k)))
        fields = {"bonusnumero": number} if number else {"bonuscoins": day_coins(k)}
        bid = "dailybonus%d" % k
        buttons.append(obj(
            bid,
            obj("day", pos=(0, 22, 0), comps=[comp("RectTransform", size=[140, 30]),
                                              comp("Text", text="Day %d" % (k + 1), fontSize=20)]),
            obj("reward", pos=(0, -16, 0), comps=[comp("RectTransform", size=[140, 40]),
                                                 comp("Text", text=reward, fontSize=16)]),
            id=bid, pos=(-480 + 160 * (k % 7), 90 - 170 * (k // 7), 0),
            comps=[comp("RectTransform", size=[150, 150]),
                   comp("Image", color=[0.2, 0.4, 0.2, 0.9]),
                   comp("Button", interactable=False, onClick=[
                       {"target": {"ref": bid}, "component": "bonusbutton",
                        "method": "painamua"}]),
                   comp("bonusbutton", **fields),
                   comp("Animation", playAutomatically=False, clips=[
                       {"name": "glow", "loop": True,
                        "keys": [{"time": 0, "scale": [1, 1, 1]},
                                 {"time": 0.5, "scale": [1.08, 1.08, 1]},
                                 {"time": 1.0, "scale": [1, 1, 1]}]}])]))
    title = obj("title", pos=(0, 250, 0), comps=[comp("RectTransform", size=[500, 60]),
                                                comp("Text", text="Daily bonus", fontSize=34)])
    date = obj("kirjpaiv", id="kirjpaiv", pos=(0, 205, 0),
               comps=[comp("RectTransform", size=[300, 40]), comp("Text", text="", fontSize=22)])
    return obj("dailybonuswindow", title, date, *buttons, pos=(9990, 0, 0),
               comps=[comp("RectTransform", size=[1200, 600]),
                      comp("Image", color=[0.08, 0.08, 0.1, 0.95])])


def give_coins_a_pulse(doc):
    from .common import find
    coins = find(doc, "coins")
    if coins and not any(c["class"] == "Animation" for c in coins.get("components", [])):
        coins.setdefault("components", []).append(coin_pulse())


def dress_garage(doc):
    from .common import find
    canvas = find(doc, "Canvas")
    if not canvas:
        return
    canvas.setdefault("children", []).append(bonus_window())
    doc["objects"].append(obj("dailybonus", comps=[comp("dailybonus",
                                                        kirjpaiv={"ref": "kirjpaiv"})]))
    give_coins_a_pulse(doc)


def dress_ride(doc, index):
    give_coins_a_pulse(doc)
