"""The garage's picture galleries, picture uploads, message wall entry, review mail and the
moped nudge: two gallery panels with their slots, the two picture senders ("sendimage" for
garage pictures, "sendimage2" for message cards), the capture overlay `tools` with the message
card view, the name overlay of the review picture, the confirmation and response panels, the
name and status entries and the nudge buttons. Also the seed pictures the embedded galleries
start with and the slot's placeholder picture."""

from .common import obj, comp, ref, find, child, PARKED

PANEL = [0.1, 0.1, 0.12, 0.9]
BUTTON = [0.12, 0.2, 0.4, 0.9]


def text(name, caption, pos=(0, 0), size=(300, 40), font=20, id=None):
    return obj(name, pos=(pos[0], pos[1], 0), id=id,
               comps=[comp("RectTransform", size=list(size)),
                      comp("Text", text=caption, fontSize=font, alignment="MiddleCenter")])


def button(name, caption, pos, click, size=(200, 54), extra=(), id=None):
    return obj(name, text("label", caption, size=size), pos=(pos[0], pos[1], 0), id=id,
               comps=[comp("RectTransform", size=list(size)), comp("Image", color=BUTTON),
                      comp("Button", onClick=click)] + list(extra))


def call(target, component, method):
    return [{"target": ref(target), "component": component, "method": method}]


def dispatcher_button(name, caption, pos, method, size=(200, 54), fields=None):
    """A button whose own menu dispatcher runs one of its operations."""
    return button(name, caption, pos, call(name, "showoptions2", method), size,
                  [comp("showoptions2", shownumber=0, **(fields or {}))], id=name)


def slide_up():
    # The gallery is parked below the screen when it opens; the clip brings it up.
    return comp("Animation", playAutomatically=False, clips=[{
        "name": "galleryup", "loop": False,
        "keys": [{"time": 0, "position": [0, -720, 0]}, {"time": 0.35, "position": [0, 0, 0]}]}])


def slots(prefix, count, size, columns, gap):
    w, h = size
    out = []
    for k in range(count):
        col, row = k % columns, k // columns
        out.append(obj("bikeoftheday%d" % (k + 1), pos=(col * (w + gap), -row * (h + gap), 0),
                       id="%sslot%d" % (prefix, k + 1),
                       comps=[comp("RectTransform", size=[w, h]),
                              comp("Image", sprite="galleryslot")]))
    return out


def gallery_content(name, prefix, count, size, columns, scale):
    w, h = size
    gap = 40
    rows = (count + columns - 1) // columns
    left = -((columns - 1) * (w + gap)) / 2
    body = obj(name + "grid", *slots(prefix, count, size, columns, gap),
               pos=(left * scale, 0, 0), scale=(scale, scale, 1))
    return obj(name, body, id=name,
               comps=[comp("RectTransform", size=[1100, rows * (h + gap) * scale + 40])])


def sender(name, gallery, content_prefix, count, onkowrite, caption, click, pos):
    fields = {"bikeoftheday%d" % (k + 1): ref("%sslot%d" % (content_prefix, k + 1))
              for k in range(count)}
    return obj(name, text("label", caption, size=(200, 54)), pos=(pos[0], pos[1], 0), id=name,
               comps=[comp("RectTransform", size=[200, 54]), comp("Image", color=BUTTON),
                      comp("Button", onClick=click),
                      comp("SendImage", gallerymenu=ref(gallery), onkowrite=onkowrite,
                           alkupaikka=ref(name + "start"), canvas=ref("garagecanvas"),
                           canvas2=ref("namecanvas"), responsebackground=ref("responsebackground"),
                           confirmationbackground=ref("confirmationbackground"), **fields),
                      comp("WWWFormImage", canvas=ref("garagecanvas"), tools=ref("tools"))])


def gallery(panel, content, prefix, count, size, scale, sender_obj, buttons):
    view = obj("Scroll View" + content.replace("content", ""),
               gallery_content(content, prefix, count, size, 2, scale), pos=(0, -20, 0),
               comps=[comp("RectTransform", size=[1100, 520]), comp("Image", color=[0, 0, 0, 0.2]),
                      comp("ScrollRect", content=ref(content))])
    child(panel, view, obj(sender_obj["name"] + "start", id=sender_obj["name"] + "start"),
          sender_obj, *buttons)
    if not any(c["class"] == "Animation" for c in panel["components"]):
        panel["components"].append(slide_up())


