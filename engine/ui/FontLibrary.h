#pragma once
// The glyph side of text: font files opened through SDL_ttf (once per file, size and style),
// glyph metrics, glyph pictures, and the shared atlas pages the pictures are packed into.
//
// Glyphs are drawn white with their coverage as alpha, so one atlas serves every colour. Pages
// have a fixed size and never move a glyph once placed, so a mesh's texture coordinates stay
// valid for the life of the program. A label needs all its glyphs on one page (a mesh has one
// texture); when the page it used has no room left, its glyphs go to another page (copied
// there if need be) or to a new one. A page whose pixels change gets a new texture version,
// so the back end uploads it again. Outlines of placed glyphs can be kept on their page too
// (PlaceOutline), so an outlined label draws one extra quad a glyph, not four.
//
// Works without a display: SDL_ttf needs no video device.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct SizedFace;

// One glyph of one face at one size, in pixels.
struct GlyphInfo {
  SizedFace* face = nullptr;
  char32_t cp = 0;
  int advance = 0;
  // The inked box relative to the pen position on the baseline (y up): left edge, top edge
  // above the baseline, width and height. Empty for spaces.
  int bearingX = 0, bearingY = 0, width = 0, height = 0;
  bool rendered = false;
  std::vector<uint8_t> coverage;  // width * height alpha values, row 0 at the top
  struct Slot {
    int page = 0;
    int x = 0, y = 0;  // top-left corner in the page, pixels
  };
  std::vector<Slot> slots;  // usually one
  const Slot* SlotOn(int page) const {
    for (const Slot& s : slots)
      if (s.page == page) return &s;
    return nullptr;
  }
  bool hasInk() const { return width > 0 && height > 0; }
};

// A font file opened at one pixel size and style.
struct SizedFace {
  void* ttf = nullptr;  // TTF_Font*
  int source = -1;
  int pixelSize = 0;
  int style = 0;
  int ascent = 0;    // pixels above the baseline
  int descent = 0;   // pixels below the baseline (positive)
  int height = 0;    // ascent + descent
  int lineSkip = 0;  // distance between baselines
  std::unordered_map<char32_t, GlyphInfo> glyphs;
};

class FontLibrary {
 public:
  // Style bits, as SDL_ttf has them: synthetic bold (for faces without a bold file) and italic.
  static constexpr int kStyleBold = 1;
  static constexpr int kStyleItalic = 2;
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 400;
  static constexpr int kDefaultPageSize = 1024;

  // A font file (and face index inside a collection); the same id for the same file. -1 (and
  // one error logged) when the file cannot be opened as a font.
  static int OpenSource(const std::string& file, int faceIndex = 0);
  static const std::string& SourceFile(int source);
  // Whether the file has its own glyph for `cp`.
  static bool SourceHas(int source, char32_t cp);

  // The file at `pixelSize` (clamped to 1..400) and style; null when the source is invalid.
  static SizedFace* Face(int source, int pixelSize, int style);
  // Metrics of a glyph (its picture is made when it is first placed).
  static GlyphInfo& Glyph(SizedFace* face, char32_t cp);

  // Puts every glyph of the list on one atlas page and returns the page's index (-1 when the
  // list has no ink). `preferredPage` is tried first (the page the label used before).
  // Glyphs that fit on no page, even an empty one, are left without a slot on it.
  static int Place(const std::vector<GlyphInfo*>& glyphs, int preferredPage = -1);
  static const std::shared_ptr<Texture>& page(int index);
  static size_t pageCount();
  // The index of the glyph page that is `texture`; -1 for any other texture.
  static int PageOf(const Texture* texture);

  // Where an outline picture sits on a page: its box, and how far it reaches beyond the glyph
  // box it was made from on each side.
  struct OutlineSlot {
    int x = 0, y = 0, width = 0, height = 0;
    int padX = 0, padY = 0;
  };
  // The outline of the glyph picture in the box (x, y, width, height) of `page`, made once and
  // kept on the same page: the coverage of four copies of the glyph moved by (±dx, ±dy) pixels
  // (fractions are filtered), each laid over the others with opacity `alpha`, as white with that
  // coverage. False when the page has no room left (or the box is not on it).
  static bool PlaceOutline(int page, int x, int y, int width, int height, float dx, float dy,
                           float alpha, OutlineSlot* slot);
  // The size of pages made from now on (tests use small pages to see them fill).
  static void SetPageSize(int pixels);
  static int pageSize();
};

}  // namespace engine
