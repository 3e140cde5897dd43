#!/usr/bin/env python3
"""Draws the program's icon from one drawing, in every form it is used in.

Air (blue arrows) flows into the dark opening of a grey engine cowling; warm
air (red) leaves at the back. The drawing is a list of filled rectangles on a
32 x 32 grid in the sixteen colours of the classic 4-bit palette, so every
size comes out alike:

    airintake.xpm                          32 x 32, 16 colours: the window's icon,
                                           compiled into the program
    hicolor/NxN/apps/airintake.png         N = 16, 24, 32, 48, 64, 128, 256, for
                                           the desktop's menus and task bar
    hicolor/scalable/apps/airintake.svg    the same rectangles as vectors
    airintake.ico                          for Windows: the 32 x 32 picture in 16
                                           colours, then every PNG size, so that
                                           Explorer and the task bar find theirs

Only the Python standard library is used: the pictures are committed, and
building the program needs neither this script nor any drawing tool.

    python3 ui/icons/make_icon.py            writes them all beside this script
    python3 ui/icons/make_icon.py --check    fails if any committed one differs
"""

import argparse
import pathlib
import struct
import sys
import zlib

GRID = 32
PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)

# The sixteen colours of the classic 4-bit palette.
PALETTE = {
    "0": "#000000", "1": "#800000", "2": "#008000", "3": "#808000",
    "4": "#000080", "5": "#800080", "6": "#008080", "7": "#C0C0C0",
    "8": "#808080", "9": "#FF0000", "a": "#00FF00", "b": "#FFFF00",
    "c": "#0000FF", "d": "#FF00FF", "e": "#00FFFF", "f": "#FFFFFF",
}
TRANSPARENT = "."


def drawing():
    """The icon as rectangles (x0, y0, x1, y1, colour), inclusive grid cells,
    painted in this order."""
    shapes = [
        # Cowling: light body, dark outline, a highlight along the top.
        (12, 7, 27, 24, "8"),
        (13, 8, 26, 23, "7"),
        (13, 8, 26, 8, "f"),
    ]
    # Cooling fins.
    shapes += [(x, 11, x, 20, "8") for x in range(17, 26, 3)]
    shapes += [
        # The intake: a dark opening with a lip.
        (10, 11, 13, 20, "8"),
        (11, 12, 13, 19, "0"),
        # Exhaust at the back.
        (28, 17, 30, 19, "1"),
        (29, 18, 30, 18, "9"),
    ]
    # Two arrows of air flowing in.
    for centre in (11, 17):
        shapes += [
            (1, centre, 5, centre, "e"),
            (1, centre + 1, 5, centre + 1, "c"),
            (6, centre - 2, 6, centre + 3, "c"),
            (7, centre - 1, 7, centre + 2, "c"),
            (8, centre, 8, centre + 1, "c"),
        ]
    return shapes


def grid_pixels():
    pixels = [[TRANSPARENT] * GRID for _ in range(GRID)]
    for x0, y0, x1, y1, colour in drawing():
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                pixels[y][x] = colour
    return pixels


def xpm_text():
    pixels = grid_pixels()
    used = sorted({p for row in pixels for p in row})
    lines = ["/* XPM */", "static const char* const airintake_xpm[] = {",
             f'"{GRID} {GRID} {len(used)} 1",']
    for key in used:
        colour = "None" if key == TRANSPARENT else PALETTE[key]
        lines.append(f'"{key} c {colour}",')
    rows = ["".join(row) for row in pixels]
    for index, row in enumerate(rows):
        lines.append(f'"{row}"' + ("," if index < len(rows) - 1 else ""))
    lines.append("};")
    return "\n".join(lines) + "\n"


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def overlap(low, high, cell):
    """How much of the pixel [cell, cell + 1) the span [low, high) covers."""
    return max(0.0, min(high, cell + 1) - max(low, cell))


