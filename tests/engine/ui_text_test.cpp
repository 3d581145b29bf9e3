// Text labels on a canvas: drawing in every script the game uses, font fallback, wrapping,
// truncation, best fit, alignment, colours, outline and shadow, the glyph atlas, broken text
// and templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

struct Bounds {
  // Starts inside out, so the first vertex sets all four sides. With no vertices it stays that
  // way, with the minimum far above the maximum.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  float cx() const { return (minX + maxX) / 2; }
  float cy() const { return (minY + maxY) / 2; }
};

Bounds BoundsOf(const std::vector<UIVertex>& v, size_t from = 0, size_t to = size_t(-1)) {
  Bounds b;
  // The range is half open and cut to the vector's size, so the default end of size_t(-1) means
  // "to the last vertex".
  for (size_t i = from; i < std::min(to, v.size()); ++i) {
    b.minX = std::min(b.minX, v[i].position.x);
    b.maxX = std::max(b.maxX, v[i].position.x);
    b.minY = std::min(b.minY, v[i].position.y);
    b.maxY = std::max(b.maxY, v[i].position.y);
  }
  return b;
}

// Adds the three low bytes and leaves the top one, alpha, out, giving 0 to 765. The fixture's
// background of 20, 30, 40 comes to 90 and white to 765.
int Brightness(uint32_t word) {
  return int(word & 255) + int((word >> 8) & 255) + int((word >> 16) & 255);
}

class TextTest : public ::testing::Test {
 protected:
  // Graphics must be up before the camera, canvas and labels are made, and a failed Init ends the
  // setup there. One test calls this again halfway through to get a fresh scene, so it begins by
  // emptying the world.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    World::Reset();
    ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
    App::InstallFrameHooks();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::FromBytes(20, 30, 40));
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    canvas = root->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The objects go first, while the graphics that their meshes and textures were made for still
    // exist.
    World::Reset();
    Graphics::Shutdown();
    // The page size belongs to the library and not to a test. The atlas test changes it, and this
    // puts it back even if that test stops early.
    FontLibrary::SetPageSize(FontLibrary::kDefaultPageSize);
    Log::Clear();
  }

  // A white label of `size` reference units whose centre sits `pos` from the canvas centre.
  Text* Label(const std::string& text, Vector2 pos, Vector2 size, int fontSize = 40) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Label", canvas->transform());
    // The cast is sound because CreateWith made the object with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(Color::white());
    return t;
  }

  // Runs one step of the world, then reads the picture. It also fills in w and h, which Count and
  // the pixel loops depend on, so a test has to call it before them.
  std::vector<uint32_t> Frame() {
    World::StepHeadless();
    return Graphics::ReadPixels(&w, &h);
  }

  // The label's rectangle on screen, in pixels (y up).
  static Rect ScreenRect(const Text* t) {
    Vector3 c[4];
    t->rectTransform()->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, lower left and upper right, so their difference is the size.
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  // Pixels inside (or, with `inside` false, outside every one of) the rectangles that pass.
  template <typename Pred>
  int Count(const std::vector<uint32_t>& px, const std::vector<Rect>& rects, bool inside,
            Pred pred) const {
    int n = 0;
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        // Picture rows run from the top while the rectangles have y up. In a picture 960 high, row
        // 0 has its centre at y 959.5. Testing the centre gives each pixel a clear side at a
        // rectangle's edge.
        Vector2 p{col + 0.5f, float(h - row) - 0.5f};
        bool in =
            std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.Contains(p); });
        if (in == inside && pred(px[size_t(row) * w + col])) ++n;
      }
    return n;
  }
  // The limit lies about halfway between the default background at 90 and white at 765, so a
  // faintly covered edge pixel isn't counted.
  static bool Bright(uint32_t word) { return Brightness(word) > 400; }

  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  int w = 0, h = 0;
};

// ---- drawing -------------------------------------------------------------------------------

TEST_F(TextTest, DrawsEnglishChineseJapaneseAndKoreanInsideTheirRectangles) {
  struct Case {
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"English", "Play Again"},
      {"Simplified Chinese", "\xE5\x86\x8D\xE7\x8E\xA9\xE4\xB8\x80\xE6\xAC\xA1"},  // 再玩一次
      {"Japanese",
       "\xE3\x82\x82\xE3\x81\x86\xE4\xB8\x80\xE5\xBA\xA6\xE3\x81\x82\xE3\x81\x9D"
       "\xE3\x81\xB6"},                                                 // もう一度あそぶ
      {"Korean", "\xEB\x8B\xA4\xEC\x8B\x9C \xED\x95\x98\xEA\xB8\xB0"},  // 다시 하기
      {"mixed", "Level 12 \xE5\x85\xB3\xE5\x8D\xA1"},                   // Level 12 关卡
  };
  std::vector<Text*> labels;
  std::vector<Rect> rects;
  // The five labels stand at 400, 240, 80, -80 and -240. Being 80 high, they have gaps of 80
  // between them, so a glyph that strays out of its label falls on empty canvas and is counted at
  // the end.
  float y = 400;
  for (const Case& c : cases) {
    labels.push_back(Label(c.text, {0, y}, {600, 80}));
    labels.back()->SetAlignment(TextAnchor::MiddleCenter);
    y -= 160;
  }
  auto px = Frame();
  ASSERT_EQ(w, 540);
  for (size_t i = 0; i < labels.size(); ++i) {
    rects.push_back(ScreenRect(labels[i]));
    int ink = Count(px, {rects.back()}, true, Bright);
    EXPECT_GT(ink, 150) << cases[i].language;
    EXPECT_EQ(labels[i]->lineCount(), 1) << cases[i].language;
  }
  EXPECT_EQ(Count(px, rects, false, Bright), 0) << "no glyph lands outside its label";
}

