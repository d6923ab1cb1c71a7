"""Network rides: the lobby (build index 2), the three network tracks (3, 5 and 6, the lobby's
tracks 0, 1 and 2), the room and player list entries, the network coin and what the moped
templates carry for a network ride (its views, state stream, name tag and wheel spinner)."""

from .common import obj, comp, ref, shape, button, hud, bind, PARKED
from .ride_common import bikespawn_object, sound_players, garage_button
from .ride_main import ride_scene
from . import tracks

# The lobby's tracks 0, 1 and 2: their scenes (rooms.scenes in the settings), the track each
# lays out and the colour of its list picture.
NETWORK_TRACKS = [(3, "netride3", 2, (0.25, 0.55, 0.3)),
                  (5, "netride5", 5, (0.6, 0.45, 0.2)),
                  (6, "netride6", 9, (0.3, 0.35, 0.65))]
MOPED_COUNT = 32


def rect(w, h):
    return comp("RectTransform", size=[w, h])


def text(name, caption, w=300, h=50, size=22, pos=None, id=None, align="MiddleCenter"):
    return obj(name, pos=pos, id=id, comps=[rect(w, h), comp("Text", text=caption, fontSize=size,
                                                             alignment=align)])


HINT_COLOUR = [0.74, 0.77, 0.82, 0.8]


def field(name, id, pos, w=300, default="", hint=None):
    """A text entry; `hint` is shown in it while it is empty."""
    pos = (pos[0], pos[1], 0)
    shown = [obj("text", id=id + "text", comps=[rect(w - 20, 50), comp("Text", text=default, fontSize=22, alignment="MiddleLeft")])]
    extra = {}
    if hint:
        shown.append(obj("hint", id=id + "hint",
                         comps=[rect(w - 20, 50), comp("Text", text=hint, fontSize=18,
                                                       alignment="MiddleLeft",
                                                       color=list(HINT_COLOUR))]))
        extra["placeholder"] = ref(id + "hint")
    return obj(name, *shown, pos=pos, id=id,
               comps=[rect(w, 60), comp("Image", color=[1, 1, 1, 0.25]),
                      comp("InputField", characterLimit=24, textComponent=ref(id + "text"), **extra)])


def lobby_button(name, caption, method, pos, size=(260, 70), active=True, id=None):
    return button(name, text("label", caption, size[0] - 20, 50), pos=pos, size=size, active=active,
                  id=id, click=[bind("lobbypanel", method, component="aulapaneeli")])


def panel(name, *children, id=None, active=False):
    return obj(name, *children, id=id, active=active,
               comps=[rect(900, 520), comp("Image", color=[0.05, 0.07, 0.1, 0.75])])


