#include "meta/SelectLanguagePanel.h"

#include "foundation/DBKey.h"
#include "foundation/DataManager.h"

void SelectLanguagePanel::Select(LanguageType language, bool isOn) {
  if (!isOn) return;
  DataManager::Language = Name(language);
  DataManager::Instance().SaveDBKey(DBKey::DB_language, DataManager::Language);
  InitLanguageFont();
}

void SelectLanguagePanel::OnExit() {}
