#!/usr/bin/env python3
"""Makes the browser build's home-screen icons from the game's own art.

    web-icons.py RES OUT

The icon is the blue book cover of the book chooser with the game's logo across it; the
maskable one keeps both inside the middle 80 % that every launcher's mask leaves whole, on the
page's background colour. Writes icon-192.png, icon-512.png, icon-maskable-512.png and
icon-180.png (iOS's home-screen icon) into OUT. Plain Python (zlib): RGBA PNGs of 8 bits a
channel, which is what the atlas sheets are.
"""
import json
import os
import struct
import sys
import zlib

BACKGROUND = (0xf7, 0xee, 0xdd, 255)


def read_png(path, row_count=None):
    """Width, height and the first row_count rows (all when None) of an RGBA PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit('web-icons: %s is not a PNG' % path)
    at, idat, width, height = 8, b'', 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour != 6 or interlace:
                sys.exit('web-icons: %s is not 8-bit RGBA without interlacing' % path)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height if row_count is None else min(height, row_count)):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, rows


def write_png(path, size, pixels):
    raw = b''.join(b'\x00' + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack(
            '>I', zlib.crc32(kind + body) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def frame(res, sheet, name):
    """The atlas frame `name` of atlas/<sheet>: (width, height, sample(x, y) -> RGBA)."""
    with open(os.path.join(res, 'atlas', sheet + '.json')) as f:
        rect = json.load(f)['frames'][name]
    _, _, rows = read_png(os.path.join(res, 'atlas', sheet + '.png'), rect['y'] + rect['h'])

    def sample(x, y):
        row = rows[rect['y'] + min(rect['h'] - 1, max(0, int(y)))]
        at = 4 * (rect['x'] + min(rect['w'] - 1, max(0, int(x))))
        return row[at:at + 4]

    return rect['w'], rect['h'], sample


def over(under, top):
    a = top[3] / 255
    return [round(top[i] * a + under[i] * (1 - a)) for i in range(3)] + [255]


def icon(size, cover, logo, content):
    """A size × size icon: the cover filling `content` of it (a share of the side, centred),
    the logo across the cover's middle, the page's colour around."""
    cw, ch, cover_at = cover
    lw, lh, logo_at = logo
    inner = size * content
    offset = (size - inner) / 2
    logo_w = inner * 0.9
    logo_h = logo_w * lh / lw
    logo_top = offset + (inner - logo_h) / 2
    pixels = bytearray()
    # Four samples a pixel: a smooth scale-down without a resampling library.
    steps = [0.25, 0.75]
    for y in range(size):
        for x in range(size):
            total = [0, 0, 0, 0]
            for sy in steps:
                for sx in steps:
                    px, py = x + sx, y + sy
                    colour = list(BACKGROUND)
                    u, v = (px - offset) / inner, (py - offset) / inner
                    if 0 <= u < 1 and 0 <= v < 1:
                        colour = over(colour, cover_at(u * cw, v * ch))
                        lu = (px - offset - inner * 0.05) / logo_w
                        lv = (py - logo_top) / logo_h
                        if 0 <= lu < 1 and 0 <= lv < 1:
                            colour = over(colour, logo_at(lu * lw, lv * lh))
                    total = [t + c for t, c in zip(total, colour)]
            pixels += bytes(round(t / 4) for t in total)
    return pixels


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: web-icons.py RES OUT')
    res, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    cover = frame(res, 'books', 'bluebg.png')
    logo = frame(res, 'ui', 'game_logo.png')
    for name, size, content in (('icon-192.png', 192, 1.0), ('icon-512.png', 512, 1.0),
                                ('icon-180.png', 180, 1.0), ('icon-maskable-512.png', 512, 0.8)):
        write_png(os.path.join(out, name), size, icon(size, cover, logo, content))


if __name__ == '__main__':
    main()
