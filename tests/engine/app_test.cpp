// The application: start-up hook, headless frames, quitting, pausing, the first scene, and the
// window loop (only where a display is available).
#include "engine/app/App.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Boot.h"
#include "app/FirstScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/store/Prefs.h"
#include "title_ink.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

::testing::AssertionResult Near(uint32_t word, Rgb want, int tolerance = 8) {
  int r = word & 255, g = (word >> 8) & 255, b = (word >> 16) & 255;
  if (std::abs(r - want.r) <= tolerance && std::abs(g - want.g) <= tolerance &&
      std::abs(b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel is (" << r << ", " << g << ", " << b << "), expected about (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

uint32_t PixelAtWorld(Vector3 world) {
  int w = 0, h = 0;
  auto px = Graphics::ReadPixels(&w, &h);
  Vector3 s = Camera::main()->WorldToScreenPoint(world);
  int col = int(s.x), row = int(float(h) - s.y);
  if (px.empty() || col < 0 || row < 0 || col >= w || row >= h) return 0;
  return px[size_t(row) * w + col];
}

// Counts the application hooks and can quit or move its object on a given frame.
struct Probe : Component {
  static inline int quits = 0, pauses = 0, resumes = 0, destroys = 0;
  int quitOnFrame = -1;
  float lateMoveX = 0;
  void Update() override {
    if (Time::frameCount() == quitOnFrame) App::Quit();
  }
  void LateUpdate() override {
    if (lateMoveX != 0) transform()->SetLocalPosition({lateMoveX, 0, 0});
  }
  void OnApplicationQuit() override { ++quits; }
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
  void OnDestroy() override { ++destroys; }
};

Probe* g_probe = nullptr;

// A scene with a camera and a 40-pixel red square carrying the probe.
void SmallScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->SetOrthographicSize(4.8f);
  GameObject* piece = GameObject::Create("Piece");
  auto* sr = piece->AddComponent<SpriteRenderer>();
  sr->SetSprite(Sprite::FromTexture(
      Texture::FromPixels(40, 40, std::vector<uint32_t>(1600, 0xFF1414E6u)), 100.0f));
  g_probe = piece->AddComponent<Probe>();
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Probe::quits = Probe::pauses = Probe::resumes = Probe::destroys = 0;
    g_probe = nullptr;
    App::SetStartup([] {
      Scenes::Register("Small", SmallScene);
      return std::string("Small");
    });
  }
  void TearDown() override {
    App::Shutdown();
    World::Reset();
    Graphics::Shutdown();
  }
};

TEST_F(AppTest, HeadlessStartBuildsTheFirstSceneAndEveryFrameDraws) {
  ASSERT_TRUE(App::StartHeadless());
  EXPECT_TRUE(App::running());
  EXPECT_EQ(Scenes::activeSceneName(), "Small");
  ASSERT_NE(GameObject::Find("Piece"), nullptr);
  EXPECT_EQ(Time::frameCount(), 0);  // nothing ran yet
  EXPECT_EQ(App::RunHeadlessFrames(3), 3);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_EQ(Time::timeUs(), 50000);  // exactly 3/60 s
  EXPECT_EQ(Graphics::lastDrawList().size(), 1u);
  EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), {230, 20, 20}));
}

TEST_F(AppTest, TheFramesPictureShowsWhatLateUpdateDid) {
  ASSERT_TRUE(App::StartHeadless());
  g_probe->lateMoveX = 1.5f;
  App::RunHeadlessFrames(1);
  EXPECT_TRUE(Near(PixelAtWorld({1.5f, 0, 0}), {230, 20, 20}));
  EXPECT_FALSE(Near(PixelAtWorld({0, 0, 0}), {230, 20, 20}));
}

TEST_F(AppTest, QuitEndsTheRunAfterTheFrameAndQuitIsBroadcastOnce) {
  ASSERT_TRUE(App::StartHeadless());
  g_probe->quitOnFrame = 2;
  EXPECT_EQ(App::RunHeadlessFrames(10), 2);
  EXPECT_TRUE(App::quitRequested());
  EXPECT_EQ(App::RunHeadlessFrames(5), 0);
  EXPECT_EQ(Probe::quits, 0);
  App::Shutdown();
  EXPECT_EQ(Probe::quits, 1);
  EXPECT_EQ(Probe::destroys, 1);  // the scene is torn down with the app
  EXPECT_FALSE(App::running());
  EXPECT_FALSE(Graphics::initialized());
  App::Shutdown();
  EXPECT_EQ(Probe::quits, 1);
}

