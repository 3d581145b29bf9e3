#include "meta/CdKeyPanel.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"

void CdKeyPanel::GMRun(std::string_view text) {
  engine::Log::Info("code= " + std::string(text));
  if (text == "tromp") engine::Prefs::DeleteAll();

  // The number of a command: the second piece of the text cut at spaces.
  std::optional<int> n;
  auto number = [&]() -> int {
    if (!n) {
      size_t space = text.find(' ');
      if (space == std::string_view::npos)
        throw std::invalid_argument("no number after the command word");
      std::string_view rest = text.substr(space + 1);
      n = ConfigTable::ToInt(rest.substr(0, rest.find(' ')));
    }
    return *n;
  };

  try {
    if (text.find("qaj") != std::string_view::npos) {
      number();  // the gold grant comes with the wallet
    }
    if (text.find("gwub") != std::string_view::npos) {
      if (number() == 99) return;  // unlimited lives come with the wallet
    }
    if (text.find("vukt") == std::string_view::npos) return;
    DataManager& dm = DataManager::Instance();
    const int levels = number();
    for (int level = 1; level <= levels; ++level) {
      dm.SaveDBKey(DBKey::LevelStar(level), 3);
      dm.SaveDBKey(DBKey::LevelScore(level), 88888);
    }
    if (dm.GetDBKey(DBKey::DB_iNowPassLevelID, 0) < levels)
      dm.SaveDBKey(DBKey::DB_iNowPassLevelID, levels);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GMRun: ") + e.what());
  }
}
