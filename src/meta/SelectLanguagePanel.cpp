/*
 * Maps a group of toggles to languages and writes the choice to DataManager and its store. InitUI
 * wires the toggles to Select by their index and then turns on the one ToggleIndex finds for the
 * current language. OnExit carries the new language to the two screens that may lie behind.
 */
#include "meta/SelectLanguagePanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/MainScene.h"
#include "level_panels/PanelTexts.h"
#include "meta/SettingPanel.h"

std::optional<int> SelectLanguagePanel::ToggleIndex(std::string_view languageName) {
  for (size_t i = 0; i < kToggleLanguages.size(); ++i)
    if (languageName == Name(kToggleLanguages[i])) return int(i);
  return std::nullopt;
}

void SelectLanguagePanel::InitUI() {
  panel = this;
  InitLanguageFont();
  toggles = {detail.Toggle1_Toggle.get(), detail.Toggle2_Toggle.get(), detail.Toggle3_Toggle.get(),
             detail.Toggle4_Toggle.get(), detail.Toggle5_Toggle.get(), detail.Toggle6_Toggle.get(),
             detail.Toggle7_Toggle.get()};
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (!toggles[i]) continue;
    toggles[i]->onValueChanged.AddListener(
        [self = engine::Ref<SelectLanguagePanel>(this), language = kToggleLanguages[i]](bool on) {
          if (self) self->Select(language, on);
        });
  }
  const std::optional<int> current = ToggleIndex(DataManager::Language);
  if (!current) {
    engine::Log::Error("没有对应的语言");
    return;
  }
  // The listeners are already attached, so a change of state here runs Select and stores the same
  // language again.
  if (engine::Toggle* toggle = toggles[size_t(*current)]) toggle->SetIsOn(true);
}

void SelectLanguagePanel::InitLanguageFont() {
  panel_texts::Set(detail.Language_Title_Text.get(), "Language_Title", "SelectLanguagePanel");
}

void SelectLanguagePanel::Select(LanguageType language, bool isOn) {
  // A switch in the group also reports the toggle going off; acting on that would write the old
  // language back.
  if (!isOn) return;
  DataManager::Language = Name(language);
  DataManager::Instance().SaveDBKey(DBKey::DB_language, DataManager::Language);
  InitLanguageFont();
}

void SelectLanguagePanel::OnExit() {
  if (SettingPanel* settings = SettingPanel::panel.get()) settings->InitLanguageFont();
  if (MainScene* title = MainScene::action.get()) title->InitLanguageFont();
}