TEST_F(AppTest, PauseIsBroadcastOnChangesOnly) {
  ASSERT_TRUE(App::StartHeadless());
  App::RunHeadlessFrames(1);
  App::SetPaused(true);
  App::SetPaused(true);
  EXPECT_TRUE(App::paused());
  EXPECT_EQ(Probe::pauses, 1);
  App::SetPaused(false);
  App::SetPaused(false);
  EXPECT_EQ(Probe::resumes, 1);
  EXPECT_FALSE(App::paused());
}

TEST_F(AppTest, AnUnknownFirstSceneFailsWithItsName) {
  App::SetStartup([] { return std::string("NoSuchScene"); });
  Log::Clear();
  EXPECT_FALSE(App::StartHeadless());
  EXPECT_TRUE(Log::Contains("NoSuchScene"));
  EXPECT_FALSE(App::running());
  App::SetStartup(nullptr);
  EXPECT_FALSE(App::StartHeadless());
  EXPECT_EQ(App::RunHeadlessFrames(2), 0);
}

// ---- the game's first scene ------------------------------------------------------------------

class FirstSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    App::SetStartup([] {
      RegisterFirstScene();
      return std::string(kFirstSceneName);
    });
    ASSERT_TRUE(App::StartHeadless());
  }
  void TearDown() override {
    App::Shutdown();
    World::Reset();
  }
};

TEST_F(FirstSceneTest, ShowsTheTitleOverAFullBackground) {
  App::RunHeadlessFrames(1);
  ASSERT_NE(Camera::main(), nullptr);
  int w = 0, h = 0;
  auto px = Graphics::ReadPixels(&w, &h);
  // The gradient covers the whole screen: no corner shows the clear colour.
  for (size_t i : {size_t(0), size_t(w - 1), size_t(h - 1) * w, px.size() - 1})
    EXPECT_FALSE(Near(px[i], {0, 0, 0}, 30)) << i;
  // The title's band has white pixel-font cells; the band under the drops has none. The
  // magnified cells are drawn filtered, so their white is near white, not exact.
  auto whiteIn = [&](float worldY) {
    int n = 0;
    int row = int(float(h) - Camera::main()->WorldToScreenPoint({0, worldY, 0}).y);
    for (int x = 0; x < w; ++x)
      if (Near(px[size_t(row) * w + x], {255, 255, 255}, 24)) ++n;
    return n;
  };
  EXPECT_GT(whiteIn(first_scene::kTitleY), 40);
  EXPECT_EQ(whiteIn(-1.2f), 0);
}

TEST_F(FirstSceneTest, LoadingBarFillsFromTheLeftAndStaysFull) {
  const float y = first_scene::kBarY;
  const float left = -first_scene::kBarWidth / 2 + 0.05f;
  const float right = first_scene::kBarWidth / 2 - 0.05f;
  const Rgb fill{255, 205, 70}, track{90, 40, 100};
  App::RunHeadlessFrames(6);  // 0.1 s: a sliver
  EXPECT_TRUE(Near(PixelAtWorld({left - 0.03f, y, 0}), fill));
  EXPECT_TRUE(Near(PixelAtWorld({0, y, 0}), track));
  EXPECT_TRUE(Near(PixelAtWorld({right, y, 0}), track));
  App::RunHeadlessFrames(54);  // 1 s: half
  EXPECT_TRUE(Near(PixelAtWorld({-0.1f, y, 0}), fill));
  EXPECT_TRUE(Near(PixelAtWorld({0.1f, y, 0}), track));
  App::RunHeadlessFrames(120);  // well past the end
  EXPECT_TRUE(Near(PixelAtWorld({right, y, 0}), fill));
  auto* bar = GameObject::Find("LoadingBar")->GetComponent<first_scene::LoadingBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->progress(), 1.0f);
}

// ---- in a window -----------------------------------------------------------------------------