def moped_gallery(panel):
    gallery(panel, "gallerycontent", "moped", 10, (600, 400), 0.42,
            sender("sendimage", "gallerymenu", "moped", 10, 0, "Send picture",
                   call("sendimage", "WWWFormImage", "sendnow"), (-420, 300)),
            [button("galleryreload", "Reload", (420, 300),
                    call("sendimage", "SendImage", "opengallery2")),
             button("openreview", "For review", (-180, 300),
                    call("sendimage", "SendImage", "openconfirmation"))])


def message_wall(panel):
    # The message card is not sent through this object's button, so its button only reloads.
    gallery(panel, "gallerycontent2", "wall", 20, (800, 400), 0.32,
            sender("sendimage2", "gallerymenu2", "wall", 20, 1, "Reload",
                   call("sendimage2", "SendImage", "kuvienlataustawrite"), (420, 300)),
            [button("writebutton", "Write", (-420, 300),
                    call("sendimage2", "WWWFormImage", "avaakirjotus")),
             write_menu()])


def write_menu():
    field = obj("inputwrite", text("inputwritetext", "", size=(700, 60)), pos=(0, 60, 0),
                comps=[comp("RectTransform", size=[700, 60]), comp("Image", color=[1, 1, 1, 0.15]),
                       comp("InputField", characterLimit=120, textComponent=ref("inputwritetext"))])
    field["children"][0]["id"] = "inputwritetext"
    return obj("writemenu", text("writetitle", "Message to the wall", (0, 150), (600, 50), 28),
               field,
               dispatcher_button("writesend", "Send", (120, -60), "kirjotaviesti",
                                 fields={"kirjotusviesti": ref("cardname"),
                                         "kirjotusviesti2": ref("cardmessage"),
                                         "levelnum2": ref("cardlevel")}),
               # It sits in the message wall's panel: the wall's close takes it along.
               button("writeclose", "Close", (-120, -60),
                      [{"target": ref("navigation"), "component": "avaamenu",
                        "method": "gallerypois"}]),
               pos=PARKED, id="writemenuobj",
               comps=[comp("RectTransform", size=[800, 400]), comp("Image", color=PANEL)])


def write_camera():
    """The message card view (child 0, on while a card is captured): name, message and level
    over the card backdrop. Its own canvas, over the capture overlay, so that it is still found
    once the overlay is switched off."""
    card = obj("messagecard",
               text("cardname", "", (0, 120), (700, 60), 34, id="cardname"),
               text("cardmessage", "", (0, 0), (1000, 160), 30, id="cardmessage"),
               text("cardlevelcaption", "Level", (-60, -140), (160, 50), 24),
               text("cardlevel", "", (60, -140), (120, 50), 28, id="cardlevel"),
               active=False, comps=[comp("RectTransform", size=[1280, 720])])
    return obj("writecameraobj", card, id="writecameraobj",
               comps=[comp("Canvas", sortOrder=7), comp("RectTransform", size=[1280, 720])])


def tools():
    """The capture overlay: a frame and the game's mark on every sent picture (children 0 and 1)
    and the card backdrop of message cards (child 2)."""
    return obj("tools",
               obj("toolsframe", comps=[comp("RectTransform", size=[1280, 720], stretch=True),
                                        comp("Image", color=[1, 1, 1, 0.06])]),
               text("toolsmark", "Moped garage", (470, -320), (300, 40), 22),
               obj("toolscard", active=False,
                   comps=[comp("RectTransform", size=[1280, 720], stretch=True),
                          comp("Image", color=[0.18, 0.12, 0.3, 1])]),
               active=False, id="tools",
               comps=[comp("Canvas", sortOrder=5), comp("RectTransform", size=[1280, 720])])


def name_canvas():
    """The review picture's overlay: the player's name (child 0) and the way back if the mail
    does not go."""
    return obj("namecanvas",
               text("reviewname", "", (0, 300), (800, 60), 36),
               button("reviewback", "Back", (-540, -300), call("sendimage", "SendImage", "varanappi"),
                      (160, 50)),
               button("reviewreload", "Reload garage", (-340, -300),
                      call("sendimage", "SendImage", "restart"), (200, 50)),
               id="namecanvas",
               comps=[dict(comp("Canvas", sortOrder=6), enabled=False),
                      comp("RectTransform", size=[1280, 720])])


