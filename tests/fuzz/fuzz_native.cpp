// Native bridge messages: a forged object name, method and text ("OBJECT\nMETHOD\nTEXT") sent
// to the bridge and delivered to the game's receivers. Send refuses what is too long or badly
// named; delivery drops what nobody receives; nothing reaches the game otherwise, and the queue
// is empty after the pump.
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/services/NativeBridge.h"
#include "foundation/InitGame.h"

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
  // The one parser the game registers today, called straight as well.
  if (InitGame::Action) InitGame::Action->RewardTime(std::string(in));
  fuzz::DropLog();
  return 0;
}
