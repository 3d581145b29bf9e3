#pragma once
// A component that puts something on screen. Every active, enabled drawable is asked once a
// frame to add its commands to the draw list. UI canvases are drawables that draw their whole
// subtree in hierarchy order.

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

struct DrawContext {
  DrawList* list = nullptr;
  const Camera* camera = nullptr;  // the main camera (may be null: nothing in world space draws)
  int screenWidth = 0;
  int screenHeight = 0;
};

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;
  virtual void CollectDraw(DrawContext& ctx) = 0;
  // Drawables under a UI canvas are drawn by the canvas, not on their own.
  virtual bool drawsItself() const { return true; }

  // Every live drawable in creation order.
  static const std::vector<Drawable*>& All();

 private:
  size_t registryIndex_ = 0;  // place in the registry (exact: only compaction moves entries)
};

}  // namespace engine
