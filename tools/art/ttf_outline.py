"""Reads glyph outlines from a TrueType font (standard library only).

Used by the art generator to turn the title text into plain SVG paths, so the
committed pictures never depend on the fonts installed where they are rendered.
Only what the generator needs: format 4 character maps and simple or composite
quadratic glyphs.
"""

import struct


class Font:
    def __init__(self, path, face=0):
        with open(path, "rb") as f:
            self.data = f.read()
        base = 0
        if self.data[:4] == b"ttcf":
            (count,) = struct.unpack_from(">I", self.data, 8)
            if face >= count:
                raise ValueError(f"{path}: face {face} of {count}")
            (base,) = struct.unpack_from(">I", self.data, 12 + 4 * face)
        (num_tables,) = struct.unpack_from(">H", self.data, base + 4)
        self.tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, base + 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        (self.units_per_em,) = struct.unpack_from(">H", self.data, head + 18)
        (self.loca_format,) = struct.unpack_from(">h", self.data, head + 50)
        (self.num_glyphs,) = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)
        (self.num_hmetrics,) = struct.unpack_from(">H", self.data, self.tables["hhea"][0] + 34)
        self.ascent, self.descent = struct.unpack_from(">hh", self.data, self.tables["hhea"][0] + 4)
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        offset = self.tables["cmap"][0]
        (count,) = struct.unpack_from(">H", self.data, offset + 2)
        chosen = None
        for i in range(count):
            platform, encoding, sub = struct.unpack_from(">HHI", self.data, offset + 4 + 8 * i)
            fmt = struct.unpack_from(">H", self.data, offset + sub)[0]
            if fmt == 4 and (platform, encoding) in ((3, 1), (0, 3), (0, 4), (0, 1)):
                chosen = offset + sub
                break
        if chosen is None:
            raise ValueError("font has no format 4 character map")
        (seg2,) = struct.unpack_from(">H", self.data, chosen + 6)
        segs = seg2 // 2
        ends = struct.unpack_from(f">{segs}H", self.data, chosen + 14)
        starts = struct.unpack_from(f">{segs}H", self.data, chosen + 16 + seg2)
        deltas = struct.unpack_from(f">{segs}h", self.data, chosen + 16 + 2 * seg2)
        range_pos = chosen + 16 + 3 * seg2
        ranges = struct.unpack_from(f">{segs}H", self.data, range_pos)
        cmap = {}
        for s in range(segs):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_pos + 2 * s + ranges[s] + 2 * (code - starts[s])
                    (glyph,) = struct.unpack_from(">H", self.data, at)
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                if glyph:
                    cmap[code] = glyph
        return cmap

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.num_hmetrics - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.loca_format == 0:
            a, b = struct.unpack_from(">HH", self.data, loca + 2 * glyph)
            return a * 2, b * 2
        return struct.unpack_from(">II", self.data, loca + 4 * glyph)

    def contours(self, glyph):
        """Contours of a glyph in font units: lists of (x, y, on_curve)."""
        start, end = self._glyph_range(glyph)
        if start == end:
            return []
        at = self.tables["glyf"][0] + start
        (n,) = struct.unpack_from(">h", self.data, at)
        if n < 0:
            return self._composite(at + 10)
        ends = struct.unpack_from(f">{n}H", self.data, at + 10)
        points = ends[-1] + 1 if n else 0
        pos = at + 10 + 2 * n
        (ilen,) = struct.unpack_from(">H", self.data, pos)
        pos += 2 + ilen
        flags = []
        while len(flags) < points:
            flag = self.data[pos]
            pos += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[pos]
                pos += 1
            flags.extend([flag] * repeat)
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            value, out = 0, []
            for flag in flags:
                if flag & short_bit:
                    delta = self.data[pos]
                    pos += 1
                    value += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    value += struct.unpack_from(">h", self.data, pos)[0]
                    pos += 2
                out.append(value)
            coords.append(out)
        result, first = [], 0
        for last in ends:
            result.append([(coords[0][i], coords[1][i], bool(flags[i] & 1))
                           for i in range(first, last + 1)])
            first = last + 1
        return result

    def _composite(self, pos):
        result = []
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, pos)
            pos += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, pos)
                pos += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, pos)
                pos += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = struct.unpack_from(">h", self.data, pos)[0] / 16384
                pos += 2
            elif flags & 0x40:
                a, d = (v / 16384 for v in struct.unpack_from(">hh", self.data, pos))
                pos += 4
            elif flags & 0x80:
                a, b, c, d = (v / 16384 for v in struct.unpack_from(">hhhh", self.data, pos))
                pos += 8
            for contour in self.contours(glyph):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on)
                               for x, y, on in contour])
            if not flags & 0x20:
                return result


def contour_path(contour, transform):
    """SVG path data of one contour; transform maps font units to picture units."""
    pts = [(transform(x, y), on) for x, y, on in contour]
    if not pts:
        return ""
    # Start on an on-curve point (or the midpoint of two off-curve points).
    start = next((i for i, (_, on) in enumerate(pts) if on), None)
    if start is None:
        (x0, y0), _ = pts[0]
        (x1, y1), _ = pts[1]
        pts.insert(0, (((x0 + x1) / 2, (y0 + y1) / 2), True))
        start = 0
    pts = pts[start:] + pts[:start]
    fmt = lambda p: f"{p[0]:.1f} {p[1]:.1f}"
    out = [f"M{fmt(pts[0][0])}"]
    pending = None
    for p, on in pts[1:] + [pts[0]]:
        if on:
            out.append(f"Q{fmt(pending)} {fmt(p)}" if pending else f"L{fmt(p)}")
            pending = None
        else:
            if pending:
                mid = ((pending[0] + p[0]) / 2, (pending[1] + p[1]) / 2)
                out.append(f"Q{fmt(pending)} {fmt(mid)}")
            pending = p
    out.append("Z")
    return "".join(out)


def text_paths(font, text, size, tracking=0.0):
    """Per character: (path data at the origin baseline, advance, bounding box), in pixels.

    y grows downwards as in SVG; the box is (left, top, right, bottom).
    """
    scale = size / font.units_per_em
    result = []
    for ch in text:
        glyph = font.cmap.get(ord(ch), 0)
        contours = font.contours(glyph)
        d = "".join(contour_path(c, lambda x, y: (x * scale, -y * scale)) for c in contours)
        xs = [x * scale for c in contours for x, _, _ in c] or [0.0]
        ys = [-y * scale for c in contours for _, y, _ in c] or [0.0]
        box = (min(xs), min(ys), max(xs), max(ys))
        result.append((d, font.advance(glyph) * scale + tracking, box))
    return result