def review_panels():
    confirm = obj("confirmationbackground",
                  text("confirmtitle", "Send this garage picture for review?", (0, 110), (700, 50),
                       26),
                  text("reviewtext", "", (0, 30), (500, 90), 26),
                  button("sendforreview", "Send", (-120, -90),
                         call("sendimage", "SendImage", "tekstiny")),
                  button("confirmclose", "Close", (120, -90),
                         call("sendimage", "SendImage", "jatkapiirtoa")),
                  pos=PARKED, id="confirmationbackground",
                  comps=[comp("RectTransform", size=[800, 340]), comp("Image", color=PANEL)])
    response = obj("responsebackground",
                   text("responsetext", "Thanks! Your picture is on its way.", (0, 40), (700, 50), 26),
                   button("responseclose", "Close", (0, -80),
                          call("sendimage", "SendImage", "jatkapiirtoa")),
                   pos=PARKED, id="responsebackground",
                   comps=[comp("RectTransform", size=[800, 300]), comp("Image", color=PANEL)])
    return confirm, response


def name_and_status(doc):
    menu = find(doc, "namemenu")
    child(menu,
          text("namemenutitle", "Your name and status", (0, 110), (500, 50), 26),
          dispatcher_button("namesave", "Set name", (200, 40), "vaihanimi", (180, 50)),
          obj("InputFieldstatus", text("statustext", "", size=(340, 50), id="statustext"),
              pos=(-90, -30, 0),
              comps=[comp("RectTransform", size=[340, 50]), comp("Image", color=[1, 1, 1, 0.15]),
                     comp("InputField", characterLimit=80, textComponent=ref("statustext"))]),
          dispatcher_button("statussave", "Save status", (200, -30), "tallennastatusmessage",
                            (180, 50)))


def nudge_buttons():
    steps = [("nudgeleft", "<", (-600, -120), "liikutavas"),
             ("nudgeright", ">", (-480, -120), "liikutaoik"),
             ("nudgeup", "^", (-540, -60), "liikutaylos"),
             ("nudgedown", "v", (-540, -180), "liikutaalas")]
    return [dispatcher_button(n, c, p, m, (56, 56)) for n, c, p, m in steps]


def dress_garage(doc):
    canvas = find(doc, "Canvas")
    canvas.setdefault("id", "garagecanvas")
    moped_gallery(find(doc, "gallerymenu"))
    message_wall(find(doc, "gallerymenu2"))
    confirm, response = review_panels()
    child(canvas, confirm, response, *nudge_buttons())
    garageui = find(doc, "garageui")
    child(garageui,
          button("gallerybutton", "Gallery", (-545, 60), call("sendimage", "SendImage",
                                                             "opengallery"), (170, 54)),
          button("wallbutton", "Message wall", (-545, -4),
                 call("sendimage2", "SendImage", "opengallerywrite"), (170, 54)))
    name_and_status(doc)
    doc["objects"] += [tools(), write_camera(), name_canvas()]


# ---------------------------------------------------------------- pictures

def _picture(width, height, paint):
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(paint(x, y))
        rows.append(bytes(row))
    return width, height, b"".join(rows)


def _moped_picture(k):
    """A small garage scene: floor, wall and a moped shape in the seed's colour."""
    hue = [(220, 60, 40), (40, 120, 220), (60, 180, 90), (230, 190, 40)][k % 4]

    def paint(x, y):
        if y > 120:
            return (70, 70, 76, 255)  # the floor
        wheel = any((x - cx) ** 2 + (y - 112) ** 2 < 18 ** 2 for cx in (110, 210))
        if wheel:
            return (20, 20, 20, 255)
        if 100 < x < 220 and 80 < y < 105:
            return hue + (255,)
        if 190 < x < 205 and 50 < y < 85:
            return (160, 160, 170, 255)
        return (150, 140, 128, 255)  # the wall
    return _picture(320, 180, paint)


def _card_picture(k):
    hue = [(110, 60, 160), (40, 110, 120), (160, 80, 40)][k % 3]

    def paint(x, y):
        if 20 < y < 40 and 30 < x < 300:
            return (240, 240, 240, 255)  # the name line
        if 80 < y < 96 and 30 < x < 360 - (y % 3) * 40:
            return (220, 220, 220, 255)  # the message lines
        return hue + (255,)
    return _picture(400, 200, paint)


def textures():
    out = {"galleryslot": _picture(60, 40, lambda x, y: (40, 44, 52, 255) if (x // 10 + y // 10) % 2
                                   else (60, 66, 78, 255))}
    for k in range(4):
        out["galleryseed_uploader4_%d" % k] = _moped_picture(k)
    for k in range(3):
        out["galleryseed_uploader5_%d" % k] = _card_picture(k)
    return out
