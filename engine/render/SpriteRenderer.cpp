/*
 * Turns a sprite into one screen-space quad on the draw list, or into nothing when it would not
 * show. CollectDraw takes the corners from LocalCorners, carries them through the object's world
 * matrix and the camera's mapping, drops quads that miss the screen or the clip, and adds the rest
 * with texture coordinates and a sort key. worldBounds starts from the same corners but stops in
 * world space, so neither camera nor clip affects it.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The sprite's quad in local units around the pivot, mirrored by the flips; corners are
// bottom-left, bottom-right, top-right, top-left.
void LocalCorners(const Sprite& sprite, bool flipX, bool flipY, Vector2 out[4]) {
  Vector2 size = sprite.size();
  Vector2 pivot = sprite.pivot();
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  // Negating and swapping keeps x0 as the left edge: with width 4 and pivot 0.25, the span -1 to 3
  // becomes -3 to 1.
  if (flipX) {  // mirror about the pivot
    float left = -x1;
    x1 = -x0;
    x0 = left;
  }
  if (flipY) {
    float bottom = -y1;
    y1 = -y0;
    y0 = bottom;
  }
  out[0] = {x0, y0};
  out[1] = {x1, y0};
  out[2] = {x1, y1};
  out[3] = {x0, y1};
}

}  // namespace

void SpriteRenderer::CollectDraw(DrawContext& ctx) {
  if (!sprite_ || !ctx.camera || !ctx.list) return;
  const std::shared_ptr<Texture>& texture = sprite_->texture();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  if (color_.a <= 0) return;

  Vector2 local[4];
  LocalCorners(*sprite_, flipX_, flipY_, local);

  // Local -> world -> screen pixels in one matrix.
  const Camera& cam = *ctx.camera;
  Vector3 eye = cam.transform()->position();
  float ppu = 1.0f / cam.unitsPerPixel();
  // Puts the camera's position at the screen centre: at 100 pixels per unit, with an 800 pixel
  // wide screen and eye.x 2, world x 3 lands at 3 * 100 + 400 - 200 = 500. The camera's rotation
  // plays no part.
  Affine2D toScreen{
      ppu, 0, 0, ppu, ctx.screenWidth * 0.5f - eye.x * ppu, ctx.screenHeight * 0.5f - eye.y * ppu};
  Affine2D m = toScreen * transform()->localToWorld();
  std::optional<Rect> clip;
  if (worldClip_) {
    const Vector2 a = toScreen.Apply({worldClip_->x, worldClip_->y});
    const Vector2 b = toScreen.Apply({worldClip_->xMax(), worldClip_->yMax()});
    clip = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }

  Vector2 corners[4];
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    corners[i] = m.Apply(local[i]);
    minX = std::min(minX, corners[i].x);
    maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y);
    maxY = std::max(maxY, corners[i].y);
  }
  // Off screen: nothing to draw.
  if (maxX <= 0 || maxY <= 0 || minX >= ctx.screenWidth || minY >= ctx.screenHeight) return;
  if (maxX - minX <= 0 || maxY - minY <= 0) return;
  // A quad that only touches the clip's edge is dropped; one partly inside is kept, and the clip
  // goes along with it to AddQuad.
  if (clip && (maxX <= clip->x || maxY <= clip->y || minX >= clip->xMax() || minY >= clip->yMax()))
    return;

  const Rect& r = sprite_->rect();
  float tw = float(texture->width()), th = float(texture->height());
  float u0 = r.x / tw, u1 = (r.x + r.width) / tw;
  float v0 = r.y / th, v1 = (r.y + r.height) / th;
  // For a flip LocalCorners only moves the quad's edges; swapping the texture coordinates is what
  // mirrors the picture.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);

  SortKey key;
  key.band = 0;
  key.sortingLayer = sortingLayer_;
  key.order = sortingOrder_;
  // The world z (the local ones summed up the parents, as Transform::position adds them),
  // without working out the whole world position a second time.
  float z = 0;
  for (const Transform* t = transform(); t; t = t->parent()) z += t->localPosition().z;
  key.depth = z;
  ctx.list->AddQuad(key, texture, corners, u0, v0, u1, v1, color_, clip);
}

Rect SpriteRenderer::worldBounds() const {
  Vector3 p = transform() ? transform()->position() : Vector3{};
  // Without a sprite the result is a rectangle of zero size at the object's position.
  if (!sprite_) return {p.x, p.y, 0, 0};
  Vector2 local[4];
  LocalCorners(*sprite_, flipX_, flipY_, local);
  Affine2D m = transform()->localToWorld();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector2& l : local) {
    Vector2 w = m.Apply(l);
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
