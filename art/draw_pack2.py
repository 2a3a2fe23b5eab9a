"""Draws the pictures of the second pack (45 x 40) into pack2/.

Each picture is built from filled shapes on the pixelart canvas;
pack2/stages.txt lists the files in stage order with their titles.
"""
import os

from pixelart import Canvas

W, H = 45, 40


def mountain_dawn(c):
    c.rect(0, 0, 44, 8, 'B')
    c.rect(0, 9, 44, 15, 'M')
    c.rect(0, 16, 44, 21, 'R')
    c.rect(0, 22, 44, 31, 'Y')
    c.ellipse(36.5, 21.5, 5, 5, 'W')
    c.polygon([(-1, 33), (17, 8), (28, 8), (46, 33)], 'B')
    c.polygon([(13, 13.5), (17, 8), (28, 8), (32, 13.5), (29, 15), (26, 12), (22.5, 16), (19, 12), (16, 15)], 'W')
    c.rect(0, 32, 44, 33, 'G')
    c.rect(0, 34, 44, 39, 'C')
    c.polygon([(12, 34), (33, 34), (28, 38), (17, 38)], 'B')
    c.rect(2, 36, 9, 36, 'W')
    c.rect(35, 37, 42, 37, 'W')


def goldfish_bowl(c):
    c.rect(0, 0, 44, 39, 'Y')
    c.rect(0, 35, 44, 39, 'R')
    c.ellipse(22.5, 20.5, 19, 17, 'C')
    c.ellipse(22.5, 22, 17, 14.5, 'B')
    c.rect(0, 0, 44, 8, 'Y')
    c.rect(12, 7, 32, 8, 'C')
    c.ellipse(22.5, 33.5, 14, 3, 'G')
    c.polygon([(8, 33), (10, 22), (12, 33)], 'G')
    c.polygon([(31, 33), (34, 19), (36, 33)], 'G')
    c.ellipse(19, 21, 8, 5, 'R')
    c.polygon([(26, 21), (33, 15), (32, 21), (33, 27)], 'R')
    c.rect(14, 19, 15, 20, 'W')
    c.rect(14, 19, 14, 19, 'K')
    c.polygon([(17, 16), (21, 12), (23, 16)], 'R')
    c.rect(12, 10, 13, 11, 'W')
    c.rect(10, 13, 11, 14, 'W')


