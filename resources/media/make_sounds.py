#!/usr/bin/env python3
"""Writes the three message sounds (16-bit mono WAV) from a few tones.
Run from this folder."""
import math, struct, wave

RATE = 22050

def tone(notes, path):
    frames = bytearray()
    for freq, length, volume in notes:
        n = int(RATE * length)
        for i in range(n):
            t = i / RATE
            attack = min(1.0, i / (RATE * 0.005))
            decay = math.exp(-5.0 * t / length)
            v = volume * attack * decay * (math.sin(2 * math.pi * freq * t)
                                          + 0.3 * math.sin(4 * math.pi * freq * t))
            frames += struct.pack("<h", int(max(-1, min(1, v)) * 32000))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))

tone([(1318.5, 0.09, 0.45), (1760.0, 0.22, 0.45)], "Ding.wav")       # a bright two-note chime
tone([(659.3, 0.12, 0.5), (523.3, 0.20, 0.5)], "Error.wav")          # a falling pair
tone([(392.0, 0.14, 0.55), (392.0, 0.14, 0.55), (293.7, 0.26, 0.6)], "Critical.wav")  # a low triple
with open("media.qrc", "w") as f:
    f.write('<RCC>\n  <qresource prefix="/media">\n')
    for name in ("Ding.wav", "Error.wav", "Critical.wav"):
        f.write(f"    <file>{name}</file>\n")
    f.write("  </qresource>\n</RCC>\n")
