"""The layout of every canvas on a phone held upright (9:16 and taller).

On such a screen a canvas is PORTRAIT_WIDTH units across (the engine's Canvas.portraitWidth),
so its texts are as large as on a wide screen that wide, and every widget takes an upright
offset (RectTransform.portraitOffset) worked out here from the wide layout:

- across, widgets anchored to a side keep their distance to it, the middle's are drawn in to
  the narrower canvas (positions times the ratio of the widths), all kept inside its edges;
- a row of like buttons keeps its spacing, and one too wide for the canvas wraps onto more rows
  stacked away from its edge;
- widgets that sit together (the garage's nudge pad, the speed and gear read-out) keep one
  anchor, so the taller screen does not pull them apart;
- down, widgets keep to their edges as before; one that would cover another moves away from
  its edge until it is clear;
- a full-screen panel (a menu, a board, a shop page) too wide for the screen has its parts
  (widgets that share a column) set side by side as many as fit across, the rest in bands
  under them, down the taller screen.

Runs after ui_theme (which sets the anchors) and changes only anchors and upright offsets."""

from .common import component
from .ui_theme import PARKED_FROM, fields, has

PORTRAIT_WIDTH = 1080
PORTRAIT_FROM = 1.5  # height over width from which a screen counts as upright
REF_W, REF_H = 1280, 720
# The least tall upright canvas: what is clear there is clear on every taller one.
SPARE = (PORTRAIT_WIDTH - REF_W, PORTRAIT_WIDTH * PORTRAIT_FROM - REF_H)
SQUEEZE = PORTRAIT_WIDTH / REF_W
MARGIN = 6  # canvas units kept free along the edges
GAP = 8  # between widgets moved apart and between wrapped rows
TOGETHER = 14  # widgets closer than this belong together
WIDGETS = ("Image", "Text", "Button", "PointerTrigger", "Joystick", "Slider", "InputField",
           "Dropdown")


class Unit:
    """One widget as the canvas places it: where it is in the wide layout and its anchor."""

    def __init__(self, o, at, panel=None):
        p0 = o.get("position") or [0, 0, 0]
        self.o = o
        rt = fields(component(o, "RectTransform"))
        self.size = list(rt.get("size", [100, 100]))
        pivot = rt.get("pivot", [0.5, 0.5])
        # The rectangle's centre in the wide layout (the object's place is its pivot).
        self.x = at[0] + (0.5 - pivot[0]) * self.size[0]
        self.y = at[1] + (0.5 - pivot[1]) * self.size[1]
        self.anchor = list(rt.get("anchor", [0.5, 0.5]))
        self.panel = panel  # the panel it is shown on (None: the screen): moves only across
        self.px, self.py = self.x, self.y
        self.marker = False
        self.ext = _extent(o, (at[0] - p0[0], at[1] - p0[1])) if o.get("children") else None

    def box(self):
        w, h = self.size
        return (self.px - w / 2, self.py - h / 2, self.px + w / 2, self.py + h / 2)

    def wide_box(self, pad=0):
        w, h = self.size
        return (self.x - w / 2 - pad, self.y - h / 2 - pad, self.x + w / 2 + pad,
                self.y + h / 2 + pad)

    def reach(self):
        """The wide box with what is drawn under it (a panel's title over its edge)."""
        b = self.wide_box()
        if self.ext is None:
            return b
        e = self.ext
        return (min(b[0], e[0]), min(b[1], e[1]), max(b[2], e[2]), max(b[3], e[3]))


