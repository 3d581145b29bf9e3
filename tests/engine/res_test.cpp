// Resources by path (texts, pictures, sprite sheets and lists, templates), textures, and the
// template builder: Instantiate, property reading, saving and copying live objects.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// ---- a small PNG writer (stored deflate blocks), independent of the loader under test -------

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  // The inversion here and the one on return cancel out between calls, so passing an earlier
  // result as `crc` continues that checksum over the next bytes. The default of 0 starts a new one
  // with all bits set.
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial
    // is mixed in without a branch. The polynomial is in its reflected form, which is why the bits
    // leave on the right.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Appends the value with its highest byte first, as PNG needs: 0x01020304 becomes 01 02 03 04. `s`
// has to be signed, because the loop ends when it goes from 0 to -8.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, while the checksum covers type and data, so an empty IEND has length 0 and a checksum
// over four bytes.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Put32(png, uint32_t(data.size()));
  // Exactly four characters are taken, which leaves out the string's closing zero. `type` must
  // therefore have at least four characters.
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc32(body.data(), body.size()));
}

// `rgba`: 4 bytes a pixel, rows from the top.
void WritePng(const fs::path& file, int w, int h, const std::vector<uint8_t>& rgba) {
  // The uncompressed picture: each row is one filter byte followed by `w * 4` colour bytes. A 2 x
  // 2 picture gives 2 * (1 + 8) = 18 bytes.
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    // `rgba` must hold at least `w * h * 4` bytes, since the iterators are not checked against its
    // end.
    raw.insert(raw.end(), rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4);
  }
  // The two-byte zlib header. Read as one big-endian number it has to be a multiple of 31, and
  // 0x7801 is 31 * 991.
  std::vector<uint8_t> z = {0x78, 0x01};
  // A stored block has a 16-bit length, so longer data is split: 70000 bytes become blocks of
  // 65535 and 4465. The `pos == 0` test lets empty data through once, because the stream needs at
  // least one block marked as last.
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    // The length is repeated with its bits inverted, low byte first like the length itself. For n
    // = 18 the four bytes are 12 00 ED FF in hex.
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
    if (last) break;
  }
  // Adler-32 runs over the uncompressed rows, filter bytes included, not over the blocks in `z`.
  // It ends the zlib stream with its high byte first, unlike the block lengths above.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, uint32_t(w));
  Put32(ihdr, uint32_t(h));
  // The three zeros are the compression, filter and interlace methods. Without interlacing the
  // rows can simply follow one another as they were put into `raw`.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  // Creating the parent folders lets a test name a nested path directly. The stream is a
  // temporary, so the file is closed at the end of the statement and complete before a loader
  // opens it.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// A w x h picture whose pixel (x, y) is (x * 10, y * 10, 200, 255 - x - y).
std::vector<uint8_t> Gradient(int w, int h) {
  // The colour differs along x and along y, so a swapped axis, a flipped row order or a wrong
  // offset shows up in a single pixel. Pixel (4, 2) is (40, 20, 200, 249). The casts wrap in
  // larger pictures: x = 26 gives 260, stored as 4.
  std::vector<uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), {uint8_t(x * 10), uint8_t(y * 10), 200, uint8_t(255 - x - y)});
  return px;
}

// Binary mode keeps the bytes exactly as given. The tests on line and column numbers and on the
// byte order mark depend on that, since a translated line end would shift the positions.
void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Packs red into the lowest byte, so on a little-endian machine the bytes lie in memory as R, G,
// B, A. Word(1, 2, 3, 4) is 0x04030201. Each part is widened before its shift, so an alpha above
// 127 does not overflow a signed int.
uint32_t Word(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// ---- a test component ------------------------------------------------------------------------

std::vector<std::string> g_events;

// Records its property reads and its Awake and OnEnable calls in `g_events`, so that a test can
// compare their exact order across a whole tree. It is registered by the fixture and has one
// property each of text, number and object reference.
class Probe : public Component {
 public:
  std::string label;
  float speed = 0;
  // A plain pointer that the component does not own. It may point to a node of the same tree, to
  // the root above it, or to an object outside the tree.
  GameObject* target = nullptr;
  // What Awake saw.
  std::string awakeLabel;
  // Set in Awake, and only if the target has a child QuitText whose renderer already has a sprite.
  // It stays false if any link of that chain is absent.
  bool awakeSawSpriteBelowTarget = false;

  // The event is pushed after the label has been read, so each entry tells which node it came
  // from.
  void Deserialize(const Props& p) {
    label = p.GetString("label");
    speed = p.GetFloat("speed");
    target = p.GetObject("target");
    g_events.push_back("read:" + label);
  }
  // Writes the same three keys that Deserialize reads. A key that is missing on one side would be
  // lost when a tree is saved and built again.
  void Serialize(PropsWriter& w) const {
    w.SetString("label", label);
    w.SetFloat("speed", speed);
    w.SetObject("target", target);
  }
  // Keeps its own copy of the label, so a test can tell what was set at the time of Awake from
  // what was set later.
  void Awake() override {
    g_events.push_back(label + ":Awake");
    awakeLabel = label;
    if (target)
      if (Transform* t = target->transform()->Find("QuitText"))
        if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>())
          awakeSawSpriteBelowTarget = r->sprite() != nullptr;
  }
  // Logged apart from Awake, which lets the tests check that the two calls come as a pair, object
  // by object.
  void OnEnable() override { g_events.push_back(label + ":OnEnable"); }
};

// Never registered, so that copying an object which carries it meets a component type the registry
// does not know.
class Unlisted : public Component {};

// Gives each test an empty world, an empty log, a registered Probe and a temporary folder of its
// own. The world, log, registry and roots are reached through static calls, so whatever a test
// changes there must be put back before the next one.
class ResTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Log::SetEcho(false);
    Log::Clear();
    g_events.clear();
    FRUVELLE_REGISTER_COMPONENT(Probe);
    // The test's name is part of the folder name, so two tests do not write into each other's
    // files.
    temp_ = fs::temp_directory_path() /
            ("fruvelle_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an interrupted earlier run may have left under the same name. This has to come
    // before the folder is created.
    fs::remove_all(temp_);
    fs::create_directories(temp_);
    // Only the test's own roots: the game's assets do not leak into these tests.
    Resources::SetRoots({temp_.string(), data_.string()});
    // A 2 x 2 picture under a fixed path, which many tests and the Panel template use as a known
    // good sprite. A test that needs another picture there overwrites it and empties the cache.
    WritePng(temp_ / "Img/Dot.png", 2, 2, Gradient(2, 2));
  }
  // Undoes the shared state: the world, the roots, the Probe registration and the log. The folder
  // is removed after the roots that pointed to it have been reset.
  void TearDown() override {
    World::Reset();
    Resources::ResetRoots();
    ComponentRegistry::Unregister("Probe");
    fs::remove_all(temp_);
    Log::Clear();
  }

  // The test data that is stored with the sources, such as Prefabs/Panel. It comes after `temp_`
  // in the roots, so a file written by a test wins over one with the same path here.
  fs::path data_ = fs::path(FRUVELLE_TEST_DATA) / "res";
  fs::path temp_;
};

