#pragma once
// Registers the HUD's scene components with the template registry: "GamePanelUI", "GameUI"
// (each reading the properties its Deserialize names), "GameSceneUI", "Guide", "SkillLevel"
// and "pandaSkill". Call once at start-up; safe to call again.

void RegisterHudComponents();
