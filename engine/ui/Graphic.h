#pragma once
// Base of everything a canvas draws (Image, RawImage, Text, …). A graphic builds its mesh in
// its RectTransform's local space (reference units around the pivot); the canvas maps it to the
// screen, applies canvas-group alpha and mask clipping, and draws the tree in hierarchy order.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;
class Camera;
class RectTransform;

struct UIVertex {
  Vector2 position;  // local space of the graphic's RectTransform
  Vector2 uv;        // 0..1, v = 0 at the top of the texture
  Color color;
};

struct UIMesh {
  std::vector<UIVertex> vertices;  // triangles, three vertices each
  std::shared_ptr<Texture> texture;  // null: solid colour
  void Clear() {
    vertices.clear();
    texture.reset();
  }
  // Adds a quad: corners bottom-left, bottom-right, top-right, top-left.
  void AddQuad(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl, Vector2 uvMin, Vector2 uvMax,
               Color c);
  void AddQuadUV(const Vector2 pos[4], const Vector2 uv[4], Color c);
};

class Graphic : public Drawable {
 public:
  Graphic();
  ~Graphic() override;
  // Graphics are drawn by their canvas.
  bool drawsItself() const override { return false; }
  void CollectDraw(DrawContext&) override {}

  Color color() const { return color_; }
  void SetColor(Color c) {
    color_ = c;
    SetVerticesDirty();
  }
  // Convenience for alpha tweens.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) {
    color_.a = a;
    SetVerticesDirty();
  }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas up the hierarchy (null outside a canvas).
  Canvas* canvas() const;

  // Builds the mesh in local space. Called by the canvas when the graphic is dirty.
  virtual void PopulateMesh(UIMesh& mesh) = 0;
  // The cached mesh, rebuilt when dirty or when the rectangle's size changed.
  const UIMesh& mesh();
  void SetVerticesDirty() { dirty_ = true; }

  // Whether a screen point hits this graphic (inside its rectangle by default; filled and
  // alpha-tested images may refine it).
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  static const std::vector<Graphic*>& All();

 protected:
  Color color_ = Color::white();
  bool raycastTarget_ = true;

 private:
  UIMesh mesh_;
  bool dirty_ = true;
  Vector2 meshSize_{-1, -1};
  Vector2 meshPivot_{-1, -1};
};

}  // namespace engine
