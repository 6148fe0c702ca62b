#!/usr/bin/env python3
"""Writes the Library's two SVG drawings for tools/make_library.sh.

  library_svg.py scene   > library_scene.svg    the 1024 x 768 room
  library_svg.py objects > library_objects.svg  the hidden objects' atlas
  library_svg.py fittings > library_fittings.svg the drawer's and the hatch's
                                                 frames and hot-spot glows, the
                                                 hatch's pull cord

Two tall bookcases crammed with books, a window on the night, a desk with
candles and a globe, piles of books and papers on the rug: clutter for the
objects to hide in, from a seeded random generator (the same drawing every
run). The desk's drawer (x 440..590, y 566..606) is an empty recess in the
room: the drawer itself is a usable item of the location, drawn over it
from the fittings, and what lies in the drawer lies in the recess, under
it. The hatch in the ceiling's right corner (x 850..990, y 8..52) is drawn
shut in the room and covered by the hatch door's frames.

The atlas is a 8 x 2 grid of 64 x 64 cells, one object each, every object
opaque at its cell's centre (the game's pixel-exact hit test is clicked
there by the end-to-end test); below them, at y = 128, the 80 x 80 slot
that frames an object in the search list.
"""
import random
import sys

W, H = 1024, 768
BRASS = "url(#brass)"
BOOKS = ["#7a2620", "#1f4a6e", "#b8842a", "#2f5a2f", "#5a2f6e", "#8a5030",
         "#17524e", "#c9a65a", "#4a2a18", "#6e7a80", "#a03a2a", "#2a3a5a"]

DEFS = """<defs>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f0d080"/><stop offset="1" stop-color="#9a6a20"/>
  </linearGradient>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#1d3434"/><stop offset="1" stop-color="#142424"/>
  </linearGradient>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#0b1830"/><stop offset="1" stop-color="#24406a"/>
  </linearGradient>
  <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#ffd98a" stop-opacity="0.45"/>
    <stop offset="1" stop-color="#ffd98a" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="globe" cx="0.35" cy="0.35" r="0.7">
    <stop offset="0" stop-color="#7fb0a8"/><stop offset="1" stop-color="#1f4a4a"/>
  </radialGradient>
</defs>"""


def books(rng, x0, x1, top):
    """A row of books, some leaning, standing on a plank whose top is `top`."""
    out = []
    x = x0 + 4
    while x < x1 - 14:
        w, h = rng.randint(10, 22), rng.randint(50, 84)
        colour = rng.choice(BOOKS)
        if rng.random() < 0.12 and x < x1 - 60:
            # A small pile lying flat.
            for i in range(rng.randint(2, 4)):
                bw = rng.randint(40, 56)
                out.append(f'<rect x="{x + rng.randint(0, 6)}" y="{top - 12 * (i + 1)}"'
                           f' width="{bw}" height="11" fill="{rng.choice(BOOKS)}"'
                           f' stroke="#0e0805" stroke-width="1"/>')
            x += 62
            continue
        lean = rng.choice([0, 0, 0, 0, -8, 8])
        out.append(f'<g transform="rotate({lean} {x + w / 2} {top})">'
                   f'<rect x="{x}" y="{top - h}" width="{w}" height="{h}" '
                   f'fill="{colour}" stroke="#0e0805" stroke-width="1"/>'
                   f'<rect x="{x + 2}" y="{top - h + 8}" width="{w - 4}" '
                   f'height="3" fill="#d6b46a" opacity="0.8"/>'
                   f'<rect x="{x + 2}" y="{top - 14}" width="{w - 4}" '
                   f'height="3" fill="#d6b46a" opacity="0.6"/></g>')
        x += w + rng.randint(0, 3)
    return "".join(out)


