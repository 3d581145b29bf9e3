#pragma once
// The language choice of the settings. Choosing a language sets DataManager Language to its
// column, stores it under "DB_language" and sets the panel's own labels again; every other
// panel shows the new language the next time it sets its texts.
//
// Stand-in: the choice is real. The meta issue adds the panel base, its labels and toggles, and
// OnExit's call of MainScene::InitLanguageFont through MainScene action when the title scene
// is loaded.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/GameTypes.h"

class SelectLanguagePanel : public engine::Component {
 public:
  const char* typeName() const override { return "SelectLanguagePanel"; }

  void SelectSimplified_Chinese(bool isOn) { Select(LanguageType::Simplified_Chinese, isOn); }
  void SelectEnglish(bool isOn) { Select(LanguageType::English, isOn); }
  void SelectTraditional_Chinese(bool isOn) { Select(LanguageType::Traditional_Chinese, isOn); }
  void SelectKorean(bool isOn) { Select(LanguageType::Korean, isOn); }
  void SelectFrench(bool isOn) { Select(LanguageType::French, isOn); }
  void SelectJapanese(bool isOn) { Select(LanguageType::Japanese, isOn); }
  void SelectGerman(bool isOn) { Select(LanguageType::German, isOn); }
  void OnExit();
  // Sets the panel's labels (stand-in: the panel has none yet).
  void InitLanguageFont() {}

  static inline engine::Ref<SelectLanguagePanel> panel;

 private:
  void Select(LanguageType language, bool isOn);
};
