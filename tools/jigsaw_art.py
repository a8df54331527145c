#!/usr/bin/env python3
"""Draws the jigsaw pictures and cuts them into pieces.

Writes, for each chapter 0 to 4: the whole picture (jigsaw<c>_alive.svg, the finished picture
that comes alive), the board's pieces (jigsaw<c>_<i>.svg, cut as content/pieces/pieces.json's
board "cut" says), the six pieces of the chapter's sheet (piece<c>_<i>.svg, a 3 x 2 cut) and the
collection's big piece (bigpiece<c>.svg); adds their entries to content/art/manifest.json.

Usage: tools/jigsaw_art.py   (run again after editing a picture below; the layout of the boards
stays in content/pieces/pieces.json, which this script rewrites only with --layout).
"""
import json
import math
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ART = os.path.join(ROOT, "content", "art")
PIECES = os.path.join(ROOT, "content", "pieces", "pieces.json")
SIZE = 600  # the picture, in interface px
OUTLINE = "#2E2A3B"
STROKE = 6
KNOB = 34  # radius of a tab

CUTS = {6: [3, 3], 9: [3, 3, 3], 7: [4, 3]}  # pieces per row
BOARD_PIECES = [6, 9, 7, 7, 7]
CHAPTER_COLOURS = ["#9BE07A", "#7FD3C5", "#F2C86B", "#A9C8F5", "#F5A97F"]


def circle(cx, cy, r, n=40):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
            for k in range(n)]


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def ellipse(cx, cy, rx, ry, n=40):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n))
            for k in range(n)]


def person(x, y, shirt, hair):
    """A small character standing with its feet at (x, y)."""
    return [
        (rect(x - 16, y - 28, 10, 28), "#4A4458"),
        (rect(x + 6, y - 28, 10, 28), "#4A4458"),
        (rect(x - 24, y - 78, 48, 54), shirt),
        (circle(x, y - 104, 28), "#FFD7B5"),
        (ellipse(x, y - 124, 28, 12), hair),
        (circle(x - 9, y - 104, 4), OUTLINE),
        (circle(x + 9, y - 104, 4), OUTLINE),
    ]


def picture(chapter):
    """The chapter's scene as (polygon, fill) shapes, back to front, in a 600 x 600 box."""
    ground = CHAPTER_COLOURS[chapter]
    s = [(rect(0, 0, SIZE, 380), "#BFE8FF"), (rect(0, 380, SIZE, 220), ground),
         (circle(500, 90, 55), "#FFC93C"), (ellipse(140, 90, 80, 32), "#FFFFFF"),
         (ellipse(330, 60, 60, 24), "#FFFFFF"), (ellipse(300, 520, 260, 40), "#F6E3B4")]
    if chapter == 0:  # the heart house and a tree
        s += [(rect(330, 230, 200, 170), "#FF6F91"),
              ([(310, 240), (430, 140), (550, 240)], "#E0557A"),
              (rect(405, 310, 50, 90), "#B07642"), (circle(430, 275, 18), "#FFF7E8"),
              (rect(90, 260, 30, 140), "#B07642"), (circle(105, 230, 75), "#6CC15A")]
        s += person(220, 480, "#FF6F91", "#6B4A3A")
    elif chapter == 1:  # the flying saucer
        s += [(ellipse(300, 200, 200, 50), "#B8B8C8"), (ellipse(300, 165, 90, 55), "#4D96FF"),
              ([(230, 240), (370, 240), (430, 420), (170, 420)], "#FFF3A8"),
              (circle(200, 200, 12), "#FFC93C"), (circle(300, 215, 12), "#FFC93C"),
              (circle(400, 200, 12), "#FFC93C")]
        s += person(150, 490, "#4D96FF", "#3E2F2A") + person(450, 490, "#2BB673", "#B5653A")
    elif chapter == 2:  # the school
        s += [(rect(150, 200, 300, 200), "#F6E3B4"),
              ([(130, 210), (300, 110), (470, 210)], "#4D96FF"),
              (rect(270, 300, 60, 100), "#B07642"), (rect(180, 250, 60, 50), "#BFE8FF"),
              (rect(360, 250, 60, 50), "#BFE8FF"), (circle(300, 170, 24), "#FFF7E8")]
        s += person(100, 500, "#FF6F91", "#F2C14E") + person(300, 510, "#4D96FF", "#3E2F2A") + \
            person(500, 500, "#2BB673", "#D9703C")
    elif chapter == 3:  # the toilet hut
        s += [(rect(360, 200, 170, 200), "#B07642"),
              ([(340, 210), (445, 140), (550, 210)], "#9B5DE5"),
              (rect(400, 250, 90, 150), "#E0A96D"), (circle(445, 280, 14), "#FFF7E8"),
              (circle(120, 300, 70), "#4FA85A"), (rect(105, 340, 30, 60), "#B07642")]
        s += person(230, 490, "#9B5DE5", "#3E2F2A")
    else:  # the fire put out
        s += [(rect(340, 220, 200, 180), "#FFF7E8"),
              ([(320, 230), (440, 150), (560, 230)], "#FF4D4D"),
              ([(380, 220), (410, 120), (440, 190), (470, 100), (500, 220)], "#FF9F1C"),
              (rect(80, 330, 200, 80), "#FF4D4D"), (circle(120, 420, 24), OUTLINE),
              (circle(240, 420, 24), OUTLINE), (rect(220, 300, 60, 40), "#BFE8FF")]
        s += person(300, 500, "#FF9F1C", "#6B4A3A")
    return s


