/*
 * Resizes a rectangle along one axis, 0 for width and 1 for height, to its minimum or preferred
 * layout size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = fit_[axis];
  if (mode == FitMode::Unconstrained || !gameObject()) return;
  RectTransform* rt = RectTransform::Of(gameObject()->transform());
  // Without a RectTransform there is no rectangle to size.
  if (!rt) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                        : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
