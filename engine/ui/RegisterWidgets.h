#pragma once
// Registers the interactive widgets (Button, Toggle, ToggleGroup, Scrollbar, Slider,
// ScrollRect, InputField, Dropdown) and the trail renderer with the template
// ComponentRegistry. RegisterUIComponents calls it; safe to call again.

namespace engine {

void RegisterWidgetComponents();

}  // namespace engine
