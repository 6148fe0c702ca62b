#!/usr/bin/env python3
"""Writes the collectibles' SVG drawings for tools/make_collectibles.sh.

  collectibles_svg.py atlas  > collectibles.svg
  collectibles_svg.py camera > camera.svg   the Library's camera and photo
  collectibles_svg.py flash  > flash.svg    the camera's full-screen flash

A 256 x 128 atlas of 32 x 32 cells (the cat excepted):
  row 0: the coin lying in a room; four frames of the coin spinning in its
         flight; the coin's panel place before and after it is found; the
         brass mark lying in a room
  row 1: four frames of the mark turning in its flight; the mark's panel
         place before and after it is found; the red cross a room puts
         where the player clicks wildly
  (0, 64, 112, 64): the workshop cat, asleep
Every picture is opaque at its cell's centre, where the game's pixel-exact
hit test is clicked by the end-to-end tests.
"""
import sys

BRASS_DEFS = """<defs>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f6dc8a"/><stop offset="1" stop-color="#9a6a20"/>
  </linearGradient>
  <linearGradient id="dim" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#5a4630"/><stop offset="1" stop-color="#2e2216"/>
  </linearGradient>
</defs>"""


def coin(x, y, squeeze=1.0, fill="url(#brass)", edge="#6b4a14"):
    """A coin with a cog stamped on it; `squeeze` narrows it as it spins."""
    rx = 13 * squeeze
    out = [f'<g transform="translate({x + 16} {y + 16})">',
           f'<ellipse rx="{rx:.1f}" ry="13" fill="{fill}" stroke="{edge}" '
           'stroke-width="2"/>']
    if squeeze > 0.5:
        out.append(f'<g transform="scale({squeeze:.2f} 1)" fill="none" '
                   f'stroke="{edge}" stroke-width="1.6">'
                   '<circle r="6"/><path d="M0 -9 V-6 M0 9 V6 M-9 0 H-6 M9 0 H6 '
                   'M-6.4 -6.4 L-4.2 -4.2 M6.4 6.4 L4.2 4.2 M6.4 -6.4 L4.2 -4.2 '
                   'M-6.4 6.4 L-4.2 4.2"/></g>')
    out.append("</g>")
    return "".join(out)


def mark(x, y, turn=0.0, fill="url(#brass)", edge="#5a3a10"):
    """The clockmaker's brass mark: a hexagon with a C, turning in flight."""
    pts = []
    import math
    for i in range(6):
        a = math.radians(60 * i + 30)
        pts.append(f"{13 * math.cos(a):.1f},{13 * math.sin(a):.1f}")
    return (f'<g transform="translate({x + 16} {y + 16}) rotate({turn:.0f})">'
            f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{edge}" '
            'stroke-width="2"/>'
            f'<path d="M5 -5 A7 7 0 1 0 5 5" fill="none" stroke="{edge}" '
            'stroke-width="2.6" stroke-linecap="round"/></g>')


def error_cross(x, y):
    """A red chalk cross."""
    return (f'<g transform="translate({x + 16} {y + 16})" stroke="#d03a28" '
            'stroke-width="5" stroke-linecap="round">'
            '<path d="M-10 -10 L10 10 M10 -10 L-10 10"/></g>')


def cat(x, y):
    """A grey tabby curled up asleep, tail round its paws."""
    return f"""
<g transform="translate({x} {y})">
  <ellipse cx="60" cy="44" rx="44" ry="18" fill="#6e6a66"/>
  <path d="M18 50 C6 56 10 62 30 60 C50 58 70 62 92 58" stroke="#5a5652"
        stroke-width="8" fill="none" stroke-linecap="round"/>
  <circle cx="24" cy="36" r="14" fill="#7a7672"/>
  <path d="M13 27 L12 13 L22 23 Z M27 22 L35 11 L36 25 Z" fill="#7a7672"/>
  <path d="M15 25 L14 17 L20 23 Z M29 22 L34 15 L34 24 Z" fill="#c79a90"/>
  <path d="M16 37 Q19 39 22 37 M27 37 Q30 39 33 37" stroke="#2a2624"
        stroke-width="1.6" fill="none"/>
  <path d="M50 34 Q56 30 62 34 M66 32 Q72 28 78 33 M82 36 Q88 33 92 39"
        stroke="#55514d" stroke-width="3" fill="none"/>
  <circle cx="25" cy="42" r="1.4" fill="#c79a90"/>
</g>"""


def camera_sheet():
    """A 160 x 96 sheet: the brass box camera on the Library desk (0, 0,
    64, 48) and a blank photo (64, 0, 96, 96): a white frame round sepia
    paper, on which the game draws the photographed object. The photo is
    opaque all over, so that a click anywhere on it takes it."""
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="160" height="96"
     viewBox="0 0 160 96">{BRASS_DEFS}
  <rect x="4" y="12" width="56" height="32" rx="4" fill="#2a2220"
        stroke="url(#brass)" stroke-width="3"/>
  <rect x="10" y="6" width="16" height="8" rx="2" fill="url(#brass)"/>
  <circle cx="34" cy="28" r="11" fill="url(#brass)"/>
  <circle cx="34" cy="28" r="7" fill="#1a3a44"/>
  <circle cx="31" cy="25" r="2" fill="#cfe8ea"/>
  <rect x="48" y="16" width="7" height="5" fill="#f0e0a0"/>
  <rect x="64.5" y="0.5" width="95" height="95" fill="#f4efe2"
        stroke="#b8ad94" stroke-width="1"/>
  <rect x="74" y="8" width="76" height="70" fill="#d8ccae"/>
</svg>"""


def flash():
    """The whole screen in warm white, brightest in the middle."""
    return """<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768"
     viewBox="0 0 1024 768"><defs>
  <radialGradient id="glow" cx="0.5" cy="0.5" r="0.7">
    <stop offset="0" stop-color="#fffdf4"/><stop offset="1" stop-color="#f4e6c4"/>
  </radialGradient></defs>
  <rect width="1024" height="768" fill="url(#glow)"/>
</svg>"""


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "atlas"
    if what == "camera":
        print(camera_sheet())
        return
    if what == "flash":
        print(flash())
        return
    parts = [BRASS_DEFS, coin(0, 0)]
    for i, squeeze in enumerate([1.0, 0.6, 0.2, 0.6]):
        parts.append(coin(32 + 32 * i, 0, squeeze))
    parts.append(coin(160, 0, fill="url(#dim)", edge="#7a6040"))
    parts.append(coin(192, 0))
    parts.append(mark(224, 0))
    for i in range(4):
        parts.append(mark(32 * i, 32, turn=15 * i))
    parts.append(mark(128, 32, fill="url(#dim)", edge="#7a6040"))
    parts.append(mark(160, 32))
    parts.append(error_cross(192, 32))
    parts.append(cat(0, 64))
    print('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128" '
          'viewBox="0 0 256 128">' + "".join(parts) + "</svg>")


if __name__ == "__main__":
    main()
