#!/usr/bin/env python3
"""Writes the building art of the home chapters into content/art/ and prints the manifest lines.

Each chapter has five items (a house, a shop, a tower, a fountain and a windmill); each item has
two variants, the second a clear upgrade of the first in the chapter's colours. Rerun after a
change and paste the printed lines into manifest.json."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "art")
OL = "#2E2A3B"
SW = 6
# wall, roof, trim, accent per chapter
PALETTES = [
    ("#FFF1D6", "#FF6F91", "#B07642", "#4D96FF"),
    ("#E9E1FF", "#9B5DE5", "#7A5E9C", "#FFC93C"),
    ("#FFE3C7", "#2BB673", "#D9703C", "#FF6F91"),
]
W, H = 260, 260


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}">\n{body}</svg>\n')


def r(x, y, w, h, fill, rx=8):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{OL}" stroke-width="{SW}"/>\n')


def poly(pts, fill):
    p = " ".join(f"{a},{b}" for a, b in pts)
    return f'<polygon points="{p}" fill="{fill}" stroke="{OL}" stroke-width="{SW}" stroke-linejoin="round"/>\n'


def circ(x, y, rad, fill):
    return f'<circle cx="{x}" cy="{y}" r="{rad}" fill="{fill}" stroke="{OL}" stroke-width="{SW}"/>\n'


def ground():
    return f'<ellipse cx="130" cy="238" rx="112" ry="16" fill="#6CC15A" stroke="{OL}" stroke-width="{SW}"/>\n'


def window(x, y, s=30):
    return r(x, y, s, s, "#BFE8FF", 6)


def house(p, v):
    wall, roof, trim, acc = p
    b = ground()
    if v:
        b += r(150, 40, 26, 60, trim, 4)  # chimney
    b += r(50, 120, 160, 116, wall)
    b += poly([(36, 126), (130, 44), (224, 126)], roof)
    b += r(112, 170, 36, 66, trim, 6)
    b += window(66, 142) + window(164, 142)
    if v:
        b += r(40, 226, 180, 14, acc, 6)  # porch
        b += circ(130, 96, 16, "#BFE8FF")
        b += poly([(60, 236), (60, 200), (44, 236)], "#6CC15A") + poly([(200, 236), (200, 200), (216, 236)], "#6CC15A")
    return b


def shop(p, v):
    wall, roof, trim, acc = p
    b = ground()
    top = 60 if v else 100
    b += r(44, top, 172, 236 - top, wall)
    if v:
        b += r(60, 76, 140, 34, acc, 10)  # sign
        b += circ(130, 93, 8, "#FFC93C")
    stripes = ""
    for i in range(5):
        stripes += poly([(44 + i * 34.4, 128), (78.4 + i * 34.4, 128), (78.4 + i * 34.4, 150), (44 + i * 34.4, 150)],
                        roof if i % 2 == 0 else "#FFFFFF")
    b += stripes
    b += r(60, 166, 60, 46, "#BFE8FF", 6)
    b += r(140, 164, 44, 72, trim, 6)
    return b


def tower(p, v):
    wall, roof, trim, acc = p
    b = ground()
    b += r(86, 90, 88, 146, wall)
    b += poly([(72, 96), (130, 34), (188, 96)], roof)
    b += window(115, 112) + window(115, 160)
    b += r(112, 200, 36, 36, trim, 6)
    if v:
        b += r(36, 150, 50, 86, wall) + r(174, 150, 50, 86, wall)
        b += poly([(30, 154), (61, 118), (92, 154)], acc) + poly([(168, 154), (199, 118), (230, 154)], acc)
        b += f'<line x1="130" y1="34" x2="130" y2="6" stroke="{OL}" stroke-width="{SW}"/>\n'
        b += poly([(130, 6), (160, 16), (130, 26)], "#FFC93C")
    return b


def fountain(p, v):
    wall, roof, trim, acc = p
    b = ground()
    b += f'<ellipse cx="130" cy="206" rx="96" ry="30" fill="{trim}" stroke="{OL}" stroke-width="{SW}"/>\n'
    b += f'<ellipse cx="130" cy="198" rx="78" ry="18" fill="#4D96FF" stroke="{OL}" stroke-width="{SW}"/>\n'
    b += r(118, 120, 24, 80, wall, 6)
    b += f'<ellipse cx="130" cy="122" rx="44" ry="14" fill="{trim}" stroke="{OL}" stroke-width="{SW}"/>\n'
    if v:
        b += r(124, 70, 12, 50, wall, 4)
        b += f'<ellipse cx="130" cy="72" rx="26" ry="9" fill="{trim}" stroke="{OL}" stroke-width="{SW}"/>\n'
        b += circ(130, 50, 14, "#BFE8FF") + circ(98, 98, 9, "#BFE8FF") + circ(162, 98, 9, "#BFE8FF")
        b += circ(60, 222, 14, acc) + circ(200, 222, 14, roof)
    else:
        b += circ(130, 100, 11, "#BFE8FF")
    return b


def windmill(p, v):
    wall, roof, trim, acc = p
    b = ground()
    b += poly([(90, 236), (104, 100), (156, 100), (170, 236)], wall)
    b += poly([(94, 106), (130, 62), (166, 106)], roof)
    b += r(116, 196, 28, 40, trim, 6)
    n = 4
    import math
    for i in range(n):
        a = math.radians(45 + i * 90)
        x2, y2 = 130 + math.cos(a) * 96, 88 + math.sin(a) * 96
        xm, ym = 130 + math.cos(a + 0.25) * 90, 88 + math.sin(a + 0.25) * 90
        b += poly([(130, 88), (x2, y2), (xm, ym)], "#FFFFFF" if v else "#D9D9E3")
    b += circ(130, 88, 12, acc if v else trim)
    if v:
        b += window(117, 130, 26)
        b += r(60, 220, 140, 16, acc, 6)
    return b


KINDS = [house, shop, tower, fountain, windmill]


def placeholder():
    dash = f'stroke="#8E8EA3" stroke-width="{SW}" stroke-dasharray="18 12" fill="#D9D9E3" stroke-linejoin="round"'
    b = f'<ellipse cx="130" cy="238" rx="112" ry="16" fill="#B8B8C8"/>\n'
    b += f'<rect x="50" y="120" width="160" height="116" rx="10" {dash}/>\n'
    b += f'<polygon points="36,126 130,44 224,126" {dash}/>\n'
    return b


def main():
    lines = []
    with open(os.path.join(OUT, "building_placeholder.svg"), "w") as f:
        f.write(svg(placeholder()))
    lines.append('"building_placeholder": {"file": "building_placeholder.svg", "space": "ui", '
                 f'"size": [300, 300], "pivot": [0.5, 0.5]}},')
    for c, pal in enumerate(PALETTES):
        for i, kind in enumerate(KINDS):
            for v in range(2):
                name = f"building_c{c}_i{i}_v{v}"
                with open(os.path.join(OUT, name + ".svg"), "w") as f:
                    f.write(svg(kind(pal, v)))
                lines.append(f'"{name}": {{"file": "{name}.svg", "space": "ui", "size": [300, 300], '
                             '"pivot": [0.5, 0.5]},')
    print("\n".join("  " + l for l in lines))


if __name__ == "__main__":
    main()
