// The built pictures: every SVG under art/ rendered at its size, with the pivot, pixels per unit
// and 9-slice border of art/manifest.json as the engine reads them; the sprite lists and the
// fonts; and what the board and the UI rely on (pieces that fill a cell and differ in shape and
// colour, seamless cells, sliced pictures whose stretched parts are uniform).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;
using engine::Sprite;
using engine::Texture;
using Json = nlohmann::json;

namespace {

const std::string kArt = std::string(FRUVELLE_SOURCE_ASSETS) + "/../art";
const std::string kAssets = FRUVELLE_BUILD_ASSETS;

std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Meta {
  float pivot[2] = {0.5f, 0.5f};
  float ppu = 100;
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
  int size[2] = {0, 0};            // 0: the SVG's own
};

void Apply(const Json& j, Meta& m) {
  if (j.contains("pivot")) m.pivot[0] = j["pivot"][0], m.pivot[1] = j["pivot"][1];
  if (j.contains("ppu")) m.ppu = j["ppu"];
  if (j.contains("border"))
    for (int i = 0; i < 4; ++i) m.border[i] = j["border"][i];
  if (j.contains("size")) m.size[0] = j["size"][0], m.size[1] = j["size"][1];
}

uint8_t Channel(uint32_t p, int c) {
  return uint8_t(p >> (8 * c));
}  // 0 R, 1 G, 2 B, 3 A
uint8_t Alpha(uint32_t p) {
  return Channel(p, 3);
}

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manifest_ = Json::parse(ReadFile(kArt + "/manifest.json"));
    paths_.clear();
    for (const auto& e : fs::recursive_directory_iterator(kArt)) {
      if (e.is_regular_file() && e.path().extension() == ".svg") {
        std::string rel = fs::relative(e.path(), kArt).generic_string();
        paths_.push_back(rel.substr(0, rel.size() - 4));
      }
    }
    std::sort(paths_.begin(), paths_.end());
  }
  void SetUp() override {
    Resources::SetRoots({kAssets});
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::ResetRoots();
    Resources::ClearCache();
  }

  // What the manifest says about a picture: defaults, then folder rules from the shortest
  // prefix to the longest, then the picture's own entry.
  static Meta Expected(const std::string& path) {
    Meta m;
    if (manifest_.contains("defaults")) Apply(manifest_["defaults"], m);
    const Json folders = manifest_.value("folders", Json::object());
    std::vector<std::string> prefixes;
    for (const auto& [prefix, _] : folders.items())
      if (path.rfind(prefix, 0) == 0) prefixes.push_back(prefix);
    std::sort(prefixes.begin(), prefixes.end(),
              [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    for (const auto& p : prefixes) Apply(folders[p], m);
    const Json sprites = manifest_.value("sprites", Json::object());
    if (sprites.contains(path)) Apply(sprites[path], m);
    return m;
  }

  // Rendered size: the manifest's, else the <svg> element's width and height.
  static std::pair<int, int> ExpectedSize(const std::string& path) {
    Meta m = Expected(path);
    if (m.size[0]) return {m.size[0], m.size[1]};
    std::string text = ReadFile(kArt + "/" + path + ".svg");
    std::smatch root, w, h;
    std::regex_search(text, root, std::regex("<svg[^>]*>"));
    std::string tag = root.str();
    std::regex_search(tag, w, std::regex("\\swidth=\"([0-9]+)"));
    std::regex_search(tag, h, std::regex("\\sheight=\"([0-9]+)"));
    return {std::atoi(w[1].str().c_str()), std::atoi(h[1].str().c_str())};
  }

  static std::shared_ptr<Texture> Picture(const std::string& path) {
    return Texture::LoadFile(kAssets + "/" + path + ".png");
  }

  static Json manifest_;
  static std::vector<std::string> paths_;
};

Json ArtTest::manifest_;
std::vector<std::string> ArtTest::paths_;

// ---- the pipeline ---------------------------------------------------------------------------

TEST_F(ArtTest, EveryPictureIsRenderedAtItsSize) {
  ASSERT_FALSE(paths_.empty()) << "no SVG under " << kArt;
  for (const std::string& path : paths_) {
    SCOPED_TRACE(path);
    auto texture = Picture(path);
    ASSERT_TRUE(texture) << "not rendered: " << kAssets << "/" << path << ".png";
    auto [w, h] = ExpectedSize(path);
    EXPECT_EQ(texture->width(), w);
    EXPECT_EQ(texture->height(), h);
    bool visible = std::any_of(texture->pixels().begin(), texture->pixels().end(),
                               [](uint32_t p) { return Alpha(p) > 0; });
    EXPECT_TRUE(visible) << "blank picture";
  }
}

TEST_F(ArtTest, SpritesCarryTheManifestMetadata) {
  for (const std::string& path : paths_) {
    SCOPED_TRACE(path);
    std::shared_ptr<Sprite> sprite;
    ASSERT_NO_THROW(sprite = Resources::LoadSprite(path));
    ASSERT_TRUE(sprite);
    Meta m = Expected(path);
    EXPECT_FLOAT_EQ(sprite->pivot().x, m.pivot[0]);
    EXPECT_FLOAT_EQ(sprite->pivot().y, m.pivot[1]);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), m.ppu);
    const auto& b = sprite->border();
    EXPECT_EQ((std::vector<float>{b.left, b.bottom, b.right, b.top}),
              (std::vector<float>{m.border[0], m.border[1], m.border[2], m.border[3]}));
  }
}

