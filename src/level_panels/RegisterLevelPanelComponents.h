#pragma once
// Registers the level panels with the template registry under their class names:
// "ReadyGoPanel", "TipWinPanel", "UnlookPanel", "LosePanel", "PausePanel", "ExitPanel",
// "GameQuitPanel", "PlayPanel", "ReadyWinPanel" and "WinPanel" (each reading BasePanel's properties
// and those its Deserialize names). Call once at start-up; safe to call again. A panel whose
// template comes with its generated binding is registered again by that binding, which replaces the
// entry. Also the pre-level booster button "SkillPlayBtn" of the pre-level panel's template.

void RegisterLevelPanelComponents();