TEST_F(TextTest, CjkInALatinFirstFontLooksAsInTheCjkFont) {
  Text* latinFirst = Label("\xE4\xB8\xAD\xE6\x96\x87", {0, 200}, {300, 80});  // 中文
  Text* cjkFirst = Label("\xE4\xB8\xAD\xE6\x96\x87", {0, -200}, {300, 80});
  // With this path the CJK font heads the chain, so the same two characters come from the first
  // face here and from the second face in the other label.
  ASSERT_TRUE(cjkFirst->SetFontPath("Fonts/wqy-microhei"));
  EXPECT_EQ(latinFirst->font()->FaceFor(U'\u4E2D', FontStyle::Normal), 1);
  auto px = Frame();
  // The same glyph pictures at the same pixel grid: the same ink, row for row.
  auto ink = [&](const Text* t) {
    Rect r = ScreenRect(t);
    std::vector<int> rows;
    // Turns the rectangle, which has y up, into picture rows from top to bottom, and counts the
    // bright pixels of each row.
    for (int row = int(h - r.yMax()); row < int(h - r.y); ++row) {
      int n = 0;
      for (int col = int(r.x); col < int(r.xMax()); ++col) n += Bright(px[size_t(row) * w + col]);
      rows.push_back(n);
    }
    return rows;
  };
  // The line's baseline comes from the first face of the chain, so the ink may sit a pixel
  // higher or lower: compare the inked rows only.
  auto trim = [](std::vector<int> rows) {
    while (!rows.empty() && rows.back() == 0) rows.pop_back();
    // Together with the loop above this strips blank rows at both ends only. Blank rows within the
    // characters stay, since they are part of the shape.
    rows.erase(rows.begin(), std::find_if(rows.begin(), rows.end(), [](int n) { return n > 0; }));
    return rows;
  };
  std::vector<int> a = trim(ink(latinFirst)), b = trim(ink(cjkFirst));
  // Without this check, two labels that drew nothing would both trim to empty lists and pass as
  // equal.
  EXPECT_GT(std::accumulate(a.begin(), a.end(), 0), 100);
  EXPECT_EQ(a, b);
}

TEST_F(TextTest, OutlineAndShadowDrawDarkCopiesBeneathTheLetters) {
  // This grey adds up to 384, which is neither below the 150 of dark nor above the 400 of Bright.
  // Dark pixels can then come only from an effect and bright ones only from the letters.
  camera->SetBackgroundColor(Color::FromBytes(128, 128, 128));
  Text* plain = Label("Outline", {0, 300}, {500, 100}, 60);
  Text* outlined = Label("Outline", {0, 0}, {500, 100}, 60);
  Text* shadowed = Label("Outline", {0, -300}, {500, 100}, 60);
  auto* outline = outlined->gameObject()->AddComponent<Outline>();
  outline->SetEffectColor(Color::black());
  outline->SetEffectDistance({3, 3});
  auto* shadow = shadowed->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectColor(Color::black());
  // Y points up, so the copy falls to the right and down, by 4.5 pixels each way at the canvas
  // scale of 0.75.
  shadow->SetEffectDistance({6, -6});
  auto px = Frame();
  auto dark = [](uint32_t word) { return Brightness(word) < 150; };
  // The label without an effect is the control: antialiased edges between white and grey must not
  // count as dark.
  EXPECT_EQ(Count(px, {ScreenRect(plain)}, true, dark), 0);
  const int outlineDark = Count(px, {ScreenRect(outlined)}, true, dark);
  EXPECT_GT(outlineDark, 200);
  EXPECT_GT(Count(px, {ScreenRect(outlined)}, true, Bright), 200) << "the letters stay on top";
  EXPECT_GT(Count(px, {ScreenRect(shadowed)}, true, dark), 100);

  // Switched off, the outline is gone from the next frame.
  outline->SetEnabled(false);
  px = Frame();
  EXPECT_EQ(Count(px, {ScreenRect(outlined)}, true, dark), 0);
}

// ---- the mesh ------------------------------------------------------------------------------

