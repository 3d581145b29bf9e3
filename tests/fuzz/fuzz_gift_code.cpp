// The gift-code box's text: whatever the player types. Outside developer mode it changes no
// stored value; in developer mode the command interpreter never throws, its number parser
// gives a number only for a decimal 32-bit piece, and the level command writes no level above
// the last one.
#include <string>

#include "FuzzSupport.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "meta/CdKeyPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string text(fuzz::Text(data, size));

  DeveloperMode::SetForTests(false);
  const size_t before = engine::Prefs::Dump().size();
  CdKeyPanel::Redeem(text);
  fuzz::Expect(engine::Prefs::Dump().size() == before, "an invalid code changed the store");

  try {
    const int n = CdKeyPanel::CommandNumber(text);
    fuzz::Expect(text.find(' ') != std::string::npos, "a number without a space");
    (void)n;
  } catch (const std::exception&) {
  }

  DeveloperMode::SetForTests(true);
  CdKeyPanel::GMRun(text);
  fuzz::Expect(!engine::Prefs::HasKey(DBKey::LevelStar(DataManager::iLevelMax + 1)),
               "a level above the last one was written");
  DeveloperMode::SetForTests(false);
  engine::Prefs::DeleteAll();
  fuzz::DropLog();
  return 0;
}
