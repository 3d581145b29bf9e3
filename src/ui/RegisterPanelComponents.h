#pragma once
// Registers the panel framework's components with the template registry: "BasePanel" (a panel
// without behaviour of its own), "BtnAnimationBase" (property "btnType": "NONE" or "STATIC")
// and every stack panel generated from the panel templates (cmake/Bindings.cmake). Call once at
// start-up, after the engine's own registrations; safe to call again.

void RegisterPanelComponents();
