#pragma once
// The older rating pop-up (GoodRepuationUI 55, template "Prefabs/UI/GoodRepuationUI"), which
// nothing in the game opens. Outside the game scene a press closes it unless the object under
// the pointer has a name containing "GoodRepuationUI" (its window); its close button closes it
// too.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/BaseUI.h"

class GoodRepuationUI : public BaseUI {
 public:
  const char* typeName() const override { return "GoodRepuationUI"; }
  EnumUIType GetUIType() const override { return EnumUIType::GoodRepuationUI; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  // What a press on `picked` (or on nothing) does outside the game scene.
  void OnPressed(engine::GameObject* picked);
  void InitLanguageFont() {}
};
