// The player's store, from outside: (a) any bytes as the store file of a data folder: opened
// (or moved aside as damaged), every entry read back under each type without a fault; (b) typed
// writes in a fresh store read back as written, and a read under another type is the default.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-fuzz-store-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) fuzz::Broken("no temporary folder");
    return fs::path(tmpl);
  }();
  return dir;
}

void StoreFile(std::string_view bytes) {
  const fs::path& dir = Folder();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  std::ofstream(dir / "prefs.sqlite", std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size()));
  engine::Prefs::Open(dir.string());
  for (const engine::Prefs::Entry& e : engine::Prefs::Dump()) {
    (void)engine::Prefs::GetInt(e.key, 7);
    (void)engine::Prefs::GetFloat(e.key, 7.0f);
    (void)engine::Prefs::GetString(e.key, "seven");
  }
  engine::Prefs::SetInt("fuzz", 1);  // a write after a damaged file must not fault either
  engine::Prefs::Close();
}

// Records of [type][key length][key][value length][value] until the input ends.
void TypedValues(std::string_view in) {
  engine::Prefs::OpenInMemory();
  while (in.size() >= 3) {
    const uint8_t type = uint8_t(in[0]) % 3;
    const size_t keyLength = std::min<size_t>(uint8_t(in[1]), in.size() - 2);
    const std::string key(in.substr(2, keyLength));
    in.remove_prefix(2 + keyLength);
    if (in.empty()) break;
    const size_t valueLength = std::min<size_t>(uint8_t(in[0]), in.size() - 1);
    const std::string_view value = in.substr(1, valueLength);
    in.remove_prefix(1 + valueLength);
    if (type == 0) {
      int v = 0;
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      engine::Prefs::SetInt(key, v);
      fuzz::Expect(engine::Prefs::GetInt(key, v ^ 1) == v, "an int did not read back");
      fuzz::Expect(engine::Prefs::GetString(key, "d") == "d", "an int read as a text");
    } else if (type == 1) {
      float v = 0;
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      if (!std::isfinite(v)) v = 0.5f;
      engine::Prefs::SetFloat(key, v);
      fuzz::Expect(engine::Prefs::GetFloat(key, v + 1) == v, "a float did not read back");
      fuzz::Expect(engine::Prefs::GetInt(key, 3) == 3, "a float read as an int");
    } else {
      engine::Prefs::SetString(key, value);
      fuzz::Expect(engine::Prefs::GetString(key, "x") == value, "a text did not read back");
      fuzz::Expect(engine::Prefs::GetInt(key, 3) == 3, "a text read as an int");
    }
    fuzz::Expect(engine::Prefs::HasKey(key), "a written key is missing");
  }
  engine::Prefs::Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  if (data[0] & 1)
    StoreFile(rest);
  else
    TypedValues(rest);
  fuzz::DropLog();
  return 0;
}
