#pragma once
// The stamp animation of the China edition's sign-in panel, a script of its template.
//
// When it first runs, the children "right1" and "right2" of the first day tile (Panel_btn1)
// hide. Every frame the primary pointer goes down, the stamp (OkNumber) pops in (scale 0 to
// 1.2 in 0.2 s, 0.9 in 0.1 s, 1.0 in 0.1 s); then an effect (Parsign) plays on the tile for 1 s,
// and 0.5 s after the pop ends "right1" hides and "right2" springs in (scale 1.5 to 0.8, 1.1, 1.0
// over 0.4 s) while its image fades in over 0.5 s.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Template;
}  // namespace engine

class SignAnim : public engine::Component {
 public:
  const char* typeName() const override { return "SignAnim"; }
  // Template properties: "Parsign" (the effect template), "Panel_btn1" and "OkNumber"
  // (objects).
  void Deserialize(const engine::Props& p);
  void Start() override;
  void Update() override;

  // One stamp (also the pointer's).
  void PlayStamp();

  std::shared_ptr<const engine::Template> Parsign;
  engine::Ref<engine::GameObject> Panel_btn1, OkNumber;

 private:
  engine::Routine ShowTick();
  engine::GameObject* Child(const char* name) const;
};