def bookcase(rng, x0, x1, y0, shelves):
    out = [f'<rect x="{x0 - 14}" y="{y0 - 20}" width="{x1 - x0 + 28}" '
           f'height="{shelves[-1] - y0 + 36}" fill="#3a2212"/>',
           f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" '
           f'height="{shelves[-1] - y0}" fill="#1a0e07"/>']
    for top in shelves:
        out.append(books(rng, x0, x1, top))
        out.append(f'<rect x="{x0 - 14}" y="{top}" width="{x1 - x0 + 28}" '
                   f'height="14" fill="#5a3320"/>')
    out.append(f'<rect x="{x0 - 20}" y="{y0 - 30}" width="{x1 - x0 + 40}" '
               f'height="16" fill="#6a4020"/>')
    return "".join(out)


def candle(x, y, h=46):
    return (f'<circle cx="{x}" cy="{y - h - 10}" r="40" fill="url(#glow)"/>'
            f'<rect x="{x - 14}" y="{y - 6}" width="28" height="6" fill="{BRASS}"/>'
            f'<rect x="{x - 6}" y="{y - h}" width="12" height="{h - 6}" fill="#efe2c0"/>'
            f'<path d="M{x} {y - h - 2} q-5 -8 0 -16 q5 8 0 16z" fill="#ffb040"/>')


