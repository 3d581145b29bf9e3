// Pointer, touch, keys and text across frames: one-frame Down/Up, taps fed in one go, the
// simulated touch, and key names.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"

using namespace engine;

namespace {

// What game code sees in Update, one entry a frame.
struct Seen {
  // Down and up hold for a single frame, held for as long as the press lasts. On the frame of a
  // press, down and held are both true.
  bool down, held, up;
  Vector3 position;
  bool escDown, escHeld, escUp;
  bool anyKeyDown;
  std::string text;
  int touches;
  // Keeps its default value when `touches` is 0, so look at the count first.
  Touch touch;
};

// Copies the input state in each Update, so a test can step several frames and compare them
// afterwards, although the one-frame flags are long gone from Input by then.
class Probe : public Component {
 public:
  std::vector<Seen> frames;
  void Update() override {
    // The values are matched to the fields of Seen by position, so a field added or moved there
    // must be added or moved here as well.
    Seen s{Input::GetMouseButtonDown(0),
           Input::GetMouseButton(0),
           Input::GetMouseButtonUp(0),
           Input::mousePosition(),
           Input::GetKeyDown(KeyCode::Escape),
           Input::GetKey(KeyCode::Escape),
           Input::GetKeyUp(KeyCode::Escape),
           Input::anyKeyDown(),
           Input::inputString(),
           Input::touchCount(),
           {}};
    // Asking for a touch that isn't there writes to the log, which would disturb tests that look
    // at the log.
    if (s.touches > 0) s.touch = Input::GetTouch(0);
    frames.push_back(s);
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Input::Reset();
    Input::InstallFrameHook();
    Log::SetEcho(false);
    // Tests here search the log for a message, and one left by an earlier test would let them pass
    // wrongly.
    Log::Clear();
    // Created before anything a test adds, so its Update comes first in each frame.
    probe = GameObject::Create("probe")->AddComponent<Probe>();
  }
  void TearDown() override {
    World::Reset();
    // Input state is static and would carry a held button or waiting events into the next test.
    Input::Reset();
  }
  // Steps `n` frames and returns what the probe saw in them.
  std::vector<Seen> Frames(int n) {
    // An index and not an iterator: stepping appends to the vector, which may move its storage.
    size_t first = probe->frames.size();
    for (int i = 0; i < n; ++i) World::StepHeadless();
    return {probe->frames.begin() + long(first), probe->frames.end()};
  }
  Seen Frame() { return Frames(1).front(); }

