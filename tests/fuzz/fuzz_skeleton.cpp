// Skeletons: a ResourceError naming the path, or skeleton data.
#include "FuzzSupport.h"
#include "engine/anim/SkeletonData.h"
#include "engine/res/ResourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  // Only ResourceError counts as a refusal; any other exception escapes uncaught and ends the run
  // as a crash.
  try {
    auto s = engine::SkeletonData::Parse(fuzz::Text(data, size), "Anim/Skeletons/Fuzz");
    fuzz::Expect(s != nullptr, "no skeleton and no error");
  } catch (const engine::ResourceError& e) {
    fuzz::Expect(e.path() == "Anim/Skeletons/Fuzz", "the error names another path");
  }
  // Reached after a good parse and a refusal alike, so neither leaves log lines behind.
  fuzz::DropLog();
  return 0;
}
