#pragma once
// Driver command of the level's screen layout:
//   layout    In a level: "screen" [width, height] in pixels; "board" (the cells with their
//             frame) and "counters" (the goal counters above it, null without any) as screen
//             rectangles [left, bottom, right, top] in pixels, y up; "top" and "bottom", the
//             rectangles of every graphic drawn in the HUD's top bar and bottom bar; "camera"
//             {"y", "size"}; "overlaps", the number of those bar rectangles that cut into the
//             board or the counters by more than one pixel.

void RegisterLayoutDriverCommands();