def lighthouse(c):
    c.rect(0, 0, 44, 39, 'B')
    c.ellipse(7, 6, 4, 4, 'Y')
    c.ellipse(8.5, 5, 3, 3, 'B')
    c.polygon([(22, 10), (45, 2), (45, 14)], 'C')
    c.polygon([(14, 10), (-1, 4), (-1, 16)], 'C')
    c.polygon([(14, 39), (17, 12), (21, 12), (24, 39)], lambda x, y: 'R' if (y // 4) % 2 == 0 else 'W')
    c.rect(16, 8, 22, 11, 'Y')
    c.rect(15, 7, 23, 7, 'R')
    c.polygon([(16, 7), (19, 3), (22, 7)], 'R')
    c.rect(0, 31, 44, 39, 'C')
    c.ellipse(19, 38, 15, 7, 'G')
    c.rect(27, 33, 36, 33, 'W')
    c.rect(3, 35, 8, 35, 'W')
    c.rect(34, 37, 41, 37, 'W')


def sunflowers(c):
    c.rect(0, 0, 44, 39, 'C')
    c.ellipse(35, 7, 7, 3, 'W')
    c.ellipse(30, 8, 5, 3, 'W')
    c.rect(0, 30, 44, 39, 'G')
    for cx, cy, r in ((10, 12, 7), (27, 17, 6), (40, 24, 4.5)):
        c.rect(round(cx) - 1, round(cy), round(cx), 39, 'G')
        c.ellipse(cx, cy, r, r, 'Y')
        c.ellipse(cx, cy, r * 0.5, r * 0.5, 'R')
    c.polygon([(11, 26), (17, 22), (15, 27)], 'G')
    c.polygon([(26, 30), (20, 26), (22, 31)], 'G')
    c.polygon([(0, 34), (44, 31), (44, 39), (0, 39)], 'Y')
    c.replace('Y', 'G', 0, 36, 44, 39)


def balloons(c):
    c.rect(0, 0, 44, 39, 'C')
    c.ellipse(9, 30, 9, 4, 'W')
    c.ellipse(38, 14, 7, 3, 'W')
    stripes = lambda x, y: 'RYRMRYRMRY'[(x - 7) // 3 % 10]
    c.ellipse(17, 14, 11, 12, stripes)
    c.polygon([(8, 21), (26, 21), (20, 28), (14, 28)], stripes)
    c.rect(14, 29, 14, 31, 'K')
    c.rect(19, 29, 19, 31, 'K')
    c.rect(14, 32, 19, 35, 'R')
    c.ellipse(35, 28, 5, 6, 'M')
    c.rect(34, 28, 35, 33, 'W')
    c.polygon([(31, 31), (39, 31), (37, 35), (33, 35)], 'M')
    c.rect(33, 36, 37, 38, 'Y')
    c.rect(0, 38, 44, 39, 'G')


def owl(c):
    c.rect(0, 0, 44, 39, 'B')
    c.ellipse(36, 8, 6, 6, 'Y')
    c.rect(0, 33, 44, 35, 'R')
    c.ellipse(20.5, 21, 11, 13, 'R')
    c.polygon([(10, 3), (14, 11), (9, 12)], 'R')
    c.polygon([(31, 3), (32, 12), (27, 11)], 'R')
    c.ellipse(20.5, 26, 7, 8, 'Y')
    c.ellipse(16, 15, 4.5, 4.5, 'W')
    c.ellipse(25, 15, 4.5, 4.5, 'W')
    c.rect(15, 14, 17, 16, 'K')
    c.rect(24, 14, 26, 16, 'K')
    c.polygon([(19, 18), (22, 18), (20.5, 22)], 'Y')
    for x in (13, 18, 23, 28):
        c.rect(x, 32, x + 2, 32, 'Y')
    c.polygon([(36, 34), (42, 30), (41, 35)], 'G')
    c.rect(36, 33, 44, 35, 'R')


def torii_sunset(c):
    c.rect(0, 0, 44, 10, 'M')
    c.rect(0, 11, 44, 22, 'Y')
    c.ellipse(22.5, 23, 8, 8, 'W')
    c.rect(0, 23, 44, 39, 'B')
    for y in (25, 28, 31, 34):
        c.rect(22 - (y - 20) // 2, y, 23 + (y - 20) // 2, y, 'W')
    c.polygon([(2, 6), (43, 6), (41, 9), (4, 9)], 'R')
    c.rect(7, 12, 38, 13, 'R')
    c.rect(21, 9, 24, 12, 'R')
    c.rect(10, 9, 13, 26, 'R')
    c.rect(32, 9, 35, 26, 'R')
    c.rect(0, 27, 44, 29, 'G')
    c.rect(9, 26, 14, 27, 'K')
    c.rect(31, 26, 36, 27, 'K')


def train(c):
    c.rect(0, 0, 44, 39, 'C')
    c.ellipse(11, 6, 6, 4, 'W')
    c.ellipse(18, 3, 4, 3, 'W')
    c.ellipse(6, 12, 3.5, 3, 'W')
    c.rect(0, 32, 44, 39, 'G')
    c.rect(0, 33, 44, 34, 'Y')
    c.rect(8, 17, 11, 22, 'K')
    c.rect(7, 15, 12, 16, 'K')
    c.rect(5, 22, 30, 29, 'K')
    c.rect(22, 14, 36, 29, 'K')
    c.rect(25, 16, 33, 21, 'Y')
    c.rect(21, 12, 38, 13, 'R')
    c.rect(3, 27, 5, 29, 'R')
    c.rect(36, 22, 43, 29, 'M')
    c.rect(36, 22, 43, 22, 'K')
    for cx, r in ((10, 3), (18, 3), (29, 3.5)):
        c.ellipse(cx, 31, r, r, 'R')
        c.rect(round(cx) - 1, 30, round(cx), 31, 'W')
    c.ellipse(40, 32, 2.5, 2.5, 'R')


def rainbow(c):
    c.rect(0, 0, 44, 39, 'B')
    for colour, r in (('R', 21), ('Y', 19), ('G', 17), ('C', 15), ('B', 13), ('M', 11), ('B', 9)):
        c.ellipse(22.5, 33, r, r, colour)
    c.rect(0, 33, 44, 39, 'G')
    c.ellipse(7, 31, 6, 3.5, 'W')
    c.ellipse(38, 31, 6, 3.5, 'W')
    c.ellipse(12, 30, 4, 3, 'W')
    c.ellipse(33, 29.5, 4, 3, 'W')
    c.ellipse(37, 6, 4, 4, 'Y')
    c.rect(20, 35, 25, 38, 'R')
    c.polygon([(19, 35), (22.5, 31), (26, 35)], 'R')
    c.rect(22, 36, 23, 38, 'Y')


def space(c):
    c.rect(0, 0, 44, 39, 'B')
    c.ellipse(10, 30, 12, 12, 'C')
    c.polygon([(2, 24), (8, 20), (12, 25), (7, 31), (3, 30)], 'G')
    c.polygon([(12, 32), (18, 28), (21, 34), (15, 39)], 'G')
    c.ellipse(33, 25, 7, 7, 'Y')
    c.rect(26, 24, 40, 25, 'R')
    c.polygon([(20, 26), (24, 23), (42, 23), (46, 26), (42, 29), (24, 29)], lambda x, y: 'M' if c.get(x, y) == 'B' else c.get(x, y))
    c.rect(24, 26, 42, 26, 'M')
    c.ellipse(8, 7, 4, 4, 'W')
    c.ellipse(9.5, 6, 3, 3, 'B')
    c.polygon([(25, 4), (28, 0), (31, 4), (31, 14), (25, 14)], 'W')
    c.rect(27, 6, 29, 8, 'C')
    c.polygon([(25, 10), (22, 16), (25, 15)], 'R')
    c.polygon([(31, 10), (34, 16), (31, 15)], 'R')
    c.polygon([(26, 14), (30, 14), (28, 19)], 'Y')


PICTURES = [
    ('01-mountain-dawn', '朝焼けの山', mountain_dawn),
    ('02-goldfish-bowl', '金魚鉢', goldfish_bowl),
    ('03-lighthouse', '夜の灯台', lighthouse),
    ('04-sunflowers', 'ひまわり畑', sunflowers),
    ('05-balloons', '熱気球', balloons),
    ('06-owl', '月夜のふくろう', owl),
    ('07-torii-sunset', '夕日と鳥居', torii_sunset),
    ('08-train', '汽車ぽっぽ', train),
    ('09-rainbow', '虹の村', rainbow),
    ('10-space', '宇宙旅行', space),
]


# Single cells recoloured so that every plane has exactly one solution (found
# by a tool since replaced by `qorstage build --repair`, then kept here):
# name -> [(x, y, colour)].
FIXES = {
    '01-mountain-dawn': [(2, 36, 'C'), (13, 11, 'W')],
    '02-goldfish-bowl': [(11, 10, 'W')],
    '04-sunflowers': [(25, 6, 'W')],
    '06-owl': [(9, 6, 'R'), (31, 4, 'R'), (41, 30, 'B')],
    '09-rainbow': [(1, 29, 'W')],
    '10-space': [(10, 8, 'W')],
}


def canvases():
    out = []
    for name, _, draw in PICTURES:
        c = Canvas(W, H)
        draw(c)
        for x, y, colour in FIXES.get(name, []):
            c.put(x, y, colour)
        out.append(c)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, 'pack2')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'stages.txt'), 'w', encoding='utf-8') as listing:
        for (name, title, _), canvas in zip(PICTURES, canvases()):
            canvas.save(os.path.join(folder, name + '.png'))
            listing.write(f'{name}.png {title}\n')


if __name__ == '__main__':
    main()
