#!/usr/bin/env python3
"""Writes the About box's tune: an Extended Module (XM) of our own.

A short melody in D minor over four bars a pattern, with six synthesised instruments (a
flute-like lead, a plucked arpeggio, a bass, and kick, snare and hi-hat drums). Every sample
is computed here; nothing is read. The output is deterministic: the test runs this script
again and compares the bytes with the committed file.

    python3 devtools/generators/gen_about_tune.py [OUT.xm]   # default tools/resources/about_tune.xm
"""

import math
import os
import struct
import sys

# ---------------------------------------------------------------------------------------------
# Samples

CYCLE = 256            # samples of one cycle of a tonal instrument
TONAL_RELATIVE = 36    # CYCLE samples at 8363 Hz, three octaves up: C-4 plays middle C
TONAL_FINETUNE = 3     # the last fraction of a semitone
DRUM_RATE = 8363 * 4   # drum samples are made at this rate and played at C-4
DRUM_RELATIVE = 24


def additive_cycle(harmonics):
    """One cycle of CYCLE samples from (harmonic number, amplitude) pairs, peak 0.9."""
    values = []
    for i in range(CYCLE):
        t = 2.0 * math.pi * i / CYCLE
        values.append(sum(a * math.sin(n * t) for n, a in harmonics))
    peak = max(abs(v) for v in values) or 1.0
    return [0.9 * v / peak for v in values]


def lead_wave():
    return additive_cycle([(1, 1.0), (2, 0.28), (3, 0.14), (4, 0.05)])


def pluck_wave():
    # A band-limited pulse of a quarter duty cycle.
    return additive_cycle([(n, math.sin(math.pi * n / 4) / n) for n in range(1, 16)])


def bass_wave():
    # A softened saw: the upper harmonics fall off faster than 1/n.
    return additive_cycle([(n, 1.0 / (n ** 1.4)) for n in range(1, 10)])


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) / float(1 << 22) - 1.0


def kick_wave():
    n = int(DRUM_RATE * 0.32)
    out, phase = [], 0.0
    for i in range(n):
        t = i / DRUM_RATE
        freq = 45.0 + 115.0 * math.exp(-t * 28.0)
        phase += 2.0 * math.pi * freq / DRUM_RATE
        click = 0.25 * math.exp(-t * 400.0)
        out.append((math.sin(phase) + click) * math.exp(-t * 9.0) * 0.95)
    return out


def snare_wave():
    n = int(DRUM_RATE * 0.24)
    noise, out, low = Noise(7), [], 0.0
    for i in range(n):
        t = i / DRUM_RATE
        raw = noise.next()
        low += 0.35 * (raw - low)          # takes the harshest top off the noise
        body = math.sin(2.0 * math.pi * 185.0 * t) * math.exp(-t * 30.0)
        out.append((0.7 * low * math.exp(-t * 14.0) + 0.45 * body) * 0.9)
    return out


def hihat_wave():
    n = int(DRUM_RATE * 0.07)
    noise, out, prev = Noise(99), [], 0.0
    for i in range(n):
        t = i / DRUM_RATE
        raw = noise.next()
        high = raw - prev                  # keeps the top of the noise
        prev = raw
        out.append(0.5 * high * math.exp(-t * 60.0))
    return out


def pcm16(values):
    return [max(-32767, min(32767, int(round(v * 32767)))) for v in values]


def delta16(samples):
    out, prev = bytearray(), 0
    for s in samples:
        d = (s - prev) & 0xFFFF
        out += struct.pack('<H', d)
        prev = s
    return bytes(out)


# ---------------------------------------------------------------------------------------------
# Instruments

def pad(text, size):
    data = text.encode('ascii')[:size]
    return data + b'\0' * (size - len(data))


def envelope(points):
    data = b''.join(struct.pack('<HH', x, y) for x, y in points)
    return data + b'\0' * (48 - len(data))


