"""Popups, icons, loading overlays, explosions, the first-ride tutorial and the daily-task
holder."""

from .common import obj, comp, shape, source
from .ui_theme import (icon, type_size, ICON_FONT, TITLE_FONT, TEXT, ACCENT, PANEL, KNOB,
                       BUTTON_BORDER)

# Popups are panels sized to their words: a dark plate with an accent edge, bold type with an
# outline so it reads over sky, road and sun alike.
PLATE = dict(plate=[0.07, 0.08, 0.11, 0.85], padding=[22, 10], plateBorder=2,
             plateBorderColor=ACCENT, outline=2, font={"font": TITLE_FONT},
             alignment="MiddleCenter", color=TEXT)


def popup_text(text, size):
    return comp("Text", text=text, fontSize=type_size(size), **PLATE)


def text_popup(name, text="", size=28, first_child=True, mode=0, maxtime=50, label_on_child=False):
    children = []
    if first_child:
        # Child 0: the label the game writes, or a thin accent rule under the words.
        label = [comp("RectTransform", size=[360, 80]), popup_text("", size)] if label_on_child \
            else [comp("RectTransform", size=[120, 4]),
                  comp("Image", color=ACCENT, raycastTarget=False)]
        children.append(obj("ornament", pos=None if label_on_child else (0, -34, 0), comps=label))
    comps = [comp("RectTransform", size=[360, 80])]
    if not label_on_child:
        comps.append(popup_text(text, size))
    comps.append(comp("coinprefab", maxtime=maxtime, isnewrecord=mode))
    return {"object": obj(name, *children, comps=comps)}


def praise_popup():
    """The word on child 0 and five stars, off until a praise level lights them, under child 1."""
    stars = [obj("star%d" % k, active=False, pos=(-100 + 50 * k, -50, 0),
                 comps=[comp("RectTransform", size=[44, 44]),
                        comp("Text", text=icon("star"), fontSize=36, font={"font": ICON_FONT},
                             color=[1.0, 0.82, 0.25, 1], outline=2, alignment="MiddleCenter")])
             for k in range(5)]
    return {"object": obj("kehu",
                          obj("word", comps=[comp("RectTransform", size=[400, 80]),
                                             popup_text("", 48)]),
                          obj("stars", *stars),
                          comps=[comp("RectTransform", size=[400, 160]),
                                 comp("kehu", maxlaskuri=300)])}


# The round badges' pictures and words, by template.
BADGES = {"stuntalko": ("star", ""), "woblingicon": ("vibration", "Wobble!"),
          "wheelieicon": ("two_wheeler", "Wheelie!"), "newroundicon": ("flag", "New round"),
          "rouletteicon": ("casino", "")}


def badge(name, label=False, lifetime=150):
    """A round badge: a dark disc with an accent ring (child 0, "frame", holding the label the
    game writes when it has one), the icon over it and its word below."""
    picture, word = BADGES[name]
    inner = obj("frame", obj("label", comps=[comp("RectTransform", size=[200, 50]),
                                             popup_text("", 26)]),
                comps=[comp("RectTransform", size=[150, 150]),
                       comp("Image", sprite={"sprite": "ui_ring"}, color=ACCENT)]) if label else \
        obj("frame", comps=[comp("RectTransform", size=[150, 150]),
                            comp("Image", sprite={"sprite": "ui_ring"}, color=ACCENT)])
    extra = [obj("picture", pos=(0, 12 if word or label else 0, 0), comps=[
        comp("RectTransform", size=[120, 90]),
        comp("Text", text=icon(picture), fontSize=64, font={"font": ICON_FONT}, color=KNOB,
             alignment="MiddleCenter", outline=2)])]
    if word:
        extra.append(obj("word", pos=(0, -40, 0), comps=[comp("RectTransform", size=[200, 36]),
                                                          popup_text(word, 22)]))
    return {"object": obj(name, inner, *extra,
                          comps=[comp("RectTransform", size=[150, 150]),
                                 comp("Image", sprite={"sprite": "ui_disc"},
                                      color=[0.07, 0.08, 0.11, 0.8]),
                                 comp("timerr", timerrr=lifetime)])}