TEST_F(TextTest, OneQuadPerInkedGlyphMappedOneTexelToOneScreenPixel) {
  Text* t = Label("Hi there, \xE4\xB8\xAD!", {0, 0}, {600, 100});  // "Hi there, 中!"
  // No frame has run yet: mesh() builds the mesh when asked. The ideograph comes from another font
  // than the letters, yet the mesh has one texture, so both must be on the same page.
  const UIMesh& mesh = t->mesh();
  ASSERT_TRUE(mesh.texture);
  // Two letters, five letters, a comma, the ideograph and the exclamation mark make ten, each
  // drawn as two triangles of three vertices.
  EXPECT_EQ(mesh.vertices.size(), 10u * 6) << "letters and marks, no quads for spaces";
  const float scale = t->pixelsPerUnit();
  EXPECT_FLOAT_EQ(scale, 0.75f);  // 540 x 960 against 720 x 1280
  for (size_t q = 0; q + 6 <= mesh.vertices.size(); q += 6) {
    Bounds b = BoundsOf(mesh.vertices, q, q + 6);
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (size_t i = q; i < q + 6; ++i) {
      u0 = std::min(u0, mesh.vertices[i].uv.x);
      u1 = std::max(u1, mesh.vertices[i].uv.x);
      v0 = std::min(v0, mesh.vertices[i].uv.y);
      v1 = std::max(v1, mesh.vertices[i].uv.y);
    }
    EXPECT_GE(u0, 0);
    EXPECT_LE(u1, 1);
    // UV span times texture width is a number of texels; position span times scale is a number of
    // screen pixels. When the two agree, the glyph picture is neither stretched nor shrunk on
    // screen.
    EXPECT_NEAR((u1 - u0) * mesh.texture->width(), (b.maxX - b.minX) * scale, 1e-3);
    EXPECT_NEAR((v1 - v0) * mesh.texture->height(), (b.maxY - b.minY) * scale, 1e-3);
  }
  // The glyph at 40 reference units is drawn at 30 pixels: about 30 * 0.7 pixels for an "H".
  Bounds first = BoundsOf(mesh.vertices, 0, 6);
  EXPECT_NEAR((first.maxY - first.minY) * scale, 22, 2);
}

TEST_F(TextTest, ANewScreenSizeRedrawsGlyphsForTheNewScale) {
  Text* t = Label("H", {0, 0}, {200, 100});
  Frame();
  const UIMesh& before = t->mesh();
  // Kept as plain numbers, because "before" is a reference to the label's mesh and may show the
  // new contents after the next rebuild.
  const Bounds b0 = BoundsOf(before.vertices);
  const float texels0 =
      (before.vertices[4].uv.y - before.vertices[0].uv.y) * before.texture->height();
  // 1080 against a reference width of 720 is a scale of 1.5, twice the 0.75 of the first frame.
  Graphics::SetLogicalSize(1080, 1920);
  Frame();
  EXPECT_FLOAT_EQ(t->pixelsPerUnit(), 1.5f);
  const UIMesh& after = t->mesh();
  const Bounds b1 = BoundsOf(after.vertices);
  const float texels1 = (after.vertices[4].uv.y - after.vertices[0].uv.y) * after.texture->height();
  // Not exactly 2, because glyph pictures are whole texels high: going from 22 to 43, for
  // instance, gives 1.95.
  EXPECT_NEAR(texels1 / texels0, 2.0f, 0.15f);
  EXPECT_NEAR(b1.maxY - b1.minY, b0.maxY - b0.minY, 2.0f) << "same size in reference units";
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
  const Vector2 size{600, 300};
  const float tol = 4;  // reference units: glyph bearings and pixel snapping
  for (int a = 0; a < 9; ++a) {
    // Two lines, each with a capital and a descender, so that the block as a whole is aligned and
    // not a single line.
    Text* t = Label("Ag\nAg", {0, 0}, size);
    t->SetAlignment(TextAnchor(a));
    Bounds b = BoundsOf(t->mesh().vertices);
    const Rect r = t->rectTransform()->rect();
    // Turns the anchor into fractions of the rectangle: 0, 0.5 or 1 from the left and from the
    // top. All three are exact in a float, so comparing them with == below is sound.
    const float column = TextAnchorX(TextAnchor(a)), row = TextAnchorYFromTop(TextAnchor(a));
    SCOPED_TRACE("alignment " + std::to_string(a));
    if (column == 0) {
      EXPECT_NEAR(b.minX, r.x, tol);
    } else if (column == 0.5f) {
      EXPECT_NEAR(b.cx(), r.center().x, tol);
    } else {
      EXPECT_NEAR(b.maxX, r.xMax(), tol);
    }
    // Vertically the block includes the space above capitals and below descenders.
    if (row == 0) {
      EXPECT_LT(b.maxY, r.yMax());
      EXPECT_GT(b.maxY, r.yMax() - 20);
    }
    if (row == 0.5f) {
      // The tolerance is wider than for the sides, because the spare room above the capitals and
      // below the descenders need not be equal.
      EXPECT_NEAR(b.cy(), r.center().y, 12);
    }
    if (row == 1) {
      EXPECT_GT(b.minY, r.y);
      EXPECT_LT(b.minY, r.y + 20);
    }
    DestroyImmediate(t->gameObject());
  }
}

