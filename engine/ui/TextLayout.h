#pragma once
// Lays a text out in pixels: picks a face of the font chain for every character, breaks lines
// (explicit line breaks; word wrapping at spaces, and between Chinese, Japanese and Korean
// characters, which may break anywhere except before closing or after opening punctuation),
// and measures the result. Text turns it into quads; tools can measure with it directly.
//
// Positions: x from the start of the line, lines from the top of the block; the first line's
// baseline is `ascent` below the top and every further line `lineStep` lower.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

struct GlyphInfo;

// One character with its markup applied.
struct TextChar {
  char32_t cp = 0;
  FontStyle style = FontStyle::Normal;
  bool tinted = false;  // a <color> tag gave it `tint`; otherwise it takes the label's colour
  Color tint;
};

struct TextLayoutSettings {
  const Font* font = nullptr;
  int pixelSize = 14;
  float lineSpacing = 1;  // a multiple of the font's line distance
  bool wrap = false;
  float wrapWidth = 0;  // pixels; lines break before they grow wider than this
};

struct LaidGlyph {
  GlyphInfo* glyph = nullptr;
  float x = 0;  // pen position from the start of its line
  int line = 0;
  size_t source = 0;  // index of its character
};

struct LaidLine {
  size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;  // up to the end of its last non-space character
};

class TextLayout {
 public:
  // The characters of a text: with `richText`, the tags <b>, <i>, <color=#rrggbb[aa]> (or a
  // colour name), <size=n> (read, size ignored) and their closing tags set style and colour
  // and are not shown; anything else that looks like a tag is shown as it stands.
  static std::vector<TextChar> Characters(std::u32string_view text, bool richText,
                                          FontStyle baseStyle);

  void Build(const std::vector<TextChar>& chars, const TextLayoutSettings& settings);

  const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
  const std::vector<LaidLine>& lines() const { return lines_; }
  size_t lineCount() const { return lines_.size(); }
  int ascent() const { return ascent_; }
  int fontHeight() const { return fontHeight_; }
  float lineStep() const { return lineStep_; }
  // The widest line.
  float width() const { return width_; }
  // Height of the first `lines` lines (all of them by default); 0 for none.
  float height() const { return HeightOf(lines_.size()); }
  float HeightOf(size_t lines) const;
  // Whether some word had to be cut because it was wider than the wrap width on its own.
  bool cutWord() const { return cutWord_; }

  // Character classes used by line breaking (exposed for tests and input fields).
  static bool BreaksAnywhere(char32_t cp);
  static bool NoLineStart(char32_t cp);
  static bool NoLineEnd(char32_t cp);

 private:
  std::vector<LaidGlyph> glyphs_;
  std::vector<LaidLine> lines_;
  int ascent_ = 0, fontHeight_ = 0;
  float lineStep_ = 0;
  float width_ = 0;
  bool cutWord_ = false;
};

}  // namespace engine
