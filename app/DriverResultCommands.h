#pragma once
// Driver command of a level's end:
//   result   the end state of the level in play: "won" and "lost" (the level's flags), "stars"
//            (LevelManager iStarResult), "score", "moves" (moves left), "bonusStored" (the
//            result stored again after the end-of-level bonus), "goldPaid" (the number the
//            win overlay's gold text shows), "overlay" (the win overlay has started),
//            "buttons" (its Next button shows), "panel" (the panel on top of the stack, or
//            null), "panels" (the stack, bottom first), "next" and "retry" (what Next and
//            Retry would open: {"scene": "GameScene", "level": N} or {"scene": "LevelScene",
//            "level": N} for the map with the replay request of level N, or {"scene":
//            "LevelScene"}); {"error": ...} when no level rules object is in the scene.

void RegisterResultDriverCommands();
