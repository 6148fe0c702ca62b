#!/usr/bin/env python3
"""Writes the Gear train mini-game's SVG drawings for tools/make_gear_train.sh.

  gear_train_svg.py scene   > gear_train_scene.svg    the 1024 x 768 screen
  gear_train_svg.py objects > gear_train_objects.svg  the atlas (640 x 512)

The scene: the great clock's works behind a walnut case, a brass plate with
a driving wheel and three empty axles (where the player puts the gears),
the clock's face above, two attic windows where burglars look in during
the fire round, the three slots of the gear panel on the left and the bar
at the foot for the time and the Back button.

The atlas (cells counted from the top-left corner):
  rows 0-2   (128 high): each gear's placing animation, 4 frames of
             128 x 128: empty, faint, half, whole (small, medium, large);
  (512, 0)   the axles' highlight, a 128 x 128 glowing disc: a gear
             dropped anywhere on it counts;
  (512, 128) the clock's hand, 16 x 80;
  row 384    (64 high): the gears as panel pictures: small, medium, large,
             then their outlines.
Axle centres and sizes are the ones gear_train.lua gives.
"""
import math
import sys

W, H = 1024, 768
BRASS = "url(#brass)"
AXLES = [(430, 430), (600, 350), (790, 440)]
GEARS = [(38, 10), (46, 12), (56, 14)]  # outer radius, teeth

DEFS = """<defs>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f0d088"/><stop offset="1" stop-color="#8a6a28"/>
  </linearGradient>
  <linearGradient id="steel" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#c8ccd0"/><stop offset="1" stop-color="#5a6068"/>
  </linearGradient>
  <linearGradient id="walnut" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3a2414"/><stop offset="1" stop-color="#24160c"/>
  </linearGradient>
  <radialGradient id="night" cx="0.5" cy="0.3" r="0.8">
    <stop offset="0" stop-color="#31506a"/><stop offset="1" stop-color="#0e1a26"/>
  </radialGradient>
</defs>"""


def gear_path(cx, cy, r, teeth, fill, stroke="#3a2a10", opacity=1.0):
    """A toothed wheel: teeth as trapezoids on a rim, spokes and a hub."""
    inner = r * 0.8
    points = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for da, rr in ((0.0, inner), (0.15, r), (0.45, r), (0.6, inner)):
            t = a + da * step
            points.append(f"{cx + rr * math.cos(t):.1f},{cy + rr * math.sin(t):.1f}")
    out = [f'<g opacity="{opacity}">',
           f'<polygon points="{" ".join(points)}" fill="{fill}" stroke="{stroke}" '
           'stroke-width="2"/>']
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{inner * 0.72:.1f}" fill="#5a4418" '
               'opacity="0.55"/>')
    for k in range(4):
        t = math.pi / 4 + k * math.pi / 2
        out.append(f'<path d="M{cx} {cy} L{cx + inner * 0.75 * math.cos(t):.1f} '
                   f'{cy + inner * 0.75 * math.sin(t):.1f}" stroke="{fill}" '
                   f'stroke-width="{max(4, r // 6)}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{max(5, r // 5)}" fill="#2a1a08"/>')
    out.append("</g>")
    return "\n".join(out)


