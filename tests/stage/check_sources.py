"""Every picture pack made after the released ones says where each of its
pictures came from (art/emoji/PACK/sources.txt, written by
art/draw_emoji.py), holds pictures of one source, and is named in the
debian/copyright stanza of that source's licence.

  python3 tests/stage/check_sources.py [ROOT]

Exits with status 1 and names what is missing.  Standard library only."""
import fnmatch
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'art'))
from stage_info import RELEASED  # noqa: E402

LICENCES = {'noto': 'Apache-2.0', 'twemoji': 'CC-BY-4.0'}


def copyright_licences(path):
    """{file pattern: licence} of debian/copyright's Files stanzas."""
    out, files, in_files = {}, [], False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('Files:'):
                files, in_files = line.split()[1:], True
            elif in_files and line.startswith(' '):
                files += line.split()
            else:
                in_files = False
                if line.startswith('License:') and files:
                    out.update((pattern, line.split()[1]) for pattern in files)
                    files = []
    return out


def licence_of(licences, name):
    """The licence debian/copyright gives Data/NAME.qor: the last stanza
    whose pattern matches, as the format says."""
    found = None
    for pattern, licence in licences.items():
        if fnmatch.fnmatch(f'Data/{name}.qor', pattern):
            found = licence
    return found


def problems(root):
    emoji = os.path.join(root, 'art', 'emoji')
    licences = copyright_licences(os.path.join(root, 'debian', 'copyright'))
    out = []
    for name in sorted(os.listdir(emoji)):
        folder = os.path.join(emoji, name)
        if name in RELEASED or not os.path.isfile(os.path.join(folder, 'stages.txt')):
            continue
        with open(os.path.join(folder, 'stages.txt'), encoding='utf-8') as f:
            stages = [line.split()[0] for line in f if line.strip()]
        try:
            with open(os.path.join(folder, 'sources.txt'), encoding='utf-8') as f:
                sources = dict(line.split()[:2] for line in f if line.strip() and not line.startswith('#'))
        except FileNotFoundError:
            out.append(f'{name}: no sources.txt')
            continue
        if sorted(sources) != sorted(stages):
            out.append(f'{name}: sources.txt does not list exactly the stage pictures')
        kinds = set(sources.values())
        if len(kinds) != 1 or not kinds <= set(LICENCES):
            out.append(f'{name}: pictures of the sources {", ".join(sorted(kinds))}; a pack holds one known source')
            continue
        wanted, given = LICENCES[kinds.pop()], licence_of(licences, name)
        if given != wanted:
            out.append(f'{name}: debian/copyright gives {given}, its pictures are under {wanted}')
    return out


if __name__ == '__main__':
    found = problems(ROOT)
    for problem in found:
        print('source not recorded:', problem, file=sys.stderr)
    sys.exit(1 if found else 0)