TEST_F(TextTest, NarrowRectanglesWrapAndPreferredSizesFollow) {
  const std::string sentence = "Collect all the golden apples before you run out of moves";
  Text* t = Label(sentence, {0, 0}, {220, 600});
  const UIMesh& mesh = t->mesh();
  // The line count comes from the last layout, so mesh() has to be called before it. The same
  // holds after each change below.
  EXPECT_GE(t->lineCount(), 4);
  const Rect r = t->rectTransform()->rect();
  Bounds b = BoundsOf(mesh.vertices);
  EXPECT_LE(b.maxX, r.xMax() + 1);
  EXPECT_GE(b.minX, r.x - 1);
  // The preferred width is that of the text without wrapping, so the narrow rectangle has no part
  // in it. The preferred height is for the text wrapped at the present width.
  const float wide = t->preferredWidth();
  const float tall = t->preferredHeight();
  EXPECT_GT(wide, 700);
  EXPECT_NEAR(tall, b.maxY - b.minY, 60) << "the height of the wrapped lines";

  t->rectTransform()->SetSizeDelta({440, 600});
  EXPECT_FLOAT_EQ(t->preferredWidth(), wide);
  // Asked right after the resize with no mesh() between, so the preferred height must notice the
  // new width by itself.
  EXPECT_LT(t->preferredHeight(), tall * 0.7f);
  t->mesh();
  const int halfLines = t->lineCount();
  EXPECT_LT(halfLines, 4);

  // A rectangle as wide as the preferred width holds the sentence on one line.
  t->rectTransform()->SetSizeDelta({wide, 600});
  t->mesh();
  EXPECT_EQ(t->lineCount(), 1);

  t->rectTransform()->SetSizeDelta({220, 600});
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  // The text is over 700 units wide and starts at the left edge of a rectangle of 220, so it must
  // run far beyond the right edge.
  EXPECT_GT(BoundsOf(t->mesh().vertices).maxX, r.xMax() + 200);
  EXPECT_EQ(t->lineCount(), 1);
  EXPECT_LT(t->preferredHeight(), tall / 3);
}

TEST_F(TextTest, TruncateDropsLinesBelowTheRectangleButNeverTheFirst) {
  Text* t = Label("one\ntwo\nthree\nfour\nfive\nsix", {0, 0}, {400, 110});
  const Rect r = t->rectTransform()->rect();
  const UIMesh& mesh = t->mesh();
  // Counts the lines that are kept and drawn, not the six in the text: a third line would reach
  // below the height of 110.
  EXPECT_EQ(t->lineCount(), 2);
  EXPECT_GE(BoundsOf(mesh.vertices).minY, r.y);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  t->mesh();
  EXPECT_EQ(t->lineCount(), 6);
  EXPECT_LT(BoundsOf(t->mesh().vertices).minY, r.y - 150);
  t->SetVerticalOverflow(VerticalWrapMode::Truncate);
  // Lower than a single line, so by the plain rule nothing would be kept. The first line is the
  // exception, and a label that is too small still shows something.
  t->rectTransform()->SetSizeDelta({400, 5});
  t->mesh();
  EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* name;
    const char* text;
    Vector2 size;
    // The upper bound comes first and the lower bound second, so {39, 10} reads "from 10 to 39".
    // Equal values demand that exact size.
    int expectAtMost, expectAtLeast;
  };
  const Case cases[] = {
      {"long sentence shrinks",
       "Match three or more fruits in a row to clear them and earn stars",
       {300, 120},
       39,
       10},
      {"short word grows to the maximum", "OK", {600, 400}, 60, 60},
      {"impossible text takes the minimum",
       "a very long text that can never fit a tiny box however small it gets",
       {40, 20},
       12,
       12},
      {"Chinese shrinks",
       "\xE6\xB6\x88\xE9\x99\xA4\xE4\xB8\x89\xE4\xB8\xAA\xE7\x9B\xB8\xE5\x90\x8C\xE7\x9A\x84"
       "\xE6\xB0\xB4\xE6\x9E\x9C\xE8\xB5\xA2\xE5\xBE\x97\xE9\x87\x91\xE5\xB8\x81",
       {200, 100},
       39,
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = Label(c.text, {0, 0}, c.size);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(12);
    t->SetResizeTextMaxSize(60);
    t->mesh();
    // The chosen size is worked out while the mesh is built, so it is read after mesh().
    const int best = t->cachedFontSize();
    EXPECT_LE(best, c.expectAtMost);
    EXPECT_GE(best, c.expectAtLeast);
    // At either limit the neighbouring size proves nothing: at 12 the text may not fit at all, and
    // above 60 the label isn't allowed to go.
    if (best > 12 && best < 60) {
      // It fits at its size and not one size up (checked with plain labels of those sizes).
      Text* probe = Label(c.text, {0, 0}, c.size, best);
      EXPECT_LE(probe->preferredHeight(), c.size.y + 1);
      probe->SetFontSize(best + 1);
      probe->mesh();
      // Half a pixel of slack, turned into reference units by dividing by the scale: about 0.67. A
      // size that exceeds the height only by rounding still counts as fitting.
      const bool oneUpFits = probe->preferredHeight() <= c.size.y + 0.5f / 0.75f;
      EXPECT_FALSE(oneUpFits) << "size " << best + 1 << " fits too";
      DestroyImmediate(probe->gameObject());
    }
    // Growing the rectangle never shrinks the text.
    t->rectTransform()->SetSizeDelta({c.size.x * 2, c.size.y * 2});
    t->mesh();
    EXPECT_GE(t->cachedFontSize(), best);
    DestroyImmediate(t->gameObject());
  }
}

