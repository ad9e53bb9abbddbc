#!/usr/bin/env python3
# Holds the shipped cues to what tools/make_cues.py writes, so a cue edited by hand or a generator left unrun shows.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Usage: cues_from_generator.py SOURCE_FOLDER

Runs the generator into a scratch folder and compares each cue with the one in data/: the same format and length,
and every sample within one step of 16 bits, which leaves room for a last-digit difference in another machine's
sine or exponential and none for a cue made any other way.
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import wave

CUES = ["tarvello98a.wav", "sn00036a.wav", "buzzer.wav", "ding.wav", "crowd.wav"]


def read(path):
    with wave.open(str(path), "rb") as w:
        shape = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())
        frames = w.readframes(w.getnframes())
    return shape, struct.unpack(f"<{len(frames) // 2}h", frames)


def main():
    source = pathlib.Path(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, str(source / "tools" / "make_cues.py"), scratch], check=True,
                       stdout=subprocess.DEVNULL)
        for cue in CUES:
            shipped_shape, shipped = read(source / "data" / cue)
            made_shape, made = read(pathlib.Path(scratch) / cue)
            if shipped_shape != made_shape:
                faults.append(f"{cue}: shipped as {shipped_shape}, the generator writes {made_shape} "
                              "(channels, bytes a sample, rate, frames)")
                continue
            worst = max(abs(a - b) for a, b in zip(shipped, made))
            if worst > 1:
                faults.append(f"{cue}: a sample differs by {worst} from what the generator writes")
    for fault in faults:
        print(f"FAIL: {fault} (rerun tools/make_cues.py)", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
