"""The garage's platform sign-in: the object "signin" that signs in when the garage starts, and
two labelled buttons under "Canvas": the platform identity sign-in on "rankingbutton" (its
component keeps the identity the cloud save checks) and the platform's own boards."""

from .common import obj, comp, find, child


def _labelled(name, text, pos, click, id, extra=()):
    return obj(name,
               obj('label', comps=[comp('RectTransform', size=[220, 60]),
                                   comp('Text', text=text, fontSize=20, alignment='MiddleCenter')]),
               pos=(pos[0], pos[1], 0), id=id,
               comps=[comp('RectTransform', size=[220, 60]),
                      comp('Image', color=[0.12, 0.2, 0.4, 0.85]),
                      comp('Button', interactable=True, onClick=[click])] + list(extra))


def dress_garage(doc):
    doc["objects"].append(obj('signin', id='signin', comps=[comp('googleauth')]))
    canvas = find(doc, 'Canvas')
    child(canvas,
          _labelled('rankingbutton', 'Cloud sign-in', (530, 250),
                    {'target': {'ref': 'rankingbutton'}, 'component': 'LeaderboardManager',
                     'method': 'kirjaaennenostoo'},
                    'rankingbutton', [comp('LeaderboardManager')]),
          _labelled('platformboards', 'Platform boards', (530, 180),
                    {'target': {'ref': 'signin'}, 'component': 'googleauth',
                     'method': 'avaaleader'},
                    'platformboards'))
