"""An emoji glyph reduced to a stage picture: one cell per 8 x 8 block of the
glyph drawn at 8 times the stage size, in the eight stage colours, on the
background that asks the player for the least pointless filling."""
from PIL import Image, ImageChops, ImageDraw

import pixelart
from stage_info import plane_measures

GLYPH_SIZE = 109          # the font's one bitmap size
SUPERSAMPLE = 8           # source pixels per cell side

# The eight stage colours by letter (planes red, green, blue filled), in a
# fixed order that breaks ties between equally common colours.
COLOURS = {letter: rgb for letter, rgb in pixelart.COLOURS.items() if letter != '.'}
# A colour letter by its planes, as bits red 1, green 2, blue 4.
LETTER_OF_BITS = {(rgb[0] > 0) + 2 * (rgb[1] > 0) + 4 * (rgb[2] > 0): letter for letter, rgb in COLOURS.items()}
PLANE_BITS = (1, 2, 4)

# The backgrounds tried, in order of preference: black fills no plane, then
# one plane (blue first: few subjects are blue), then two, white last.
BACKGROUNDS = 'KBRGCMYW'
VISIBLE = 0.8             # of the subject's cells must differ from the background
# What the choice weighs against the cells to fill (as a share of the stage):
# an empty plane, a plane that repeats another of the stage, a full plane
# (stage_info.FULL).
EMPTY_COST, REPEAT_COST, FULL_COST = 0.3, 0.6, 2.0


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


def majority(image, width, height, letters):
    """Rows of letters: per cell of SUPERSAMPLE x SUPERSAMPLE pixels of the
    one-channel image, the value most pixels have, as a letter (ties to the
    earlier letter of COLOURS, for a fixed result)."""
    order = [bits for bits, _ in sorted(letters.items(), key=lambda item: list(COLOURS).index(item[1]))]
    rows = []
    for cy in range(height):
        row = ''
        for cx in range(width):
            box = (cx * SUPERSAMPLE, cy * SUPERSAMPLE, (cx + 1) * SUPERSAMPLE, (cy + 1) * SUPERSAMPLE)
            counts = image.crop(box).histogram()
            row += letters[max(order, key=lambda bits: counts[bits])]
        rows.append(row)
    return rows


def on_background(big, width, height, background):
    """Rows of colour letters: the fitted glyph blended onto the background,
    each channel cut at 50 %, each cell the colour most of its pixels have."""
    under = Image.new('RGBA', big.size, COLOURS[background] + (255,))
    flat = Image.alpha_composite(under, big).convert('RGB')
    bits = [channel.point(lambda v, b=b: b if v >= 128 else 0) for channel, b in zip(flat.split(), PLANE_BITS)]
    return majority(ImageChops.add(ImageChops.add(bits[0], bits[1]), bits[2]), width, height, LETTER_OF_BITS)


def subject_cells(big, width, height):
    """The cells most of whose pixels the glyph covers."""
    alpha = big.getchannel('A').point(lambda a: 1 if a >= 128 else 0)
    rows = majority(alpha, width, height, {0: 'K', 1: 'W'})
    return {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == 'W'}


def measures(rows):
    """The plane measures (stage_info.plane_measures) of a picture."""
    planes = []
    for bit in PLANE_BITS:
        planes.append(frozenset((x, y) for y, row in enumerate(rows) for x, ch in enumerate(row)
                                if next(b for b, l in LETTER_OF_BITS.items() if l == ch) & bit))
    return plane_measures(planes, len(rows) * len(rows[0]))


def visible_share(rows, subject, background):
    """The share of the subject's cells that differ from the background."""
    if not subject:
        return 0.0
    return sum(rows[y][x] != background for x, y in subject) / len(subject)


def cost(rows):
    filled, empty, repeats, full = measures(rows)
    return filled + EMPTY_COST * empty + REPEAT_COST * repeats + FULL_COST * full


def backgrounds(glyph, width, height, background=None):
    """[(background, rows of colour letters)] of the glyph fitted at
    SUPERSAMPLE times the stage size, best first.  With a background given,
    only that one.  Otherwise each of BACKGROUNDS on which VISIBLE of the
    subject's cells show, by least cost (the cells the player fills, and the
    empty, repeated and full planes that make a stage tiresome), the earlier
    of BACKGROUNDS on a tie; when none shows the subject so well, the one
    that shows most of it."""
    big = fit(glyph, width * SUPERSAMPLE, height * SUPERSAMPLE)
    if background is not None:
        return [(background, on_background(big, width, height, background))]
    subject = subject_cells(big, width, height)
    tried = [(colour, on_background(big, width, height, colour)) for colour in BACKGROUNDS]
    shown = [(colour, rows) for colour, rows in tried if visible_share(rows, subject, colour) >= VISIBLE]
    if not shown:
        return [max(tried, key=lambda item: visible_share(item[1], subject, item[0]))]
    return sorted(shown, key=lambda item: cost(item[1]))


def save_rows(rows, path):
    image = Image.new('RGB', (len(rows[0]), len(rows)))
    image.putdata([COLOURS[ch] for row in rows for ch in row])
    image.save(path)
