// The configuration file ("Data/Config"): a TableError naming it, or the four move numbers.
#include "FuzzSupport.h"
#include "foundation/DataManager.h"
#include "foundation/TableError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  DataManager& dm = DataManager::Instance();
  try {
    dm.ParseConfigData(std::string(fuzz::Text(data, size)));
  } catch (const TableError& e) {
    fuzz::Expect(e.resource() == "Data/Config", "the error names another resource");
  }
  fuzz::DropLog();
  return 0;
}
