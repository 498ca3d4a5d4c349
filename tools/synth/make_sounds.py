#!/usr/bin/env python3
"""Synthesises the game's music loops and sound effects into content/Sounds/*.wav.

Standard library only (wave, struct, math). Mono, 22050 Hz, 16-bit. Run from anywhere:
    python3 tools/synth/make_sounds.py
Music loops wrap every note's tail around to the start of the buffer, so the last
sample flows into the first and the loop has no seam. Each file's length and peak
level are printed and checked (no clipping, under 800 KB).
"""
import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.85  # about -1.4 dBFS: loud enough, never clipping
MAX_BYTES = 800 * 1000

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "Sounds")

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C5', 'F#4', 'Bb3' -> MIDI note number."""
    n = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        n -= 1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def hz(note):
    if isinstance(note, str):
        note = midi(note)
    return 440.0 * 2 ** ((note - 69) / 12.0)


class Track:
    """A mono sample buffer. A looping track wraps writes past its end to its start."""

    def __init__(self, seconds, loop):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n
        self.loop = loop

    def partial(self, t0, freq, amp, decay, attack=0.004, hold=None, release=0.08, phase=0.0):
        """Adds amp * envelope * sin(2 pi freq t) starting at t0 seconds.

        The envelope rises linearly over attack, then decays as exp(-decay t); with hold
        set, it is cut off by a linear release after hold seconds."""
        if freq * 2 >= RATE:
            return
        start = int(round(t0 * RATE))
        life = math.log(max(amp, 1e-9) / 1e-5) / max(decay, 1e-3)
        if hold is not None:
            life = min(life, hold + release)
        count = int(life * RATE) + 1
        w = 2 * math.pi * freq / RATE
        # sine by recurrence: s[k+1] = 2 cos(w) s[k] - s[k-1]
        c2 = 2 * math.cos(w)
        s_prev = math.sin(phase - w)
        s_cur = math.sin(phase)
        g = math.exp(-decay / RATE)
        env = amp
        att = max(1, int(attack * RATE))
        rel_start = int(hold * RATE) if hold is not None else None
        rel_len = max(1, int(release * RATE))
        buf, n, loop = self.buf, self.n, self.loop
        for k in range(count):
            e = env
            if k < att:
                e *= k / att
            if rel_start is not None and k >= rel_start:
                e *= max(0.0, 1.0 - (k - rel_start) / rel_len)
            i = start + k
            if i >= n:
                if not loop:
                    break
                i %= n
            buf[i] += e * s_cur
            s_prev, s_cur = s_cur, c2 * s_cur - s_prev
            env *= g

    def glide(self, t0, f0, f1, seconds, amp, decay, attack=0.002):
        """A sine whose pitch slides exponentially from f0 to f1 (bubbles and pops)."""
        start = int(round(t0 * RATE))
        count = int(seconds * RATE)
        ph = 0.0
        for k in range(count):
            t = k / RATE
            f = f0 * (f1 / f0) ** min(1.0, t / seconds)
            ph += 2 * math.pi * f / RATE
            e = amp * math.exp(-decay * t) * min(1.0, k / max(1, attack * RATE))
            # a short fade at the very end so the tone never stops on a step
            e *= min(1.0, (count - k) / (0.004 * RATE))
            self._put(start + k, e * math.sin(ph))

    def noise(self, t0, seconds, amp, decay, seed, smooth=0.5):
        """A burst of softened noise (ticks and shakers)."""
        rnd = random.Random(seed)
        start = int(round(t0 * RATE))
        y = 0.0
        count = int(seconds * RATE)
        for k in range(count):
            y = y * smooth + (rnd.uniform(-1, 1)) * (1 - smooth)
            e = amp * math.exp(-decay * k / RATE) * min(1.0, (count - k) / (0.003 * RATE), (k + 1) / (0.001 * RATE))
            self._put(start + k, e * y)

    def _put(self, i, v):
        if i >= self.n:
            if not self.loop:
                return
            i %= self.n
        self.buf[i] += v


# ---------------------------------------------------------------- instruments


