"""Sound effects, synthesised with sox and a little Python:
sound(name, params, workdir) makes a 16-bit mono 44.1 kHz WAV in workdir and
returns its path; the generator encodes it to mp3 with lame.

Every effect is made to a loudness target, not to a peak: the manifest line
gives it as lufs=N, the EBU R128 integrated loudness of the file (K-weighted,
400 ms blocks, gated), a sound shorter than 400 ms measured as if padded with
silence to 400 ms. The targets, loudest first:

    -17  success_playful_13, completion, dish_fanfare   the rewards: brightest
    -20  fombrick_loading                               the loading tune
    -22  Button_Click                                   between
    -23  potato_peel, knife_chop, bite_crunch_*
    -24  drop
    -25  rolling_pin, pour, miss_boop
    -26  sprinkle, stove_burning                        the flame under the rest
    -27  tool_pick_up, sizzle_loop                      heard 20 to 50 times a dish: soft
    -28  stir_loop, boiling_loop

After the gain each file's true peak (4x oversampled) must stay at or under
-3.5 dBTP, so the encoded file keeps -3 dBTP (the gain makes up for what the
encoder loses, ENCODER_LOSS_DB, so the WAV's own limit is that much higher); a recipe that cannot is a
failure, not a quiet clip. The mixer (engine::Mixer) adds its master gain and
soft limiter on top. Loops are seamless: no fade at either end, their tail
cross-faded into their head at equal power.

sox always runs with -R (fixed random seed, so noise repeats exactly) and -D
(no dither); Python's noise comes from random.Random with a fixed seed per
recipe.

Sections: sound (the entry); measuring; making; recipes (RECIPES)."""

import math
import os
import random
import subprocess
import wave

RATE = 44100
TRUE_PEAK_MAX_DB = -3.5
# lame's mp3 comes out 0.45 dB quieter than the WAV it was made from (a
# 1 kHz sine and pink noise alike): the loudness gain makes up for it.
ENCODER_LOSS_DB = 0.45

# Equal-tempered pitches used by the jingles.
NOTES = {"G3": 196.00, "C4": 261.63, "E4": 329.63, "G4": 392.00, "A4": 440.00, "B4": 493.88, "C5": 523.25,
         "D5": 587.33, "E5": 659.25, "F5": 698.46, "G5": 783.99, "A5": 880.00, "B5": 987.77, "C6": 1046.50,
         "D6": 1174.66, "E6": 1318.51, "G6": 1567.98}


def sound(name, params, workdir, stage=None, stages=None):
    recipe = params[0] if params else ""
    fn = RECIPES.get(recipe)
    if fn is None:
        raise KeyError(f"{name}: unknown sound recipe '{recipe}'")
    target = None
    for p in params[1:]:
        if p.startswith("lufs="):
            target = float(p[5:])
    if target is None:
        raise KeyError(f"{name}: no loudness target (lufs=N)")
    raw = os.path.join(workdir, "raw.wav")
    if stage is None:
        fn(workdir, raw)
    else:
        fn(workdir, raw, stage)
    out = os.path.join(workdir, "out.wav")
    to_loudness(raw, out, target, name)
    return out


