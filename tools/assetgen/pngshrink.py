"""The last stage of every picture: the smallest PNG that looks the same.

Three candidates are made from the picture's RGBA pixels: a lossless one
(optipng over PIL's best effort), a near-lossless one (the colours' lowest
bit dropped, so no channel moves by more than one level of 255, then the
same) and a palette one (pngquant, at most 256 colours with alpha). The
palette one is kept only when it is the smallest and no one could tell the
difference at 100 %: compared pixel by pixel with the original (colours
weighted by their opacity, as they reach the screen, and blurred a little,
as the eye sees them), its mean error and its worst pixel stay under the
limits below; else the smaller of the other two. The tools are
deterministic, so the generator stays byte-stable."""

import io
import os
import shutil
import subprocess

from PIL import Image, ImageChops, ImageFilter, ImageOps, ImageStat

# Limits of the visible difference, in 8-bit levels of a colour channel
# after multiplying by the pixel's opacity (and of the opacity itself).
MEAN_LIMIT = 0.6  # the mean over every channel of every pixel
WORST_LIMIT = 8  # the largest difference of any channel of any blurred pixel
BLUR = ImageFilter.BoxBlur(1)  # 3 x 3 pixels
# Pictures this small gain nothing worth a palette.
MIN_BYTES = 2048


class ShrinkError(Exception):
    pass


def missing_tools():
    """The tools this stage needs that are not on PATH."""
    return [t for t in ("pngquant", "optipng") if shutil.which(t) is None]


def _run(cmd, data=None):
    p = subprocess.run(cmd, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return p


def _premultiplied(img):
    """RGB scaled by alpha, and alpha, as one RGBA picture."""
    r, g, b, a = img.split()
    return Image.merge("RGBA", [ImageChops.multiply(c, a) for c in (r, g, b)] + [a])


def difference(a, b):
    """(mean, worst) difference of two RGBA pictures as they would be seen:
    the worst after a small blur, as the eye averages neighbouring pixels
    (a dithered pixel alone is not seen, a shifted patch of colour is)."""
    pa, pb = _premultiplied(a), _premultiplied(b)
    diff = ImageChops.difference(pa.filter(BLUR), pb.filter(BLUR))
    mean = sum(ImageStat.Stat(diff).mean) / 4
    worst = max(hi for _, hi in diff.getextrema())
    return mean, worst


def _optipng(path):
    p = _run(["optipng", "-quiet", "-o2", "-strip", "all", path])
    if p.returncode != 0:
        raise ShrinkError("optipng failed: " + p.stderr.decode("utf-8", "replace").strip())


def shrink(img, workdir):
    """The PNG bytes to ship for the RGBA picture img, and which kind won."""
    lossless = os.path.join(workdir, "lossless.png")
    img.save(lossless, format="PNG", optimize=True)
    _optipng(lossless)
    with open(lossless, "rb") as f:
        best = f.read()
    if len(best) < MIN_BYTES:
        return best, "lossless"
    kind = "lossless"
    near = os.path.join(workdir, "near.png")
    r, g, b, a = img.split()
    Image.merge("RGBA", [ImageOps.posterize(c, 7) for c in (r, g, b)] + [a]).save(near, format="PNG", optimize=True)
    _optipng(near)
    with open(near, "rb") as f:
        data = f.read()
    if len(data) < len(best):
        best, kind = data, "near-lossless"

    quant = os.path.join(workdir, "quant.png")
    p = _run(["pngquant", "--quality=80-100", "--speed", "1", "--strip", "--force", "--output", quant,
              "256", "--", lossless])
    # 99: the quality asked for cannot be had; the lossless picture stays.
    if p.returncode == 99:
        return best, kind
    if p.returncode != 0:
        raise ShrinkError("pngquant failed: " + p.stderr.decode("utf-8", "replace").strip())
    _optipng(quant)
    with open(quant, "rb") as f:
        small = f.read()
    if len(small) >= len(best):
        return best, kind
    with Image.open(io.BytesIO(small)) as q:
        seen = q.convert("RGBA")
    mean, worst = difference(img, seen)
    if mean > MEAN_LIMIT or worst > WORST_LIMIT:
        return best, kind
    return small, "palette"
