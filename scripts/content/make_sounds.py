#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sound/ and writes the sound table sound/sound.json.

Every effect is a short tone shape of its own (pop, chime, sweep, noise burst), 16-bit mono
16 kHz WAV; the removal sound and the music are MP3 (the game asks for "sound/eliminate.mp3" by
that exact path), encoded with `lame` (Debian package lame). Run: python3 scripts/content/make_sounds.py
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 16000
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")


def envelope(i, n, attack=0.01):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * (1 - i / n) ** 2


def tone(freqs, seconds, kind="sine", sweep=0.0, volume=0.5, seed=0):
    """Samples of a decaying tone through the given frequencies (played one after another)."""
    rng = random.Random(seed)
    out = []
    per = seconds / len(freqs)
    for f in freqs:
        n = int(per * RATE)
        phase = 0.0
        for i in range(n):
            freq = f * (1 + sweep * i / n)
            phase += 2 * math.pi * freq / RATE
            if kind == "noise":
                s = rng.uniform(-1, 1)
            elif kind == "square":
                s = 1.0 if math.sin(phase) >= 0 else -1.0
                s *= 0.5
            else:
                s = math.sin(phase) + 0.3 * math.sin(2 * phase)
            out.append(volume * envelope(i, n) * s)
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def write_mp3(path, samples):
    if not shutil.which("lame"):
        sys.exit("lame is missing; as root: apt-get install -y lame")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, samples)
        subprocess.run(["lame", "--quiet", "-b", "32", "-m", "m", wav, path], check=True)


def melody():
    notes = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 988, 784, 659, 587]
    out = []
    for k, f in enumerate(notes):
        out += tone([f], 0.5, volume=0.25, seed=k)
    return out


# name -> (file, samples, timepiece in seconds)
EFFECTS = {
    "btn": tone([880], 0.08),
    "target": tone([660, 990], 0.25),
    "buy": tone([784, 988, 1319], 0.35),
    "selectprop": tone([1175], 0.12),
    "shoot": tone([300], 0.15, sweep=1.5),
    "switch": tone([500, 700], 0.12),
    "wallhit": tone([200], 0.06, kind="square"),
    "canhit": tone([350], 0.08, kind="square"),
    "noeliminate": tone([300, 220], 0.25),
    "b_drop_green": tone([600], 0.2, sweep=-0.5),
    "b_hit_maoqiu1": tone([900], 0.1, kind="square"),
    "bomb": tone([80], 0.5, kind="noise", volume=0.6, seed=1),
    "fire": tone([150], 0.4, kind="noise", volume=0.4, seed=2),
    "lightning": tone([2000], 0.3, kind="noise", sweep=-0.8, seed=3),
    "blackhole": tone([400], 0.5, sweep=-0.9),
    "gembreak": tone([1568, 2093], 0.3),
    "rock": tone([120], 0.25, kind="noise", seed=4),
    "catsave": tone([880, 1109, 1319], 0.4),
    "bonus": tone([1047], 0.15, sweep=0.5),
    "complete": tone([523, 659, 784, 1047], 0.8),
    "fire_end": tone([3000], 0.3, kind="noise", seed=5),
    "collect": tone([1319, 1568], 0.2),
    "starbegin": tone([1047], 0.25, sweep=0.6),
    "star_lighten": tone([1568, 2093], 0.3),
    "5combo": tone([659, 784, 988, 1319], 0.5),
    "win": tone([523, 659, 784, 1047, 1319], 1.0),
    "lose": tone([392, 330, 262], 0.9),
    "star1": tone([1047], 0.3),
    "star2": tone([1175], 0.3),
    "star3": tone([1319], 0.3),
    "ui_open_chest": tone([440, 660, 880], 0.5),
}


def main():
    folder = os.path.join(ROOT, "sound")
    os.makedirs(folder, exist_ok=True)
    # Entry 1 is what an unknown name plays, so it is the quiet button click.
    table = [{"open": True, "name": "bgm", "path": "sound/bgm.mp3", "timepiece": 8.0}]
    write_mp3(os.path.join(folder, "bgm.mp3"), melody())
    for name, samples in EFFECTS.items():
        path = "sound/%s.wav" % name
        write_wav(os.path.join(ROOT, path), samples)
        table.append({"open": True, "name": name, "path": path,
                      "timepiece": round(len(samples) / RATE, 3)})
    pop = tone([700], 0.09, sweep=0.8)
    write_mp3(os.path.join(folder, "eliminate.mp3"), pop)
    table.append({"open": True, "name": "eliminate", "path": "sound/eliminate.mp3",
                  "timepiece": round(len(pop) / RATE, 3)})
    with open(os.path.join(folder, "sound.json"), "w") as f:
        json.dump({"soundUrl": table}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
