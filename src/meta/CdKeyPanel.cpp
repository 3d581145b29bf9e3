/*
 * Turns a typed text into debug commands that change gold, lives and level progress. The button
 * passes a new, non-empty text to Redeem, which checks developer mode and calls GMRun. GMRun looks
 * for its words in a fixed order and reads their number through CommandNumber. It does not test
 * the mode itself: Redeem and CdKey2Panel::GM do that before calling it.
 */
#include "meta/CdKeyPanel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/InputField.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "map/LevelSceneUI.h"
#include "meta/MetaPages.h"

namespace {

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(kBlank);
  // A text of blanks alone ends here, so find_last_not_of below is sure to find a character.
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlank) - b + 1);
}

void ToTitle() {
  SceneManager::Instance().ChangeScene(EnumSceneType::MainScene);
}

}  // namespace

int CdKeyPanel::CommandNumber(std::string_view text) {
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) throw std::invalid_argument("no number after the word");
  std::string_view piece = text.substr(space + 1);
  piece = Trim(piece.substr(0, piece.find(' ')));
  // std::from_chars takes a minus sign but no plus, so a leading plus is removed first and "+5"
  // reads as 5.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  long long value = 0;
  const char* end = piece.data() + piece.size();
  const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
  // Testing ptr against end refuses trailing characters, as in "5x". A number too long for long
  // long passes this test, because its digits are still consumed, and is caught by the next one.
  if (piece.empty() || ec == std::errc::invalid_argument || ptr != end)
    throw std::invalid_argument("the number \"" + std::string(piece) + "\" is not a number");
  if (ec == std::errc::result_out_of_range || value < INT_MIN || value > INT_MAX)
    throw std::out_of_range("the number \"" + std::string(piece) + "\" is too large");
  return int(value);
}

void CdKeyPanel::InitUI() {
  panel = this;
  meta_pages::SetText(detail.CdKeyTitle_Text.get(), "CdKey_Title", "CdKeyPanel");
  meta_pages::SetText(detail.CdKeyBtnText_Text.get(), "CdKey_Confirm", "CdKeyPanel");
  meta_pages::SetText(detail.Placeholder_Text.get(), "CdKey_Placeholder", "CdKeyPanel");
}

void CdKeyPanel::OnCdKeyButton() {
  engine::InputField* field = detail.InputField_ft_InputField.get();
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) return;
  // Only a direct repeat is dropped; after a different text the earlier one runs again.
  if (!oldstr.empty() && oldstr == text) return;
  oldstr = text;
  Redeem(text);
}

void CdKeyPanel::Redeem(std::string_view text) {
  if (!DeveloperMode::On()) {
    engine::Log::Info("gift code: \"" + std::string(text) + "\" is not a valid code");
    meta_pages::Toast("CdKey_Invalid");
    return;
  }
  GMRun(text);
}

void CdKeyPanel::GMRun(std::string_view text) {
  engine::Log::Info("code= " + std::string(text));
  if (text == DeveloperMode::kWipeWord) engine::Prefs::DeleteAll();
  try {
    DataManager& dm = DataManager::Instance();
    UserManager& um = UserManager::Instance();
    if (Contains(text, DeveloperMode::kGoldWord)) {
      um.addGold(CommandNumber(text));
      if (LevelSceneUI* hud = LevelSceneUI::action.get()) hud->RefreshUI();
    }
    bool toTitle = false;
    if (Contains(text, DeveloperMode::kLivesWord)) {
      if (CommandNumber(text) == 99) {
        um.AddLoveInfinite(2.0f);
        return;
      }
      // Only noted here, because the levels word may still follow in the same text and has to
      // write its keys before the scene changes.
      toTitle = true;
    }
    if (!Contains(text, DeveloperMode::kLevelsWord)) {
      if (toTitle) ToTitle();
      return;
    }
    const int n = CommandNumber(text);
    // Limits the loop to existing levels; with 0 or a negative number it does not run at all.
    const int last = std::min(n, DataManager::iLevelMax);
    for (int level = 1; level <= last; ++level) {
      dm.SaveDBKey(DBKey::LevelStar(level), 3);
      dm.SaveDBKey(DBKey::LevelScore(level), 88888);
    }
    // The pointer only moves up: with 40 stored, a last of 20 leaves it at 40. The copy in
    // UserManager is set together with the stored key.
    if (last >= 1 && dm.GetDBKey(DBKey::DB_iNowPassLevelID, 0) < last) {
      dm.SaveDBKey(DBKey::DB_iNowPassLevelID, last);
      um.iNowPassLevelID = last;
    }
    ToTitle();
  } catch (const std::exception& e) {
    // A missing or unusable number ends up here. CommandNumber throws before the first word that
    // needs it has changed anything.
    engine::Log::Error(std::string("GMRun: ") + e.what());
  }
}