def _extent(o, base):
    """The union of the rectangles of `o` and everything under it, `o` placed at base plus its
    own position (wide canvas units)."""
    p = o.get("position") or [0, 0, 0]
    at = (base[0] + p[0], base[1] + p[1])
    rt = component(o, "RectTransform")
    box = None
    if rt is not None and o.get("active", True) is not False:
        f = fields(rt)
        w, h = f.get("size", [100, 100])
        pv = f.get("pivot", [0.5, 0.5])
        box = (at[0] - pv[0] * w, at[1] - pv[1] * h, at[0] + (1 - pv[0]) * w,
               at[1] + (1 - pv[1]) * h)
    for c in o.get("children", []):
        if c.get("active", True) is False:
            continue
        e = _extent(c, at)
        if e is not None:
            box = e if box is None else (min(box[0], e[0]), min(box[1], e[1]),
                                         max(box[2], e[2]), max(box[3], e[3]))
    return box


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _units(o, base, panel, out):
    """The widgets under `o` as the anchoring pass sees them. A parked or full-screen panel is
    looked into as it shows, at the middle; its widgets (`panel` names it) move only across.
    A parked widget of its own is left alone."""
    p = o.get("position", [0, 0, 0])
    at = (base[0] + p[0], base[1] + p[1])
    parked = abs(at[0]) > PARKED_FROM or abs(at[1]) > PARKED_FROM
    rt = component(o, "RectTransform")
    size = fields(rt).get("size", [0, 0]) if rt else [0, 0]
    widget = has(o, *WIDGETS)
    full = size[0] >= 1200 or size[1] >= 680 or bool(rt and fields(rt).get("stretch"))
    if o.get("active", True) is False:
        return  # shown in a mode of its own: it keeps the wide layout's place
    if widget and rt is not None and not full:
        if not parked:
            out.append(Unit(o, at, panel))
        return
    if rt is not None and not o.get("children") and not parked and panel is None:
        # A marker the game puts widgets at (the garage's video buttons): it goes with the
        # widgets just above it.
        u = Unit(o, at, panel)
        u.marker = True
        out.append(u)
        return
    if parked:
        at, panel = (0, 0), id(o)
    elif widget and full:
        panel = id(o)
    for c in o.get("children", []):
        _units(c, at, panel, out)


def _rows(units):
    """Runs of three or more like widgets side by side on one line."""
    lines = {}
    for u in units:
        lines.setdefault((u.panel, round(u.y), round(u.size[1])), []).append(u)
    rows = []
    for line in lines.values():
        line.sort(key=lambda u: u.x)
        run = [line[0]]
        for u in line[1:]:
            if u.x - u.size[0] / 2 - (run[-1].x + run[-1].size[0] / 2) < 40:
                run.append(u)
            else:
                rows.append(run)
                run = [u]
        rows.append(run)
    return [r for r in rows if len(r) >= 3]


def _small(u):
    return u.size[0] <= 240 and u.size[1] <= 120


def _blocks(units):
    """Small widgets that sit together (connected through gaps under TOGETHER), in blocks no
    wider than a third of the screen; the rest stand alone."""
    seen, out, rest = set(), [], []
    for u in units:
        if id(u) in seen:
            continue
        seen.add(id(u))
        if not _small(u):
            rest.append(u)
            continue
        group, todo = [], [u]
        while todo:
            a = todo.pop()
            group.append(a)
            for b in units:
                if id(b) not in seen and _small(b) and b.panel == a.panel and \
                        _overlap(a.wide_box(TOGETHER / 2), b.wide_box(TOGETHER / 2)):
                    seen.add(id(b))
                    todo.append(b)
        x0 = min(v.x - v.size[0] / 2 for v in group)
        x1 = max(v.x + v.size[0] / 2 for v in group)
        if len(group) > 1 and x1 - x0 <= REF_W / 3:
            out.append(group)
        else:
            rest.extend(group)
    return out + [[u] for u in rest]


