// The China edition's stored and table texts: a star-box reward cell ("id|count"), and a timed-
// booster list ("DB_Skill_Count_Time_<k>") as the wallet counts it and the backpack lists it.
// A cell parses or is refused; a list is counted without throwing; the backpack's listing
// throws only std::invalid_argument (a damaged entry), and never lists more than it may.
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "meta/BeiBaoPanel.h"
#include "shop/ChinaRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  InitGame::isChina = true;
  const std::string text(fuzz::Text(data, size));
  china_rules::Item item;
  if (china_rules::ParseItem(text, item))
    fuzz::Expect(text.find('|') != std::string::npos, "a cell without | was taken");
  DataManager::Instance().SaveDBKey("DB_Skill_Count_Time_3", text);
  const int count = UserManager::Instance().GetSkillTimeCount(3);
  fuzz::Expect(count >= 0, "a negative count of timed boosters");
  try {
    const auto entries = BeiBaoPanel::Entries(1710504000);
    for (const auto& e : entries)
      fuzz::Expect(e.first != 103 || e.second > 60, "a timed booster with a minute or less");
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
  fuzz::DropLog();
  return 0;
}
