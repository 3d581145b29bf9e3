/*
 * Builds the start scene from pixels computed at run time. The texture helpers turn letters, a
 * gradient and shaded discs into textures, AddSprite hangs them on game objects, and Build lays
 * the objects out under one orthographic camera. Registration only stores Build under the scene's
 * name. Once the scene runs, LoadingBar advances its progress with the frame time and shows it by
 * stretching the fill's transform. Sorting orders run from -100 for the background to 22 for the
 * fill, which decides what covers what.
 */
#include "FirstScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace first_scene {
namespace {

// Packs red into the lowest byte and alpha into the highest, so opaque red (255, 0, 0) becomes
// 0xFF0000FF. Each channel is clamped first, because a value above 255 would spill into its
// neighbour.
uint32_t Rgba(int r, int g, int b, int a = 255) {
  auto c = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
  return c(r) | c(g) << 8 | c(b) << 16 | c(a) << 24;
}

// Capital F and the lowercase letters of the title, 5 x 7 cells.
const char* Glyph(char ch) {
  switch (ch) {
    case 'F':
      return "#####"
             "#...."
             "#...."
             "####."
             "#...."
             "#...."
             "#....";
    case 'r':
      return "....."
             "....."
             "#.##."
             "##..#"
             "#...."
             "#...."
             "#....";
    case 'u':
      return "....."
             "....."
             "#...#"
             "#...#"
             "#...#"
             "#..##"
             ".##.#";
    case 'v':
      return "....."
             "....."
             "#...#"
             "#...#"
             "#...#"
             ".#.#."
             "..#..";
    case 'e':
      return "....."
             "....."
             ".###."
             "#...#"
             "#####"
             "#...."
             ".###.";
    case 'l':
      return ".##.."
             "..#.."
             "..#.."
             "..#.."
             "..#.."
             "..#.."
             ".###.";
    // A character without a drawing becomes a blank cell block of the same size, so WordTexture
    // can index 35 cells for whatever it is given.
    default:
      return "....."
             "....."
             "....."
             "....."
             "....."
             "....."
             ".....";
  }
}

// The word in the pixel font, one texture pixel a cell, white on transparent.
std::shared_ptr<engine::Texture> WordTexture(const std::string& word) {
  const int glyphW = 5, glyphH = 7, gap = 1;
  int n = int(word.size());
  // Gaps stand only between letters: eight letters take 8 * 5 + 7 = 47 pixels. An empty word would
  // give -1, so the width is held at 1 or more.
  int w = std::max(1, n * glyphW + (n - 1) * gap), h = glyphH;
  std::vector<uint32_t> px(size_t(w) * h, 0u);
  for (int i = 0; i < n; ++i) {
    const char* g = Glyph(word[size_t(i)]);
    for (int y = 0; y < glyphH; ++y)
      for (int x = 0; x < glyphW; ++x)
        if (g[y * glyphW + x] == '#')
          px[size_t(y) * w + i * (glyphW + gap) + x] = Rgba(255, 255, 255);
  }
  return engine::Texture::FromPixels(w, h, std::move(px));
}

// A vertical gradient, top colour first.
std::shared_ptr<engine::Texture> GradientTexture(engine::Color top, engine::Color bottom) {
  const int h = 96;
  std::vector<uint32_t> px(h);
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes the last row exactly the bottom colour: row 0 gives 0 and row 95
    // gives 1.
    engine::Color c = engine::Color::Lerp(top, bottom, float(y) / float(h - 1));
    px[size_t(y)] = Rgba(int(c.r * 255), int(c.g * 255), int(c.b * 255));
  }
  return engine::Texture::FromPixels(1, h, std::move(px));
}

// A round fruit drop: a shaded disc with a soft rim and a highlight, smooth edges.
std::shared_ptr<engine::Texture> DropTexture(engine::Color base) {
  const int size = 64;
  // The radius is 31 in a 64-pixel square, which leaves a pixel of room on each side for the soft
  // edge.
  const float r = size / 2.0f - 1.0f;
  std::vector<uint32_t> px(size_t(size) * size, 0u);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, so the disc is symmetrical about the middle of the
      // texture.
      float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      // Coverage falls from 1 to 0 across one pixel at the rim: a distance of 30.5 gives 1, 31
      // gives 0.5 and 31.5 gives 0.
      float alpha = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      if (alpha <= 0) continue;
      // Darkening grows with the square of the distance, from full brightness in the middle to
      // 0.65 at the rim.
      float shade = 1.0f - 0.35f * std::clamp((d / r) * (d / r), 0.0f, 1.0f);
      float hx = dx + r * 0.35f, hy = dy + r * 0.4f;  // highlight, upper left
      float shine = std::clamp(1.0f - std::sqrt(hx * hx + hy * hy) / (r * 0.32f), 0.0f, 1.0f);
      // Mixes the shaded colour towards white by the highlight's strength. At shine 1 the result
      // is 255 whatever the base colour.
      auto ch = [&](float v) { return int(255 * (v * shade * (1 - shine) + shine)); };
      px[size_t(y) * size + x] = Rgba(ch(base.r), ch(base.g), ch(base.b), int(alpha * 255));
    }
  return engine::Texture::FromPixels(size, size, std::move(px));
}

engine::SpriteRenderer* AddSprite(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                                  int order, engine::Color color = engine::Color::white()) {
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(std::move(sprite));
  sr->SetSortingOrder(order);
  sr->SetColor(color);
  return sr;
}

}  // namespace