def _touching(units):
    """Widgets that touch side by side on one line (a value and its icon) go together."""
    out, seen = [], set()
    for u in units:
        if id(u) in seen:
            continue
        part, todo = [], [u]
        seen.add(id(u))
        while todo:
            a = todo.pop()
            part.append(a)
            for b in units:
                if id(b) in seen or b.panel != a.panel or abs(a.y - b.y) > 4:
                    continue
                gap = max(b.x - b.size[0] / 2 - (a.x + a.size[0] / 2),
                          a.x - a.size[0] / 2 - (b.x + b.size[0] / 2))
                # Touching, or an icon inside another's rectangle (beside a name's words).
                if 0 <= gap <= 6 or (gap < 0 and min(a.size[0], b.size[0]) <= 40):
                    seen.add(id(b))
                    todo.append(b)
        out.append(part)
    return out


def _inside(middle, half):
    edge = PORTRAIT_WIDTH / 2 - MARGIN - half
    return max(-edge, min(edge, middle)) if edge > 0 else 0


def _lay_row(row):
    """A row keeps its spacing around its drawn-in middle; too wide, it wraps onto rows
    stacked away from its edge."""
    left = row[0].x - row[0].size[0] / 2
    right = row[-1].x + row[-1].size[0] / 2
    lines = 1
    while (right - left) / lines > PORTRAIT_WIDTH - 2 * MARGIN and lines < len(row):
        lines += 1
    per = -(-len(row) // lines)
    height = max(u.size[1] for u in row)
    away = 1 if row[0].anchor[1] < 0.5 else -1  # rows at the bottom wrap upwards
    for k in range(lines):
        part = row[k * per:(k + 1) * per]
        pl = part[0].x - part[0].size[0] / 2
        pr = part[-1].x + part[-1].size[0] / 2
        middle = _inside((left + right) / 2 * SQUEEZE if lines == 1 else 0, (pr - pl) / 2)
        for u in part:
            u.px = middle + (u.x - (pl + pr) / 2)
            u.py = u.y + away * k * (height + GAP)


def _drawn_in(x, block):
    """Where a middle at x goes across: widgets of a side keep their distance to that side
    (as its edge moves in), the middle's are drawn in."""
    sides = {u.anchor[0] for u in block}
    if len(sides) == 1 and sides != {0.5}:
        return x + (sides.pop() - 0.5) * SPARE[0]
    return x * SQUEEZE


def _lay_block(block):
    """A block keeps its shape, drawn in by its middle."""
    x0 = min(u.x - u.size[0] / 2 for u in block)
    x1 = max(u.x + u.size[0] / 2 for u in block)
    middle = _inside(_drawn_in((x0 + x1) / 2, block), (x1 - x0) / 2)
    for u in block:
        u.px = middle + (u.x - (x0 + x1) / 2)


def _one_anchor(group):
    """Widgets that belong together go with one edge: the one their middle is nearest."""
    ys = [u.y for u in group]
    my = (min(ys) + max(ys)) / 2
    ay = 0 if my < -REF_H / 6 else 1 if my > REF_H / 6 else 0.5
    for u in group:
        if u.anchor[1] != ay and u.panel is None:
            u.anchor[1] = ay
            fields(component(u.o, "RectTransform"))["anchor"] = list(u.anchor)


def _clear(group, placed):
    """Moves a group away from its edge (the middle's downwards) until it covers nothing
    placed."""
    up = group[0].anchor[1] < 0.5
    for _ in range(50):
        # Widgets whose rectangles already met in the wide layout (a name's wide box and the
        # icon beside its words) may go on meeting.
        hit = [p for p in placed if any(_overlap(u.box(), p.box()) and
                                        not _overlap(u.wide_box(), p.wide_box()) for u in group)]
        if not hit:
            return
        if up:
            move = max(h.box()[3] for h in hit) + GAP - min(u.box()[1] for u in group)
        else:
            move = min(h.box()[1] for h in hit) - GAP - max(u.box()[3] for u in group)
        for u in group:
            u.py += move


def _follow(marker, units):
    """A marker takes the move of the widget it marks the place of: one it sits on, else the
    nearest above it in its column (the video buttons' places under their row), else the
    nearest below it (a second place above a button, like the brake's when the gas has buttons
    of its own). A marker of nothing keeps to its edge as a widget would."""
    column = [u for u in units if not u.marker and u.panel is None and
              abs(u.x - marker.x) < u.size[0] / 2 + 40]
    on = [u for u in column if abs(u.x - marker.x) <= 2 and abs(u.y - marker.y) <= 2]
    above = [u for u in column if 0 < u.y - marker.y < 100]
    below = [u for u in column if 0 < marker.y - u.y < 160]
    u = on[0] if on else min(above, key=lambda u: u.y - marker.y) if above else \
        min(below, key=lambda u: marker.y - u.y) if below else None
    if u is None:
        sx, sy = (marker.anchor[0] - 0.5) * SPARE[0], (marker.anchor[1] - 0.5) * SPARE[1]
        marker.px, marker.py = marker.x + sx, marker.y + sy
        return
    marker.anchor = list(u.anchor)
    marker.px = marker.x + (u.px - u.x)
    marker.py = marker.y + (u.py - u.y)


USABLE = PORTRAIT_WIDTH - 2 * MARGIN
USABLE_HEIGHT = PORTRAIT_WIDTH * PORTRAIT_FROM - 2 * MARGIN
CLUSTER_GAP = 80  # at most, between the parts of a panel set side by side
BAND_GAP = 40  # between the bands of a panel stacked down the screen
SHARED_COLUMN = 0.3  # of the narrower span: widgets that share this much across go together


def _clusters(units):
    """A panel's widgets in parts that share a column: two widgets whose spans across overlap
    by a good share of the narrower one (a column of buttons and the row under it) are in one
    part, a title that reaches a little over its neighbours is not; left to right."""
    part = list(range(len(units)))

    def root(k):
        while part[k] != k:
            part[k] = part[part[k]]
            k = part[k]
        return k

    boxes = [u.reach() for u in units]
    for i, a in enumerate(boxes):
        for j in range(i + 1, len(boxes)):
            b = boxes[j]
            shared = min(a[2], b[2]) - max(a[0], b[0])
            if shared > SHARED_COLUMN * min(a[2] - a[0], b[2] - b[0]):
                part[root(i)] = root(j)
    groups = {}
    for k, u in enumerate(units):
        groups.setdefault(root(k), []).append(u)
    return sorted(groups.values(), key=lambda g: _span(g)[0])


def _span(units):
    boxes = [u.reach() for u in units]
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes),
            max(b[3] for b in boxes))