def lobby_scene():
    login = panel("loginpanel", text("connecting", "Connecting...", 400, 60, 30), id="loginpanel", active=True)
    selection = panel("selectionpanel",
                      text("title", "Network ride", 400, 60, 32, pos=(0, 200, 0)),
                      lobby_button("createroombutton", "Create a room", "avaaluonti", (-300, 60)),
                      lobby_button("randomroombutton", "Join any room", "liityrandom", (0, 60)),
                      lobby_button("roomlistbutton", "Room list", "huonelista", (300, 60)),
                      id="selectionpanel")
    create = panel("createroompanel",
                   text("title", "Create a room", 400, 60, 30, pos=(0, 200, 0)),
                   text("namecaption", "Room name", 200, 50, pos=(-250, 100, 0), align="MiddleRight"),
                   field("roomnamefield", "roomnamefield", (100, 100)),
                   text("maxcaption", "Players (2-16)", 200, 50, pos=(-250, 20, 0), align="MiddleRight"),
                   field("maxplayersfield", "maxplayersfield", (100, 20), default="8"),
                   lobby_button("createbutton", "Create", "luohuone", (-150, -120)),
                   lobby_button("createback", "Back", "takaisin", (150, -120)),
                   id="createroompanel")
    random_join = panel("joinrandompanel", text("joining", "Joining a room...", 400, 60, 30),
                        id="joinrandompanel")
    room_list = panel("roomlistpanel",
                      text("title", "Rooms", 400, 60, 30, pos=(0, 220, 0)),
                      obj("roomlistcontent", id="roomlistcontent", pos=(0, 40, 0), comps=[rect(800, 300)]),
                      lobby_button("roomlistback", "Back", "takaisin", (0, -210)),
                      id="roomlistpanel")
    inside = panel("insideroompanel",
                   text("title", "In the room", 400, 60, 30, pos=(0, 220, 0)),
                   obj("playerlistcontent", id="playerlistcontent", pos=(0, 60, 0), comps=[rect(800, 280)]),
                   lobby_button("readybutton", "Ready", "valmis", (-300, -200)),
                   lobby_button("startbutton", "Start the ride", "aloita", (0, -200), active=False,
                                id="startbutton"),
                   lobby_button("leavebutton", "Leave the room", "poistu", (300, -200)),
                   id="insideroompanel")
    police = button("policetoggle", text("label", "Police on the road", 240, 50), pos=(440, -300),
                    size=(260, 60), id="policetoggle",
                    click=[bind("policetoggle", "toglettaa", component="policetoggle")],
                    extra=[comp("policetoggle")])
    lobby = obj("lobbypanel", login, selection, create, random_join, room_list, inside,
                id="lobbypanel",
                comps=[rect(1280, 720), comp(
                    "aulapaneeli",
                    loginPanel=ref("loginpanel"), selectionPanel=ref("selectionpanel"),
                    createRoomPanel=ref("createroompanel"), joinRandomPanel=ref("joinrandompanel"),
                    roomListPanel=ref("roomlistpanel"), insideRoomPanel=ref("insideroompanel"),
                    roomNameInput=ref("roomnamefield"), maxPlayersInput=ref("maxplayersfield"),
                    roomListContent=ref("roomlistcontent"), roomListEntry={"template": "roomentry"},
                    playerListContent=ref("playerlistcontent"),
                    playerListEntry={"template": "lobbyplayerentry"},
                    startButton=ref("startbutton"), huoneennimi=ref("playername"),
                    rata2={"sprite": "roompicture1"}, rata3={"sprite": "roompicture2"},
                    loadingicon2={"template": "loadingicon2"})])
    canvas = obj("Canvas", lobby,
                 text("namecaption", "Your name", 170, 50, pos=(-545, -300, 0), align="MiddleRight"),
                 field("playername", "playername", (-305, -300)),
                 police,
                 garage_button(),
                 comps=[comp("Canvas"), rect(1280, 720)])
    spawn = bikespawn_object()
    spawn["components"][0]["enabled"] = False
    return {"objects": [obj("Main Camera", tag="MainCamera", pos=(0, 1.5, -6), comps=[comp("Camera")]),
                        canvas, spawn, *sound_players()]}


def chat_scripts():
    """The chat panel on "chatScripts": the received lines, the typing field and its send button,
    and the name picker that starts the chat."""
    lines = text("chatlines", "", 420, 200, 18, id="chatlines", align="UpperLeft")
    typing = field("chatfield", "chatfield", (-60, -120), w=320, hint="Type a message")
    send = button("chatsend", text("label", "Send", 80, 40), pos=(170, -120), size=(100, 60),
                  click=[bind("chatScripts", "lahetakirjoitettu", component="chattii")])
    picker = obj("chatnamepicker", field("chatname", "chatname", (0, 0), w=240), active=True,
                 comps=[rect(260, 60), comp("chatnimi", nameField=ref("chatname"))])
    return obj("chatScripts", lines, typing, send, picker, id="chatScripts", pos=(-400, 120, 0),
               comps=[rect(440, 300), comp("Image", color=[0, 0, 0, 0.3]),
                      comp("chattii", channels=["ride"], linesText=ref("chatlines"),
                           typingField=ref("chatfield"))])


def network_track(index, track_map, colour):
    # The manager puts every moped at "spawnplace" facing along +x (yaw 90), the players side by
    # side 2 m apart along z: the road turns to run along +x from there, and the "este" obstacle
    # lies across it 30 m ahead.
    spawn = (-150, 0.6, -3)
    track = tracks.track(track_map, False)["object"]
    track["name"] = "networktrack"
    track["rotation"] = [0, 90, 0]
    este = obj("este", comps=shape("box", "esteblock") + [comp("BoxCollider", size=[1, 1, 1])],
               tag="este", pos=(-120, 0.75, 0), scale=(1, 1.5, 8))
    world = [track, este,
             obj("networkmanager", comps=[comp("verkkomanageri")]),
             obj("lisajutut", obj("extrascenery", active=False))]
    doc = ride_scene(spawn=spawn, heading=90, world=world)
    canvas = next(o for o in doc["objects"] if o["name"] == "Canvas")
    overview = obj("playeroverview",
                   obj("playerlistholder", id="playerlistholder", comps=[rect(260, 300)]),
                   text("playerlisttext", "", 260, 40, 18, id="playerlisttext"),
                   pos=(-500, 60, 0), comps=[rect(280, 340), comp(
                       "pelaajalista", entryTemplate={"template": "playerlistentry"},
                       listObject=ref("playerlistholder"), text=ref("playerlisttext"))])
    canvas["children"] += [overview,
                           text("roomleadertext", "Best Wheelie\n -", 260, 70, 20, pos=(500, 150, 0)),
                           chat_scripts()]
    return doc


