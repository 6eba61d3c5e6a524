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


# The settings file: key picked, a number, a string value, then the file.
def ini(key, number, value, content):
    return bytes([key]) + struct.pack('<I', number) + bytes([len(value)]) + value + content


write('ini', 'usual', ini(4, 7, b'3', b'[KELVR SCREEN SAVER]\r\nStretch=0\r\nSound=1\r\nBalls=4\r\nIncSquad=1\r\n'
                                      b'IncHistory=1\r\n'))
write('ini', 'shapes', ini(0, 0xFFFFFFFF, b'"0x8"', b'; note\n[other]\nBalls=2\n  [ kelvr screen saver ] \n'
                                                    b'balls = 0x0A\nSound="0o7"\nIncSquad=-0b1\n[KELVR SCREEN SAVER]\n'
                                                    b'Stretch=1'))
write('ini', 'empty', ini(2, 1, b'', b''))

for name, line in [('fullscreen', b'"C:\\Program Files\\Kelvarrow.scr" /s'), ('preview', b'kelvarrow.scr /p 12'),
                   ('preview_dash', b'x -l 1234'), ('config', b'x /c:1234'), ('none', b'x'),
                   ('password', b'x /a 1234'), ('unknown', b'x /q')]:
    write('cmdline', name, line)

texts = os.path.join(here, '..', 'resources', 'text')


def text(name):
    with open(os.path.join(texts, name + '.txt'), 'rb') as source:
        return source.read()


write('quiz', 'questions', text('QUESTIONDATA'))
write('quiz', 'short', text('QUESTIONDATA')[:3000])
write('squad', 'squad', text('SQUADDATA'))
for page in ['FIXTURESDATA', 'LEAGUERECORDSDATA', 'SCORERSDATA', 'MANAGERSDATA']:
    write('records', page.lower(), bytes([0]) + text(page))


def bitmap_file(width, height):
    table = bytearray(b''.join(bytes([i, 255 - i, i // 2, 0]) for i in range(256)))
    table[0:4] = bytes(4)
    table[250 * 4:251 * 4] = bytes([0, 255, 0, 0])
    table[255 * 4:256 * 4] = bytes([255, 255, 255, 0])
    pixels = bytes((x * 7 + y * 3) % 256 for y in range(height) for x in range(width))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    body = info + bytes(table) + pixels
    return b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, 14 + 40 + 1024) + body


def byte_run_picture(width, height):
    line = bytearray([0])
    left = width
    while left > 0:
        run = min(left, 127)
        line += bytes([run, (left * 5) % 256])
        left -= run
    return bytes(line) * height


def kick(frames):
    first = frame([chunk(18, bytes(12)), chunk(4, struct.pack('<H', 1) + bytes([0, 0]) + bytes(range(256)) * 3),
                   chunk(15, byte_run_picture(320, 240))])
    change = frame([chunk(7, struct.pack('<HH', 1, 0xFFF6) + struct.pack('<H', 1) + bytes([4, 0xFE, 9, 10]))])
    data = bytearray(flic(320, 240, [prefix, first] + [change] * frames))
    data[6:8] = struct.pack('<H', frames)  # the last change is the ring frame
    return bytes(data)


write('checks', 'goal', b'GOALFLIC.flc\0' + kick(3))
write('checks', 'escmess', b'ESCMESS.bmp\0' + bitmap_file(368, 24))
write('checks', 'questions', b'QUESTIONDATA.txt\0' + text('QUESTIONDATA'))
write('checks', 'squad', b'SQUADDATA.txt\0' + text('SQUADDATA'))
for page in ['FIXTURESDATA', 'LEAGUERECORDSDATA', 'SCORERSDATA', 'MANAGERSDATA']:
    write('checks', page.lower(), page.encode() + b'.txt\0' + text(page))
