/*
 * Creates canvases, nodes, images and labels for scenes that are built in code. The image and
 * label helpers all start from MakeNode, then set the layout, then add the visible component and
 * return it, so callers can adjust it further. Widen works on pixels instead and prepares a sprite
 * before it is handed to an image.
 */
#include "foundation/SceneUi.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scene_ui {

engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
  engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

engine::RectTransform* MakeNode(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  // The cast holds only because the object is created with a RectTransform as its transform.
  return static_cast<engine::RectTransform*>(go->transform());
}

engine::Image* MakeStretchedImage(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, float left, float bottom,
                                  float right, float top) {
  engine::RectTransform* rt = MakeNode(name, parent);
  rt->Stretch(left, bottom, right, top);
  engine::Image* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  return image;
}

engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                         std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size,
                         engine::Vector2 position, float anchorY) {
  engine::RectTransform* rt = MakeNode(name, parent);
  // Both anchor corners are the same point, so the size delta is the node's full size and does not
  // grow with the parent.
  rt->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  engine::Image* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  return image;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, std::string text,
                       int fontSize, engine::Vector2 size, engine::Vector2 position,
                       engine::Color color, float anchorY) {
  engine::RectTransform* rt = MakeNode(name, parent);
  rt->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  engine::Text* label = rt->gameObject()->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetText(std::move(text));
  return label;
}

std::shared_ptr<engine::Sprite> TrySprite(std::string_view path) {
  return engine::Resources::TryLoadSprite(path);
}

std::shared_ptr<engine::Sprite> Widen(const std::shared_ptr<engine::Sprite>& sprite, int width) {
  if (!sprite || !sprite->texture()) return sprite;
  const engine::Texture& tex = *sprite->texture();
  const engine::Rect& r = sprite->rect();
  const int x0 = int(r.x), y0 = int(r.y), w = int(r.width), h = int(r.height);
  const int left = int(sprite->border().left), right = int(sprite->border().right);
  // Leaves the sprite as it is when there is nothing to copy, when the borders leave no column
  // between them to repeat, or when the target is not wider than the source. It never shrinks a
  // picture.
  if (w <= 0 || h <= 0 || left + right >= w || width <= w) return sprite;
  const int middle = (left + (w - right)) / 2;  // a column of the stretchable part
  std::vector<uint32_t> px(size_t(width) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < width; ++x) {
      // Maps a target column to a source column. With w 60, borders of 20 and width 520, middle is
      // 30: columns 0 to 19 map to themselves, 20 to 499 read column 30, and 500 to 519 read 40 to
      // 59.
      int sx = x < left ? x : (x >= width - right ? w - (width - x) : middle);
      px[size_t(y) * size_t(width) + size_t(x)] = tex.PixelAt(x0 + sx, y0 + y);
    }
  auto wide = engine::Texture::FromPixels(width, h, std::move(px));
  // The rectangle starts at 0, 0 because the new texture holds only this sprite, even if the
  // source was cut from a larger one.
  return std::make_shared<engine::Sprite>(wide, engine::Rect(0, 0, float(width), float(h)),
                                          sprite->pivot(), sprite->pixelsPerUnit());
}

}  // namespace scene_ui