def _is_title(u, units):
    """A text of its own (no button) standing over every other widget of its panel."""
    if not has(u.o, "Text") or has(u.o, "Button", "InputField") or u.o.get("children"):
        return False
    bottom = u.wide_box()[1]
    return all(v.reach()[3] <= bottom for v in units if v is not u)


def _lay_panel(units):
    """A full-screen panel held upright: one that fits across stays as it is; a wider one has
    its parts set side by side in bands as many as fit across, the bands one under another in
    the middle of the screen (each part keeps its own layout). A part wider than the screen
    leaves the panel drawn in across as before. A title over everything heads the column.
    Returns whether it laid the panel out."""
    x0, _, x1, _ = _span(units)
    if x1 - x0 <= USABLE:
        for u in units:
            u.px, u.py = u.x, u.y
        return True
    # A title over everything else heads the column on its own.
    rest = [u for u in units if not _is_title(u, units)]
    titles = [u for u in units if u not in rest]
    parts = [(p, _span(p)) for p in _clusters(rest)]
    if not rest or any(b[2] - b[0] > USABLE for _, b in parts):
        return False
    bands = [[(t, _span(t))] for t in ([titles] if titles else [])] + [[]]
    for p, b in parts:
        band = bands[-1]
        width = sum(q[1][2] - q[1][0] for q in band) + (b[2] - b[0])
        if band and width + GAP * len(band) > USABLE:
            bands.append([])
        bands[-1].append((p, b))
    heights = [max(b[3] for _, b in band) - min(b[1] for _, b in band) for band in bands]
    top = (sum(heights) + BAND_GAP * (len(bands) - 1)) / 2
    for band, height in zip(bands, heights):
        widths = [b[2] - b[0] for _, b in band]
        gap = min(CLUSTER_GAP, (USABLE - sum(widths)) / (len(band) - 1)) if len(band) > 1 else 0
        left = -(sum(widths) + gap * (len(band) - 1)) / 2
        band_top = max(b[3] for _, b in band)
        for (p, b), w in zip(band, widths):
            dx, dy = left - b[0], top - band_top
            for u in p:
                u.px, u.py = u.x + dx, u.y + dy
            left += w + gap
        top -= height + BAND_GAP
    return True


