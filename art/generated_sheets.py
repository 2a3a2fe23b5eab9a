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
import re
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

from contact_sheet import BOX, COLUMNS, GREY, PAD, TEXT, japanese_font, stage_image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def stages_of(qorstage, pack):
    """The stage size, and (number, title, grade, reasoning) per stage, from
    `info --check`."""
    out = subprocess.run([qorstage, 'info', '--check', pack], capture_output=True, text=True, check=True).stdout
    width, height = map(int, re.search(r': (\d+) x (\d+),', out).groups())
    stages = []
    for line in out.splitlines():
        head = re.match(r'^  (\d+) (\S+)  .*  (\S+( a guess)?)$', line)
        if head:
            stages.append([int(head.group(1)), head.group(2), head.group(3), (0, 0)])
            continue
        plane = re.search(r'; (\d+) pass(?:es)?(?:, (\d+) tr(?:y|ies))?', line)
        if plane and stages:
            passes, tries = int(plane.group(1)), int(plane.group(2) or 0)
            stages[-1][3] = max(stages[-1][3], (tries, passes))
    return (width, height), stages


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
