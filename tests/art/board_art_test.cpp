// The board's pictures against the tables that pick them: every number a table row uses has a
// drawn entry in its sprite list, board pictures are sized in cells, the specials of each
// colour keep that colour's silhouette in list order, and the frame pieces join without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"

using engine::Resources;
using engine::Sprite;
using engine::Texture;
using Json = nlohmann::json;

namespace {

const std::string kSource = FRUVELLE_SOURCE_ASSETS;
const std::string kAssets = FRUVELLE_BUILD_ASSETS;
const std::string kPlaceholder = "Img/Candy/none";
constexpr float kCell = 96.0f / 126.0f;  // one cell of board art: 96 px at 126 ppu

std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A design table: line 0 a note, line 1 the header, then rows; every cell ends with ','.
using Row = std::map<std::string, std::string>;
std::vector<Row> ReadTable(const std::string& name) {
  std::stringstream in(ReadFile(kSource + "/Data/" + name + ".txt"));
  std::string line;
  std::vector<std::string> header;
  std::vector<Row> rows;
  for (int n = 0; std::getline(in, line); ++n) {
    if (n == 0) continue;
    std::vector<std::string> cells;
    std::stringstream cs(line);
    for (std::string c; std::getline(cs, c, ',');) cells.push_back(c);
    if (n == 1) {
      header = cells;
      continue;
    }
    Row row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    if (!cells.empty()) row[""] = cells[0];  // the row key
    rows.push_back(row);
  }
  return rows;
}

uint8_t Channel(uint32_t p, int c) {
  return uint8_t(p >> (8 * c));
}  // 0 R, 1 G, 2 B, 3 A

// Premultiplied colours within a small tolerance (the colour of a clear pixel does not show).
bool Close(uint32_t p, uint32_t q, int tolerance = 4) {
  for (int c = 0; c < 4; ++c) {
    int a = c == 3 ? Channel(p, 3) : Channel(p, c) * Channel(p, 3) / 255;
    int b = c == 3 ? Channel(q, 3) : Channel(q, c) * Channel(q, 3) / 255;
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

class BoardArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manifest_ = Json::parse(ReadFile(kSource + "/../art/manifest.json"));
  }
  void SetUp() override {
    Resources::SetRoots({kAssets});
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::ResetRoots();
    Resources::ClearCache();
  }

  static std::vector<std::string> List(const std::string& name) {
    const Json& lists = manifest_["lists"];
    if (!lists.contains("Lists/" + name)) return {};
    return lists["Lists/" + name].get<std::vector<std::string>>();
  }
  static std::shared_ptr<Texture> Picture(const std::string& path) {
    return Texture::LoadFile(kAssets + "/" + path + ".png");
  }

  static Json manifest_;
};

Json BoardArtTest::manifest_;

// ---- the numbering of the tables -------------------------------------------------------------

TEST_F(BoardArtTest, EveryTableNumberHasADrawnPicture) {
  struct Case {
    const char* table;
    const char* column;
    const char* list;
    std::set<std::string> undrawn;  // rows that never show their picture
  };
  const Case cases[] = {
      {"GameObj", "type", "CandySprite", {}},
      {"GameTop", "type", "TopSprite", {"topQ", "topZ", "topQC"}},
      {"GameBarrier", "type", "BarrierSprite", {}},
      {"Ice", "resType", "IceSprite", {}},
      {"GameTransfer", "type", "TransferSprite", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const std::vector<std::string> list = List(c.list);
    ASSERT_FALSE(list.empty());
    for (const Row& row : ReadTable(c.table)) {
      const std::string key = row.at("");
      const int number = std::atoi(row.at(c.column).c_str());
      if (number <= 0 || c.undrawn.count(key)) continue;  // 0: the editor's eraser rows
      SCOPED_TRACE(key);
      ASSERT_LE(number, int(list.size())) << "entry " << number - 1 << " is missing";
      EXPECT_NE(list[number - 1], kPlaceholder) << "a used number shows the placeholder";
    }
  }
  // Rope walls: base 8, 12, 16, 20, 24 plus side 0-3, whatever "type" the rope rows carry.
  const std::vector<std::string> tops = List("TopSprite");
  ASSERT_GE(tops.size(), 28u);
  for (int i = 8; i < 28; ++i) EXPECT_NE(tops[i], kPlaceholder) << "rope entry " << i;
  // Gold tiles by "BuyGold" "iconType", challenge icons by "Challenge" "icon".
  for (const Row& row : ReadTable("BuyGold"))
    EXPECT_LT(std::atoi(row.at("iconType").c_str()), int(List("liCon").size()));
  for (const Row& row : ReadTable("Challenge"))
    EXPECT_TRUE(Resources::TryLoadSprite("Img/challenge/" + row.at("icon"))) << row.at("icon");
}

TEST_F(BoardArtTest, ListsHoldAnEntryForEveryIndexTheirUsersPick) {
  const std::map<std::string, size_t> sizes = {{"SpecialCandySprite", 1},
                                               {"Skill_H", 6},
                                               {"Skill_V", 6},
                                               {"Skill_L", 6},
                                               {"Skill_T", 6},
                                               {"Skill_SL", 1},
                                               {"Skill_ST", 1},
                                               {"Skil_G_7", 1},
                                               {"IceSpriteSkill2", 12},
                                               {"MapBtnType1", 10},
                                               {"MapBtnType2", 10},
                                               {"LLoadingImg", 5},
                                               {"InteriorCorner", 4},
                                               {"LineCorner", 4},
                                               {"OutSidelCorner", 4},
                                               {"FrameSprite", 12},
                                               {"CandySprite", 67},
                                               {"TopSprite", 34}};
  for (const auto& [name, size] : sizes) EXPECT_GE(List(name).size(), size) << name;
  // Colour-changing pieces: entry type - 1 for "A_B".."F_B" (47-52), the plain colour's
  // silhouette inside; after a change, colour + 45 must give the same entries.
  const std::vector<std::string> candy = List("CandySprite");
  for (int colour = 1; colour <= 6; ++colour)
    EXPECT_EQ(candy[colour + 45], "Img/Candy/" + std::string(1, char('A' + colour - 1)) + "_B");
  for (int id = 0; id <= 15; ++id)
    EXPECT_TRUE(Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" + std::to_string(id))) << id;
  for (int c = 1; c <= 6; ++c)
    for (int d = 0; d <= 9; ++d)
      EXPECT_TRUE(Resources::TryLoadSprite("Img/score/score_" + std::to_string(c) + "_" +
                                           std::to_string(d)))
          << c << "_" << d;
}

// ---- sizes -----------------------------------------------------------------------------------

TEST_F(BoardArtTest, BoardPicturesAreSizedInCells) {
  // Buried pieces cover rows x columns cells as "shape" and "direction" say (1 tall, else wide).
  const std::map<int, std::pair<int, int>> tall = {
      {2, {2, 1}}, {4, {2, 2}}, {6, {3, 2}}, {8, {4, 2}}, {12, {4, 3}}};
  const std::vector<std::string> ice = List("IceSprite");
  for (const Row& row : ReadTable("Ice")) {
    const int res = std::atoi(row.at("resType").c_str());
    if (res <= 0) continue;
    auto [rows, cols] = tall.at(std::atoi(row.at("shape").c_str()));
    if (row.at("direction") != "1") std::swap(rows, cols);
    SCOPED_TRACE(ice[res - 1]);
    auto sprite = Resources::LoadSprite(ice[res - 1]);
    EXPECT_NEAR(sprite->size().x, cols * kCell, 1e-3);
    EXPECT_NEAR(sprite->size().y, rows * kCell, 1e-3);
  }
  // Pieces: "shape" 1 one cell, 4 two by two.
  const std::vector<std::string> candy = List("CandySprite");
  for (const Row& row : ReadTable("GameObj")) {
    const int type = std::atoi(row.at("type").c_str());
    if (type <= 0) continue;
    const float cells = row.at("shape") == "4" ? 2 : 1;
    SCOPED_TRACE(candy[type - 1]);
    auto sprite = Resources::LoadSprite(candy[type - 1]);
    EXPECT_NEAR(sprite->size().x, cells * kCell, 1e-3);
    EXPECT_NEAR(sprite->size().y, cells * kCell, 1e-3);
  }
  // One-cell layers, and the frame: corners a cell around their point, lines half a cell.
  for (const char* name : {"Skill_H", "Skill_V", "Skill_L", "Skill_T", "BarrierSprite",
                           "TransferSprite", "InteriorCorner", "OutSidelCorner", "LineCorner"}) {
    const float want = std::string(name) == "LineCorner" ? kCell / 2 : kCell;
    for (const std::string& path : List(name)) {
      SCOPED_TRACE(path);
      auto sprite = Resources::LoadSprite(path);
      EXPECT_NEAR(sprite->size().x, want, 1e-3);
      EXPECT_NEAR(sprite->size().y, want, 1e-3);
    }
  }
  // Covers are one cell; rope walls a square around the cell, centred on it.
  const std::vector<std::string> tops = List("TopSprite");
  for (size_t i = 0; i < tops.size(); ++i) {
    SCOPED_TRACE(tops[i]);
    auto sprite = Resources::LoadSprite(tops[i]);
    EXPECT_FLOAT_EQ(sprite->size().x, sprite->size().y);
    if (i >= 8 && i < 28)
      EXPECT_GT(sprite->size().x, kCell);
    else
      EXPECT_NEAR(sprite->size().x, kCell, 1e-3);
    EXPECT_FLOAT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 0.5f);
  }
}

// ---- the specials keep their colour ---------------------------------------------------------

// Entry c of every per-colour list shows piece c: its silhouette is closer to that piece's
// than to any other colour's, so a list out of order shows the wrong colour's shape.
TEST_F(BoardArtTest, SpecialsKeepTheSilhouetteOfTheirColour) {
  std::vector<std::vector<bool>> pieces;
  for (char key = 'A'; key <= 'F'; ++key) {
    auto t = Picture(std::string("Img/Candy/") + key);
    ASSERT_TRUE(t);
    std::vector<bool> mask;
    for (uint32_t p : t->pixels()) mask.push_back(Channel(p, 3) >= 128);
    pieces.push_back(mask);
  }
  auto overlap = [](const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return double(both) / either;
  };
  for (const char* name : {"Skill_H", "Skill_V", "Skill_T"}) {
    const std::vector<std::string> list = List(name);
    ASSERT_EQ(list.size(), 6u);
    for (int c = 0; c < 6; ++c) {
      SCOPED_TRACE(list[c]);
      auto t = Picture(list[c]);
      ASSERT_TRUE(t);
      std::vector<bool> mask;
      for (uint32_t p : t->pixels()) mask.push_back(Channel(p, 3) >= 128);
      ASSERT_EQ(mask.size(), pieces[c].size());
      const double own = overlap(mask, pieces[c]);
      EXPECT_GT(own, 0.9);
      for (int other = 0; other < 6; ++other) {
        if (other == c) continue;
        EXPECT_GT(own, overlap(mask, pieces[other]) + 0.05) << "colour " << other;
      }
    }
  }
}

// ---- the frame -------------------------------------------------------------------------------

// Frame pieces sit side by side along the board's edge: every line piece is the same all along
// its edge, and each leg of a corner piece ends exactly like the line piece that continues it.
TEST_F(BoardArtTest, FramePiecesJoinWithoutSeams) {
  const std::vector<std::string> lines = List("LineCorner");      // Left, Top, Right, Bot
  const std::vector<std::string> inner = List("InteriorCorner");  // by CornerDirectionType
  const std::vector<std::string> outer = List("OutSidelCorner");
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(inner.size(), 4u);
  ASSERT_EQ(outer.size(), 4u);
  enum { kLeft, kTop, kRight, kBot };
  std::shared_ptr<Texture> line[4];
  for (int d = 0; d < 4; ++d) {
    line[d] = Picture(lines[d]);
    ASSERT_TRUE(line[d]) << lines[d];
    const bool across = d == kTop || d == kBot;  // horizontal edge: columns must match
    const Texture& t = *line[d];
    int bad = 0;
    for (int i = 0; i < t.width(); ++i)
      for (int j = 0; j < t.height(); ++j) {
        uint32_t p = across ? t.PixelAt(i, j) : t.PixelAt(j, i);
        uint32_t q = across ? t.PixelAt(0, j) : t.PixelAt(j, 0);
        bad += !Close(p, q, 3);
      }
    EXPECT_EQ(bad, 0) << lines[d] << " changes along its edge";
  }
  // Legs: which edge of the corner picture a leg reaches, and the line piece it meets there.
  // 'R' the right column, 'L' the left one, 'D' the bottom row, 'U' the top row.
  struct Leg {
    const std::string* path;
    char end;
    int line;
  };
  const Leg legs[] = {
      {&outer[kLeft], 'R', kTop},    {&outer[kLeft], 'D', kLeft},    // top-left of the board
      {&outer[kTop], 'L', kTop},     {&outer[kTop], 'D', kRight},    // top-right
      {&outer[kRight], 'L', kBot},   {&outer[kRight], 'U', kRight},  // bottom-right
      {&outer[kBot], 'R', kBot},     {&outer[kBot], 'U', kLeft},     // bottom-left
      {&inner[kLeft], 'U', kLeft},   {&inner[kLeft], 'L', kTop},     // missing up-left
      {&inner[kTop], 'U', kRight},   {&inner[kTop], 'R', kTop},      // missing up-right
      {&inner[kRight], 'D', kRight}, {&inner[kRight], 'R', kBot},    // missing down-right
      {&inner[kBot], 'D', kLeft},    {&inner[kBot], 'L', kBot},      // missing down-left
  };
  for (const Leg& leg : legs) {
    SCOPED_TRACE(*leg.path + " leg " + leg.end);
    auto corner = Picture(*leg.path);
    ASSERT_TRUE(corner);
    ASSERT_EQ(corner->width(), 2 * line[leg.line]->width());
    const Texture& c = *corner;
    const Texture& l = *line[leg.line];
    const int half = l.width() / 2, last = c.width() - 1;
    int bad = 0;
    for (int j = 0; j < l.height(); ++j) {  // across the band, centred on the edge
      uint32_t p = 0, q = 0;
      switch (leg.end) {
        case 'R':
          p = c.PixelAt(last, j + half), q = l.PixelAt(0, j);
          break;
        case 'L':
          p = c.PixelAt(0, j + half), q = l.PixelAt(l.width() - 1, j);
          break;
        case 'D':
          p = c.PixelAt(j + half, last), q = l.PixelAt(j, 0);
          break;
        default:
          p = c.PixelAt(j + half, 0), q = l.PixelAt(j, l.height() - 1);
          break;
      }
      bad += !Close(p, q);
    }
    EXPECT_EQ(bad, 0) << "the leg does not meet " << lines[leg.line];
  }
}

}  // namespace