TEST_F(TextTest, BrokenUtf8ShowsReplacementGlyphsAndNeverFails) {
  Text* t = Label(
      "\xFF\xFE"
      "A",
      {0, 0}, {400, 100});
  // FF and FE can't start a sequence, so each becomes one replacement character, and with the "A"
  // there are three quads.
  EXPECT_EQ(t->mesh().vertices.size(), 3u * 6);
  // Arbitrary bytes, including cut sequences at the very end, in every mode.
  uint32_t seed = 12345;
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    // The lengths go from 1 to 274 bytes in steps of 7, which lets sequences be cut at many
    // different places.
    for (int i = 0; i < 1 + round * 7; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes.push_back(char(seed >> 16));
    }
    t->SetText(bytes);
    // Testing the round by 2 here and by 3 below brings up all four combinations of best fit and
    // overflow.
    t->SetResizeTextForBestFit(round % 2 == 0);
    t->SetHorizontalOverflow(round % 3 ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    const UIMesh& mesh = t->mesh();
    EXPECT_EQ(mesh.vertices.size() % 6, 0u);
    // A character takes at least one byte and gives at most one quad, so there can't be more quads
    // than bytes. Spaces and the like make it fewer.
    EXPECT_LE(mesh.vertices.size() / 6, bytes.size());
    t->preferredWidth();
    t->preferredHeight();
  }
  Frame();
}

TEST_F(TextTest, ColourChangesRecolourWithoutMovingGlyphs) {
  Text* t = Label("<color=#00ff00>A</color>B", {0, 0}, {400, 100});
  // A copy and not a reference, because the next call to mesh() replaces the contents.
  const std::vector<UIVertex> before = t->mesh().vertices;
  ASSERT_EQ(before.size(), 12u);
  EXPECT_EQ(before[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(before[6].color, Color::white());
  // The new alpha of 0.5 applies to both letters, while the new red reaches only B: A takes its
  // colour from the tag.
  t->SetColor(Color(1, 0, 0, 0.5f));
  const std::vector<UIVertex>& after = t->mesh().vertices;
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].position, before[i].position);
  EXPECT_EQ(after[0].color, Color(0, 1, 0, 0.5f))
      << "the tag keeps its colour, fades with the label";
  EXPECT_EQ(after[6].color, Color(1, 0, 0, 0.5f));
  t->SetSupportRichText(false);
  // The opening tag has 15 characters, the closing tag 8, and A and B make 25. None is a space, so
  // each has a quad.
  EXPECT_EQ(t->mesh().vertices.size(), 25u * 6) << "every character of the tags shown";
}