TEST_F(ArtTest, SpriteListsFollowTheManifest) {
  const Json lists = manifest_.value("lists", Json::object());
  ASSERT_FALSE(lists.empty());
  for (const auto& [name, entries] : lists.items()) {
    SCOPED_TRACE(name);
    std::string file = kAssets + "/" + name + ".list.json";
    ASSERT_TRUE(fs::exists(file)) << file;
    Json built = Json::parse(ReadFile(file));
    ASSERT_TRUE(built.contains("sprites"));
    EXPECT_EQ(built["sprites"], entries);
    for (const auto& entry : built["sprites"])
      EXPECT_TRUE(Resources::TryLoadSprite(entry.get<std::string>())) << entry;
  }
}

TEST_F(ArtTest, FontsAreCopied) {
  for (const char* name : {"wqy-microhei.ttc", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    SCOPED_TRACE(name);
    std::string bytes = ReadFile(kAssets + "/Fonts/" + name);
    ASSERT_GT(bytes.size(), 1000u);
    std::string magic = bytes.substr(0, 4);
    EXPECT_TRUE(magic == std::string("\0\1\0\0", 4) || magic == "ttcf" || magic == "true");
  }
}

// ---- what the game relies on ----------------------------------------------------------------

TEST_F(ArtTest, TheGameFindsItsPictures) {
  struct Case {
    const char* path;
    int width, height;  // 0: any
  };
  const Case cases[] = {
      {"Img/Candy/A", 96, 96},
      {"Img/Candy/B", 96, 96},
      {"Img/Candy/C", 96, 96},
      {"Img/Candy/D", 96, 96},
      {"Img/Candy/E", 96, 96},
      {"Img/Candy/F", 96, 96},
      {"Img/Cell/cell_0", 96, 96},
      {"Img/Cell/cell_1", 96, 96},
      {"UI/Common/btn_green", 0, 0},
      {"UI/Common/btn_blue", 0, 0},
      {"UI/Common/panel_bg", 0, 0},
      {"UI/Common/bar_bg", 0, 0},
      {"UI/Common/bar_fill", 0, 0},
      {"UI/Title/logo", 0, 0},
      {"UI/Common/bg_gradient", 720, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto sprite = Resources::TryLoadSprite(c.path);
    ASSERT_TRUE(sprite);
    if (c.width) {
      EXPECT_EQ(sprite->rect().width, c.width);
      EXPECT_EQ(sprite->rect().height, c.height);
    }
  }
  const Json lists = manifest_["lists"];
  // The six colours lead the piece list (entry "GameObj" "type" - 1); the obstacles follow.
  const Json& candy = lists["Lists/CandySprite"];
  ASSERT_GE(candy.size(), 6u);
  EXPECT_EQ(Json(std::vector<Json>(candy.begin(), candy.begin() + 6)),
            Json({"Img/Candy/A", "Img/Candy/B", "Img/Candy/C", "Img/Candy/D", "Img/Candy/E",
                  "Img/Candy/F"}));
  EXPECT_EQ(lists["Lists/CellSprite"], Json({"Img/Cell/cell_0", "Img/Cell/cell_1"}));
}

constexpr float kCell = 0.76f;  // board cell side in world units
const char* const kPieces[] = {"A", "B", "C", "D", "E", "F"};

TEST_F(ArtTest, PiecesFitACellWithAClearOutline) {
  for (const char* key : kPieces) {
    std::string path = std::string("Img/Candy/") + key;
    SCOPED_TRACE(path);
    auto sprite = Resources::LoadSprite(path);
    EXPECT_NEAR(sprite->size().x, kCell, 0.01f);
    EXPECT_NEAR(sprite->size().y, kCell, 0.01f);
    const Texture& t = *sprite->texture();
    EXPECT_EQ(Alpha(t.PixelAt(0, 0)), 0) << "corner should be clear";
    EXPECT_EQ(Alpha(t.PixelAt(t.width() - 1, 0)), 0);
    EXPECT_EQ(Alpha(t.PixelAt(t.width() / 2, t.height() / 2)), 255) << "centre should be solid";
  }
}

// Colour-blind players tell the pieces apart by their outlines: any two silhouettes differ in
// a good share of their pixels, and their average colours are far apart too.
TEST_F(ArtTest, PiecesDifferInShapeAndColour) {
  struct Piece {
    std::vector<bool> mask;
    double rgb[3] = {0, 0, 0};
  };
  std::map<std::string, Piece> pieces;
  for (const char* key : kPieces) {
    auto t = Picture(std::string("Img/Candy/") + key);
    ASSERT_TRUE(t) << key;
    Piece p;
    double count = 0;
    for (uint32_t px : t->pixels()) {
      bool solid = Alpha(px) >= 128;
      p.mask.push_back(solid);
      if (Alpha(px) == 255) {
        for (int c = 0; c < 3; ++c) p.rgb[c] += Channel(px, c);
        ++count;
      }
    }
    for (double& v : p.rgb) v /= count;
    pieces[key] = p;
  }
  for (auto a = pieces.begin(); a != pieces.end(); ++a) {
    for (auto b = std::next(a); b != pieces.end(); ++b) {
      SCOPED_TRACE(a->first + " vs " + b->first);
      ASSERT_EQ(a->second.mask.size(), b->second.mask.size());
      int differ = 0, either = 0;
      for (size_t i = 0; i < a->second.mask.size(); ++i) {
        differ += a->second.mask[i] != b->second.mask[i];
        either += a->second.mask[i] || b->second.mask[i];
      }
      EXPECT_GT(double(differ) / either, 0.08) << "silhouettes too alike";
      double d = 0;
      for (int c = 0; c < 3; ++c) d += std::pow(a->second.rgb[c] - b->second.rgb[c], 2);
      EXPECT_GT(std::sqrt(d), 50.0) << "colours too alike";
    }
  }
}

TEST_F(ArtTest, CellsCoverTheBoardWithoutSeams) {
  std::shared_ptr<Sprite> cells[2] = {Resources::LoadSprite("Img/Cell/cell_0"),
                                      Resources::LoadSprite("Img/Cell/cell_1")};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell->resourcePath());
    // At least the cell pitch (neighbours touch), at most a hair more.
    EXPECT_GE(cell->size().x, kCell);
    EXPECT_LE(cell->size().x, kCell + 0.005f);
    EXPECT_FLOAT_EQ(cell->size().x, cell->size().y);
    const Texture& t = *cell->texture();
    for (uint32_t p : t.pixels()) ASSERT_GT(Alpha(p), 128) << "cells are filled to the edge";
  }
  uint32_t a = cells[0]->texture()->PixelAt(48, 48), b = cells[1]->texture()->PixelAt(48, 48);
  int diff = 0;
  for (int c = 0; c < 3; ++c) diff += std::abs(int(Channel(a, c)) - int(Channel(b, c)));
  EXPECT_GT(diff, 20) << "the two cell tones should be told apart";
}