# ------------------------------------------------------------ measuring


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise RuntimeError(f"{path}: not 16-bit mono")
        data = w.readframes(w.getnframes())
    return [int.from_bytes(data[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(data), 2)]


def write_wav(path, samples):
    data = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        data += max(-32768, min(32767, v)).to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def _biquad(x, b, a):
    b0, b1, b2 = b
    a1, a2 = a
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def k_weighted(x, rate=RATE):
    """The R128 pre-filter (a high shelf) and RLB high-pass, designed for the
    rate from their analogue prototypes."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0)
    shelf_a = (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    hp_a = (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return _biquad(_biquad(x, shelf_b, shelf_a), (1.0, -2.0, 1.0), hp_a)


def loudness(samples, rate=RATE):
    """EBU R128 integrated loudness in LUFS of mono samples (-1..1)."""
    block, hop = int(0.4 * rate), int(0.1 * rate)
    x = list(samples) + [0.0] * max(0, block - len(samples))
    y = k_weighted(x, rate)
    sq = [0.0]
    for v in y:
        sq.append(sq[-1] + v * v)
    powers = [(sq[i + block] - sq[i]) / block for i in range(0, len(y) - block + 1, hop)]
    gated = [p for p in powers if p > 0 and -0.691 + 10 * math.log10(p) > -70]
    if not gated:
        return -70.0
    relative = -0.691 + 10 * math.log10(sum(gated) / len(gated)) - 10
    kept = [p for p in gated if -0.691 + 10 * math.log10(p) > relative]
    return -0.691 + 10 * math.log10(sum(kept) / len(kept))


def true_peak_db(path, workdir):
    """The peak of the file 4x oversampled by sox, in dB."""
    p = subprocess.run(["sox", "-R", "-D", path, "-n", "rate", "-v", str(RATE * 4), "stats"],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    for line in p.stderr.decode().splitlines():
        if line.startswith("Pk lev dB"):
            return float(line.split()[3])
    raise RuntimeError(f"sox stats gave no peak for {path}")


def to_loudness(raw, out, target, name):
    gain = target - loudness(read_wav(raw)) + ENCODER_LOSS_DB
    sox(raw, "-b", "16", out, "gain", f"{gain:.2f}")
    peak = true_peak_db(out, os.path.dirname(out))
    if peak > TRUE_PEAK_MAX_DB + ENCODER_LOSS_DB:
        raise RuntimeError(f"{name}: true peak {peak:.1f} dBTP at {target} LUFS (at most {TRUE_PEAK_MAX_DB})")


# ------------------------------------------------------------ making


def sox(*args):
    cmd = ["sox", "-R", "-D", *[str(a) for a in args]]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise RuntimeError(f"sox failed: {p.stderr.decode(errors='replace').strip()}")


def synth(path, seconds, *waves, effects=()):
    """One synthesised layer: sox -n path synth seconds waves... effects..."""
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", seconds, *waves, *effects)


def mix(out, layers, effects=()):
    """Mix WAV layers, each (path, start in seconds), into out, peak at -3 dBFS
    (the loudness gain comes after)."""
    ins = []
    for i, (path, delay) in enumerate(layers):
        if delay:
            q = path[:-4] + f"_pad{i}.wav"
            sox(path, q, "pad", delay)
            path = q
        ins.append(path)
    if len(ins) == 1:
        sox(ins[0], "-b", "16", out, *effects, "gain", "-n", "-3")
    else:
        sox("-m", *ins, "-b", "16", out, *effects, "gain", "-n", "-3")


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
    elif kind == "marimba":
        a, b = path[:-4] + "_f.wav", path[:-4] + "_o.wav"
        synth(a, seconds, "sine", freq, effects=("fade", "q", "0.002", seconds, seconds * 0.95))
        synth(b, seconds * 0.3, "sine", freq * 4.0, effects=("fade", "q", "0.001", seconds * 0.3, seconds * 0.29,
                                                              "gain", "-14"))
        sox("-m", a, b, "-b", "16", path, "gain", gain)
    else:  # soft square-ish organ for chords
        synth(path, seconds, "triangle", freq, effects=("fade", "t", "0.01", seconds, seconds * 0.5, "gain", gain))
    return path


def grains(rng, seconds, count, length_ms, bright=1.0):
    """Sparse decaying clicks at random times: crackle, grains, crunch."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for _ in range(count):
        at = rng.randrange(0, n)
        length = int(RATE * rng.uniform(*length_ms) / 1000)
        amp = rng.uniform(0.3, 1.0)
        last = 0.0
        for i in range(length):
            if at + i >= n:
                break
            white = rng.uniform(-1, 1)
            last = white * bright + last * (1 - bright)  # a duller grain keeps some of the last
            out[at + i] += amp * last * math.exp(-5.0 * i / length)
    return out


def bubbles(rng, seconds, count):
    """Rising sine blips: bubbles bursting in boiling water."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for _ in range(count):
        at = rng.randrange(0, n)
        length = int(RATE * rng.uniform(0.02, 0.06))
        f0 = rng.uniform(280, 700)
        rise = rng.uniform(1.3, 2.2)
        amp = rng.uniform(0.2, 1.0)
        phase = 0.0
        for i in range(length):
            t = i / length
            phase += 2 * math.pi * f0 * (1 + (rise - 1) * t) / RATE
            env = math.sin(math.pi * t) ** 2
            out[(at + i) % n] += amp * env * math.sin(phase)  # wraps: the loop stays whole
    return out


def layer_file(workdir, tag, samples):
    path = os.path.join(workdir, f"{tag}.wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    write_wav(path, [s * 0.7 / peak for s in samples])
    return path


def loop(src, out, body, xf):
    """src holds body + xf seconds; its extra tail is cross-faded at equal
    power over its head, so the body's last sample runs on into its first."""
    x = read_wav(src)
    nb, nx = int(body * RATE), int(xf * RATE)
    head, tail = x[:nb], x[nb:nb + nx]
    for i in range(nx):
        t = (i + 0.5) / nx
        head[i] = head[i] * math.sin(0.5 * math.pi * t) + tail[i] * math.cos(0.5 * math.pi * t)
    write_wav(out, head)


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
    """A small round 'bloop' when a tool is picked up."""
    a = os.path.join(workdir, "a.wav")
    b = os.path.join(workdir, "b.wav")
    synth(a, 0.12, "sine", "440-880", effects=("fade", "q", "0.008", "0.12", "0.07"))
    synth(b, 0.12, "sine", "880-1760", effects=("fade", "q", "0.008", "0.12", "0.08", "gain", "-18"))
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
    """A lit gas burner, 7 s, looping: the roar (noise over 300 Hz, most of it
    between 400 Hz and 3 kHz, where a phone's speaker plays), its flutter (two
    slow tremolos that never line up), a breathy hiss and sparse crackles."""
    body, xf = 7.0, 0.6
    total = body + xf
    roar = os.path.join(workdir, "roar.wav")
    synth(roar, total, "pinknoise", effects=("sinc", "320-2600", "tremolo", "5.3", "18", "tremolo", "8.9", "12"))
    hiss = os.path.join(workdir, "hiss.wav")
    synth(hiss, total, "whitenoise", effects=("sinc", "2500-7500", "tremolo", "3.1", "30", "gain", "-12"))
    rng = random.Random(1401)
    crackle = layer_file(workdir, "crackle", grains(rng, total, 90, (1.5, 5.0), bright=0.6))
    crackle_hp = os.path.join(workdir, "crackle_hp.wav")
    sox(crackle, crackle_hp, "highpass", "1200", "gain", "-4")
    mixed = os.path.join(workdir, "mixed.wav")
    mix(mixed, [(roar, 0), (hiss, 0), (crackle_hp, 0)], effects=("highpass", "300"))
    loop(mixed, out, body, xf)


def _melody(workdir, out, seq, kind="pluck", step=0.11, tail=0.4, extra=()):
    layers = []
    t = 0.0
    for i, item in enumerate(seq):
        pitch, beats = item if isinstance(item, tuple) else (item, 1)
        if pitch:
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


def fanfare(workdir, out):
    """The dish is eaten: 'ta-ta-ta-taaa' on plucks, a bell chord and a
    sparkle run on top."""
    chord = [note(workdir, f"c{i}", p, 1.0, "organ", gain=-6) for i, p in enumerate(("C5", "E5", "G5"))]
    bells = [(note(workdir, f"b{i}", p, 0.6, "bell", gain=-8), 0.62 + 0.06 * i)
             for i, p in enumerate(("C6", "E6", "G6"))]
    _melody(workdir, out, ["G4", "G4", "C5", ("E5", 2), ("C5", 1), ("G5", 4)], step=0.1, tail=0.3,
            extra=[(p, 0.6) for p in chord] + bells)


def loading(workdir, out):
    """A playful little marimba tune over the six seconds the bar fills: two
    phrases and a landing chord, a soft bass under every bar."""
    step = 0.2
    tune = ["C5", "E5", "G5", "E5", "A5", "G5", "E5", None,
            "D5", "F5", "A5", "F5", "G5", "E5", "D5", None,
            "C5", "E5", "G5", "C6", "B5", "G5", "A5", "B5",
            ("C6", 4), None, None, None, None]
    bass = []
    for i, p in enumerate(("C4", "G3", "C4", "C4")):
        bass.append((note(workdir, f"bs{i}", p, 1.0, "marimba", gain=-6), round(i * 8 * step, 4)))
    _melody(workdir, out, tune, kind="marimba", step=step, tail=0.35, extra=bass)


def drop(workdir, out):
    """Something set down into a bowl or pan: a soft 'plop', a falling sine
    with a short muffled thud of noise."""
    a = os.path.join(workdir, "a.wav")
    b = os.path.join(workdir, "b.wav")
    synth(a, 0.14, "sine", "720-300", effects=("fade", "q", "0.003", "0.14", "0.11"))
    synth(b, 0.05, "pinknoise", effects=("sinc", "300-1800", "fade", "q", "0.001", "0.05", "0.045", "gain", "-6"))
    mix(out, [(a, 0), (b, 0)], effects=("pad", "0", "0.03"))


def chop(workdir, out):
    """A knife through a vegetable onto the board: a bright snick, then the
    wooden tok of the board."""
    rng = random.Random(77)
    snick = layer_file(workdir, "snick", grains(rng, 0.03, 3, (4, 10), bright=1.0))
    snick_f = os.path.join(workdir, "snick_f.wav")
    sox(snick, snick_f, "sinc", "2500-9000", "gain", "-4")
    tok = os.path.join(workdir, "tok.wav")
    synth(tok, 0.08, "sine", "900-380", effects=("fade", "q", "0.001", "0.08", "0.075"))
    mix(out, [(snick_f, 0), (tok, 0.012)], effects=("pad", "0", "0.03"))


def pour(workdir, out):
    """Pouring from a bottle or a bowl: a band of noise that gurgles, swelling
    in and dying away over a second and a half."""
    a = os.path.join(workdir, "a.wav")
    synth(a, 1.5, "pinknoise", effects=("sinc", "500-3200", "tremolo", "13", "45", "tremolo", "4.7", "25",
                                        "fade", "h", "0.25", "1.5", "0.5"))
    b = os.path.join(workdir, "b.wav")
    synth(b, 1.5, "sine", "700-500", effects=("tremolo", "13", "80", "fade", "h", "0.3", "1.5", "0.5", "gain", "-18"))
    mix(out, [(a, 0), (b, 0)])


def sprinkle(workdir, out):
    """A pinch of spice or salt: a short shower of tiny bright grains."""
    rng = random.Random(5)
    g = layer_file(workdir, "g", grains(rng, 0.6, 240, (0.6, 2.0), bright=1.0))
    mix(out, [(g, 0)], effects=("highpass", "2500", "fade", "t", "0.05", "0.6", "0.25"))


def stir(workdir, out):
    """A spoon going round a pan, 2.4 s looping: soft swishes twice a second
    over a faint scrape."""
    body, xf = 2.4, 0.3
    total = body + xf
    a = os.path.join(workdir, "a.wav")
    synth(a, total, "pinknoise", effects=("sinc", "400-2400", "tremolo", "1.6667", "85"))
    b = os.path.join(workdir, "b.wav")
    synth(b, total, "brownnoise", effects=("sinc", "600-1600", "gain", "-8"))
    mixed = os.path.join(workdir, "mixed.wav")
    mix(mixed, [(a, 0), (b, 0)])
    loop(mixed, out, body, xf)


def roll(workdir, out):
    """The rolling pin over the dough: a low, soft rumble that swells and
    eases, with the faint flutter of the pin's grain."""
    a = os.path.join(workdir, "a.wav")
    synth(a, 0.9, "brownnoise", effects=("sinc", "300-1400", "tremolo", "22", "20",
                                         "fade", "h", "0.3", "0.9", "0.4"))
    mix(out, [(a, 0)])


def sizzle(workdir, out):
    """Food in hot oil, 5 s looping: a bright hiss with busy little pops."""
    body, xf = 5.0, 0.5
    total = body + xf
    hiss = os.path.join(workdir, "hiss.wav")
    synth(hiss, total, "whitenoise", effects=("sinc", "3000-10000", "tremolo", "7.3", "25", "gain", "-8"))
    rng = random.Random(3030)
    pops = layer_file(workdir, "pops", grains(rng, total, 420, (0.5, 3.0), bright=0.8))
    pops_hp = os.path.join(workdir, "pops_hp.wav")
    sox(pops, pops_hp, "highpass", "1500")
    mixed = os.path.join(workdir, "mixed.wav")
    mix(mixed, [(hiss, 0), (pops_hp, 0)])
    loop(mixed, out, body, xf)


def boiling(workdir, out):
    """Water at the boil, 4 s looping: bubbles bursting over a low churn."""
    body, xf = 4.0, 0.4
    total = body + xf
    rng = random.Random(808)
    b = layer_file(workdir, "b", bubbles(rng, total, 120))
    churn = os.path.join(workdir, "churn.wav")
    synth(churn, total, "brownnoise", effects=("sinc", "300-900", "tremolo", "2.3", "40", "gain", "-10"))
    mixed = os.path.join(workdir, "mixed.wav")
    mix(mixed, [(b, 0), (churn, 0)], effects=("highpass", "250"))
    loop(mixed, out, body, xf)


def crunch(workdir, out, variant=1):
    """A bite: a crisp crunch of grains over a soft munch; each variant has
    its own grains, length and colour."""
    rng = random.Random(9000 + variant)
    seconds = 0.16 + 0.03 * variant
    raw = grains(rng, seconds, 34 + 4 * variant, (3, 12), bright=0.7)
    top = max(abs(v) for v in raw)
    # A soft saturation evens out the grains, so one loud grain sets no peak.
    g = layer_file(workdir, "g", [math.tanh(3.0 * v / top) for v in raw])
    gf = os.path.join(workdir, "gf.wav")
    low, high = 900 + 150 * variant, 6000 - 400 * variant
    sox(g, gf, "sinc", f"{low}-{high}", "fade", "q", "0.002", seconds, seconds * 0.5)
    munch = os.path.join(workdir, "munch.wav")
    synth(munch, 0.09, "sine", f"{260 + 25 * variant}-140", effects=("fade", "q", "0.004", "0.09", "0.08", "gain", "-18"))
    mix(out, [(gf, 0), (munch, 0)], effects=("pad", "0", "0.03"))


def boop(workdir, out):
    """A prop going home after a miss: a soft, friendly 'boo-op', two round
    notes a fifth apart, rising, never a buzzer."""
    a = os.path.join(workdir, "a.wav")
    b = os.path.join(workdir, "b.wav")
    synth(a, 0.11, "sine", "392", effects=("fade", "h", "0.015", "0.11", "0.06"))
    synth(b, 0.16, "sine", "587.33", effects=("fade", "h", "0.015", "0.16", "0.11"))
    mix(out, [(a, 0), (b, 0.09)], effects=("pad", "0", "0.03"))


RECIPES = {
    "click": click, "pickup": pickup, "peel": peel, "stove": stove,
    "success": success, "completion": completion, "loading": loading,
    "fanfare": fanfare, "drop": drop, "chop": chop, "pour": pour, "sprinkle": sprinkle,
    "stir": stir, "roll": roll, "sizzle": sizzle, "boiling": boiling, "crunch": crunch, "boop": boop,
}
