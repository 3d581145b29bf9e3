#pragma once
// The language choice (stack panel SelectLanguage), opened by the settings' language button.
// Seven toggles in one group, index 0 Korean, 1 Japanese, 2 Simplified Chinese, 3 French,
// 4 English, 5 Traditional Chinese, 6 German. Turning one on sets DataManager Language to its
// column at once, stores it under "DB_language" and sets the panel's title again. Closing the
// panel sets the texts of the settings panel below it and of the title scene again; every other
// panel shows the new language the next time it sets its texts.

#include <array>
#include <optional>
#include <string_view>

#include "SelectLanguagePanelBase.h"
#include "engine/core/Ref.h"
#include "foundation/GameTypes.h"

class SelectLanguagePanel : public SelectLanguagePanelBase {
 public:
  const char* typeName() const override { return "SelectLanguagePanel"; }

  // The language of each toggle, by its index in `toggles`.
  static constexpr std::array<LanguageType, kLanguageCount> kToggleLanguages = {
      LanguageType::Korean, LanguageType::Japanese, LanguageType::Simplified_Chinese,
      LanguageType::French, LanguageType::English,  LanguageType::Traditional_Chinese,
      LanguageType::German};
  // The toggle index of a language name; nothing when it is none of the seven.
  static std::optional<int> ToggleIndex(std::string_view languageName);

  void InitUI() override;
  void OnExit() override;

  void SelectSimplified_Chinese(bool isOn) { Select(LanguageType::Simplified_Chinese, isOn); }
  void SelectEnglish(bool isOn) { Select(LanguageType::English, isOn); }
  void SelectTraditional_Chinese(bool isOn) { Select(LanguageType::Traditional_Chinese, isOn); }
  void SelectKorean(bool isOn) { Select(LanguageType::Korean, isOn); }
  void SelectFrench(bool isOn) { Select(LanguageType::French, isOn); }
  void SelectJapanese(bool isOn) { Select(LanguageType::Japanese, isOn); }
  void SelectGerman(bool isOn) { Select(LanguageType::German, isOn); }
  // Sets the title from "Language_Title".
  void InitLanguageFont();

  static inline engine::Ref<SelectLanguagePanel> panel;
  // Toggle1 .. Toggle7 of the template, in index order.
  std::array<engine::Toggle*, kLanguageCount> toggles{};

 private:
  void Select(LanguageType language, bool isOn);
};