def scene():
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="0 0 {W} {H}">', DEFS]
    out.append(f'<rect width="{W}" height="{H}" fill="url(#walnut)"/>')
    # Panelling of the case.
    for x in range(0, W, 128):
        out.append(f'<rect x="{x + 6}" y="8" width="116" height="650" rx="6" '
                   'fill="none" stroke="#4a301a" stroke-width="3"/>')
    # The two windows of the fire round.
    for x in (140, 724):
        out.append(f'<rect x="{x}" y="40" width="160" height="170" rx="80" '
                   'fill="url(#night)" stroke="#5a3a1c" stroke-width="12"/>')
        out.append(f'<path d="M{x + 80} 40 V210 M{x} 130 H{x + 160}" '
                   'stroke="#5a3a1c" stroke-width="8"/>')
    # The clock's face above the works.
    out.append('<circle cx="512" cy="140" r="100" fill="#e8dcc0" stroke="url(#brass)" '
               'stroke-width="14"/>')
    for i in range(12):
        t = 2 * math.pi * i / 12
        out.append(f'<path d="M{512 + 80 * math.cos(t):.1f} {140 + 80 * math.sin(t):.1f} '
                   f'L{512 + 92 * math.cos(t):.1f} {140 + 92 * math.sin(t):.1f}" '
                   'stroke="#2a1a10" stroke-width="5"/>')
    out.append('<circle cx="512" cy="140" r="8" fill="#2a1a10"/>')
    # The brass plate of the works, its screws, the driving wheel and the
    # three empty axles with a faint ring where each gear goes.
    out.append('<rect x="170" y="250" width="820" height="390" rx="24" '
               'fill="#6a5020" stroke="url(#brass)" stroke-width="10"/>')
    for x, y in ((196, 276), (964, 276), (196, 614), (964, 614)):
        out.append(f'<circle cx="{x}" cy="{y}" r="9" fill="url(#steel)"/>')
    out.append(gear_path(290, 470, 70, 16, "#b08a3a"))
    for (x, y), (r, _) in zip(AXLES, GEARS):
        out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="#e0c070" '
                   'stroke-width="2" stroke-dasharray="6 6" opacity="0.6"/>')
        out.append(f'<circle cx="{x}" cy="{y}" r="9" fill="url(#steel)" '
                   'stroke="#222" stroke-width="2"/>')
    # The gear panel: three slots on the left.
    out.append('<rect x="20" y="250" width="112" height="330" rx="12" fill="#1e140c" '
               'stroke="url(#brass)" stroke-width="5"/>')
    for y in (270, 370, 470):
        out.append(f'<rect x="40" y="{y}" width="64" height="64" rx="8" '
                   'fill="#2e2014" stroke="#8a6a28" stroke-width="2"/>')
    # The bar at the foot.
    out.append(f'<rect x="0" y="658" width="{W}" height="{H - 658}" fill="#140e0a"/>')
    out.append('<rect x="360" y="672" width="300" height="80" rx="12" fill="#24180e" '
               'stroke="url(#brass)" stroke-width="5"/>')
    out.append("</svg>")
    return "\n".join(out)


def objects():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="640" height="512" '
           'viewBox="0 0 640 512">', DEFS]
    for row, (r, teeth) in enumerate(GEARS):
        for frame, opacity in enumerate((0.0, 0.35, 0.7, 1.0)):
            if opacity == 0.0:
                continue
            out.append(gear_path(64 + 128 * frame, 64 + 128 * row, r, teeth,
                                 "#d8b050", opacity=opacity))
        # Panel pictures: the gear scaled into 64 x 64, then its outline.
        s = 28 / r
        out.append(f'<g transform="translate({32 + 64 * row} 416) scale({s:.3f})">'
                   + gear_path(0, 0, r, teeth, "#d8b050") + "</g>")
        out.append(f'<g transform="translate({224 + 64 * row} 416) scale({s:.3f})">'
                   + gear_path(0, 0, r, teeth, "none", "#8a7a5a") + "</g>")
    # The axles' highlight: a ring wide enough to catch a drop near the axle.
    out.append('<circle cx="576" cy="64" r="60" fill="#fff0b0" opacity="0.3"/>')
    out.append('<circle cx="576" cy="64" r="52" fill="none" stroke="#fff0b0" '
               'stroke-width="12" opacity="0.6"/>')
    # The clock's hand, pointing up from its pivot at (8, 72).
    out.append('<path d="M520 200 L528 128 L536 200 Z" fill="#2a1a10"/>')
    out.append('<rect x="526" y="196" width="4" height="12" fill="#2a1a10"/>')
    out.append("</svg>")
    return "\n".join(out)


if __name__ == "__main__":
    part = sys.argv[1] if len(sys.argv) > 1 else ""
    if part == "scene":
        print(scene())
    elif part == "objects":
        print(objects())
    else:
        sys.exit("usage: gear_train_svg.py scene|objects")
