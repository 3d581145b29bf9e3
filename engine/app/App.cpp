#include "engine/app/App.h"

#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct AppState {
  App::Startup startup;
  bool running = false;
  bool quit = false;
  bool paused = false;
  bool quitBroadcast = false;
};

AppState& A() {
  static auto* a = new AppState();  // never destroyed: game code may call Quit during exit
  return *a;
}

KeyCode KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The pointer's screen position; positions past the picture's edges are pinned to them so a
// drag that leaves the picture still ends where it left.
bool PointerPosition(int x, int y, Vector2* out) {
  bool inside = Graphics::WindowToScreen(float(x), float(y), out);
  out->x = std::clamp(out->x, 0.0f, float(Graphics::width()));
  out->y = std::clamp(out->y, 0.0f, float(Graphics::height()));
  return inside;
}

void HandleEvent(const SDL_Event& e) {
  AppState& a = A();
  Vector2 p;
  switch (e.type) {
    case SDL_QUIT:
      a.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          App::SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          App::SetPaused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Input::FeedPointerCancel();
          break;
        default:
          break;
      }
      // A frame that changes nothing is not drawn again, but an uncovered, resized or restored
      // window shows the picture again (a resize only changes the scaling, done at present).
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          Graphics::InvalidateWindow();
          break;
        default:
          break;
      }
      break;
    // Touch screens arrive here too: SDL turns the first finger into mouse events.
    case SDL_MOUSEBUTTONDOWN: {
      int button = ButtonFromSdl(e.button.button);
      if (button >= 0 && PointerPosition(e.button.x, e.button.y, &p))
        Input::FeedPointerDown(p.x, p.y, button);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      int button = ButtonFromSdl(e.button.button);
      PointerPosition(e.button.x, e.button.y, &p);
      if (button >= 0) Input::FeedPointerUp(p.x, p.y, button);
      break;
    }
    case SDL_MOUSEMOTION:
      PointerPosition(e.motion.x, e.motion.y, &p);
      Input::FeedPointerMove(p.x, p.y);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) Input::FeedKeyDown(KeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      Input::FeedKeyUp(KeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Input::FeedText(e.text.text);
      break;
    default:
      break;
  }
}

// With FRUVELLE_FRAME_LOG set to a file, the window writes a line "<microseconds> <scene>" the
// first time it shows a picture of each scene, on the monotonic clock (CLOCK_MONOTONIC) that
// other processes read too: how the start-up benches see the first picture and level 1.
void NoteShownPicture() {
  static FILE* log = [] {
    const char* path = std::getenv("FRUVELLE_FRAME_LOG");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  if (!log) return;
  static uint64_t lastDrawn = 0;
  static std::string lastScene;
  const uint64_t drawn = Graphics::picturesDrawn();
  if (drawn == lastDrawn) return;
  lastDrawn = drawn;
  const std::string& scene = Scenes::activeSceneName();
  if (scene == lastScene) return;
  lastScene = scene;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(log, "%lld %s\n", (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000, scene.c_str());
  std::fflush(log);
}

void DrawAndNote() {
  Graphics::DrawFrame();
  NoteShownPicture();
}

int64_t NowUs() {
  static const double usPerTick = 1e6 / double(SDL_GetPerformanceFrequency());
  return int64_t(double(SDL_GetPerformanceCounter()) * usPerTick);
}

bool BuildFirstScene() {
  AppState& a = A();
  if (!a.startup) {
    Log::Error("The app has no start-up hook: there is no first scene to build");
    return false;
  }
  std::string first = a.startup();
  if (!Scenes::LoadImmediately(first)) {
    Log::Error("The first scene '" + first + "' couldn't be built");
    return false;
  }
  return true;
}

void BeginRun() {
  AppState& a = A();
  a.running = true;
  a.quit = false;
  a.paused = false;
  a.quitBroadcast = false;
  App::InstallFrameHooks();
}

}  // namespace

void App::SetStartup(Startup startup) {
  A().startup = std::move(startup);
}

void App::InstallFrameHooks() {
  Input::InstallFrameHook();
  EventSystem::Install();
  World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
}

int App::RunWindow(int width, int height, const std::string& title) {
  AppState& a = A();
  if (!Graphics::Init(GraphicsMode::Window, width, height, title)) return 1;
  // Opened beside the first frames (silent, null back end, when no sound device opens).
  Audio::OpenDeviceInBackground();
  BeginRun();
  World::SetPhaseHook(FramePhase::Draw, DrawAndNote);
  if (!BuildFirstScene()) {
    Shutdown();
    return 1;
  }
  int64_t last = NowUs();
  int64_t deadline = last;
  while (!a.quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (a.quit) break;
    if (a.paused) {
      // In the background the game stands still, as on a phone; wake now and then for events.
      SDL_WaitEventTimeout(nullptr, 100);
      last = deadline = NowUs();
      continue;
    }
    Audio::CheckDevice();
    int64_t now = NowUs();
    try {
      World::Step(std::clamp<int64_t>(now - last, 0, kMaxFrameDeltaUs));
    } catch (const std::exception& e) {  // the rest of that frame is lost, never the game
      LogFrameFault(nullptr, "the frame", e.what());
    } catch (...) {
      LogFrameFault(nullptr, "the frame", "an unknown exception");
    }
    last = now;

    // Hold the frame rate; sleeping, never spinning.
    int fps = Time::targetFrameRate();
    if (fps <= 0 || fps > Time::kTargetFps) fps = Time::kTargetFps;
    const int64_t period = 1000000 / fps;
    deadline += period;
    now = NowUs();
    if (deadline < now - period) deadline = now;  // far behind: do not race to catch up
    if (deadline > now) SDL_Delay(Uint32((deadline - now) / 1000));
  }
  Shutdown();
  return 0;
}

bool App::StartHeadless(int width, int height) {
  if (!Graphics::Init(GraphicsMode::Headless, width, height)) return false;
  Audio::Init(false);
  BeginRun();
  if (!BuildFirstScene()) {
    Shutdown();
    return false;
  }
  return true;
}

int App::RunHeadlessFrames(int frames) {
  AppState& a = A();
  if (!a.running && !StartHeadless()) return 0;
  int run = 0;
  for (; run < frames && !a.quit; ++run) World::StepHeadless();
  return run;
}

void App::Shutdown() {
  AppState& a = A();
  if (!a.running) return;
  if (!a.quitBroadcast) {
    a.quitBroadcast = true;
    World::BroadcastApplicationQuit();
  }
  World::Reset();
  Audio::Shutdown();
  Graphics::Shutdown();
  a.running = false;
}

void App::Quit() {
  A().quit = true;
}
bool App::quitRequested() {
  return A().quit;
}
bool App::running() {
  return A().running;
}

void App::SetPaused(bool paused) {
  AppState& a = A();
  if (a.paused == paused) return;
  a.paused = paused;
  World::BroadcastApplicationPause(paused);
}

bool App::paused() {
  return A().paused;
}

}  // namespace engine
