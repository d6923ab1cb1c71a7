"""The star pictures of the HUD and the challenge list: "star", a lit gold star, and "star2",
an unlit one (a dark, see-through star with a pale rim), both five-pointed with soft edges."""

import math

SIZE = 64
LIT = ((1.0, 0.82, 0.22), (0.45, 0.25, 0.02))  # fill, rim
UNLIT = ((0.1, 0.11, 0.14), (0.85, 0.87, 0.9))
RIM = 3.0  # pixels


def _inside_distance(x, y, points):
    """Signed distance from (x, y) to the star outline: positive inside."""
    inside = False
    best = float("inf")
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best if inside else -best


def star_picture(fill, rim, fill_alpha, size=SIZE):
    c = size / 2
    outer, inner = size * 0.48, size * 0.2
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        points.append((c + r * math.cos(a), c - r * math.sin(a)))  # top row first
    px = bytearray()
    for y in range(size):
        for x in range(size):
            d = _inside_distance(x + 0.5, y + 0.5, points)
            cover = max(0.0, min(1.0, d + 0.5))
            rim_share = max(0.0, min(1.0, RIM - d + 0.5))
            rgb = [f * (1 - rim_share) + r * rim_share for f, r in zip(fill, rim)]
            alpha = cover * (fill_alpha * (1 - rim_share) + rim_share)
            px += bytes([int(round(v * 255)) for v in rgb] + [int(round(alpha * 255))])
    return (size, size, bytes(px))


def textures():
    return {"star": star_picture(*LIT, 1.0), "star2": star_picture(*UNLIT, 0.55)}
