#pragma once
// Driver commands of gravity and the end of a move:
//   settle [MAXFRAMES]   steps frames until the board has been quiet for a while: no piece
//                        busy (State MOVE, MOVING, REMOVING, WAIT or WAITREMOVE, or a shake of
//                        its animation), no accepted move waiting for its end-of-move step
//                        (GameLogic isUserMove, DropController isUserTransfer or
//                        nowUserTransfer; the last is not waited for once the level is won),
//                        no cannon shot in flight,
//                        six frames in a row, so that at least one tick of the frame loop has
//                        found nothing to do. At most MAXFRAMES frames (600, ten seconds, by
//                        default). Answers "settled" (quiet in time), "frames" (frames stepped),
//                        "gravity" (the scene has a frame loop and a drop controller, without
//                        which nothing falls) and then everything that "board" answers.

void RegisterGravityDriverCommands();

// What settle waits for: nothing on the board is busy and no move waits for its end.
bool DriverBoardQuiet();
