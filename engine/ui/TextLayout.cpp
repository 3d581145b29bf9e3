/*
 * Turns decoded text into positioned glyphs in two steps. Characters reads the markup and returns
 * one TextChar per character kept, with style and tint resolved; Build takes that list, measures
 * each entry, breaks it into index ranges and then gives the glyphs pen positions line by line.
 * The character classes (KindOf, BreaksAnywhere, NoLineStart, NoLineEnd) drive only the breaking
 * and measuring. Build replaces the whole result, so one TextLayout can be reused. Positions start
 * at the left of each line; no alignment is applied here.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

// How Build treats a character: Glyph is drawn and advances the pen, Space and Tab only advance it
// and allow a break after them, Newline ends the line, ZeroWidthBreak allows a break without
// taking room, and Skip takes no part at all.
enum class Kind : uint8_t { Glyph, Space, Tab, Newline, ZeroWidthBreak, Skip };

Kind KindOf(char32_t cp) {
  switch (cp) {
    case U'\n':
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
      return Kind::Newline;
    case U' ':
    case 0x3000:  // ideographic space
      return Kind::Space;
    case U'\t':
      return Kind::Tab;
    case 0x200B:  // zero width space
      return Kind::ZeroWidthBreak;
    case 0xFEFF:  // byte order mark
    case 0x200C:
    case 0x200D:
    case 0x200E:
    case 0x200F:
    case 0x2060:
      return Kind::Skip;
    default:
      break;
  }
  // Carriage return falls in this range, so "\r\n" gives one line break, not two. The range stops
  // before 0xA0: a no-break space is a Glyph, so it offers no break and its width counts at the
  // end of a line.
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return Kind::Skip;
  return Kind::Glyph;
}

// Folds ASCII letters only, which is enough because tag and colour names are compared with ASCII
// literals.
std::u32string Lower(std::u32string_view s) {
  std::u32string out(s);
  for (char32_t& c : out)
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  return out;
}

int HexDigit(char32_t c) {
  if (c >= U'0' && c <= U'9') return int(c - U'0');
  if (c >= U'a' && c <= U'f') return int(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return int(c - U'A') + 10;
  return -1;
}

// Accepts a value with or without matching quotes, either "#" with 3, 4, 6 or 8 hex digits or a
// colour name in any case. On false `out` is untouched, and Characters then shows the tag as text.
// Hex digits without "#" are looked up as a name and fail.
bool ParseColor(std::u32string_view v, Color* out) {
  if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == U'#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8 && v.size() != 3 && v.size() != 4) return false;
    int d[8];
    for (size_t i = 0; i < v.size(); ++i)
      if ((d[i] = HexDigit(v[i])) < 0) return false;
    // In the short form one digit stands for a doubled pair: 8 becomes 8 * 17 = 136 = 0x88, and f
    // becomes 255. Without alpha digits the colour is opaque.
    if (v.size() <= 4) {
      int a = v.size() == 4 ? d[3] * 17 : 255;
      *out =
          Color::FromBytes(uint8_t(d[0] * 17), uint8_t(d[1] * 17), uint8_t(d[2] * 17), uint8_t(a));
    } else {
      int a = v.size() == 8 ? d[6] * 16 + d[7] : 255;
      *out = Color::FromBytes(uint8_t(d[0] * 16 + d[1]), uint8_t(d[2] * 16 + d[3]),
                              uint8_t(d[4] * 16 + d[5]), uint8_t(a));
    }
    return true;
  }
  struct Named {
    const char32_t* name;
    uint8_t r, g, b;
  };
  static const Named kNames[] = {
      {U"aqua", 0, 255, 255},        {U"black", 0, 0, 0},      {U"blue", 0, 0, 255},
      {U"brown", 165, 42, 42},       {U"cyan", 0, 255, 255},   {U"darkblue", 0, 0, 160},
      {U"fuchsia", 255, 0, 255},     {U"green", 0, 128, 0},    {U"grey", 128, 128, 128},
      {U"lightblue", 173, 216, 230}, {U"lime", 0, 255, 0},     {U"magenta", 255, 0, 255},
      {U"maroon", 128, 0, 0},        {U"navy", 0, 0, 128},     {U"olive", 128, 128, 0},
      {U"orange", 255, 165, 0},      {U"purple", 128, 0, 128}, {U"red", 255, 0, 0},
      {U"silver", 192, 192, 192},    {U"teal", 0, 128, 128},   {U"white", 255, 255, 255},
      {U"yellow", 255, 255, 0},
  };
  std::u32string name = Lower(v);
  for (const Named& n : kNames)
    if (name == n.name) {
      *out = Color::FromBytes(n.r, n.g, n.b);
      return true;
    }
  return false;
}

FontStyle Combine(bool bold, bool italic) {
  return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
              : (italic ? FontStyle::Italic : FontStyle::Normal);
}

}  // namespace

// One such character on either side of a gap is enough for Build to break there, so a Latin word
// directly followed by kana may be split from it.
bool TextLayout::BreaksAnywhere(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
         (c >= 0x2E80 && c <= 0x2FFF) ||  // CJK radicals
         (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||  // kana
         (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, Hangul compatibility jamo, kana ext.
         (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed CJK, compatibility, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
         (c >= 0xA960 && c <= 0xA97F) ||  // Hangul jamo extended A
         (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables, jamo extended B
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full- and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Closing punctuation, small kana, iteration and similar marks that must stay with the character
// before them. Build asks only at gaps next to a BreaksAnywhere character, so after an ordinary
// space even "!" can start a line.
bool TextLayout::NoLineStart(char32_t c) {
  static constexpr std::u32string_view kChars =
      U"!%),.:;?]}\u00A2\u00B0\u2019\u201D\u2030\u2032\u2033\u2026\u2025"
      U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E"
      U"\u303B\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
      U"\u309B\u309C\u309D\u309E\u30A0\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5"
      U"\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE"
      U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64";
  return kChars.find(c) != std::u32string_view::npos;
}

// Opening brackets, opening quotes and currency signs, which must stay with the character that
// follows them.
bool TextLayout::NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kChars =
      U"$([{\u00A3\u00A5\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A"
      U"\u301D\uFF04\uFF08\uFF3B\uFF5B\uFF5F\uFFE1\uFFE5";
  return kChars.find(c) != std::u32string_view::npos;
}

std::vector<TextChar> TextLayout::Characters(std::u32string_view text, bool richText,
                                             FontStyle baseStyle) {
  std::vector<TextChar> out;
  out.reserve(text.size());
  const bool baseBold = baseStyle == FontStyle::Bold || baseStyle == FontStyle::BoldAndItalic;
  const bool baseItalic = baseStyle == FontStyle::Italic || baseStyle == FontStyle::BoldAndItalic;
  // Nesting depths, not flags: after "<b><b>x</b>" the text is still bold. The base style is kept
  // apart, so closing tags cannot remove it.
  int bold = 0, italic = 0, sizes = 0;
  std::vector<Color> colors;
  constexpr size_t kMaxTag = 64;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (richText && c == U'<') {
      // The search is for the nearest ">", and a tag longer than kMaxTag is treated as text, so a
      // stray "<" does not swallow a long passage.
      size_t close = text.find(U'>', i + 1);
      if (close != std::u32string_view::npos && close - i <= kMaxTag) {
        std::u32string_view body = text.substr(i + 1, close - i - 1);
        bool closing = !body.empty() && body[0] == U'/';
        if (closing) body.remove_prefix(1);
        size_t eq = body.find(U'=');
        std::u32string name = Lower(body.substr(0, eq));
        std::u32string_view value =
            eq == std::u32string_view::npos ? std::u32string_view() : body.substr(eq + 1);
        bool taken = false;
        if (name == U"b" && eq == std::u32string_view::npos) {
          // A closing tag without an opening one is dropped from the text and leaves the depth at
          // 0; a negative depth would cancel the next opening tag.
          bold = closing ? std::max(0, bold - 1) : bold + 1;
          taken = true;
        } else if (name == U"i" && eq == std::u32string_view::npos) {
          italic = closing ? std::max(0, italic - 1) : italic + 1;
          taken = true;
        } else if (name == U"color") {
          Color col;
          if (closing && eq == std::u32string_view::npos) {
            // Colours form a stack, so closing an inner colour brings back the outer one, and an
            // empty stack means the label's own colour.
            if (!colors.empty()) colors.pop_back();
            taken = true;
          } else if (!closing && ParseColor(value, &col)) {
            colors.push_back(col);
            taken = true;
          }
        } else if (name == U"size") {
          bool number = !value.empty() && std::all_of(value.begin(), value.end(), [](char32_t d) {
            return d >= U'0' && d <= U'9';
          });
          if (closing && eq == std::u32string_view::npos) {
            sizes = std::max(0, sizes - 1);
            taken = true;
          } else if (!closing && number) {
            ++sizes;
            taken = true;
          }
        }
        if (taken) {
          // Jumps to the ">", which the loop's increment then passes. When a tag is not taken,
          // only its "<" is emitted and scanning goes on right behind it, so in "<x<b>" the inner
          // "<b>" still works.
          i = close;
          continue;
        }
      }
    }
    TextChar tc;
    tc.cp = c;
    tc.style = Combine(baseBold || bold > 0, baseItalic || italic > 0);
    if (!colors.empty()) {
      tc.tinted = true;
      tc.tint = colors.back();
    }
    out.push_back(tc);
  }
  return out;
}

// The last line counts with its full font height, not the line step: height 20, step 24 and 3
// lines give 20 + 2 * 24 = 68.
float TextLayout::HeightOf(size_t lines) const {
  if (lines == 0) return 0;
  return float(fontHeight_) + float(lines - 1) * lineStep_;
}

void TextLayout::Build(const std::vector<TextChar>& chars, const TextLayoutSettings& s) {
  glyphs_.clear();
  lines_.clear();
  width_ = 0;
  cutWord_ = false;
  ascent_ = fontHeight_ = 0;
  lineStep_ = 0;
  // Without a usable font the result stays empty with zero metrics, even for text that contains
  // line breaks.
  if (!s.font || s.font->faceCount() == 0) return;

  const int size = std::clamp(s.pixelSize, FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
  // Line metrics come from the chain's first face in normal style, so bold text or a fallback face
  // does not change the line distance.
  SizedFace* primary = s.font->Face(0, size, FontStyle::Normal);
  if (!primary) return;
  ascent_ = primary->ascent;
  fontHeight_ = primary->height;
  lineStep_ = float(primary->lineSkip) * s.lineSpacing;

  // Faces met so far, by chain index and style (a label rarely uses more than two).
  struct FaceSlot {
    int index;
    FontStyle style;
    SizedFace* face;
  };
  std::vector<FaceSlot> faces;
  // Remembers a null face too, so a face that could not be had is asked for once per Build.
  auto faceOf = [&](int index, FontStyle style) {
    for (const FaceSlot& f : faces)
      if (f.index == index && f.style == style) return f.face;
    SizedFace* face = s.font->Face(index, size, style);
    faces.push_back({index, style, face});
    return face;
  };

  struct Item {
    GlyphInfo* glyph = nullptr;
    float advance = 0;
    Kind kind = Kind::Skip;
  };
  const size_t n = chars.size();
  std::vector<Item> items(n);
  float spaceAdvance = -1;
  for (size_t i = 0; i < n; ++i) {
    Item& it = items[i];
    it.kind = KindOf(chars[i].cp);
    if (it.kind == Kind::Glyph || it.kind == Kind::Space) {
      char32_t cp = chars[i].cp;
      SizedFace* face = faceOf(s.font->FaceFor(cp, chars[i].style), chars[i].style);
      // The item stays a Glyph with no glyph pointer and no advance: it takes part in line
      // breaking but is not drawn.
      if (!face) continue;
      it.glyph = &FontLibrary::Glyph(face, cp);
      it.advance = float(it.glyph->advance);
    } else if (it.kind == Kind::Tab) {
      // The space is measured at the first tab, in that tab's style, and reused for the rest. A
      // tab is a fixed four spaces wide and does not align to columns.
      if (spaceAdvance < 0) {
        SizedFace* face = faceOf(s.font->FaceFor(U' ', chars[i].style), chars[i].style);
        spaceAdvance = face ? float(FontLibrary::Glyph(face, U' ').advance) : 0;
      }
      it.advance = spaceAdvance * 4;
    }
  }
  auto isSpace = [&](size_t i) {
    return items[i].kind == Kind::Space || items[i].kind == Kind::Tab;
  };

  // Greedy line breaking.
  struct Range {
    size_t begin, end;
  };
  std::vector<Range> ranges;
  constexpr size_t kNone = size_t(-1);
  // lastBreak is the index at which the next line would begin, not the last character of the
  // current one.
  size_t lineBegin = 0, lastBreak = kNone, prev = kNone;  // prev: last shown item of the line
  float x = 0;
  // The small tolerance keeps rounding from wrapping text that fits its width exactly.
  const float limit = s.wrapWidth + 0.01f;
  for (size_t i = 0; i < n; ++i) {
    const Item& it = items[i];
    if (it.kind == Kind::Newline) {
      ranges.push_back({lineBegin, i});
      lineBegin = i + 1;
      lastBreak = prev = kNone;
      x = 0;
      continue;
    }
    if (it.kind == Kind::Skip) continue;
    if (it.kind == Kind::Glyph && prev != kNone && !isSpace(prev)) {
      char32_t a = chars[prev].cp, b = chars[i].cp;
      if ((BreaksAnywhere(a) || BreaksAnywhere(b)) && !NoLineStart(b) && !NoLineEnd(a))
        lastBreak = i;
    }
    // Only glyphs trigger a wrap, so spaces may run past the edge. Requiring an earlier shown item
    // puts at least one on each wrapped line, even when a single glyph is wider than the limit.
    // With advances of 10 and a wrap width of 40, "ab cd" reaches x = 40 after "c"; "d" would make
    // 50, so the line ends at lastBreak = 3 and "c" moves down.
    if (s.wrap && it.kind == Kind::Glyph && prev != kNone && x + it.advance > limit) {
      if (lastBreak != kNone && lastBreak > lineBegin) {
        ranges.push_back({lineBegin, lastBreak});
        lineBegin = lastBreak;
        x = 0;
        // The characters since the break move to the new line, so their width has to be counted
        // again.
        for (size_t k = lineBegin; k < i; ++k) x += items[k].advance;
      } else {
        ranges.push_back({lineBegin, i});
        lineBegin = i;
        x = 0;
        cutWord_ = true;
      }
      // The break is used up, and it was the latest one, so the characters carried over contain no
      // other.
      lastBreak = kNone;
      // The previous shown item on the new line, if any.
      prev = kNone;
      for (size_t k = lineBegin; k < i; ++k)
        if (items[k].kind != Kind::Skip) prev = k;
    }
    // A hyphen inside a word ("match-3") may end a line; a leading one ("-5") may not.
    bool hyphen = chars[i].cp == U'-' && prev != kNone && items[prev].kind == Kind::Glyph &&
                  i + 1 < n && items[i + 1].kind == Kind::Glyph;
    x += it.advance;
    prev = i;
    // The break lies behind the character, so spaces and hyphens stay at the end of the line they
    // close.
    if (isSpace(i) || it.kind == Kind::ZeroWidthBreak || hyphen) lastBreak = i + 1;
  }
  // Text ending in a line break gets an empty last line here: "a\n" gives two lines. Empty text
  // gives none.
  if (n > 0) ranges.push_back({lineBegin, n});

  // Pen positions.
  for (size_t l = 0; l < ranges.size(); ++l) {
    LaidLine line;
    line.firstGlyph = glyphs_.size();
    float pen = 0, inkEnd = 0;
    for (size_t i = ranges[l].begin; i < ranges[l].end; ++i) {
      const Item& it = items[i];
      if (it.kind == Kind::Glyph && it.glyph) {
        // `source` leads back to the TextChar, where the tint is kept.
        glyphs_.push_back({it.glyph, pen, int(l), i});
        pen += it.advance;
        inkEnd = pen;
      } else {
        // Spaces move the pen but not inkEnd, so trailing ones do not widen the line: "ab " with
        // advances of 10 has width 20. A zero width space behind them makes them count.
        pen += it.advance;
        if (it.kind == Kind::ZeroWidthBreak) inkEnd = pen;
      }
    }
    line.glyphCount = glyphs_.size() - line.firstGlyph;
    line.width = inkEnd;
    width_ = std::max(width_, inkEnd);
    lines_.push_back(line);
  }
}

}  // namespace engine
