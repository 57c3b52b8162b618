#!/usr/bin/env python3
"""What a printed patient sheet shows, read from its PDF rendered to pixels (pdftoppm, PPM): each of
the hundred people in its place drawn black, hatched or as a light outline, and the scale's marker
standing over the band of the expected colour.

Usage: pdf_sheet.py PPM DPI FIGURES BAND
  FIGURES  report_oracle's FIGURES answer: "EVENT|SPARED|UNAFFECTED|MARKER X Y W H" lines in mm
  BAND     the band's colour under the marker as R,G,B ("255,255,0")
Prints the counts it found; exits 1, saying why, if a figure or the marker is not as expected.
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def main():
    ppm, dpi, figures, band = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
    width, height, pixels = read_ppm(ppm)
    px = dpi / 25.4

    def rgb(x, y):
        i = (int(y) * width + int(x)) * 3
        return tuple(pixels[i:i + 3])

    def grey(x, y):
        return sum(rgb(x, y)) / 3

    def inside(left, top, w, h, inset):
        """The pixels of the box less `inset` of its size on each side."""
        x0, y0 = (left + w * inset) * px, (top + h * inset) * px
        x1, y1 = (left + w * (1 - inset)) * px, (top + h * (1 - inset)) * px
        return [(x, y) for y in range(int(y0), int(y1) + 1) for x in range(int(x0), int(x1) + 1)]

    problems = []
    found = {"EVENT": 0, "SPARED": 0, "UNAFFECTED": 0}
    expected = {"EVENT": 0, "SPARED": 0, "UNAFFECTED": 0}
    for n, line in enumerate(open(figures).read().split("\n")):
        if not line:
            continue
        kind, *box = line.split()
        left, top, w, h = map(float, box)
        if kind == "MARKER":
            cx, cy = (left + w / 2) * px, (top + h / 2) * px
            want = tuple(int(v) for v in band.split(","))
            got = rgb(cx, cy)
            if any(abs(a - b) > 40 for a, b in zip(got, want)):
                problems.append(f"under the marker's middle {got}, not the band's {want}")
            edge = [grey(left * px + d, cy) for d in range(-2, 3)]
            if min(edge) > 120:
                problems.append(f"no marker outline at its left edge (greys {edge})")
            continue
        expected[kind] += 1
        inner = [grey(x, y) for x, y in inside(left, top, w, h, 0.25)]
        dark = sum(1 for g in inner if g < 110)
        light = sum(1 for g in inner if g > 170)
        core = set(inside(left, top, w, h, 0.12))
        ring = [grey(x, y) for x, y in inside(left, top, w, h, -0.1) if (x, y) not in core]
        if dark > 0.85 * len(inner):
            seen = "EVENT"
        elif dark > 0.08 * len(inner) and light > 0.08 * len(inner):
            seen = "SPARED"
        elif dark == 0 and min(ring) < 245:
            seen = "UNAFFECTED"
        else:
            seen = f"nothing recognisable (dark {dark}, light {light} of {len(inner)}, ring min {min(ring):.0f})"
        if seen != kind:
            problems.append(f"figure {n + 1} at {left:.1f},{top:.1f} mm: {kind.lower()} expected, {seen.lower()} seen")
        elif seen in found:
            found[seen] += 1
    print(f"pdf_sheet: figures seen {found}, expected {expected}")
    if problems:
        print("pdf_sheet: " + "\n  ".join(problems[:12]), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
