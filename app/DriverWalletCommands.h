#pragma once
// Driver command of the wallet:
//   wallet   gold, lives, seconds of unlimited lives left and the booster stocks as JSON:
//            {"gold": 120, "lives": 5, "unlimitedLivesSeconds": 0,
//             "boosters": {"skill_spoon": 1, ..., "skill_play3": 1}}
// The first command of a script runs the start scene's first frame, where the start-up
// bookkeeping gives the first-launch gifts. Reading changes nothing in the store.

void RegisterWalletDriverCommands();
