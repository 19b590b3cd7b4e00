#!/usr/bin/env python3
"""Writes the framework's two logo images (white on transparent) as SVG and, when
rsvg-convert (Debian: librsvg2-bin) is present, renders them to the PNGs that the vesk
module embeds. Run by hand after changing the artwork; the build uses the committed PNGs."""

import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "vesk")

# Monoline capitals on a 40-unit cap height: (advance width, path data).
GLYPHS = {
    "T": (28, "M0,0 H28 M14,0 V40"),
    "O": (34, "M17,0 A17,20 0 1 1 16.99,0 Z"),
    "L": (22, "M0,0 V40 H22"),
    "M": (34, "M0,40 V0 L17,24 L34,0 V40"),
    "E": (24, "M24,0 H0 V40 H24 M0,20 H19"),
    "R": (26, "M0,40 V0 H14 A10,10 0 0 1 14,20 H0 M13,20 L26,40"),
    "A": (32, "M0,40 L16,0 L32,40 M6.5,26 H25.5"),
    "U": (28, "M0,0 V26 A14,14 0 0 0 28,26 V0"),
    "D": (30, "M0,0 H10 A20,20 0 0 1 10,40 H0 Z"),
    "I": (0, "M0,0 V40"),
    " ": (10, ""),
}


def word(text, x, y, scale, spacing):
    paths = []
    for ch in text:
        advance, d = GLYPHS[ch]
        if d:
            paths.append(f'<path transform="translate({x:.2f},{y:.2f}) scale({scale})" d="{d}"/>')
        x += (advance + spacing) * scale
    return "\n    ".join(paths), x


def word_width(text, scale, spacing):
    return sum((GLYPHS[c][0] + spacing) * scale for c in text) - spacing * scale


def emblem(cx, cy, r, stroke):
    # A ring round a falling, ragged trace: noise whose level drops with frequency.
    pts = []
    steps = 14
    for i in range(steps + 1):
        t = i / steps
        amp = (1.0 - 0.75 * t) * r * 0.55
        sign = 1 if i % 2 == 0 else -1
        x = cx - r * 0.62 + t * r * 1.24
        y = cy + sign * amp * (0.55 + 0.45 * ((i * 7) % 5) / 4)
        pts.append(f"{x:.2f},{y:.2f}")
    trace = "M" + " L".join(pts)
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" stroke-width="{stroke}"/>\n'
            f'    <path d="{trace}" stroke-width="{stroke * 0.7:.2f}"/>')


def svg(width, height, body, stroke):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <g fill="none" stroke="#ffffff" stroke-width="{stroke}" stroke-linecap="round" stroke-linejoin="round">
    {body}
  </g>
</svg>
"""


def wide_logo():
    width, height = 650, 70
    scale, spacing, stroke = 1.0, 11, 5.5
    text = "TOLLMERE AUDIO"
    body = [emblem(36, 35, 28, 5)]
    x0 = 36 + 28 + 26
    avail = width - x0 - 8
    tw = word_width(text, scale, spacing)
    scale = min(1.0, avail / tw)
    letters, _ = word(text, x0 + (avail - word_width(text, scale, spacing)) / 2, 15, scale, spacing)
    body.append(letters)
    return width, height, "\n    ".join(body), stroke


def stacked_logo():
    width, height = 513, 150
    stroke = 7.0
    body = [emblem(70, 75, 58, 7)]
    x0 = 150
    avail = width - x0 - 10
    big = "TOLLMERE"
    scale = min(1.6, avail / word_width(big, 1.0, 10))
    letters, _ = word(big, x0, 18, scale, 10)
    body.append(letters)
    small = "AUDIO"
    s2 = scale * 0.72
    tw = word_width(small, s2, 22)
    letters2, _ = word(small, x0 + (word_width(big, scale, 10) - tw) / 2, 18 + 40 * scale + 24, s2, 22)
    body.append(letters2)
    return width, height, "\n    ".join(body), stroke


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("TollmereLogo", wide_logo), ("TollmereLogoStacked", stacked_logo)):
        width, height, body, stroke = make()
        svg_path = os.path.join(OUT, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(svg(width, height, body, stroke))
        if shutil.which("rsvg-convert"):
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png",
                            "-o", os.path.join(OUT, name + ".png"), svg_path], check=True)


if __name__ == "__main__":
    main()
