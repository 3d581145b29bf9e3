#pragma once
// What the generated <X>PanelBase classes bind with: nodes by path below the panel, every
// component of a kind on a node, and the wiring of a button to its press animation and handler.
// The failures throw, so the generated start-up logs one "UI error :" line and skips the rest.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/GameTypes.h"

namespace engine {
class Button;
}

class PanelBinding {
 public:
  // The node at `path` ("bgImage/QuitButton/QuitText") below `root`; throws when there is none.
  static engine::Transform* Node(engine::Transform* root, const char* path);

  // Every component of kind T on the node, in their order on the node.
  template <typename T>
  static std::vector<engine::Ref<T>> All(engine::Transform* node) {
    std::vector<engine::Ref<T>> out;
    for (T* c : node->gameObject()->GetComponents<T>()) out.emplace_back(c);
    return out;
  }

  // Adds a BtnAnimationBase of `kind` to the button's node with `handler` as its action; throws
  // (naming `field`) when the button field is empty.
  static void Wire(engine::Button* button, BtnType kind, const char* field,
                   std::function<void()> handler);
};
