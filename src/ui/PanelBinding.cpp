/*
 * Turns a missing node or an empty button field into an exception that names it, so a binding
 * mistake stops before a null pointer is used.
 */
#include "ui/PanelBinding.h"

#include <stdexcept>

#include "engine/ui/Button.h"
#include "ui/BtnAnimationBase.h"

engine::Transform* PanelBinding::Node(engine::Transform* root, const char* path) {
  engine::Transform* node = root->Find(path);
  if (!node)
    throw std::runtime_error("no node \"" + std::string(path) + "\" below the panel \"" +
                             root->gameObject()->name() + "\"");
  return node;
}

void PanelBinding::Wire(engine::Button* button, BtnType kind, const char* field,
                        std::function<void()> handler) {
  // Checked before AddComponent, so a failed call leaves no half-wired animation behind.
  if (!button) throw std::runtime_error("the button " + std::string(field) + " is not bound");
  auto* anim = button->gameObject()->AddComponent<BtnAnimationBase>();
  anim->SetType(kind);
  anim->action = std::move(handler);
}
