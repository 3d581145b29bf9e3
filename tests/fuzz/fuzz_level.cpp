// The level loader on the game's own tables: the text is read and checked as a level file and,
// when good, becomes the model. A bad text is refused with its message and leaves no board; a
// good one gives a board within the largest size, every layer a full grid.
#include "FuzzSupport.h"
#include "foundation/DataManager.h"
#include "level/LevelFileReader.h"
#include "level/LevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const bool loaded = [] {
    DataManager::Instance().LocalStaticLoadData();  // the shipped tables; throws when broken
    return true;
  }();
  (void)loaded;
  DataManager::iSelectNowLv = 5;
  LevelManager& lm = LevelManager::Instance();
  if (!lm.LoadLevelData(true, fuzz::Text(data, size))) {
    fuzz::Expect(!lm.loadError.empty(), "a refused level has no message");
    fuzz::Expect(lm.loadError.find("level text of level 5") != std::string::npos,
                 "the message does not name the level: " + lm.loadError);
    fuzz::DropLog();
    return 0;
  }
  const LevelManager::Size s = lm.GribVisibleSize;
  fuzz::Expect(s.width >= 1 && s.height >= 1 && s.width <= LevelFileReader::kMaxWidth &&
                   s.height <= LevelFileReader::kMaxHeight,
               "a board outside the sizes a level may have");
  for (const LevelManager::TextGrid* grid :
       {&lm.sub, &lm.top, &lm.obj, &lm.ice, &lm.transfer, &lm.barrier}) {
    fuzz::Expect(grid->size() == size_t(s.height), "a layer without a row per board row");
    for (const auto& row : *grid)
      fuzz::Expect(row.size() == size_t(s.width), "a layer row without a cell per column");
  }
  fuzz::DropLog();
  return 0;
}
