#!/usr/bin/env python3
"""Writes the Attic's SVG drawings for tools/make_attic.sh.

  attic_svg.py scene   > attic_scene.svg    the 1024 x 768 room
  attic_svg.py objects > attic_objects.svg  the hidden objects' atlas
  attic_svg.py light   > attic_light.svg    the band of light (220 x 658)

Under the roof's beams: a round window, an old trunk, clocks that stopped
long ago, boxes, dust sheets and cobwebs, from a seeded random generator
(the same drawing every run). The atlas is a 8 x 2 grid of 64 x 64 cells,
one object each, opaque at its cell's centre (the end-to-end test clicks
there); the second row's first cell holds the list's strike line.

The band is the light the room's LightRender sweeps across the field: the
shade's black at its edges, fading to nothing in its middle, where a little
amber warms the dust. Its edges' alpha (0.6) is the control's shade alpha
(0x99), so the band joins the shade without a seam.
"""
import random
import sys

W, H = 1024, 768
FIELD = 658
BRASS = "url(#brass)"
DUST = ["#5a4a3a", "#6a5844", "#4a3c30", "#7a6a54", "#3e3228", "#8a7660"]

DEFS = """<defs>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#e0c078"/><stop offset="1" stop-color="#8a6a28"/>
  </linearGradient>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2a2018"/><stop offset="1" stop-color="#3a2c20"/>
  </linearGradient>
  <radialGradient id="moon" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#b8c8d8"/><stop offset="1" stop-color="#40506a"/>
  </radialGradient>
</defs>"""


def clock_face(x, y, r, hour, minute):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#d8ccb0" stroke="{BRASS}" '
            f'stroke-width="{max(2, r // 6)}"/>'
            f'<path d="M{x} {y} l{hour[0]} {hour[1]} M{x} {y} l{minute[0]} '
            f'{minute[1]}" stroke="#2a1a10" stroke-width="2"/>')


def scene():
    rng = random.Random(1901)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="0 0 {W} {H}">', DEFS]
    out.append(f'<rect width="{W}" height="{H}" fill="url(#wall)"/>')
    # The roof: planks between slanted rafters and a ridge beam.
    for x in range(0, W, 48):
        out.append(f'<rect x="{x}" y="0" width="46" height="{FIELD}" '
                   f'fill="{rng.choice(["#2e241a", "#33281d", "#2a2016"])}"/>')
    out.append('<path d="M0 260 L512 20 L1024 260" fill="none" stroke="#4a3624" '
               'stroke-width="34"/>')
    out.append('<rect x="0" y="10" width="1024" height="22" fill="#4a3624"/>')
    for x in (120, 330, 694, 904):
        out.append(f'<rect x="{x}" y="30" width="26" height="{FIELD - 30}" '
                   f'fill="#3e2c1c"/>')
    # The round window with the moon behind its cross.
    out.append('<circle cx="512" cy="170" r="78" fill="#4a3624"/>')
    out.append('<circle cx="512" cy="170" r="64" fill="url(#moon)"/>')
    out.append('<path d="M448 170 H576 M512 106 V234" stroke="#4a3624" '
               'stroke-width="8"/>')
    # Cobwebs in the corners between rafters.
    for cx, cy, s in ((146, 32, 1), (694, 32, -1), (356, 32, 1), (904, 32, -1)):
        for i in range(1, 4):
            out.append(f'<path d="M{cx} {cy + 18 * i} q{s * 9 * i} {-4 * i} '
                       f'{s * 18 * i} {-18 * i}" fill="none" stroke="#9a9a90" '
                       f'stroke-width="1" opacity="0.5"/>')
        out.append(f'<path d="M{cx} {cy} l{s * 60} 60 M{cx} {cy} l{s * 30} 70" '
                   'stroke="#9a9a90" stroke-width="1" opacity="0.5"/>')
    # Floor boards.
    out.append(f'<rect x="0" y="500" width="{W}" height="{FIELD - 500}" fill="#4a3624"/>')
    for y in range(500, FIELD, 26):
        out.append(f'<path d="M0 {y} H{W}" stroke="#2e2216" stroke-width="2"/>')
    # The trunk on the left.
    out.append('<rect x="40" y="420" width="250" height="150" rx="8" fill="#5a3a22" '
               'stroke="#2a1a10" stroke-width="4"/>')
    out.append('<path d="M40 460 q125 -60 250 0" fill="#6a4428" stroke="#2a1a10" '
               'stroke-width="4"/>')
    for x in (70, 160, 250):
        out.append(f'<rect x="{x}" y="428" width="12" height="142" fill="{BRASS}" '
                   'opacity="0.7"/>')
    out.append(f'<rect x="150" y="480" width="32" height="28" fill="{BRASS}"/>')
    # Boxes and dust sheets.
    for _ in range(9):
        w, h = rng.randint(60, 120), rng.randint(40, 90)
        x = rng.choice([rng.randint(300, 420), rng.randint(600, 760)])
        y = rng.randint(470, 600) - h
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" '
                   f'fill="{rng.choice(DUST)}" stroke="#1e160e" stroke-width="2"/>')
    out.append('<path d="M430 600 q20 -150 90 -170 q80 10 100 170z" fill="#8a8478" '
               'opacity="0.85"/>')
    out.append('<path d="M460 600 q10 -90 50 -120 M560 600 q0 -80 -30 -140" '
               'stroke="#6a665c" stroke-width="3" fill="none"/>')
    # A grandfather clock on the right, wall clocks on the rafters.
    out.append('<rect x="820" y="250" width="110" height="340" fill="#3a2212" '
               'stroke="#1e120a" stroke-width="4"/>')
    out.append('<rect x="838" y="380" width="74" height="170" fill="#24160c"/>')
    out.append(clock_face(875, 310, 40, (0, -24), (18, 10)))
    out.append(clock_face(133, 180, 34, (12, -14), (0, 26)))
    out.append(clock_face(707, 330, 26, (-12, 6), (0, -20)))
    out.append(clock_face(343, 360, 22, (10, 4), (-4, -16)))
    out.append(clock_face(960, 160, 30, (-10, -14), (20, 6)))
    # Dust on the floor.
    for _ in range(80):
        out.append(f'<circle cx="{rng.randint(0, W)}" cy="{rng.randint(505, FIELD)}" '
                   f'r="{rng.randint(1, 3)}" fill="#8a7a64" opacity="0.4"/>')
    # The search list's panel.
    out.append(f'<rect x="0" y="{FIELD}" width="{W}" height="{H - FIELD}" fill="#140e0a"/>')
    out.append(f'<rect x="213" y="{FIELD + 4}" width="597" height="102" rx="10" '
               'fill="#24180e" stroke="url(#brass)" stroke-width="5"/>')
    out.append("</svg>")
    return "\n".join(out)


