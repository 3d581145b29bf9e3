// A headless screenshot of level 1 through the driver: every cell and piece is drawn where
// DataManager::GetPositionByRowCol puts it inside the board container.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "foundation/DataManager.h"
#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Channels are on the 0 to 255 scale of the source bytes, kept as doubles so that a mean is not
// rounded.
struct Rgb {
  double r = 0, g = 0, b = 0, a = 0;
};

// The mean colour of a square of (2 * half + 1) pixels around (x, y), y from the top.
Rgb Mean(const engine::Texture& t, int x, int y, int half) {
  Rgb m;
  int n = 0;
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      int px = x + dx, py = y + dy;
      // Pixels beyond the edge are left out of the mean instead of counting as black: around (0,
      // 0) with half 2, only 9 of the 25 are averaged.
      if (px < 0 || py < 0 || px >= t.width() || py >= t.height()) continue;
      uint32_t v = t.PixelAt(px, py);
      m.r += v & 0xff;
      m.g += (v >> 8) & 0xff;
      m.b += (v >> 16) & 0xff;
      m.a += (v >> 24) & 0xff;
      ++n;
    }
  // A square wholly off the image leaves n at 0, and the result stays all zeros, alpha included.
  if (n) m = {m.r / n, m.g / n, m.b / n, m.a / n};
  return m;
}

// The largest difference of a single channel, without alpha: (200, 100, 50) against (180, 130, 50)
// gives 30.
double Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::shared_ptr<engine::Texture> Picture(const std::string& resource) {
  return engine::Texture::LoadFile(std::string(FRUVELLE_BUILD_ASSETS) + "/" + resource + ".png");
}

TEST(BoardScreenshot, LevelOneDrawsEveryCellAndPieceInItsPlace) {
  // mkdtemp replaces the X characters inside this string, so dir may be built from it only after
  // the call.
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-shot-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  fs::create_directories(dir / "store");
  const fs::path shot = dir / "level1.png";
  std::vector<Json> answers =
      driver_test::RunDriver(dir, "level 1\nboard\nscreenshot " + shot.string() + "\n", "--seed 3");
  ASSERT_EQ(answers.size(), 3u);
  // This has to come before the error assertions below, which would turn the skip into a failure.
  if (answers[0].contains("error") &&
      answers[0]["error"].get<std::string>().find("unknown command") != std::string::npos)
    GTEST_SKIP() << "fruvelle-driver does not register the board commands "
                    "(RegisterBoardDriverCommands) yet";
  ASSERT_FALSE(answers[0].contains("error")) << answers[0].dump();
  ASSERT_FALSE(answers[1].contains("error")) << answers[1].dump();
  ASSERT_FALSE(answers[2].contains("error")) << answers[2].dump();
  const Json& level = answers[0];
  const Json& board = answers[1];
  EXPECT_EQ(level["size"], Json::parse(R"({"width": 7, "height": 7})"));
  EXPECT_EQ(level["pieces"], 49);

  auto image = engine::Texture::LoadFile(shot.string());
  ASSERT_NE(image, nullptr);
  const int W = image->width(), H = image->height();
  const double camX = level["camera"]["x"], camY = level["camera"]["y"];
  const double size = level["camera"]["size"];
  // The camera's size is half the visible height: an image 960 high with size 5 has 96 pixels per
  // unit.
  const double ppu = H / (2 * size);  // screen pixels per world unit
  const double boardX = level["container"][0], boardY = level["container"][1];
  DataManager& dm = DataManager::Instance();
  // Pixel of a point (dx, dy) world units from a cell's centre. World y grows upward and image y
  // downward, hence the minus in the second coordinate.
  auto screen = [&](int row, int col, double dx, double dy) {
    engine::Vector3 local = dm.GetPositionByRowCol(row, col);
    double wx = boardX + local.x + dx, wy = boardY + local.y + dy;
    return std::pair<int, int>{int(std::lround(W / 2.0 + (wx - camX) * ppu)),
                               int(std::lround(H / 2.0 - (wy - camY) * ppu))};
  };
  // A picture of 96 pixels at 126 per unit: source pixels per world unit, from the centre.
  auto source = [](double dx, double dy) {
    // For (0.3, 0.3) this gives 48 + 37.8 and 48 - 37.8, rounded to pixel (86, 10).
    return std::pair<int, int>{int(std::lround(48 + dx * 126)), int(std::lround(48 - dy * 126))};
  };

  auto cell0 = Picture("Img/Cell/cell_0"), cell1 = Picture("Img/Cell/cell_1");
  ASSERT_TRUE(cell0 && cell1);
  const int height = board["size"]["height"], width = board["size"]["width"];
  int piecesChecked = 0, cellsChecked = 0;
  for (int row = 0; row < height; ++row) {
    // The answer lists the top row first while row counts from the bottom: with height 7, row 0 is
    // entry 6.
    std::istringstream pieces(board["pieces"][size_t(height - 1 - row)].get<std::string>());
    std::istringstream cells(board["cells"][size_t(height - 1 - row)].get<std::string>());
    for (int col = 0; col < width; ++col) {
      std::string key, kind;
      pieces >> key;
      cells >> kind;
      ASSERT_NE(kind, ".") << row << "," << col;
      ASSERT_NE(key, ".") << row << "," << col;
      auto picture = Picture("Img/Candy/" + key);
      ASSERT_NE(picture, nullptr) << key;
      // The piece's middle.
      auto [sx, sy] = screen(row, col, 0, 0);
      Rgb drawn = Mean(*image, sx, sy, 2);
      Rgb expected = Mean(*picture, 48, 48, 3);
      EXPECT_LT(Distance(drawn, expected), 40) << key << " at " << row << "," << col;
      ++piecesChecked;
      // A point of the cell near its upper right corner that the piece leaves uncovered shows
      // the tile of the checkerboard.
      for (auto [dx, dy] : {std::pair{0.3, 0.3}, {-0.3, -0.3}, {0.3, -0.3}, {-0.3, 0.3}}) {
        auto [px, py] = source(dx, dy);
        // A mean alpha above 8 means the piece covers this point, so the next corner is tried. The
        // break below stops at the first bare one, so a cell counts at most once, and not at all
        // if its four corners are covered.
        if (Mean(*picture, px, py, 2).a > 8) continue;
        auto [cx, cy] = screen(row, col, dx, dy);
        const engine::Texture& tile = (row + col) % 2 ? *cell1 : *cell0;
        // The tile is sampled at the same px, py as the piece, which relies on both pictures
        // having the same size and scale.
        EXPECT_LT(Distance(Mean(*image, cx, cy, 1), Mean(tile, px, py, 2)), 30)
            << "cell " << row << "," << col << " at " << dx << "," << dy;
        ++cellsChecked;
        break;
      }
    }
  }
  EXPECT_EQ(piecesChecked, 49);
  // Up to 8 of the 49 cells may have no bare corner.
  EXPECT_GT(cellsChecked, 40);
  // Outside the board the camera's background shows: no stray tile left of column 0.
  auto [ox, oy] = screen(3, 0, -1.0, 0);
  Rgb outside = Mean(*image, ox, oy, 2);
  EXPECT_GT(Distance(outside, Mean(*cell0, 48, 48, 2)), 40);

  std::error_code ec;
  // With the error_code overload a failed cleanup does not throw and cannot fail the test.
  fs::remove_all(dir, ec);
}

}  // namespace
