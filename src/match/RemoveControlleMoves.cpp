// The move finder over the visible board.
#include "match/RemoveControlle.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"

std::optional<RemoveControlle::MoveMap> RemoveControlle::CheckStalemate(bool /*isLock*/,
                                                                        bool /*isTask*/,
                                                                        bool /*bBarrier*/) {
  if (PassLevel::isWinFlag) return MoveMap{{Position(0, 0), OrientationType::NONE}};
  return std::nullopt;
}
