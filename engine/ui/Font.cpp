/*
 * Turns a font path into an ordered list of font files and decides, per character and style, which
 * of them draws it. Load and Default go through TryLoad, which looks in the cache, has ChainFor
 * turn the path into file entries and lets the constructor resolve and open them. The faces hold
 * source indexes into FontLibrary, which owns the open files and the sized faces. Text code asks
 * FaceFor for an index and hands it to Face with the same style. The cache takes no lock, so
 * loading belongs on one thread.
 */
#include "engine/ui/Font.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/ResourceError.h"
#include "engine/res/Resources.h"
#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& DefaultChain() {
  static const std::vector<std::string> chain = {"Fonts/DejaVuSans", "Fonts/wqy-microhei"};
  return chain;
}

// Where Debian puts the fonts the game uses, for a build without its asset copies.
const char* const kSystemDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/wqy",
    "/usr/share/fonts/truetype",
};

// The file of a font entry: a resource path (with or without its extension), an existing
// file name, or a system font of the same name. Empty when there is none.
std::string ResolveFile(std::string_view entry) {
  if (entry.empty()) return {};
  std::error_code ec;
  if (entry.front() == '/' && fs::is_regular_file(fs::path(entry), ec)) return std::string(entry);
  if (auto f = Resources::FindFile(entry, {".ttf", ".ttc", ".otf"})) return *f;
  // Just the last part of the entry counts from here on: "Fonts/DejaVuSans" is looked for as
  // DejaVuSans.ttf, .ttc and .otf in each system folder.
  std::string name = fs::path(entry).filename().string();
  for (const char* dir : kSystemDirs)
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
      fs::path p = fs::path(dir) / (name + ext);
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

// Strips a font file extension from an entry.
std::string WithoutExtension(std::string_view entry) {
  // The strict size test leaves an entry that is nothing but an extension as it is, so the result
  // is empty only for an empty entry.
  for (std::string_view ext : {".ttf", ".ttc", ".otf"})
    if (entry.size() > ext.size() && entry.substr(entry.size() - ext.size()) == ext)
      return std::string(entry.substr(0, entry.size() - ext.size()));
  return std::string(entry);
}

std::map<std::string, std::shared_ptr<Font>, std::less<>>& Cache() {
  // Allocated once and not freed, so fonts can still be looked up while other statics are
  // destroyed at exit. std::less<> lets find take a string_view without building a string.
  static auto* cache = new std::map<std::string, std::shared_ptr<Font>, std::less<>>();
  return *cache;
}

// The chain a path stands for; empty when the path names nothing. `error` explains a broken
// definition file.
std::vector<std::string> ChainFor(std::string_view path, std::string* error) {
  if (Resources::FindFile(path, {".ttf", ".ttc", ".otf"})) {
    std::vector<std::string> chain = {std::string(path)};
    // The path's own file stays in front; the comparison keeps it from being listed twice when it
    // is itself part of the default chain.
    for (const std::string& f : DefaultChain())
      if (f != path) chain.push_back(f);
    return chain;
  }
  if (auto f = Resources::FindFile(path, {".json"})) {
    std::ifstream in(*f, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, malformed JSON gives a discarded value that is not an object, so it
    // ends in the same empty chain and error as a wrong layout.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> chain;
    if (doc.is_object() && doc.contains("faces") && doc["faces"].is_array()) {
      for (const auto& face : doc["faces"])
        if (face.is_string()) chain.push_back(face.get<std::string>());
    }
    if (chain.empty() && error)
      *error = "font definition \"" + std::string(path) +
               "\" is not an object with a \"faces\" list of font paths";
    // A definition stands alone: the default chain is not appended, so characters outside its
    // faces have no fallback.
    return chain;
  }
  if (!ResolveFile(path).empty()) {
    std::vector<std::string> chain = {std::string(path)};
    for (const std::string& f : DefaultChain())
      if (f != path) chain.push_back(f);
    return chain;
  }
  return {};
}

}  // namespace

// Entries that can't be resolved or opened are left out and the rest keep their order, so a font
// may end up with fewer faces than entries, or none. Callers check faceCount().
Font::Font(std::string path, std::vector<std::string> files) : path_(std::move(path)) {
  for (const std::string& entry : files) {
    std::string file = ResolveFile(entry);
    if (file.empty()) {
      Log::Error("Text can't find the font file \"" + entry + "\" of the font \"" + path_ + "\"");
      continue;
    }
    FaceFiles f;
    f.regular = FontLibrary::OpenSource(file);
    if (f.regular < 0) continue;
    bool duplicate = false;
    // OpenSource gives the same index for the same file, so this also catches one file named in
    // two ways, with and without its extension for instance.
    for (const FaceFiles& other : faces_) duplicate |= other.regular == f.regular;
    if (duplicate) continue;
    std::string boldFile = ResolveFile(WithoutExtension(entry) + "-Bold");
    if (!boldFile.empty() && boldFile != file) f.bold = FontLibrary::OpenSource(boldFile);
    faces_.push_back(f);
  }
}

// Failures are not cached: a missing path is searched for again on the next call, and a broken
// definition is logged again.
std::shared_ptr<Font> Font::TryLoad(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string error;
  std::vector<std::string> chain = ChainFor(path, &error);
  if (chain.empty()) {
    if (!error.empty()) Log::Error("Text: " + error);
    return nullptr;
  }
  auto font = std::make_shared<Font>(std::string(path), chain);
  if (font->faceCount() == 0) return nullptr;
  cache.emplace(std::string(path), font);
  return font;
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
  if (auto font = TryLoad(path)) return font;
  throw ResourceError(std::string(path),
                      "font \"" + std::string(path) + "\" not found (no font file or definition)");
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font>* font = nullptr;
  if (!font) {
    auto loaded = TryLoad(kDefaultPath);
    if (!loaded) {
      // Built directly from the chain, so the constructor logs each file it misses. The result is
      // kept even without faces, which makes the error below appear once.
      loaded = std::make_shared<Font>(std::string(kDefaultPath), DefaultChain());
      if (loaded->faceCount() == 0)
        Log::Error("Text has no font: neither DejaVu Sans nor WenQuanYi Micro Hei was found");
    }
    font = new std::shared_ptr<Font>(std::move(loaded));
  }
  return *font;
}

std::shared_ptr<Font> Font::FromFiles(std::string name, const std::vector<std::string>& files) {
  return std::make_shared<Font>(std::move(name), files);
}

// An index past the end becomes source -1, for which SourceFile returns an empty string.
const std::string& Font::faceFile(size_t index) const {
  return FontLibrary::SourceFile(index < faces_.size() ? faces_[index].regular : -1);
}

// `index` must be valid, as nothing is checked here. Bold uses the bold file if there is one and
// otherwise sets the synthetic bold bit; italic is synthetic in both cases. BoldAndItalic with a
// bold file gives that file plus kStyleItalic.
int Font::SourceFor(int index, FontStyle style, int* syntheticStyle) const {
  const FaceFiles& f = faces_[size_t(index)];
  bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  int synthetic = italic ? FontLibrary::kStyleItalic : 0;
  int source = f.regular;
  if (bold) {
    if (f.bold >= 0)
      source = f.bold;
    else
      synthetic |= FontLibrary::kStyleBold;
  }
  if (syntheticStyle) *syntheticStyle = synthetic;
  return source;
}

// Coverage is asked of the file that would draw the style, so a bold file without `cp` passes the
// character on to the next face.
int Font::FaceFor(char32_t cp, FontStyle style) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (FontLibrary::SourceHas(SourceFor(int(i), style, nullptr), cp)) return int(i);
  return 0;
}

bool Font::HasGlyph(char32_t cp) const {
  for (const FaceFiles& f : faces_)
    if (FontLibrary::SourceHas(f.regular, cp)) return true;
  return false;
}

// An index out of range falls back to the first face, and the synthetic bits become part of the
// sized face's identity in FontLibrary.
SizedFace* Font::Face(int index, int pixelSize, FontStyle style) const {
  if (faces_.empty()) return nullptr;
  if (index < 0 || size_t(index) >= faces_.size()) index = 0;
  int synthetic = 0;
  int source = SourceFor(index, style, &synthetic);
  return FontLibrary::Face(source, pixelSize, synthetic);
}

}  // namespace engine
