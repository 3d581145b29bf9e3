#pragma once
// Registers the row components of the meta panels' templates (LLives, LMsg).
void RegisterMetaComponents();
