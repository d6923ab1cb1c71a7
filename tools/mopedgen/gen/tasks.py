"""The in-ride task button: every playable ride (one with a settings button on its HUD) gets
"taskmanager" on its Canvas, with the progress slider (child 0), the task's title (child 1) and
the new-task mark (child 2) the task switches off."""

from .common import obj, comp, find, child, button, bind


def task_button():
    # The knob runs along the bar as the task fills.
    slider = obj("taskslider",
                 obj("taskknob", id="taskknob", comps=[comp("RectTransform", size=[14, 18]),
                                                       comp("Image", color=[0.3, 0.85, 0.3, 1])]),
                 pos=(0, -22, 0),
                 comps=[comp("RectTransform", size=[180, 12]),
                        comp("Image", color=[0.1, 0.1, 0.1, 0.6]),
                        comp("Slider", minValue=0, maxValue=1, interactable=False,
                             handle={"ref": "taskknob"})])
    title = obj("tasktitle", pos=(0, 8, 0),
                comps=[comp("RectTransform", size=[190, 40]),
                       comp("Text", text="Tap for a task", fontSize=20)])
    mark = obj("tasknew", pos=(88, 28, 0),
               comps=[comp("RectTransform", size=[20, 20]),
                      comp("Image", color=[1.0, 0.8, 0.1, 1])])
    return button("taskmanager", slider, title, mark, pos=(300, 150), size=(200, 70),
                  id="taskmanager", click=[bind("taskmanager", "kaynnista",
                                                component="taskmanager")],
                  extra=[comp("taskmanager")])


def dress_ride(doc, index):
    canvas = find(doc, "Canvas")
    if not canvas or not find(doc, "settingsbutton") or find(doc, "taskmanager"):
        return
    child(canvas, task_button())
