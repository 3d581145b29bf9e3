#pragma once
// Registers the removal step's scene components with the template registry:
// "RemoveControlle", "EffectSpawner", "SkillController" and "skill_ball" (each reading the
// properties its Deserialize names). Call once at start-up; safe to call again.

void RegisterMatchComponents();
