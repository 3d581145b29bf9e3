/*
 * Keeps the fixed list of panel types that the back key may close and tests single types, or the
 * whole open panel stack, against it.
 */
#include "hud/BackKeyPanels.h"

#include <algorithm>

#include "ui/BasePanel.h"
#include "ui/UI.h"

const std::vector<UIPanelType>& BackKeyPanels() {
  static const std::vector<UIPanelType> table = {
      UIPanelType::BuyGold,  UIPanelType::LoveSale, UIPanelType::Challenge,
      UIPanelType::GameQuit, UIPanelType::Setting,  UIPanelType::AwardCatalogue,
      UIPanelType::Lottery,  UIPanelType::BuyLives, UIPanelType::Play,
      UIPanelType::Notice,   UIPanelType::Login,    UIPanelType::BuySkill,
      UIPanelType::Pause,    UIPanelType::Hint,     UIPanelType::SpecialAwards,
  };
  return table;
}

bool IsBackKeyPanel(UIPanelType type) {
  const auto& table = BackKeyPanels();
  return std::find(table.begin(), table.end(), type) != table.end();
}

bool BackKeyPanelOpen() {
  // With no UI instance nothing can be open, so the answer comes before UI::Instance is reached.
  if (!UI::HasInstance()) return false;
  // A listed panel counts at any depth of the stack, not just on top.
  for (BasePanel* panel : UI::Instance().Panels())
    if (panel && IsBackKeyPanel(panel->GetUIPanelType())) return true;
  return false;
}
