#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Synthesises the game's five sound cues into data/ (or the folder given): 16-bit mono WAV at 44.1 kHz, each brought
to one integrated loudness with its true peak kept below full scale.

Usage: tools/make_cues.py [folder]
Only the standard library is used, and the noise comes from fixed seeds, so every run writes the same files.

The game has no volume setting of its own, so the cues must sit at one level beside each other and beside what else
the desktop plays: -18 LUFS integrated (ITU-R BS.1770), the level common for the effects of games played on a desktop
or a handheld's speakers, some 4 LU under music streamed at -14 LUFS, so a cue is clearly heard without standing out
as a blast, and with room under full scale for a bell's strike. Loudness is measured as a loudness meter would on the
cue followed by a second of silence: BS.1770 gates out what it cannot fill with 400 ms blocks, and a cue shorter
than that would otherwise not be measured at all.
"""
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 44100
TARGET_LUFS = -18.0
# What a meter may read at most: -1 dBTP. The cues are written with half a decibel to spare, for meters that
# estimate the peaks between samples a little differently (ffmpeg's, for one, measures at 192 kHz after resampling
# to 48 kHz).
MAX_TRUE_PEAK_DBTP = -1.5


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(track, sound, at_seconds, gain=1.0):
    start = int(round(at_seconds * RATE))
    needed = start + len(sound)
    if needed > len(track):
        track.extend([0.0] * (needed - len(track)))
    for i, s in enumerate(sound):
        track[start + i] += gain * s


def bell(freq, seconds, decay, partials=((1.0, 1.0), (2.0, 0.5), (3.0, 0.25), (4.2, 0.12))):
    """A struck, bright tone: a few partials dying away at their own rates, cut off by a short release."""
    out = []
    total = int(seconds * RATE)
    attack = int(0.003 * RATE)
    release = int(0.02 * RATE)
    for i in range(total):
        t = i / RATE
        v = 0.0
        for ratio, amp in partials:
            v += amp * math.exp(-t * decay * ratio) * math.sin(2 * math.pi * freq * ratio * t)
        if i < attack:
            v *= i / attack
        if i >= total - release:
            v *= (total - i) / release
        out.append(v)
    return out


class BandPass:
    """A two-pole band-pass (the usual biquad, constant peak gain)."""

    def __init__(self, centre, q):
        self.tune(centre, q)
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def tune(self, centre, q):
        """Moves the band, keeping what the filter holds so a sweep stays smooth."""
        w = 2 * math.pi * centre / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def fade(track, in_seconds, out_seconds):
    n_in = max(1, int(in_seconds * RATE))
    n_out = max(1, int(out_seconds * RATE))
    for i in range(min(n_in, len(track))):
        track[i] *= i / n_in
    for i in range(min(n_out, len(track))):
        track[-1 - i] *= i / n_out
    return track


def note(name):
    """Equal-tempered frequency of a note such as "C5" or "F#4"."""
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    steps = {n: i - 9 for i, n in enumerate(names)}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((steps[pitch] + 12 * (octave - 4)) / 12)


def startup_jingle():
    """A rising major arpeggio that lands on a held major chord."""
    track = silence(2.1)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(track, bell(note(name), 0.5, 6.0), 0.13 * k)
    chord_at = 0.55
    for name, gain in [("C5", 0.7), ("E5", 0.6), ("G5", 0.6), ("C6", 0.8), ("E6", 0.35)]:
        mix_into(track, bell(note(name), 1.5, 2.2), chord_at, gain)
    return fade(track[: int(2.1 * RATE)], 0.003, 0.25)


def new_puzzle_chime():
    """A short rising whoosh of filtered noise that ends on a two-note chime."""
    rng = random.Random(36)
    length = 1.2
    track = silence(length)
    whoosh_len = int(0.55 * RATE)
    f = BandPass(500, 2.5)
    for i in range(whoosh_len):
        progress = i / whoosh_len
        if i % 64 == 0:
            f.tune(500 + 3500 * progress ** 1.5, 2.5)
        swell = math.sin(math.pi * progress) ** 2
        track[i] = 0.9 * swell * f(rng.uniform(-1, 1))
    mix_into(track, bell(note("G6"), 0.75, 5.0), 0.40, 0.55)
    mix_into(track, bell(note("C7"), 0.75, 5.0), 0.50, 0.65)
    return fade(track[: int(length * RATE)], 0.003, 0.12)


def harmonics(freq, t, top, odd_only=False):
    """A band-limited sawtooth (or, with odd harmonics only, square) of the given fundamental: its partials up to
    `top` Hz, faded out towards it so that the edges come out rounded rather than ringing."""
    v = 0.0
    k = 1
    while k * freq < top:
        taper = math.cos(0.5 * math.pi * k * freq / top) ** 2
        v += taper * math.sin(2 * math.pi * k * freq * t) / k
        k += 2 if odd_only else 1
    return v


def buzzer():
    """A harsh low buzz: two detuned sawtooths that beat against each other over a square an octave below, driven into
    a soft saturation. Every wave is built from its partials up to 5 kHz, so no edge is a step, and the saturation
    rounds the top off instead of cutting it flat."""
    length = 0.6
    out = []
    smooth = math.exp(-2 * math.pi * 3500 / RATE)
    y = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        saw1 = harmonics(98.0, t, 5000) * 2 / math.pi
        saw2 = harmonics(103.5, t, 5000) * 2 / math.pi
        square = harmonics(49.0, t, 5000, odd_only=True) * 4 / math.pi
        v = 0.5 * saw1 + 0.5 * saw2 + 0.3 * square
        y = (1 - smooth) * math.tanh(1.2 * v) + smooth * y
        out.append(y)
    return fade(out, 0.008, 0.04)


def ding():
    """Two quick bright strikes, the second a fourth above the first."""
    track = silence(0.36)
    mix_into(track, bell(note("B5"), 0.36, 9.0), 0.0, 0.8)
    mix_into(track, bell(note("E6"), 0.27, 9.0), 0.09, 1.0)
    return fade(track[: int(0.36 * RATE)], 0.002, 0.06)


def crowd():
    """A crowd that breaks into applause and cheering, swells and dies down."""
    rng = random.Random(98)
    length = 2.3
    n = int(length * RATE)

    def swell(t):
        rise = min(1.0, t / 0.35)
        fall = 1.0 if t < 1.4 else max(0.0, 1 - (t - 1.4) / (length - 1.4))
        return rise * (0.55 + 0.45 * math.sin(math.pi * min(1.0, t / 1.4))) * fall

    track = [0.0] * n
    # The roar of many voices: noise through two vowel-like formants, breathing slowly.
    low, high = BandPass(650, 1.2), BandPass(1900, 1.5)
    for i in range(n):
        t = i / RATE
        x = rng.uniform(-1, 1)
        breath = 0.8 + 0.2 * math.sin(2 * math.pi * 3.1 * t) * math.sin(2 * math.pi * 0.7 * t)
        track[i] = 0.5 * swell(t) * breath * (low(x) + 0.6 * high(x))
    # Applause: hundreds of single claps, each a short bright burst, denser where the crowd is loudest.
    clap_len = int(0.012 * RATE)
    t = 0.0
    while t < length - 0.02:
        density = 40 + 900 * swell(t)
        t += rng.expovariate(density)
        start = int(t * RATE)
        f = BandPass(rng.uniform(900, 2600), 1.8)
        level = rng.uniform(0.3, 1.0) * swell(t)
        for k in range(min(clap_len, n - start)):
            track[start + k] += level * math.exp(-k / (0.0025 * RATE)) * f(rng.uniform(-1, 1)) * 3.0
    # A few voices whooping on top: gliding tones with a little vibrato.
    for _ in range(7):
        at = rng.uniform(0.15, 1.1)
        dur = rng.uniform(0.35, 0.6)
        base = rng.uniform(330, 620)
        phase = 0.0
        whoop = []
        for i in range(int(dur * RATE)):
            p = i / (dur * RATE)
            freq = base * (1 + 0.35 * math.sin(math.pi * p)) * (1 + 0.01 * math.sin(2 * math.pi * 6 * i / RATE))
            phase += 2 * math.pi * freq / RATE
            tone = math.sin(phase) + 0.4 * math.sin(2 * phase) + 0.2 * math.sin(3 * phase)
            whoop.append(0.05 * math.sin(math.pi * p) * tone)
        mix_into(track, whoop, at)
    return fade(track[:n], 0.01, 0.3)


def k_weighted(samples):
    """The signal through BS.1770's K-weighting at RATE: a high shelf of about +4 dB above 1.5 kHz (the head's effect),
    then a high-pass at 38 Hz. The two filters' coefficients follow from their analogue prototypes, as loudness meters
    derive them for any sample rate."""
    k = math.tan(math.pi * 1681.974450955533 / RATE)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0)
    shelf_a = (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / RATE)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    pass_b = (1.0, -2.0, 1.0)
    pass_a = (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    out = samples
    for b, a in ((shelf_b, shelf_a), (pass_b, pass_a)):
        x1 = x2 = y1 = y2 = 0.0
        filtered = []
        for x in out:
            y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2
            x2, x1, y2, y1 = x1, x, y1, y
            filtered.append(y)
        out = filtered
    return out


def integrated_loudness(samples):
    """BS.1770-4 integrated loudness in LUFS of a mono signal at full scale 1.0, followed by a second of silence:
    400 ms blocks every 100 ms, an absolute gate at -70 LUFS and a relative one 10 LU under the loudness of what
    passed the first."""
    weighted = k_weighted(list(samples) + [0.0] * RATE)
    block, hop = int(0.4 * RATE), int(0.1 * RATE)
    running = [0.0]
    for y in weighted:
        running.append(running[-1] + y * y)
    powers = [(running[start + block] - running[start]) / block for start in range(0, len(weighted) - block + 1, hop)]

    def loudness(power):
        return -0.691 + 10 * math.log10(power) if power > 0 else -math.inf

    passed = [p for p in powers if loudness(p) > -70]
    if not passed:
        return -math.inf
    relative_gate = loudness(sum(passed) / len(passed)) - 10
    gated = [p for p in passed if loudness(p) > relative_gate]
    return loudness(sum(gated) / len(gated))


def true_peak_dbtp(samples):
    """The peak between samples as well as at them, in dB of full scale: the signal interpolated at four times its
    rate with a windowed sinc, where it comes within 6 dB of its sample peak (the peaks between samples of a signal
    below half the sample rate lie beside large samples)."""
    peak = max(abs(s) for s in samples)
    taps = 24  # on each side of the point interpolated
    phases = []
    for phase in (0.25, 0.5, 0.75):
        weights = []
        for n in range(-taps + 1, taps + 1):
            x = n - phase
            window = 0.5 + 0.5 * math.cos(math.pi * x / taps)
            weights.append(window * math.sin(math.pi * x) / (math.pi * x))
        phases.append(weights)
    best = peak
    for i, s in enumerate(samples):
        if abs(s) < 0.5 * peak:
            continue
        for weights in phases:
            v = 0.0
            for n, w in zip(range(i - taps + 1, i + taps + 1), weights):
                if 0 <= n < len(samples):
                    v += w * samples[n]
            best = max(best, abs(v))
    return 20 * math.log10(best)


def write(path, samples):
    # Brought to the target loudness; then every sample must fit under the true-peak ceiling, or the cue is not fit
    # to ship and the sound itself has to change.
    gain = 10 ** ((TARGET_LUFS - integrated_loudness(samples)) / 20)
    scaled = [gain * s for s in samples]
    quantised = [max(-32768, min(32767, int(round(s * 32768)))) for s in scaled]
    as_read = [q / 32768 for q in quantised]
    loudness = integrated_loudness(as_read)
    peak = true_peak_dbtp(as_read)
    if peak > MAX_TRUE_PEAK_DBTP:
        raise SystemExit(f"{path.name}: true peak {peak:.2f} dBTP at {TARGET_LUFS} LUFS, over {MAX_TRUE_PEAK_DBTP} dBTP")
    frames = b"".join(struct.pack("<h", q) for q in quantised)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    sample_peak = 20 * math.log10(max(abs(q) for q in quantised) / 32768)
    print(f"{path.name}: {len(samples) / RATE:.3f} s, {loudness:.1f} LUFS, sample peak {sample_peak:.1f} dBFS, "
          f"true peak {peak:.1f} dBTP")


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "data"
    cues = {
        "tarvello98a.wav": startup_jingle,
        "sn00036a.wav": new_puzzle_chime,
        "buzzer.wav": buzzer,
        "ding.wav": ding,
        "crowd.wav": crowd,
    }
    for name, make in cues.items():
        write(folder / name, make())


if __name__ == "__main__":
    main()
