// Pictures read on first use: the size comes from the file's header, the pixels only when
// something asks for them, the same pixels a full load gives; a file that breaks later is not
// drawn, with one error.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class TextureOnUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    dir_ = fs::temp_directory_path() / ("fruvelle-texture-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Log::Clear();
  }
  // A small picture of varied pixels written as PNG.
  std::string WritePng(const std::string& name, int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const std::string path = (dir_ / name).string();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(s && IMG_SavePNG(s, path.c_str()) == 0);
    if (s) SDL_FreeSurface(s);
    return path;
  }
  fs::path dir_;
};

TEST_F(TextureOnUseTest, TheSizeComesFirstAndThePixelsOnFirstUseMatchAFullLoad) {
  const std::string path = WritePng("a.png", 37, 21);
  auto full = Texture::LoadFile(path);
  auto lazy = Texture::LoadFileOnUse(path);
  ASSERT_TRUE(full && lazy);
  EXPECT_FALSE(lazy->decoded());
  EXPECT_EQ(lazy->width(), 37);
  EXPECT_EQ(lazy->height(), 21);
  EXPECT_EQ(lazy->PixelAt(3, 4), full->PixelAt(3, 4));
  EXPECT_TRUE(lazy->decoded());
  EXPECT_TRUE(lazy->pixels() == full->pixels());
  EXPECT_EQ(lazy->version(), full->version());  // decoding is no change
}

TEST_F(TextureOnUseTest, FilesThatAreNotPicturesFailAtOnceAndBrokenBodiesReadTransparent) {
  std::ofstream(dir_ / "junk.png") << "not a picture";
  std::string error;
  EXPECT_FALSE(Texture::LoadFileOnUse((dir_ / "junk.png").string(), &error));
  EXPECT_FALSE(error.empty());

  // A sound header with its body cut off: listed with its size, then not drawn.
  const std::string path = WritePng("b.png", 16, 8);
  fs::resize_file(path, 40);
  auto cut = Texture::LoadFileOnUse(path);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->width(), 16);
  EXPECT_TRUE(cut->pixels().empty());  // nothing to draw, and nothing allocated for it
  EXPECT_EQ(cut->PixelAt(5, 5), 0u);
  EXPECT_EQ(Log::TakeLines().size(), 1u);
  cut->pixels();
  EXPECT_TRUE(Log::TakeLines().empty());  // one error, not one a read
}

TEST_F(TextureOnUseTest, PicturesNotDrawnForAWhileGiveTheirPixelsBackAndDecodeAgain) {
  const std::string path = WritePng("c.png", 12, 9);
  auto drawn = Texture::LoadFileOnUse(path);
  auto idle = Texture::LoadFileOnUse(path);
  auto changed = Texture::LoadFileOnUse(path);
  ASSERT_TRUE(drawn && idle && changed);
  const std::vector<uint32_t> want = drawn->pixels();
  idle->pixels();
  changed->mutablePixels()[0] = 0xFF0000FFu;
  drawn->MarkDrawn(100);
  idle->MarkDrawn(40);
  changed->MarkDrawn(40);
  EXPECT_GE(Texture::ReleaseUndrawn(50), 12u * 9u * 4u);  // the idle one, not the others
  EXPECT_TRUE(drawn->decoded());
  EXPECT_FALSE(idle->decoded());
  EXPECT_TRUE(changed->decoded());
  EXPECT_TRUE(idle->pixels() == want);
  EXPECT_EQ(changed->PixelAt(0, 0), 0xFF0000FFu);
}

}  // namespace

// Before anything is decoded: a file that is not a PNG, and a PNG whose header claims more than
// the largest side, are refused with their reason (a small file may inflate to a huge picture).
TEST_F(TextureOnUseTest, OnlyPngFilesOfAtMostTheLargestSideAreTaken) {
  const std::string bmp = (dir_ / "b.png").string();
  {
    std::vector<uint32_t> px(16, 0xFF00FF00u);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s && SDL_SaveBMP(s, bmp.c_str()) == 0);
    SDL_FreeSurface(s);
  }
  std::string error;
  EXPECT_FALSE(Texture::LoadFileOnUse(bmp, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;

  for (uint32_t side : {Texture::kMaxSide, Texture::kMaxSide + 1}) {
    const std::string path = WritePng("big.png", 3, 2);
    // The same file with its header's width changed (the body no longer matches; only the
    // header is read here).
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    const unsigned char width[4] = {uint8_t(side >> 24), uint8_t(side >> 16), uint8_t(side >> 8),
                                    uint8_t(side)};
    f.seekp(16);
    f.write(reinterpret_cast<const char*>(width), 4);
    f.close();
    error.clear();
    auto t = Texture::LoadFileOnUse(path, &error);
    EXPECT_EQ(t != nullptr, side <= Texture::kMaxSide) << side << " " << error;
  }
}

// A PNG is checked chunk by chunk before the decoder sees it: a damaged chunk (this file once
// made the decoder warn about its background chunk for ever), a chunk past the end and a
// missing end are refused at once with their reason; a sound file still loads.
TEST_F(TextureOnUseTest, DamagedPngChunksAreRefusedBeforeDecoding) {
  std::string error;
  const std::string looping = std::string(FRUVELLE_TEST_DATA) + "/pictures/looping_chunk.png";
  auto header = Texture::LoadFileOnUse(looping, &error);
  ASSERT_TRUE(header) << error;  // its header is sound
  EXPECT_TRUE(header->pixels().empty());
  EXPECT_EQ(Log::TakeLines().size(), 1u);
  EXPECT_FALSE(Texture::LoadFile(looping, &error));
  EXPECT_NE(error.find("chunk"), std::string::npos) << error;

  const std::string path = WritePng("sound.png", 6, 5);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(Texture::LoadFile(path, &error)) << error;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string flipped = bytes;
  flipped[40] = char(flipped[40] ^ 0x10);  // inside the first data chunk
  const Case cases[] = {
      {"a flipped byte", flipped, "check sum"},
      {"cut short", bytes.substr(0, bytes.size() - 20), "end"},
      {"no end chunk", bytes.substr(0, bytes.size() - 12), "ends inside a chunk"},
  };
  for (const Case& c : cases) {
    const std::string file = (dir_ / "damaged.png").string();
    std::ofstream(file, std::ios::binary) << c.bytes;
    error.clear();
    EXPECT_FALSE(Texture::LoadFile(file, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}
