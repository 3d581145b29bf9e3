/*
 * Asks whether to end the application: InitUI publishes the live panel and fills its four texts,
 * then one button quits and the other only closes the panel.
 */
#include "level_panels/GameQuitPanel.h"

#include "engine/app/App.h"
#include "level_panels/PanelTexts.h"
#include "ui/UI.h"

void GameQuitPanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.titleText_Text.get(), "GameQuit_title", "GameQuitPanel");
  panel_texts::Set(detail.CenterText_Text.get(), "GameQuit_Center", "GameQuitPanel");
  panel_texts::Set(detail.QuitText_Text.get(), "GameQuit_Quit", "GameQuitPanel");
  panel_texts::Set(detail.keepText_Text.get(), "GameQuit_keep", "GameQuitPanel");
}

void GameQuitPanel::OnQuitButton() {
  engine::App::Quit();
}

void GameQuitPanel::OnkeepButton() {
  UI::Instance().ClosePanel(true, false);
}
