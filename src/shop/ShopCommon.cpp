/*
 * Helpers for the shop panels that tolerate missing pieces: absent labels, components or a game
 * controller are skipped, not treated as errors. OpenGoldShop falls back on Toast when the
 * edition's shop is not registered.
 */
#include "shop/ShopCommon.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/TableLookupError.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace shop {

void OpenGoldShop() {
  const UIPanelType shopType = InitGame::isChina ? UIPanelType::BuyChina : UIPanelType::BuyGold;
  UI& ui = UI::Instance();
  // The registry is asked first, so OpenPanel is called only for a panel type it knows.
  if (ui.panelPathDict.count(shopType)) {
    ui.OpenPanel(shopType);
    return;
  }
  Toast("Gold_Less");
}

void Toast(std::string_view key) {
  GameController* gc = GameController::Instance.get();
  if (!gc) return;
  // A missing translation must not break the tap that asked for the toast, so the lookup error
  // ends here.
  try {
    gc->ShowToast(DataManager::Instance().LanguageText(key));
  } catch (const TableLookupError& e) {
    engine::Log::Warning("shop: no text for " + std::string(key) + ": " + e.what());
  }
}

bool InLevel() {
  return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene;
}

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetNumber(engine::Text* label, int value) {
  if (label) label->SetText(std::to_string(value));
}

void CloseIfTop(BasePanel* panel) {
  UI& ui = UI::Instance();
  const std::vector<BasePanel*> panels = ui.Panels();
  // Compares the pointer itself, not the panel type, so another panel of the same type on top does
  // not count.
  if (!panels.empty() && panels.back() == panel) ui.ClosePanel(true, false);
}

}  // namespace shop
