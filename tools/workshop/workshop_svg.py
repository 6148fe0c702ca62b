#!/usr/bin/env python3
"""Writes the Workshop's two SVG drawings for tools/make_workshop.sh.

  workshop_svg.py scene   > workshop_scene.svg    the 1024 x 768 room
  workshop_svg.py objects > workshop_objects.svg  the hidden objects' atlas
  workshop_svg.py inventory > inventory.svg       the inventory's pictures
  workshop_svg.py door    > workshop_door.svg     the library door's frames

The room is cluttered on purpose (shelves of jars, books, boxes and cogs, a
pegboard of tools, a busy workbench) so that the objects the game lays on it
really hide. The clutter comes from a seeded random generator: the same
drawing every run. The atlas is a 8 x 2 grid of 64 x 64 cells, one object
each, every object opaque at its cell's centre (the game's pixel-exact hit
test is clicked there by the end-to-end test); the last cell holds the
strike line of the search list.
"""
import math
import random
import sys

W, H = 1024, 768
BRASS = "url(#brass)"
PALETTE = ["#8a2f2a", "#2f5a8a", "#c8952f", "#3a6b3a", "#6b3a8a", "#a0643c",
           "#1f6f6a", "#d6b46a", "#5a3320", "#9fc9c2", "#e8a34a", "#7a7f86"]

DEFS = """<defs>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f0d080"/><stop offset="1" stop-color="#9a6a20"/>
  </linearGradient>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3a2414"/><stop offset="1" stop-color="#2a180c"/>
  </linearGradient>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#12343a"/><stop offset="1" stop-color="#2f6b66"/>
  </linearGradient>
</defs>"""


def cog(x, y, r, fill, teeth=10, hole="#2a180c"):
    out = [f'<g transform="translate({x:.1f} {y:.1f})">']
    for i in range(teeth):
        a = 360.0 * i / teeth
        out.append(f'<rect x="{-r * 0.18:.1f}" y="{-r * 1.25:.1f}" '
                   f'width="{r * 0.36:.1f}" height="{r * 0.5:.1f}" '
                   f'fill="{fill}" transform="rotate({a:.1f})"/>')
    out.append(f'<circle r="{r:.1f}" fill="{fill}"/>')
    out.append(f'<circle r="{r * 0.3:.1f}" fill="{hole}"/></g>')
    return "".join(out)


def shelf_clutter(rng, x0, x1, top):
    """Books, jars, boxes and cogs standing on a plank whose top is `top`."""
    out = []
    x = x0 + 6
    while x < x1 - 20:
        kind = rng.choice(["book", "book", "book", "jar", "box", "cog"])
        colour = rng.choice(PALETTE)
        if kind == "book":
            w, h = rng.randint(12, 24), rng.randint(60, 110)
            out.append(f'<rect x="{x}" y="{top - h}" width="{w}" height="{h}" '
                       f'fill="{colour}" stroke="#1a0f08" stroke-width="1"/>')
            out.append(f'<rect x="{x + 2}" y="{top - h + 10}" width="{w - 4}" '
                       f'height="4" fill="#d6b46a" opacity="0.7"/>')
        elif kind == "jar":
            w, h = rng.randint(30, 46), rng.randint(40, 70)
            out.append(f'<rect x="{x}" y="{top - h}" width="{w}" height="{h}" '
                       f'rx="8" fill="{colour}" opacity="0.75"/>')
            out.append(f'<rect x="{x + 4}" y="{top - h - 8}" width="{w - 8}" '
                       f'height="10" fill="#5a3320"/>')
        elif kind == "box":
            w, h = rng.randint(40, 70), rng.randint(26, 50)
            out.append(f'<rect x="{x}" y="{top - h}" width="{w}" height="{h}" '
                       f'fill="{colour}" stroke="#1a0f08" stroke-width="2"/>')
        else:
            r = rng.randint(12, 20)
            w = 2 * r + 10
            out.append(cog(x + r + 5, top - r - 4, r, rng.choice(
                ["#9a6a20", "#7a7f86", "#c8952f"])))
        x += w + rng.randint(2, 8)
    return "".join(out)


