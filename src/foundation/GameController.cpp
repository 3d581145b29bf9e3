#include "foundation/GameController.h"

#include "foundation/PersistentRules.h"

void GameController::Awake() {
  ApplyRuleA(this, Instance);
}

void GameController::ShowToast(std::string_view /*text*/) {}

void GameController::ShowPayLoading() {}
