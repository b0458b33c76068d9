"""Reads the asset manifests (manifest/<area>.txt).

Line form, one file or file range per line, '#' starts a comment:

    <name> [<a>..<b>] <W>x<H> [param ...]     pictures (.png)
    <name> [<a>..<b>] [param ...]             sounds (.mp3) and particles (.plist)

<name> may contain one '%d', expanded over a..b (both ends included); a range
is only allowed with a '%d' and a '%d' only with a range. Params are free
words the area's drawing module interprets (bare words or key=value).

The first line of every manifest is the licence of the files it makes,
LICENSE_LINE below."""

import os
import shlex
import re

HERE = os.path.dirname(os.path.abspath(__file__))
MANIFEST_DIR = os.path.join(HERE, "manifest")
KINDS = (".png", ".mp3", ".plist")
# The generated files are the project's, under its licence.
LICENSE_LINE = "# SPDX-License-Identifier: MIT"

_RANGE = re.compile(r"^(-?\d+)\.\.(-?\d+)$")
_SIZE = re.compile(r"^(\d+)x(\d+)$")


class ManifestError(Exception):
    pass


class Entry:
    """One manifest line: a single file or a %d range of files."""

    def __init__(self, area, line_no, pattern, first, last, width, height, params):
        self.area = area
        self.line_no = line_no
        self.pattern = pattern
        self.first = first
        self.last = last
        self.width = width
        self.height = height
        self.params = params

    @property
    def kind(self):
        return os.path.splitext(self.pattern)[1]

    @property
    def where(self):
        return f"manifest/{self.area}.txt:{self.line_no}"

    def files(self):
        """(file name, stage, stages) for every file the line names."""
        if self.first is None:
            return [(self.pattern, None, None)]
        return [
            (self.pattern.replace("%d", str(i)), i, self.last)
            for i in range(self.first, self.last + 1)
        ]


def parse_line(area, line_no, text):
    """An Entry for one line, or None for a blank or comment line."""
    text = text.split("#", 1)[0].strip()
    if not text:
        return None
    # A name holding a space is written in double quotes.
    tokens = shlex.split(text) if text.startswith('"') else text.split()
    name, rest = tokens[0], tokens[1:]
    where = f"manifest/{area}.txt:{line_no}"
    kind = os.path.splitext(name)[1]
    if kind not in KINDS:
        raise ManifestError(f"{where}: '{name}' does not end in {', '.join(KINDS)}")
    if "/" in name or "\\" in name:
        raise ManifestError(f"{where}: '{name}' must be a plain file name (assets/ is flat)")
    first = last = None
    if rest and _RANGE.match(rest[0]):
        m = _RANGE.match(rest.pop(0))
        first, last = int(m.group(1)), int(m.group(2))
        if first > last:
            raise ManifestError(f"{where}: empty range {first}..{last}")
    if name.count("%d") > 1:
        raise ManifestError(f"{where}: '{name}' has more than one %d")
    if ("%d" in name) != (first is not None):
        raise ManifestError(f"{where}: a %d name needs a range a..b and a range needs a %d name")
    width = height = None
    if kind == ".png":
        if not rest or not _SIZE.match(rest[0]):
            raise ManifestError(f"{where}: picture '{name}' needs a size WxH")
        m = _SIZE.match(rest.pop(0))
        width, height = int(m.group(1)), int(m.group(2))
        if width == 0 or height == 0:
            raise ManifestError(f"{where}: '{name}' has a zero size")
    elif rest and _SIZE.match(rest[0]):
        raise ManifestError(f"{where}: '{name}' is not a picture and takes no size")
    return Entry(area, line_no, name, first, last, width, height, rest)


def load_area(area, manifest_dir=MANIFEST_DIR):
    path = os.path.join(manifest_dir, area + ".txt")
    entries = []
    with open(path, encoding="utf-8") as f:
        for line_no, text in enumerate(f, 1):
            if line_no == 1 and text.rstrip("\n") != LICENSE_LINE:
                raise ManifestError(f"manifest/{area}.txt:1: the first line must be '{LICENSE_LINE}'")
            entry = parse_line(area, line_no, text)
            if entry:
                entries.append(entry)
    return entries


def areas(manifest_dir=MANIFEST_DIR):
    return sorted(
        f[:-4] for f in os.listdir(manifest_dir) if f.endswith(".txt") and not f.startswith(".")
    )


def load_all(manifest_dir=MANIFEST_DIR, only=None):
    """Every entry of every manifest (or of the areas in `only`).

    Raises ManifestError naming every bad line and every file named twice."""
    errors, entries = [], []
    known = areas(manifest_dir)
    for area in only or known:
        if area not in known:
            errors.append(f"no manifest/{area}.txt")
            continue
        try:
            entries.extend(load_area(area, manifest_dir))
        except ManifestError as e:
            errors.append(str(e))
    seen = {}
    for e in entries:
        for name, _, _ in e.files():
            if name in seen:
                errors.append(f"{e.where}: '{name}' is also named at {seen[name]}")
            else:
                seen[name] = e.where
    if errors:
        raise ManifestError("\n".join(errors))
    return entries


def ranges_by_pattern(entries):
    """{'%d' pattern: (first, last)} for expanding patterns found in code."""
    return {e.pattern: (e.first, e.last) for e in entries if e.first is not None}