// Runs only with a display (scripts/test starts one with xvfb-run); the dummy driver that the
// other tests use is set aside for it.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (const char* d = std::getenv("SDL_VIDEODRIVER")) saved_ = d;
    unsetenv("SDL_VIDEODRIVER");
    World::Reset();
    Input::Reset();
  }
  void TearDown() override {
    App::Shutdown();
    World::Reset();
    Graphics::Shutdown();
    if (!saved_.empty()) setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(WindowTest, WindowDrawsTheSamePictureAsHeadless) {
  SmallScene();
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
  Graphics::DrawFrame();
  int w = 0, h = 0;
  auto headless = Graphics::ReadPixels(&w, &h);
  Graphics::Shutdown();
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Window, 540, 960));
  EXPECT_EQ(Graphics::mode(), GraphicsMode::Window);
  Graphics::DrawFrame();
  auto window = Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(window, headless);
}

// On frame 3 it pushes a click at the window's centre into SDL's queue; on frame 20 it quits.
struct Clicker : Component {
  static inline bool down = false;
  static inline Vector3 at;
  void Update() override {
    if (Time::frameCount() == 3) {
      int ww = 0, wh = 0;
      for (Uint32 id = 1; id < 64; ++id)  // the newest window is the app's
        if (SDL_Window* win = SDL_GetWindowFromID(id)) SDL_GetWindowSize(win, &ww, &wh);
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = ww / 2;
      e.button.y = wh / 2;
      SDL_PushEvent(&e);
    }
    if (Input::GetMouseButtonDown(0)) {
      down = true;
      at = Input::mousePosition();
    }
    // The processor time the loop used between frames 5 and 20, as a share of the real time.
    if (Time::frameCount() == 5) {
      cpu5 = CpuSeconds();
      wall5 = std::chrono::steady_clock::now();
    }
    if (Time::frameCount() == 20) {
      busyShare = (CpuSeconds() - cpu5) /
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - wall5).count();
      App::Quit();
    }
  }
  static double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  }
  static inline double cpu5 = 0, busyShare = 1;
  static inline std::chrono::steady_clock::time_point wall5;
};

TEST_F(WindowTest, LoopPacesFramesMapsThePointerAndQuits) {
  App::SetStartup([] {
    Scenes::Register("Clicks", [] {
      SmallScene();
      GameObject::Create("Clicker")->AddComponent<Clicker>();
    });
    return std::string("Clicks");
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(App::RunWindow(), 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.25);  // 20 frames at 60 a second take about 1/3 s, never much less
  // A frame this small takes a sliver of its 1/60 s; the loop sleeps the rest, never spins.
  EXPECT_LT(Clicker::busyShare, 0.5);
  EXPECT_FALSE(App::running());
  ASSERT_TRUE(Clicker::down);
  EXPECT_NEAR(Clicker::at.x, 270, 3);  // the window's centre is the screen's centre
  EXPECT_NEAR(Clicker::at.y, 480, 3);
}

// ---- the game in its window ------------------------------------------------------------------

// A picture as rows of (r, g, b), top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<title_ink::Rgb> px;
  title_ink::Rgb at(int x, int y) const { return px[size_t(y) * width + x]; }
};

SDL_Window* AppWindow() {
  SDL_Window* win = nullptr;
  for (Uint32 id = 1; id < 64; ++id)  // the newest window is the app's
    if (SDL_Window* w = SDL_GetWindowFromID(id)) win = w;
  return win;
}

// What the window shows right now (its surface, bars included).
Picture WindowPicture() {
  Picture p;
  SDL_Window* win = AppWindow();
  SDL_Surface* s = win ? SDL_GetWindowSurface(win) : nullptr;
  if (!s) return p;
  SDL_LockSurface(s);
  p.width = s->w;
  p.height = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* at =
          static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
      uint32_t word = 0;
      std::memcpy(&word, at, std::min<size_t>(4, s->format->BytesPerPixel));
      Uint8 r, g, b;
      SDL_GetRGB(word, s->format, &r, &g, &b);
      p.px.push_back({r, g, b});
    }
  SDL_UnlockSurface(s);
  return p;
}

// Starts the game exactly as `fruvelle` does (its own store in a temporary data folder), lets it
// draw a few frames in the window and looks at what the window shows.
class GameWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    dataHome_ =
        std::filesystem::temp_directory_path() / ("fruvelle-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataHome_);
    std::filesystem::create_directories(dataHome_);
    if (const char* x = std::getenv("XDG_DATA_HOME")) savedHome_ = x;
    setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (dataHome_.empty()) return;
    Prefs::Close();
    if (savedHome_.empty())
      unsetenv("XDG_DATA_HOME");
    else
      setenv("XDG_DATA_HOME", savedHome_.c_str(), 1);
    std::filesystem::remove_all(dataHome_);
  }
  std::filesystem::path dataHome_;
  std::string savedHome_;
};

