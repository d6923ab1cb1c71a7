"""The rider as a jointed figure: each bone of the rig draws its own rounded piece (hips, waist,
chest, neck, face, upper arms, forearms, gloved hands, thighs, shins and boots), so the figure
bends wherever the stunt poses, the hand and foot reaching and the ragdoll put the bones. The
pieces dress in the body's clothes: each draws with a slot of the body renderer ("Skin_Mesh"),
which the clothes choose, and the body itself draws nothing more."""

from .common import comp, find, ref, render_enabled
import math

from .meshparts import lathe, sweep, extrude, side_panel, rounded_box, model

SKIN, JACKET, GLOVES, JEANS, BOOTS = range(5)
DEFAULT = ["riderskin", "jacket0", "gloves0", "jeans0", "boots0"]


def limb(length, r0, r1, side):
    """A rounded limb from the bone's origin `length` along x (side -1 or 1), tapering."""
    prof = [(0.0, -r0 * 0.6), (r0 * 0.8, -r0 * 0.45), (r0, 0.0), (r1 * 1.02, length * 0.7),
            (r1, length), (r1 * 0.6, length + r1 * 0.5), (0.0, length + r1 * 0.6)]
    return lathe(prof, 0, 12, 70, rot=(0, 0, -90 * side))


def leg(length, r0, r1):
    """A rounded leg piece from the bone's origin `length` down."""
    prof = [(0.0, r0 * 0.5), (r0 * 0.85, r0 * 0.35), (r0, 0.0), (r1 * 1.05, -length * 0.6),
            (r1, -length), (0.0, -length - r1 * 0.4)]
    return lathe(prof, 0, 12, 70)


def pieces():
    """(bone name, mesh name, model, clothes slot) of every piece."""
    out = [(" Pelvis", "riderhips", model([rounded_box((0.34, 0.2, 0.24), 0.08, pos=(0, -0.03, 0))]),
            JEANS),
           (" Spine", "riderwaist",
            model([lathe([(0.0, -0.02), (0.15, -0.02), (0.16, 0.06), (0.15, 0.13), (0.0, 0.13)],
                         0, 16, 70, scale=(1, 1, 0.72))]), JACKET),
           (" Spine1", "riderchest",
            model([lathe([(0.0, -0.02), (0.16, -0.02), (0.19, 0.08), (0.19, 0.14), (0.14, 0.2),
                          (0.0, 0.22)], 0, 16, 70, scale=(1, 1, 0.66)),
                   sweep([(-0.1, 0.2, -0.03), (0, 0.22, 0.04), (0.1, 0.2, -0.03)], 0.02, 0, 6, 4)]),
            JACKET),
           (" Neck", "riderneck", model([lathe([(0.0, -0.02), (0.05, -0.02), (0.048, 0.12),
                                               (0.0, 0.12)], 0, 10)]), SKIN),
           (" Head", "riderface", model([lathe([(0.0, -0.02), (0.07, 0.0), (0.095, 0.08),
                                               (0.09, 0.15), (0.0, 0.2)], 0, 14, 80,
                                              pos=(0, 0, 0.015), scale=(1, 1, 1.1))]), SKIN)]
    for side, name in ((-1, "Left"), (1, "Right")):
        s = name.lower()
        out += [(name + "Clavicle", "ridershoulder" + s,
                 model([lathe([(0.0, -0.07), (0.07, -0.05), (0.08, 0.0), (0.07, 0.05), (0.0, 0.07)],
                              0, 12, 80, pos=(side * 0.1, 0, 0))]), JACKET),
                (name + "UpperArm", "rideruparm" + s, model([limb(0.38, 0.068, 0.056, side)]),
                 JACKET),
                (name + "Forearm", "riderforearm" + s, model([limb(0.34, 0.056, 0.045, side),
                                                              lathe([(0.05, 0.0), (0.058, 0.01),
                                                                     (0.058, 0.05), (0.05, 0.06)],
                                                                    0, 12, 80,
                                                                    pos=(side * 0.28, 0, 0),
                                                                    rot=(0, 0, -90 * side))]),
                 JACKET),
                (name + "Hand", "riderhand" + s,
                 model([rounded_box((0.11, 0.05, 0.09), 0.022, pos=(side * 0.06, 0, 0.0)),
                        sweep([(side * 0.02, 0, 0.04), (side * 0.05, -0.01, 0.07)], 0.016, 0, 6, 1)]),
                 GLOVES),
                (name + "Thigh", "riderthigh" + s, model([leg(0.42, 0.092, 0.068)]), JEANS),
                (name + "Calf", "ridershin" + s, model([leg(0.4, 0.068, 0.052)]), JEANS),
                (name + "Foot", "riderboot" + s,
                 model([side_panel([(-0.06, 0.1), (0.05, 0.1), (0.08, 0.03), (0.2, 0.02),
                                    (0.21, -0.07), (-0.07, -0.07)], 0.11, 0.03, 0, steps=2),
                        side_panel([(-0.08, -0.07), (0.22, -0.07), (0.22, -0.09), (-0.08, -0.09)],
                                   0.115, 0.01, 0)]), BOOTS)]
    return out


