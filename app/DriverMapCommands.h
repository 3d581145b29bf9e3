#pragma once
// Driver commands of the level map: "map" (the page in view, the level buttons on screen, the
// player's progress, lives and gold).
void RegisterMapDriverCommands();
