"""Pictures from Twemoji's SVG files (the npm registry's `@twemoji/svg`,
CC BY 4.0), rasterised with rsvg-convert (Debian's librsvg2-bin).

  npm install --prefix build/twemoji @twemoji/svg@15.0.0

puts the files where art/draw_emoji.py looks by default.  A file is named by
the emoji's code points in lower-case hexadecimal joined by '-', mostly
without the variation selector FE0F."""
import os
import subprocess
import tempfile

from PIL import Image

VERSION = '15.0.0'
SIDE = 512                # pixels the SVG is drawn at, before it is fitted to the stage


def svg_path(folder, codes):
    """The SVG file of the code points, or None."""
    names = ['-'.join(f'{c:x}' for c in codes), '-'.join(f'{c:x}' for c in codes if c != 0xFE0F)]
    for name in names:
        path = os.path.join(folder, name + '.svg')
        if os.path.exists(path):
            return path
    return None


def draw_svg(folder, codes):
    """The picture in full colour, cropped to its visible pixels, or None."""
    path = svg_path(folder, codes)
    if path is None:
        return None
    with tempfile.TemporaryDirectory() as scratch:
        png = os.path.join(scratch, 'picture.png')
        subprocess.run(['rsvg-convert', '-w', str(SIDE), '-h', str(SIDE), '-f', 'png', '-o', png, path],
                       check=True)
        with Image.open(png) as image:
            picture = image.convert('RGBA')
    box = picture.getchannel('A').point(lambda a: 255 if a >= 128 else 0).getbbox()
    return picture.crop(box) if box else None
