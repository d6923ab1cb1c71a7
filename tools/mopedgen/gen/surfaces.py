"""The world's surface pictures, made here from seeded noise and never downloaded: asphalt
(plain, and a road's width with its edge and centre lines), kerb stripes, grass, dirt, concrete,
the garage floor and tyre tread. Every picture tiles, so a material's tiling repeats it without
seams."""

import math
import random

SIZE = 128


class Noise:
    """Value noise on a wrapping lattice: smooth, seeded, and tileable at the picture's edge."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        """u, v in 0..1 (wrapping)."""
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        g = self.grid
        a = g[y0 % c][x0 % c] + (g[y0 % c][(x0 + 1) % c] - g[y0 % c][x0 % c]) * fx
        b = g[(y0 + 1) % c][x0 % c] + (g[(y0 + 1) % c][(x0 + 1) % c] - g[(y0 + 1) % c][x0 % c]) * fx
        return a + (b - a) * fy


def fractal(seed, octaves=4, base=4):
    layers = [Noise(seed * 31 + k, base << k) for k in range(octaves)]

    def f(u, v):
        total, weight, w = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(u, v) * w
            weight += w
            w *= 0.5
        return total / weight
    return f


def picture(size, colour_at):
    """colour_at(x, y) -> (r, g, b) in 0..1 for every pixel, rows from the top."""
    px = bytearray()
    for y in range(size):
        for x in range(size):
            r, g, b = colour_at(x, y)
            px += bytes((clamp8(r), clamp8(g), clamp8(b), 255))
    return (size, size, bytes(px))


def clamp8(v):
    return max(0, min(255, int(round(v * 255))))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def grain(seed):
    rng = random.Random(seed)
    return [[rng.random() for _ in range(SIZE)] for _ in range(SIZE)]


def asphalt_at(seed):
    """Dark aggregate with lighter stones, worn paler in soft patches."""
    wear, fine = fractal(seed, 3, 2), grain(seed + 1)

    def at(x, y):
        u, v = x / SIZE, y / SIZE
        w = wear(u, v)
        stone = fine[y][x]
        base = 0.2 + 0.07 * (w - 0.5) + (0.09 if stone > 0.93 else 0.0) - (0.04 if stone < 0.08 else 0)
        base += 0.03 * (stone - 0.5)
        return (base, base, base * 1.03)
    return at


def asphalt():
    return picture(SIZE, asphalt_at(3))


def road_lines():
    """A road's width across v (a box's top face runs u along its length): asphalt, a white
    edge line near each side and a dashed yellow centre line along u, all a little worn."""
    base, wear = asphalt_at(5), fractal(9, 3, 4)

    def at(x, y):
        c = base(x, y)
        v, u = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        paint = None
        if 0.05 < u < 0.08 or 0.92 < u < 0.95:
            paint = (0.92, 0.92, 0.9)
        elif abs(u - 0.5) < 0.015 and v % 0.5 < 0.3:
            paint = (0.95, 0.78, 0.2)
        if paint:
            t = 0.85 if wear(u, v) > 0.3 else 0.5
            c = mix(c, paint, t)
        return c
    return picture(SIZE, at)


def kerb():
    """Red and white blocks along u (a kerb's length) with dark joints."""
    dirt = fractal(11, 3, 4)

    def at(x, y):
        v = x / SIZE
        red = int(v * 4) % 2 == 0
        c = (0.78, 0.12, 0.1) if red else (0.92, 0.92, 0.9)
        if (x % (SIZE // 4)) < 2:
            c = (0.25, 0.25, 0.25)
        return mix(c, (0.3, 0.28, 0.25), 0.25 * dirt(x / SIZE, y / SIZE))
    return picture(SIZE, at)


def grass():
    """Blades of light and dark green over patches, with a few dry ones."""
    patches, fine = fractal(13, 4, 2), grain(14)

    def at(x, y):
        p = patches(x / SIZE, y / SIZE)
        blade = fine[y][x]
        c = mix((0.17, 0.36, 0.12), (0.33, 0.52, 0.2), p)
        if blade > 0.9:
            c = mix(c, (0.52, 0.56, 0.28), 0.6)
        return mix(c, (0.1, 0.24, 0.08), 0.35 * (1 - blade))
    return picture(SIZE, at)


def dirt():
    """Brown earth with pebbles and tyre-packed darker streaks."""
    clumps, fine = fractal(17, 4, 3), grain(18)

    def at(x, y):
        p = clumps(x / SIZE, y / SIZE)
        c = mix((0.36, 0.26, 0.16), (0.52, 0.4, 0.26), p)
        s = fine[y][x]
        if s > 0.95:
            c = (0.6, 0.56, 0.5)
        return mix(c, (0.22, 0.16, 0.1), 0.2 * s)
    return picture(SIZE, at)


def concrete():
    """Grey cast slabs with pores and faint stains."""
    stains, fine = fractal(21, 4, 2), grain(22)

    def at(x, y):
        p = stains(x / SIZE, y / SIZE)
        g = 0.55 + 0.08 * (p - 0.5) + 0.04 * (fine[y][x] - 0.5)
        if fine[y][x] < 0.03:
            g -= 0.12
        return (g, g * 0.99, g * 0.96)
    return picture(SIZE, at)


def garage_floor():
    """Painted concrete in large tiles with seams, scuffs and oil spots."""
    stains, fine, oil = fractal(25, 4, 2), grain(26), fractal(27, 2, 3)

    def at(x, y):
        p = stains(x / SIZE, y / SIZE)
        c = mix((0.38, 0.4, 0.42), (0.48, 0.5, 0.52), p)
        c = mix(c, (0.3, 0.3, 0.3), 0.1 * fine[y][x])
        if oil(x / SIZE, y / SIZE) > 0.72:
            c = mix(c, (0.12, 0.12, 0.13), 0.6)
        if x % (SIZE // 2) < 2 or y % (SIZE // 2) < 2:
            c = (0.2, 0.21, 0.22)
        return c
    return picture(SIZE, at)


def tread():
    """A tyre's tread: round the tyre along u (a lathe's way round), across it along v; chevron
    blocks with grooves between, rubber-black."""
    def at(x, y):
        v, u = x / SIZE, y / SIZE
        # Chevrons: the groove's position along v shifts with the distance from the centre line.
        shift = abs(u - 0.5) * 0.35
        groove = ((v + shift) * 8) % 1.0 < 0.22
        centre = abs(u - 0.5) < 0.03
        g = 0.05 if groove or centre else 0.13
        return (g, g, g)
    return picture(SIZE, at)


def textures():
    return {"asphalt": asphalt(), "asphaltlines": road_lines(), "kerb": kerb(), "grass": grass(),
            "dirt": dirt(), "concrete": concrete(), "garagefloor": garage_floor(),
            "tread": tread()}
