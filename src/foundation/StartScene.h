#pragma once
// The start scene, built in code: the title picture over the background, the first load bar
// with its "Loading" text and percentage, the three start-up components (GameControllerStart,
// InitGame, BeginLoad) and one copy of every persistent object. It is entered only at launch
// and has no entry in the scene registry.
//
// Layout (reference units of the 720 x 1280 canvas):
//   StartCanvas/bg                      the background, stretched
//   StartCanvas/logo                    the title picture, upper part
//   StartCanvas/LoadingBar/bar_bg       the bar's track
//   StartCanvas/LoadingBar/bar_fill     the fill (filled horizontally from the left)
//   StartCanvas/LoadingBar/LoadingNum   "<n>%"
//   StartCanvas/LoadingText             "Loading" and its dots
//   GameControllerStart, BeginLoad      the start-up components
//   InitGame, GameController, MusicController, SoundController, BaseUIAnimation, AdsManager,
//   GamePush, DebugManager, LoadingSceneUI, PayManager, GameActivity: the persistent objects

inline constexpr const char kStartSceneName[] = "StartGame";

// Registers the start scene, the loading scene and the four registered scenes with the engine.
void RegisterGameScenes();
// Builds the start scene into the current scene.
void BuildStartScene();
