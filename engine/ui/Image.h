#pragma once
// Draws a sprite (or, without one, a rectangle of solid colour) in its RectTransform.
//
// Sizes: a sprite pixel is one reference unit at the sprite's default 100 pixels per unit
// (Canvas::kReferencePixelsPerUnit); a sprite of P pixels per unit is drawn P / 100 times
// smaller, and `pixelsPerUnitMultiplier` divides further (2 draws sliced borders half as big).
// Native size (SetNativeSize, the preferred layout size) and the sliced borders follow it.
//
// Types:
//   Simple   the sprite stretched over the rectangle (`preserveAspect` fits it inside, placed
//            by the rectangle's pivot).
//   Sliced   nine-slice by the sprite's border: the corners keep their size, the edges stretch
//            along one axis and the centre along both (`fillCenter` off leaves it out). When
//            the rectangle is smaller than the borders they shrink in proportion.
//   Tiled    the sprite repeated at its native size from the bottom-left corner, the last
//            row and column cut.
//   Filled   a part of the sprite, by `fillAmount` (0..1): Horizontal (origin Left / Right),
//            Vertical (Bottom / Top), or radial: Radial90 around a corner (origin BottomLeft,
//            TopLeft, TopRight, BottomRight), Radial180 around an edge's midpoint (Bottom,
//            Left, Top, Right), Radial360 around the centre starting from the origin's side
//            (Bottom, Right, Top, Left); radial fills sweep clockwise unless `fillClockwise`
//            is off.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  // Fill origins by method (the values of fillOrigin).
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  const char* typeName() const override { return "Image"; }

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m);

  // Sprite pixels per reference unit (1 for a 100 pixels-per-unit sprite, multiplier 1).
  float pixelsPerUnit() const;
  // The sprite's size in reference units (zero without a sprite).
  Vector2 nativeSize() const;
  // Makes the rectangle the sprite's native size.
  void SetNativeSize();
  bool hasBorder() const;

  void PopulateMesh(UIMesh& mesh) override;

  // Layout: the native size (a sliced or tiled image asks for no more than its borders).
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  void Simple(UIMesh& mesh, const Rect& r) const;
  void Sliced(UIMesh& mesh, const Rect& r) const;
  void Tiled(UIMesh& mesh, const Rect& r) const;
  void Filled(UIMesh& mesh, const Rect& r) const;
  void Radial(UIMesh& mesh, const Rect& r) const;
  Rect DrawRect(const Rect& r) const;  // the rectangle, fitted to the sprite's shape if asked

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1;
};

}  // namespace engine