# The body renderer keeps its five slots for the clothes but draws only a tiny piece inside
# the hips.
BODY = model([rounded_box((0.02, 0.02, 0.02), 0.005, sub, pos=(0, 0.55, 0)) for sub in range(5)])


def meshes():
    if not render_enabled():
        return {}
    out = {name: m for _, name, m, _ in pieces()}
    out["riderbody"] = BODY
    return out


def dress_rider(player):
    skin = find(player, "Skin_Mesh")
    if skin is None or "id" not in skin:
        return
    for c in skin.get("components", []):
        if c["class"] == "MeshFilter":
            c["fields"] = {"mesh": {"mesh": "riderbody"}}
    for bone, mesh, _, slot in pieces():
        o = find(player, bone)
        if o is None:
            continue
        o.setdefault("components", []).extend([
            comp("MeshFilter", mesh={"mesh": mesh}),
            comp("MeshRenderer", material={"material": DEFAULT[slot]},
                 materialsOf=ref(skin["id"], "MeshRenderer"), materialSlot=slot)])


def dress_templates(templates):
    if not render_enabled():
        return
    for doc in templates.values():
        player = find(doc["object"], "Player")
        if player is not None and find(player, "Skin_Mesh") is not None:
            dress_rider(player)


# ---------------------------------------------------------------- helmets

def _dome(bottom, scale=(1, 1, 1.1), pos=(0, 0, 0)):
    """A helmet shell turned round its up axis: rounded crown, flaring a little over the ears,
    down to `bottom` (metres below the holder's centre) where it closes round the neck."""
    prof = [(0.0, 0.158), (0.06, 0.152), (0.112, 0.126), (0.145, 0.076), (0.156, 0.012),
            (0.154, -0.05), (0.146, bottom + 0.025), (0.132, bottom), (0.085, bottom - 0.004),
            (0.0, bottom - 0.004)]
    return lathe(prof, 0, 24, 60, pos=pos, scale=scale)


def _arc(radius, thick, half_angle, steps=10):
    """A band round the front of the head seen from above: (x, z) points, closed."""
    out = []
    for k in range(steps + 1):
        a = math.radians(-half_angle + 2 * half_angle * k / steps)
        out.append((radius * math.sin(a), radius * math.cos(a)))
    for k in range(steps, -1, -1):
        a = math.radians(-half_angle + 2 * half_angle * k / steps)
        out.append(((radius - thick) * math.sin(a), (radius - thick) * math.cos(a)))
    return out


def _front_band(radius, thick, half_angle, height, y, sub=0, z=0.0):
    # Turned a quarter round x, the outline's second axis runs forward and the depth upright.
    return extrude(_arc(radius, thick, half_angle), height, thick * 0.4, sub, 2,
                   pos=(0, y, z), rot=(90, 0, 0))


def helmet_shell(k):
    """The four helmet models: 0 open jet with a bubble shield, 1 full face with its chin bar,
    2 cross with a peak and a jutting chin, 3 racer with a long shell and a spoiler."""
    if k == 1:
        parts = [_dome(-0.13), _front_band(0.19, 0.04, 60, 0.06, -0.1, z=-0.01)]
    elif k == 2:
        peak = [(-0.09, 0.0), (0.09, 0.0), (0.075, 0.11), (-0.075, 0.11)]
        parts = [_dome(-0.13, scale=(1, 1, 1.08)),
                 extrude(peak, 0.012, 0.005, pos=(0, 0.085, 0.13), rot=(-72, 0, 0)),
                 sweep([(-0.09, -0.11, 0.12), (0, -0.125, 0.215), (0.09, -0.11, 0.12)], 0.028, 0,
                       10, 6)]
    elif k == 3:
        parts = [_dome(-0.13, scale=(1, 1, 1.22), pos=(0, 0, -0.01)),
                 rounded_box((0.17, 0.025, 0.07), 0.01, pos=(0, 0.1, -0.17), rot=(25, 0, 0))]
    else:
        parts = [_dome(-0.085)]
    return model(parts)


def helmet_visor(k):
    """The visor in front of the eyes, curved round the shell's front."""
    if k == 0:
        return model([_front_band(0.182, 0.008, 70, 0.13, -0.02)])
    if k == 2:  # goggles on the cross helmet: a rounded glass with its strap round the shell
        return model([rounded_box((0.2, 0.065, 0.05), 0.025, pos=(0, 0.0, 0.165)),
                      _front_band(0.172, 0.006, 80, 0.03, 0.0)])
    return model([_front_band(0.182 if k == 1 else 0.19, 0.008, 62 if k == 1 else 74, 0.085,
                                -0.015)])
