#!/usr/bin/env python3
"""Draws the program's 32 x 32, 16-colour icon and writes it as airintake.xpm.

Air (blue arrows) flows into the dark opening of a grey engine cowling; warm
air (red) leaves at the back. Run it again after changing the drawing:
    python3 ui/icons/make_icon.py > ui/icons/airintake.xpm
"""

SIZE = 32

# The sixteen colours of the classic 4-bit palette; "." is transparent.
PALETTE = {
    "0": "#000000", "1": "#800000", "2": "#008000", "3": "#808000",
    "4": "#000080", "5": "#800080", "6": "#008080", "7": "#C0C0C0",
    "8": "#808080", "9": "#FF0000", "a": "#00FF00", "b": "#FFFF00",
    "c": "#0000FF", "d": "#FF00FF", "e": "#00FFFF", "f": "#FFFFFF",
}
TRANSPARENT = "."


def draw():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                pixels[y][x] = colour

    # Cowling: light body, dark outline, a highlight along the top.
    fill(12, 7, 27, 24, "8")
    fill(13, 8, 26, 23, "7")
    fill(13, 8, 26, 8, "f")
    # Cooling fins.
    for x in range(17, 26, 3):
        fill(x, 11, x, 20, "8")
    # The intake: a dark opening with a lip.
    fill(10, 11, 13, 20, "8")
    fill(11, 12, 13, 19, "0")
    # Exhaust at the back.
    fill(28, 17, 30, 19, "1")
    fill(29, 18, 30, 18, "9")

    # Two arrows of air flowing in.
    for centre in (11, 17):
        fill(1, centre, 5, centre, "e")
        fill(1, centre + 1, 5, centre + 1, "c")
        fill(6, centre - 2, 6, centre + 3, "c")
        fill(7, centre - 1, 7, centre + 2, "c")
        fill(8, centre, 8, centre + 1, "c")
    return pixels


def main():
    pixels = draw()
    used = sorted({p for row in pixels for p in row})
    print("/* XPM */")
    print("static const char* const airintake_xpm[] = {")
    print(f'"{SIZE} {SIZE} {len(used)} 1",')
    for key in used:
        colour = "None" if key == TRANSPARENT else PALETTE[key]
        print(f'"{key} c {colour}",')
    rows = ["".join(row) for row in pixels]
    for index, row in enumerate(rows):
        print(f'"{row}"' + ("," if index < len(rows) - 1 else ""))
    print("};")


if __name__ == "__main__":
    main()
