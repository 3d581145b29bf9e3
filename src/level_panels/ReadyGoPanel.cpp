#include "level_panels/ReadyGoPanel.h"

#include "engine/res/Props.h"
#include "level/PassLevel.h"
#include "ui/UI.h"

void ReadyGoPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  iCloseTime = p.GetFloat("iCloseTime", 1.0f);
}

void ReadyGoPanel::InitUI() {
  panel = this;
  StartRoutine(IEClose());
}

engine::Routine ReadyGoPanel::IEClose() {
  co_await engine::Wait(iCloseTime);
  if (bClose) co_return;
  bClose = true;
  PassLevel::isLevelStart = true;
  UI::Instance().ClosePanel(true, false);
}
