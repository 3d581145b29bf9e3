/*
 * Offers a single in-app product and leads on to the lives refill when declined. InitUI fills the
 * texts and the store price, and OnPayButton passes the product to PayManager. Closing does not
 * remove the panel directly: the refill opens above it, and the later OnResumeBase starts the
 * routine that takes it off the stack.
 */
#include "shop/BuyOneHLibaoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/TableLookupError.h"
#include "shop/PayManager.h"
#include "ui/UI.h"

namespace {
// Accepts a null label, so InitUI can pass on a node it did not find.
void Label(engine::Text* label, const char* key) {
  if (!label) return;
  try {
    DataManager::Instance().SetLanguageFont(label, engine::Color::white(), engine::Color::white(),
                                            0, key, "Public");
  } catch (const TableLookupError& e) {
    engine::Log::Warning(std::string("one-hour pack: no text for ") + key + ": " + e.what());
  }
}
}  // namespace

void BuyOneHLibaoPanel::InitUI() {
  panel = this;
  Label(detail.SaleTitle_Text.get(), "BuyOneH_Title");
  // Two nodes are called "SaleText" and the node record keeps the later one, the price badge's;
  // the line under the picture is the panel's own child of that name.
  engine::Text* line = nullptr;
  if (engine::Transform* t = transform()->Find("SaleText"))
    line = t->gameObject()->GetComponent<engine::Text>();
  Label(line, "BuyOneH_Text");
  DataManager& dm = DataManager::Instance();
  // Without a reported store price the label keeps the text it already has. The lookup key is the
  // same id that OnPayButton buys, so the two must change together.
  if (dm.CommodityPricesKnown && detail.Text_Text) {
    auto it = dm.CommodityPricesDic.find("FruvelleGoogleHour");
    if (it != dm.CommodityPricesDic.end()) detail.Text_Text->SetText(it->second);
  }
}

void BuyOneHLibaoPanel::OnPayButton() {
  if (PayManager* pay = PayManager::pay.get()) pay->Pay("FruvelleGoogleHour");
}

void BuyOneHLibaoPanel::OnS_CloseButton() {
  UI::Instance().OpenPanel(UIPanelType::BuyLives);
}

// Coming back to the top for whatever reason ends this panel, a frame later.
void BuyOneHLibaoPanel::OnResumeBase() {
  BuyOneHLibaoPanelBase::OnResumeBase();
  StartRoutine(CloseNextFrame());
}

engine::Routine BuyOneHLibaoPanel::CloseNextFrame() {
  co_await engine::NextFrame();
  UI& ui = UI::Instance();
  const auto panels = ui.Panels();
  if (!panels.empty() && panels.back() == this) ui.ClosePanel(false, false);
}
