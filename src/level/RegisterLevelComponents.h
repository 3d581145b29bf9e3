#pragma once
// Registers the level's scene components with the template registry: "SpriteGirl",
// "player_pandaCs", "WolfUI" and "PassLevel" (property "lSpecialSprite", a sprite list).
// Call once at start-up (safe to call again).

void RegisterLevelComponents();
