"""Sound effects, synthesised with sox: sound(name, params, workdir) makes a
16-bit mono 44.1 kHz WAV in workdir and returns its path; the generator
encodes it to mp3 with lame.

sox always runs with -R (fixed random seed, so noise repeats exactly) and -D
(no dither). Every effect is normalised to a peak of -3 dBFS, leaving room
for the encoder's overshoot below -1 dBFS."""

import os
import subprocess
import wave

RATE = "44100"
PEAK_DB = "-3"

# Equal-tempered pitches used by the jingles.
NOTES = {"G4": 392.00, "A4": 440.00, "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.25, "F5": 698.46,
         "G5": 783.99, "A5": 880.00, "B5": 987.77, "C6": 1046.50, "E6": 1318.51, "G6": 1567.98}


def sound(name, params, workdir, stage=None, stages=None):
    recipe = params[0] if params else ""
    fn = RECIPES.get(recipe)
    if fn is None:
        raise KeyError(f"{name}: unknown sound recipe '{recipe}'")
    out = os.path.join(workdir, "out.wav")
    fn(workdir, out)
    return out


def sox(*args):
    cmd = ["sox", "-R", "-D", *[str(a) for a in args]]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise RuntimeError(f"sox failed: {p.stderr.decode(errors='replace').strip()}")


def synth(path, seconds, *waves, effects=()):
    """One synthesised layer: sox -n path synth seconds waves... effects..."""
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", seconds, *waves, *effects)


def mix(out, layers, effects=()):
    """Mix WAV layers, each (path, start in seconds), into out, then normalise."""
    ins = []
    for i, (path, delay) in enumerate(layers):
        if delay:
            q = path[:-4] + f"_pad{i}.wav"
            sox(path, q, "pad", delay)
            path = q
        ins.append(path)
    if len(ins) == 1:
        sox(ins[0], "-b", "16", out, *effects, "gain", "-n", PEAK_DB)
    else:
        sox("-m", *ins, "-b", "16", out, *effects, "gain", "-n", PEAK_DB)


def note(workdir, tag, pitch, seconds, kind="pluck", gain=0):
    path = os.path.join(workdir, f"{tag}.wav")
    freq = NOTES[pitch]
    if kind == "pluck":
        synth(path, seconds, "pluck", freq, effects=("fade", "q", "0.003", seconds, seconds * 0.7,
                                                    "gain", gain))
    elif kind == "bell":
        a, b = path[:-4] + "_f.wav", path[:-4] + "_o.wav"
        synth(a, seconds, "sine", freq, effects=("fade", "q", "0.002", seconds, seconds * 0.9))
        synth(b, seconds, "sine", freq * 2.0, effects=("fade", "q", "0.002", seconds * 0.6, seconds * 0.55,
                                                        "gain", "-9"))
        sox("-m", a, b, "-b", "16", path, "gain", gain)
    else:  # soft square-ish organ for chords
        synth(path, seconds, "triangle", freq, effects=("fade", "t", "0.01", seconds, seconds * 0.5, "gain", gain))
    return path


# ---------------------------------------------------------------- recipes


def click(workdir, out):
    """A short wooden pop: a falling sine blip with a tick of noise on top."""
    a = os.path.join(workdir, "a.wav")
    b = os.path.join(workdir, "b.wav")
    synth(a, 0.07, "sine", "1400-520", effects=("fade", "q", "0.001", "0.07", "0.06"))
    synth(b, 0.012, "whitenoise", effects=("highpass", "3000", "fade", "q", "0.0005", "0.012", "0.01",
                                           "gain", "-12"))
    mix(out, [(a, 0), (b, 0)], effects=("pad", "0", "0.02"))


def pickup(workdir, out):
    """A bright rising 'bloop' when a tool is picked up."""
    a = os.path.join(workdir, "a.wav")
    b = os.path.join(workdir, "b.wav")
    synth(a, 0.16, "sine", "380-1100", effects=("fade", "q", "0.005", "0.16", "0.08"))
    synth(b, 0.16, "sine", "760-2200", effects=("fade", "q", "0.005", "0.16", "0.1", "gain", "-14"))
    mix(out, [(a, 0), (b, 0)], effects=("pad", "0", "0.03"))


