#pragma once
// Driver commands of the panel stack:
//   panels            the stack, bottom first and top last, each panel with its type, object,
//                     state ("entering", "shown", "paused", "resuming"), local y, alpha and
//                     whether it takes input; the follow-up list; panels still sliding out
//                     ("closing"); and the mask ("none", "hidden" or "shown", with its alpha)
//   open-panel TYPE   UI::OpenPanel by UIPanelType name (or number), then the same answer;
//                     {"error": ...} with the logged reason when the panel did not open
//   close-panel       closes the top panel with its exit slide (UI::ClosePanel(true, false)),
//                     answering the closed type and the stack; an error when none is open
// None of them steps a frame: follow them with "frames N" or "wait S" to see the slides.

void RegisterPanelDriverCommands();
