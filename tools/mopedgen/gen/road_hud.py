"""The road modes' clock and distance bar (the endless road and the traffic challenge), on one
line under the settings buttons (the clock once ran under them): the seconds left with a clock
icon before them and their unit after, left of the bar, and the bar's fill, which grows with
the distance ridden (the bar had no fill, so it stayed an empty strip), with its caption on it.

Runs after the scenes are built and before ui_theme styles them."""

from .common import obj, comp, ref, find, child
from .ui_theme import ACCENT, MUTED, ICON_FONT, icon

# The line's height, and across: the number ends at NUMBER_END, its icon sits left of it and
# the unit right after it, the bar after that.
LINE_Y = 262
NUMBER_END, NUMBER_WIDTH, NUMBER_SIZE = -238, 90, 28
ICON_AT, UNIT_AT = -308, -222


def _text(name, caption, at, size, font, align, colour, typeface=None):
    fields = dict(text=caption, fontSize=font, alignment=align, color=list(colour), wrap=False)
    if typeface:
        fields["font"] = {"font": typeface}
    return obj(name, pos=(at[0], at[1], 0),
               comps=[comp("RectTransform", size=list(size)), comp("Text", **fields)])


def _clock(doc):
    clock = find(doc, "traffictimer")
    if clock is None:
        return
    rt = next(c for c in clock["components"] if c["class"] == "RectTransform")
    text = next(c for c in clock["components"] if c["class"] == "Text")
    # The number ends just left of the middle, the unit starts there.
    rt["fields"]["size"] = [NUMBER_WIDTH, 40]
    middle = NUMBER_END - NUMBER_WIDTH / 2
    clock["position"] = [middle, LINE_Y, 0]
    text["fields"].update(alignment="MiddleRight", fontSize=NUMBER_SIZE)
    child(clock,
          _text("clockicon", icon("timer"), (ICON_AT - middle, 0), (36, 36), 22,
                "MiddleCenter", MUTED, ICON_FONT),
          _text("clockunit", "s", (UNIT_AT - middle, -2), (24, 30), 18, "MiddleLeft", MUTED))


def _bar(doc):
    bar = find(doc, "distanceslider")
    if bar is None:
        return
    slider = next(c for c in bar["components"] if c["class"] == "Slider")
    if slider["fields"].get("fill"):
        return
    w, h = next(c for c in bar["components"] if c["class"] == "RectTransform")["fields"]["size"]
    fill = obj("distancefill", id="distancefill",
               comps=[comp("RectTransform", size=[w, h]),
                      comp("Image", color=list(ACCENT), fillMethod="Horizontal", fillAmount=0,
                           raycastTarget=False)])
    caption = _text("distancecaption", "Distance", (0, 0), (w, h), 14, "MiddleCenter", MUTED)
    bar["position"] = [0, LINE_Y, 0]
    child(bar, fill, caption)
    slider["fields"]["fill"] = ref("distancefill")


def dress_ride(doc, index):
    _clock(doc)
    _bar(doc)
