#pragma once
// Driver command of the in-level boosters:
//   booster KIND [R C]
//             KIND is spoon, dropper, brush, shuffle, cream or panda. Waits (at most 600
//             frames) for the click lock of the last tap, a running booster effect and the
//             board to come to rest, then presses the booster's button on the HUD's booster bar
//             with a finger tap (a press on the armed booster's own button cancels booster mode)
//             and steps the button's 0.2 s delay. With a cell (board row R from the bottom, column
//             C) it then waits until the board is at rest, presses the cell, holds it for one frame
//             and releases it there, through the engine's pointer, and steps frames until the
//             effect has ended (DataManager bSkillIng clear, at most 600 frames). Answers "kind",
//             "gate" (why the press was refused, when it was: a gate of the press handler or
//             "locked"), "ready" (the level allowed a booster at the press), "armed" (booster mode
//             after the press), "purchase" (true when the purchase panel was asked for), and with a
//             cell "cell", "used" (the booster was used on it), "spent" (boosters of that kind
//             spent), "count" (left), "armedAfter" (booster mode after the release), "frames";
//             "running" when the effect had not ended after 600 frames.
//   panda ready
//             The panda meter full and ready at once, as the tutorial's panda step makes it.
//             Answers "ready" and "fill" (the meter ring's fill, 0 to 1).

void RegisterBoosterDriverCommands();