def overlay(name, caption=False):
    """The loading overlays: a dark screen with the ring and the word "Loading", or the
    caption the game writes."""
    ring = obj("spinner", pos=(0, 40, 0), comps=[comp("RectTransform", size=[110, 110]),
                                                  comp("Image", sprite={"sprite": "ui_ring"},
                                                       color=ACCENT)])
    words = obj("caption" if caption else "words", pos=(0, -50, 0), comps=[
        comp("RectTransform", size=[600, 50]),
        comp("Text", text="" if caption else "Loading...", fontSize=28,
             font={"font": TITLE_FONT}, color=TEXT, alignment="MiddleCenter", outline=2)])
    children = [words, ring] if caption else [ring, words]
    return {"object": obj(name, *children,
                          comps=[comp("RectTransform", size=[4000, 4000]),
                                 comp("Image", color=[0.03, 0.04, 0.06, 0.88])])}


# The first tutorial line sits on the brake button (-250, -270), the second on the gears'
# group at the centre; both are lifted to (0, 130), above the moped.
HELP1_PIVOT = (0.5 - 250 / 640, 0.5 - 400 / 90)
HELP2_PIVOT = (0.5, 0.5 - 130 / 90)
# The brake button's place on a phone held upright is 100 units further in (the narrower
# canvas's left edge): the first line takes it back to the middle there.
HELP1_UPRIGHT = (-100, 0)
# The thumbs' controls the first ride's notes point at: the steering stick at the bottom left,
# the gas at the bottom right (their places on the wide screen and their corners).
STEER_STICK, GAS = ((-440, -170), [0, 0]), ((440, -170), [1, 0])


def help_text(name, text, pivot, upright=None):
    """A tutorial line on a plate. The tutorial puts it at its parent's place (a touch control
    or the gears), so its pivot lifts it from there to the middle of the screen's upper half."""
    t = dict(PLATE, font={"font": "DejaVuSans"}, plateBorderColor=BUTTON_BORDER)
    rect = dict(size=[640, 90], pivot=list(pivot))
    if upright:
        rect["portraitOffset"] = list(upright)
    return {"object": obj(name, comps=[comp("RectTransform", **rect),
                                       comp("Text", text=text, fontSize=28, **t)])}


def control_tutorial():
    """The first ride's control picture: a note over each thumb's control, letting every
    press through, gone after 12 s. Each note keeps to its control's corner, so on a taller
    screen (a tablet, a phone held upright) it stays over its thumb, clear of the tutorial line
    in the middle; upright it sits right over its control's middle."""
    def note(name, at, control, picture, words):
        (cx, cy), corner = control
        return obj(name, pos=(at[0], cy + 165, 0), comps=[
            comp("RectTransform", size=[300, 60], anchor=list(corner),
                 portraitOffset=[cx - at[0], 0]),
            comp("Text", text=icon(picture) + "  " + words, fontSize=22,
                 **dict(PLATE, font={"font": "DejaVuSans"}, plateBorderColor=BUTTON_BORDER))])
    return {"object": obj(
        "controltutorial3",
        obj("picture", comps=[comp("RectTransform", size=[10, 10])]),
        # Its words reach well to the left of its middle: it sits in far enough for them to
        # stay on a phone held upright, whose canvas is narrower.
        note("steernote", (-330, 0), STEER_STICK, "swap_horiz", "Left thumb: steer and lean"),
        note("throttlenote", (380, 0), GAS, "speed", "Right thumb: gas"),
        comps=[comp("RectTransform", size=[1280, 720]), comp("timerr", timerrr=600)])}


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
    out["stuntalko"] = badge("stuntalko", label=True)
    out["woblingicon"] = badge("woblingicon")
    out["wheelieicon"] = badge("wheelieicon")
    out["newroundicon"] = badge("newroundicon")
    out["rouletteicon"] = badge("rouletteicon", label=True)
    out["loadingicon"] = overlay("loadingicon")
    out["loadingicon2"] = overlay("loadingicon2", caption=True)
    out["explosion"] = explosion("explosion", 150)
    out["explosionsmall"] = explosion("explosionsmall", 75)
    out["controltutorial3"] = control_tutorial()
    out["tutohelper"] = {"object": obj("tutohelper", comps=[comp(
        "tutohelper", helptext1={"template": "helptext1"}, helptext2={"template": "helptext2"})])}
    out["helptext1"] = help_text("helptext1", "Give gas and lean back to lift the front wheel!",
                                  HELP1_PIVOT, HELP1_UPRIGHT)
    out["helptext2"] = help_text("helptext2", "Wheelie! Shift up to keep it going.",
                                  HELP2_PIVOT)
    out["dailytask"] = {"object": obj("dailytask")}
    return out