TEST_F(TextTest, OutlineOnALabelAddsOneOutlineQuadPerGlyphBeneathTheGlyphs) {
  Text* t = Label("Win", {0, 0}, {400, 100});
  t->SetColor(Color(1, 1, 1, 0.5f));
  // Copied before the outline is added, as the measure for the letters' places in the checks that
  // follow.
  const std::vector<UIVertex> glyphs = t->mesh().vertices;
  const size_t n = glyphs.size();
  ASSERT_EQ(n, 3u * 6);

  auto* outline = t->gameObject()->AddComponent<Outline>();
  outline->SetEffectColor(Color(0, 0, 1, 0.8f));
  outline->SetEffectDistance({2, 3});
  const UIMesh& mesh = t->mesh();
  const std::vector<UIVertex>& v = mesh.vertices;
  ASSERT_EQ(v.size(), 2 * n) << "an outline quad a glyph, then the glyphs";
  // The texture must still be a page of the glyph atlas, since the letters and their outlines are
  // drawn from this one mesh.
  EXPECT_GE(FontLibrary::PageOf(mesh.texture.get()), 0) << "pictures on the glyph page";
  // The outline quad reaches the distance beyond its glyph on each side, rounded up to whole
  // pixels (0.75 pixels a unit): 2 units are 1.5 pixels, drawn as 2 (2.67 units); 3 are 3.
  const float pixel = 1 / 0.75f;
  for (size_t q = 0; q < n; q += 6) {
    // Outline quads fill the first half of the mesh in the order of the glyphs, so the same index
    // finds a letter's outline in v and the letter itself in the earlier copy.
    const Bounds ring = BoundsOf(v, q, q + 6), glyph = BoundsOf(glyphs, q, q + 6);
    EXPECT_NEAR(glyph.minX - ring.minX, 2 * pixel, 1e-3);
    EXPECT_NEAR(ring.maxX - glyph.maxX, 2 * pixel, 1e-3);
    EXPECT_NEAR(glyph.minY - ring.minY, 3 * pixel, 1e-3);
    EXPECT_NEAR(ring.maxY - glyph.maxY, 3 * pixel, 1e-3);
    for (size_t i = q; i < q + 6; ++i) {
      // The vertex alpha is the label's 0.5 alone. The effect's own 0.8 is already in the outline
      // picture, and multiplying it in here would apply it twice.
      EXPECT_EQ(v[i].color, Color(0, 0, 1, 0.5f)) << "tinted, with the label's alpha";
      // One texel a pixel, like the glyphs.
      EXPECT_NEAR((v[q + 1].uv.x - v[q].uv.x) * float(mesh.texture->width()),
                  (v[q + 1].position.x - v[q].position.x) * 0.75f, 1e-2);
    }
  }
  // Later quads are drawn over earlier ones, so the letters in the second half must be exactly
  // where they were without the outline.
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(v[n + i].position, glyphs[i].position) << "on top";

  outline->SetUseGraphicAlpha(false);
  EXPECT_FLOAT_EQ(t->mesh().vertices[0].color.a, 1.0f) << "the outline picture holds the 0.8";
  outline->SetEnabled(false);
  EXPECT_EQ(t->mesh().vertices.size(), n);

  auto* shadow = t->gameObject()->AddComponent<Shadow>();
  EXPECT_EQ(t->mesh().vertices.size(), 2 * n);
  // A new Shadow starts with the distance (1, -1), and its copy comes before the letters in the
  // mesh.
  EXPECT_EQ(t->mesh().vertices[0].position, glyphs[0].position + Vector2(1, -1));
  outline->SetEnabled(true);  // the shadow first, then the outline of glyphs and shadow
  // Each active effect doubles what is there: the 18 vertices become 36 with one effect and 72
  // with both.
  EXPECT_EQ(t->mesh().vertices.size(), 4 * n);
  DestroyImmediate(shadow);
  EXPECT_EQ(t->mesh().vertices.size(), 2 * n);
}

// The outline as four tinted copies of the mesh beneath it: what Outline draws in one picture.
class FourCopies : public Component, public IMeshModifier {
 public:
  Color colour;
  Vector2 d;
  void ModifyMesh(UIMesh& mesh) override {
    // Built separately, because the four passes all read the unchanged mesh. The original is added
    // last so that it lies on top, and the result has five times the vertices.
    std::vector<UIVertex> out;
    for (Vector2 o :
         {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
      for (UIVertex c : mesh.vertices) {
        c.position = c.position + o;
        // Replaces the colour outright, alpha included, without the label's alpha. That is why the
        // labels compared with this class are opaque.
        c.color = colour;
        out.push_back(c);
      }
    out.insert(out.end(), mesh.vertices.begin(), mesh.vertices.end());
    mesh.vertices = std::move(out);
  }
};

TEST_F(TextTest, OutlinePictureLooksLikeFourCopiesOfTheLabel) {
  // The same label outlined both ways, drawn in turn at the same place: the same pixels, up
  // to rounding. A half-opaque outline colour, where the copies overlap more darkly.
  camera->SetBackgroundColor(Color::FromBytes(200, 180, 120));
  const Color colour(0.1f, 0.2f, 0.6f, 0.7f);
  // The loop runs once for a wide outline and once for the thinnest whole one, where a mistake of
  // a single pixel would matter most.
  for (float d : {4.0f, 1.0f / 0.75f}) {  // 3 pixels, 1 pixel
    // Offsets of 13 and 7 units are 9.75 and 5.25 pixels, so the label isn't on whole pixels by
    // luck.
    Text* a = Label("Bonus 12 \xE5\x86\x8D\xE7\x8E\xA9!", {13, 7}, {600, 120}, 50);
    a->SetColor(Color::FromBytes(255, 230, 90));
    auto* outline = a->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor(colour);
    outline->SetEffectDistance({d, -d});
    ASSERT_EQ(a->mesh().vertices.size() % 12, 0u);
    // Despite the name, a number of vertices: the half of the mesh that belongs to the letters
    // themselves.
    const size_t glyphs = a->mesh().vertices.size() / 2;
    auto baked = Frame();
    // Hidden but kept, so the second frame shows only the label with the copies at the same place.
    a->gameObject()->SetActive(false);
    Text* b = Label("Bonus 12 \xE5\x86\x8D\xE7\x8E\xA9!", {13, 7}, {600, 120}, 50);
    b->SetColor(Color::FromBytes(255, 230, 90));
    auto* copies = b->gameObject()->AddComponent<FourCopies>();
    copies->colour = colour;
    copies->d = {d, -d};
    // The two fields above are plain data, and setting them tells the label nothing. Without this
    // call it could keep a mesh made with the old values.
    b->SetVerticesDirty();
    ASSERT_EQ(b->mesh().vertices.size(), glyphs * 5);
    auto reference = Frame();
    int worst = 0, outlined = 0;
    for (size_t i = 0; i < baked.size(); ++i) {
      // Compares the three colour bytes and leaves out alpha in the top byte. The largest
      // difference anywhere in the picture decides.
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int((baked[i] >> (8 * c)) & 255) -
                                         int((reference[i] >> (8 * c)) & 255)));
      // In the first round the background's blue is 120 and the letters' is 90. One layer of the
      // outline, 153 at 0.7 opacity, gives about 143, so only outlined pixels pass 130. The count
      // proves that there was an outline to compare.
      if (((reference[i] >> 16) & 255) > 130) ++outlined;  // the blue of the outline
    }
    EXPECT_LE(worst, 3) << d;
    EXPECT_GT(outlined, 300) << d;
    World::Reset();
    // Makes a new camera and canvas and points the members at them, as the old ones went with the
    // world. The camera gets the fixture's dark background again, so the second distance is
    // compared on that.
    SetUp();
  }
}