def raster(size):
    """RGBA rows at size x size: each rectangle covers each pixel by its share
    of the pixel's area and is laid over what is below it (exact at 32 and its
    multiples, smoothed edges at 16, 24 and 48)."""
    scale = size / GRID
    # Premultiplied red, green, blue and coverage for each pixel.
    canvas = [[[0.0, 0.0, 0.0, 0.0] for _ in range(size)] for _ in range(size)]
    for x0, y0, x1, y1, colour in drawing():
        left, top, right, bottom = x0 * scale, y0 * scale, (x1 + 1) * scale, (y1 + 1) * scale
        red, green, blue = rgb(PALETTE[colour])
        for y in range(int(top), min(size, int(bottom) + 1)):
            cover_y = overlap(top, bottom, y)
            for x in range(int(left), min(size, int(right) + 1)):
                cover = cover_y * overlap(left, right, x)
                if cover > 0:
                    pixel = canvas[y][x]
                    keep = 1 - cover
                    pixel[0] = red * cover + pixel[0] * keep
                    pixel[1] = green * cover + pixel[1] * keep
                    pixel[2] = blue * cover + pixel[2] * keep
                    pixel[3] = cover + pixel[3] * keep
    rows = []
    for canvas_row in canvas:
        row = bytearray()
        for red, green, blue, alpha in canvas_row:
            if alpha <= 0:
                row += b"\0\0\0\0"
            else:
                row += bytes(round(c / alpha) for c in (red, green, blue))
                row.append(round(alpha * 255))
        rows.append(bytes(row))
    return rows


def png_bytes(size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    # 8 bits per channel, colour with alpha; each row with filter type 0.
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    image = b"".join(b"\0" + row for row in raster(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(image, 9)) + chunk(b"IEND", b""))


def bmp_icon_entry():
    """The 32 x 32 picture as a Windows icon bitmap with 16 colours: header,
    palette, colour rows and transparency mask, both bottom row first."""
    pixels = grid_pixels()
    keys = list(PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, GRID, 2 * GRID, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((*reversed(rgb(PALETTE[key])), 0)) for key in keys)
    colours = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        # A transparent pixel is colour 0 with its mask bit set.
        indices = [0 if p == TRANSPARENT else keys.index(p) for p in row]
        colours += bytes(indices[i] << 4 | indices[i + 1] for i in range(0, GRID, 2))
        bits = "".join("1" if p == TRANSPARENT else "0" for p in row)
        mask += int(bits, 2).to_bytes(GRID // 8, "big")
    return header + palette + bytes(colours) + bytes(mask)


def ico_bytes():
    # (width, colour count, bits per pixel, image): a size of 256 is written as 0.
    entries = [(GRID, 16, 4, bmp_icon_entry())]
    entries += [(size, 0, 32, png_bytes(size)) for size in PNG_SIZES]
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    images = b""
    for size, colours, bits, image in entries:
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
        images += image
    return directory + images


def svg_text():
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
             f'viewBox="0 0 {GRID} {GRID}" shape-rendering="crispEdges">']
    for x0, y0, x1, y1, colour in drawing():
        lines.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0 + 1}" '
                     f'height="{y1 - y0 + 1}" fill="{PALETTE[colour]}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def outputs():
    """Each picture's path below the icons folder and its bytes."""
    files = {"airintake.xpm": xpm_text().encode(),
             "hicolor/scalable/apps/airintake.svg": svg_text().encode(),
             "airintake.ico": ico_bytes()}
    for size in PNG_SIZES:
        files[f"hicolor/{size}x{size}/apps/airintake.png"] = png_bytes(size)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed pictures instead of writing")
    arguments = parser.parse_args()
    here = pathlib.Path(__file__).resolve().parent
    stale = []
    for name, content in outputs().items():
        path = here / name
        if arguments.check:
            if not path.is_file() or path.read_bytes() != content:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content)
    if stale:
        print("make_icon: not as drawn (run ui/icons/make_icon.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
