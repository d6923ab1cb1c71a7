"""The ride's game menu: the pause button, the menu with its buttons, the map panel and the
hidden-items count, and the map camera that hangs above the ride camera looking down."""

from .common import obj, comp, ref, find, component

MAP_HEIGHT = 120
# The small map panel, in canvas units from the centre, and its side.
PANEL_AT = (-380, 60, 0)
PANEL_SIDE = 300


def text(name, caption, pos, size=(300, 40), font=22, id=None):
    return obj(name, pos=(pos[0], pos[1], 0), id=id,
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def menu_button(name, caption, pos, method, size=(240, 60)):
    return obj(name, text("label", caption, (0, 0), size), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=list(size)),
                      comp("Image", color=[0.1, 0.1, 0.12, 0.9]),
                      comp("Button", onClick=[{"target": ref("gamemenu"), "component": "gamemenu",
                                               "method": method}])])


def dispatcher_button(name, caption, pos, method, code, extra_fields=None):
    fields = dict(shownumber=code, **(extra_fields or {}))
    return obj(name, text("label", caption, (0, 0), (240, 60)), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=[240, 60]),
                      comp("Image", color=[0.1, 0.1, 0.12, 0.9]),
                      comp("Button", onClick=[{"target": ref(name), "component": "showoptions2",
                                               "method": method}]),
                      comp("showoptions2", **fields)])


def game_menu():
    buttons = [
        dispatcher_button("gamemenuresume", "Resume", (380, 200), "hideoptions", 11),
        menu_button("nextchallenge", "Next challenge", (380, 130), "nextchallenge"),
        menu_button("togarage", "Garage", (380, 60), "togaragee"),
        menu_button("mapsize", "Map size", (380, -10), "karttaisoksi"),
        menu_button("changecontrolsbutton", "Controls", (380, -80), "changecontrols"),
        menu_button("changegearsbutton", "Gears", (380, -150), "changegears"),
        menu_button("groupchat", "Group chat", (250, -230), "avaadiscord", size=(200, 56)),
        menu_button("videochannel", "Videos", (470, -230), "avaatube", size=(200, 56)),
    ]
    panel = obj("Panel", text("maptitle", "Map", (0, PANEL_SIDE / 2 + 20), (200, 40)),
                pos=PANEL_AT, comps=[comp("RectTransform", size=[PANEL_SIDE, PANEL_SIDE]),
                                     comp("Image", color=[0, 0, 0, 0.25], raycastTarget=False)])
    return [text("gamemenutitle", "Paused", (0, 300), (400, 50), 34),
            text("hiddens", "", (-380, -160), (400, 50), 24, id="hiddens"),
            panel] + buttons


def map_camera():
    # It draws into the map panel's corner of the screen, above the ride camera's picture.
    x = (640 + PANEL_AT[0] - PANEL_SIDE / 2) / 1280
    y = (360 + PANEL_AT[1] - PANEL_SIDE / 2) / 720
    return obj("mapcamera", id="mapcamera", pos=(0, MAP_HEIGHT, 0), rot=(90, 0, 0), active=False,
               comps=[comp("Camera", orthographic=True, orthographicSize=333, nearClipPlane=1,
                           farClipPlane=MAP_HEIGHT + 50, depth=5, clearFlags="color",
                           rect=[x, y, PANEL_SIDE / 1280, PANEL_SIDE / 720]),
                      comp("seuraakameraa")])


def dress_ride(doc, index):
    menu = find(doc, "gamemenu")
    holder = find(doc, "mapkameraparent")
    if menu is None or holder is None or component(menu, "gamemenu") is not None:
        return
    menu["id"] = "gamemenu"
    menu["position"] = [9990, 0, 0]
    menu["components"] = [comp("RectTransform", size=[1280, 720]),
                          comp("Image", color=[0.05, 0.05, 0.08, 0.6]),
                          comp("gamemenu", panelplace=list(PANEL_AT), sizee=PANEL_SIDE)]
    menu["children"] = game_menu()
    holder["children"] = [map_camera()]
    pause = find(doc, "settingsbutton")
    if pause is not None:
        pause["id"] = "settingsbutton"
        pause["position"] = [580, 320, 0]
        pause["children"] = [text("label", "II", (0, 0), (80, 60), 30)]
        pause["components"] = [comp("RectTransform", size=[80, 60]),
                               comp("Image", color=[0.1, 0.1, 0.12, 0.7]),
                               comp("Button", onClick=[{"target": ref("settingsbutton"),
                                                        "component": "showoptions2",
                                                        "method": "showopti"}]),
                               comp("showoptions2", shownumber=11, mapcamera=ref("mapcamera"))]
