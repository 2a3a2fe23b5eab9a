"""Contact sheets of the generated packs (Data/random*.qor): every stage as
the combined view shows it, with its number and title, its grade and the
reasoning its hardest plane asks (line-logic passes, cells tried both ways).
Five stages a row on grey, as art/contact_sheet.py lays out the picture
library's sheets, so white and black backgrounds both show; saved
as 256-colour PNG files in art/generated/ to stay small enough to look at.

Usage: /usr/bin/python3 art/generated_sheets.py [path/to/qorstage]
(after `make packs`; Debian's Python with python3-pil)."""
import glob
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

from contact_sheet import BOX, COLUMNS, GREY, PAD, TEXT, japanese_font, stage_image
from stage_info import info

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def stages_of(qorstage, pack):
    """The stage size, and (number, title, grade, reasoning) per stage, the
    reasoning the (tries, passes) of the plane that asks most."""
    report = info(qorstage, pack, check=True)
    stages = []
    for stage in report['stages']:
        reasoned = [(p['tries'], p['passes']) for p in stage['planes'] if p['unique'] and not p['needsGuess']]
        stages.append((stage['number'], stage['title'], stage['verdict'], max(reasoned, default=(0, 0))))
    return (report['width'], report['height']), stages


def write_sheet(qorstage, pack, path):
    size, stages = stages_of(qorstage, pack)
    scale = max(1, BOX // max(size))
    font = japanese_font()
    tile_w, tile_h = 2 * BOX + 6 * PAD, BOX + 2 * TEXT + 4 * PAD
    rows = max(1, (len(stages) + COLUMNS - 1) // COLUMNS)
    sheet = Image.new('RGB', (COLUMNS * tile_w, rows * tile_h), GREY)
    draw = ImageDraw.Draw(sheet)
    with tempfile.TemporaryDirectory() as scratch:
        for index, (number, title, grade, (tries, passes)) in enumerate(stages):
            png = os.path.join(scratch, f'{number}.png')
            subprocess.run([qorstage, 'render', pack, str(number), '-o', png, '--scale', '1'],
                           check=True, capture_output=True)
            cells = stage_image(png, scale)
            x0, y0 = (index % COLUMNS) * tile_w, (index // COLUMNS) * tile_h
            sheet.paste(cells, (x0 + PAD + (tile_w - 2 * PAD - cells.width) // 2, y0 + PAD + (BOX - cells.height) // 2))
            draw.text((x0 + PAD, y0 + BOX + 2 * PAD), f'{number} {title}', font=font, fill='black')
            reasoning = f'{passes} passes' + (f', {tries} tr' + ('y' if tries == 1 else 'ies') if tries else '')
            draw.text((x0 + PAD, y0 + BOX + 2 * PAD + TEXT + 2), f'{grade}: {reasoning}', font=font, fill='black')
    sheet.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(path)


def main():
    qorstage = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/tools/qorstage/qorstage')
    for pack in sorted(glob.glob(os.path.join(ROOT, 'Data/random*.qor'))):
        name = os.path.splitext(os.path.basename(pack))[0]
        write_sheet(qorstage, pack, os.path.join(ROOT, 'art/generated', name + '.png'))
        print(f'art/generated/{name}.png')


if __name__ == '__main__':
    main()