def peel(workdir, out):
    """Three quick scrapes of a peeler over a potato: band-passed noise strokes."""
    layers = []
    for i, (start, length) in enumerate(((0.0, 0.16), (0.2, 0.16), (0.4, 0.2))):
        p = os.path.join(workdir, f"s{i}.wav")
        synth(p, length, "pinknoise", effects=(
            "sinc", "1800-6500", "tremolo", "38", "55",
            "fade", "q", "0.02", length, length * 0.5))
        layers.append((p, start))
    mix(out, layers, effects=("pad", "0", "0.03"))


def stove(workdir, out):
    """Gas burner roar, 3 s, made to loop: the tail is cross-faded into the
    head so the last sample runs on into the first, and the ends are eased
    over 4 ms so a decoder that adds silence around it makes no click."""
    raw = os.path.join(workdir, "raw.wav")
    hiss = os.path.join(workdir, "hiss.wav")
    body, xf = 3.0, 0.4
    total = body + xf
    synth(raw, total, "brownnoise", effects=("lowpass", "900", "tremolo", "6", "12"))
    synth(hiss, total, "pinknoise", effects=("sinc", "2500-7000", "gain", "-16"))
    mixed = os.path.join(workdir, "mixed.wav")
    mix(mixed, [(raw, 0), (hiss, 0)])
    _loop_crossfade(mixed, out, body, xf)


def _loop_crossfade(src, out, body, xf):
    with wave.open(src, "rb") as w:
        rate, width, n = w.getframerate(), w.getsampwidth(), w.getnframes()
        frames = w.readframes(n)
    if width != 2:
        raise RuntimeError("loop source must be 16-bit")
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
    nb, nx = int(body * rate), int(xf * rate)
    head = samples[:nb]
    tail = samples[nb:nb + nx]
    # equal-power-ish linear cross-fade of the extra tail over the head's start
    for i in range(nx):
        t = i / nx
        head[i] = round(head[i] * t + tail[i] * (1 - t))
    ease = int(0.004 * rate)
    for i in range(ease):
        k = i / ease
        head[i] = round(head[i] * k)
        head[-1 - i] = round(head[-1 - i] * k)
    data = b"".join(max(-32768, min(32767, s)).to_bytes(2, "little", signed=True) for s in head)
    tmp = out[:-4] + "_loop.wav"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)
    sox(tmp, "-b", "16", out, "gain", "-n", PEAK_DB)


def _melody(workdir, out, seq, kind="pluck", step=0.11, tail=0.4, extra=()):
    layers = []
    t = 0.0
    for i, item in enumerate(seq):
        pitch, beats = item if isinstance(item, tuple) else (item, 1)
        layers.append((note(workdir, f"n{i}", pitch, step * beats + tail, kind), round(t, 4)))
        t += step * beats
    layers += list(extra)
    mix(out, layers, effects=("pad", "0", "0.05"))


def success(workdir, out):
    """A cheerful rising arpeggio with a bell sparkle on top."""
    sparkle = note(workdir, "sp", "E6", 0.5, "bell", gain=-6)
    sparkle2 = note(workdir, "sp2", "G6", 0.45, "bell", gain=-8)
    _melody(workdir, out, ["C5", "E5", "G5", ("C6", 2)], step=0.085, tail=0.35,
            extra=[(sparkle, 0.3), (sparkle2, 0.38)])


def completion(workdir, out):
    """'Ta-da': a quick run up, then a held major chord."""
    chord = [note(workdir, f"c{i}", p, 1.1, "organ", gain=-4) for i, p in enumerate(("C5", "E5", "G5", "C6"))]
    bell = note(workdir, "b", "C6", 0.9, "bell", gain=-5)
    _melody(workdir, out, ["G4", "C5", "E5", "G5"], step=0.07, tail=0.2,
            extra=[(p, 0.32) for p in chord] + [(bell, 0.32)])


def loading(workdir, out):
    """A playful little marimba tune for the first loading screen."""
    _melody(workdir, out, ["G4", "C5", "E5", "D5", "C5", "E5", "G5", ("C6", 3)], step=0.14, tail=0.45)


RECIPES = {
    "click": click, "pickup": pickup, "peel": peel, "stove": stove,
    "success": success, "completion": completion, "loading": loading,
}