def entry(name, *children, w=700, h=60, extra=None, tag=None, id=None):
    return {"object": obj(name, *children, tag=tag, id=id,
                          comps=[rect(w, h), comp("Image", color=[0.15, 0.2, 0.3, 0.9])] + (extra or []))}


def templates():
    coin = obj("lisacoinmulti", obj("coinmesh", comps=shape("cylinder", "multicoin"), rot=(90, 0, 0),
                                    scale=(0.8, 0.1, 0.8)),
               tag="multicoin",
               comps=[comp("SphereCollider", radius=1.0, isTrigger=True), comp("verkkonakyma"),
                      comp("multikolikko")])
    return {
        "lisacoinmulti": {"object": coin},
        # A room of the lobby's list: its track picture, its name and its players.
        "roomentry": entry("roomentry",
                           obj("picture", pos=(-300, 0, 0), comps=[rect(80, 50), comp("Image", sprite={"sprite": "roompicture0"})]),
                           text("roomname", "", 360, 50, pos=(-40, 0, 0), align="MiddleLeft"),
                           text("roomplayers", "", 140, 50, pos=(250, 0, 0)),
                           extra=[comp("Button", onClick=[{"target": ref("roomentry"), "component": "huonerivi",
                                                          "method": "liity"}]), comp("huonerivi")],
                           id="roomentry"),
        "lobbyplayerentry": entry("lobbyplayerentry", text("playername", "", 420, 50, pos=(-120, 0, 0), align="MiddleLeft"),
                                  text("ready", "", 160, 50, pos=(250, 0, 0))),
        # A player of the ride's overview: name and score, and the lives under child 1.
        "playerlistentry": entry("playerlistentry", text("namescore", "", 200, 50, 18, align="MiddleLeft"),
                                 obj("lives", text("livestext", "1", 40, 40, 18), pos=(110, 0, 0)),
                                 w=260, h=60, tag="playerlist"),
    }


def find_id(o, wanted):
    if o.get("id") == wanted:
        return o
    for c in o.get("children", []):
        hit = find_id(c, wanted)
        if hit:
            return hit
    return None


def dress_templates(templates):
    """Each moped template carries its network parts; they remove themselves outside the
    network tracks."""
    for n in range(MOPED_COUNT):
        t = templates.get("mopo%d" % n)
        if not t:
            continue
        root = t["object"]
        root["tag"] = "player"
        root.setdefault("components", []).extend([
            comp("verkkonakyma"), comp("siirtonakyma"), comp("rigidnakyma"),
            comp("photontiedot", myRigidbody=ref("root", "Rigidbody"), tanko=ref("steer"),
                 main=ref("main"), main2=ref("main2"), eturengas=ref("wheelfront"),
                 takarengas=ref("wheelback"), High=ref("high"))])
        marker = root["children"][2]
        marker.setdefault("components", []).append(comp("TextMesh", text="", characterSize=0.1))
        wheel = find_id(root, "wheelfront")
        if wheel is not None:
            wheel.setdefault("components", []).append(comp("rengaskoodi"))
        root["children"].append(obj("nametag", comps=[comp("TextMesh", text="", characterSize=0.12),
                                                      comp("nimi3d")]))


def materials():
    out = {"esteblock": (0.8, 0.2, 0.15), "multicoin": (0.95, 0.8, 0.2)}
    return out


def textures():
    """The room list's track pictures: plain tiles in the tracks' colours."""
    out = {}
    for k, (_, _, _, colour) in enumerate(NETWORK_TRACKS):
        px = bytes([int(c * 255) for c in colour] + [255]) * (32 * 20)
        out["roompicture%d" % k] = (32, 20, px)
    return out


def scenes():
    out = {2: lobby_scene}
    for index, _, track_map, colour in NETWORK_TRACKS:
        out[index] = (lambda m=track_map, c=colour, i=index: network_track(i, m, c))
    return out
