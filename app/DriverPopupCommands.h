#pragma once
// Driver commands of the pop-up manager and of scene changes:
//   uis                  the open pop-ups, each with its kind, object and state ("Loading",
//                        "Ready", "Closing"; "gone" once its object is destroyed), and the
//                        flags that gate new ones (DataManager bGameingOpenUI, bLevelMoveing)
//   open-ui KIND         UIManager::OpenUI by EnumUIType name (or number), then the same answer
//                        with "opened": the kind that opened (PlayUI may open as RateUsUI);
//                        {"error": ...} with the reason when nothing opened
//   close-ui KIND        the open pop-up closes itself as its close button does (BaseUI::CloseUI:
//                        the slide-out, then the release); an error when the kind is not open
//   scene [NAME]         as before (NAME loads that scene at once and steps one frame), and the
//                        answer also tells the current scene kind (DataManager ChangeSceneType),
//                        whether the loading overlay shows and the hint it drew last
//   change-scene KIND    SceneManager::ChangeScene to an EnumSceneType by name (or number)
//                        through the loading scene, then one frame, then the scene answer
// None but scene NAME and change-scene steps a frame.

void RegisterPopupDriverCommands();
