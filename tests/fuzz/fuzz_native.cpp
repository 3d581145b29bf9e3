// Native bridge messages: a forged object name, method and text ("OBJECT\nMETHOD\nTEXT") sent
// to the bridge and delivered to the game's receivers, and the texts parsed by the parsers
// themselves (the start-up's reward time, the title's "shown" flag). Send refuses what is too
// long or badly named; delivery drops what nobody receives; nothing reaches the game otherwise,
// and the queue is empty after the pump.
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/services/NativeBridge.h"
#include "foundation/InitGame.h"
#include "foundation/MainScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static InitGame* init = [] {
    engine::GameObject* go = engine::GameObject::Create("InitGame");
    return go->AddComponent<InitGame>();
  }();
  (void)init;
  std::string_view in = fuzz::Text(data, size);
  auto line = [&in]() {
    const size_t at = in.find('\n');
    std::string_view part = in.substr(0, at);
    in = at == std::string_view::npos ? std::string_view() : in.substr(at + 1);
    return part;
  };
  const std::string_view object = line();
  const std::string_view method = line();
  const bool queued = engine::NativeBridge::Send(object, method, in);
  if (in.size() > engine::NativeBridge::kMaxMessageBytes)
    fuzz::Expect(!queued, "a message over the size limit was queued");
  engine::NativeBridge::Pump();
  fuzz::Expect(engine::NativeBridge::Queued() == 0, "the pump left messages queued");
  // The parsers the game registers, called straight as well.
  if (InitGame::Action) InitGame::Action->RewardTime(std::string(in));
  // The title's "shown" message: only "true" or "false" count.
  const int shown = MainScene::ParseShown(std::string(in));
  fuzz::Expect(shown >= -1 && shown <= 1, "OnHideVessa parsed to something else");
  fuzz::DropLog();
  return 0;
}
