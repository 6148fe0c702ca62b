#!/usr/bin/env python3
"""Writes the burglar's SVG atlas for tools/make_bandit.sh.

  bandit_svg.py > bandit.svg

A 384 x 224 atlas:
  (0, 0, 96, 112)    the burglar peeking over a sill: cap, mask, collar
  (96, 0, 96, 112)   his highlight: the same outline grown by a few pixels
                     (and cut at the cell's edges) and filled amber; drawn under him while the mouse is
                     over him, and the shape the game's hit test reads
  (192, 0, 48, 48)   four frames of the gun sight closing in (the cursor
                     while the mouse is over him)
  (192, 48, 48, 48)  four frames of the shot: a flash that dies away
  (0, 112, 96, 112)  the clockmaker's apprentice, who looks in during the
                     Gear train's fire round: bonnet, rosy shawl, no mask
  (96, 112, 96, 112) her highlight, as his
  (192, 112, 48, 48) four frames of the gun's reload: the cylinder turning
                     a sixth each frame as the rounds go in
  (192, 160, 48, 48) four frames of the sheriff's star a shot burglar
                     leaves, turning as it flies to the panel; the first
                     frame is also the star that stays there
Dark teal and walnut against the Workshop's moonlit window, so that a
player who looks up sees him; she is all cream and rose, so that nobody
takes her for him.
"""

BURGLAR = """
  <path d="M8 112 C10 86 26 76 48 76 C70 76 86 86 88 112 Z"/>
  <ellipse cx="48" cy="52" rx="24" ry="27"/>
  <path d="M22 40 C22 16 74 16 74 40 L80 44 L16 44 Z"/>
"""


def burglar():
    return f"""
<g>
  <g fill="#1a2426">{BURGLAR}</g>
  <rect x="26" y="46" width="44" height="11" rx="5" fill="#0b0f10"/>
  <circle cx="38" cy="51" r="3.2" fill="#f2e6c0"/>
  <circle cx="58" cy="51" r="3.2" fill="#f2e6c0"/>
  <circle cx="38.8" cy="51.4" r="1.5" fill="#101010"/>
  <circle cx="58.8" cy="51.4" r="1.5" fill="#101010"/>
  <path d="M30 84 L48 96 L66 84" stroke="#6b3a2a" stroke-width="5" fill="none"/>
  <path d="M26 30 C34 22 62 22 70 30" stroke="#33464a" stroke-width="3" fill="none"/>
</g>"""


def highlight():
    return f"""
<clipPath id="burglar_cell"><rect width="96" height="112"/></clipPath>
<g transform="translate(96 0)">
  <g clip-path="url(#burglar_cell)" fill="#ffc04a" fill-opacity="0.85"
     stroke="#ffc04a" stroke-opacity="0.85" stroke-width="8"
     stroke-linejoin="round">{BURGLAR}</g>
</g>"""


APPRENTICE = """
  <path d="M10 112 C12 88 28 78 48 78 C68 78 84 88 86 112 Z"/>
  <ellipse cx="48" cy="54" rx="22" ry="25"/>
  <path d="M18 56 C14 22 82 22 78 56 C72 36 24 36 18 56 Z"/>
"""


def apprentice():
    return f"""
<g transform="translate(0 112)">
  <path d="M10 112 C12 88 28 78 48 78 C68 78 84 88 86 112 Z" fill="#d98a9a"/>
  <ellipse cx="48" cy="54" rx="22" ry="25" fill="#f6dcc4"/>
  <path d="M18 56 C14 22 82 22 78 56 C72 36 24 36 18 56 Z" fill="#f3ead2"/>
  <path d="M20 52 C30 62 66 62 76 52" stroke="#c86a7e" stroke-width="3"
        fill="none"/>
  <circle cx="39" cy="55" r="2.4" fill="#3a2a20"/>
  <circle cx="57" cy="55" r="2.4" fill="#3a2a20"/>
  <path d="M41 67 C45 71 51 71 55 67" stroke="#a8485a" stroke-width="2.2"
        fill="none"/>
  <circle cx="33" cy="63" r="4" fill="#f0a8a8" fill-opacity="0.6"/>
  <circle cx="63" cy="63" r="4" fill="#f0a8a8" fill-opacity="0.6"/>
  <path d="M30 86 L48 100 L66 86" stroke="#f3ead2" stroke-width="5"
        fill="none"/>
</g>"""


