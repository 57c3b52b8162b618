#!/usr/bin/env python3
"""What a printed patient sheet shows, read from its PDF rendered to pixels (pdftoppm, PPM): each of
the hundred people in its place drawn black, hatched or as a light outline, each at least 1 cm
tall and their rows across the text width, and the scale's marker standing over the band of the
expected colour, its outline black over the band as on the screen.

Usage: pdf_sheet.py PPM DPI FIGURES BAND
  FIGURES  report_oracle's FIGURES answer: "EVENT|SPARED|UNAFFECTED|MARKER X Y W H [FX FY FW FH]"
           lines in mm (a person's body, then the whole figure)
  BAND     the band's colour under the marker as R,G,B ("255,255,0")
Prints the counts it found; exits 1, saying why, if a figure or the marker is not as expected.
"""
import sys

# A figure a patient can count, and ten of them across the text width (A4: 180 mm).
SMALLEST_FIGURE_MM = 9.8
NARROWEST_ROW_MM = 165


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
    def ink(left, top, w, h):
        """The rows and columns of the box, grown by 1 mm, that hold a drawn pixel."""
        x0, y0 = int((left - 1) * px), int((top - 1) * px)
        x1, y1 = int((left + w + 1) * px), int((top + h + 1) * px)
        cells = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if grey(x, y) < 235]
        return cells

    heights, lefts, rights = [], [], []
    for n, line in enumerate(open(figures).read().split("\n")):
        if not line:
            continue
        kind, *box = line.split()
        left, top, w, h = map(float, box[:4])
        if len(box) == 8 and len(heights) < 100:
            cells = ink(*map(float, box[4:]))
            if cells:
                ys = [y for _, y in cells]
                xs = [x for x, _ in cells]
                heights.append((max(ys) - min(ys) + 1) / px)
                lefts.append(min(xs) / px)
                rights.append((max(xs) + 1) / px)
        if kind == "MARKER":
            cx, cy = (left + w / 2) * px, (top + h / 2) * px
            want = tuple(int(v) for v in band.split(","))
            got = rgb(cx, cy)
            if any(abs(a - b) > 40 for a, b in zip(got, want)):
                problems.append(f"under the marker's middle {got}, not the band's {want}")
            # Each side's outline; where the band shows on both sides of it, it lies over the band
            # and is black there.
            def band(at):
                return all(abs(a - b) <= 40 for a, b in zip(at, want))

            for side, x, inward in (("left", left * px, 1), ("right", (left + w) * px, -1)):
                edge = [rgb(x + d, cy) for d in range(-2, 3)]
                darkest = min(edge, key=sum)
                if sum(darkest) / 3 > 120:
                    problems.append(f"no marker outline at its {side} edge ({edge})")
                elif band(rgb(x + 4 * inward, cy)) and band(rgb(x - 4 * inward, cy)) and darkest[2] > 70:
                    problems.append(f"the marker's {side} outline over the band is {darkest}, not black")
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
    if len(heights) < 100:
        problems.append(f"only {len(heights)} whole figures to measure")
    else:
        if min(heights) < SMALLEST_FIGURE_MM:
            problems.append(f"a figure is {min(heights):.1f} mm tall, under {SMALLEST_FIGURE_MM} mm")
        if max(rights) - min(lefts) < NARROWEST_ROW_MM:
            problems.append(f"the rows are {max(rights) - min(lefts):.0f} mm wide, under {NARROWEST_ROW_MM} mm")
    print(f"pdf_sheet: figures seen {found}, expected {expected}")
    if heights:
        print(f"pdf_sheet: figures {min(heights):.1f}-{max(heights):.1f} mm tall, rows {max(rights) - min(lefts):.0f} mm wide")
    if problems:
        print("pdf_sheet: " + "\n  ".join(problems[:12]), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