  Probe* probe = nullptr;
};

// One word a frame: "D" down this frame, "H" held, "U" up this frame, "-" none of them.
std::string Trace(const std::vector<Seen>& frames, bool Seen::*down, bool Seen::*held,
                  bool Seen::*up) {
  // The pointers to members choose which three flags are read, so the button and the Escape key
  // share this code. A frame's letters always come in the order D, H, U: a press reads "DH", a
  // release "U".
  std::string out;
  for (const Seen& s : frames) {
    if (!out.empty()) out += ' ';
    std::string f;
    if (s.*down) f += 'D';
    if (s.*held) f += 'H';
    if (s.*up) f += 'U';
    out += f.empty() ? "-" : f;
  }
  return out;
}
std::string ButtonTrace(const std::vector<Seen>& f) {
  return Trace(f, &Seen::down, &Seen::held, &Seen::up);
}
std::string EscTrace(const std::vector<Seen>& f) {
  return Trace(f, &Seen::escDown, &Seen::escHeld, &Seen::escUp);
}

TEST_F(InputTest, PressHoldReleaseEachFlagLastsOneFrame) {
  World::StepHeadless();  // the probe starts
  Input::FeedPointerDown(10, 20);
  std::vector<Seen> f = Frames(3);
  Input::FeedPointerUp(12, 22);
  for (const Seen& s : Frames(2)) f.push_back(s);
  // Three frames after the press and two after the release: the release frame is no longer held,
  // and the last one shows nothing.
  EXPECT_EQ(ButtonTrace(f), "DH H H U -");
  EXPECT_EQ(f[0].position, Vector3(10, 20, 0));
  EXPECT_EQ(f[3].position, Vector3(12, 22, 0));
  // A pointer press counts for anyKeyDown too, and just for its first frame.
  EXPECT_TRUE(f[0].anyKeyDown);
  EXPECT_FALSE(f[1].anyKeyDown);
}

TEST_F(InputTest, EventsFedInOneGoAreSpreadOverFrames) {
  struct Case {
    const char* name;
    std::vector<bool> presses;  // true down, false up, fed before one frame
    const char* trace;
  };
  // Each change of the button takes a frame of its own, so a double tap fills four frames. An
  // event that changes nothing takes none: a release without a press is dropped, and the press
  // after it shows at once and stays held.
  const std::vector<Case> cases = {
      {"tap", {true, false}, "DH U -"},
      {"double tap", {true, false, true, false}, "DH U DH U -"},
      {"release without press is ignored", {false, true}, "DH H H"},
      {"second press while held is ignored", {true, true, false}, "DH U -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One case ends with the button still held, which would make the next case's press look like a
    // repeat.
    Input::Reset();
    World::StepHeadless();
    for (bool press : c.presses) press ? Input::FeedPointerDown(5, 5) : Input::FeedPointerUp(5, 5);
    std::string trace = c.trace;
    // A trace has one word per frame, so the frames to step are its spaces plus one: "DH U -" has
    // two spaces and needs three frames.
    int n = int(std::count(trace.begin(), trace.end(), ' ')) + 1;
    EXPECT_EQ(ButtonTrace(Frames(n)), c.trace);
  }
}

TEST_F(InputTest, FastTapKeepsItsPositions) {
  World::StepHeadless();
  Input::FeedPointerDown(100, 200);
  Input::FeedPointerUp(300, 400);
  std::vector<Seen> f = Frames(2);
  EXPECT_EQ(f[0].position, Vector3(100, 200, 0));
  // The release brings its own position, which must wait with it and not overwrite that of the
  // press in the frame before.
  EXPECT_EQ(f[1].position, Vector3(300, 400, 0));
  EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST_F(InputTest, EventFedDuringAFrameAppliesNextFrame) {
  class Feeder : public Component {
   public:
    void Update() override {
      // Fed once, from inside a frame. Without the flag it would feed the key again in every
      // frame.
      if (!fed) Input::FeedKeyDown(KeyCode::Escape);
      fed = true;
    }
    bool fed = false;
  };
  GameObject::Create("feeder")->AddComponent<Feeder>();
  // The probe was created first, so it reads before the feeder feeds.
  EXPECT_EQ(EscTrace(Frames(3)), "- DH H");
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
  World::StepHeadless();
  Input::FeedKeyDown(KeyCode::Escape);
  std::vector<Seen> f = Frames(2);
  // The key is already held, so this event must not give a new Down, and anyKeyDown must stay
  // false in that frame too.
  Input::FeedKeyDown(KeyCode::Escape);  // auto-repeat while held: no second Down
  f.push_back(Frame());
  Input::FeedKeyUp(KeyCode::Escape);
  for (const Seen& s : Frames(2)) f.push_back(s);
  EXPECT_EQ(EscTrace(f), "DH H H U -");
  EXPECT_TRUE(f[0].anyKeyDown);
  EXPECT_FALSE(f[2].anyKeyDown);
}

TEST_F(InputTest, KeysAreQueuedEachOnItsOwn) {
  World::StepHeadless();
  // A back-key tap, a Return press and a pointer tap, all before one frame.
  Input::FeedKeyDown(KeyCode::Escape);
  Input::FeedKeyUp(KeyCode::Escape);
  Input::FeedKeyDown(KeyCode::Return);
  Input::FeedPointerDown(1, 1);
  Input::FeedPointerUp(1, 1);
  // Each key and the pointer go at their own pace: all three presses show in this first frame, and
  // just the two releases wait for the next. In one common queue Return would have to wait behind
  // the Escape tap.
  World::StepHeadless();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  World::StepHeadless();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::anyKey());  // Return still held
  EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
}

TEST_F(InputTest, TextTypedBetweenFramesShowsForOneFrame) {
  World::StepHeadless();
  Input::FeedText("h\xC3\xA9");                     // "hé"
  Input::FeedText("llo \xE4\xBD\xA0\xE5\xA5\xBD");  // "llo 你好"
  std::vector<Seen> f = Frames(2);
  // Both pieces are joined in the order they were fed, with their multi-byte UTF-8 characters
  // whole, and the next frame starts with empty text.
  EXPECT_EQ(f[0].text, "h\xC3\xA9llo \xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(f[1].text, "");
}

TEST_F(InputTest, MouseSimulatesOneTouch) {
  World::StepHeadless();
  Input::FeedPointerDown(100, 200);
  std::vector<Seen> f = Frames(2);  // Began, then Stationary
  Input::FeedPointerMove(105, 210);
  Input::FeedPointerMove(110, 230);  // moves within one frame add up
  f.push_back(Frame());
  Input::FeedPointerUp(120, 230);
  for (const Seen& s : Frames(2)) f.push_back(s);

  ASSERT_EQ(f.size(), 5u);
  struct Want {
    int touches;
    TouchPhase phase;
    Vector2 position, delta;
  };
  // A delta is measured from the previous frame's position, not from the last event: (100, 200) to
  // (110, 230) gives (10, 30) for both moves together, and the release at (120, 230) adds (10, 0).
  const Want want[] = {
      {1, TouchPhase::Began, {100, 200}, {0, 0}},
      {1, TouchPhase::Stationary, {100, 200}, {0, 0}},
      {1, TouchPhase::Moved, {110, 230}, {10, 30}},
      {1, TouchPhase::Ended, {120, 230}, {10, 0}},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(f[i].touches, want[i].touches);
    // Index 0 is the simulated finger, while an empty touch has -1.
    EXPECT_EQ(f[i].touch.fingerId, 0);
    EXPECT_EQ(f[i].touch.phase, want[i].phase);
    EXPECT_EQ(f[i].touch.position, want[i].position);
    EXPECT_EQ(f[i].touch.deltaPosition, want[i].delta);
  }
  EXPECT_EQ(f[4].touches, 0);
}

TEST_F(InputTest, DragFedInOneGoBeginsWhereItWasPressed) {
  World::StepHeadless();
  Input::FeedPointerDown(0, 0);
  Input::FeedPointerMove(50, 0);
  Input::FeedPointerUp(90, 0);
  std::vector<Seen> f = Frames(3);
  EXPECT_EQ(f[0].touch.phase, TouchPhase::Began);
  // The press frame keeps the place where it was pressed, though the move and the release were
  // already waiting. A drag could otherwise begin on the wrong object.
  EXPECT_EQ(f[0].touch.position, Vector2(0, 0));
  EXPECT_EQ(f[1].touch.phase, TouchPhase::Ended);
  EXPECT_EQ(f[1].touch.position, Vector2(90, 0));
  // The move to 50 gets no frame of its own: it merges with the release, whose delta covers the
  // whole way from 0 to 90.
  EXPECT_EQ(f[1].touch.deltaPosition, Vector2(90, 0));
  EXPECT_EQ(f[2].touches, 0);
}

TEST_F(InputTest, CancelEndsTheTouchAndReleasesTheButton) {
  World::StepHeadless();
  Input::FeedPointerDown(7, 7);
  Input::FeedPointerCancel();
  std::vector<Seen> f = Frames(3);
  // For the button a cancel looks just like a release, so code that wants to tell them apart has
  // to read the touch phase.
  EXPECT_EQ(ButtonTrace(f), "DH U -");
  EXPECT_EQ(f[1].touches, 1);
  EXPECT_EQ(f[1].touch.phase, TouchPhase::Canceled);
  EXPECT_EQ(f[2].touches, 0);
}

TEST_F(InputTest, OnlyTheLeftButtonMakesATouchAndOnlyWhenSimulating) {
  World::StepHeadless();
  // The third argument is the button: 1 here, which sets its own flags but makes no touch.
  Input::FeedPointerDown(1, 1, 1);
  World::StepHeadless();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);

  EXPECT_TRUE(Input::simulateTouchWithMouse());
  Input::SetSimulateTouchWithMouse(false);
  Input::FeedPointerDown(1, 1, 0);
  World::StepHeadless();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);
  Input::SetSimulateTouchWithMouse(true);
  // No frame was stepped since the switch, and yet the held press now counts as a touch: switching
  // the simulation off hid it but didn't forget it.
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, BadArgumentsReadFalseAndNeverCrash) {
  Input::FeedPointerDown(0, 0, 7);
  Input::FeedPointerDown(0, 0, -1);
  Input::FeedKeyDown(KeyCode::None);
  Input::FeedKeyDown(KeyCode::Count);
  // Buttons out of range and the two codes that stand for no key are turned away when fed, so they
  // take no room in the queue.
  EXPECT_EQ(Input::pendingEvents(), 0u);
  World::StepHeadless();
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode(-3)));

  // Without a touch, index 0 is out of range too. The caller gets a touch with fingerId -1 and the
  // log gets a line.
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_TRUE(Log::Contains("GetTouch"));
}

