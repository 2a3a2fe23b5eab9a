"""The contact sheet of a pack: for each stage the source picture beside the
stage's cells, its number and title, its difficulty, its background and
the cells the repair changed.  Five stages a row on grey, so white and black backgrounds both
show; saved as a 256-colour PNG to stay small enough to look at."""
import subprocess

from PIL import Image, ImageDraw, ImageFont

BOX = 96            # the side of the square each picture is fitted into
PAD = 8
COLUMNS = 5
TEXT = 15           # text size in pixels
GREY = (128, 128, 128)
NAMES = {'K': 'black', 'R': 'red', 'G': 'green', 'B': 'blue', 'Y': 'yellow', 'C': 'aqua',
         'M': 'fuchsia', 'W': 'white'}


def japanese_font():
    path = subprocess.run(['fc-match', '-f', '%{file}', 'IPAGothic:lang=ja'],
                          capture_output=True, text=True).stdout
    return ImageFont.truetype(path, TEXT)


def stage_image(path, scale):
    with Image.open(path) as image:
        return image.convert('RGB').resize((image.width * scale, image.height * scale), Image.NEAREST)


def source_image(glyph):
    scale = min(BOX / glyph.width, BOX / glyph.height)
    size = (max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale)))
    return glyph.resize(size, Image.LANCZOS)


def write(pack, stages, path, folder):
    scale = max(1, BOX // max(pack.width, pack.height))
    tile_w, tile_h = 2 * BOX + 3 * PAD, BOX + 2 * TEXT + 4 * PAD
    rows = max(1, (len(stages) + COLUMNS - 1) // COLUMNS)
    sheet = Image.new('RGB', (COLUMNS * tile_w, rows * tile_h), GREY)
    draw = ImageDraw.Draw(sheet)
    font = japanese_font()
    for index, stage in enumerate(stages):
        x0, y0 = (index % COLUMNS) * tile_w, (index // COLUMNS) * tile_h
        source = source_image(stage.glyph)
        sheet.paste(source, (x0 + PAD + (BOX - source.width) // 2, y0 + PAD + (BOX - source.height) // 2), source)
        cells = stage_image(f'{folder}/{stage.file_name}', scale)
        sheet.paste(cells, (x0 + 2 * PAD + BOX + (BOX - cells.width) // 2, y0 + PAD + (BOX - cells.height) // 2))
        mark = ' (Twemoji)' if stage.source == 'twemoji' else ''
        draw.text((x0 + PAD, y0 + BOX + 2 * PAD), f'{index + 1} {stage.picture.title}{mark}', font=font,
                  fill='black')
        draw.text((x0 + PAD, y0 + BOX + 2 * PAD + TEXT + 2),
                  f'{stage.difficulty}, {NAMES[stage.background]}, {stage.changed} changed', font=font,
                  fill=(160, 0, 0) if stage.difficulty in ('hard', 'FAILS') else 'black')
    sheet.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(path)
