#pragma once
// Small helpers for scenes built in code: an overlay canvas, images and labels in reference
// units (720 x 1280).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace scene_ui {

// A root object with an overlay canvas over the whole screen.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder);
// A UI node under `parent`, anchored at its centre by default.
engine::RectTransform* MakeNode(const std::string& name, engine::Transform* parent);
// An image stretched over its parent (insets left, bottom, right, top).
engine::Image* MakeStretchedImage(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, float left = 0,
                                  float bottom = 0, float right = 0, float top = 0);
// An image of a given size at a position relative to the parent's anchor point (0.5, anchorY).
engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                         std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size,
                         engine::Vector2 position, float anchorY = 0.5f);
// A label of a given size and position, centred, in the default font.
engine::Text* MakeText(const std::string& name, engine::Transform* parent, std::string text,
                       int fontSize, engine::Vector2 size, engine::Vector2 position,
                       engine::Color color, float anchorY = 0.5f);
// A sprite resource, or null (nothing logged) when the build has no such picture.
std::shared_ptr<engine::Sprite> TrySprite(std::string_view path);
// A copy of a sliced sprite stretched to `width` pixels by repeating its middle column, so a
// filled image shows the real ends of the picture at any width.
std::shared_ptr<engine::Sprite> Widen(const std::shared_ptr<engine::Sprite>& sprite, int width);

}  // namespace scene_ui
