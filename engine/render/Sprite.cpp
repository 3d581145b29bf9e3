/*
 * Builds sprites and works out their local rectangle from the region's pixel size, the pivot and a
 * scale that the constructor keeps above zero.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      // A zero or negative scale would make every size infinite: fall back to the default.
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  // A null texture still gives a sprite, with a default region and an empty name.
  Rect rect;
  std::string name;
  if (texture) {
    rect = Rect(0, 0, float(texture->width()), float(texture->height()));
    name = texture->name();
  }
  auto sprite =
      std::make_shared<Sprite>(std::move(texture), rect, Vector2{0.5f, 0.5f}, pixelsPerUnit);
  sprite->SetName(std::move(name));
  return sprite;
}

// A 200 by 100 pixel region at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
Rect Sprite::bounds() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

}  // namespace engine
