#pragma once
// Registers the small widget components with the template registry: "ShortMessage" (properties
// "SM", a node path, and "SMText", the node path of a Text), "DelayDisablePopup" (none) and
// "SetDelay" ("ShowTime" in seconds, "obj" a node path). Safe to call again.

void RegisterSmallWidgets();