def clip(poly, x0, y0, x1, y1):
    """The part of `poly` inside an axis-aligned box."""
    return convex_clip(poly, rect(x0, y0, x1 - x0, y1 - y0))


def cells(count):
    """(x, y, w, h) of each piece of a cut, row by row, and the tabs each has on its right and
    bottom edges."""
    rows = CUTS[count]
    out = []
    h = SIZE / len(rows)
    grid = len(set(rows)) == 1
    for r, n in enumerate(rows):
        w = SIZE / n
        for c in range(n):
            right = c < n - 1
            down = grid and r < len(rows) - 1
            out.append({"x": c * w, "y": r * h, "w": w, "h": h, "right": right, "down": down})
    return out


def piece_svg(shapes, cell, name):
    x, y, w, h = cell["x"], cell["y"], cell["w"], cell["h"]
    pad = KNOB + STROKE
    vx, vy, vw, vh = x - STROKE, y - STROKE, w + pad + STROKE, h + pad + STROKE
    regions = [(x, y, x + w, y + h)]
    tabs = []
    if cell["right"]:
        tabs.append((x + w + KNOB * 0.55, y + h / 2))
    if cell["down"]:
        tabs.append((x + w / 2, y + h + KNOB * 0.55))
    body = []
    for (x0, y0, x1, y1) in regions:
        for poly, fill in shapes:
            c = clip(poly, x0, y0, x1, y1)
            if len(c) >= 3:
                body.append(polygon(c, fill))
    for (cx, cy) in tabs:
        # A tab shows the picture just beyond the piece's edge, as its neighbour does there.
        bump = circle(cx, cy, KNOB)
        for poly, fill in shapes:
            c = clip(poly, cx - KNOB, cy - KNOB, cx + KNOB, cy + KNOB)
            c = convex_clip(c, bump) if len(c) >= 3 else []
            if len(c) >= 3:
                body.append(polygon(c, fill))
    # The outline goes round the piece and out round each tab.
    d = KNOB * math.sqrt(1 - 0.55 ** 2)
    path = f"M{x:.1f},{y:.1f} H{x + w:.1f}"
    if cell["right"]:
        cy = y + h / 2
        path += f" V{cy - d:.1f} A{KNOB},{KNOB} 0 1 1 {x + w:.1f},{cy + d:.1f}"
    path += f" V{y + h:.1f}"
    if cell["down"]:
        cx = x + w / 2
        path += f" H{cx + d:.1f} A{KNOB},{KNOB} 0 1 1 {cx - d:.1f},{y + h:.1f}"
    path += f" H{x:.1f} Z"
    outline = [f'<path d="{path}"/>']
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vx:.1f} {vy:.1f} {vw:.1f} {vh:.1f}" '
            f'width="{vw:.0f}" height="{vh:.0f}">\n' + "\n".join(body) +
            f'\n<g fill="none" stroke="{OUTLINE}" stroke-width="{STROKE}" stroke-linejoin="round">'
            + "".join(outline) + "</g>\n</svg>\n"), (vw, vh), (x - vx, y - vy)


