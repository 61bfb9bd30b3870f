#!/usr/bin/env python3
"""Synthesises the game's sound clips into content/sounds/*.wav.

Everything is made from sines, noise and envelopes with a fixed random seed, so running the
script again gives the same files byte for byte. Effects and music are mono, 22.05 kHz, 16-bit;
every file is normalised to a peak of -2 dBFS. The two music loops are rendered into a circular
buffer (note tails wrap to the start), so they loop without a seam.

    python3 tools/sounds/generate_sounds.py [output folder]   # default: content/sounds
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 10 ** (-2.0 / 20)  # -2 dBFS
TAU = 2 * math.pi


def seconds(n):
    return int(n * RATE)


def silence(duration):
    return [0.0] * seconds(duration)


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


NOTE = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
        "G#": -1, "A": 0, "A#": 1, "B": 2}


def hz(name, octave):
    return note_hz(NOTE[name] + 12 * (octave - 4))


def envelope(n, attack, decay_time, sustain=0.0, release=0.0):
    """Attack (s) then exponential decay with time constant decay_time toward sustain."""
    a = max(1, seconds(attack))
    r = seconds(release)
    out = []
    for i in range(n):
        if i < a:
            level = i / a
        else:
            t = (i - a) / RATE
            level = sustain + (1 - sustain) * math.exp(-t / decay_time)
        if r and i > n - r:
            level *= (n - i) / r
        out.append(level)
    return out


def tone(freq, duration, attack=0.005, decay=0.2, sustain=0.0, release=0.02,
         harmonics=((1, 1.0),), glide=1.0, vibrato=0.0):
    """A pitched tone; `glide` is the frequency ratio reached at the end (a sweep)."""
    n = seconds(duration)
    env = envelope(n, attack, decay, sustain, release)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (glide ** (i / max(1, n - 1)))
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        phase += TAU * f / RATE
        s = sum(amp * math.sin(phase * h) for h, amp in harmonics)
        out.append(s * env[i])
    return out


def noise(duration, rng, attack=0.002, decay=0.05, release=0.01):
    n = seconds(duration)
    env = envelope(n, attack, decay, 0.0, release)
    return [rng.uniform(-1, 1) * env[i] for i in range(n)]


def lowpass(samples, cutoff_start, cutoff_end=None):
    """One-pole low-pass whose cutoff moves linearly (a sweep when the two differ)."""
    cutoff_end = cutoff_start if cutoff_end is None else cutoff_end
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        fc = cutoff_start + (cutoff_end - cutoff_start) * i / max(1, n - 1)
        a = 1 - math.exp(-TAU * fc / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def mix(length, *parts):
    """Adds (offset seconds, samples, gain) parts into a buffer of `length` seconds."""
    out = [0.0] * seconds(length)
    for offset, samples, gain in parts:
        start = seconds(offset)
        for i, s in enumerate(samples):
            if start + i < len(out):
                out[start + i] += s * gain
    return out


def fade_edges(samples, fade=0.004):
    n = min(len(samples) // 2, seconds(fade))
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write(folder, name, samples, edges=True):
    if edges:
        samples = fade_edges(list(samples))
    samples = normalise(samples)
    path = os.path.join(folder, name + ".wav")
    frames = b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return path


# ---- Effects ----

def effects(rng):
    clips = {}
    bell = ((1, 1.0), (2, 0.3), (3, 0.12))
    soft = ((1, 1.0), (2, 0.15))
    for i, (f, g) in enumerate([(520, 1.9), (600, 1.8), (470, 2.0)]):
        clips[f"pop_up_{i + 1}"] = tone(f, 0.16, 0.003, 0.05, glide=g, harmonics=soft)
    for i, (f, g) in enumerate([(900, 0.45), (820, 0.5)]):
        clips[f"pop_down_{i + 1}"] = tone(f, 0.2, 0.003, 0.07, glide=g, harmonics=soft)
    for i, f in enumerate([2400, 2800]):
        click = mix(0.05, (0, tone(f, 0.04, 0.0005, 0.008), 0.6),
                    (0, highpass(noise(0.02, rng, 0.0005, 0.004), 2000), 0.5))
        clips[f"click_{i + 1}"] = click
    clips["clamp"] = mix(0.15, (0, tone(180, 0.14, 0.002, 0.035, glide=0.7), 1.0),
                         (0, lowpass(noise(0.05, rng, 0.001, 0.01), 1500), 0.4))
    clips["select_available"] = mix(0.25, (0, tone(hz("E", 5), 0.12, 0.003, 0.05, harmonics=bell), 0.8),
                                    (0.07, tone(hz("B", 5), 0.18, 0.003, 0.07, harmonics=bell), 0.8))
    clips["select_used"] = tone(hz("G", 4), 0.15, 0.003, 0.05, harmonics=soft, glide=0.9)
    clips["select_unavailable"] = mix(0.3, (0, tone(150, 0.12, 0.004, 0.08, 0.3, 0.03,
                                                    harmonics=((1, 1), (3, 0.35), (5, 0.2))), 0.7),
                                      (0.14, tone(140, 0.14, 0.004, 0.08, 0.3, 0.03,
                                                  harmonics=((1, 1), (3, 0.35), (5, 0.2))), 0.7))
    arp = [hz("C", 6), hz("E", 6), hz("G", 6), hz("C", 7)]
    clips["select_rewarded"] = mix(0.45, *[(i * 0.06, tone(f, 0.25, 0.002, 0.09, harmonics=bell), 0.5)
                                           for i, f in enumerate(arp)])
    for i, (start, end) in enumerate([(600, 3000), (500, 2600)]):
        hiss = lowpass(noise(0.32, rng, 0.02, 0.12, 0.05), start, end)
        gurgle = tone(300 + 60 * i, 0.3, 0.01, 0.1, glide=2.2, vibrato=0.08)
        clips[f"squirt_{i + 1}"] = mix(0.34, (0, hiss, 1.0), (0.01, gurgle, 0.25))
    for i, (start, end) in enumerate([(300, 2500), (2200, 400)]):
        body = noise(0.55, rng, 0.18, 0.2, 0.15)
        clips[f"whoosh_{i + 1}"] = lowpass(lowpass(body, start, end), start * 1.5, end * 1.5)
    for i in range(2):
        burst = lowpass(noise(0.5, rng, 0.004, 0.12, 0.08), 4000, 500)
        drops = [(0.05 + 0.07 * k + rng.uniform(0, 0.03),
                  tone(rng.uniform(700, 1300), 0.08, 0.002, 0.025, glide=1.6), 0.25)
                 for k in range(4)]
        clips[f"splash_{i + 1}"] = mix(0.55, (0, burst, 1.0), *drops)
    for i, f in enumerate([95, 80]):
        thump = tone(f, 0.25, 0.002, 0.07, glide=0.5, harmonics=((1, 1), (2, 0.3)))
        crack = lowpass(noise(0.08, rng, 0.001, 0.02), 3500)
        clips[f"punch_{i + 1}"] = mix(0.28, (0, thump, 1.0), (0, crack, 0.55))
    for i in range(4):
        step = lowpass(noise(0.09, rng, 0.002, 0.02), rng.uniform(700, 1100))
        knock = tone(rng.uniform(90, 130), 0.07, 0.001, 0.02)
        clips[f"footstep_{i + 1}"] = mix(0.1, (0, step, 1.0), (0, knock, 0.6))
    for i, f in enumerate([1300, 1500]):
        clips[f"tap_{i + 1}"] = mix(0.08, (0, tone(f, 0.07, 0.001, 0.018, harmonics=soft), 1.0),
                                    (0, highpass(noise(0.01, rng, 0.0005, 0.003), 3000), 0.2))
    clips["toggle"] = mix(0.16, (0, tone(900, 0.06, 0.001, 0.02), 0.8),
                          (0.06, tone(1350, 0.09, 0.001, 0.03), 0.8))
    clips["play_show"] = mix(0.4, (0, tone(hz("G", 5), 0.15, 0.004, 0.06, harmonics=bell), 0.7),
                             (0.09, tone(hz("D", 6), 0.28, 0.004, 0.1, harmonics=bell), 0.7))
    clips["play_press"] = mix(0.3, (0, tone(hz("C", 5), 0.25, 0.003, 0.08, glide=2.0,
                                            harmonics=soft), 0.8),
                              (0, highpass(noise(0.2, rng, 0.05, 0.05), 2500), 0.15))
    jingle = []
    for k, (name, octave, at) in enumerate([("C", 5, 0.0), ("E", 5, 0.13), ("G", 5, 0.26),
                                             ("C", 6, 0.42)]):
        jingle.append((at, tone(hz(name, octave), 1.1 if k == 3 else 0.5, 0.004, 0.35 if k == 3 else 0.15,
                                harmonics=bell, vibrato=0.004 if k == 3 else 0.0), 0.5))
    for name, octave in [("C", 4), ("E", 4), ("G", 4)]:
        jingle.append((0.42, tone(hz(name, octave), 1.1, 0.02, 0.5, release=0.3, harmonics=soft), 0.22))
    clips["win_jingle"] = mix(1.6, *jingle)
    sting = [(0.0, tone(hz("G", 4), 0.35, 0.01, 0.2, harmonics=soft), 0.6),
             (0.25, tone(hz("D#", 4), 0.35, 0.01, 0.2, harmonics=soft), 0.6),
             (0.5, tone(hz("C", 4), 0.9, 0.01, 0.35, release=0.2, harmonics=soft, glide=0.97,
                        vibrato=0.006), 0.6),
             (0.5, tone(hz("C", 3), 0.9, 0.02, 0.4, release=0.2, harmonics=soft), 0.35)]
    clips["lose_sting"] = mix(1.45, *sting)
    return clips


# ---- Music loops ----

def loop_mix(length_samples, parts):
    """Like mix, but on a circle: whatever runs past the end wraps to the start."""
    out = [0.0] * length_samples
    for start, samples, gain in parts:
        for i, s in enumerate(samples):
            out[(start + i) % length_samples] += s * gain
    return out


def chord_tones(root, kind):
    steps = {"maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "maj": (0, 4, 7), "min": (0, 3, 7),
             "6": (0, 4, 7, 9)}[kind]
    return [root * 2 ** (s / 12.0) for s in steps]


def laboratory_loop(rng):
    bpm = 84
    beat = 60.0 / bpm
    bars = 4
    length = seconds(bars * 4 * beat)
    pad = ((1, 1.0), (2, 0.08), (3, 0.03))
    pluck = ((1, 1.0), (2, 0.25), (3, 0.08))
    progression = [(hz("C", 3), "maj7"), (hz("A", 2), "m7"), (hz("F", 2), "maj7"), (hz("G", 2), "6")]
    parts = []
    for bar, (root, kind) in enumerate(progression):
        at = seconds(bar * 4 * beat)
        for f in chord_tones(root * 2, kind):
            parts.append((at, tone(f, 4 * beat + 0.6, 0.5, 3.0, 0.6, 0.6, harmonics=pad,
                                   vibrato=0.002), 0.09))
        parts.append((at, tone(root, 4 * beat, 0.05, 1.2, 0.3, 0.3, harmonics=pad), 0.22))
        arpeggio = chord_tones(root * 4, kind)
        for step in range(8):
            f = arpeggio[(step * 3 + bar) % len(arpeggio)]
            parts.append((at + seconds(step * beat / 2), tone(f, 0.9, 0.004, 0.25, harmonics=pluck),
                          0.11 if step % 2 == 0 else 0.08))
    # A soft shaker on the off-beats keeps it moving.
    for step in range(bars * 8):
        if step % 2 == 1:
            parts.append((seconds(step * beat / 2),
                          highpass(noise(0.06, rng, 0.005, 0.015), 5000), 0.05))
    return loop_mix(length, parts)


def race_loop(rng):
    bpm = 128
    beat = 60.0 / bpm
    bars = 8
    length = seconds(bars * 4 * beat)
    stab = ((1, 1.0), (2, 0.35), (3, 0.2), (4, 0.1))
    bass = ((1, 1.0), (2, 0.5), (3, 0.25))
    progression = [(hz("A", 2), "min"), (hz("F", 2), "maj"), (hz("C", 3), "maj"), (hz("G", 2), "maj")]
    parts = []
    kick = tone(110, 0.25, 0.001, 0.06, glide=0.35, harmonics=((1, 1.0), (2, 0.2)))
    snare = lowpass(noise(0.18, rng, 0.001, 0.05), 6000)
    hat = highpass(noise(0.04, rng, 0.0005, 0.01), 7000)
    for bar in range(bars):
        root, kind = progression[bar % 4]
        bar_start = bar * 4 * beat
        for b in range(4):
            parts.append((seconds(bar_start + b * beat), kick, 0.55))
            if b % 2 == 1:
                parts.append((seconds(bar_start + b * beat), snare, 0.25))
        for e in range(8):
            t = seconds(bar_start + e * beat / 2)
            parts.append((t + seconds(beat / 4), hat, 0.12))
            octave = 2 if e % 2 else 1
            parts.append((t, lowpass(tone(root * octave / 2, beat / 2 - 0.01, 0.003, 0.12, 0.4, 0.02,
                                          harmonics=bass), 900), 0.45))
        for hit in (0, 3, 6):  # syncopated stabs
            t = seconds(bar_start + hit * beat / 2)
            for f in chord_tones(root * 2, kind):
                parts.append((t, tone(f, beat * 0.9, 0.004, 0.12, 0.1, 0.05, harmonics=stab), 0.07))
        melody = chord_tones(root * 4, kind)
        if bar % 2 == 1:
            for k, step in enumerate((0, 2, 3, 5)):
                f = melody[(k + bar) % len(melody)]
                parts.append((seconds(bar_start + (4 + step) * beat / 2),
                              tone(f, beat * 0.6, 0.003, 0.15, harmonics=((1, 1), (2, 0.2))), 0.12))
    return loop_mix(length, parts)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "content", "sounds")
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240613)
    written = []
    for name, samples in sorted(effects(rng).items()):
        written.append(write(folder, name, samples))
    written.append(write(folder, "music_laboratory", laboratory_loop(rng), edges=False))
    written.append(write(folder, "music_race", race_loop(rng), edges=False))
    total = sum(os.path.getsize(p) for p in written)
    print(f"wrote {len(written)} clips ({total / 1024:.0f} KiB) to {folder}")


if __name__ == "__main__":
    main()