// ---- textures and sprites ----------------------------------------------------------------

TEST_F(ResTest, TextureFromPixelsAndWhite) {
  // Two pixels with eight different byte values, so that a mixed-up column or channel cannot pass
  // unnoticed.
  auto a = Texture::FromPixels(2, 1, {Word(1, 2, 3, 4), Word(5, 6, 7, 8)});
  auto b = Texture::FromPixels(3, 3, {Word(9, 9, 9, 9)});  // short buffer: padded, not overread
  EXPECT_NE(a->id(), b->id());
  EXPECT_NE(a->id(), Texture::White()->id());
  EXPECT_EQ(a->PixelAt(1, 0), Word(5, 6, 7, 8));
  // Outside reads give 0, the same value as a padded pixel, so the result alone does not tell the
  // two apart. A negative x does not wrap to the end of another row either.
  EXPECT_EQ(a->PixelAt(2, 0), 0u);  // outside
  EXPECT_EQ(a->PixelAt(-1, 0), 0u);
  // One word was given for a 3 x 3 texture, and the buffer is filled up to 3 * 3 = 9. Pixel (2, 2)
  // is index 8, the last of the padded ones.
  EXPECT_EQ(b->pixels().size(), 9u);
  EXPECT_EQ(b->PixelAt(2, 2), 0u);
  EXPECT_EQ(Texture::White()->width(), 1);
  EXPECT_EQ(Texture::White()->PixelAt(0, 0), 0xFFFFFFFFu);
  // Compares the pointers: both calls hand out the same shared texture rather than equal copies.
  EXPECT_EQ(Texture::White(), Texture::White());
  // Read before the pixels are touched, since the check is that write access raises the number.
  // Someone who keeps the old number can tell from it that the pixels may have changed.
  uint64_t v = a->version();
  a->mutablePixels()[0] = 0;
  EXPECT_GT(a->version(), v);
}

TEST_F(ResTest, PngLoadsAsRgbaBytesWithoutSdlInit) {
  // Width and height differ, so a loader that confuses them or reads the rows from the bottom
  // fails the checks on pixel (4, 2).
  WritePng(temp_ / "g.png", 5, 3, Gradient(5, 3));
  std::string error;
  auto t = Texture::LoadFile((temp_ / "g.png").string(), &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width(), 5);
  EXPECT_EQ(t->height(), 3);
  // Bytes in memory are R, G, B, A; row 0 is the top row of the file.
  const auto* bytes = reinterpret_cast<const uint8_t*>(t->pixels().data());
  // Two full rows of 5 plus 4 make pixel 14, which starts at byte 56.
  size_t i = (2 * 5 + 4) * 4;  // x 4, y 2
  EXPECT_EQ(bytes[i + 0], 40);
  EXPECT_EQ(bytes[i + 1], 20);
  EXPECT_EQ(bytes[i + 2], 200);
  EXPECT_EQ(bytes[i + 3], 255 - 6);
  EXPECT_EQ(t->PixelAt(4, 2), Word(40, 20, 200, 249));
  EXPECT_EQ(t->PixelAt(0, 0), Word(0, 0, 200, 255));
}

