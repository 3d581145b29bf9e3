#pragma once
// The driver's UI commands: press, type, ui-key, pick, scroll, ui-tree and load-template.
// They act through real pointer and key events (engine::Input), so the event system and the
// widgets do what a player's finger would make them do.

void RegisterUiDriverCommands();
