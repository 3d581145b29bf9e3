#pragma once
// Registers the components of the meta panels' templates: the rows LLives and LMsg, the
// challenge row and the treasure box (the panels register with the generated bindings).
void RegisterMetaComponents();