TEST_F(ResTest, UnreadablePictureGivesErrorTextAndLogsNothing) {
  WriteText(temp_ / "junk.png", "not a picture");
  // The first file exists but holds no picture, the second does not exist. Both must give null and
  // an error text that contains the file's name.
  for (std::string file : {(temp_ / "junk.png").string(), (temp_ / "none.png").string()}) {
    std::string error;
    EXPECT_EQ(Texture::LoadFile(file, &error), nullptr);
    EXPECT_NE(error.find(file), std::string::npos) << error;
  }
  // Reporting is left to the caller, who gets the text through the pointer. A line logged here as
  // well would report one failure twice.
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResTest, SpriteDefaultsMetaAndBounds) {
  WritePng(temp_ / "Img/Pic.png", 40, 20, Gradient(40, 20));
  WritePng(temp_ / "Img/Meta.png", 40, 20, Gradient(40, 20));
  WriteText(temp_ / "Img/Meta.meta.json",
            R"({"pivot": [0, 1], "pixelsPerUnit": 20, "border": [1, 2, 3, 4]})");

  // No meta file lies beside this picture, so the defaults apply: the pivot in the centre, 100
  // pixels per unit and no border.
  auto pic = Resources::LoadSprite("Img/Pic");
  EXPECT_EQ(pic->name(), "Pic");
  EXPECT_EQ(pic->resourcePath(), "Img/Pic");
  EXPECT_EQ(pic->pivot(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(pic->pixelsPerUnit(), 100);
  EXPECT_EQ(pic->rect(), Rect(0, 0, 40, 20));
  // The size is 40 / 100 = 0.4 by 20 / 100 = 0.2, and the rectangle starts at minus pivot times
  // size, which is (-0.2, -0.1).
  EXPECT_EQ(pic->bounds(), Rect(-0.2f, -0.1f, 0.4f, 0.2f));
  EXPECT_TRUE(pic->border().empty());
  EXPECT_EQ(Resources::LoadSprite("Img/Pic"), pic);  // cached

  auto meta = Resources::LoadSprite("Img/Meta");
  EXPECT_EQ(meta->pivot(), (Vector2{0, 1}));
  EXPECT_EQ(meta->pixelsPerUnit(), 20);
  // At 20 pixels per unit the size is 2 x 1. The pivot (0, 1) sits on the top left corner, so the
  // rectangle starts at x = 0 and y = -1.
  EXPECT_EQ(meta->bounds(), Rect(0, -1, 2, 1));
  // The border in the file is listed with left first and top last, so [1, 2, 3, 4] gives left 1
  // and top 4.
  EXPECT_EQ(meta->border().left, 1);
  EXPECT_EQ(meta->border().top, 4);

  // Sizes are divided by this scale, so a zero cannot be kept.
  Sprite made(Texture::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 0);  // bad scale: default
  EXPECT_EQ(made.pixelsPerUnit(), 100);
}

TEST_F(ResTest, SpriteSheetRegionsShareOneTexture) {
  WritePng(temp_ / "Img/Candy.png", 8, 4, Gradient(8, 4));
  WriteText(temp_ / "Img/Candy.sheet.json", R"({
    "pixelsPerUnit": 4,
    "sprites": [
      {"name": "B", "rect": [4, 0, 4, 4], "pivot": [0, 0]},
      {"name": "A", "rect": [0, 0, 4, 2], "pixelsPerUnit": 2, "border": [1, 1, 1, 1]}
    ]})");
  // This puts a folder Img/Candy next to the sheet Img/Candy. The list below still has two
  // entries, so the sheet wins over the folder and the file is not mixed into it.
  WritePng(temp_ / "Img/Candy/C.png", 1, 1, Gradient(1, 1));  // a real file beside the sheet

  auto list = Resources::LoadSprites("Img/Candy");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name(), "B");  // the sheet's order
  EXPECT_EQ(list[1]->name(), "A");
  // One shared texture for all regions of a sheet, which differ only in their rectangle and
  // settings.
  EXPECT_EQ(list[0]->texture(), list[1]->texture());

  // A region is addressed as the sheet's path followed by its name, and it is the same object that
  // the list returned.
  auto b = Resources::LoadSprite("Img/Candy/B");
  EXPECT_EQ(b, list[0]);
  EXPECT_EQ(b->resourcePath(), "Img/Candy/B");
  EXPECT_EQ(b->rect(), Rect(4, 0, 4, 4));
  EXPECT_EQ(b->pixelsPerUnit(), 4);
  // B has no scale of its own and takes the sheet's 4, so 4 x 4 pixels are 1 x 1 units. With its
  // pivot at (0, 0) the rectangle starts at the origin.
  EXPECT_EQ(b->bounds(), Rect(0, 0, 1, 1));
  auto a = Resources::LoadSprite("Img/Candy/A");
  // A's own scale of 2 overrides the sheet's 4, so its 4 x 2 pixels measure 2 x 1 units.
  EXPECT_EQ(a->pixelsPerUnit(), 2);
  EXPECT_EQ(a->size(), (Vector2{2, 1}));
  EXPECT_EQ(a->border().right, 1);
  // x = 5 lies outside A's rectangle, which covers 0 to 3, yet it can be read because the texture
  // is the whole picture and is addressed in its coordinates.
  EXPECT_EQ(a->texture()->PixelAt(5, 1), Word(50, 10, 200, 249));

  // This name is not in the sheet, so the lookup goes on to the file of that path. D is in neither
  // place and gives null without a log line.
  EXPECT_EQ(Resources::LoadSprite("Img/Candy/C")->rect().width, 1);
  EXPECT_EQ(Resources::TryLoadSprite("Img/Candy/D"), nullptr);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResTest, BrokenSheetsNameTheSheet) {
  WritePng(temp_ / "Img/S.png", 4, 4, Gradient(4, 4));
  // Each sheet breaks one rule, and the fragment is the part of the message that names it. In the
  // first, 2 + 4 = 6 runs past the 4 pixels of the picture. In the last, the closing brace is the
  // 14th character.
  struct Case {
    const char* sheet;
    const char* fragment;
  } cases[] = {
      {R"({"sprites": [{"name": "A", "rect": [2, 2, 4, 4]}]})", "inside the 4 x 4 picture"},
      {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "\"name\""},
      {R"({"sprites": [{"name": "A", "rect": [0, 0, 1, 1]}, {"name": "A", "rect": [0, 0, 1, 1]}]})",
       "used twice"},
      {R"({"image": "Img/Elsewhere", "sprites": []})", "picture \"Img/Elsewhere\" not found"},
      {R"({"sprites": {}})", "\"sprites\" must be an array"},
      {R"({"sprites": [}})", "line 1, column 14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    // Every case rewrites the same file, so a result kept from the case before would hide the new
    // contents.
    Resources::ClearCache();
    WriteText(temp_ / "Img/S.sheet.json", c.sheet);
    try {
      Resources::LoadSprites("Img/S");
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      // The message must name the sheet file and not just the requested path, so that the reader
      // knows which file to open.
      EXPECT_NE(std::string(e.what()).find("Img/S.sheet.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // Probing a broken sheet is one error, not an exception.
  Resources::ClearCache();
  // The sheet of the last case is still on disk, so the region cannot be looked up. A missing
  // sprite would be silent, but a broken file counts as an error even for the Try call.
  EXPECT_EQ(Resources::TryLoadSprite("Img/S/A"), nullptr);
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

TEST_F(ResTest, RootOrderDecidesBetweenPictureAndSheetRegion) {
  // The second root lies inside the first, but under its own folder, so its picture is not found
  // as Img/Box/A from `temp_`.
  fs::path low = temp_ / "low";
  WritePng(low / "Img/Box/A.png", 3, 3, Gradient(3, 3));  // a file, in a later root
  WritePng(temp_ / "Img/Box.png", 2, 1, Gradient(2, 1));  // a sheet region, in an earlier one
  WriteText(temp_ / "Img/Box.sheet.json", R"({"sprites": [{"name": "A", "rect": [1, 0, 1, 1]}]})");
  Resources::SetRoots({temp_.string(), low.string()});
  // The region starts at x = 1 and is one pixel wide, the file is 3 x 3, so the rectangle tells
  // which of the two was found.
  EXPECT_EQ(Resources::LoadSprite("Img/Box/A")->rect(), Rect(1, 0, 1, 1));
  // The roots change without a call to ClearCache, so the sprite found under the old order must
  // not be returned again.
  Resources::SetRoots({low.string(), temp_.string()});
  EXPECT_EQ(Resources::LoadSprite("Img/Box/A")->rect(), Rect(0, 0, 3, 3));
}

TEST_F(ResTest, ListFilesNameSpritesInOrder) {
  WritePng(temp_ / "Img/P/x.png", 1, 1, Gradient(1, 1));
  // The short key "ppu" is accepted for the pixels per unit, as the value of 50 below confirms.
  WriteText(temp_ / "Img/P/x.meta.json", R"({"ppu": 50, "pivot": [0, 0]})");
  WriteText(temp_ / "Lists/Pieces.list.json", R"({"sprites": ["Img/P/x", "Img/Dot", "Img/P/x"]})");
  auto list = Resources::LoadSprites("Lists/Pieces");
  ASSERT_EQ(list.size(), 3u);
  // A path that is listed twice keeps both places in the list and yields the same sprite object
  // for each.
  EXPECT_EQ(list[0], list[2]);
  EXPECT_EQ(list[0]->pixelsPerUnit(), 50);
  EXPECT_EQ(list[1]->resourcePath(), "Img/Dot");

  // One missing entry fails the whole list instead of leaving a gap, which would shift the index
  // of every later sprite. The message names both the list file and the entry.
  WriteText(temp_ / "Lists/Gap.list.json", R"({"sprites": ["Img/Dot", "Img/P/none"]})");
  try {
    Resources::LoadSprites("Lists/Gap");
    ADD_FAILURE() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("Lists/Gap.list.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"Img/P/none\" not found"), std::string::npos)
        << e.what();
  }
}

TEST_F(ResTest, FolderListsInNaturalOrderAcrossRoots) {
  fs::path second = temp_ / "second";
  for (const char* name : {"a10", "a2", "b", "a1"})
    WritePng(temp_ / "Img/L" / (std::string(name) + ".png"), 1, 1, Gradient(1, 1));
  // The zero in front tests that digits are compared as a number: a03 counts as 3 and belongs
  // between a2 and a10. Plain text order would be a03, a1, a10, a2, b.
  WritePng(second / "Img/L/a03.png", 1, 1, Gradient(1, 1));
  // A file in the folder that is not a picture is passed over without an error.
  WriteText(temp_ / "Img/L/notes.txt", "not a picture");
  // The new root is searched first, but its file still ends up in the middle of the list, so the
  // names are sorted after the folders of all roots have been merged.
  Resources::AddRoot(second.string());
  auto list = Resources::LoadSprites("Img/L");
  std::vector<std::string> names;
  for (auto& s : list) names.push_back(s->name());
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a03", "a10", "b"}));

  auto single = Resources::LoadSprites("Img/Dot");  // a lone picture is a list of one
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], Resources::LoadSprite("Img/Dot"));
}

// ---- paths, roots, texts -------------------------------------------------------------------

TEST_F(ResTest, TextExtensionsAndByteOrderMark) {
  // Both files answer to the path Data/Both, so the result shows that .txt is tried before .json.
  WriteText(temp_ / "Data/Both.txt", "from txt");
  WriteText(temp_ / "Data/Both.json", "from json");
  WriteText(temp_ / "Data/Config.json", "{\"a\": 1}");
  WriteText(temp_ / "Data/raw.csv", "a,b");
  // The first three bytes are the UTF-8 byte order mark. It has to be dropped, or it would become
  // part of the first key.
  WriteText(temp_ / "Data/Bom.txt", "\xEF\xBB\xBFkey,value");
  EXPECT_EQ(Resources::LoadText("Data/Both"), "from txt");
  EXPECT_EQ(Resources::LoadText("Data/Config"), "{\"a\": 1}");
  EXPECT_EQ(Resources::LoadText("Data/raw.csv"), "a,b");  // the path as given, last
  EXPECT_EQ(Resources::LoadText("Data/Bom"), "key,value");
  // A leading slash is ignored, so the path still starts at a root and not at the top of the file
  // system.
  EXPECT_EQ(Resources::LoadText("/Data/Both"), "from txt");
}

TEST_F(ResTest, ExtraRootsAreSearchedFirstNewestFirst) {
  fs::path a = temp_ / "a", b = temp_ / "b";
  WriteText(temp_ / "Data/Same.txt", "temp");
  WriteText(a / "Data/Same.txt", "a");
  WriteText(b / "Data/Same.json", "b");
  // Drops the two roots of the fixture, so that the list starts from the built-in folders alone.
  Resources::ResetRoots();
  Resources::AddRoot(temp_.string());
  EXPECT_EQ(Resources::LoadText("Data/Same"), "temp");
  Resources::AddRoot(a.string());
  EXPECT_EQ(Resources::LoadText("Data/Same"), "a");
  Resources::AddRoot(b.string());
  // The root wins over the extension: b has only the .json file.
  EXPECT_EQ(Resources::LoadText("Data/Same"), "b");
  // Added roots stand in front, the newest first, and the two built-in folders stay behind them in
  // a fixed order.
  EXPECT_EQ(Resources::roots(),
            (std::vector<std::string>{b.string(), a.string(), temp_.string(), FRUVELLE_BUILD_ASSETS,
                                      FRUVELLE_SOURCE_ASSETS}));

  // Replaces the whole list, the built-in folders included. The test data is no longer among the
  // roots, so the Panel template cannot be found.
  Resources::SetRoots({a.string()});
  EXPECT_EQ(Resources::LoadText("Data/Same"), "a");
  EXPECT_FALSE(Resources::TryLoadTemplate("Prefabs/Panel"));
  Resources::ResetRoots();
  EXPECT_EQ(Resources::roots(),
            (std::vector<std::string>{FRUVELLE_BUILD_ASSETS, FRUVELLE_SOURCE_ASSETS}));
}

TEST_F(ResTest, FindFileAudioAndExists) {
  WriteText(temp_ / "Sound/hit.wav", "w");
  WriteText(temp_ / "Sound/hit.ogg", "o");
  WriteText(temp_ / "Sound/only.wav", "w");
  // Both formats exist and the .ogg file is chosen. FindFile leaves the order to its caller, who
  // lists the endings to try.
  EXPECT_EQ(Resources::FindAudio("Sound/hit"), (temp_ / "Sound/hit.ogg").string());
  EXPECT_EQ(Resources::FindFile("Sound/only", {".ogg", ".wav"}),
            (temp_ / "Sound/only.wav").string());
  EXPECT_FALSE(Resources::FindAudio("Sound/none"));

  // The same path can exist as one kind and not as another. A plain folder counts as a sprite
  // list, and a template's JSON file also counts as a text. Paths with "..", a backslash or no
  // characters are reported as absent.
  struct Case {
    const char* path;
    ResourceKind kind;
    bool exists;
  } cases[] = {
      {"Sound/only", ResourceKind::Audio, true},
      {"Sound/only", ResourceKind::Text, false},
      {"Img/Dot", ResourceKind::Sprite, true},
      {"Img/Dot", ResourceKind::Texture, true},
      {"Img/Dot", ResourceKind::SpriteList, true},
      {"Img/Dot", ResourceKind::Template, false},
      {"Prefabs/Panel", ResourceKind::Template, true},
      {"Prefabs/Panel", ResourceKind::Text, true},
      {"Prefabs", ResourceKind::SpriteList, true},
      {"Prefabs", ResourceKind::Text, false},
      {"../res/Prefabs/Panel", ResourceKind::Template, false},
      {"Prefabs\\Panel", ResourceKind::Template, false},
      {"", ResourceKind::Text, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Resources::Exists(c.path, c.kind), c.exists) << c.path << " kind " << int(c.kind);
  EXPECT_TRUE(Log::TakeLines().empty());
}

// ---- errors -------------------------------------------------------------------------------

TEST_F(ResTest, MissingResourceErrorsNameThePath) {
  // The loads are stored as functions, so that each one runs inside the `try` of the loop and one
  // failure does not keep the other cases from running.
  struct Case {
    const char* what;
    std::function<void()> load;
    const char* path;
  } cases[] = {
      {"text", [] { Resources::LoadText("Data/NoTable"); }, "Data/NoTable"},
      {"sprite", [] { Resources::LoadSprite("Img/Candy/None"); }, "Img/Candy/None"},
      {"sprite list", [] { Resources::LoadSprites("Img/NoList"); }, "Img/NoList"},
      {"picture", [] { Resources::LoadTexture("Img/NoPicture"); }, "Img/NoPicture"},
      {"template", [] { Resources::LoadTemplate("Prefabs/UI/NoPanel"); }, "Prefabs/UI/NoPanel"},
      {"escaping path", [] { Resources::LoadText("../res/Prefabs/Panel"); },
       "../res/Prefabs/Panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.load();
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      // The error keeps the path exactly as it was asked for, also for a path that leaves the
      // roots, and its message shows the path in quotes.
      EXPECT_EQ(e.path(), c.path);
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.path + "\""), std::string::npos)
          << e.what();
    }
  }
}

// A Try call treats a resource that is not there as a normal answer. Empty paths and paths that
// climb out of the roots count as not there, so they stay silent too.
TEST_F(ResTest, TryLoadOfMissingResourcesIsSilent) {
  EXPECT_FALSE(Resources::TryLoadText("Data/NoTable"));
  EXPECT_EQ(Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_99"), nullptr);
  EXPECT_FALSE(Resources::TryLoadSprites("Img/NoList"));
  EXPECT_EQ(Resources::TryLoadTexture("Img/NoPicture"), nullptr);
  EXPECT_EQ(Resources::TryLoadTemplate("Prefabs/UI/NoPanel"), nullptr);
  EXPECT_EQ(Resources::TryLoadText("../../etc/passwd"), std::nullopt);
  EXPECT_EQ(Resources::TryLoadText(""), std::nullopt);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResTest, MalformedJsonNamesPathLineAndColumn) {
  struct Case {
    std::string text;
    int line, column;
  } cases[] = {
      {"{\n  \"name\": \"x\",\n  \"children\": [,]\n}", 3, 16},
      {"{\"name\": \"x\"", 1, 13},  // ends too early: the column after the last character
      {"{\n\"active\": tru\n}", 2, 14},
      {"{\r\n  \"a\": 1\r\n  \"b\": 2\r\n}", 3, 5},  // a token out of place: its last byte
      {"", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same path gets a new text in each case, so nothing from the last one may be kept.
    Resources::ClearCache();
    WriteText(temp_ / "Prefabs/Bad.json", c.text);
    // The colon at the end makes the match exact. Without it, "column 1" would also be found in
    // "column 16".
    std::string expected =
        "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ":";
    try {
      Resources::LoadTemplate("Prefabs/Bad");
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("\"Prefabs/Bad\""), std::string::npos) << m;
      EXPECT_NE(m.find(expected), std::string::npos) << m;
    }
    // A broken file that exists is one error for TryLoad, not silence.
    EXPECT_EQ(Resources::TryLoadTemplate("Prefabs/Bad"), nullptr);
    // Taking the lines also empties the log, so each case starts from zero. The one line comes
    // from TryLoadTemplate, which means that the exception from LoadTemplate was not logged as
    // well.
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
  }
}

TEST_F(ResTest, BadTemplateStructureNamesTheNode) {
  // The fragments give the node's place as a path of child indexes from zero: "/children/1" is the
  // root's second child, and "/" is the root itself.
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {R"([1, 2])", "/: a node must be a JSON object"},
      {R"({"children": [{}, {"components": {}}]})", "/children/1: \"components\" must be an array"},
      {R"({"components": [{"sprite": "x"}]})", "\"components\"[0] needs a \"type\""},
      {R"({"children": [{"children": [{"name": 3}]}]})", "/children/0/children/0: \"name\""},
      {R"({"active": "yes"})", "\"active\" must be true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Parse takes the text directly, and the path only labels it in messages. Nothing has to
      // exist on disk under that name.
      Template::Parse(c.text, "Prefabs/Shape");
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("\"Prefabs/Shape\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// ---- instantiating ------------------------------------------------------------------------

TEST_F(ResTest, InstantiateBuildsNamesPathsTransformsAndProperties) {
  // A parent outside the template, so the full path checked below begins with a name the template
  // does not know.
  GameObject* parent = GameObject::Create("Canvas");
  GameObject* root = Instantiate(Resources::LoadTemplate("Prefabs/Panel"), parent->transform());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->path(), "Canvas/Panel");
  EXPECT_EQ(root->layer(), LayerMask::kUI);
  EXPECT_EQ(root->tag(), "Respawn");
  EXPECT_EQ(root->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(root->transform()->localRotationZ(), 30);
  EXPECT_EQ(root->transform()->localScale(), (Vector3{2, 2, 1}));

  Transform* text = root->transform()->Find("bgImage/QuitButton/QuitText");
  ASSERT_TRUE(text);
  // The global search takes the names from the topmost object down, while the search on a
  // transform starts below that transform.
  EXPECT_EQ(GameObject::Find("Canvas/Panel/bgImage/QuitButton/QuitText"), text->gameObject());
  EXPECT_EQ(text->parent()->localPosition(), (Vector3{0.5f, -1, -2}));
  EXPECT_EQ(text->gameObject()->layer(), LayerMask::kUI);  // a node without a layer: its parent's

  auto* r = text->gameObject()->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->sprite());
  // Equal pointers: the builder goes through the same cache as a direct load, so built objects
  // share their sprites.
  EXPECT_EQ(r->sprite(), Resources::LoadSprite("Img/Dot"));
  EXPECT_EQ(r->color(), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(r->sortingOrder(), 7);
  EXPECT_TRUE(r->flipX());
  EXPECT_FALSE(r->flipY());

  auto* probe = root->GetComponent<Probe>();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->speed, 2.5f);
  // The template stores references as node paths counted from its root, and the builder turns them
  // into pointers to the new objects.
  EXPECT_EQ(probe->target, root->transform()->Find("bgImage/QuitButton")->gameObject());
  // Counter refers back up to the root, so references can point in either direction within the
  // tree.
  EXPECT_EQ(root->transform()->Find("Counter")->gameObject()->GetComponent<Probe>()->target, root);

  GameObject* hidden = root->transform()->Find("bgImage/Hidden")->gameObject();
  // The template can switch a single node off while the rest of the tree stays active.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResTest, AwakeRunsAfterTheWholeTreeHasItsProperties) {
  GameObject* root = Instantiate(Resources::LoadTemplate("Prefabs/Panel"));
  // Every node is read first, including the inactive one, and only then do the active ones wake,
  // each with Awake directly before OnEnable. Waking a node right after its own read would let it
  // see siblings and children without their properties.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"read:panel", "read:hidden", "read:counter", "panel:Awake",
                                      "panel:OnEnable", "counter:Awake", "counter:OnEnable"}));
  auto* probe = root->GetComponent<Probe>();
  EXPECT_EQ(probe->awakeLabel, "panel");
  EXPECT_TRUE(probe->awakeSawSpriteBelowTarget);  // a deeper node was complete at Awake

  // The inactive node wakes when it is switched on, with its properties.
  g_events.clear();
  // No new "read" event appears, since the properties were already set when the tree was built.
  // Only the delayed Awake and OnEnable follow.
  root->transform()->Find("bgImage/Hidden")->gameObject()->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable"}));
}

TEST_F(ResTest, InactiveRootOrParentWakesNothing) {
  auto t = Template::Parse(
      R"({"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}],
          "children": [{"name": "c", "components": [{"type": "Probe", "label": "c"}]}]})",
      "Prefabs/Off");
  GameObject* off = Instantiate(*t);
  EXPECT_FALSE(off->activeSelf());
  // The child is switched on itself, but the inactive root holds it back as well. Properties are
  // read regardless of that.
  EXPECT_EQ(g_events, (std::vector<std::string>{"read:off", "read:c"}));

  g_events.clear();
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* panel = Instantiate(Resources::LoadTemplate("Prefabs/Panel"), parent->transform());
  // The object's own switch is still on. Only the parent keeps it inactive, so switching the
  // parent on is enough to wake it.
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_EQ(g_events, (std::vector<std::string>{"read:panel", "read:hidden", "read:counter"}));
  g_events.clear();
  parent->SetActive(true);
  // The node Hidden is missing here because its own switch is off, and waking the parent does not
  // change that.
  EXPECT_EQ(g_events, (std::vector<std::string>{"panel:Awake", "panel:OnEnable", "counter:Awake",
                                                "counter:OnEnable"}));
}

