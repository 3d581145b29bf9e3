#pragma once
// Driver commands of the tutorial and of the application's life cycle:
//   tutorial        {"tutorial": null} while no tutorial runs, else {"tutorial": {"step": the
//                   number of the step on show or being prepared, "text": its bubble's language
//                   key, "guided": the two cells of its guided swap as [row, column] (row 0 at
//                   the bottom; [] when the step demands no swap), "SpecialUI": the HUD element
//                   it raises or "END", "next": whether it has a Next button, "nextLabel": the
//                   Next button's label, "shown": whether
//                   it is on show (false while the board settles before it), "overlay":
//                   whether the overlay is on screen (false while a panel such as the level's
//                   Tip panel is open over it), "hand": null,
//                   or the guided swap's hand {"from", "to": the two pieces' positions, "at":
//                   where it is now, in the board's units}}}; "hint": whether the idle hint is
//                   switched on (DataManager bRemindSwitch); "raised": the cells whose piece is
//                   drawn above the tutorial's mask, as [row, column].
//   app pause|resume  the phone sends the application to the background / brings it back.

void RegisterTutorialDriverCommands();