def convex_clip(subject, clipper):
    """Sutherland-Hodgman of `subject` by the convex polygon `clipper`, wound as `rect` and
    `circle` wind theirs (clockwise on screen, y down)."""
    out = subject
    n = len(clipper)
    for i in range(n):
        a, b = clipper[i], clipper[(i + 1) % n]

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = b[0] - a[0], b[1] - a[1]
            den = dx1 * dy2 - dy1 * dx2
            t = ((a[0] - p[0]) * dy2 - (a[1] - p[1]) * dx2) / den if den else 0
            return (p[0] + t * dx1, p[1] + t * dy1)

        src, out = out, []
        for j, p in enumerate(src):
            q = src[j - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        if not out:
            return []
    return out


def polygon(points, fill):
    return f'<polygon fill="{fill}" points="' + " ".join(f"{px:.1f},{py:.1f}" for px, py in points) + '"/>'


def whole_svg(shapes):
    body = "\n".join(polygon(p, f) for p, f in shapes)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="-6 -6 612 612" width="612" height="612">\n'
            f'{body}\n<rect x="0" y="0" width="600" height="600" rx="18" fill="none" '
            f'stroke="{OUTLINE}" stroke-width="{STROKE}"/>\n</svg>\n')


def big_piece_svg(colour):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 160 160" width="160" height="160">\n'
            f'<g stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round">'
            '<path d="M20 40 H60 Q54 14 80 14 Q106 14 100 40 H140 V80 Q166 74 166 100 Q166 126 140 120 '
            'V146 H20 V120 Q46 126 46 100 Q46 74 20 80 Z" transform="translate(-6 0)" '
            f'fill="{colour}"/></g>\n'
            '<circle cx="60" cy="70" r="10" fill="#FFFFFF"/>\n</svg>\n')


def main():
    manifest_path = os.path.join(ART, "manifest.json")
    sprites = {}
    layout = {"boards": [], "sheets": []}
    for c in range(5):
        shapes = picture(c)
        write(f"jigsaw{c}_alive", whole_svg(shapes), sprites, (612, 612))
        write(f"bigpiece{c}", big_piece_svg(CHAPTER_COLOURS[c]), sprites, (160, 160))
        for kind, count, prefix in (("board", BOARD_PIECES[c], "jigsaw"), ("sheet", 6, "piece")):
            entries = []
            for i, cell in enumerate(cells(count)):
                svg, size, corner = piece_svg(shapes, cell, f"{prefix}{c}_{i}")
                name = f"{prefix}{c}_{i}"
                pivot = [round((corner[0] + cell["w"] / 2) / size[0], 4),
                         round((corner[1] + cell["h"] / 2) / size[1], 4)]
                write(name, svg, sprites, size, pivot)
                # Slot: the piece's centre from the picture's centre, y up.
                entries.append({"sprite": name,
                                "slot": [round(cell["x"] + cell["w"] / 2 - SIZE / 2, 1),
                                         round(SIZE / 2 - cell["y"] - cell["h"] / 2, 1)],
                                "size": [round(size[0], 1), round(size[1], 1)],
                                "pivot": pivot})
            layout["boards" if kind == "board" else "sheets"].append(entries)
    write_manifest(manifest_path, sprites)
    if "--layout" in sys.argv:
        print(json.dumps(layout, indent=1))


def write_manifest(path, sprites):
    """Puts one line per sprite at the top of the manifest's sprites, in its own style, in place of
    the lines an earlier run wrote; the rest of the file stays as it is."""
    with open(path) as f:
        lines = f.read().split("\n")
    ours = re.compile(r'^  "(jigsaw\d+_(\d+|alive)|piece\d+_\d+|bigpiece\d+)": ')
    lines = [line for line in lines if not ours.match(line)]
    at = next(i for i, line in enumerate(lines) if line.strip().startswith('"sprites"')) + 1
    new = [f'  "{name}": ' + json.dumps(entry, separators=(", ", ": ")) + ","
           for name, entry in sorted(sprites.items())]
    lines[at:at] = new
    with open(path, "w") as f:
        f.write("\n".join(lines))


def write(name, svg, sprites, size, pivot=(0.5, 0.5)):
    with open(os.path.join(ART, name + ".svg"), "w") as f:
        f.write(svg)
    sprites[name] = {"file": name + ".svg", "space": "ui", "size": [round(size[0], 1), round(size[1], 1)],
                     "pivot": list(pivot)}


if __name__ == "__main__":
    main()