def scene():
    rng = random.Random(1893)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="0 0 {W} {H}">', DEFS]
    out.append(f'<rect width="{W}" height="{H}" fill="url(#wall)"/>')
    # Wallpaper stripes and the ceiling's cornice.
    for x in range(0, W, 40):
        out.append(f'<rect x="{x}" y="40" width="3" height="520" fill="#183030"/>')
    out.append(f'<rect x="0" y="0" width="{W}" height="40" fill="#2a1a10"/>')
    out.append(f'<rect x="0" y="36" width="{W}" height="8" fill="{BRASS}" opacity="0.6"/>')
    # The hatch in the ceiling's corner: closed for now.
    out.append('<rect x="850" y="8" width="140" height="44" fill="#3b2415" '
               'stroke="#1a0e07" stroke-width="4"/>'
               '<path d="M850 30 H990" stroke="#1a0e07" stroke-width="2"/>'
               '<circle cx="970" cy="30" r="5" fill="#7a7f86"/>')
    # The window on the night between the bookcases.
    out.append('<path d="M400 340 V120 q110 -90 220 0 V340z" fill="url(#sky)" '
               'stroke="#5a3320" stroke-width="14"/>')
    out.append('<path d="M510 60 V340 M400 210 H620" stroke="#5a3320" stroke-width="7"/>')
    out.append('<circle cx="570" cy="120" r="18" fill="#f4e6c0" opacity="0.85"/>')
    for _ in range(14):
        out.append(f'<circle cx="{rng.randint(410, 610)}" cy="{rng.randint(80, 320)}" '
                   f'r="1.5" fill="#f4e6c0"/>')
    out.append('<rect x="380" y="336" width="260" height="14" fill="#6a4020"/>')
    # Curtains.
    out.append('<path d="M372 50 q30 150 -6 300 h26 q20 -150 -2 -300z" fill="#6e1e1a"/>')
    out.append('<path d="M648 50 q-30 150 6 300 h-26 q-20 -150 2 -300z" fill="#6e1e1a"/>')
    # The two bookcases.
    out.append(bookcase(rng, 30, 330, 80, [160, 260, 360, 460, 556]))
    out.append(bookcase(rng, 700, 1000, 100, [190, 290, 390, 490, 556]))
    # A ladder against the right bookcase.
    out.append('<path d="M760 110 L720 640 M810 110 L770 640" stroke="#8a5a2a" '
               'stroke-width="8"/>')
    for i in range(1, 10):
        y = 110 + 56 * i
        out.append(f'<path d="M{760 - 40 * (y - 110) / 530:.0f} {y} H'
                   f'{810 - 40 * (y - 110) / 530:.0f}" stroke="#8a5a2a" '
                   f'stroke-width="6"/>')
    # Floor and rug.
    out.append('<rect x="0" y="560" width="1024" height="130" fill="#2a180c"/>')
    out.append('<ellipse cx="512" cy="640" rx="470" ry="46" fill="#5a1e1a"/>')
    out.append('<ellipse cx="512" cy="640" rx="430" ry="34" fill="none" '
               'stroke="#c8952f" stroke-width="3" opacity="0.6"/>')
    # Piles of books and papers on the floor.
    for x in (80, 200, 300, 640, 880, 960):
        y = 680
        for _ in range(rng.randint(2, 5)):
            w = rng.randint(50, 80)
            out.append(f'<rect x="{x - w / 2 + rng.randint(-6, 6)}" y="{y - 12}" '
                       f'width="{w}" height="12" fill="{rng.choice(BOOKS)}" '
                       f'stroke="#0e0805"/>')
            y -= 12
    for _ in range(12):
        x, y = rng.randint(60, 980), rng.randint(600, 676)
        out.append(f'<rect x="{x}" y="{y}" width="{rng.randint(30, 50)}" height="24" '
                   f'fill="#e8dcc0" opacity="0.85" transform="rotate('
                   f'{rng.randint(-30, 30)} {x} {y})"/>')
    # The desk, the recess of its drawer and its clutter.
    out.append('<rect x="340" y="520" width="350" height="26" fill="#6a4020"/>')
    out.append('<rect x="356" y="546" width="318" height="80" fill="#4a2a14"/>')
    out.append('<rect x="440" y="566" width="150" height="40" fill="#1a0e07" '
               'stroke="#2a180c" stroke-width="3"/>')
    out.append('<rect x="356" y="626" width="24" height="40" fill="#3a2212"/>')
    out.append('<rect x="650" y="626" width="24" height="40" fill="#3a2212"/>')
    out.append(candle(360, 520))
    out.append(candle(672, 520, 38))
    # The globe on the desk.
    out.append('<path d="M600 520 l-24 -8 h48z" fill="#3a2212"/>')
    out.append('<circle cx="600" cy="462" r="46" fill="url(#globe)"/>')
    out.append('<path d="M570 440 q20 -10 30 6 q10 16 26 4 M580 480 q16 10 30 -4" '
               'fill="none" stroke="#c9a65a" stroke-width="5"/>')
    out.append(f'<path d="M548 462 a52 52 0 0 0 104 0" fill="none" stroke="{BRASS}" '
               'stroke-width="5"/>')
    for _ in range(10):
        x = rng.randint(390, 540)
        out.append(f'<rect x="{x}" y="{rng.randint(500, 512)}" width="{rng.randint(30, 50)}"'
                   f' height="{rng.randint(8, 18)}" fill="{rng.choice(BOOKS + ["#efe2c0"])}"'
                   f' transform="rotate({rng.randint(-10, 10)} {x} 510)"/>')
    # The search list's panel with its row of slots.
    out.append('<rect x="0" y="690" width="1024" height="78" fill="#12100c"/>')
    out.append('<rect x="246" y="668" width="532" height="96" rx="12" '
               'fill="#1e1610" stroke="url(#brass)" stroke-width="5"/>')
    out.append("</svg>")
    return "\n".join(out)


