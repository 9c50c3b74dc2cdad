#!/usr/bin/env python3
"""Draws the maker's wordmark, "BRELMONT" in plain geometric strokes, into
resources/images/brelmont_wordmark.png (1189 x 249, white with alpha).

The editor uses only the picture's alpha channel and recolours it with the theme, so the
wordmark is drawn as an antialiased coverage mask. Standard library only:
    python3 scripts/generate_wordmark.py
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 1189, 249
STROKE_RADIUS = 15.0
GLYPH_W, GLYPH_H = 100.0, 185.0
LETTER_GAP = 16.0
ADVANCE = GLYPH_W + 2 * STROKE_RADIUS + LETTER_GAP
SPACE = 34.0


def arc(cx, cy, rx, ry, a0, a1, steps=28):
    """Points of an elliptical arc from angle a0 to a1 (degrees, y up)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return pts


def glyph(ch):
    """Centre-line polylines of one character in a GLYPH_W x GLYPH_H box (y down)."""
    w, h = GLYPH_W, GLYPH_H
    if ch == "B":
        upper = [(0, 0), (w * 0.5, 0)] + arc(w * 0.5, h * 0.25, w * 0.42, h * 0.25, 90, -90) + [(0, h / 2)]
        lower = [(0, h / 2), (w * 0.5, h / 2)] + arc(w * 0.5, h * 0.75, w * 0.5, h * 0.25, 90, -90) + [(0, h)]
        return [[(0, 0), (0, h)], upper, lower]
    if ch == "L":
        return [[(0, 0), (0, h), (w, h)]]
    if ch == "M":
        return [[(0, h), (0, 0), (w / 2, h * 0.6), (w, 0), (w, h)]]
    if ch == "O":
        return [arc(w / 2, h / 2, w / 2, h / 2, 0, 360, 64)]
    if ch == "N":
        return [[(0, h), (0, 0), (w, h), (w, 0)]]
    if ch == "T":
        return [[(0, 0), (w, 0)], [(w / 2, 0), (w / 2, h)]]
    if ch == "E":
        return [[(w, 0), (0, 0), (0, h), (w, h)], [(0, h / 2), (w * 0.8, h / 2)]]
    if ch == "S":
        upper = arc(w / 2, h * 0.25, w / 2, h * 0.25, 20, 270)
        lower = arc(w / 2, h * 0.75, w / 2, h * 0.25, 90, -160)
        return [upper + lower]
    if ch == "A":
        return [[(0, h), (w / 2, 0), (w, h)], [(w * 0.2, h * 0.62), (w * 0.8, h * 0.62)]]
    if ch == "R":
        bowl = arc(w * 0.55, h * 0.25, w * 0.45, h * 0.25, 90, -90)
        return [[(0, h), (0, 0), (w * 0.55, 0)] + bowl + [(0, h / 2)], [(w * 0.5, h / 2), (w, h)]]
    if ch == "Y":
        return [[(0, 0), (w / 2, h / 2), (w, 0)], [(w / 2, h / 2), (w / 2, h)]]
    if ch == "2":
        top = arc(w / 2, h * 0.27, w / 2, h * 0.27, 160, -30)
        return [top + [(0, h), (w, h)]]
    return []


def segments(text):
    total = 0.0
    for ch in text:
        total += SPACE if ch == " " else ADVANCE
    total -= LETTER_GAP
    x = (WIDTH - total) / 2 + STROKE_RADIUS
    y = (HEIGHT - GLYPH_H) / 2
    for ch in text:
        if ch == " ":
            x += SPACE
            continue
        for line in glyph(ch):
            for (x0, y0), (x1, y1) in zip(line, line[1:]):
                yield (x + x0, y + y0, x + x1, y + y1)
        x += ADVANCE


def render(text):
    alpha = bytearray(WIDTH * HEIGHT)
    r = STROKE_RADIUS
    for ax, ay, bx, by in segments(text):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        x_lo = max(0, int(min(ax, bx) - r - 2))
        x_hi = min(WIDTH - 1, int(max(ax, bx) + r + 2))
        y_lo = max(0, int(min(ay, by) - r - 2))
        y_hi = min(HEIGHT - 1, int(max(ay, by) + r + 2))
        for py in range(y_lo, y_hi + 1):
            cy = py + 0.5
            row = py * WIDTH
            for px in range(x_lo, x_hi + 1):
                cx = px + 0.5
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((cx - ax) * dx + (cy - ay) * dy) / length2))
                ex, ey = cx - (ax + t * dx), cy - (ay + t * dy)
                coverage = r + 0.5 - math.sqrt(ex * ex + ey * ey)
                if coverage > 0:
                    value = 255 if coverage >= 1 else int(round(coverage * 255))
                    if value > alpha[row + px]:
                        alpha[row + px] = value
    return alpha


def write_png(path, alpha):
    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)
        for x in range(WIDTH):
            raw += bytes((255, 255, 255, alpha[y * WIDTH + x]))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "resources", "images", "brelmont_wordmark.png")
    write_png(target, render("BRELMONT"))
    print(target)