def marimba(tr, t, note, vel=1.0):
    f = hz(note)
    tr.partial(t, f, 0.50 * vel, 4.0, attack=0.002)
    tr.partial(t, f * 3.93, 0.12 * vel, 14.0, attack=0.001)
    tr.partial(t, f * 9.2, 0.03 * vel, 30.0, attack=0.001)
    tr.partial(t, f * 2.0, 0.06 * vel, 8.0, attack=0.002)


def bell(tr, t, note, vel=1.0):
    f = hz(note)
    tr.partial(t, f, 0.32 * vel, 1.8, attack=0.002)
    tr.partial(t, f * 2.0, 0.14 * vel, 2.6, attack=0.002)
    tr.partial(t, f * 3.01, 0.06 * vel, 4.0, attack=0.001)
    tr.partial(t, f * 4.2, 0.04 * vel, 6.0, attack=0.001)


def pad(tr, t, notes, seconds, vel=1.0):
    """A soft sustained chord: slow attack, gentle release, a slight chorus."""
    for note in notes:
        f = hz(note)
        for detune, a in ((0.998, 0.5), (1.002, 0.5)):
            tr.partial(t, f * detune, 0.05 * vel * a, 0.25, attack=0.35, hold=seconds, release=0.6)
        tr.partial(t, f * 2, 0.012 * vel, 0.4, attack=0.4, hold=seconds, release=0.5)


def bass(tr, t, note, seconds, vel=1.0):
    f = hz(note)
    tr.partial(t, f, 0.36 * vel, 3.0, attack=0.006, hold=seconds, release=0.06)
    tr.partial(t, f * 2, 0.08 * vel, 6.0, attack=0.004, hold=seconds, release=0.05)


def pluck(tr, t, note, vel=1.0):
    """Pizzicato: bright and short."""
    f = hz(note)
    tr.partial(t, f, 0.38 * vel, 9.0, attack=0.002)
    tr.partial(t, f * 2, 0.16 * vel, 14.0, attack=0.001)
    tr.partial(t, f * 3, 0.07 * vel, 20.0, attack=0.001)


def bubble(tr, t, f0, vel=1.0):
    tr.glide(t, f0, f0 * 2.2, 0.09, 0.16 * vel, 18.0)


def tick(tr, t, seed, vel=1.0):
    tr.noise(t, 0.05, 0.10 * vel, 70.0, seed, smooth=0.2)


# ---------------------------------------------------------------- writing and checking


def finish(tr, name, level=PEAK):
    """Scales the track so its peak is level, writes it and checks the file."""
    peak = max(abs(v) for v in tr.buf) or 1.0
    k = level / peak
    frames = struct.pack("<%dh" % tr.n, *(int(round(max(-1.0, min(1.0, v * k)) * 32767)) for v in tr.buf))
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".wav")
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)
    check(path, tr.loop)


def check(path, loop):
    with wave.open(path, "rb") as w:
        assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 2, RATE), path
        n = w.getnframes()
        data = struct.unpack("<%dh" % n, w.readframes(n))
    size = os.path.getsize(path)
    peak = max(abs(v) for v in data) / 32767.0
    clipped = sum(1 for v in data if abs(v) >= 32767)
    rms = math.sqrt(sum(v * v for v in data) / n) / 32767.0
    problems = []
    if size > MAX_BYTES:
        problems.append("larger than %d bytes" % MAX_BYTES)
    if clipped:
        problems.append("%d clipped samples" % clipped)
    if peak < 0.3:
        problems.append("too quiet")
    if not loop and abs(data[-1]) > 64:
        problems.append("does not end in silence")
    print("%-22s %6.2f s  %7d bytes  peak %5.1f dBFS  rms %5.1f dBFS  %s" % (
        os.path.relpath(path, ROOT), n / RATE, size, 20 * math.log10(peak), 20 * math.log10(max(rms, 1e-9)),
        "ok" if not problems else "PROBLEM: " + ", ".join(problems)))
    if problems:
        raise SystemExit(1)


# ---------------------------------------------------------------- pieces


