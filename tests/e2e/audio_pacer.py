"""Reads raw audio from standard input no faster than a sound card would play it, and
drops it. The ALSA configuration of the audio tests (audio_null.conf) pipes its null
device through this reader, so that the device takes frames at their real rate:
sounds last their length and the audio thread sleeps instead of spinning.
Usage: audio_pacer.py BYTES_PER_SECOND"""
import os
import sys
import time


def main():
    rate = int(sys.argv[1])
    chunk = max(1, rate // 100)
    start = time.monotonic()
    taken = 0
    while True:
        data = os.read(0, chunk)
        if not data:
            return
        taken += len(data)
        ahead = taken / rate - (time.monotonic() - start)
        if ahead > 0:
            time.sleep(ahead)


if __name__ == "__main__":
    main()