TEST_F(InputTest, AFloodOfEventsIsBounded) {
  for (int i = 0; i < 100000; ++i) Input::FeedPointerMove(float(i), 0);
  EXPECT_EQ(Input::pendingEvents(), 1u);  // moves coalesce
  World::StepHeadless();
  // The merged event holds the last position fed. Whole numbers of this size are exact in a float,
  // so the comparison is too.
  EXPECT_EQ(Input::mousePosition().x, 99999.0f);

  // Downs and ups alternate so that events can neither merge nor count as repeats, and the queue
  // really fills up. The 100 fed beyond the limit must not be kept.
  for (size_t i = 0; i < Input::kMaxQueuedEvents + 100; ++i)
    i % 2 ? Input::FeedKeyUp(KeyCode::A) : Input::FeedKeyDown(KeyCode::A);
  EXPECT_EQ(Input::pendingEvents(), Input::kMaxQueuedEvents);
  EXPECT_TRUE(Log::Contains("too many events"));
  World::StepHeadless();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  // One key changes at most once per frame, so a frame takes a single event off this queue.
  EXPECT_EQ(Input::pendingEvents(), Input::kMaxQueuedEvents - 1);
}

TEST_F(InputTest, FrameListenersSeeTheNewStateAndSurviveReset) {
  std::vector<bool> seen;
  int id = Input::AddFrameListener([&] { seen.push_back(Input::GetMouseButtonDown(0)); });
  // Reset clears input state but must keep the listener added just before it.
  Input::Reset();
  Input::FeedPointerDown(3, 3);
  World::StepHeadless();
  World::StepHeadless();
  // The listener refers to the local vector, so it has to go before the test returns. The third
  // step shows that it is no longer called: `seen` stays at two entries.
  Input::RemoveFrameListener(id);
  World::StepHeadless();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(KeyCodeNames, NamesRoundTripAndAliasesResolve) {
  // Count is left out because it marks the end and has no name of its own: it reads "None", as
  // checked below.
  for (int k = 1; k < int(KeyCode::Count); ++k)
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(KeyCode(k))), KeyCode(k)) << KeyCodeName(KeyCode(k));
  // Upper and lower case are treated alike, "back" and "escape" lead to the same key, and a digit
  // names its Alpha key. Empty and unknown names give None.
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"back", KeyCode::Escape},   {"BACK", KeyCode::Escape},   {"escape", KeyCode::Escape},
      {"a", KeyCode::A},           {"Z", KeyCode::Z},           {"7", KeyCode::Alpha7},
      {"return", KeyCode::Return}, {"f12", KeyCode::F12},       {"", KeyCode::None},
      {"None", KeyCode::None},     {"nonsense", KeyCode::None}, {"!", KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
  EXPECT_EQ(KeyCodeName(KeyCode::Count), "None");
}

}  // namespace
