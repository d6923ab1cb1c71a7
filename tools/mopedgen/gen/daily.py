"""The daily wheelie task: the component on the ride's "dailytask" holder, the meter the task
puts on the in-ride settings button and the praise shown when the day's goal is passed."""

from .common import obj, comp


def meter():
    bar = obj("meterbar", obj("meterfill", comps=[comp("RectTransform", size=[90, 10]),
                                                  comp("Image", color=[1.0, 0.75, 0.1, 1])]),
              pos=(0, -38, 0),
              comps=[comp("RectTransform", size=[90, 10]),
                     comp("Image", color=[0.1, 0.1, 0.1, 0.6]),
                     comp("Slider", minValue=0, maxValue=5000, interactable=False)])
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
