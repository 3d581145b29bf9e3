// Object templates: a ResourceError naming the path, or a template that writes itself as JSON.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/res/ResourceError.h"
#include "engine/res/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::shared_ptr<const engine::Template> t;
  try {
    t = engine::Template::Parse(fuzz::Text(data, size), "Prefabs/Fuzz");
  } catch (const engine::ResourceError& e) {
    fuzz::Expect(e.path() == "Prefabs/Fuzz", "the error names another path");
    fuzz::DropLog();
    return 0;
  }
  fuzz::Expect(t != nullptr, "no template and no error");
  fuzz::Expect(nlohmann::json::accept(t->ToJson(-1)), "a template writes JSON that does not parse");
  fuzz::DropLog();
  return 0;
}
