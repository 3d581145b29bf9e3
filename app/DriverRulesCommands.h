#pragma once
// Driver commands of the level rules:
//   goals        the goal counters of the level in play, in goal order, each with its key and
//                value (below 0 once more icons landed than were needed), "flyCount" (goal
//                icons in flight), "win" and "lose" (the level's flags), "started" (the
//                counters exist), "moves" (moves left) and "movesMade"; or {"error": ...} when
//                no level rules object is in the scene.
//   destroy R C  starts the removal of the piece on row R, column C (row 0 at the bottom), as
//                a blast would; answers the piece's key and its state right after the hit
//                ("REMOVING" while the removal runs, "NONE" when a cover or an obstacle took
//                the hit), or {"error": ...} for no board or an empty cell.

void RegisterRulesDriverCommands();
