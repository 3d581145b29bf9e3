#include "engine/ui/MeshEffect.h"

#include "engine/core/GameObject.h"

namespace engine {

Graphic* MeshEffect::graphic() const {
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void MeshEffect::SetGraphicDirty() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