def scene():
    rng = random.Random(1887)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="0 0 {W} {H}">', DEFS]
    out.append(f'<rect width="{W}" height="{H}" fill="url(#wall)"/>')
    # Wall boards.
    for x in range(0, W, 64):
        out.append(f'<rect x="{x}" y="0" width="2" height="560" fill="#221409"/>')
    # Window with the evening outside.
    out.append('<rect x="430" y="50" width="200" height="250" fill="url(#sky)" '
               'stroke="#5a3320" stroke-width="14"/>')
    out.append('<path d="M530 50 V300 M430 175 H630" stroke="#5a3320" '
               'stroke-width="8"/>')
    out.append('<circle cx="590" cy="100" r="18" fill="#f4e6c0" opacity="0.8"/>')
    # Left shelves and right shelves.
    for top in (150, 290, 430):
        out.append(shelf_clutter(rng, 30, 400, top))
        out.append(f'<rect x="20" y="{top}" width="390" height="16" fill="#5a3320"/>')
    for top in (170, 320):
        out.append(shelf_clutter(rng, 670, 1000, top))
        out.append(f'<rect x="660" y="{top}" width="350" height="16" fill="#5a3320"/>')
    # Pegboard with tool outlines below the window.
    out.append('<rect x="440" y="320" width="190" height="150" fill="#8a6a44"/>')
    for px in range(450, 630, 16):
        for py in range(330, 470, 16):
            out.append(f'<circle cx="{px}" cy="{py}" r="2" fill="#4a3020"/>')
    out.append('<path d="M470 340 V440 M500 340 V420 M560 340 l20 90 M600 345 '
               'v70" stroke="#3b2415" stroke-width="8" stroke-linecap="round"/>')
    # Cabinet on the right.
    out.append('<rect x="700" y="360" width="300" height="200" fill="#4a2a14" '
               'stroke="#c8952f" stroke-width="4"/>')
    for dy in (0, 66, 132):
        out.append(f'<rect x="712" y="{372 + dy}" width="276" height="56" '
                   f'fill="#5a3320"/><circle cx="850" cy="{400 + dy}" r="6" '
                   f'fill="{BRASS}"/>')
    # Workbench and its clutter.
    out.append('<rect x="0" y="500" width="680" height="40" fill="#6a4020"/>')
    out.append('<rect x="20" y="540" width="30" height="120" fill="#4a2a14"/>')
    out.append('<rect x="620" y="540" width="30" height="120" fill="#4a2a14"/>')
    for _ in range(26):
        x, y = rng.randint(10, 660), rng.randint(470, 500)
        kind = rng.choice(["paper", "cog", "box", "nut"])
        if kind == "paper":
            out.append(f'<rect x="{x}" y="{y + 10}" width="{rng.randint(40, 80)}" '
                       f'height="22" fill="#efe2c0" transform="rotate('
                       f'{rng.randint(-12, 12)} {x} {y})"/>')
        elif kind == "cog":
            out.append(cog(x, y + 8, rng.randint(8, 16),
                           rng.choice(["#9a6a20", "#7a7f86"])))
        elif kind == "box":
            out.append(f'<rect x="{x}" y="{y}" width="{rng.randint(20, 40)}" '
                       f'height="{rng.randint(16, 30)}" fill="'
                       f'{rng.choice(PALETTE)}"/>')
        else:
            out.append(f'<circle cx="{x}" cy="{y + 20}" r="5" fill="#7a7f86"/>')
    # Floor with scattered shavings.
    out.append('<rect x="0" y="560" width="1024" height="130" fill="#3b2415"/>')
    for _ in range(60):
        x, y = rng.randint(0, 1020), rng.randint(565, 685)
        out.append(f'<path d="M{x} {y} q6 -6 12 0" stroke="#c8952f" '
                   f'stroke-width="2" fill="none" opacity="0.6"/>')
    # The search list's panel.
    out.append('<rect x="0" y="690" width="1024" height="78" fill="#1c110a"/>')
    out.append('<rect x="213" y="658" width="597" height="108" rx="10" '
               'fill="#2a1a10" stroke="url(#brass)" stroke-width="5"/>')
    out.append("</svg>")
    return "\n".join(out)