TEST_F(TextTest, OutlineOnOtherGraphicsDrawsFourCopies) {
  GameObject* go = GameObject::CreateWith<RectTransform>("Icon", canvas->transform());
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({100, 100});
  auto* image = go->AddComponent<Image>();
  // Read as a number before the effect is added, so the later rebuild can't change it.
  const size_t n = image->mesh().vertices.size();
  ASSERT_GT(n, 0u);
  go->AddComponent<Outline>()->SetEffectDistance({2, 2});
  // Four copies and the original. An image has no glyph pictures to bake an outline from, so the
  // mesh grows as it does with FourCopies.
  EXPECT_EQ(image->mesh().vertices.size(), 5 * n);
}

// ---- the glyph atlas -----------------------------------------------------------------------

TEST_F(TextTest, FullPagesOpenNewOnesAndPlacedGlyphsNeverMove) {
  // Glyphs of 225 pixels (300 reference units): four fill a page of 512.
  FontLibrary::SetPageSize(512);
  // Characters no other label uses, so they must find room somewhere.
  auto chinese = [](int k, int count = 4) {
    std::string s;
    // Each k takes the next block of four code points: 0 begins at 6C00, 1 at 6C04, 9 at 6C24. No
    // two blocks overlap, so each label brings new glyphs.
    for (int i = 0; i < count; ++i) Utf8::Append(s, char32_t(0x6C00 + k * 4 + i));
    return s;
  };
  // Reads back the texels that the label's UVs point at, quad by quad and row by row. Two equal
  // results mean that the label still finds the same pictures at the places it uses.
  auto snapshot = [](Text* t) {
    const UIMesh& mesh = t->mesh();
    std::vector<uint32_t> texels;
    const Texture& tex = *mesh.texture;
    for (size_t q = 0; q < mesh.vertices.size(); q += 6) {
      // A UV is a texel position divided by the page size, and multiplying back can land a hair
      // below the whole number. Plain truncation would then be one texel off.
      int x0 = int(std::lround(mesh.vertices[q].uv.x * tex.width()));
      int y0 = int(std::lround(mesh.vertices[q].uv.y * tex.height()));
      int x1 = int(std::lround(mesh.vertices[q + 2].uv.x * tex.width()));
      int y1 = int(std::lround(mesh.vertices[q + 2].uv.y * tex.height()));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) texels.push_back(tex.PixelAt(x, y));
    }
    return texels;
  };
  auto big = [&](const std::string& text) {
    Text* t = Label(text, {0, 0}, {1400, 400}, 300);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return t;
  };
  // Pages may already be open from earlier labels in the same process, so growth is measured from
  // here and not from zero.
  const size_t pagesBefore = FontLibrary::pageCount();
  Text* first = big(chinese(0));
  const std::vector<uint32_t> firstTexels = snapshot(first);
  // Kept only to compare identity later; nothing is read through it.
  const Texture* firstPage = first->mesh().texture.get();
  ASSERT_EQ(first->mesh().vertices.size(), 4u * 6);
  // Makes sure that the snapshot holds real ink, since two blank snapshots would match as well.
  EXPECT_GT(
      std::count_if(firstTexels.begin(), firstTexels.end(), [](uint32_t p) { return p >> 24; }),
      4000);

  int onSmallPages = 0;
  for (int k = 1; k < 10; ++k) {
    const UIMesh& mesh = big(chinese(k))->mesh();
    EXPECT_EQ(mesh.vertices.size(), 4u * 6) << "every glyph of a label on its one page";
    // Adds one for each label that landed on a page of the new size. Fewer than nine is fine,
    // because the first labels may still find room on a larger page opened before.
    onSmallPages += mesh.texture->width() == 512;
  }
  // Once the page in use is full, the next labels go to new pages of the new size.
  EXPECT_GE(onSmallPages, 4);
  EXPECT_GE(FontLibrary::pageCount(), pagesBefore + 4);
  // The first label must keep both its page and its texels after nine more labels of new glyphs.
  EXPECT_EQ(first->mesh().texture.get(), firstPage);
  EXPECT_EQ(snapshot(first), firstTexels) << "the first label's glyphs are still where it looks";

  // A label mixing glyphs of two full pages gets them together on one page.
  Text* mixed = big(chinese(0, 2) + chinese(9, 2));
  const UIMesh& mesh = mixed->mesh();
  EXPECT_EQ(mesh.vertices.size(), 4u * 6);
  for (const UIVertex& vtx : mesh.vertices) {
    EXPECT_GE(vtx.uv.x, 0);
    EXPECT_LE(vtx.uv.x, 1);
  }
  EXPECT_TRUE(Log::TakeLines().empty());
  Frame();  // the back end takes the new pages
}

