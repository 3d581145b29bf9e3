#pragma once
// The application: start-up, the frame loop in a window, headless stepping and quitting.
//
//   engine::App::SetStartup([] {
//     RegisterScenes();
//     return std::string("StartScene");
//   });
//   return engine::App::RunWindow();
//
// The start-up hook registers the game's scenes and names the first one, which the app builds
// at once (Scenes::LoadImmediately) before the first frame.

#include <functional>
#include <string>

namespace engine {

class App {
 public:
  using Startup = std::function<std::string()>;

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  // A frame never advances the clock by more than this (a stall, a dragged window).
  static constexpr int64_t kMaxFrameDeltaUs = 100000;

  // The game's start-up hook: registers the scenes and returns the first scene's name.
  static void SetStartup(Startup startup);

  // Opens the window (portrait, resizable, the picture scaled to fit), builds the first scene
  // and runs frames until the window closes or the game quits. Returns the process exit code.
  static int RunWindow(int width = kDefaultWidth, int height = kDefaultHeight,
                       const std::string& title = "Fruvelle");

  // Headless: opens the headless back end, installs the frame hooks and builds the first
  // scene. No frame runs yet. False when the back end or the first scene fails.
  static bool StartHeadless(int width = kDefaultWidth, int height = kDefaultHeight);
  // Steps `frames` frames of exactly 1/60 s (starting headless first if needed). Stops early
  // once the game has quit; returns the number of frames run.
  static int RunHeadlessFrames(int frames);
  // Ends a run: OnApplicationQuit (once), every object destroyed, the back end closed.
  static void Shutdown();

  // Quits the application at the end of the current frame (callable from game code).
  static void Quit();
  static bool quitRequested();
  static bool running();

  // The application went to the background (window minimised) or came back: broadcasts
  // OnApplicationPause on a change only.
  static void SetPaused(bool paused);
  static bool paused();

  // Makes Graphics::DrawFrame the World's draw phase and Input the input phase.
  static void InstallFrameHooks();
};

}  // namespace engine
