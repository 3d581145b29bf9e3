#pragma once
// Draws a sprite at its object's transform, in world units, under the main camera.

#include <memory>
#include <optional>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  const char* typeName() const override { return "SpriteRenderer"; }
  void CollectDraw(DrawContext& ctx) override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlipX(bool f) { flipX_ = f; }
  void SetFlipY(bool f) { flipY_ = f; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int l) { sortingLayer_ = l; }
  // World-space bounds of the drawn sprite (axis-aligned).
  Rect worldBounds() const;
  // A rectangle of the world outside which nothing of the sprite is drawn; none: no clip.
  const std::optional<Rect>& worldClip() const { return worldClip_; }
  void SetWorldClip(std::optional<Rect> r) { worldClip_ = r; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  std::optional<Rect> worldClip_;
};

}  // namespace engine
