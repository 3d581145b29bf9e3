#pragma once
// Driver command of the touch input:
//   swap R1 C1 R2 C2 [FRAMES]
//             drags from the piece on row R1, column C1 to the cell on row R2, column C2
//             (board coordinates, row 0 at the bottom) through the two cells' screen
//             positions, fed to the engine's pointer over FRAMES frames (8 by default). Before
//             the press it steps frames until every piece is at rest (at least one frame, in
//             which the input forgets the last press; at most 600); after the release it steps
//             frames until the swap has run: neither piece still in its swap or bounce move,
//             and the removal step no longer waiting for the swap (at most 600 frames). A drag
//             shorter than 48 pixels on screen (a small --screen) is lengthened to 48 pixels
//             in the same direction, so that it passes the input's 40-pixel threshold.
//             Answers "exchanged" (the dragged piece stood on R2 C2 right after the drag),
//             "movesSpent", "moves" (left), "frames" (stepped in all), "dragPixels"; "gate",
//             the input gate that was closed at the press, when one was; "running" when the
//             swap had not finished after 600 frames.

void RegisterSwapDriverCommands();