def objects():
    cells = [
        # quill: a feather whose shaft crosses the centre
        '<g transform="rotate(35)"><path d="M0 -28 q14 10 6 30 L0 28 L-6 2 '
        'q-8 -20 6 -30z" fill="#efe8d8" stroke="#8a7a60" stroke-width="1.5"/>'
        '<path d="M0 -24 V28" stroke="#6a5a40" stroke-width="3"/></g>',
        # inkwell
        '<rect x="-18" y="-6" width="36" height="24" rx="6" fill="#1a1a2a" '
        f'stroke="{BRASS}" stroke-width="3"/><rect x="-8" y="-16" width="16" '
        f'height="12" fill="{BRASS}"/>',
        # spectacles: the bridge is thick at the centre
        '<circle cx="-15" cy="2" r="11" fill="#9fc9c2" fill-opacity="0.5" '
        f'stroke="{BRASS}" stroke-width="4"/><circle cx="15" cy="2" r="11" '
        f'fill="#9fc9c2" fill-opacity="0.5" stroke="{BRASS}" stroke-width="4"/>'
        f'<rect x="-6" y="-3" width="12" height="6" fill="{BRASS}"/>'
        f'<path d="M-26 -2 L-30 -12 M26 -2 L30 -12" stroke="{BRASS}" stroke-width="3"/>',
        # hourglass
        f'<rect x="-16" y="-26" width="32" height="6" fill="{BRASS}"/>'
        f'<rect x="-16" y="20" width="32" height="6" fill="{BRASS}"/>'
        '<path d="M-12 -20 L12 -20 L3 0 L12 20 L-12 20 L-3 0z" fill="#cfe4ea" '
        'fill-opacity="0.8" stroke="#7a7f86" stroke-width="2"/>'
        '<path d="M-8 18 L8 18 L0 6z M-5 -12 h10 l-5 8z" fill="#d8b060"/>'
        '<rect x="-3" y="-3" width="6" height="6" fill="#d8b060"/>',
        # sealed letter
        '<rect x="-24" y="-16" width="48" height="32" fill="#efe2c0" '
        'stroke="#8a7a60" stroke-width="2"/><path d="M-24 -16 L0 4 L24 -16" '
        'fill="none" stroke="#8a7a60" stroke-width="2"/>'
        '<circle cx="0" cy="4" r="7" fill="#a02a22"/>',
        # teacup on its saucer
        '<ellipse cx="0" cy="16" rx="24" ry="6" fill="#e8e0d0" stroke="#4a6a8a" '
        'stroke-width="2"/><path d="M-16 -10 h32 q0 26 -16 26 q-16 0 -16 -26z" '
        'fill="#f4efe6" stroke="#4a6a8a" stroke-width="2"/>'
        '<path d="M16 -4 q12 0 8 10 q-2 4 -10 4" fill="none" stroke="#f4efe6" '
        'stroke-width="4"/><path d="M-12 0 h24" stroke="#4a6a8a" stroke-width="3"/>',
        # chess knight
        '<path d="M-14 26 h28 v-8 h-4 q2 -14 -2 -24 q-4 -14 -16 -20 l-4 -4 '
        'l-2 8 q-10 6 -10 16 l6 4 q6 -6 12 -2 q-10 10 -6 22 h-4z" '
        'fill="#f0e6d2" stroke="#3a2a1a" stroke-width="2"/>',
        # chess rook
        '<path d="M-16 26 h32 v-8 h-6 l-3 -24 h5 v-14 h-6 v6 h-5 v-6 h-6 v6 '
        'h-5 v-6 h-6 v14 h5 l-3 24 h-6z" fill="#2a2420" stroke="#c9a65a" '
        'stroke-width="2"/>',
        # scroll
        '<rect x="-20" y="-14" width="40" height="28" fill="#e8d8a8"/>'
        '<rect x="-26" y="-18" width="8" height="36" rx="4" fill="#a0643c"/>'
        '<rect x="18" y="-18" width="8" height="36" rx="4" fill="#a0643c"/>'
        '<path d="M-14 -6 h28 M-14 2 h24 M-14 8 h26" stroke="#8a7a60" stroke-width="2"/>',
        # pipe
        '<path d="M-26 -6 q14 4 26 0 l4 8 q-16 6 -30 0z" fill="#5a3320"/>'
        '<path d="M-2 -14 h20 v18 q0 12 -10 12 q-10 0 -10 -12z" fill="#7a4a24" '
        'stroke="#3a2212" stroke-width="2"/><ellipse cx="8" cy="-14" rx="10" '
        'ry="3" fill="#2a180c"/>',
        # brass candlestick
        f'<rect x="-16" y="20" width="32" height="7" fill="{BRASS}"/>'
        f'<rect x="-4" y="-8" width="8" height="30" fill="{BRASS}"/>'
        f'<ellipse cx="0" cy="-8" rx="11" ry="4" fill="{BRASS}"/>'
        '<rect x="-5" y="-26" width="10" height="18" fill="#efe2c0"/>',
        # the map's left half and right half, then the whole map (the list's icon)
        '<path d="M-22 -20 L22 -16 L18 -4 L22 6 L16 20 L-22 18z" fill="#d8c08a" '
        'stroke="#8a6a3a" stroke-width="2"/><path d="M-14 -6 q8 -8 16 0 q6 6 0 14" '
        'fill="none" stroke="#7a2620" stroke-width="3" stroke-dasharray="4 3"/>',
        '<path d="M-18 -16 L22 -20 L22 18 L-16 20 L-22 6 L-18 -4z" fill="#d8c08a" '
        'stroke="#8a6a3a" stroke-width="2"/><path d="M-8 8 q10 -4 14 -14" '
        'fill="none" stroke="#7a2620" stroke-width="3" stroke-dasharray="4 3"/>'
        '<path d="M8 -8 l6 6 M14 -8 l-6 6" stroke="#7a2620" stroke-width="3"/>',
        '<rect x="-28" y="-20" width="56" height="40" fill="#d8c08a" '
        'stroke="#8a6a3a" stroke-width="2"/><path d="M0 -20 L-3 -6 L1 4 L-4 20" '
        'fill="none" stroke="#8a6a3a" stroke-width="1.5"/>'
        '<path d="M-20 -4 q8 -8 16 0 q10 8 18 -4" fill="none" stroke="#7a2620" '
        'stroke-width="3" stroke-dasharray="4 3"/><path d="M14 -12 l6 6 M20 -12 '
        'l-6 6" stroke="#7a2620" stroke-width="3"/>',
    ]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="208" '
           'viewBox="0 0 512 208">', DEFS]
    for i, body in enumerate(cells):
        x, y = 32 + 64 * (i % 8), 32 + 64 * (i // 8)
        out.append(f'<g transform="translate({x} {y})">{body}</g>')
    # The slot under an object in the search list.
    out.append('<rect x="3" y="131" width="74" height="74" rx="10" fill="#2e2218" '
               f'stroke="{BRASS}" stroke-width="4"/>')
    out.append("</svg>")
    return "\n".join(out)


DRAWER_FRONT = ('<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#5a3320" '
                'stroke="#2a180c" stroke-width="3"/><circle cx="{cx}" cy="{cy}" '
                'r="6" fill="url(#brass)"/>')


def drawer_frame(pull):
    """The drawer pulled out by `pull` (0 shut .. 1 open), in a 160 x 80
    cell whose corner lies at (435, 560) in the room. Above the pulled
    front the cell stays clear but for the drawer's sides, so that the
    recess and what lies in it show."""
    top = 6 + 30 * pull
    grow = 6 * pull
    sides = ""
    if pull > 0:
        sides = (f'<path d="M5 6 L{5 - grow} {top} M155 6 L{155 + grow} {top}" '
                 f'stroke="#4a2a14" stroke-width="5"/>')
    front = DRAWER_FRONT.format(x=5 - grow, y=top, w=150 + 2 * grow,
                                h=40, cx=80, cy=top + 20)
    return sides + front


def hatch_frame(step):
    """The hatch in a 160 x 128 cell whose corner lies at (840, 0) in the
    room: shut (0), its latch turned (1), swung down on its hinge (2), and
    open with the folding ladder let down (3)."""
    shut = ('<rect x="10" y="8" width="140" height="44" fill="#3b2415" '
            'stroke="#1a0e07" stroke-width="4"/>'
            '<path d="M10 30 H150" stroke="#1a0e07" stroke-width="2"/>')
    latch = '<circle cx="130" cy="30" r="5" fill="#7a7f86"/>'
    turned = '<rect x="127" y="20" width="6" height="20" fill="#7a7f86"/>'
    hole = ('<rect x="10" y="8" width="140" height="44" fill="#08060a" '
            'stroke="#1a0e07" stroke-width="4"/>')
    panel = ('<path d="M10 52 L150 52 L140 {y} L18 {y}z" fill="#3b2415" '
             'stroke="#1a0e07" stroke-width="3"/>')
    if step == 0:
        return shut + latch
    if step == 1:
        return shut + turned
    if step == 2:
        return hole + panel.format(y=90)
    rails = ('<path d="M40 52 L30 128 M80 52 L70 128" stroke="#8a5a2a" '
             'stroke-width="6"/>')
    rungs = "".join(f'<path d="M{40 - 10 * f:.0f} {52 + 76 * f:.0f} '
                    f'H{80 - 10 * f:.0f}" stroke="#8a5a2a" stroke-width="5"/>'
                    for f in (0.2, 0.45, 0.7, 0.95))
    return hole + panel.format(y=66) + rails + rungs


def cord_frame(sway):
    """The hatch's pull cord hanging from the latch in the hatch's cell,
    swung `sway` pixels aside at its tassel; drawn behind the hatch."""
    x, y = 130 + sway, 104
    return (f'<path d="M130 44 Q{130 + sway / 3:.1f} 80 {x} {y}" fill="none" '
            f'stroke="#c8a060" stroke-width="3"/>'
            f'<path d="M{x - 5} {y} h10 l3 14 h-16z" fill="#a02a22" '
            f'stroke="#5a1410" stroke-width="1.5"/>')


def fittings():
    """Four rows: the drawer's three frames and its glow (160 x 80 cells),
    the hatch's four frames (160 x 128 cells), the glow over the hatch's
    latch and the glow over the open hatch and its ladder, and, 4 pixels
    lower so that nothing of the row above bleeds in, the three frames of
    the pull cord swaying under the latch. A glow is the hot spot the
    player clicks: its opaque pixels are the area."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="800" height="468" '
           'viewBox="0 0 800 468">', DEFS]
    for i, pull in enumerate((0, 0.5, 1)):
        out.append(f'<g transform="translate({160 * i} 0)">{drawer_frame(pull)}</g>')
    out.append('<g transform="translate(480 0)"><rect x="2" y="2" width="156" '
               'height="48" rx="6" fill="#f0d080" fill-opacity="0.4" '
               'stroke="#fff4c0" stroke-width="3"/></g>')
    for step in range(4):
        out.append(f'<g transform="translate({160 * step} 80)">'
                   f'{hatch_frame(step)}</g>')
    out.append('<g transform="translate(0 208)"><rect x="108" y="10" width="44" '
               'height="40" rx="6" fill="#f0d080" fill-opacity="0.45" '
               'stroke="#fff4c0" stroke-width="3"/></g>')
    out.append('<g transform="translate(160 208)"><path d="M8 6 H152 V54 H84 '
               'L74 126 H24 L34 54 H8z" fill="#f0d080" fill-opacity="0.3" '
               'stroke="#fff4c0" stroke-width="3"/></g>')
    for i, sway in enumerate((-4, 0, 4)):
        out.append(f'<g transform="translate({160 * i} 340)">'
                   f'{cord_frame(sway)}</g>')
    out.append("</svg>")
    return "\n".join(out)


if __name__ == "__main__":
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which == "scene":
        print(scene())
    elif which == "objects":
        print(objects())
    elif which == "fittings":
        print(fittings())
    else:
        sys.exit("usage: library_svg.py scene|objects|fittings")
