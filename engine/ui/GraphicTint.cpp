/*
 * Holds one colour per owner and multiplies their product into the vertices when a graphic on the
 * object rebuilds its mesh. Changing an entry only marks the graphics dirty, so the new tint shows
 * at their next rebuild.
 */
#include "engine/ui/GraphicTint.h"

#include "engine/core/GameObject.h"

namespace engine {

GraphicTint* GraphicTint::On(Graphic* graphic) {
  if (!graphic || !graphic->gameObject()) return nullptr;
  GameObject* go = graphic->gameObject();
  if (auto* t = go->GetComponent<GraphicTint>()) return t;
  return go->AddComponent<GraphicTint>();
}

void GraphicTint::Set(uint64_t owner, Color c) {
  for (auto it = tints_.begin(); it != tints_.end(); ++it) {
    if (it->first != owner) continue;
    // Setting the same colour again returns before Dirty(), so a repeated call costs no rebuild.
    if (it->second == c) return;
    if (c == Color::white())
      tints_.erase(it);
    else
      it->second = c;
    Dirty();
    return;
  }
  // White is never stored, so an empty list means there is no tint.
  if (c == Color::white()) return;
  tints_.emplace_back(owner, c);
  Dirty();
}

Color GraphicTint::Get(uint64_t owner) const {
  for (const auto& [id, c] : tints_)
    if (id == owner) return c;
  return Color::white();
}

Color GraphicTint::combined() const {
  Color out = Color::white();
  for (const auto& entry : tints_) out = out * entry.second;
  return out;
}

void GraphicTint::ModifyMesh(UIMesh& mesh) {
  if (tints_.empty()) return;
  Color c = combined();
  for (UIVertex& v : mesh.vertices) v.color = v.color * c;
}

void GraphicTint::Dirty() {
  if (!gameObject()) return;
  for (Graphic* g : gameObject()->GetComponents<Graphic>()) g->SetVerticesDirty();
}

}  // namespace engine
