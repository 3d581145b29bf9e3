#pragma once
// A label: UTF-8 text drawn in a font chain inside its RectTransform.
//
// Glyphs are rasterised at the size the screen shows them (font size in reference units times
// the canvas scale factor, rounded) and laid out in pixels, then placed in the rectangle's
// local space in reference units, so labels stay crisp at any window size. The mesh is one
// quad per glyph into the shared glyph atlas, tinted with the label's colour; it is cached and
// rebuilt only when the text, a setting, the rectangle's size or the canvas scale changes
// (a colour change rebuilds the quads, not the layout).
//
// Lines break at "\n" and, with horizontal overflow Wrap, before a word would cross the
// rectangle's right edge (at spaces, after inner hyphens, and between Chinese, Japanese and
// Korean characters). A word wider than the rectangle is cut. With vertical overflow Truncate,
// lines that end below the rectangle's bottom are not shown (the first line always is). Best
// fit picks the largest size between the minimum and maximum at which every line fits.
//
// Invalid UTF-8 shows U+FFFD; control characters other than line breaks and tabs are not
// shown. With rich text on, <b>, <i>, <color=#rrggbb[aa]>/<color=name> and <size=n> tags are
// read (size is ignored) and not shown.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement {
 public:
  Text();
  ~Text() override;
  const char* typeName() const override { return "Text"; }
  void LateUpdate() override;
  void PopulateMesh(UIMesh& mesh) override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  // Never null: a label without a font of its own uses Font::Default().
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  // Loads the font by resource path; false (one error logged, font unchanged) when missing.
  bool SetFontPath(std::string_view path);

  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size);
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);

  // Layout sizes in reference units: the widest line without wrapping, and the height of all
  // lines wrapped at the rectangle's current width (at the font size, not the best-fit size).
  float preferredWidth() const override;
  float preferredHeight() const override;

  // What the last built mesh used: the font size (the best-fit result when best fit is on) and
  // the number of lines shown.
  int cachedFontSize() const { return usedSize_; }
  int lineCount() const { return usedLines_; }
  // Screen pixels per reference unit the glyphs are drawn for (the canvas scale factor).
  float pixelsPerUnit() const;

  // Font sizes outside this range are clamped (reference units).
  static constexpr int kMinFontSize = 1;
  static constexpr int kMaxFontSize = 300;

 private:
  void Changed();  // a setting that moves glyphs changed
  const std::vector<TextChar>& Chars() const;
  TextLayoutSettings Settings(int size, float scale, float wrapWidth) const;
  bool Fits(const TextLayout& layout, float width, float height) const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  bool richText_ = true;

  uint64_t version_ = 1;  // bumped by every change that moves glyphs

  mutable std::vector<TextChar> chars_;
  mutable uint64_t charsVersion_ = 0;

  // The layout of the last mesh and what it was made for.
  TextLayout layout_;
  struct Key {
    uint64_t version = 0;
    float scale = 0, width = -1, height = -1;
    bool operator==(const Key&) const = default;
  };
  Key layoutKey_;
  int atlasPage_ = -1;
  float meshScale_ = 0;
  int usedSize_ = 0;
  int usedLines_ = 0;

  // Preferred sizes, computed on demand.
  mutable TextLayout measure_;
  mutable Key widthKey_, heightKey_;
  mutable float preferredWidth_ = 0, preferredHeight_ = 0;
};

// Registers "Text", "Outline" and "Shadow" with the template ComponentRegistry (called by
// RegisterUIComponents). Safe to call again.
void RegisterTextComponents();

}  // namespace engine