TEST_F(ResTest, UnknownComponentTypeLogsOnceAndBuildsTheRest) {
  GameObject* u = Instantiate(Resources::LoadTemplate("Prefabs/Unknown"));
  ASSERT_TRUE(u);
  // The component that is known still gets built on the same object, so one bad entry does not
  // cost the rest of the node.
  EXPECT_TRUE(u->GetComponent<Probe>());
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Prefabs/Unknown\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"NoSuchThing\""), std::string::npos) << lines[0];
}

TEST_F(ResTest, BadPropertyValuesLogAndFallBack) {
  // Five values are wrong: a sprite that does not exist, a colour given as text, a fraction for a
  // whole number, a number for a text and a reference to no node.
  auto t = Template::Parse(R"({"name": "P", "components": [
      {"type": "SpriteRenderer", "sprite": "Img/Missing", "color": "red", "sortingOrder": 1.5},
      {"type": "Probe", "label": 4, "target": "no/such/node"}]})",
                           "Prefabs/P");
  GameObject* p = Instantiate(*t);
  auto* r = p->GetComponent<SpriteRenderer>();
  EXPECT_EQ(r->sprite(), nullptr);
  EXPECT_EQ(r->color(), Color::white());
  // 1.5 is refused rather than rounded, so the default of 0 remains.
  EXPECT_EQ(r->sortingOrder(), 0);
  EXPECT_EQ(p->GetComponent<Probe>()->target, nullptr);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 5u);
  // Listed in the order in which the messages are logged, because the loop compares line i with
  // key i.
  const char* keys[] = {"Img/Missing", "\"color\"", "\"sortingOrder\"", "\"label\"",
                        "no/such/node"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NE(lines[i].find("template \"Prefabs/P\", node \"P\""), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(keys[i]), std::string::npos) << lines[i];
  }
}

