"""The tuning windows' controls: the fine-tuning window (option buttons for gearing, swingarm
and motor size, the four tuning sliders, the seven tuned-figure bars, the warnings and the save
button), the colour buttons of the levers window and the gauge buttons of the gauges window."""

from .common import obj, comp, find, child
from .ride_common import PART_COLOURS, SEAT_COLOURS
from .garage_partscreens import text, option, press

WINDOW = "finetuningmenuwindow"
CHIP_OFF = [0.5, 0.5, 0.5, 1]

# group, title, (image, label, argument) in the order the buttons stand
OPTION_GROUPS = [
    ("vaihagearing", "Gearing", [("saatokuva2", "Short", -1), ("saatokuva1", "Stock", 0),
                                 ("saatokuva3", "Long", 1)]),
    ("vaihaswingarm", "Swingarm", [("saatokuva4", "Stock", 0), ("saatokuva5", "+2 cm", 1),
                                   ("saatokuva6", "+5 cm", 2)]),
    ("vaihamotorsize", "Motor size", [("saatokuva7", "Stock", 0), ("saatokuva8", "Big bore", 1),
                                      ("saatokuva9", "Max bore", 2)]),
]

# slider, caption, change operation, range
INPUTS = [("turboslider", "Turbo pressure", "paivitaturbo", 0, 3),
          ("frontsusslider", "Front suspension", "paivitaetuiskari", 0.2, 0.4),
          ("backsusslider", "Back suspension", "paivitatakaiskari", 0.2, 0.4),
          ("tyrepressureslider", "Tyre pressure", "paivitapaineet", 0.7, 1.0)]

# bar, caption, range
FIGURES = [("accslider", "Acceleration", 0, 200), ("topspeedslider", "Top speed", 0, 200),
           ("maxwheeliespeedslider", "Max wheelie speed", 0, 150),
           ("wheeliespeedslider", "Wheelie", 0, 100), ("maxwheeliegearslider", "Wheelie gear", 0, 8),
           ("gripslider", "Grip", -100, 150), ("endoslider", "Stoppie", -50, 100)]


def rect(w, h):
    return comp("RectTransform", size=[w, h])


def option_button(group, image, label, arg, x):
    """A labelled button whose chip (the named image) the window lights for the choice."""
    name = image + "button"
    chip = obj(image, pos=(-50, 0, 0), comps=[rect(18, 18), comp("Image", color=CHIP_OFF)])
    return obj(name, chip, text("label", label, pos=(12, 0), size=(100, 44), font=16),
               id=name, pos=(x, 0, 0),
               comps=[rect(130, 48), comp("Image", color=[0.5, 0.5, 0.5, 1]),
                      comp("Button", onClick=[press(WINDOW, "saadamopoa", group, arg)])])


def input_slider(name, caption, method, low, high, y):
    knob = obj(name + "knob", id=name + "knob", comps=[rect(18, 30), comp("Image", color=[1, 1, 1, 0.6])])
    return obj(name, knob, text("caption", caption, pos=(0, 28), size=(300, 26), font=16),
               id=name, pos=(-300, y, 0),
               comps=[rect(300, 14), comp("Image", color=[1, 1, 1, 0.12]),
                      comp("Slider", minValue=low, maxValue=high, handle={"ref": name + "knob"},
                           onValueChanged=[press(WINDOW, "saadamopoa", method)])])


def figure_bar(name, caption, low, high, y):
    fill = obj(name + "fill", id=name + "fill",
               comps=[rect(300, 14), comp("Image", color=[1.0, 0.62, 0.12, 1],
                                          fillMethod="Horizontal", fillAmount=0,
                                          raycastTarget=False)])
    return obj(name, fill, text("caption", caption, pos=(-240, 0), size=(170, 26), font=16,
                                align="MiddleLeft"),
               id=name, pos=(390, y, 0),
               comps=[rect(300, 14), comp("Image", color=[1, 1, 1, 0.12]),
                      comp("Slider", minValue=low, maxValue=high, interactable=False,
                           fill={"ref": name + "fill"})])


def warning(name, words, y):
    line = obj("warning", active=False,
               comps=[rect(440, 30), comp("Text", text=words, fontSize=16,
                                          alignment="MiddleCenter", color=[1.0, 0.45, 0.3, 1])])
    return obj(name, line, pos=(320, y, 0), comps=[rect(440, 30)])


