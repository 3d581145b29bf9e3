#pragma once
// The stack panels that the back key of a level closes: while one of them is open, the back key
// closes the top panel instead of pausing the level. A panel of a later feature that the back
// key should close joins by adding its type to the table in BackKeyPanels.cpp.

#include <vector>

#include "foundation/GameTypes.h"

// The listed types, in the order of the table.
const std::vector<UIPanelType>& BackKeyPanels();
bool IsBackKeyPanel(UIPanelType type);
// A listed panel is open on the panel stack (UI).
bool BackKeyPanelOpen();