def objects():
    cells = [
        # key: the bar runs through the centre
        '<g transform="rotate(-30)"><circle cx="-16" r="10" fill="none" '
        f'stroke="{BRASS}" stroke-width="6"/><path d="M-8 0 H24 M16 0 V9 '
        f'M22 0 V11" stroke="{BRASS}" stroke-width="6" fill="none"/></g>',
        # pocket watch
        f'<circle r="22" fill="#f4e6c0" stroke="{BRASS}" stroke-width="6"/>'
        f'<rect x="-4" y="-31" width="8" height="8" fill="{BRASS}"/>'
        '<path d="M0 0 V-14 M0 0 L10 6" stroke="#2a180c" stroke-width="3"/>',
        # spring round a rod
        '<rect x="-3" y="-24" width="6" height="48" fill="#9aa2a8"/>'
        '<path d="M-16 -20 q32 4 0 8 q-32 4 0 8 q32 4 0 8 q-32 4 0 8 q32 4 0 8"'
        ' fill="none" stroke="#c0c8cc" stroke-width="4"/>',
        # screwdriver
        '<g transform="rotate(45)"><rect x="-6" y="-28" width="12" height="24" '
        'rx="4" fill="#a02a22"/><rect x="-3" y="-6" width="6" height="32" '
        'fill="#c0c8cc"/></g>',
        # oil can
        '<rect x="-16" y="-8" width="32" height="24" rx="4" fill="#3a6b3a"/>'
        '<path d="M10 -6 L26 -22" stroke="#7a7f86" stroke-width="4"/>'
        '<rect x="-6" y="-16" width="12" height="10" fill="#7a7f86"/>',
        # magnifier
        '<circle cx="-6" cy="-6" r="16" fill="#9fc9c2" fill-opacity="0.6" '
        f'stroke="{BRASS}" stroke-width="5"/><path d="M6 6 L24 24" '
        'stroke="#4a2a14" stroke-width="7" stroke-linecap="round"/>',
        # hammer
        '<rect x="-3" y="-10" width="6" height="36" fill="#a0643c"/>'
        '<rect x="-18" y="-22" width="36" height="14" fill="#7a7f86"/>',
        # scissors
        '<path d="M-18 -20 L14 12 M18 -20 L-14 12" stroke="#c0c8cc" '
        'stroke-width="5"/><circle cx="-16" cy="18" r="7" fill="none" '
        'stroke="#a02a22" stroke-width="4"/><circle cx="16" cy="18" r="7" '
        'fill="none" stroke="#a02a22" stroke-width="4"/><circle r="4" '
        'fill="#5a5f66"/>',
        # candle
        '<rect x="-8" y="-14" width="16" height="36" fill="#efe2c0"/>'
        '<path d="M0 -16 q-6 -8 0 -14 q6 6 0 14z" fill="#e8a34a"/>',
        # three cogs
        cog(0, 0, 18, "#c8952f", 10, "#5a3320"),
        cog(0, 0, 14, "#7a7f86", 8, "#3b2415"),
        cog(0, 0, 22, "#9a6a20", 12, "#4a2a14"),
        # hour and minute hand
        '<path d="M0 -20 L6 6 L0 22 L-6 6z" fill="#1a0f08"/>'
        '<circle r="5" fill="#c8952f"/>',
        '<path d="M0 -28 L4 4 L0 28 L-4 4z" fill="#1a0f08"/>'
        '<circle r="4" fill="#c8952f"/>',
        # bell
        f'<path d="M-18 12 q0 -30 18 -30 q18 0 18 30z" fill="{BRASS}"/>'
        '<rect x="-22" y="10" width="44" height="6" fill="#9a6a20"/>'
        '<circle cy="20" r="4" fill="#9a6a20"/>',
    ]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" '
           'viewBox="0 0 512 128">', DEFS]
    for i, body in enumerate(cells):
        x, y = 32 + 64 * (i % 8), 32 + 64 * (i // 8)
        out.append(f'<g transform="translate({x} {y})">{body}</g>')
    # The strike line: the last cell's top rows.
    out.append('<rect x="448" y="64" width="64" height="8" fill="#c8952f"/>')
    out.append("</svg>")
    return "\n".join(out)


SCREWDRIVER = ('<g transform="rotate(45)"><rect x="-6" y="-28" width="12" '
               'height="24" rx="4" fill="{handle}"/><rect x="-3" y="-6" '
               'width="6" height="32" fill="{blade}"/></g>')
LETTER = ('<rect x="-22" y="-15" width="44" height="30" fill="{paper}" '
          'stroke="{ink}" stroke-width="2"/><path d="M-22 -15 L0 4 L22 -15" '
          'fill="none" stroke="{ink}" stroke-width="2"/>'
          '<circle cy="4" r="5" fill="{seal}"/>')
# The attic key: a ring bow, a long shank and a two-toothed bit, opaque at
# its centre (the end-to-end test clicks the key lying in the library there).
KEY = ('<g transform="rotate(-35)"><circle cx="-16" cy="0" r="9" fill="none" '
       'stroke="{metal}" stroke-width="5"/><rect x="-8" y="-3" width="34" '
       'height="6" fill="{metal}"/><rect x="16" y="3" width="5" height="9" '
       'fill="{metal}"/><rect x="23" y="3" width="4" height="6" '
       'fill="{metal}"/></g>')


def inventory():
    """A 512 x 64 strip of 64 x 64 cells, each drawn from its top-left
    corner (the slots are given by their corners): the slot, the
    screwdriver and its outline, the letter and its outline, the hover
    frame, the attic key and its outline."""
    slot = (f'<rect x="2" y="2" width="60" height="60" rx="6" fill="#2a180c" '
            f'stroke="{BRASS}" stroke-width="3"/>')
    shadow = dict(handle="#5a4a40", blade="#5a4a40")
    cells = [
        slot,
        '<g transform="translate(32 32)">' + SCREWDRIVER.format(
            handle="#a02a22", blade="#c0c8cc") + '</g>',
        '<g transform="translate(32 32)" opacity="0.6">' +
        SCREWDRIVER.format(**shadow) + '</g>',
        '<g transform="translate(32 32)">' + LETTER.format(
            paper="#efe2c0", ink="#5a3320", seal="#a02a22") + '</g>',
        '<g transform="translate(32 32)" opacity="0.6">' + LETTER.format(
            paper="#5a4a40", ink="#3a2a20", seal="#3a2a20") + '</g>',
        '<rect x="3" y="3" width="58" height="58" rx="6" fill="none" '
        'stroke="#f0d080" stroke-width="4"/>',
        '<g transform="translate(32 32)">' + KEY.format(metal=BRASS) + '</g>',
        '<g transform="translate(32 32)" opacity="0.6">' +
        KEY.format(metal="#5a4a40") + '</g>',
    ]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="64" '
           'viewBox="0 0 512 64">', DEFS]
    for i, body in enumerate(cells):
        out.append(f'<g transform="translate({64 * i} 0)">{body}</g>')
    out.append("</svg>")
    return "\n".join(out)


