#!/usr/bin/env python3
"""Turns a PNG into a 24-bit Windows bitmap: make_bmp.py OUT.bmp IN.png

The installer's welcome and finish pages take a BMP only; rsvg-convert writes PNG. The PNG is read
with the standard library alone (8 bits a channel, RGB or RGBA, not interlaced); an alpha channel is
laid over white, the pages' background.
"""
import struct
import sys
import zlib


def read_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - up_left
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - up_left), 2, up_left))
                line[x] = (line[x] + near[2]) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main(argv):
    if len(argv) != 3:
        print("usage: make_bmp.py OUT.bmp IN.png", file=sys.stderr)
        return 2
    with open(argv[2], "rb") as f:
        width, height, channels, rows = read_png(f.read())
    padding = b"\0" * ((4 - width * 3 % 4) % 4)
    pixels = b""
    for line in reversed(rows):  # a BMP lists its rows from the bottom up
        out = bytearray()
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            a = line[x * channels + 3] if channels == 4 else 255
            r, g, b = ((c * a + 255 * (255 - a)) // 255 for c in (r, g, b))
            out += bytes((b, g, r))
        pixels += bytes(out) + padding
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(argv[1], "wb") as f:
        f.write(header + info + pixels)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