TEST_F(ResTest, NestedTemplatesTakeTheNodesOverrides) {
  GameObject* holder = Instantiate(Resources::LoadTemplate("Prefabs/Holder"));
  ASSERT_EQ(holder->transform()->childCount(), 3);
  // This node gives the included template a name and a position of its own, and these win over the
  // ones inside the template.
  GameObject* first = holder->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(first->name(), "First");
  EXPECT_EQ(first->transform()->localPosition(), (Vector3{5, 0, 0}));
  EXPECT_TRUE(first->transform()->Find("Icon"));
  EXPECT_TRUE(first->transform()->Find("Extra"));
  // References inside the nested template are paths from its own root.
  EXPECT_EQ(first->GetComponent<Probe>()->target, first->transform()->Find("Icon")->gameObject());

  GameObject* second = holder->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(second->name(), "Item");
  EXPECT_EQ(second->transform()->localPosition(), (Vector3{0, 1, 0}));
  EXPECT_FALSE(second->activeSelf());

  // The template that this node includes does not exist. The node is still built under its own
  // name, and a single message names both the missing template and the one that asked for it.
  GameObject* lost = holder->transform()->GetChild(2)->gameObject();
  EXPECT_EQ(lost->name(), "Lost");
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Prefabs/Nope"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"Prefabs/Holder\""), std::string::npos) << lines[0];
}

