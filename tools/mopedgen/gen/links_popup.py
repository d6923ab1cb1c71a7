"""Outside pages: the licence and privacy buttons of the garage's settings menu, and the
rate-the-app popup "reviewmenu" that the daily cycle makes once (its two buttons rate the game on
its store page or close the popup)."""

from .common import obj, comp, ref, find, child, component

BUTTON = [0.12, 0.2, 0.4, 0.9]


def text(name, caption, pos=(0, 0), size=(300, 40), font=20):
    return obj(name, pos=(pos[0], pos[1], 0),
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def own_button(name, caption, pos, cls, method, size=(200, 54)):
    """A button whose click runs an operation of the component it carries itself."""
    return obj(name, text("label", caption, size=size), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=BUTTON),
                      comp("Button", onClick=[{"target": ref(name), "component": cls,
                                               "method": method}]),
                      comp(cls)])


def templates():
    popup = obj("reviewmenu",
                text("reviewtitle", "Enjoying the ride?", (0, 90), (560, 50), 30),
                text("reviewbody", "Rate the game in the store: it helps a lot!", (0, 30),
                     (560, 40), 22),
                own_button("reviewrate", "Rate", (-120, -70), "revieww", "avaaarvostelu"),
                own_button("reviewlater", "Not now", (120, -70), "revieww", "sulje"),
                comps=[comp("RectTransform", size=[640, 300]),
                       comp("Image", color=[0.1, 0.1, 0.12, 0.95])])
    return {"reviewmenu": {"object": popup}}


def dress_garage(doc):
    daily = component(find(doc, "dailybonus"), "dailybonus")
    daily["fields"]["reviewmenu"] = {"template": "reviewmenu"}
    child(find(doc, "settingmenu"),
          own_button("licencebutton", "Licence", (-420, -230), "eulaopen", "avaataa", (180, 50)),
          own_button("privacybutton", "Privacy", (-220, -230), "eulaopen", "avaataa2", (180, 50)))