void LoadingBar::Start() {
  Apply();
}

void LoadingBar::Update() {
  // Progress is a fraction from 0 to 1: a frame of 0.5 s adds 0.5 / 2 = 0.25. The cap holds the
  // bar full however long the last frame was.
  progress_ = std::min(1.0f, progress_ + engine::Time::deltaTime() / kFillSeconds);
  Apply();
}

void LoadingBar::Apply() {
  // The tiny minimum keeps the horizontal scale above zero at the start. Without a fill set,
  // nothing happens.
  if (fill_) fill_->SetLocalScale({std::max(progress_, 0.0001f) * kBarWidth, kBarHeight, 1});
}

void Build() {
  using namespace engine;
  const Color top = Color::FromBytes(255, 170, 140), bottom = Color::FromBytes(150, 70, 160);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetOrthographicSize(kOrthographicSize);
  // The clear colour equals the gradient's lower end, so it blends with the bottom of the
  // background.
  camera->SetBackgroundColor(bottom);

  // The background covers any screen shape the camera shows.
  GameObject* bg = GameObject::Create("Background");
  bg->transform()->SetLocalPosition({0, 0, 5});
  auto bgTex = GradientTexture(top, bottom);
  AddSprite(bg,
            std::make_shared<Sprite>(bgTex, Rect(0, 0, 1, float(bgTex->height())),
                                     Vector2{0.5f, 0.5f}, 1.0f),
            -100);
  // The sprite is as many units tall as the texture has pixels, so 9.6 / 96 = 0.1 fits it to the
  // camera's height. The width of 40 leaves plenty for wide screens.
  bg->transform()->SetLocalScale({40.0f, 2 * kOrthographicSize / float(bgTex->height()), 1});

  // Title with a soft drop shadow.
  auto word = WordTexture("Fruvelle");
  auto wordSprite = std::make_shared<Sprite>(
      word, Rect(0, 0, float(word->width()), float(word->height())), Vector2{0.5f, 0.5f}, 1.0f);
  GameObject* title = GameObject::Create("Title");
  title->transform()->SetLocalPosition({0, kTitleY, 0});
  // One texture pixel is one unit before scaling, so the 47-pixel word ends up 47 * 0.09 = 4.23
  // units wide.
  title->transform()->SetLocalScale({kTitleCell, kTitleCell, 1});
  AddSprite(title, wordSprite, 10);
  GameObject* shadow = GameObject::Create("Shadow", title->transform());
  // The shadow is a child of the title, so its offset is in font cells: 0.6 of a cell is 0.054
  // units.
  shadow->transform()->SetLocalPosition({0.6f, -0.6f, 0});
  AddSprite(shadow, wordSprite, 9, Color(0.35f, 0.1f, 0.3f, 0.55f));

  // A row of fruit drops under the title.
  GameObject* drops = GameObject::Create("Drops");
  drops->transform()->SetLocalPosition({0, kDropsY, 0});
  const Color colors[] = {Color::FromBytes(235, 60, 70), Color::FromBytes(255, 150, 40),
                          Color::FromBytes(250, 215, 60), Color::FromBytes(90, 200, 90),
                          Color::FromBytes(80, 150, 240)};
  for (int i = 0; i < 5; ++i) {
    GameObject* d = GameObject::Create("Drop" + std::to_string(i), drops->transform());
    // Centres the five drops on the parent, from x = -1.56 to 1.56, and lifts the second and
    // fourth by 0.12.
    d->transform()->SetLocalPosition({(i - 2) * 0.78f, (i % 2) * 0.12f, 0});
    AddSprite(d, Sprite::FromTexture(DropTexture(colors[i]), 100.0f), 5);
  }

  // Loading bar: a dark track with a rim, the fill growing from its left end.
  GameObject* bar = GameObject::Create("LoadingBar");
  bar->transform()->SetLocalPosition({0, kBarY, 0});
  auto centred =
      std::make_shared<Sprite>(Texture::White(), Rect(0, 0, 1, 1), Vector2{0.5f, 0.5f}, 1.0f);
  // With its pivot on the left edge, the fill grows only to the right when LoadingBar scales it. A
  // centred pivot would make it grow both ways.
  auto leftPivot =
      std::make_shared<Sprite>(Texture::White(), Rect(0, 0, 1, 1), Vector2{0.0f, 0.5f}, 1.0f);
  GameObject* rim = GameObject::Create("Rim", bar->transform());
  // Drawn beneath the track and 0.08 larger, so a border of 0.04 shows on each side.
  rim->transform()->SetLocalScale({kBarWidth + 0.08f, kBarHeight + 0.08f, 1});
  AddSprite(rim, centred, 20, Color(1, 1, 1, 0.85f));
  GameObject* track = GameObject::Create("Track", bar->transform());
  track->transform()->SetLocalScale({kBarWidth, kBarHeight, 1});
  AddSprite(track, centred, 21, Color::FromBytes(90, 40, 100));
  GameObject* fill = GameObject::Create("Fill", bar->transform());
  fill->transform()->SetLocalPosition({-kBarWidth / 2, 0, 0});
  AddSprite(fill, leftPivot, 22, Color::FromBytes(255, 205, 70));
  bar->AddComponent<LoadingBar>()->SetFill(fill->transform());
}

}  // namespace first_scene

void RegisterFirstScene() {
  engine::Scenes::Register(kFirstSceneName, first_scene::Build);
}