def objects():
    cells = [
        # lantern
        f'<rect x="-14" y="-16" width="28" height="34" fill="#f0c060" '
        f'stroke="#3a3a3a" stroke-width="4"/><path d="M-10 -16 q10 -16 20 0" '
        'fill="none" stroke="#3a3a3a" stroke-width="4"/><rect x="-18" y="18" '
        'width="36" height="6" fill="#3a3a3a"/>',
        # mantel clock
        '<path d="M-26 24 V0 q0 -26 26 -26 q26 0 26 26 V24z" fill="#5a3320" '
        f'stroke="{BRASS}" stroke-width="3"/><circle cy="2" r="14" fill="#efe2c0" '
        f'stroke="{BRASS}" stroke-width="3"/><path d="M0 2 V-8 M0 2 L8 6" '
        'stroke="#2a1a10" stroke-width="2.5"/>',
        # umbrella, closed
        '<g transform="rotate(30)"><path d="M0 -28 L10 12 L-10 12z" fill="#2a3a5a"/>'
        '<rect x="-2" y="10" width="4" height="14" fill="#5a3320"/>'
        '<path d="M-2 24 q0 6 6 6" fill="none" stroke="#5a3320" stroke-width="4"/></g>',
        # old boot
        '<path d="M-14 -26 h18 v30 l18 8 q6 4 2 12 h-44z" fill="#4a2a18" '
        'stroke="#1e120a" stroke-width="2"/><path d="M-10 -16 h10 M-10 -8 h10" '
        'stroke="#c8a060" stroke-width="2"/>',
        # tin soldier
        '<rect x="-6" y="-28" width="12" height="12" fill="#1a1a1a"/>'
        '<circle cy="-10" r="6" fill="#e8c8a0"/><rect x="-8" y="-4" width="16" '
        'height="16" fill="#a02a22"/><rect x="-8" y="12" width="6" height="14" '
        'fill="#1a2a4a"/><rect x="2" y="12" width="6" height="14" fill="#1a2a4a"/>'
        '<path d="M12 -22 V10" stroke="#b0b0b8" stroke-width="3"/>',
        # bird cage
        f'<path d="M-20 22 V-6 q0 -22 20 -22 q20 0 20 22 V22" fill="none" '
        f'stroke="{BRASS}" stroke-width="3"/><path d="M-10 22 V-20 M0 22 V-28 '
        f'M10 22 V-20" stroke="{BRASS}" stroke-width="2"/><rect x="-24" y="20" '
        f'width="48" height="6" fill="{BRASS}"/><path d="M-6 2 h12" '
        f'stroke="{BRASS}" stroke-width="4"/><circle cy="-30" r="4" fill="{BRASS}"/>',
        # pendulum weight
        f'<rect x="-2" y="-28" width="4" height="14" fill="#3a3a3a"/>'
        f'<rect x="-10" y="-16" width="20" height="42" rx="4" fill="{BRASS}" '
        'stroke="#6a4a18" stroke-width="2"/>',
        # pendulum
        f'<rect x="-2" y="-30" width="4" height="40" fill="{BRASS}"/>'
        f'<circle cy="14" r="14" fill="{BRASS}" stroke="#6a4a18" stroke-width="2"/>',
    ]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" '
           'viewBox="0 0 512 128">', DEFS]
    for i, body in enumerate(cells):
        x, y = 32 + 64 * (i % 8), 32 + 64 * (i // 8)
        out.append(f'<g transform="translate({x} {y})">{body}</g>')
    # The strike line: the second row's first cell, top rows.
    out.append('<rect x="0" y="64" width="64" height="8" fill="#e0c078"/>')
    out.append("</svg>")
    return "\n".join(out)


def light():
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="220" height="{FIELD}" viewBox="0 0 220 {FIELD}">
  <defs>
    <linearGradient id="band" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#000" stop-opacity="0.6"/>
      <stop offset="0.4" stop-color="#000" stop-opacity="0"/>
      <stop offset="0.6" stop-color="#000" stop-opacity="0"/>
      <stop offset="1" stop-color="#000" stop-opacity="0.6"/>
    </linearGradient>
    <linearGradient id="warm" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0.2" stop-color="#ffc860" stop-opacity="0"/>
      <stop offset="0.5" stop-color="#ffc860" stop-opacity="0.12"/>
      <stop offset="0.8" stop-color="#ffc860" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect width="220" height="{FIELD}" fill="url(#band)"/>
  <rect width="220" height="{FIELD}" fill="url(#warm)"/>
</svg>"""


if __name__ == "__main__":
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which in ("scene", "objects", "light"):
        print(globals()[which]())
    else:
        sys.exit("usage: attic_svg.py scene|objects|light")
