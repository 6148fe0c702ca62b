#!/usr/bin/env python3
"""Writes the burglar's SVG atlas for tools/make_bandit.sh.

  bandit_svg.py > bandit.svg

A 384 x 112 atlas:
  (0, 0, 96, 112)    the burglar peeking over a sill: cap, mask, collar
  (96, 0, 96, 112)   his highlight: the same outline grown by a few pixels
                     and filled amber; drawn under him while the mouse is
                     over him, and the shape the game's hit test reads
  (192, 0, 48, 48)   four frames of the gun sight closing in (the cursor
                     while the mouse is over him)
  (192, 48, 48, 48)  four frames of the shot: a flash that dies away
Dark teal and walnut against the Workshop's moonlit window, so that a
player who looks up sees him.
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
<g transform="translate(96 0)">
  <g fill="#ffc04a" fill-opacity="0.85" stroke="#ffc04a" stroke-opacity="0.85"
     stroke-width="8" stroke-linejoin="round">{BURGLAR}</g>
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
    print('<svg xmlns="http://www.w3.org/2000/svg" width="384" height="112" '
          'viewBox="0 0 384 112">' + "".join(parts) + "</svg>")


if __name__ == "__main__":
    main()
