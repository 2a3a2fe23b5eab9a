#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (run from anywhere; the files
are kept in the repository, so this only needs running to change them).

Stage files are laid out as the game writes them: a header "a,b,c" and
records of exactly 2270 bytes with LF ends (two 54-character lines, forty
lines of nine 5-wide numbers); a CR LF record gives up two blanks of its
first line per carriage return so that it stays 2270 bytes.
Answer-file inputs are two bytes (stage as a signed byte; stage count in the
low four bits, high bit set when the answer file does not exist) followed by
the file."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def record(n, title=b"TITLE", numbers=None):
    first = b"STAGE %d" % n
    out = first.ljust(54) + b"\n" + title.rjust(54) + b"\n"
    for y in range(40):
        row = [(numbers(y, k) if numbers else (n * 37 + y * 11 + k * 5) % 32768) for k in range(9)]
        out += b" ".join(b"%5d" % v for v in row) + b"\n"
    return out


def crlf(rec):
    lines = rec.split(b"\n")[:-1]
    lines[0] = lines[0].strip().rjust(54 - len(lines))
    out = b"\r\n".join(lines) + b"\r\n"
    assert len(out) == 2270, len(out)
    return out


def write(folder, name, data):
    d = os.path.join(HERE, "corpus", folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def stage_seeds():
    edge = lambda y, k: [31, 32767, 1057, 32769, 65537, -1, 65535, 0, 992][k]
    seeds = {
        "empty": b"",
        "header_only": b"2,2,0\n",
        "header_no_line_end": b"2,2,0",
        "lf_5x5_one": b"1,1,0\n" + record(1),
        "lf_45x40_two": b"9,8,1\n" + record(1, numbers=edge) + record(2),
        "lf_35x20_three_no_final_end": (b"7,4,1\n" + record(1) + record(2) + record(3))[:-1],
        "crlf_10x10_three": b"2,2,0\r\n" + crlf(record(1)) + crlf(record(2)) + crlf(record(3)),
        "cut_second_record": b"2,2,0\n" + record(1) + record(2)[:700],
        "header_out_of_range": b"10,9,0\n" + record(1),
        "header_signs_and_huge": b"+9,-0,99999999999\n" + record(1),
        "numbers_signed_and_huge": b"3,3,0\n" + record(1, numbers=lambda y, k: [-9999, 99999, +1, -0, 65536][k % 5]).replace(b"    1", b"   +1"),
        "title_54": b"2,2,0\n" + record(1, title=b"A" * 54),
        "title_300": b"2,2,0\n" + record(1, title=b"B" * 300) + record(2),
        "title_cp932": b"2,2,0\n" + record(1, title="\u7df4\u7fd2\uff11".encode("cp932")),
        "title_bad_cp932": b"2,2,0\n" + record(1, title=b"\x81\x20\x80\xa0\xfd\xfe\xff\x82"),
        "title_markup": b"2,2,0\n" + record(1, title=b"<b>bold</b>&amp;<img>"),
        "binary_garbage": bytes((i * 151 + 7) % 256 for i in range(600)),
    }
    for name, data in seeds.items():
        write("stage_file", name, data)


def answer_record(values):
    cells = [0] * 3700 * 3
    for i, v in values:
        cells[i] = v
    return struct.pack("<%di" % len(cells), *cells)


def answer_seeds():
    marks = answer_record([(0, 1), (1, 2), (2, 3), (3700 * 2 + 5, 3), (1800 + 7, 1), (3700 + 1800 + 1000 + 3, 1)])
    odd = answer_record([(0, -1), (1, 4), (2, 0x7FFFFFFF), (3, -0x80000000), (3700 + 1800, 7), (3700 * 3 - 1, -5)])
    seeds = {
        "stage1_empty_file": bytes([1, 3]),
        "stage1_no_file": bytes([1, 0x83]),
        "stage2_file_of_100_bytes": bytes([2, 3]) + marks[:100],
        "stage1_marks": bytes([1, 1]) + marks,
        "stage3_extends_two_records": bytes([3, 4]) + marks + marks[:44400],
        "stage1_values_out_of_range": bytes([1, 2]) + odd + b"\x00" * 10,
        "stage0": bytes([0, 2]) + marks[:500],
        "stage_negative": bytes([0xFF, 2]) + marks[:500],
        "stage_beyond_count": bytes([5, 2]) + marks[:300],
    }
    for name, data in seeds.items():
        write("answer_file", name, data)


def board_event(kind, buttons, x, y):
    return struct.pack("<Bii", kind | buttons, x, y)


def board_seeds():
    left, right = 0x10, 0x20
    odd = answer_record([(0, -1), (41, 4), (82, 0x7FFFFFFF), (3700 + 1800, 9), (3700 * 2 + 1800 + 1000, -3)])
    far = [board_event(0, left, -1, -1), board_event(1, left, 2**31 - 1, 5), board_event(1, left, -(2**31), 0),
           board_event(2, 0, 0, 0), board_event(0, right, 30, 30), board_event(2, 0, 5000, 5000),
           board_event(1, 0, 45, 45), board_event(3, left, -14, 3), board_event(4, left, 3, 100000),
           board_event(3, left, 27, 27), board_event(4, left, 15, 15)]
    # The picture every board stage is drawn from: filled where (x * (plane + 1) + 3 y) mod 5 < 2.
    solved = answer_record([(3700 * e + 40 * x + y, 1) for e in range(3) for x in range(5) for y in range(5)
                            if (x * (e + 1) + y * 3) % 5 < 2])
    seeds = {
        "45x40_red_odd_values": bytes([0, 1, 0, 0, 0]) + odd,
        "35x20_combined_far_events": bytes([1, 0, 3, 1, len(far)]) + b"".join(far) + odd[:2000],
        "5x5_blue_solved": bytes([2, 3, 6, 2, 2]) + board_event(0, left, 3, 3) + board_event(0, left, 3, 3) + solved,
        "0x0_green_events": bytes([3, 2, 1, 0, 3]) + b"".join(far[:3]),
        "35x20_no_answer_file_bytes": bytes([1, 1, 0, 0, 0]),
    }
    for name, data in seeds.items():
        write("board", name, data)


if __name__ == "__main__":
    stage_seeds()
    answer_seeds()
    board_seeds()