def fine_tuning(doc):
    window = find(doc, WINDOW)
    window["id"] = WINDOW
    rows = [text("finetuningtitle", "Fine tuning", pos=(0, 318), size=(600, 50), font=30)]
    # Each choice's title stands over its buttons, clear of the garage's left-hand column.
    for k, (group, title, buttons) in enumerate(OPTION_GROUPS):
        y = 225 - 80 * k
        rows.append(text("finetuningrow%d" % k, title, pos=(-150, y + 34), size=(300, 26),
                         font=16))
        rows.append(obj("finetuningoptions%d" % k,
                        *[option_button(group, image, label, arg, -290 + 140 * i)
                          for i, (image, label, arg) in enumerate(buttons)],
                        pos=(0, y, 0), comps=[rect(440, 50)]))
    for k, (name, caption, method, low, high) in enumerate(INPUTS):
        rows.append(input_slider(name, caption, method, low, high, -40 - 70 * k - (20 if k else 0)))
    rows.append(text("turboslidertextia", "", pos=(-300, -62), size=(300, 24), font=14))
    rows.append(warning("turbodangerparent", "High boost: the engine may break", -185))
    rows.append(warning("turbodangerparent2", "Max bore: the engine may break", -215))
    rows.append(text("figurestitle", "Tuned figures", pos=(300, 240), size=(400, 44), font=22))
    for k, (name, caption, low, high) in enumerate(FIGURES):
        rows.append(figure_bar(name, caption, low, high, 180 - 52 * k))
    rows.append(option("savetuningbutton", "Save tuning", (380, -300),
                       press(WINDOW, "saadamopoa", "talletatuneet"), size=(220, 52)))
    child(window, *rows)


def colour_chip(name, caption, rgb, slot, number, x):
    label = text("label", caption, size=(80, 30), font=14)
    if 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2] > 0.6:
        # Dark words on the light colours.
        label["components"][1]["fields"]["color"] = [0.08, 0.08, 0.1, 1]
    return obj(name, label, id=name, pos=(x, 0, 0),
               comps=[rect(84, 40), comp("Image", color=list(rgb) + [1]),
                      comp("Button", onClick=[press(name, "ostalever", "asennagauge")]),
                      comp("ostalever", munnum=number, muntyyppi=slot)])


PART_NAMES = ["Black", "Red", "Blue", "Yellow", "Green", "Silver", "Orange", "Purple"]
SEAT_NAMES = ["Black", "Brown", "Red", "Navy", "Cream"]
SLOTS = [("Levers", PART_COLOURS, PART_NAMES), ("Handlebar", PART_COLOURS, PART_NAMES),
         ("Sprocket", PART_COLOURS, PART_NAMES), ("Seat", SEAT_COLOURS, SEAT_NAMES)]


def levers(doc):
    """Four colour slots, each a title and its colours in two rows of four."""
    window = find(doc, "levermenuwindow")
    rows = [text("levermenutitle", "Levers and colours", pos=(0, 268), size=(440, 40), font=22)]
    for slot, (title, colours, names) in enumerate(SLOTS):
        y = 215 - 120 * slot
        rows.append(text("leverslot%d" % slot, title, pos=(0, y), size=(440, 30), font=18))
        for line in range(2):
            chips = [colour_chip("colour%d_%d" % (slot, n), names[n], colours[n], slot, n,
                                 -150 + 100 * (n % 4))
                     for n in range(len(colours)) if n // 4 == line]
            if chips:
                rows.append(obj("leverrow%d_%d" % (slot, line), *chips,
                                pos=(0, y - 40 - 44 * line, 0), comps=[rect(420, 44)]))
    child(window, *rows)


GAUGES = ["No gauge", "Boost gauge", "Sport gauge", "Classic gauge"]


def gauges(doc):
    window = find(doc, "gaugesmenuwindow")
    buttons = [option("gauge%d" % n, label, (0, 180 - 70 * n),
                      press("gauge%d" % n, "ostagauge", "asennagauge"),
                      [comp("ostagauge", munnum=n)], size=(300, 56))
               for n, label in enumerate(GAUGES)]
    child(window, *buttons)


def on_top(doc):
    """The tuning windows open over the parts panel their buttons sit on: they are drawn last."""
    canvas = find(doc, "Canvas")
    names = (WINDOW, "tuningrimmenuwindow", "gaugesmenuwindow", "levermenuwindow")
    windows = [c for c in canvas["children"] if c["name"] in names]
    canvas["children"] = [c for c in canvas["children"] if c not in windows] + windows


def dress_garage(doc):
    on_top(doc)
    fine_tuning(doc)
    levers(doc)
    gauges(doc)