def seq(tr, start, beat, notes, voice, vel=1.0):
    """Plays (note, beats) pairs one after another; None is a rest. Returns the end time."""
    t = start
    for note, beats in notes:
        if note is not None:
            voice(tr, t, note, vel)
        t += beats * beat
    return t


def main_menu():
    beat = 0.5  # 120 beats a minute, eight bars of four: 16 s
    tr = Track(16.0, loop=True)
    chords = [
        ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
        ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
    ]
    melody = [
        [("E5", .5), ("G5", .5), ("C6", 1), ("B5", .5), ("A5", .5), ("G5", 1)],
        [("A5", 1), ("E5", .5), ("A5", .5), ("C6", 1), ("A5", 1)],
        [("F5", .5), ("A5", .5), ("C6", 1), ("D6", .5), ("C6", .5), ("A5", 1)],
        [("G5", 1.5), ("F5", .5), ("E5", 1), ("D5", 1)],
        [("E5", .5), ("G5", .5), ("C6", 1), ("E6", .5), ("D6", .5), ("C6", 1)],
        [("A5", .5), ("C6", .5), ("E6", 1), ("D6", .5), ("C6", .5), ("A5", 1)],
        [("F5", 1), ("A5", .5), ("C6", .5), ("D6", 1), ("C6", 1)],
        [("B5", 1), ("D6", 1), ("G5", 1), (None, 1)],
    ]
    for bar, ((root, triad), tune) in enumerate(zip(chords, melody)):
        t = bar * 4 * beat
        pad(tr, t, triad, 4 * beat - 0.1, 0.9)
        bass(tr, t, root, 1.6 * beat, 0.9)
        bass(tr, t + 2 * beat, root, 1.6 * beat, 0.7)
        # a rolling arpeggio under the tune
        arp = [triad[0], triad[1], triad[2], triad[1]] * 2
        for k, note in enumerate(arp):
            marimba(tr, t + k * beat / 2, note, 0.35 if k % 2 else 0.45)
        seq(tr, t, beat, tune, marimba, 0.9)
    # little bell answers at the end of each phrase
    for t0 in (3.5 * 4 * beat, 7.5 * 4 * beat):
        seq(tr, t0 * 1.0, beat / 4, [("G6", 1), ("C7", 1), ("E7", 1), ("G7", 1)], bell, 0.25)
    finish(tr, "MainManu")


def spa():
    beat = 60 / 64.0  # slow and calm: four bars of four at 64 a minute, 15 s
    tr = Track(16 * beat, loop=True)
    chords = [["F3", "A3", "C4", "E4"], ["E3", "G3", "B3", "D4"], ["D3", "F3", "A3", "C4"], ["C3", "E3", "G3", "B3"]]
    roots = ["F2", "E2", "D2", "C2"]
    tunes = [
        [("A5", 2), ("C6", 1), ("E6", 1)],
        [("D6", 3), ("B5", 1)],
        [("C6", 1.5), ("A5", .5), ("F5", 2)],
        [("G5", 2), ("E5", 1), (None, 1)],
    ]
    for bar in range(4):
        t = bar * 4 * beat
        pad(tr, t, chords[bar], 4 * beat - 0.2, 1.4)
        bass(tr, t, roots[bar], 3 * beat, 0.55)
        for k, note in enumerate(chords[bar] + chords[bar][2:0:-1]):
            bell(tr, t + k * beat * 4 / 6, note[:-1] + str(int(note[-1]) + 1), 0.22)
        seq(tr, t, beat, tunes[bar], bell, 0.8)
    # bubbles rising now and then
    rnd = random.Random(3)
    t = 0.3
    while t < 16 * beat - 0.2:
        bubble(tr, t, rnd.uniform(500, 900), rnd.uniform(0.5, 1.0))
        t += rnd.choice([0.35, 0.6, 0.9, 1.3])
    finish(tr, "spa")


