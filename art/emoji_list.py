"""The list of emoji pictures, art/emoji/pictures.txt: its packs, pictures,
titles and hints, checked as they are read."""
import re
import sys
import unicodedata

from stage_info import RELEASED

# Where a picture comes from (a src= hint; the colour emoji font without one).
SOURCES = ('noto', 'twemoji')
# The background colours a picture's bg= hint may name, by stage colour letter.
BACKGROUNDS = {'white': 'W', 'black': 'K', 'red': 'R', 'green': 'G', 'blue': 'B',
               'yellow': 'Y', 'aqua': 'C', 'fuchsia': 'M'}


class Picture:
    def __init__(self, codes, title, hints, line_no):
        self.codes, self.title, self.hints, self.line_no = codes, title, hints, line_no

    @property
    def source(self):
        return self.hints.get('src', 'noto')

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
    picture, CODES hexadecimal code points joined by '-', HINT bg=COLOUR or
    src=SOURCE (noto, the default, or twemoji) or redraws=PACK (the
    picture is a stage of the released pack PACK drawn again under the rule
    for new stages, the one way a picture comes twice);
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
                sys.exit(f'{where}: expected "[PACK-WxH]" or "CODES TITLE [bg=COLOUR] [src=SOURCE]"')
            hints = dict(h.split('=', 1) for h in fields[2:] if '=' in h)
            if (set(hints) - {'bg', 'src', 'redraws'} or hints.get('bg', 'white') not in BACKGROUNDS
                    or hints.get('src', 'noto') not in SOURCES):
                sys.exit(f'{where}: unknown hint in {" ".join(fields[2:])}')
            check_title(fields[1], where)
            codes = [int(c, 16) for c in fields[0].split('-')]
            packs[-1].pictures.append(Picture(codes, fields[1], hints, line_no))
    check_packs(packs, path)
    return packs


def check_packs(packs, path):
    """At most 50 stages a pack (an answer file keeps 44 400 bytes a stage),
    and each picture in one stage only, but for a released stage drawn again
    (redraws=PACK, naming the pack where the picture is)."""
    seen = {}
    for pack in packs:
        if len(pack.pictures) > 50:
            sys.exit(f'{path}: {pack.name} has {len(pack.pictures)} pictures, more than 50')
        for picture in pack.pictures:
            key = tuple(c for c in picture.codes if c != 0xFE0F)
            redraws = picture.hints.get('redraws')
            if redraws is not None:
                if redraws not in RELEASED or seen.get(key, (0, None))[1] != redraws:
                    sys.exit(f'{path}:{picture.line_no}: redraws={redraws}, but no released pack of that name has the picture')
                continue
            if key in seen:
                sys.exit(f'{path}:{picture.line_no}: the same picture as line {seen[key][0]}')
            seen[key] = (picture.line_no, pack.name)


def check_title(title, where):
    try:
        size = len(title.encode('cp932'))
    except UnicodeEncodeError:
        sys.exit(f'{where}: title {title} has a character outside code page 932')
    if size > 54:
        sys.exit(f'{where}: title {title} is {size} bytes of code page 932, more than 54')
