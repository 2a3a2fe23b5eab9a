"""Draws the emoji picture packs from the list in emoji/pictures.txt.

  /usr/bin/python3 art/draw_emoji.py [--pack NAME]... [--draft] [--qorstage PATH] [--font PATH]
                                     [--twemoji DIR]

For each pack of the list this writes art/emoji/PACK/ (the stage pictures
and stages.txt, which scripts/make-packs.sh builds into Data/PACK.qor, and
for a pack made after the released ones sources.txt, where each picture
came from) and
art/emoji/sheets/PACK.png, the contact sheet: every source picture beside
its stage, with the title, the difficulty and the cells the repair changed.

A picture is one glyph of the system's colour emoji font (fc-match emoji),
drawn with Pillow at 8 times the stage size on the background chosen for
it (art/reduce_picture.py), thresholded at 50 % per channel, and reduced
to one cell per 8 x 8 block, each the colour most of its pixels have.
`qorstage build --repair` then recolours the few cells that keep a plane
from having one solution found without a guess; where it cannot within its
limit, the next best background is tried (every one that shows the picture),
and a picture it cannot mend on any is left out and named on standard
error.  A pack made after the released ones (stage_info.RELEASED) chooses
its colours for the planes they make instead (art/recolour.py), and a stage
must keep the rule for new stages after its repair; a line marked
src=twemoji takes its picture from Twemoji's SVG files (art/twemoji.py).
The stages are then put in order of grade, easiest first (the
list's order breaks ties).  --draft skips the repair (the sheet marks the
stages whose planes fail), for a quick look at new entries.

Nothing here reads the clock or the environment's order: the same font,
Pillow and qorstage give the same files.
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageFont

import contact_sheet
import recolour
import twemoji
from emoji_list import BACKGROUNDS, read_list
from reduce_picture import GLYPH_SIZE, backgrounds, draw_glyph, save_rows
from stage_info import GRADES, RELEASED, info, stage_faults

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LIST = os.path.join(HERE, 'emoji', 'pictures.txt')
REPAIR_LIMIT = 12         # cells the repair may recolour in one stage


class Stage:
    """One picture's result: its file in the pack folder and what the repair did."""
    def __init__(self, picture, glyph, file_name, changed, background):
        self.picture, self.glyph, self.file_name, self.changed = picture, glyph, file_name, changed
        self.source = picture.source
        self.background = background
        self.difficulty = ''


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def repair(qorstage, picture, rows, out_png, scratch, draft):
    """Repairs one picture into out_png; returns the cells changed, or None
    with the tool's message when the repair fails."""
    source, qor = os.path.join(scratch, 'in.png'), os.path.join(scratch, 'in.qor')
    save_rows(rows, source)
    if draft:
        save_rows(rows, out_png)
        return 0, ''
    built = run([qorstage, 'build', f'--repair={REPAIR_LIMIT}', '-o', qor, f'{source}={picture.title}'])
    if built.returncode != 0:
        return None, built.stderr.strip()
    changed = [line for line in built.stdout.splitlines() if line.startswith('stage ')]
    rendered = run([qorstage, 'render', qor, '1', '-o', out_png, '--scale', '1'])
    if rendered.returncode != 0:
        sys.exit(rendered.stderr.strip())
    return len(changed), ''


def grade(qorstage, folder, stages, scratch):
    """Builds the pack as make-packs does and reads each stage's difficulty
    (or, where a plane fails the check, what fails)."""
    qor = os.path.join(scratch, 'pack.qor')
    images = [f'{os.path.join(folder, s.file_name)}={s.picture.title}' for s in stages]
    built = run([qorstage, 'build', '-o', qor] + images)
    if built.returncode != 0:
        sys.exit(built.stderr.strip())
    for reported in info(qorstage, qor, check=True)['stages']:
        stage = stages[reported['number'] - 1]
        planes = reported['planes']
        stage.difficulty = (reported['grade'] or
                            ('needs a guess' if all(plane['unique'] for plane in planes) else 'FAILS'))


class Sources:
    """Where the pictures come from: the colour emoji font, Twemoji's SVG files."""
    def __init__(self, font, twemoji_folder):
        self.font, self.twemoji_folder = font, twemoji_folder

    def picture(self, picture):
        if picture.source == 'twemoji':
            return twemoji.draw_svg(self.twemoji_folder, picture.codes)
        return draw_glyph(self.font, picture.text)


def candidates(pack, picture, glyph):
    """The picture's stage colourings to try, best first: a released pack's
    as it was drawn (its background), a new pack's chosen for its planes
    (art/recolour.py)."""
    background = BACKGROUNDS.get(picture.hints.get('bg'))
    if pack.name in RELEASED:
        return backgrounds(glyph, pack.width, pack.height, background)
    return recolour.colourings(glyph, pack.width, pack.height, background)


def keeps_rule(pack, png):
    """Whether the repaired stage keeps the rule for new stages (a released
    pack's need not)."""
    if pack.name in RELEASED:
        return True
    with Image.open(png) as image:
        rows = [''.join(recolour.LETTER_OF_BITS[(r > 127) + 2 * (g > 127) + 4 * (b > 127)]
                        for r, g, b in (image.convert('RGB').getpixel((x, y)) for x in range(image.width)))
                for y in range(image.height)]
    return not stage_faults(recolour.planes_of(rows), pack.width * pack.height)


