#!/usr/bin/python3
"""The home-screen icon a phone may cut to its own shape (a "maskable" icon): the
game's icon over the whole square, its rock's gradient carried out to the corners
its rounded tile leaves, so any cut (a circle, a squircle, a rounded square) shows
rock to the edge and the gem whole. The gem must lie within the safe circle (four
fifths of the side across): the icon is refused when anything but rock lies outside it.

    make_icon.py ICON.png SIZE OUT.png
        ICON.png is the game's icon at SIZE or less (delverdom --write-icon).
"""
import struct
import sys
import zlib

BACKGROUND = (0x2C, 0x20, 0x1A)  # the page's and the manifest's colour


def chunks(data):
    at = 8
    while at < len(data):
        n = struct.unpack(">I", data[at:at + 4])[0]
        yield data[at + 4:at + 8], data[at + 8:at + 8 + n]
        at += 12 + n


def read_rgba(path):
    """The pixels of an 8-bit RGBA or RGB PNG without interlacing, as rows of bytes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"make_icon: {path} is not a PNG")
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"make_icon: {path} is not an 8-bit RGB(A) PNG without interlacing")
        elif kind == b"IDAT":
            idat += body
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = bytearray(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        rows.append(line)
    return w, h, rows


def write_rgb(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    open(path, "wb").write(png)


# How far a pixel outside the safe circle may stray from the rock before it counts as art.
ROCK_TOLERANCE = 4


def main():
    icon, size, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    w, h, rows = read_rgba(icon)
    if w > size or h > size:
        sys.exit(f"make_icon: {icon} is {w} x {h}, larger than {size}")
    x0, y0 = (size - w) // 2, (size - h) // 2
    # The rock's top and bottom colours, read down the middle of the tile (just inside its edge).
    mid = 4 * (w // 2)
    top, bottom = rows[2][mid:mid + 3], rows[h - 3][mid:mid + 3]

    def rock(y):
        t = min(1.0, max(0.0, (y - y0 - 2) / max(1, h - 5)))
        return bytes(round(a + (b - a) * t) for a, b in zip(top, bottom))
    canvas = [bytearray(rock(y) * size) for y in range(size)]
    for y in range(h):
        src, dst = rows[y], canvas[y0 + y]
        for x in range(w):
            r, g, b, a = src[4 * x:4 * x + 4]
            at = 3 * (x0 + x)
            for k, v in enumerate((r, g, b)):
                dst[at + k] = (v * a + dst[at + k] * (255 - a) + 127) // 255
    centre, safe = (size - 1) / 2, 0.4 * size
    strays = 0
    for y in range(size):
        ground, line = rock(y), canvas[y]
        for x in range(size):
            if (x - centre) ** 2 + (y - centre) ** 2 <= safe * safe:
                continue
            if any(abs(line[3 * x + k] - ground[k]) > ROCK_TOLERANCE for k in range(3)):
                strays += 1
    if strays:
        sys.exit(f"make_icon: {strays} pixels of the icon's art lie outside the safe circle")
    write_rgb(out, size, canvas)


if __name__ == "__main__":
    main()