def instrument(name, wave, *, loop, relative, finetune, volume, panning, vol_env,
               sustain=None, fadeout=0, vibrato=(0, 0, 0, 0)):
    samples = pcm16(wave)
    data = delta16(samples)
    head = struct.pack('<I', 263) + pad(name, 22) + b'\0' + struct.pack('<H', 1)
    head += struct.pack('<I', 40)              # sample header size
    head += b'\0' * 96                          # every note plays sample 0
    head += envelope(vol_env) + envelope([])
    head += bytes([len(vol_env), 0])
    head += bytes([sustain or 0, 0, 0])         # volume sustain, loop start, loop end
    head += bytes([0, 0, 0])                    # panning sustain, loop start, loop end
    vol_type = 1 | (2 if sustain is not None else 0)
    head += bytes([vol_type, 0])
    head += bytes(vibrato)                      # type, sweep, depth, rate
    head += struct.pack('<H', fadeout)
    head += b'\0' * 22
    assert len(head) == 263
    length = len(data)
    loop_start, loop_length = (0, length) if loop else (0, 0)
    sample = struct.pack('<III', length, loop_start, loop_length)
    sample += struct.pack('<BbBBbB', volume, finetune, (1 if loop else 0) | 0x10, panning, relative, 0)
    sample += pad(name, 22)
    assert len(sample) == 40
    return head + sample + data


LEAD, PLUCK, BASS, KICK, SNARE, HAT = 1, 2, 3, 4, 5, 6


def instruments():
    tonal = dict(loop=True, relative=TONAL_RELATIVE, finetune=TONAL_FINETUNE)
    drum = dict(loop=False, relative=DRUM_RELATIVE, finetune=0, vol_env=[(0, 64), (1, 64)])
    return [
        instrument('flauta', lead_wave(), volume=48, panning=128,
                   vol_env=[(0, 0), (3, 64), (14, 46), (40, 40)], sustain=3, fadeout=1800,
                   vibrato=(0, 24, 3, 10), **tonal),
        instrument('dedilhado', pluck_wave(), volume=30, panning=176,
                   vol_env=[(0, 64), (4, 38), (14, 14), (30, 0)], **tonal),
        instrument('baixo', bass_wave(), volume=52, panning=120,
                   vol_env=[(0, 64), (6, 50), (16, 36)], sustain=2, fadeout=3000, **tonal),
        instrument('bombo', kick_wave(), volume=60, panning=128, **drum),
        instrument('tarola', snare_wave(), volume=40, panning=140, **drum),
        instrument('prato', hihat_wave(), volume=26, panning=96, **drum),
    ]


# ---------------------------------------------------------------------------------------------
# The score. Notes are written as "D5", "A#4" or "Bb4"; durations in rows (16 rows a bar).

CHANNELS = 6   # lead, arpeggio, bass, kick and snare, hi-hat, echo of the lead
ROWS = 64
KEY_OFF = 97
SEMITONES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def note(name):
    base = SEMITONES[name[0]]
    rest = name[1:]
    if rest[0] == '#':
        base, rest = base + 1, rest[1:]
    elif rest[0] == 'b':
        base, rest = base - 1, rest[1:]
    return int(rest) * 12 + base + 1


MELODIES = [
    # Theme.
    'A4:2 D5:2 F5:4 E5:2 D5:2 C5:2 D5:2 | F5:6 D5:2 Bb4:4 D5:4 | '
    'C5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2 | G5:6 E5:2 C5:8',
    # The theme answered, ending on the dominant.
    'A4:2 D5:2 F5:4 E5:2 D5:2 C5:2 D5:2 | F5:4 G5:2 F5:2 D5:4 Bb4:4 | '
    'C5:2 E5:2 G5:4 F5:2 E5:2 D5:2 E5:2 | C#5:4 E5:4 A5:8',
    # Bridge.
    'Bb5:4 A5:2 G5:2 D5:8 | F5:4 E5:2 D5:2 A4:8 | '
    'D5:2 F5:2 Bb5:4 A5:2 G5:2 F5:2 D5:2 | E5:4 C#5:4 A4:4 off:4',
]

# Each bar's chord: root for the bass, and the arpeggio's tones.
CHORDS = {
    'Dm': ('D2', ['D4', 'F4', 'A4', 'D5']),
    'Bb': ('Bb1', ['Bb3', 'D4', 'F4', 'Bb4']),
    'F': ('F2', ['F3', 'A3', 'C4', 'F4']),
    'C': ('C2', ['C4', 'E4', 'G4', 'C5']),
    'A': ('A1', ['A3', 'C#4', 'E4', 'A4']),
    'Gm': ('G1', ['G3', 'Bb3', 'D4', 'G4']),
}
PROGRESSIONS = [['Dm', 'Bb', 'F', 'C'], ['Dm', 'Bb', 'C', 'A'], ['Gm', 'Dm', 'Bb', 'A']]
ORDER = [0, 1, 2, 1]


