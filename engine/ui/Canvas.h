#pragma once
// Root of a UI tree.
//
// Overlay mode: the canvas's world space is the screen in pixels (origin bottom left, y up).
// The canvas scales its content from the reference resolution (720 x 1280) to the screen, so
// local positions inside it are reference units, while world positions (and so collider point
// queries at the pointer's pixel position) are screen pixels.
//
// Camera mode: the canvas sits in front of its camera and its world space is the camera's world
// units; content is scaled the same way from the reference resolution.
//
// Drawing: overlay canvases draw after the world, by sorting order; camera canvases sort with
// sprites by sorting layer and order. A nested canvas with override sorting draws its subtree
// separately under its own order.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Drawable {
 public:
  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;
  // Sprite pixels per reference unit at a sprite's 100 pixels per unit: images draw a sprite
  // pixel as one reference unit (sliced borders, native size).
  static constexpr float kReferencePixelsPerUnit = 100;

  Canvas();
  ~Canvas() override;
  const char* typeName() const override { return "Canvas"; }
  void Awake() override;
  void CollectDraw(DrawContext& ctx) override;
  bool drawsItself() const override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* c);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int l) { sortingLayer_ = l; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) { reference_ = r; }
  // 0 matches the width, 1 the height, in between a logarithmic blend (default 0.5).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }
  // Screen pixels per reference unit.
  float scaleFactor() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  // Places a root canvas for the current screen (size, position, scale) and lays out its tree.
  void UpdateRootLayout();

  // Conversions between screen pixels and a RectTransform's local space, through this canvas
  // (and its camera in camera mode).
  Vector2 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector2 world) const;
  bool ScreenToLocal(const RectTransform* rt, Vector2 screen, Vector2* local) const;

  // The camera that converts this canvas's points to the screen (null for overlay). A camera
  // or world canvas without a camera of its own uses the main camera; without any camera it
  // behaves as an overlay canvas.
  const Camera* eventCamera() const;

  // What the canvas actually does: the root's mode, overlay when no camera is there to use.
  RenderMode effectiveRenderMode() const;

  // The draw-list key of this canvas's commands (overlay: band 1 by sorting order; camera and
  // world: band 0 by sorting layer and order, at the canvas's depth). A nested canvas without
  // override sorting draws under its parent's key.
  SortKey sortKey() const;
  // The canvas whose walk draws this one's content (itself when root or override sorting).
  const Canvas* drawingCanvas() const;
  // The graphics this canvas draws, in draw order (later ones on top): active, enabled
  // graphics of its subtree, minus subtrees of nested override-sorting canvases (which list
  // their own). A Mask's hidden graphic is listed too: it still takes pointer events. Alpha,
  // canvas groups and clipping are left to the caller (CanvasGroup::For, UIClip).
  void CollectGraphics(std::vector<Graphic*>& out) const;

  // For drawables under a canvas that are not graphics (skeletons, particles): the matrix from
  // world space to screen pixels and the sort key to draw with, so they show where and when the
  // canvas content does. False (outputs untouched) when `go` is under no enabled canvas.
  static bool DrawPlacementFor(const GameObject* go, Affine2D* worldToScreen, SortKey* key);

  static const std::vector<Canvas*>& All();
  // Lays out every root canvas (the draw phase and the event system call it).
  static void UpdateAllLayouts();

 private:
  struct Walk;
  void DrawNode(const GameObject* go, uint32_t roles, const Affine2D& world, float alpha,
                const std::optional<Rect>& clip, Walk& walk) const;
  void Place();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  bool overrideSorting_ = false;
  Vector2 reference_{kReferenceWidth, kReferenceHeight};
  float match_ = 0.5f;
};

}  // namespace engine
