#pragma once
// Driver commands of the level model:
//   level-load N   loads level N's file into the level model (as the level scene does, with
//                  DataManager iSelectNowLv = N) and answers what it read: the file, name,
//                  kind, moves (of the file and left after the retry help), goals, goal
//                  animals, wolf values, star thresholds, panda threshold, spawn list, board
//                  size and the six grids, each indexed [row][column] with row 0 the bottom
//                  row; or {"error": ...} with the load's message.

void RegisterLevelDriverCommands();
