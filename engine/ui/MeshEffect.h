#pragma once
// Base of the components that change the mesh of the graphic on their object after it is
// built (Shadow, Outline). The graphic applies every enabled modifier on its object, in
// component order, each on the mesh as the previous ones left it. Turning an effect on or
// off, or changing it, rebuilds the graphic's mesh.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshEffect : public Component, public IMeshModifier {
 public:
  void OnEnable() override { SetGraphicDirty(); }
  void OnDisable() override { SetGraphicDirty(); }
  void OnDestroy() override { SetGraphicDirty(); }

 protected:
  Graphic* graphic() const;
  void SetGraphicDirty();
};

}  // namespace engine