TEST_F(ResTest, SelfIncludingTemplateStops) {
  GameObject* loop = Instantiate(Resources::LoadTemplate("Prefabs/Loop"));
  ASSERT_TRUE(loop);
  // The inclusion is refused: the node is built from its own keys.
  ASSERT_EQ(loop->transform()->childCount(), 1);
  EXPECT_EQ(loop->transform()->GetChild(0)->name(), "GameObject");
  // Building stops one level down. If the inclusion were followed, the template would keep
  // building itself without end.
  EXPECT_EQ(loop->transform()->GetChild(0)->childCount(), 0);
  EXPECT_TRUE(Log::Contains("includes itself"));
}

// ---- saving and copying -------------------------------------------------------------------

// A template's sprite renderers are read from their JSON once and copied into later builds:
// every build must still get exactly its own node's settings, untouched by what was done to an
// earlier build's renderers, with a read that logs logging on every build, and a new picture,
// new contents or a new registration read afresh.
TEST_F(ResTest, EveryBuildOfATemplateGetsItsOwnRenderersSettings) {
  // Three nodes that differ in how much they set: everything, the colour alone, and nothing.
  // Settings carried over from one node to another would show up on the bare one.
  auto t = Template::Parse(R"({"name": "R", "children": [
      {"name": "full", "components": [{"type": "SpriteRenderer", "sprite": "Img/Dot",
          "color": [0.5, 0.25, 1, 0.75], "flipX": true, "flipY": true, "sortingOrder": 4,
          "sortingLayer": 2}]},
      {"name": "colour", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]},
      {"name": "bare", "components": [{"type": "SpriteRenderer"}]}]})",
                           "Prefabs/R");
  GameObject* first = Instantiate(*t);
  // Saved before the renderers are changed, as the text that every later build has to match.
  const std::string built = Template::FromObject(first)->ToJson();
  auto renderers = [](GameObject* go) { return go->GetComponentsInChildren<SpriteRenderer>(true); };
  ASSERT_EQ(renderers(first).size(), 3u);
  EXPECT_EQ(renderers(first)[0]->sprite(), Resources::LoadSprite("Img/Dot"));
  EXPECT_EQ(renderers(first)[0]->sortingLayer(), 2);
  EXPECT_EQ(renderers(first)[1]->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(renderers(first)[2]->sprite(), nullptr);
  // What the game does to one build's renderers stays there.
  for (SpriteRenderer* r : renderers(first)) {
    // These values replace the ones that came from the template on all three renderers. If a later
    // build shared or copied a live renderer, the change would appear in its saved text.
    r->SetSprite(Resources::LoadSprite("Img/Dot"));
    r->SetColor(Color::black());
    r->SetFlipX(false);
    r->SetFlipY(true);
    r->SetSortingOrder(-3);
    r->SetSortingLayer(7);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Template::FromObject(Instantiate(*t))->ToJson(), built) << "build " << i + 2;
  // Registering the types again renews the plan; the settings are the same.
  RegisterEngineComponents();
  EXPECT_EQ(Template::FromObject(Instantiate(*t))->ToJson(), built);

  // A read that logs is read again, so its message comes out every time.
  auto odd = Template::Parse(R"({"name": "Odd", "components": [
      {"type": "SpriteRenderer", "sprite": "Img/Missing", "sortingOrder": 3}]})",
                             "Prefabs/Odd");
  for (int i = 0; i < 3; ++i) {
    // Without this, the message of the first build would satisfy the check in the second and
    // third.
    Log::Clear();
    auto* r = Instantiate(*odd)->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(Log::Contains("Img/Missing")) << "build " << i + 1;
    // The bad sprite does not stop the other keys of the same component from being read.
    EXPECT_EQ(r->sortingOrder(), 3);
    EXPECT_EQ(r->sprite(), nullptr);
  }
  // New contents under the same path: the new settings, not the ones kept for the old.
  for (int order : {5, 6}) {
    auto changed = Template::Parse(
        R"({"name": "Odd", "components": [{"type": "SpriteRenderer", "sprite": "Img/Dot",
            "sortingOrder": )" +
            std::to_string(order) + "}]}",
        "Prefabs/Odd");
    // The first build reads the JSON and the second may use the kept settings, so both ways are
    // checked for each value.
    for (int i = 0; i < 2; ++i) {
      auto* r = Instantiate(*changed)->GetComponent<SpriteRenderer>();
      EXPECT_EQ(r->sortingOrder(), order);
      EXPECT_EQ(r->sprite(), Resources::LoadSprite("Img/Dot"));
    }
  }
  // A new picture under the sprite's path, once the cache is emptied: the new sprite.
  const std::shared_ptr<Sprite> before = Resources::LoadSprite("Img/Dot");
  WritePng(temp_ / "Img/Dot.png", 4, 4, Gradient(4, 4));
  // Called after the new file is in place, so the next load reads the 4 x 4 picture. `t` is held
  // by the test and is not parsed again.
  Resources::ClearCache();
  auto* fresh = renderers(Instantiate(*t))[0];
  ASSERT_TRUE(fresh->sprite());
  EXPECT_NE(fresh->sprite(), before);
  EXPECT_EQ(fresh->sprite(), Resources::LoadSprite("Img/Dot"));
  EXPECT_EQ(fresh->sprite()->texture()->width(), 4);
  Log::Clear();
}

