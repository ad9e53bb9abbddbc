#!/usr/bin/env python3
# Holds the shipped cues to one integrated loudness and a true peak under -1 dBTP, as ffmpeg's EBU R128 meter reads them.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Usage: cue_loudness.py DATA_FOLDER

Each cue is measured followed by a second of silence: the meter gates out what does not fill its 400 ms blocks, and
a cue shorter than that would otherwise read as nothing. Before the cues, the meter is checked on two tones whose
readings are known, so a change in ffmpeg's report, or a filter that is not doing what is asked of it, fails here
instead of letting every cue pass.
"""
import math
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import wave

TARGET_LUFS = -18.0
TOLERANCE_LU = 1.0
MAX_TRUE_PEAK_DBTP = -1.0
CUES = ["tarvello98a.wav", "sn00036a.wav", "buzzer.wav", "ding.wav", "crowd.wav"]
RATE = 44100


def measure(path):
    """Integrated loudness (LUFS), sample peak and true peak (dBFS) of a WAV file, from ffmpeg's ebur128 summary."""
    result = subprocess.run(
        ["ffmpeg", "-hide_banner", "-nostats", "-i", str(path), "-af", "apad=pad_dur=1,ebur128=peak=true+sample",
         "-f", "null", "-"],
        capture_output=True, text=True, check=False)
    summary = result.stderr.partition("Summary:")[2]
    integrated = re.search(r"Integrated loudness:\s*I:\s*(-?[\d.]+|-inf) LUFS", summary)
    sample = re.search(r"Sample peak:\s*Peak:\s*(-?[\d.]+|-inf) dBFS", summary)
    true = re.search(r"True peak:\s*Peak:\s*(-?[\d.]+|-inf) dBFS", summary)
    if result.returncode != 0 or not (integrated and sample and true):
        sys.exit(f"ffmpeg did not measure {path} (exit {result.returncode}):\n{result.stderr[-2000:]}")
    return float(integrated.group(1)), float(sample.group(1)), float(true.group(1))


def write_tone(path, freq, amplitude, seconds, phase=0.0):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(
            struct.pack("<h", round(32767 * amplitude * math.sin(2 * math.pi * freq * i / RATE + phase)))
            for i in range(int(seconds * RATE))))


def check_meter(folder):
    """The faults of the meter itself that would let a cue pass unmeasured."""
    faults = []
    # BS.1770's reference: a 997 Hz sine at -20 dBFS reads -23 LUFS (the padding's edge blocks take 0.1 LU off).
    reference = folder / "reference.wav"
    write_tone(reference, 997, 0.1, 5)
    loudness, _, _ = measure(reference)
    if abs(loudness - -23.0) > 0.3:
        faults.append(f"the 997 Hz reference at -20 dBFS reads {loudness} LUFS, not -23")
    # A quarter of the sample rate at 45 degrees: every sample lies 3 dB under the wave's crests.
    between = folder / "between_samples.wav"
    write_tone(between, RATE / 4, 0.5, 1, math.pi / 4)
    _, sample_peak, true_peak = measure(between)
    if not true_peak > sample_peak + 2:
        faults.append(f"peaks between samples unseen: true peak {true_peak} dBFS, sample peak {sample_peak} dBFS")
    return faults


def main():
    data = pathlib.Path(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        faults = check_meter(pathlib.Path(scratch))
    print(f"{'cue':<16} {'LUFS':>6} {'sample peak':>12} {'true peak':>10}")
    for cue in CUES:
        loudness, sample_peak, true_peak = measure(data / cue)
        print(f"{cue:<16} {loudness:6.1f} {sample_peak:9.1f} dBFS {true_peak:6.1f} dBTP")
        if abs(loudness - TARGET_LUFS) > TOLERANCE_LU:
            faults.append(f"{cue}: {loudness} LUFS, more than {TOLERANCE_LU} LU from {TARGET_LUFS} LUFS")
        if true_peak > MAX_TRUE_PEAK_DBTP:
            faults.append(f"{cue}: true peak {true_peak} dBTP, over {MAX_TRUE_PEAK_DBTP} dBTP")
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
