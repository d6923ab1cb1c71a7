"""The ride map as a picture in the game menu's "Panel": the map camera draws into a picture of
its own, named "mapcamera", and the panel's image shows that picture, so the map follows the
panel wherever it is placed and however large it is drawn."""

from .common import find, component

MAP_PICTURE = "mapcamera"
MAP_PICTURE_SIZE = [512, 512]


def dress_ride(doc, index):
    camera = find(doc, "mapcamera")
    panel = find(doc, "Panel")
    if camera is None or panel is None:
        return
    cam = component(camera, "Camera")
    image = component(panel, "Image")
    if cam is None or image is None:
        return
    cam["fields"]["rect"] = [0, 0, 1, 1]
    cam["fields"]["targetPicture"] = MAP_PICTURE
    cam["fields"]["targetPictureSize"] = MAP_PICTURE_SIZE
    image["fields"]["sprite"] = MAP_PICTURE
    image["fields"]["color"] = [1, 1, 1, 1]


def textures():
    # What the panel shows until the map camera first starts (the picture by that name is held
    # by the scene from then on).
    dark = bytes([18, 24, 30, 255])
    return {MAP_PICTURE: (4, 4, dark * 16)}
