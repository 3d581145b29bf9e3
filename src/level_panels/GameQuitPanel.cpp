#include "level_panels/GameQuitPanel.h"

#include "engine/app/App.h"
#include "ui/UI.h"

void GameQuitPanel::InitUI() {
  panel = this;
}

void GameQuitPanel::OnQuitButton() {
  engine::App::Quit();
}

void GameQuitPanel::OnkeepButton() {
  UI::Instance().ClosePanel(true, false);
}
