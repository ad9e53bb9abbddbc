#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
"""Writes the small seed corpora in fuzz/corpus/: library files and cue files, good ones and broken ones."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def records(count, quoted=True):
    if quoted:
        return b"".join(b'"PUZZLE NUMBER %d","Category %d"\r\n' % (k, k) for k in range(1, count + 1))
    return b"".join(b"PUZZLE NUMBER %d,Category %d\n" % (k, k) for k in range(1, count + 1))


LIBRARIES = {
    "empty": b"",
    "one_field": b"HELLO",
    "fields_1203": records(601) + b'"THE LAST ANSWER"\r\n',
    "records_602": records(602),
    "records_602_unquoted_one_line": b",".join(b"PUZZLE %d,CAT %d" % (k, k) for k in range(1, 603)),
    "unclosed_quote": b'"A CLOSED ONE","Fine"\r\n"NEVER CLOSED,Oops\r\nMORE,TEXT\r\n',
    "nul_bytes": b'"A\x00B","C\x00"\r\n\x00\x00\x00,\x00\r\n',
    "invalid_utf8": b'"CAF\xc3\x28","\xff\xfe"\r\n"\xc0\xaf","\xed\xa0\x80"\r\n"\xe2\x82","\xf4\x90\x80\x80"\r\n',
    "windows_1252": b'"CAFE","Caf\xe9 \x80 \x9f"\r\n',
    "bom_blanks_and_trailers": b'\xef\xbb\xbf  "A, B" tail ,  CAT  \r\n\r\n\n"X""Y",\r\r\n',
}


def wav(channels=1, rate=8000, bits=8, frames=b"\x80" * 400, riff_size=None, data_size=None, fmt_extra=b"",
        fmt_tag=1, block=None):
    block = channels * bits // 8 if block is None else block
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits) + fmt_extra
    data_len = len(frames) if data_size is None else data_size
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", data_len) + frames
    size = len(body) if riff_size is None else riff_size
    return b"RIFF" + struct.pack("<I", size) + body


def tone16(n):
    return b"".join(struct.pack("<hh", (i * 997) % 20000 - 10000, -((i * 997) % 20000 - 10000)) for i in range(n))


CUES = {
    "good_8bit_mono.wav": wav(),
    "good_16bit_stereo.wav": wav(channels=2, rate=22050, bits=16, frames=tone16(200)),
    "lying_riff_size.wav": wav(riff_size=0x7FFFFFF0),
    "lying_data_size.wav": wav(data_size=0xFFFFFF00),
    "truncated_data_chunk.wav": wav(frames=b"\x80" * 400)[:80],
    "zero_channels.wav": wav(channels=0),
    "zero_rate.wav": wav(rate=0),
    "one_hertz.wav": wav(rate=1, frames=b"\x80" * 64),
    "odd_bits.wav": wav(bits=12, frames=b"\x00" * 60),
    "no_data_chunk.wav": wav()[:36],
    "not_riff.wav": b"RIFX" + wav()[4:],
    "empty.wav": b"",
    # Once a crash in the old decoder: 8-bit PCM at 4,194,299 Hz whose data chunk claims 2.97 GB, in 48 bytes.
    "huge_rate_claimed_data.wav": wav(rate=4194299, frames=b"\x80" * 4, data_size=0xB1000000),
    # Once a leak on every play: a FLAC stream's start where a WAV file should be.
    "flac_stream.wav": b"fLaC" + b"\x80\x00\x00\x22" + bytes(range(34)) + b"\x84\x00\x00\x28" + bytes(40) + bytes(25),
    "alaw.wav": wav(bits=8, frames=b"\xd5" * 400, fmt_tag=6),
    "ima_adpcm.wav": wav(bits=4, frames=bytes(512), fmt_tag=0x11, block=256, fmt_extra=b"\x02\x00\xf9\x01"),
    "ms_adpcm.wav": wav(bits=4, frames=(b"\x00\x10\x00" + bytes(253)) * 2, fmt_tag=2, block=256,
                        fmt_extra=struct.pack("<HHH", 32, 500, 7)
                        + struct.pack("<14h", 256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232)),
}


def write(folder, items):
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in items.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    write(HERE / "corpus" / "reader_fuzzer", LIBRARIES)
    write(HERE / "corpus" / "cue_fuzzer", CUES)