TEST_F(ResTest, SavedTemplateRoundTripsTheTree) {
  GameObject* first = Instantiate(Resources::LoadTemplate("Prefabs/Panel"));
  // 0.7 has no exact float value. The saved text must still say 0.7 and not a longer number such
  // as 0.699999988, which is what the search for "0.7," checks.
  first->transform()->SetLocalScale({0.7f, 0.7f, 1});
  auto saved = Template::FromObject(first);
  std::string json = saved->ToJson();
  // Portable: sprites by path, references by node path, floats in shortest form.
  EXPECT_NE(json.find("\"sprite\": \"Img/Dot\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"target\": \"bgImage/QuitButton\""), std::string::npos) << json;
  EXPECT_NE(json.find("0.7,"), std::string::npos) << json;

  GameObject* second = Instantiate(*Template::Parse(json, "Prefabs/Saved"));
  // Saving, parsing, building and saving again gives the same text, so nothing the first save
  // wrote is lost or altered on the way.
  EXPECT_EQ(Template::FromObject(second)->ToJson(), json);
  EXPECT_NE(second, first);
  Transform* text = second->transform()->Find("bgImage/QuitButton/QuitText");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder(), 7);
  EXPECT_FALSE(second->transform()->Find("bgImage/Hidden")->gameObject()->activeSelf());
  // The reference points into the second tree and not back to the first, because the text holds a
  // path and no pointer.
  EXPECT_EQ(second->GetComponent<Probe>()->target,
            second->transform()->Find("bgImage/QuitButton")->gameObject());
  EXPECT_EQ(second->layer(), LayerMask::kUI);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResTest, CopyOfALiveObjectKeepsItsCurrentState) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* original = Instantiate(Resources::LoadTemplate("Prefabs/Panel"));
  // A sprite that exists only in memory. It has no path to write into a template, so the copy can
  // only be right if it receives this very object.
  auto madeInCode = std::make_shared<Sprite>(Texture::White(), Rect(0, 0, 1, 1));
  auto* text = original->transform()->Find("bgImage/QuitButton/QuitText")->gameObject();
  text->GetComponent<SpriteRenderer>()->SetSprite(madeInCode);
  text->GetComponent<SpriteRenderer>()->SetEnabled(false);
  original->GetComponent<Probe>()->speed = 9;
  GameObject* counter = original->transform()->Find("Counter")->gameObject();
  // An object outside the tree has no node path within it, so this reference must be carried over
  // as it is.
  counter->GetComponent<Probe>()->target = outside;
  // Switched off before copying, which is why the copy's Counter is read but does not wake.
  counter->SetActive(false);
  GameObject* parent = GameObject::Create("Parent");

  // Removes the events from building the original, so the list below holds those of the copy
  // alone.
  g_events.clear();
  GameObject* copy = Instantiate(original, parent->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Panel");
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->localRotationZ(), 30);
  auto* copyProbe = copy->GetComponent<Probe>();
  EXPECT_EQ(copyProbe->speed, 9);
  // Inside references point into the copy, outside ones stay.
  EXPECT_EQ(copyProbe->target, copy->transform()->Find("bgImage/QuitButton")->gameObject());
  GameObject* copyCounter = copy->transform()->Find("Counter")->gameObject();
  EXPECT_EQ(copyCounter->GetComponent<Probe>()->target, outside);
  EXPECT_FALSE(copyCounter->activeSelf());
  auto* copyRenderer = copy->transform()
                           ->Find("bgImage/QuitButton/QuitText")
                           ->gameObject()
                           ->GetComponent<SpriteRenderer>();
  EXPECT_EQ(copyRenderer->sprite(), madeInCode);  // exact, though it has no path
  EXPECT_FALSE(copyRenderer->enabled());
  // A copy keeps the same order as a build from a template: all reads first, then the active nodes
  // wake. Hidden and Counter are both off and have only their read.
  EXPECT_EQ(g_events, (std::vector<std::string>{"read:panel", "read:hidden", "read:counter",
                                                "panel:Awake", "panel:OnEnable"}));
  // The original is untouched.
  EXPECT_EQ(original->GetComponent<Probe>()->target,
            original->transform()->Find("bgImage/QuitButton")->gameObject());
  // Passing a parent places the copy under it and does not move the original, which remains at the
  // top level.
  EXPECT_EQ(original->transform()->parent(), nullptr);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(ResTest, CopyLeavesOutUnregisteredComponentsWithOneError) {
  GameObject* original = GameObject::Create("Thing");
  // Three components of this type on two objects, yet one line in the log: the message comes once
  // for the whole copy and not once per component.
  original->AddComponent<Unlisted>();
  original->AddComponent<Unlisted>();
  GameObject::Create("child", original->transform())->AddComponent<Unlisted>();
  // A registered type on the same object, which shows that leaving out the unknown one does not
  // affect its neighbours.
  original->AddComponent<Camera>()->SetOrthographicSize(6.4f);
  GameObject* copy = Instantiate(original);
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  EXPECT_EQ(copy->transform()->Find("child")->gameObject()->GetComponent<Unlisted>(), nullptr);
  ASSERT_TRUE(copy->GetComponent<Camera>());
  EXPECT_EQ(copy->GetComponent<Camera>()->orthographicSize(), 6.4f);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Unlisted"), std::string::npos) << lines[0];
}

