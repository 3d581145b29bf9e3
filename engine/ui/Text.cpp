/*
 * Lays text out in pixels, places its glyphs on an atlas page and emits one quad per visible glyph
 * in the rectangle's units. Setters that affect the lines raise version_, which is part of the key
 * of each cached result, so stale characters, layouts and measurements are rebuilt when next
 * needed. PopulateMesh keeps its layout in layout_; the preferred sizes build in measure_ so that
 * measuring does not disturb it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Half a pixel of slack when comparing laid-out sizes with the rectangle.
constexpr float kSlack = 0.5f;

int ClampSize(int size) {
  return std::clamp(size, Text::kMinFontSize, Text::kMaxFontSize);
}

}  // namespace

Text::Text() : font_(Font::Default()) {
  color_ = Color::FromBytes(50, 50, 50);
}

Text::~Text() = default;

void Text::Changed() {
  ++version_;
  SetVerticesDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

// Null selects the default font.
void Text::SetFont(std::shared_ptr<Font> font) {
  if (!font) font = Font::Default();
  if (font == font_) return;
  font_ = std::move(font);
  Changed();
}

// When loading fails, the current font stays and the error is logged.
bool Text::SetFontPath(std::string_view path) {
  auto font = Font::TryLoad(path);
  if (!font) {
    Log::Error("Text \"" + (gameObject() ? gameObject()->path() : std::string()) +
               "\" can't find the font \"" + std::string(path) + "\"");
    return false;
  }
  SetFont(std::move(font));
  return true;
}

// Clamped before comparing, so repeated requests beyond a limit do not trigger a rebuild.
void Text::SetFontSize(int size) {
  size = ClampSize(size);
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  Changed();
}

void Text::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  SetVerticesDirty();  // same lines, other places
}

void Text::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == horizontalOverflow_) return;
  horizontalOverflow_ = mode;
  Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  if (mode == verticalOverflow_) return;
  verticalOverflow_ = mode;
  Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
  if (on == bestFit_) return;
  bestFit_ = on;
  Changed();
}

void Text::SetResizeTextMinSize(int size) {
  size = ClampSize(size);
  if (size == minSize_) return;
  minSize_ = size;
  Changed();
}

void Text::SetResizeTextMaxSize(int size) {
  size = ClampSize(size);
  if (size == maxSize_) return;
  maxSize_ = size;
  Changed();
}

void Text::SetSupportRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}

// Callers divide by this, so a scale that is tiny, negative or not finite is replaced by 1.
float Text::pixelsPerUnit() const {
  const Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.0f;
  return (std::isfinite(s) && s > 1e-3f) ? s : 1.0f;
}

const std::vector<TextChar>& Text::Chars() const {
  if (charsVersion_ != version_) {
    chars_ = TextLayout::Characters(Utf8::Decode(text_), richText_, fontStyle_);
    charsVersion_ = version_;
  }
  return chars_;
}

// `wrapWidth` is already in pixels. Size 14 at scale 1.5 gives 21 pixels, and the result is at
// least 1.
TextLayoutSettings Text::Settings(int size, float scale, float wrapWidth) const {
  TextLayoutSettings s;
  s.font = font_.get();
  s.pixelSize = std::max(1, int(std::lround(float(size) * scale)));
  s.lineSpacing = lineSpacing_;
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.wrapWidth = wrapWidth;
  return s;
}

bool Text::Fits(const TextLayout& layout, float width, float height) const {
  if (layout.height() > height + kSlack) return false;
  if (layout.width() > width + kSlack) return false;
  // When wrapping, a layout that reports cutWord() is refused even if its size fits, which sends
  // best fit on to smaller sizes.
  return !(horizontalOverflow_ == HorizontalWrapMode::Wrap && layout.cutWord());
}

void Text::LateUpdate() {
  // A new screen size changes the canvas scale: draw the glyphs again at the new size.
  if (meshScale_ > 0 && std::fabs(pixelsPerUnit() - meshScale_) > 1e-4f) SetVerticesDirty();
}

void Text::PopulateMesh(UIMesh& mesh) {
  const float scale = pixelsPerUnit();
  // Remembered for LateUpdate, which asks for a new mesh when the scale has moved away from it.
  meshScale_ = scale;
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const float width = r.width * scale, height = r.height * scale;

  // The rectangle's position and the alignment are not in the key: they only move the quads, so
  // the stored layout can be used again.
  const Key key{version_, scale, r.width, r.height};
  if (!(key == layoutKey_)) {
    const std::vector<TextChar>& chars = Chars();
    int size = fontSize_;
    if (bestFit_ && !chars.empty()) {
      // The largest size that fits; the smallest when none does.
      int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_);
      int best = lo, built = -1;
      // Binary search, assuming that a size below a fitting one fits too. For 10..40 with 20 as
      // the largest that fits, it tries 25, 17, 21, 19 and 20.
      while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        layout_.Build(chars, Settings(mid, scale, width));
        built = mid;
        if (Fits(layout_, width, height)) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      // Each try overwrites layout_, so when the last one was not the best, the best has to be
      // built again.
      if (built != best) layout_.Build(chars, Settings(best, scale, width));
      size = best;
    } else {
      layout_.Build(chars, Settings(size, scale, width));
    }
    layoutKey_ = key;
    usedSize_ = size;
  }

  // Truncation drops whole lines from the end but keeps the first, even when that is taller than
  // the rectangle.
  size_t lines = layout_.lineCount();
  if (verticalOverflow_ == VerticalWrapMode::Truncate)
    while (lines > 1 && layout_.HeightOf(lines) > height + kSlack) --lines;
  usedLines_ = int(lines);
  if (lines == 0) return;

  const std::vector<LaidGlyph>& glyphs = layout_.glyphs();
  const std::vector<LaidLine>& laidLines = layout_.lines();
  // Glyphs are stored line by line, so the end of the last line kept is the number to draw. Glyphs
  // of dropped lines take no part in the placing.
  const size_t shown = laidLines[lines - 1].firstGlyph + laidLines[lines - 1].glyphCount;
  std::vector<GlyphInfo*> list;
  list.reserve(shown);
  for (size_t i = 0; i < shown; ++i) list.push_back(glyphs[i].glyph);
  // The mesh has a single texture, so its glyphs are drawn from one page. This has to come before
  // the SlotOn lookups below.
  const int page = FontLibrary::Place(list, atlasPage_);
  if (page < 0) return;  // nothing with ink (spaces only)
  atlasPage_ = page;
  const std::shared_ptr<Texture>& atlas = FontLibrary::page(page);
  mesh.texture = atlas;

  const float inv = 1.0f / scale;
  const float invW = 1.0f / float(atlas->width()), invH = 1.0f / float(atlas->height());
  const float ax = TextAnchorX(alignment_), ay = TextAnchorYFromTop(alignment_);
  const float top = std::round((height - layout_.HeightOf(lines)) * ay);
  const std::vector<TextChar>& chars = Chars();
  const Color base = color_;
  mesh.vertices.reserve(shown * 6);
  for (size_t l = 0; l < lines; ++l) {
    const LaidLine& line = laidLines[l];
    const float x0 = std::round((width - line.width) * ax);
    const float baseline =
        std::round(top + float(layout_.ascent()) + float(l) * layout_.lineStep());
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const LaidGlyph& lg = glyphs[i];
      const GlyphInfo& g = *lg.glyph;
      if (!g.hasInk()) continue;
      const GlyphInfo::Slot* slot = g.SlotOn(page);
      if (!slot) continue;
      const float px = x0 + lg.x + float(g.bearingX), py = baseline - float(g.bearingY);
      const float left = r.x + px * inv, right = r.x + (px + float(g.width)) * inv;
      // Layout y runs down from the top edge, the rectangle's y runs up. At scale 2 with yMax 50,
      // a py of 20 becomes 40.
      const float upper = r.yMax() - py * inv, lower = r.yMax() - (py + float(g.height)) * inv;
      const Vector2 uvMin{float(slot->x) * invW, float(slot->y) * invH};
      const Vector2 uvMax{float(slot->x + g.width) * invW, float(slot->y + g.height) * invH};
      Color c = base;
      if (lg.source < chars.size() && chars[lg.source].tinted) {
        const Color& t = chars[lg.source].tint;
        // A tinted character replaces the text's colour, but its alpha is still multiplied by the
        // text's, so fading the text fades it as well.
        c = {t.r, t.g, t.b, t.a * base.a};
      }
      mesh.AddQuad({left, lower}, {right, lower}, {right, upper}, {left, upper}, uvMin, uvMax, c);
    }
  }
}

float Text::preferredWidth() const {
  const float scale = pixelsPerUnit();
  // The -1 entries stand for sizes that play no part: with wrapping off, the rectangle does not
  // affect this width. It is measured at fontSize_, even with best fit on.
  const Key key{version_, scale, -1, -1};
  if (!(key == widthKey_)) {
    TextLayoutSettings s = Settings(fontSize_, scale, 0);
    s.wrap = false;
    measure_.Build(Chars(), s);
    preferredWidth_ = measure_.width() / scale;
    widthKey_ = key;
  }
  return preferredWidth_;
}

float Text::preferredHeight() const {
  const float scale = pixelsPerUnit();
  const RectTransform* rt = rectTransform();
  const float w = rt ? rt->rect().width : 0;
  // The width is in the key because wrapping makes the height depend on it. measure_ is shared
  // with preferredWidth, so just the resulting number is kept, divided by the scale to get back to
  // units.
  const Key key{version_, scale, w, -1};
  if (!(key == heightKey_)) {
    measure_.Build(Chars(), Settings(fontSize_, scale, w * scale));
    preferredHeight_ = measure_.height() / scale;
    heightKey_ = key;
  }
  return preferredHeight_;
}

}  // namespace engine
