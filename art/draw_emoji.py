"""Draws the emoji picture packs from the list in emoji/pictures.txt.

  /usr/bin/python3 art/draw_emoji.py [--pack NAME]... [--draft] [--qorstage PATH] [--font PATH]

For each pack of the list this writes art/emoji/PACK/ (the stage pictures
and stages.txt, which scripts/make-packs.sh builds into Data/PACK.qor) and
art/emoji/sheets/PACK.png, the contact sheet: every source picture beside
its stage, with the title, the difficulty and the cells the repair changed.

A picture is one glyph of the system's colour emoji font (fc-match emoji),
drawn with Pillow at 8 times the stage size, thresholded at 50 % per
channel, and reduced to one cell per 8 x 8 block, each the colour most of
its pixels have.  `qorstage build --repair` then recolours the few cells
that keep a plane from having one solution found without a guess.  A
picture the repair cannot mend within its limit is left out and named on
standard error.  --draft skips the repair (the sheet marks the stages whose
planes fail), for a quick look at new entries.

Nothing here reads the clock or the environment's order: the same font,
Pillow and qorstage give the same files.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

from PIL import Image, ImageDraw, ImageFont

import contact_sheet

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LIST = os.path.join(HERE, 'emoji', 'pictures.txt')
GLYPH_SIZE = 109          # the font's one bitmap size
SUPERSAMPLE = 8           # source pixels per cell side
REPAIR_LIMIT = 12         # cells the repair may recolour in one stage

# The eight stage colours by letter (planes red, green, blue filled).
COLOURS = {
    'K': (0, 0, 0), 'R': (255, 0, 0), 'G': (0, 255, 0), 'B': (0, 0, 255),
    'Y': (255, 255, 0), 'C': (0, 255, 255), 'M': (255, 0, 255), 'W': (255, 255, 255),
}
BACKGROUNDS = {'white': 'W', 'black': 'K', 'red': 'R', 'green': 'G', 'blue': 'B',
               'yellow': 'Y', 'aqua': 'C', 'fuchsia': 'M'}


class Picture:
    def __init__(self, codes, title, hints, line_no):
        self.codes, self.title, self.hints, self.line_no = codes, title, hints, line_no

    @property
    def text(self):
        return ''.join(chr(c) for c in self.codes)

    @property
    def file_stem(self):
        """A readable ASCII name from the Unicode names of the code points."""
        letters = [c - 0x1F1E6 + ord('a') for c in self.codes if 0x1F1E6 <= c <= 0x1F1FF]
        if len(letters) == 2:
            return 'flag-' + ''.join(map(chr, letters))
        words = []
        for c in self.codes:
            if c in (0x200D, 0xFE0F) or 0x1F3FB <= c <= 0x1F3FF:
                continue
            words.append(unicodedata.name(chr(c), f'u{c:x}'))
        return re.sub(r'[^a-z0-9]+', '-', ' '.join(words).lower()).strip('-')[:40]


class Pack:
    def __init__(self, name, width, height):
        self.name, self.width, self.height, self.pictures = name, width, height, []


def read_list(path):
    """The list: "[NAME-WxH]" starts a pack; "CODES TITLE [HINT...]" is a
    picture, CODES hexadecimal code points joined by '-', HINT bg=COLOUR;
    '#' starts a comment (left-out pictures stay there with the reason)."""
    packs = []
    with open(path, encoding='utf-8') as f:
        for line_no, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            where = f'{path}:{line_no}'
            heading = re.fullmatch(r'\[(\S+-(\d+)x(\d+))\]', line)
            if heading:
                packs.append(Pack(heading[1], int(heading[2]), int(heading[3])))
                continue
            fields = line.split()
            if not packs or len(fields) < 2:
                sys.exit(f'{where}: expected "[PACK-WxH]" or "CODES TITLE [bg=COLOUR]"')
            hints = dict(h.split('=', 1) for h in fields[2:] if '=' in h)
            if set(hints) - {'bg'} or hints.get('bg', 'white') not in BACKGROUNDS:
                sys.exit(f'{where}: unknown hint in {" ".join(fields[2:])}')
            check_title(fields[1], where)
            codes = [int(c, 16) for c in fields[0].split('-')]
            packs[-1].pictures.append(Picture(codes, fields[1], hints, line_no))
    check_packs(packs, path)
    return packs


def check_packs(packs, path):
    """At most 50 stages a pack (an answer file keeps 44 400 bytes a stage),
    and each picture in one stage only."""
    seen = {}
    for pack in packs:
        if len(pack.pictures) > 50:
            sys.exit(f'{path}: {pack.name} has {len(pack.pictures)} pictures, more than 50')
        for picture in pack.pictures:
            key = tuple(c for c in picture.codes if c != 0xFE0F)
            if key in seen:
                sys.exit(f'{path}:{picture.line_no}: the same picture as line {seen[key]}')
            seen[key] = picture.line_no


def check_title(title, where):
    try:
        size = len(title.encode('cp932'))
    except UnicodeEncodeError:
        sys.exit(f'{where}: title {title} has a character outside code page 932')
    if size > 54:
        sys.exit(f'{where}: title {title} is {size} bytes of code page 932, more than 54')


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


def letter(r, g, b):
    return {(0, 0, 0): 'K', (1, 0, 0): 'R', (0, 1, 0): 'G', (0, 0, 1): 'B', (1, 1, 0): 'Y',
            (0, 1, 1): 'C', (1, 0, 1): 'M', (1, 1, 1): 'W'}[(r >= 128, g >= 128, b >= 128)]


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


class Stage:
    """One picture's result: its file in the pack folder and what the repair did."""
    def __init__(self, picture, glyph, file_name, changed):
        self.picture, self.glyph, self.file_name, self.changed = picture, glyph, file_name, changed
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
    report = run([qorstage, 'info', '--check', qor]).stdout.splitlines()
    stage = None
    for line in report:
        head = re.match(r'\s+(\d+) \S+\s.*\s(\w+)$', line)
        if head and not line.strip().startswith(('red:', 'green:', 'blue:')):
            stage = stages[int(head[1]) - 1]
            stage.difficulty = head[2]
        elif stage and re.search(r': (several|no solution|undecided)', line):
            stage.difficulty = 'FAILS'


