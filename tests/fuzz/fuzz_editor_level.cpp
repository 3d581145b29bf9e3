// Loading a level into the level editor and writing it back, on the game's own tables: a text
// the editor loads and can write again gives a file that loads and writes again to the very
// same bytes, and a refused text or save always says why.
#include "FuzzSupport.h"
#include "editor/EditorLevelLoader.h"
#include "editor/LevelFileWriter.h"
#include "foundation/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const bool loaded = [] {
    DataManager::Instance().LocalStaticLoadData();  // the shipped tables; throws when broken
    return true;
  }();
  (void)loaded;
  const DataManager& tables = DataManager::Instance();
  EditorLevel level;
  std::string error;
  if (!EditorLevelLoader::FillFromText(fuzz::Text(data, size), "fuzz", tables, level, error)) {
    fuzz::Expect(!error.empty(), "a refused level has no message");
    fuzz::DropLog();
    return 0;
  }
  LevelFileWriter::Output first;
  if (!LevelFileWriter::Write(level, tables, first, error)) {
    fuzz::Expect(!error.empty(), "a refused save has no message");
    fuzz::DropLog();
    return 0;
  }
  EditorLevel again;
  fuzz::Expect(EditorLevelLoader::FillFromText(first.text, "written", tables, again, error),
               "the editor cannot load what it wrote: " + error);
  LevelFileWriter::Output second;
  fuzz::Expect(LevelFileWriter::Write(again, tables, second, error),
               "the editor cannot write again what it wrote: " + error);
  fuzz::Expect(second.text == first.text, "a load and a save changed the written file");
  fuzz::DropLog();
  return 0;
}