// A sliced picture stretches its centre columns sideways and its centre rows up and down:
// each centre row must be one colour across the centre columns, and each column one colour
// along the centre rows, or stretching smears a gradient or a shape.
TEST_F(ArtTest, SlicedPicturesStretchCleanly) {
  int sliced = 0;
  for (const std::string& path : paths_) {
    auto sprite = Resources::LoadSprite(path);
    const auto& b = sprite->border();
    if (b.empty()) continue;
    ++sliced;
    SCOPED_TRACE(path);
    const Texture& t = *sprite->texture();
    const int x0 = int(b.left), x1 = t.width() - int(b.right);
    const int y0 = int(b.top), y1 = t.height() - int(b.bottom);  // texture rows from the top
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    // Compared premultiplied: the colour of a nearly clear pixel hardly shows.
    auto close = [](uint32_t p, uint32_t q) {
      for (int c = 0; c < 4; ++c) {
        int a = c == 3 ? Channel(p, c) : Channel(p, c) * Alpha(p) / 255;
        int b = c == 3 ? Channel(q, c) : Channel(q, c) * Alpha(q) / 255;
        if (std::abs(a - b) > 3) return false;
      }
      return true;
    };
    int badRows = 0, badColumns = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = x0; x < x1; ++x)
        if (!close(t.PixelAt(x, y), t.PixelAt(x0, y))) {
          ++badRows;
          break;
        }
    for (int x = 0; x < t.width(); ++x)
      for (int y = y0; y < y1; ++y)
        if (!close(t.PixelAt(x, y), t.PixelAt(x, y0))) {
          ++badColumns;
          break;
        }
    EXPECT_EQ(badRows, 0) << "rows that change across the stretched columns";
    EXPECT_EQ(badColumns, 0) << "columns that change along the stretched rows";
  }
  EXPECT_GE(sliced, 5);
}

}  // namespace
