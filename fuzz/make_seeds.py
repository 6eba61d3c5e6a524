#!/usr/bin/env python3
"""Writes the fuzz targets' starting inputs: small well-formed animations and bitmaps that reach
every decoder and loader path, each behind the target's set-up bytes."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    return struct.pack('<IH', len(data) + 6, kind) + data


def frame(chunks):
    body = struct.pack('<H', len(chunks)) + bytes(8) + b''.join(chunks)
    return struct.pack('<IH', len(body) + 6, 0xF1FA) + body


def flic(width, height, entries):
    header = struct.pack('<IHHHHH', 0, 0xAF12, len(entries), width, height, 8).ljust(128, b'\0')
    data = header + b''.join(entries)
    return struct.pack('<I', len(data)) + data[4:]


def write(folder, name, data):
    os.makedirs(os.path.join(here, 'seeds', folder), exist_ok=True)
    with open(os.path.join(here, 'seeds', folder, name), 'wb') as out:
        out.write(data)


prefix = struct.pack('<IH', 16, 0xF100) + bytes(10)
colours = chunk(4, struct.pack('<H', 2) + bytes([0, 2, 255, 0, 0, 0, 255, 0, 3, 1, 0, 0, 255]))
byte_run = chunk(15, b''.join(bytes([0, 0xFD, 1, 2, 3, 5, 9]) for _ in range(4)))
copy = chunk(16, bytes(range(32)))
delta = chunk(7, struct.pack('<HHH', 2, 0xFFFF, 0x8007) + struct.pack('<H', 2) + bytes([1, 2, 4, 5, 0, 0xFE, 6, 7])
              + struct.pack('<H', 1) + bytes([3, 1, 8, 9]))
unknown = chunk(18, bytes(12))
setup = struct.pack('<Bhh', 0, 300, 100)
write('flic', 'full', setup + flic(8, 4, [prefix, frame([unknown, colours, byte_run]), frame([delta]),
                                          frame([copy]), frame([])]))
write('flic', 'edges', struct.pack('<Bhh', 1, -4, 598) + flic(8, 4, [prefix, frame([byte_run, delta])]))


def bitmap(width, height, header=40):
    table = b''.join(bytes([i, 255 - i, i // 2, 0]) for i in range(256))
    pixels = bytes((x * 7 + y * 3) % 256 for y in range(height) for x in range(width))
    return struct.pack('<Iii', header, width, height).ljust(header, b'\0') + table + pixels


write('bitmaps', 'small', bytes([7, 3, 1, 0]) + bitmap(8, 4))
write('bitmaps', 'long_header', bytes([3, 1, 0, 0x81]) + bitmap(4, 2, 124))
write('bitmaps', 'photo_rows', bytes([15, 15, 11, 0x80]) + bitmap(800, 3))