def salon():
    beat = 60 / 138.0  # playful: eight bars of four at 138 a minute, about 13.9 s
    tr = Track(32 * beat, loop=True)
    chords = [("G2", ["G3", "B3", "D4"]), ("E2", ["E3", "G3", "B3"]), ("A2", ["A3", "C4", "E4"]), ("D2", ["D3", "F#3", "A3"])] * 2
    tunes = [
        [("D5", .5), ("G5", .5), ("B5", .5), ("G5", .5), ("A5", .5), ("B5", .5), ("D6", 1)],
        [("E6", .5), ("D6", .5), ("B5", .5), ("G5", .5), ("B5", 1), ("E5", 1)],
        [("C6", .5), ("E6", .5), ("C6", .5), ("A5", .5), ("B5", .5), ("C6", .5), ("E6", 1)],
        [("D6", 1), ("F#5", .5), ("A5", .5), ("D6", 1.5), (None, .5)],
        [("B5", .5), ("D6", .5), ("G6", 1), ("F#6", .5), ("E6", .5), ("D6", 1)],
        [("E6", .5), ("G6", .5), ("E6", .5), ("B5", .5), ("G5", 1), ("B5", 1)],
        [("A5", .5), ("C6", .5), ("E6", .5), ("C6", .5), ("A5", .5), ("G5", .5), ("A5", 1)],
        [("F#5", 1), ("A5", 1), ("D6", .5), ("C6", .5), ("A5", 1)],
    ]
    for bar, ((root, triad), tune) in enumerate(zip(chords, tunes)):
        t = bar * 4 * beat
        for k in range(4):
            bass(tr, t + k * beat, root if k % 2 == 0 else triad[2][:-1] + "2", 0.35 * beat, 0.8)
            for note in triad:  # chords on the off-beats
                pluck(tr, t + (k + 0.5) * beat, note, 0.28)
        seq(tr, t, beat, tune, pluck, 0.85)
        seq(tr, t, beat, tune, marimba, 0.35)
    finish(tr, "salon")


def dressup():
    beat = 60 / 128.0  # bouncy: eight bars of four at 128 a minute, 15 s
    tr = Track(32 * beat, loop=True)
    chords = [("F2", ["F3", "A3", "C4"]), ("Bb2", ["Bb3", "D4", "F4"]), ("C3", ["C4", "E4", "G4"]), ("F2", ["F3", "A3", "C4"]),
              ("D2", ["D3", "F3", "A3"]), ("Bb2", ["Bb3", "D4", "F4"]), ("G2", ["G3", "Bb3", "D4"]), ("C3", ["C4", "E4", "G4"])]
    tunes = [
        [("C6", .5), ("A5", .5), ("C6", .5), ("F6", .5), ("E6", .5), ("F6", .5), ("A5", 1)],
        [("Bb5", .5), ("D6", .5), ("F6", 1), ("D6", .5), ("Bb5", .5), ("D6", 1)],
        [("C6", .5), ("E6", .5), ("G6", .5), ("E6", .5), ("C6", 1), ("G5", 1)],
        [("A5", .5), ("C6", .5), ("F6", 1), ("C6", 1), (None, 1)],
        [("D6", .5), ("F6", .5), ("A6", 1), ("F6", .5), ("D6", .5), ("A5", 1)],
        [("Bb5", 1), ("D6", .5), ("F6", .5), ("D6", 1), ("Bb5", 1)],
        [("G5", .5), ("Bb5", .5), ("D6", .5), ("G6", .5), ("F6", .5), ("D6", .5), ("Bb5", 1)],
        [("C6", 1), ("E6", 1), ("G6", .5), ("E6", .5), ("C6", 1)],
    ]
    seed = 0
    for bar, ((root, triad), tune) in enumerate(zip(chords, tunes)):
        t = bar * 4 * beat
        for k in range(4):
            # oom-pah: root on the beat, octave up on the off-beat
            bass(tr, t + k * beat, root, 0.4 * beat, 0.9)
            bass(tr, t + (k + 0.5) * beat, root[:-1] + str(int(root[-1]) + 1), 0.3 * beat, 0.45)
            seed += 1
            tick(tr, t + (k + 0.5) * beat, seed, 0.8)
            if k % 2 == 1:
                for note in triad:
                    marimba(tr, t + k * beat, note, 0.3)
        seq(tr, t, beat, tune, marimba, 1.0)
        seq(tr, t, beat, tune, bell, 0.15)
    finish(tr, "dressup")


