#pragma once
// A region of a texture with a pivot and a scale in pixels per unit, as sprite renderers and
// UI images draw it.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels, for sliced drawing
  bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f, SpriteBorder border = {});
  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                             float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Region in texture pixels: x, y from the top-left corner of the texture.
  const Rect& rect() const { return rect_; }
  // Pivot as a fraction of the region (0,0 bottom left, 0.5,0.5 centre).
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const SpriteBorder& border() const { return border_; }
  // Size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Local bounds in world units relative to the pivot.
  Rect bounds() const;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // The resource path this sprite was loaded from ("Img/Candy/A"); empty for sprites made in
  // code. Templates refer to sprites by it.
  const std::string& resourcePath() const { return resourcePath_; }
  void SetResourcePath(std::string p) { resourcePath_ = std::move(p); }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  SpriteBorder border_;
  std::string name_;
  std::string resourcePath_;
};

}  // namespace engine