def door():
    """Five 96 x 160 cells: the library door shut with its hinge plate
    screwed on, the screws out, the plate off, the door ajar; the last cell
    is the hot spot's glow over the plate."""
    frame = ('<rect x="4" y="4" width="88" height="156" fill="#3b2415"/>'
             '<rect x="10" y="10" width="76" height="150" fill="{leaf}" '
             'stroke="#1a0f08" stroke-width="2"/>'
             '<rect x="18" y="22" width="60" height="50" fill="none" '
             'stroke="#1a0f08" stroke-width="2"/>'
             '<rect x="18" y="90" width="60" height="56" fill="none" '
             'stroke="#1a0f08" stroke-width="2"/>')
    plate = (f'<rect x="58" y="66" width="28" height="40" rx="3" '
             f'fill="{BRASS}" stroke="#5a3320" stroke-width="2"/>')
    screws = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#5a5f66"/>'
                     for x, y in ((64, 72), (80, 72), (64, 100), (80, 100)))
    ajar = ('<rect x="10" y="10" width="76" height="150" fill="#120a04"/>'
            '<path d="M10 10 L40 22 L40 150 L10 160z" fill="#6a4026" '
            'stroke="#1a0f08" stroke-width="2"/>')
    cells = [
        frame.format(leaf="#6a4026") + plate + screws,
        frame.format(leaf="#6a4026") + plate,
        frame.format(leaf="#6a4026") +
        '<rect x="58" y="66" width="28" height="40" fill="#4a2a14"/>',
        '<rect x="4" y="4" width="88" height="156" fill="#3b2415"/>' + ajar,
        '<rect x="54" y="62" width="36" height="48" rx="6" fill="#f0d080" '
        'fill-opacity="0.5" stroke="#fff4c0" stroke-width="3"/>',
    ]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="480" height="160" '
           'viewBox="0 0 480 160">', DEFS]
    for i, body in enumerate(cells):
        out.append(f'<g transform="translate({96 * i} 0)">{body}</g>')
    out.append("</svg>")
    return "\n".join(out)


if __name__ == "__main__":
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which == "scene":
        print(scene())
    elif which == "objects":
        print(objects())
    elif which == "inventory":
        print(inventory())
    elif which == "door":
        print(door())
    else:
        sys.exit("usage: workshop_svg.py scene|objects|inventory|door")
