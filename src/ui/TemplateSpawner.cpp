/*
 * Keeps one inactive holder and reuses it between spawns, so an object is built there first and
 * reaches its real parent in a second step.
 */
#include "ui/TemplateSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Template.h"

namespace {

engine::Ref<engine::GameObject> g_holder;

engine::Transform* Holder() {
  // A holder that was destroyed, for instance with its scene, or that has become persistent is
  // replaced by a new one.
  if (!g_holder || g_holder->persistent()) {
    engine::GameObject* holder = engine::GameObject::Create(TemplateSpawner::kHolderName);
    holder->SetActive(false);
    g_holder = holder;
  }
  return g_holder->transform();
}

}  // namespace

engine::GameObject* TemplateSpawner::Spawn(const std::shared_ptr<const engine::Template>& tpl,
                                           engine::Transform* parent, bool worldPositionStays) {
  // Returns before Holder() is called, so a null template creates nothing.
  if (!tpl) return nullptr;
  engine::GameObject* go = engine::Instantiate(tpl, Holder());
  if (go) go->transform()->SetParent(parent, worldPositionStays);
  return go;
}
