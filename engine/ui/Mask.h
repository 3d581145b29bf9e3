#pragma once
// Clips the children of its object to the object's rectangle (axis-aligned on screen). The
// object's own graphic draws unless `showMaskGraphic` is off; it still takes pointer events
// either way. Pointer events outside the rectangle miss the clipped children (UIClip).

#include "engine/core/Component.h"

namespace engine {

class Graphic;

class Mask : public Component {
 public:
  const char* typeName() const override { return "Mask"; }

  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  // The graphic on the mask's object, if any.
  Graphic* graphic() const;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