def lay_out(canvas):
    everything = []
    for c in canvas.get("children", []):
        _units(c, (0, 0), None, everything)
    units = [u for u in everything if not u.marker]
    rows = _rows(units)
    in_rows = {id(u) for r in rows for u in r}
    pairs = [p for p in _touching([u for u in units if id(u) not in in_rows]) if len(p) > 1]
    taken = in_rows | {id(u) for p in pairs for u in p}
    groups = rows + pairs + _blocks([u for u in units if id(u) not in taken])
    for g in groups:
        if len(g) > 1:
            _one_anchor(g)
        if g in rows:
            _lay_row(g)
        else:
            _lay_block(g)
    panels = {}
    for u in units:
        if u.panel is not None:
            panels.setdefault(u.panel, []).append(u)
    for members in panels.values():
        if not _lay_panel(members):
            for u in members:
                u.py = u.y
    for u in units:
        if u.panel is None:
            u.py += (u.anchor[1] - 0.5) * SPARE[1]
    # Up or down: the widgets nearest their edge stay, the others give way.
    placed = []
    for g in sorted(groups, key=lambda g: min(_edge_distance(u) for u in g)):
        if g[0].panel is None:
            _clear(g, placed)
            placed.extend(g)
    for u in units:
        sx, sy = (u.anchor[0] - 0.5) * SPARE[0], (u.anchor[1] - 0.5) * SPARE[1]
        # The edges pull every anchored widget; the offset takes it from there to its place.
        offset = (u.px - u.x - sx, u.py - u.y - sy)
        if abs(offset[0]) > 0.01 or abs(offset[1]) > 0.01:
            fields(component(u.o, "RectTransform"))["portraitOffset"] = [round(offset[0], 2),
                                                                        round(offset[1], 2)]
    for m in everything:
        if m.marker:
            _follow(m, units)
            sx, sy = (m.anchor[0] - 0.5) * SPARE[0], (m.anchor[1] - 0.5) * SPARE[1]
            if m.anchor != [0.5, 0.5]:
                fields(component(m.o, "RectTransform"))["anchor"] = list(m.anchor)
            offset = (m.px - m.x - sx, m.py - m.y - sy)
            if abs(offset[0]) > 0.01 or abs(offset[1]) > 0.01:
                fields(component(m.o, "RectTransform"))["portraitOffset"] = [
                    round(offset[0], 2), round(offset[1], 2)]
    fields(component(canvas, "Canvas")).update(portraitWidth=PORTRAIT_WIDTH,
                                               portraitFrom=PORTRAIT_FROM)


def _edge_distance(u):
    if u.anchor[1] > 0.5:
        return REF_H / 2 - (u.y + u.size[1] / 2)
    if u.anchor[1] < 0.5:
        return (u.y - u.size[1] / 2) + REF_H / 2
    return REF_H  # the middle's widgets give way last of all


def _canvases(doc):
    return [o for o in doc["objects"] if component(o, "Canvas") is not None
            and fields(component(o, "Canvas")).get("expand")]


def dress_garage(doc):
    for canvas in _canvases(doc):
        lay_out(canvas)


def dress_ride(doc, index):
    for canvas in _canvases(doc):
        lay_out(canvas)