def empty_pattern():
    return [[None] * CHANNELS for _ in range(ROWS)]


def put(pat, row, channel, n, ins, vol=None, fx=0, param=0):
    pat[row][channel] = (n, ins, vol, fx, param)


def lead_events(melody):
    row, events = 0, []
    for bar in melody.split('|'):
        for item in bar.split():
            name, length = item.split(':')
            events.append((row, KEY_OFF if name == 'off' else note(name)))
            row += int(length)
    assert row == ROWS, melody
    return events


def pattern(index):
    pat = empty_pattern()
    bridge = index == 2
    for row, n in lead_events(MELODIES[index]):
        put(pat, row, 0, n, 0 if n == KEY_OFF else LEAD, 0x10 + 56 if n != KEY_OFF else None)
        echo = row + 3
        if echo < ROWS:
            put(pat, echo, 5, n, 0 if n == KEY_OFF else LEAD, 0x10 + 18 if n != KEY_OFF else None)
    # The echo sits to the left; the panning is set again at each pattern's start.
    if pat[0][5] is None:
        put(pat, 0, 5, 0, 0, None, 0x08, 0x50)
    else:
        n, ins, vol, _, _ = pat[0][5]
        put(pat, 0, 5, n, ins, vol, 0x08, 0x50)
    for bar, chord in enumerate(PROGRESSIONS[index]):
        root, tones = CHORDS[chord]
        base = bar * 16
        up_down = tones + tones[2:0:-1]
        for step in range(8):
            put(pat, base + 2 * step, 1, note(up_down[step % len(up_down)]), PLUCK, 0x10 + 34)
        r = note(root)
        fifth = r + 7
        bass_line = [r, r, r + 12, r, fifth, r, r + 12, r] if not bridge else [r, 0, r + 12, 0, fifth, 0, r, r + 12]
        for step, n in enumerate(bass_line):
            if n:
                put(pat, base + 2 * step, 2, n, BASS, 0x10 + 60)
        kicks = (0, 8, 14) if not bridge else (0, 10)
        snares = (4, 12) if not bridge else (8,)
        for k in kicks:
            put(pat, base + k, 3, note('C4'), KICK, 0x10 + 64)
        for s in snares:
            put(pat, base + s, 3, note('C4'), SNARE, 0x10 + 52)
        for h in range(0, 16, 2):
            put(pat, base + h, 4, note('C4'), HAT, 0x10 + (40 if h % 4 == 2 else 22))
    return pat


def pack_pattern(pat):
    data = bytearray()
    for row in pat:
        for cell in row:
            if cell is None:
                data.append(0x80)
                continue
            n, ins, vol, fx, param = cell
            flags, body = 0x80, bytearray()
            if n:
                flags |= 1
                body.append(n)
            if ins:
                flags |= 2
                body.append(ins)
            if vol is not None:
                flags |= 4
                body.append(vol)
            if fx:
                flags |= 8
                body.append(fx)
            if param:
                flags |= 16
                body.append(param)
            data.append(flags)
            data += body
    return struct.pack('<IBHH', 9, 0, ROWS, len(data)) + bytes(data)


# ---------------------------------------------------------------------------------------------
# The module

def module():
    patterns = [pattern(i) for i in range(len(MELODIES))]
    ins = instruments()
    head = b'Extended Module: ' + pad('Corvelo - Acerca', 20) + b'\x1a' + pad('corvelo generator', 20)
    head += struct.pack('<H', 0x0104)
    order = bytes(ORDER) + b'\0' * (256 - len(ORDER))
    head += struct.pack('<IHHHHHHHH', 20 + 256, len(ORDER), 0, CHANNELS, len(patterns), len(ins),
                        1, 6, 120)
    head += order
    return head + b''.join(pack_pattern(p) for p in patterns) + b''.join(ins)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'tools', 'resources', 'about_tune.xm')
    if os.path.isdir(out):
        out = os.path.join(out, 'about_tune.xm')
    with open(out, 'wb') as f:
        f.write(module())


if __name__ == '__main__':
    main()
