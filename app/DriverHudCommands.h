#pragma once
// Driver command of the in-level head-up display:
//   hud   what the display of the level in play shows: "moves", "level" and "score" (the
//         texts of its labels), "fill" (the star bar's fill, 0 to 1), "stars" (whether each
//         of the three marks is lit, i.e. its image is on), "starsReached" (whether each star
//         has been reached in this level; its mark lights when its flying star arrives),
//         "curtains" ("open" once the start banner has closed, else "closed"), "ready"
//         (a booster, a pause or the panda swap may start now), "startShow" (the start show's
//         window is open), "offer" (the extra-moves offer has been made for this run-out of
//         moves) and "popupFlag" (DataManager bGameingOpenUI, which the open display leaves
//         clear); or {"error": ...} when no display is open.

void RegisterHudDriverCommands();
