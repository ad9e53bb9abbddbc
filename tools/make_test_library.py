#!/usr/bin/env python3
"""Writes a stand-in puzzle library of N records ("PUZZLE NUMBER k","Test"), CR LF line ends."""
import sys

def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 602
    with open(out, "wb") as f:
        for k in range(1, count + 1):
            f.write(f'"TEST PUZZLE {k}","Test"\r\n'.encode("ascii"))

if __name__ == "__main__":
    main()
