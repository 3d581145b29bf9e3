#pragma once
// Sizes its own object's rectangle to what its content asks for: the minimum or preferred size
// of the layout elements on the object (a layout group's padding, children and spacing; a
// text's preferred size), per axis; an unconstrained axis is left alone. The size is set with
// the current anchors, so the rectangle grows around its pivot.

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  const char* typeName() const override { return "ContentSizeFitter"; }

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; }
  void SetVerticalFit(FitMode m) { fit_[1] = m; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
