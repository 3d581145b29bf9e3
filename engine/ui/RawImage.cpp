#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
  if (t == texture_) return;
  texture_ = std::move(t);
  SetVerticesDirty();
}

void RawImage::SetUVRect(Rect r) {
  uvRect_ = r;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  rt->SetSizeWithCurrentAnchors(0, std::round(float(texture_->width()) * uvRect_.width));
  rt->SetSizeWithCurrentAnchors(1, std::round(float(texture_->height()) * uvRect_.height));
}

void RawImage::PopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  mesh.texture = texture_;
  // Texture v grows downwards: the region's top edge is at 1 - (y + height).
  Vector2 uvTopLeft{uvRect_.x, 1 - (uvRect_.y + uvRect_.height)};
  Vector2 uvBottomRight{uvRect_.x + uvRect_.width, 1 - uvRect_.y};
  mesh.AddQuad({r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, uvTopLeft,
               uvBottomRight, color_);
}

}  // namespace engine
