/*
 * Asks for a rating and sends the player to the store page when the rate button is pressed. That
 * press also stores the rating mark and clears DataManager::rate, whereas OnResumeBase closes the
 * panel and stores nothing.
 */
#include "meta/RateUsPanel.h"

#include "engine/services/System.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"
#include "ui/UI.h"

void RateUsPanel::InitUI() {
  panel = this;
  DataManager::Instance().bHaoPin = false;
  meta_pages::SetText(detail.Level_Interface_Level_S_ft_Text.get(), "RateUs_Title", "RateUsPanel");
  meta_pages::SetText(detail.Win_InterFace_Score_ft_Text.get(), "RateUs_Title1", "RateUsPanel");
  meta_pages::SetText(detail.Fail_InterFace_Restart_ft_Text.get(), "RateUs_RATEtext",
                      "RateUsPanel");
}

void RateUsPanel::OnRetrytButton() {
  // Clearing b first lets the store page open and the mark be saved only once; a further press
  // just closes the top panel.
  if (b) {
    b = false;
    engine::System::OpenURL(kStorePage);
    DataManager::Instance().SaveDBKey("DB_Google_Score", 1);
    DataManager::rate = false;
  }
  meta_pages::CloseTop();
}

void RateUsPanel::OnResumeBase() {
  UI::Instance().ClosePanel(false, false);
}
