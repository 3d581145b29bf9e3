#pragma once
// Registers the components of the daily features that templates name (the challenge row and
// the treasure box); the panels register with the generated bindings.
void RegisterMetaComponents();
