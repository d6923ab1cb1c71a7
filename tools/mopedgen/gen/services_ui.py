"""The garage's platform sign-in: the object "signin" that signs in when the garage starts, and
two labelled buttons under "Canvas": the platform identity sign-in on "rankingbutton" (its
component keeps the identity the cloud save checks) and the platform's own boards; and the
embedded platform's sign-in prompt, on top of the garage's canvas and switched on only while
the platform waits for the player's answer."""

from .common import obj, comp, ref, find, child

PROMPT_PANEL = [0.1, 0.1, 0.12, 0.94]
PROMPT_BUTTON = [0.12, 0.2, 0.4, 0.9]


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
    # Last on the canvas, so it is drawn over everything else.
    dress_garage_prompt(doc)


def _prompt_text(name, text, pos, size, font, id=None):
    return obj(name, pos=(pos[0], pos[1], 0), id=id,
               comps=[comp('RectTransform', size=list(size)),
                      comp('Text', text=text, fontSize=font, alignment='MiddleCenter')])


def _prompt_button(name, caption, pos, size, method):
    return obj(name, _prompt_text('label', caption, (0, 0), size, 22), pos=(pos[0], pos[1], 0),
               comps=[comp('RectTransform', size=list(size)), comp('Image', color=PROMPT_BUTTON),
                      comp('Button', interactable=True,
                           onClick=[{'target': {'ref': 'platformprompt'},
                                     'component': 'platformprompt', 'method': method}])])


def sign_in_prompt():
    """The platform's question, its two answers and a close button (a no), in a panel that the
    component switches on while a sign-in waits."""
    panel = obj('platformpromptpanel',
                _prompt_text('title', 'Games platform', (0, 110), (560, 50), 30),
                _prompt_text('platformpromptquestion', 'Sign in to the games platform?', (0, 30), (560, 90), 22,
                             id='platformpromptquestion'),
                _prompt_button('platformpromptaccept', 'Sign in', (-130, -90), (220, 60),
                               'accept'),
                _prompt_button('platformpromptcancel', 'Not now', (130, -90), (220, 60),
                               'cancel'),
                _prompt_button('platformpromptclose', 'Close', (250, 130), (110, 46), 'cancel'),
                id='platformpromptpanel', active=False,
                comps=[comp('RectTransform', size=[640, 340]), comp('Image', color=PROMPT_PANEL)])
    return obj('platformprompt', panel, id='platformprompt',
               comps=[comp('RectTransform', size=[640, 340]),
                      comp('platformprompt', panel=ref('platformpromptpanel'),
                           question=ref('platformpromptquestion', 'Text'))])


def dress_garage_prompt(doc):
    child(find(doc, 'Canvas'), sign_in_prompt())