// ---- templates -----------------------------------------------------------------------------

TEST_F(TextTest, TemplatesSetAndSaveEveryProperty) {
  // The type names in the template have to be known before it is instantiated, and Text is
  // registered apart from the other UI components.
  RegisterUIComponents();
  RegisterTextComponents();
  // The best-fit maximum and rich text are written here under the short keys "maxSize" and
  // "richText"; the checks below show that they reach the same properties as the long names.
  auto tpl = Template::Parse(R"({
    "name": "Title", "transform": {"type": "RectTransform", "sizeDelta": [500, 120]},
    "components": [
      {"type": "Text", "text": "Level 7", "font": "Fonts/wqy-microhei", "fontSize": 52,
       "fontStyle": "Bold", "color": "#FFCC00", "alignment": "MiddleCenter",
       "lineSpacing": 1.2, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
       "resizeTextForBestFit": true, "resizeTextMinSize": 20, "maxSize": 70,
       "richText": false, "raycastTarget": false},
      {"type": "Outline", "effectColor": [0.1, 0.2, 0.3, 1], "effectDistance": [2, -2],
       "useGraphicAlpha": false}
    ]})",
                             "Prefabs/Test/Title");
  GameObject* go = Instantiate(tpl, canvas->transform());
  ASSERT_NE(go, nullptr);
  auto* t = go->GetComponent<Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "Level 7");
  EXPECT_EQ(t->font()->resourcePath(), "Fonts/wqy-microhei");
  EXPECT_EQ(t->fontSize(), 52);
  EXPECT_EQ(t->fontStyle(), FontStyle::Bold);
  // FF, CC and 00 are 255, 204 and 0. With no alpha digits the colour is opaque.
  EXPECT_EQ(t->color(), Color::FromBytes(255, 204, 0));
  EXPECT_EQ(t->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(t->lineSpacing(), 1.2f);
  EXPECT_EQ(t->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->verticalOverflow(), VerticalWrapMode::Overflow);
  EXPECT_TRUE(t->resizeTextForBestFit());
  EXPECT_EQ(t->resizeTextMinSize(), 20);
  EXPECT_EQ(t->resizeTextMaxSize(), 70);
  EXPECT_FALSE(t->supportRichText());
  EXPECT_FALSE(t->raycastTarget());
  auto* o = go->GetComponent<Outline>();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->effectDistance(), Vector2(2, -2));
  EXPECT_FALSE(o->useGraphicAlpha());
  // An empty log also shows that no key of the template was reported as unknown or badly formed.
  EXPECT_TRUE(Log::TakeLines().empty());

  // Saved and built again, the copy has the same settings and draws the same mesh.
  GameObject* copy = Instantiate(Template::FromObject(go), canvas->transform());
  auto* t2 = copy->GetComponent<Text>();
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->fontStyle(), FontStyle::Bold);
  // The same pointer and not just the same path: both labels share one Font object.
  EXPECT_EQ(t2->font(), t->font());
  EXPECT_EQ(t2->resizeTextMaxSize(), 70);
  EXPECT_EQ(copy->GetComponent<Outline>()->effectColor(), o->effectColor());
  const auto& a = t->mesh().vertices;
  const auto& b = t2->mesh().vertices;
  ASSERT_EQ(a.size(), b.size());
  // Exact equality is fair here, as both labels have the same canvas as parent and so the same
  // scale and pixel grid.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);

  // Bad values: one error each, naming the key; the rest is read.
  auto bad = Template::Parse(R"({"name": "Bad", "components": [
      {"type": "Text", "text": "x", "alignment": "Middle", "font": "Fonts/Nope", "fontSize": 30}]})",
                             "Prefabs/Test/Bad");
  GameObject* b2 = Instantiate(bad, canvas->transform());
  auto lines = Log::TakeLines();
  // Exactly two lines, one for the alignment name and one for the font. The valid keys beside them
  // must add none.
  ASSERT_EQ(lines.size(), 2u);
  auto mentions = [&](const char* what) {
    // Counts the lines that mention the text, not how often it appears. One line for each key, out
    // of two, means that neither error was reported twice.
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(mentions("alignment"), 1);
  EXPECT_EQ(mentions("Fonts/Nope"), 1);
  // This key comes after both bad ones, so reading has to carry on past an error. The alignment
  // that couldn't be read is left at UpperLeft.
  EXPECT_EQ(b2->GetComponent<Text>()->fontSize(), 30);
  EXPECT_EQ(b2->GetComponent<Text>()->alignment(), TextAnchor::UpperLeft);
}

}  // namespace