def draw_pack(pack, font, qorstage, draft):
    folder = os.path.join(HERE, 'emoji', pack.name)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    stages = []
    with tempfile.TemporaryDirectory() as scratch:
        for picture in pack.pictures:
            glyph = draw_glyph(font, picture.text)
            if glyph is None:
                print(f'{pack.name}: line {picture.line_no}: the font has no picture for '
                      f'{picture.title}; left out', file=sys.stderr)
                continue
            rows = reduce(glyph, pack.width, pack.height, BACKGROUNDS.get(picture.hints.get('bg')))
            file_name = f'{len(stages) + 1:02d}-{picture.file_stem}.png'
            changed, message = repair(qorstage, picture, rows, os.path.join(folder, file_name), scratch, draft)
            if changed is None:
                print(f'{pack.name}: line {picture.line_no}: {picture.title} left out: {message}', file=sys.stderr)
                continue
            stages.append(Stage(picture, glyph, file_name, changed))
        with open(os.path.join(folder, 'stages.txt'), 'w', encoding='utf-8') as f:
            f.writelines(f'{s.file_name} {s.picture.title}\n' for s in stages)
        grade(qorstage, folder, stages, scratch)
    return stages


def main():
    parser = argparse.ArgumentParser(description='Draws the emoji picture packs.')
    parser.add_argument('--pack', action='append', help='only this pack (repeatable)')
    parser.add_argument('--draft', action='store_true', help='skip the repair')
    parser.add_argument('--qorstage', default=os.path.join(ROOT, 'build', 'tools', 'qorstage', 'qorstage'))
    parser.add_argument('--font', help='the colour emoji font (default: fc-match emoji)')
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
        stages = draw_pack(pack, font, options.qorstage, options.draft)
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
