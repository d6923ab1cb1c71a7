"""Building blocks of every generated file: objects, components, references, shapes, sounds,
the UI widgets the scenes share, and finds into a built document for the dressing hooks."""

WITH_RENDER = True


def set_render(enabled):
    """--without-render leaves the mesh filters, renderers and trails out (a build whose
    rendering layer is not there)."""
    global WITH_RENDER
    WITH_RENDER = enabled


def render_enabled():
    return WITH_RENDER


def obj(name, *children, pos=None, rot=None, scale=None, comps=None, active=True, id=None,
        tag=None, layer=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos:
        o["position"] = list(pos)
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


def comp(cls, **fields):
    return {"class": cls, "fields": fields} if fields else {"class": cls}


def ref(i, component=None):
    r = {"ref": i}
    if component:
        r["component"] = component
    return r


def shape(mesh, material=None):
    """A visible primitive: mesh filter and renderer (left out by --without-render, for a build
    whose rendering layer is not there yet)."""
    if not WITH_RENDER:
        return []
    renderer = comp("MeshRenderer", material={"material": material}) if material else comp(
        "MeshRenderer")
    return [comp("MeshFilter", mesh={"mesh": mesh}), renderer]


def source(clip, volume=1.0, loop=False):
    return comp("AudioSource", clip={"clip": clip}, volume=volume, loop=loop, spatialBlend=1.0)


def hidden(name):
    return obj(name, comps=[comp("RectTransform", size=[200, 60])], active=False)


def bind(target, method, arg=None, component="BikeCamera"):
    b = {"target": ref(target), "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, *children, pos=(0, 0), size=(120, 120), click=None, down=None, up=None,
           extra=None, active=True, id=None):
    """A touch control: a button bound to click, or a hold control bound to press and release."""
    comps = [comp("RectTransform", size=list(size)), comp("Image", color=[1, 1, 1, 0.35])]
    if click:
        comps.append(comp("Button", onClick=click))
    if down or up:
        comps.append(comp("PointerTrigger", onPointerDown=down or [], onPointerUp=up or []))
    comps += extra or []
    return obj(name, *children, pos=(pos[0], pos[1], 0), comps=comps, active=active, id=id)


def stick(name, pos, id, extra=None, active=True):
    return obj(name, obj(name + "knob", comps=[comp("RectTransform", size=[70, 70]),
                                               comp("Image", color=[1, 1, 1, 0.6])],
                         id=id + "knob"),
               pos=(pos[0], pos[1], 0), id=id, active=active,
               comps=[comp("RectTransform", size=[220, 220]), comp("Image", color=[1, 1, 1, 0.2]),
                      comp("Joystick", radius=110, deadZone=0.15, handle=ref(id + "knob"))]
               + (extra or []))


def hud(name, *children, text=None, extra=None, id=None, pos=None):
    comps = [comp("RectTransform", size=[200, 60])]
    if text is not None:
        comps.append(comp("Text", text=text, fontSize=24))
    comps += extra or []
    return obj(name, *children, pos=pos, comps=comps, id=id)


PARKED = (9990, 9990, 0)


def find(doc, name):
    """The first object named `name` in a scene document or object tree (depth first), or None."""
    stack = list(reversed(doc["objects"])) if "objects" in doc else [doc.get("object", doc)]
    while stack:
        o = stack.pop()
        if o.get("name") == name:
            return o
        stack.extend(reversed(o.get("children", [])))
    return None


def child(parent, *objects):
    """Appends objects to a parent's children (a dressing hook's way to add to a scene)."""
    parent.setdefault("children", []).extend(objects)
    return parent


def component(o, cls):
    """The first component of class `cls` on an object, or None."""
    for c in o.get("components", []):
        if c["class"] == cls:
            return c
    return None
