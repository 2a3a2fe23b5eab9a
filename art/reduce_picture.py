"""An emoji glyph reduced to a stage picture: one cell per 8 x 8 block of the
glyph drawn at 8 times the stage size, in the eight stage colours."""
from PIL import Image, ImageDraw

import pixelart

GLYPH_SIZE = 109          # the font's one bitmap size
SUPERSAMPLE = 8           # source pixels per cell side

# The eight stage colours by letter (planes red, green, blue filled), in a
# fixed order that breaks ties between equally common colours.
COLOURS = {letter: rgb for letter, rgb in pixelart.COLOURS.items() if letter != '.'}


def draw_glyph(font, text):
    """The glyph in full colour, cropped to its visible pixels, or None."""
    image = Image.new('RGBA', (GLYPH_SIZE * 3, GLYPH_SIZE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(image).text((0, 0), text, font=font, embedded_color=True)
    box = image.getchannel('A').point(lambda a: 255 if a >= 128 else 0).getbbox()
    return image.crop(box) if box else None


def fit(glyph, width, height):
    """The glyph scaled to fit width x height, centred on transparency."""
    scale = min(width / glyph.width, height / glyph.height)
    size = (max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale)))
    canvas = Image.new('RGBA', (width, height), (0, 0, 0, 0))
    canvas.paste(glyph.resize(size, Image.LANCZOS), ((width - size[0]) // 2, (height - size[1]) // 2))
    return canvas


# The letter of each set of planes, from pixelart's one table of the colours.
LETTERS = {tuple(channel >= 128 for channel in rgb): letter for letter, rgb in COLOURS.items()}


def letter(r, g, b):
    return LETTERS[(r >= 128, g >= 128, b >= 128)]


def edge_is_white(pixels, width, height):
    """Whether most opaque pixels next to transparency are white."""
    white = total = 0
    for y in range(height):
        for x in range(width):
            r, g, b, a = pixels[x, y]
            if a < 128:
                continue
            near = ((x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if any(not (0 <= u < width and 0 <= v < height) or pixels[u, v][3] < 128 for u, v in near):
                total += 1
                white += letter(r, g, b) == 'W'
    return total > 0 and white * 2 > total


def reduce(glyph, width, height, background=None):
    """Rows of colour letters: the glyph fitted at SUPERSAMPLE times the stage
    size, thresholded per channel after blending onto the background, each
    cell the letter most of its pixels have (ties to the earlier letter of
    COLOURS, for a fixed result)."""
    big = fit(glyph, width * SUPERSAMPLE, height * SUPERSAMPLE)
    pixels = big.load()
    if background is None:
        background = 'K' if edge_is_white(pixels, big.width, big.height) else 'W'
    under = Image.new('RGBA', big.size, COLOURS[background] + (255,))
    flat = Image.alpha_composite(under, big).convert('RGB').load()
    rows = []
    for cy in range(height):
        row = ''
        for cx in range(width):
            counts = dict.fromkeys(COLOURS, 0)
            for y in range(cy * SUPERSAMPLE, (cy + 1) * SUPERSAMPLE):
                for x in range(cx * SUPERSAMPLE, (cx + 1) * SUPERSAMPLE):
                    counts[letter(*flat[x, y])] += 1
            row += max(counts, key=counts.get)
        rows.append(row)
    return rows


def save_rows(rows, path):
    image = Image.new('RGB', (len(rows[0]), len(rows)))
    image.putdata([COLOURS[ch] for row in rows for ch in row])
    image.save(path)
