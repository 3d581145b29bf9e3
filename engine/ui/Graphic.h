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
  std::vector<UIVertex> vertices;    // triangles, three vertices each
  std::shared_ptr<Texture> texture;  // null: solid colour
  void Clear() {
    vertices.clear();
    texture.reset();
  }
  // Adds a quad: corners bottom-left, bottom-right, top-right, top-left; `uvMin` is the texture
  // point at the top-left corner and `uvMax` the one at the bottom-right (v grows downwards).
  // Quads go in as two triangles top-left, top-right, bottom-right / top-left, bottom-right,
  // bottom-left, the order the back end copies exactly when the quad stays upright.
  void AddQuad(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl, Vector2 uvMin, Vector2 uvMax,
               Color c);
  // Same, with a texture point per corner (same corner order as `pos`).
  void AddQuadUV(const Vector2 pos[4], const Vector2 uv[4], Color c);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
};

// A component on a graphic's object that changes the graphic's mesh after it is built
// (outlines, shadows). The graphic applies every enabled modifier on its object, in component
// order, each time it rebuilds; a modifier whose settings change calls SetVerticesDirty() on
// the graphic (and should from OnEnable / OnDisable too).
struct IMeshModifier {
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(UIMesh& mesh) = 0;
};

class Graphic : public Drawable {
 public:
  Graphic();
  ~Graphic() override;
  // Gives the object a RectTransform when it has a plain Transform.
  void Awake() override;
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

  // Whether a screen point hits this graphic: inside its rectangle and not cut away by a Mask
  // or RectMask2D above it (filled and alpha-tested images may refine it). `eventCamera` null
  // converts through the graphic's canvas.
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
