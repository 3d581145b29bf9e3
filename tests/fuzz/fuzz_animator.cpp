// Animator controllers (with their clips): a ResourceError naming the path, or a controller.
#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/res/ResourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    auto c = engine::AnimatorController::Parse(fuzz::Text(data, size), "Anim/Fuzz");
    fuzz::Expect(c != nullptr, "no controller and no error");
  } catch (const engine::ResourceError& e) {
    fuzz::Expect(e.path() == "Anim/Fuzz", "the error names another path");
  }
  fuzz::DropLog();
  return 0;
}
