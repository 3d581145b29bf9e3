#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Mask::graphic() const {
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

}  // namespace engine
