"""Popups, icons, loading overlays, explosions, the first-ride tutorial and the daily-task
holder."""

from .common import obj, comp, shape, source


def text_popup(name, text="", size=28, first_child=True, mode=0, maxtime=50, label_on_child=False):
    children = []
    if first_child:
        label = [comp("Text", text="", fontSize=size)] if label_on_child else [comp("Image")]
        children.append(obj("ornament", comps=label))
    comps = [comp("RectTransform", size=[360, 80])]
    if not label_on_child:
        comps.append(comp("Text", text=text, fontSize=size))
    comps.append(comp("coinprefab", maxtime=maxtime, isnewrecord=mode))
    return {"object": obj(name, *children, comps=comps)}


def praise_popup():
    """The word on child 0 and five stars, off until a praise level lights them, under child 1."""
    stars = [obj("star%d" % k, active=False, pos=(-100 + 50 * k, -50, 0),
                 comps=[comp("RectTransform", size=[44, 44]), comp("Image")]) for k in range(5)]
    return {"object": obj("kehu",
                          obj("word", comps=[comp("RectTransform", size=[400, 80]),
                                             comp("Text", text="", fontSize=40)]),
                          obj("stars", *stars),
                          comps=[comp("RectTransform", size=[400, 160]),
                                 comp("kehu", maxlaskuri=300)])}


def icon(name, label=False, lifetime=150):
    inner = obj("frame", obj("label", comps=[comp("Text", text="", fontSize=26)])) if label else \
        obj("frame", comps=[comp("Image")])
    return {"object": obj(name, inner, comps=[comp("RectTransform", size=[200, 200]),
                                             comp("Image"), comp("timerr", timerrr=lifetime)])}


def overlay(name, caption=False):
    children = [obj("caption", comps=[comp("Text", text="", fontSize=30)])] if caption else \
        [obj("spinner", comps=[comp("Image")])]
    return {"object": obj(name, *children,
                          comps=[comp("RectTransform", size=[4000, 4000]),
                                 comp("Image", color=[0, 0, 0, 0.85])])}


def help_text(name, text):
    return {"object": obj(name, comps=[comp("RectTransform", size=[600, 120]),
                                       comp("Text", text=text, fontSize=30)])}


def explosion(name, lifetime):
    return {"object": obj(name, obj("flash", comps=shape("sphere"), scale=(1.5, 1.5, 1.5)),
                          comps=[source("explosion"), comp("timerr", timerrr=lifetime)])}


def templates():
    out = {}
    out["coinprefab"] = text_popup("coinprefab")
    out["coinprefabflip"] = text_popup("coinprefabflip", "Flip!")
    out["coinprefabviesti"] = text_popup("coinprefabviesti", label_on_child=True)
    out["coinprefab2"] = text_popup("coinprefab2", size=24, label_on_child=True, mode=22,
                                    maxtime=300)
    out["coinprefaballgears"] = text_popup("coinprefaballgears", "All gears bonus!")
    out["coinprefabliput"] = text_popup("coinprefabliput")
    out["coinprefabshift"] = text_popup("coinprefabshift", "Perfect shift!")
    out["coinprefabsuttaus"] = text_popup("coinprefabsuttaus")
    out["coinprefabbonus"] = text_popup("coinprefabbonus", "Daily bonus!")
    out["coinprefabcheckpoint"] = text_popup("coinprefabcheckpoint", "Checkpoint!")
    out["coinprefaball"] = text_popup("coinprefaball", first_child=False, mode=22)
    out["kehu"] = praise_popup()
    out["stuntalko"] = icon("stuntalko", label=True)
    out["woblingicon"] = icon("woblingicon")
    out["wheelieicon"] = icon("wheelieicon")
    out["newroundicon"] = icon("newroundicon")
    out["rouletteicon"] = icon("rouletteicon", label=True)
    out["loadingicon"] = overlay("loadingicon")
    out["loadingicon2"] = overlay("loadingicon2", caption=True)
    out["explosion"] = explosion("explosion", 150)
    out["explosionsmall"] = explosion("explosionsmall", 75)
    out["controltutorial3"] = {"object": obj("controltutorial3", obj("picture", comps=[comp("Image")]),
                                             comps=[comp("RectTransform", size=[900, 500])])}
    out["tutohelper"] = {"object": obj("tutohelper", comps=[comp(
        "tutohelper", helptext1={"template": "helptext1"}, helptext2={"template": "helptext2"})])}
    out["helptext1"] = help_text("helptext1", "Give gas and lean back to lift the front wheel!")
    out["helptext2"] = help_text("helptext2", "Wheelie! Shift up to keep it going.")
    out["dailytask"] = {"object": obj("dailytask")}
    return out