def draw_pack(pack, sources, qorstage, draft):
    folder = os.path.join(HERE, 'emoji', pack.name)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    stages = []
    with tempfile.TemporaryDirectory() as scratch:
        for picture in pack.pictures:
            glyph = sources.picture(picture)
            if glyph is None:
                print(f'{pack.name}: line {picture.line_no}: {picture.source} has no picture for '
                      f'{picture.title}; left out', file=sys.stderr)
                continue
            file_name = f'{len(stages) + 1:03d}-{picture.file_stem}.png'
            out = os.path.join(folder, file_name)
            # The best colouring the repair can mend, that still keeps the rule.
            message = 'no colouring keeps the rule for new stages'
            for background, rows in candidates(pack, picture, glyph):
                changed, why = repair(qorstage, picture, rows, out, scratch, draft)
                if changed is not None and (draft or keeps_rule(pack, out)):
                    stages.append(Stage(picture, glyph, file_name, changed, background))
                    break
                message = why or message
            else:
                if os.path.exists(out):
                    os.remove(out)
                print(f'{pack.name}: line {picture.line_no}: {picture.title} left out: {message}', file=sys.stderr)
        grade(qorstage, folder, stages, scratch)
        stages = in_grade_order(folder, stages)
        with open(os.path.join(folder, 'stages.txt'), 'w', encoding='utf-8') as f:
            f.writelines(f'{s.file_name} {s.picture.title}\n' for s in stages)
        if pack.name not in RELEASED:
            write_sources(folder, stages)
    return stages


def write_sources(folder, stages):
    """sources.txt: where each stage's picture came from, file by file."""
    with open(os.path.join(folder, 'sources.txt'), 'w', encoding='utf-8') as f:
        f.write('# stage picture, source (noto: Noto Color Emoji, Apache-2.0; twemoji: Twemoji '
                f'{twemoji.VERSION}, CC BY 4.0), code points\n')
        f.writelines(f'{s.file_name} {s.source} {"-".join(f"{c:X}" for c in s.picture.codes)}\n'
                     for s in stages)


def in_grade_order(folder, stages):
    """The stages sorted from the easiest grade to the hardest (a stage whose
    planes fail last), the list's order kept among equals, and their files
    renamed NN-NAME.png in that order."""
    rank = {grade: n for n, grade in enumerate(GRADES)}
    ordered = sorted(stages, key=lambda s: rank.get(s.difficulty, len(GRADES)))
    for number, stage in enumerate(ordered, 1):
        name = f'{number:02d}-{stage.picture.file_stem}.png'
        os.rename(os.path.join(folder, stage.file_name), os.path.join(folder, name))
        stage.file_name = name
    return ordered


def main():
    parser = argparse.ArgumentParser(description='Draws the emoji picture packs.')
    parser.add_argument('--pack', action='append', help='only this pack (repeatable)')
    parser.add_argument('--draft', action='store_true', help='skip the repair')
    parser.add_argument('--qorstage', default=os.path.join(ROOT, 'build', 'tools', 'qorstage', 'qorstage'))
    parser.add_argument('--font', help='the colour emoji font (default: fc-match emoji)')
    parser.add_argument('--twemoji', default=os.path.join(ROOT, 'build', 'twemoji', 'node_modules', '@twemoji', 'svg'),
                        help="the folder of Twemoji's SVG files")
    options = parser.parse_args()
    font_path = options.font or run(['fc-match', '-f', '%{file}', 'emoji']).stdout
    font = ImageFont.truetype(font_path, GLYPH_SIZE)
    packs = read_list(LIST)
    unknown = set(options.pack or []) - {p.name for p in packs}
    if unknown:
        sys.exit(f'no such pack in {LIST}: {" ".join(sorted(unknown))}')
    os.makedirs(os.path.join(HERE, 'emoji', 'sheets'), exist_ok=True)
    if not options.pack:
        remove_stale_packs({p.name for p in packs})
    everything = []
    for pack in packs:
        if options.pack and pack.name not in options.pack:
            continue
        stages = draw_pack(pack, Sources(font, options.twemoji), options.qorstage, options.draft)
        contact_sheet.write(pack, stages, os.path.join(HERE, 'emoji', 'sheets', pack.name + '.png'),
                            os.path.join(HERE, 'emoji', pack.name))
        print(summary(pack.name, stages))
        everything += stages
    print(summary('all', everything))


def remove_stale_packs(names):
    """Removes the folders and sheets of packs no longer in the list (renamed
    or emptied), so that make-packs does not build them."""
    emoji = os.path.join(HERE, 'emoji')
    for entry in sorted(os.listdir(emoji)):
        folder = os.path.join(emoji, entry)
        if os.path.isdir(folder) and entry != 'sheets' and entry not in names:
            for old in os.listdir(folder):
                os.remove(os.path.join(folder, old))
            os.rmdir(folder)
            sheet = os.path.join(emoji, 'sheets', entry + '.png')
            if os.path.exists(sheet):
                os.remove(sheet)
            print(f'removed {entry}, no longer in the list', file=sys.stderr)


def summary(name, stages):
    """The stage count, the difficulty mix and the cells the repair changed."""
    changed = sorted(s.changed for s in stages) or [0]
    mix = {}
    for stage in stages:
        mix[stage.difficulty] = mix.get(stage.difficulty, 0) + 1
    repaired = [n for n in changed if n] or [0]
    return (f'{name}: {len(stages)} stages ({", ".join(f"{n} {d}" for d, n in sorted(mix.items()))}); '
            f'cells changed: median {changed[len(changed) // 2]}, worst {changed[-1]}; '
            f'{len(repaired) if repaired[0] else 0} stages repaired, median {repaired[len(repaired) // 2]}')


if __name__ == '__main__':
    main()
