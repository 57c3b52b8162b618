#!/usr/bin/env python3
"""Prints "R G B" (0..255) for each "x,y" given after an X Window Dump file, one line per point.

The checks of both programs read their screenshots with it (the Windows build's compiler makes
Windows programs, so a compiled reader would not serve its checks). Reads only ZPixmap dumps of 24 or 32 bits per pixel, as xwd writes them for a TrueColor
screen. Exit codes: 0 all points read, 1 unreadable or malformed dump, 2 bad usage or a point outside.
"""
import struct
import sys


def channel(pixel, mask):
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return (((pixel & mask) >> shift) * 255 + top // 2) // top


def main(argv):
    if len(argv) < 2:
        print("usage: xwd_pixel.py DUMP X,Y...", file=sys.stderr)
        return 2
    try:
        data = open(argv[1], "rb").read()
    except OSError as e:
        print(f"xwd_pixel: cannot open {argv[1]}: {e}", file=sys.stderr)
        return 1
    if len(data) < 100:
        print("xwd_pixel: file too short for a header", file=sys.stderr)
        return 1
    h = struct.unpack(">25I", data[:100])
    (size, version, fmt, _depth, width, height, xoffset, order, _unit, _bitorder, _pad, bpp,
     per_line, _visual, rmask, gmask, bmask) = h[:17]
    ncolors = h[19]
    if version != 7 or fmt != 2 or bpp not in (24, 32) or xoffset != 0 or size < 100:
        print("xwd_pixel: not a 24/32-bit ZPixmap XWD version 7 dump", file=sys.stderr)
        return 1
    start = size + ncolors * 12
    if start + per_line * height > len(data):
        print("xwd_pixel: image data truncated", file=sys.stderr)
        return 1
    step = bpp // 8
    out = []
    for point in argv[2:]:
        try:
            x, y = (int(v) for v in point.split(","))
        except ValueError:
            print(f"xwd_pixel: bad point {point}", file=sys.stderr)
            return 2
        if not (0 <= x < width and 0 <= y < height):
            print(f"xwd_pixel: point {point} outside {width}x{height}", file=sys.stderr)
            return 2
        at = start + y * per_line + x * step
        raw = data[at:at + step]
        pixel = int.from_bytes(raw, "big" if order == 1 else "little")
        out.append(f"{channel(pixel, rmask)} {channel(pixel, gmask)} {channel(pixel, bmask)}")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