def apprentice_highlight():
    return f"""
<clipPath id="apprentice_cell"><rect width="96" height="112"/></clipPath>
<g transform="translate(96 112)">
  <g clip-path="url(#apprentice_cell)" fill="#ffc04a" fill-opacity="0.85"
     stroke="#ffc04a" stroke-opacity="0.85" stroke-width="8"
     stroke-linejoin="round">{APPRENTICE}</g>
</g>"""


def reload(frame):
    """The gun's cylinder, turned a sixth further each frame, the rounds
    going in one chamber after another."""
    x = 192 + frame * 48 + 24
    chambers = []
    for i in range(6):
        loaded = i <= frame + 1
        chambers.append(
            f'<circle cx="0" cy="-10" r="4.2" transform="rotate({i * 60})" '
            f'fill="{"#e8c060" if loaded else "#1c1c1c"}" stroke="#0b0b0b" '
            'stroke-width="1"/>')
    return f"""
<g transform="translate({x} 136) rotate({frame * 15})">
  <circle r="17" fill="#6d7275" stroke="#2a2d2f" stroke-width="2.5"/>
  {"".join(chambers)}
  <circle r="3" fill="#2a2d2f"/>
</g>"""


def star(frame):
    """A five-pointed brass star, narrowed as it turns about its upright."""
    import math
    x = 192 + frame * 48 + 24
    width = math.cos(frame * math.pi / 8)
    points = []
    for i in range(10):
        r = 20 if i % 2 == 0 else 8.5
        a = -math.pi / 2 + i * math.pi / 5
        points.append(f"{r * math.cos(a):.2f},{r * math.sin(a) + 2:.2f}")
    return f"""
<g transform="translate({x} 184) scale({width:.3f} 1)">
  <polygon points="{' '.join(points)}" fill="#f0c040" stroke="#8a5a10"
           stroke-width="2" stroke-linejoin="round"/>
  <circle cy="2" r="4" fill="#fff0b0"/>
</g>"""


def sight(frame):
    """The gun sight, closing from wide to tight over four frames."""
    r = 19 - frame * 3
    x = 192 + frame * 48 + 24
    return f"""
<g transform="translate({x} 24)" stroke="#ffe2a0" stroke-width="2.5" fill="none">
  <circle r="{r}"/>
  <path d="M0 {-r - 4} V{-r + 5} M0 {r + 4} V{r - 5} M{-r - 4} 0 H{-r + 5} M{r + 4} 0 H{r - 5}"/>
  <circle r="1.8" fill="#ff5030" stroke="none"/>
</g>"""


def flash(frame):
    """The shot: a star of light that shrinks and fades."""
    size = 22 - frame * 5
    opacity = 1.0 - frame * 0.22
    x = 192 + frame * 48 + 24
    s, t = size, size * 0.28
    return f"""
<g transform="translate({x} 72)" fill-opacity="{opacity:.2f}">
  <path d="M0 {-s} L{t} {-t} L{s} 0 L{t} {t} L0 {s} L{-t} {t} L{-s} 0 L{-t} {-t} Z"
        fill="#fff0b0"/>
  <circle r="{t * 1.4:.1f}" fill="#ff9a30"/>
</g>"""


def main():
    parts = [burglar(), highlight()]
    parts += [sight(i) for i in range(4)]
    parts += [flash(i) for i in range(4)]
    parts += [apprentice(), apprentice_highlight()]
    parts += [reload(i) for i in range(4)]
    parts += [star(i) for i in range(4)]
    print('<svg xmlns="http://www.w3.org/2000/svg" width="384" height="224" '
          'viewBox="0 0 384 224">' + "".join(parts) + "</svg>")


if __name__ == "__main__":
    main()