def click():
    tr = Track(0.08, loop=False)
    tr.glide(0.0, 1400, 520, 0.07, 0.8, 60.0, attack=0.0015)
    tr.noise(0.0, 0.006, 0.25, 300.0, seed=1, smooth=0.3)
    finish(tr, "click", 0.55)  # a soft tap, quieter than the music


def pop():
    tr = Track(0.16, loop=False)
    tr.glide(0.0, 320, 1100, 0.12, 0.9, 22.0, attack=0.002)
    tr.glide(0.005, 640, 2200, 0.06, 0.2, 40.0, attack=0.002)
    finish(tr, "pop", 0.6)


def sparkle():
    tr = Track(1.0, loop=False)
    for k, note in enumerate(["C6", "E6", "G6", "C7", "E7", "G7"]):
        bell(tr, 0.05 * k, note, 0.9 - 0.08 * k)
    for k, note in enumerate(["C8", "G7", "E8"]):
        tr.partial(0.12 + 0.11 * k, hz(note), 0.05, 9.0, attack=0.002)
    # fade the last tenth of a second so the twinkle ends in silence
    n = tr.n
    fade = int(0.1 * RATE)
    for i in range(n - fade, n):
        tr.buf[i] *= (n - i) / fade
    finish(tr, "sparkle", 0.6)


def clock():
    """Tick-tock for the cucumber clock: two ticks a second, the tock a little lower (a loop)."""
    tr = Track(1.0, loop=True)
    for k, f in enumerate((2600, 1900)):
        t = 0.5 * k
        tr.noise(t, 0.03, 0.5, 120.0, seed=20 + k, smooth=0.15)
        tr.partial(t, f, 0.35, 70.0, attack=0.0008)
        tr.partial(t, f * 0.5, 0.2, 50.0, attack=0.001)
    finish(tr, "clock", 0.5)


def pimple():
    """A soft squishy pop for a cleaned pimple."""
    tr = Track(0.2, loop=False)
    tr.glide(0.0, 900, 240, 0.09, 0.8, 30.0, attack=0.002)
    tr.glide(0.03, 420, 1500, 0.08, 0.4, 35.0, attack=0.002)
    tr.noise(0.0, 0.02, 0.2, 150.0, seed=31, smooth=0.5)
    finish(tr, "pimple", 0.6)


def kiss():
    """The lips' "mwah": a hummed m, a soft smack, and a small twinkle."""
    tr = Track(0.6, loop=False)
    for h, a in ((1, 0.32), (2, 0.12), (3, 0.05)):
        tr.partial(0.0, 196 * h, a, 9.0, attack=0.03, hold=0.1, release=0.04)
    tr.glide(0.12, 1100, 260, 0.06, 0.75, 30.0, attack=0.001)
    tr.noise(0.12, 0.025, 0.35, 120.0, seed=7, smooth=0.55)
    bell(tr, 0.2, "E7", 0.35)
    bell(tr, 0.26, "B7", 0.25)
    n = tr.n
    fade = int(0.12 * RATE)
    for i in range(n - fade, n):
        tr.buf[i] *= (n - i) / fade
    finish(tr, "kiss", 0.6)


def check_wrap():
    """A loop must sound exactly like the middle of the same bar played over and over:
    every tail that rings past the end, however long, comes back at the start."""
    period = 0.5
    loop = Track(period, loop=True)
    marimba(loop, 0.4, "C4")
    repeated = Track(period * 10, loop=False)
    for rep in range(10):
        marimba(repeated, 0.4 + rep * period, "C4")
    n = loop.n
    steady = repeated.buf[8 * n : 9 * n]  # by now every earlier tail has died away
    err = max(abs(a - b) for a, b in zip(steady, loop.buf))
    if err > 1e-6:
        raise SystemExit("loop wrap is wrong: differs from the repeated bar by %g" % err)


def main():
    check_wrap()
    main_menu()
    spa()
    salon()
    dressup()
    click()
    pop()
    sparkle()
    clock()
    pimple()
    kiss()


if __name__ == "__main__":
    main()
