"""The rider as a jointed figure: each bone of the rig draws its own rounded piece (hips, waist,
chest, neck, face, upper arms, forearms, gloved hands, thighs, shins and boots), so the figure
bends wherever the stunt poses, the hand and foot reaching and the ragdoll put the bones. The
pieces dress in the body's clothes: each draws with a slot of the body renderer ("Skin_Mesh"),
which the clothes choose, and the body itself draws nothing more."""

from .common import comp, find, ref, render_enabled
from .meshparts import lathe, sweep, side_panel, rounded_box, model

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
