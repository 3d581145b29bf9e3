/*
 * Opens font files through SDL_ttf, renders glyphs to coverage pictures and packs them into shared
 * texture pages. A file is opened as a source, a source gives sized faces, and a face gives glyphs
 * that carry metrics at once but a picture only when Place first needs it. Place finds one page
 * for a whole list of glyphs, and PlaceOutline then adds outline pictures beside glyphs already on
 * a page. Everything lives in one process-wide Library without locks. Sources and pages are only
 * ever appended, so their indexes work as lasting handles.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kPad = 1;  // empty pixels around every glyph, so neighbours never bleed in

// One opened file and face. `has` remembers negative answers as well as positive ones, so a
// character is looked up in the font once.
struct Source {
  std::string file;
  int faceIndex = 0;
  TTF_Font* probe = nullptr;  // a small size, for coverage questions
  std::unordered_map<char32_t, bool> has;
};

struct Page {
  std::shared_ptr<Texture> texture;
  int size = 0;
  // Shelf packer: the current shelf's top, its height, and the next free x on it.
  int x = kPad, y = kPad, shelf = 0;

  // Reserves a w x h box and writes its corner only on success. The padding is added right and
  // below; the starting x and y supply it left and above. On a page of 32, boxes of 10 x 12 go to
  // (1,1) and (12,1); the third would reach 23 + 11 = 34, so it opens a shelf at y = 1 + 13 = 14.
  // Earlier shelves are not revisited. A failed call may already have closed the current shelf,
  // which is why Place packs on a copy first.
  bool Alloc(int w, int h, int* ox, int* oy) {
    w += kPad;
    h += kPad;
    if (x + w > size) {
      y += shelf;
      x = kPad;
      shelf = 0;
    }
    if (x + w > size || y + h > size) return false;
    *ox = x;
    *oy = y;
    x += w;
    shelf = std::max(shelf, h);
    return true;
  }
};

// An outline picture: the glyph box it belongs to, the shift (eighths of a pixel) and opacity.
using OutlineKey = std::tuple<int, int, int, int, int, int, int, int>;

// `faces` is keyed by source, pixel size and style. It holds pointers, so a SizedFace keeps its
// address and callers may hold on to it.
struct Library {
  std::map<OutlineKey, FontLibrary::OutlineSlot> outlines;
  bool initTried = false;
  bool ready = false;
  std::vector<Source> sources;
  std::map<std::tuple<int, int, int>, std::unique_ptr<SizedFace>> faces;
  std::vector<Page> pages;
  int pageSize = FontLibrary::kDefaultPageSize;
  bool warnedOverflow = false;

  // Initialisation is tried once. After a failure this stays false without logging again, and
  // OpenSource returns -1 for every file not yet open.
  bool Ready() {
    if (!initTried) {
      initTried = true;
      if (TTF_WasInit() || TTF_Init() == 0) {
        ready = true;
      } else {
        Log::Error(std::string("Text can't start the font renderer: ") + TTF_GetError());
      }
    }
    return ready;
  }
};

// Never destroyed: fonts and pages stay valid until the process ends.
Library& L() {
  static auto* lib = new Library();
  return *lib;
}

// Fills in the coverage picture and bearings of a glyph. It is marked as rendered before anything
// can fail, so a glyph without a picture is not tried again by every Place.
void Render(GlyphInfo& g) {
  g.rendered = true;
  SizedFace& face = *g.face;
  auto* font = static_cast<TTF_Font*>(face.ttf);
  if (!font) return;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  TTF_GlyphMetrics32(font, Uint32(g.cp), &minx, &maxx, &miny, &maxy, &adv);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, Uint32(g.cp), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_Surface* argb = s;
  // The conversion makes a new surface, so the first one is freed here; from then on `argb` is the
  // one surface left to free.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return;
  }
  SDL_LockSurface(argb);
  // The picture is a whole line high with the baseline at the ascent; the pen sits at
  // max(0, -minx). Keep only the inked box.
  int left = argb->w, right = -1, top = argb->h, bottom = -1;
  // Rows are stepped by pitch, which may exceed the width times four bytes. In ARGB8888 alpha is
  // the top byte of the 32-bit value on either byte order.
  auto alphaAt = [&](int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      size_t(y) * size_t(argb->pitch));
    return uint8_t(row[x] >> 24);
  };
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alphaAt(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // The box starts inside out, so a picture without any ink, such as a space, fails this test and
  // gets no coverage.
  if (right >= left && bottom >= top) {
    g.width = right - left + 1;
    g.height = bottom - top + 1;
    // With minx = -2 the pen sits at column 2, so ink starting at column 0 gives a bearing of -2.
    // Vertically, an ascent of 15 and a first inked row of 4 put the top 11 pixels above the
    // baseline.
    g.bearingX = left - std::max(0, -minx);
    g.bearingY = face.ascent - top;
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[size_t(y) * g.width + x] = alphaAt(left + x, top + y);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

// Writes white texels with the coverage as alpha, replacing what was there. The box must have come
// from Alloc on this page, since nothing is checked against its edges.
void Blit(Page& page, std::vector<uint32_t>& px, const GlyphInfo& g, int ox, int oy) {
  for (int y = 0; y < g.height; ++y) {
    uint32_t* row = px.data() + size_t(oy + y) * size_t(page.size) + ox;
    const uint8_t* src = g.coverage.data() + size_t(y) * g.width;
    for (int x = 0; x < g.width; ++x) row[x] = 0x00FFFFFFu | (uint32_t(src[x]) << 24);
  }
}

// The outline of a coverage picture `src` (w x h): four copies moved by (±sx, ±sy), each with
// opacity `alpha`, over one another; `out` is (w + 2 padX) x (h + 2 padY) coverage values.
void DrawOutline(const std::vector<uint8_t>& src, int w, int h, float sx, float sy, float alpha,
                 int padX, int padY, std::vector<uint8_t>* out) {
  const int W = w + 2 * padX, H = h + 2 * padY;
  out->assign(size_t(W) * size_t(H), 0);
  // Points outside the picture count as empty, which lets the filter below read past the edges.
  auto at = [&](int x, int y) -> float {
    return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : float(src[size_t(y) * w + x]) / 255.0f;
  };
  // Coverage at a point of the glyph's box (texel centres at i + 0.5), filtered.
  auto coverage = [&](float x, float y) {
    // Moves texel centres onto whole numbers: x = 2.5 reads texel 2 alone, while x = 3 becomes 2.5
    // and averages texels 2 and 3. floor is needed because a plain cast would round negative
    // positions towards zero.
    x -= 0.5f;
    y -= 0.5f;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    const float top = at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx;
    const float bottom = at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx;
    return top * (1 - fy) + bottom * fy;
  };
  const float shifts[4][2] = {{sx, sy}, {sx, -sy}, {-sx, sy}, {-sx, -sy}};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float cx = float(x - padX) + 0.5f, cy = float(y - padY) + 0.5f;
      float clear = 1;  // what the four copies leave of what lies beneath
      // Reading at the point minus the shift moves the copy by the shift. The transparencies
      // multiply: at alpha 0.5, two copies that fully cover a texel leave 0.25 clear, stored as
      // 191.
      for (const auto& s : shifts) clear *= 1 - alpha * coverage(cx - s[0], cy - s[1]);
      (*out)[size_t(y) * W + x] = uint8_t(std::lround(std::clamp(1 - clear, 0.0f, 1.0f) * 255));
    }
}

}  // namespace

// Returns the index of an open source, or opens one. A failed open is not remembered, so asking
// again tries and logs again.
int FontLibrary::OpenSource(const std::string& file, int faceIndex) {
  Library& lib = L();
  for (size_t i = 0; i < lib.sources.size(); ++i)
    if (lib.sources[i].file == file && lib.sources[i].faceIndex == faceIndex) return int(i);
  if (!lib.Ready()) return -1;
  TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, faceIndex);
  if (!probe) {
    Log::Error("Text can't open the font file \"" + file + "\": " + TTF_GetError());
    return -1;
  }
  Source s;
  s.file = file;
  s.faceIndex = faceIndex;
  s.probe = probe;
  lib.sources.push_back(std::move(s));
  return int(lib.sources.size() - 1);
}

const std::string& FontLibrary::SourceFile(int source) {
  static const std::string kNone;
  Library& lib = L();
  if (source < 0 || size_t(source) >= lib.sources.size()) return kNone;
  return lib.sources[source].file;
}

bool FontLibrary::SourceHas(int source, char32_t cp) {
  Library& lib = L();
  if (source < 0 || size_t(source) >= lib.sources.size()) return false;
  Source& s = lib.sources[source];
  auto it = s.has.find(cp);
  if (it != s.has.end()) return it->second;
  // Values above the last Unicode code point are answered without asking SDL_ttf.
  bool has = cp <= 0x10FFFF && TTF_GlyphIsProvided32(s.probe, Uint32(cp)) != 0;
  s.has.emplace(cp, has);
  return has;
}

SizedFace* FontLibrary::Face(int source, int pixelSize, int style) {
  Library& lib = L();
  if (source < 0 || size_t(source) >= lib.sources.size()) return nullptr;
  // Size and style are normalised before the key is built, so requests beyond the limits share one
  // face instead of opening the file again.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  style &= kStyleBold | kStyleItalic;
  auto key = std::make_tuple(source, pixelSize, style);
  auto it = lib.faces.find(key);
  if (it != lib.faces.end()) return it->second.get();
  auto face = std::make_unique<SizedFace>();
  face->source = source;
  face->pixelSize = pixelSize;
  face->style = style;
  const Source& src = lib.sources[source];
  // Each sized face has its own TTF_Font, so setting its style affects neither the probe nor other
  // faces.
  TTF_Font* font = TTF_OpenFontIndex(src.file.c_str(), pixelSize, src.faceIndex);
  if (font) {
    TTF_SetFontStyle(font, (style & kStyleBold ? TTF_STYLE_BOLD : 0) |
                               (style & kStyleItalic ? TTF_STYLE_ITALIC : 0));
    face->ttf = font;
    face->ascent = TTF_FontAscent(font);
    // SDL_ttf reports the descent as a negative number below the baseline; it is stored as a
    // positive distance.
    face->descent = -TTF_FontDescent(font);
    face->height = TTF_FontHeight(font);
    face->lineSkip = TTF_FontLineSkip(font);
  } else {
    Log::Error("Text can't open the font file \"" + src.file + "\" at size " +
               std::to_string(pixelSize) + ": " + TTF_GetError());
    face->ascent = pixelSize * 4 / 5;
    face->descent = pixelSize - face->ascent;
    face->height = face->lineSkip = pixelSize;
  }
  SizedFace* out = face.get();
  lib.faces.emplace(key, std::move(face));
  return out;
}

// Measures a new glyph but leaves rendering to Place, so text can be laid out without touching a
// page. Without a font, or when the metrics call fails, the advance keeps its initial value.
GlyphInfo& FontLibrary::Glyph(SizedFace* face, char32_t cp) {
  auto [it, fresh] = face->glyphs.try_emplace(cp);
  GlyphInfo& g = it->second;
  if (fresh) {
    g.face = face;
    g.cp = cp;
    if (auto* font = static_cast<TTF_Font*>(face->ttf)) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
        g.advance = adv;
    }
  }
  return g;
}

// Returns a page that holds the list's glyphs, so a label can be drawn from one texture, or -1
// when none has ink. It tries the preferred page, then the newest, then older pages that already
// hold everything, and finally adds a page. A glyph may therefore have slots on several pages.
int FontLibrary::Place(const std::vector<GlyphInfo*>& list, int preferredPage) {
  Library& lib = L();
  std::vector<GlyphInfo*> glyphs;
  glyphs.reserve(list.size());
  for (GlyphInfo* g : list) {
    if (!g) continue;
    if (!g->rendered) Render(*g);
    if (g->hasInk()) glyphs.push_back(g);
  }
  if (glyphs.empty()) return -1;
  // Sorting by address brings repeats together for unique; a letter used twice would otherwise be
  // given two boxes.
  std::sort(glyphs.begin(), glyphs.end());
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());

  auto missingOn = [&](int p) {
    std::vector<GlyphInfo*> missing;
    for (GlyphInfo* g : glyphs)
      if (!g->SlotOn(p)) missing.push_back(g);
    // Tallest first packs shelves tighter.
    std::stable_sort(missing.begin(), missing.end(),
                     [](const GlyphInfo* a, const GlyphInfo* b) { return a->height > b->height; });
    return missing;
  };
  // Adds the missing glyphs to page p; with `all` false only when every one of them fits.
  auto addTo = [&](int p, const std::vector<GlyphInfo*>& missing, bool all) {
    Page& page = lib.pages[p];
    if (missing.empty()) return true;
    // Packing runs on a copy of the cursor, so a page that can't take all the glyphs is left
    // unchanged. The copy shares the texture, but no pixels are written until the result is
    // accepted.
    Page trial = page;
    std::vector<std::pair<int, int>> spots(missing.size(), {-1, -1});
    bool every = true;
    for (size_t i = 0; i < missing.size(); ++i)
      if (!trial.Alloc(missing[i]->width, missing[i]->height, &spots[i].first, &spots[i].second))
        every = false;
    if (!every && !all) return false;
    page.x = trial.x;
    page.y = trial.y;
    page.shelf = trial.shelf;
    std::vector<uint32_t>& px = page.texture->mutablePixels();
    for (size_t i = 0; i < missing.size(); ++i) {
      // The corner is still -1 where Alloc failed. Such a glyph gets no slot, which happens only
      // with `all` set.
      if (spots[i].first < 0) continue;
      Blit(page, px, *missing[i], spots[i].first, spots[i].second);
      missing[i]->slots.push_back({p, spots[i].first, spots[i].second});
    }
    return every;
  };

  const int pages = int(lib.pages.size());
  std::vector<int> tries;
  if (preferredPage >= 0 && preferredPage < pages) tries.push_back(preferredPage);
  // Older pages other than the preferred one are not filled further; the loop after this uses them
  // only if nothing is missing.
  if (pages > 0 && pages - 1 != preferredPage) tries.push_back(pages - 1);
  for (int p : tries)
    if (addTo(p, missingOn(p), false)) return p;
  for (int p = 0; p < pages; ++p)
    if (missingOn(p).empty()) return p;

  Page fresh;
  fresh.size = lib.pageSize;
  fresh.texture = Texture::FromPixels(fresh.size, fresh.size,
                                      std::vector<uint32_t>(size_t(fresh.size) * fresh.size, 0));
  fresh.texture->SetName("GlyphAtlas" + std::to_string(lib.pages.size()));
  lib.pages.push_back(std::move(fresh));
  int p = int(lib.pages.size() - 1);
  // An empty page is the last resort, so whatever fits is placed and the page is returned even
  // when some glyphs are left out.
  if (!addTo(p, missingOn(p), true) && !lib.warnedOverflow) {
    lib.warnedOverflow = true;
    Log::Warning("Text has more glyphs in one label than a glyph page holds; some are not drawn");
  }
  return p;
}

// The reference points into the page list, which may move when Place adds a page; copy the
// shared_ptr to keep it longer.
const std::shared_ptr<Texture>& FontLibrary::page(int index) {
  static const std::shared_ptr<Texture> kNone;
  Library& lib = L();
  if (index < 0 || size_t(index) >= lib.pages.size()) return kNone;
  return lib.pages[index].texture;
}

size_t FontLibrary::pageCount() {
  return L().pages.size();
}

int FontLibrary::PageOf(const Texture* texture) {
  if (!texture) return -1;
  const Library& lib = L();
  for (size_t i = 0; i < lib.pages.size(); ++i)
    if (lib.pages[i].texture.get() == texture) return int(i);
  return -1;
}

// Puts the outline on the same page as its glyph, whose pixels must already be there because the
// coverage is read back from the page. Returns false, leaving `slot` untouched, for bad input or
// when the page has no room. The box can serve as a key because placed glyphs don't move.
bool FontLibrary::PlaceOutline(int page, int x, int y, int width, int height, float dx, float dy,
                               float alpha, OutlineSlot* slot) {
  Library& lib = L();
  if (page < 0 || size_t(page) >= lib.pages.size() || width <= 0 || height <= 0) return false;
  Page& p = lib.pages[size_t(page)];
  if (x < 0 || y < 0 || x + width > p.size || y + height > p.size) return false;
  // NaN and infinity must go before the rounding below, since lround has no defined result for
  // them.
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(alpha)) return false;
  // Shifts in eighths of a pixel and opacity in 1/255: near-equal outlines share a picture.
  const int qx = int(std::lround(std::min(std::fabs(dx), 64.0f) * 8));
  const int qy = int(std::lround(std::min(std::fabs(dy), 64.0f) * 8));
  const int qa = int(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  const OutlineKey key{page, x, y, width, height, qx, qy, qa};
  if (auto it = lib.outlines.find(key); it != lib.outlines.end()) {
    *slot = it->second;
    return true;
  }
  OutlineSlot out;
  // Rounds the shift up to whole pixels so the moved copies fit. A dx of -1.3 becomes 10 eighths,
  // or 1.25 pixels; the padding is 17 / 8 = 2, and a glyph 9 wide gets a picture 13 wide. The sign
  // can be dropped because the four copies are symmetric.
  out.padX = (qx + 7) / 8;
  out.padY = (qy + 7) / 8;
  out.width = width + 2 * out.padX;
  out.height = height + 2 * out.padY;
  if (!p.Alloc(out.width, out.height, &out.x, &out.y)) return false;
  std::vector<uint32_t>& px = p.texture->mutablePixels();
  // The glyph's alpha is copied out first, giving DrawOutline a tightly packed picture instead of
  // rows as wide as the page.
  std::vector<uint8_t> coverage(size_t(width) * size_t(height));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      coverage[size_t(r) * width + c] = uint8_t(px[size_t(y + r) * p.size + size_t(x + c)] >> 24);
  std::vector<uint8_t> ring;
  DrawOutline(coverage, width, height, float(qx) / 8, float(qy) / 8, float(qa) / 255, out.padX,
              out.padY, &ring);
  for (int r = 0; r < out.height; ++r) {
    uint32_t* row = px.data() + size_t(out.y + r) * size_t(p.size) + size_t(out.x);
    for (int c = 0; c < out.width; ++c)
      row[c] = 0x00FFFFFFu | uint32_t(ring[size_t(r) * out.width + c]) << 24;
  }
  lib.outlines.emplace(key, out);
  *slot = out;
  return true;
}

// Applies to pages created from now on; existing ones keep the size stored in them.
void FontLibrary::SetPageSize(int pixels) {
  L().pageSize = std::clamp(pixels, 32, 4096);
}

int FontLibrary::pageSize() {
  return L().pageSize;
}

}  // namespace engine