// A registration replaces every entry that has its name or its C++ type (two at most) and
// joins the end of the list; the lookups by name and by type agree with the list.
TEST_F(ResTest, ARegistrationReplacesTheEntriesWithItsNameOrTypeAndGoesLast) {
  // Three separate empty types. Only their identity matters, since the registry looks entries up
  // by name or by C++ type.
  struct Ra : Component {};
  struct Rb : Component {};
  struct Rc : Component {};
  auto ours = [] {
    std::string out;
    // The prefix picks out the names of this test, so the engine's own types and Probe do not
    // disturb the comparison.
    for (const std::string& n : ComponentRegistry::Names())
      if (n.rfind("reg.", 0) == 0) out += (out.empty() ? "" : " ") + n;
    return out;
  };
  // Gives "-" for a type without an entry, so that absence can be compared like a name.
  auto typeName = [](std::type_index t) {
    const ComponentType* e = ComponentRegistry::FindByType(t);
    return e ? e->name : std::string("-");
  };
  struct Step {
    std::function<void()> add;
    const char* names;            // our entries, in order
    const char *ofA, *ofB, *ofC;  // the name each type is found under
  };
  // The steps build on one another. In step 4 the name reg.b removes Rb's entry and the type Rc
  // removes reg.c, so two entries go, one is added and Rb is no longer found. In the last step Rb
  // takes over the name reg.d, and Ra loses its entry.
  const Step steps[] = {
      {[] { ComponentRegistry::Register<Ra>("reg.a"); }, "reg.a", "reg.a", "-", "-"},
      {[] { ComponentRegistry::Register<Rb>("reg.b"); }, "reg.a reg.b", "reg.a", "reg.b", "-"},
      {[] { ComponentRegistry::Register<Rc>("reg.c"); }, "reg.a reg.b reg.c", "reg.a", "reg.b",
       "reg.c"},
      // The name of one entry and the type of another: both go.
      {[] { ComponentRegistry::Register<Rc>("reg.b"); }, "reg.a reg.b", "reg.a", "-", "reg.b"},
      // The same name and type again: it moves to the end.
      {[] { ComponentRegistry::Register<Ra>("reg.a"); }, "reg.b reg.a", "reg.a", "-", "reg.b"},
      // A type under a new name.
      {[] { ComponentRegistry::Register<Ra>("reg.d"); }, "reg.b reg.d", "reg.d", "-", "reg.b"},
      {[] { ComponentRegistry::Unregister("reg.b"); }, "reg.d", "reg.d", "-", "-"},
      {[] { ComponentRegistry::Register<Rb>("reg.d"); }, "reg.d", "-", "reg.d", "-"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    steps[i].add();
    EXPECT_EQ(ours(), steps[i].names);
    EXPECT_EQ(typeName(typeid(Ra)), steps[i].ofA);
    EXPECT_EQ(typeName(typeid(Rb)), steps[i].ofB);
    EXPECT_EQ(typeName(typeid(Rc)), steps[i].ofC);
    // Goes from name to entry to type and back to a name. If one of the two lookups still held a
    // replaced entry, it would not return to where it started.
    for (const char* name : {"reg.a", "reg.b", "reg.c", "reg.d"}) {
      const ComponentType* e = ComponentRegistry::Find(name);
      if (e) {
        EXPECT_EQ(typeName(e->type), name);
      }
    }
  }
  // The fixture unregisters only Probe, so the entry left by the last step has to be removed here.
  ComponentRegistry::Unregister("reg.d");
  EXPECT_EQ(ours(), "");
}

TEST_F(ResTest, RegistrationByFunctionsAndReplacement) {
  // This type has no Deserialize or Serialize of its own, so reading and writing are passed to
  // Register as functions instead.
  struct Speed : Component {
    float v = 0;
  };
  ComponentRegistry::Register<Speed>(
      "Speed", [](Speed& s, const Props& p) { s.v = p.GetFloat("v"); },
      [](const Speed& s, PropsWriter& w) { w.SetFloat("v", s.v); });
  // The node has no name, and the object is then called GameObject, as the check below shows.
  auto t = Template::Parse(R"({"components": [{"type": "Speed", "v": 3}]})", "Prefabs/Speed");
  GameObject* go = Instantiate(*t);
  EXPECT_EQ(go->name(), "GameObject");
  EXPECT_EQ(go->GetComponent<Speed>()->v, 3);
  ASSERT_TRUE(ComponentRegistry::Find("Speed"));
  // Looks up the entry through the live component and must arrive at the same name that was
  // registered.
  EXPECT_EQ(ComponentRegistry::FindFor(*go->GetComponent<Speed>())->name, "Speed");
  // The engine's own types are there without an explicit call.
  for (const char* name : {"Transform", "SpriteRenderer", "Camera"})
    EXPECT_TRUE(ComponentRegistry::Find(name)) << name;
  // Removes the entry so that it does not last into later tests, and checks that the name can no
  // longer be found.
  ComponentRegistry::Unregister("Speed");
  EXPECT_FALSE(ComponentRegistry::Find("Speed"));
}

}  // namespace