// The `fruvelle` program itself (what scripts/play starts): it opens its window, plays on, and
// closes cleanly when asked to (SDL turns SIGTERM into a quit).
TEST_F(GameWindowTest, TheProgramRunsInItsWindowUntilAskedToClose) {
  const std::filesystem::path program =
      std::filesystem::path(FRUVELLE_DRIVER).parent_path() / "fruvelle";
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Still running after a second and a half: the window opened and frames go on.
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 15 && done == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = waitpid(pid, &status, WNOHANG);
  }
  EXPECT_EQ(done, 0) << "fruvelle ended early with status " << status;
  if (done == 0) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && done == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done = waitpid(pid, &status, WNOHANG);
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "fruvelle did not close within 5 s of SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  // It kept the player's store in its data folder.
  EXPECT_TRUE(std::filesystem::exists(dataHome_ / "fruvelle" / "prefs.sqlite"));
}

TEST_F(GameWindowTest, TheFirstSceneShowsTheTitleAtTheCanvasScaleInsideTheLetterbox) {
  // The title picture as the art pipeline made it: its dark outline, in picture pixels.
  const title_ink::Box ink = title_ink::InkOfTheTitlePicture();
  ASSERT_FALSE(ink.empty());

  // The window as it opens, then dragged to a landscape shape: the picture keeps its logical
  // size and is scaled to fit, centred between black bars.
  struct Shot {
    int frame;
    Picture shown;
  };
  std::vector<Shot> shots{{10, {}}, {30, {}}};
  int lw = 0, lh = 0;
  std::string scene;
  World::AddFrameEndHook([&] {
    if (Time::frameCount() == 10) {
      shots[0].shown = WindowPicture();
      Graphics::ReadPixels(&lw, &lh);
      scene = Scenes::activeSceneName();
      if (SDL_Window* win = AppWindow()) SDL_SetWindowSize(win, 900, 600);
    }
    if (Time::frameCount() == 30) {
      shots[1].shown = WindowPicture();
      App::Quit();
    }
  });
  ConfigureGame(BootOptions{});
  ASSERT_EQ(App::RunWindow(), 0);
  EXPECT_EQ(scene, "StartGame");
  EXPECT_EQ(lw, App::kDefaultWidth);
  EXPECT_EQ(lh, App::kDefaultHeight);
  // The game keeps its store under the data folder it was given, not the user's.
  EXPECT_TRUE(std::filesystem::exists(dataHome_ / "fruvelle"));
  ASSERT_EQ(shots[1].shown.width, 900) << "the window did not take its new size";

  for (const Shot& shot : shots) {
    const Picture& shown = shot.shown;
    SCOPED_TRACE("window " + std::to_string(shown.width) + "x" + std::to_string(shown.height));
    ASSERT_GT(shown.width, 0);
    float scale = std::min(shown.width / 540.0f, shown.height / 960.0f);
    float left = (shown.width - 540 * scale) / 2, top = (shown.height - 960 * scale) / 2;
    title_ink::Box want = title_ink::WhereTheInkBelongs(ink, 540, left, top, scale);
    title_ink::Box seen =
        title_ink::InkBox(shown.width, shown.height, [&](int x, int y) { return shown.at(x, y); },
                          {left + 2, top + 2, left + 540 * scale - 2, top + 480 * scale});
    ASSERT_FALSE(seen.empty());
    const float slack = 3;
    EXPECT_NEAR(seen.x0, want.x0, slack);
    EXPECT_NEAR(seen.x1, want.x1, slack);
    EXPECT_NEAR(seen.y0, want.y0, slack);
    EXPECT_NEAR(seen.y1, want.y1, slack);
    // The background fills the picture (its corners are lit); the bars beside it are black.
    for (auto [x, y] : {std::pair{left + 3, top + 3}, std::pair{left + 540 * scale - 4, top + 3},
                        std::pair{left + 3, top + 960 * scale - 4}}) {
      title_ink::Rgb c = shown.at(int(x), int(y));
      EXPECT_GT(c.r + c.g + c.b, 300) << "at " << x << ", " << y;
    }
    if (left >= 4)
      for (int x : {int(left) - 3, shown.width - int(left) + 2}) {
        title_ink::Rgb c = shown.at(x, shown.height / 2);
        EXPECT_EQ(c.r + c.g + c.b, 0) << "bar at " << x;
      }
  }
}

}  // namespace
