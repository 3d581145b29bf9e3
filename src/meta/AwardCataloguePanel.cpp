/*
 * Fills the entries of a panel from a config table and marks one of them. Deserialize has to
 * supply the widget lists before InitUI runs, which publishes the panel, fills numbers, icons and
 * marker, and then sets the two captions.
 */
#include "meta/AwardCataloguePanel.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Props.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level_panels/PanelTexts.h"
#include "meta/MetaGrant.h"
#include "ui/BaseUIAnimation.h"

void AwardCataloguePanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  for (engine::Text* t : p.GetComponents<engine::Text>("numberTexts")) numberTexts.emplace_back(t);
  for (engine::Image* i : p.GetComponents<engine::Image>("awardImages"))
    awardImages.emplace_back(i);
  for (engine::GameObject* g : p.GetObjects("reverseImages")) reverseImages.emplace_back(g);
  Title = p.GetComponent<engine::Text>("Title");
  Introduce = p.GetComponent<engine::Text>("Introduce");
}

void AwardCataloguePanel::InitUI() {
  panel = this;
  InitAward();
  InitLanguageFont();
}

void AwardCataloguePanel::InitAward() {
  DataManager& dm = DataManager::Instance();
  for (int k = 1; k <= 9; ++k) {
    const ConfigTable::Row& row = dm.dDataAwardCatalogue[std::to_string(k)];
    // Table keys count from 1 and the lists from 0, so key "9" fills entry 8. A short list or an
    // empty reference skips just that widget.
    if (size_t(k - 1) < numberTexts.size() && numberTexts[size_t(k - 1)])
      numberTexts[size_t(k - 1)]->SetText(row["inumber1"]);
    if (size_t(k - 1) < awardImages.size() && awardImages[size_t(k - 1)])
      if (auto sprite = Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + row["icon"], 0, 0))
        awardImages[size_t(k - 1)]->SetSprite(sprite);
  }
  const int n = dm.GetDBKey(DBKey::db_AwardCatalogueNumber, 0);
  // A stored 4 marks entry 4, which is step 5, and a stored 9 wraps to entry 0. Only this marker
  // is switched on; the others keep the state they have.
  const size_t marked = MarkedEntry(n);
  if (marked < reverseImages.size() && reverseImages[marked])
    reverseImages[marked]->SetActive(true);
}

void AwardCataloguePanel::InitLanguageFont() {
  panel_texts::Set(Title.get(), "AwardCatalogue_Title", "AwardCataloguePanel");
  panel_texts::Set(Introduce.get(), "AwardCatalogue_Introduce", "AwardCataloguePanel");
}
