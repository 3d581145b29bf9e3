#pragma once
// A font asset by resource path ("Fonts/DejaVuSans"): a chain of font files. A glyph comes from
// the first file of the chain that has it, so a label in a Latin font still shows Chinese,
// Japanese and Korean characters (SDL_ttf itself has no fallback).
//
// What a path names, in this order:
//   - a font file "<path>.ttf", ".ttc" (face 0) or ".otf" under an asset root: that file first,
//     then the default chain (DejaVu Sans, then WenQuanYi Micro Hei);
//   - a font definition "<path>.json": {"faces": ["Fonts/wqy-microhei", "Fonts/DejaVuSans"]},
//     font resource paths in chain order (WenQuanYi first suits Chinese labels);
//   - "Fonts/<name>" of a font the system has installed in the usual Debian folders (the
//     build's asset folder normally holds copies of them).
// Bold: a file "<name>-Bold" next to a face is its bold form (DejaVuSans-Bold); faces without
// one are emboldened by the renderer. Italic is always slanted by the renderer.
//
// Fonts are kept by path for the whole run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SizedFace;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
 public:
  static constexpr std::string_view kDefaultPath = "Fonts/DejaVuSans";

  // Throws ResourceError naming the path when nothing of the font can be found.
  static std::shared_ptr<Font> Load(std::string_view path);
  // Null, and nothing logged, when the font does not exist.
  static std::shared_ptr<Font> TryLoad(std::string_view path);
  // DejaVu Sans then WenQuanYi Micro Hei; never null (a font without faces draws nothing and
  // logs one error).
  static std::shared_ptr<Font> Default();
  // A chain of font files given in code (resource paths or file names), for tools and tests.
  static std::shared_ptr<Font> FromFiles(std::string name, const std::vector<std::string>& files);

  const std::string& resourcePath() const { return path_; }
  size_t faceCount() const { return faces_.size(); }
  const std::string& faceFile(size_t index) const;

  // The index of the face that draws `cp` in `style`: the first in the chain that has it, or
  // 0 when none has it (the primary face's missing-glyph box).
  int FaceFor(char32_t cp, FontStyle style) const;
  // Whether some face of the chain has `cp`.
  bool HasGlyph(char32_t cp) const;
  // Face `index` of the chain at a pixel size; null when the font has no faces.
  SizedFace* Face(int index, int pixelSize, FontStyle style) const;

  Font(std::string path, std::vector<std::string> files);

 private:
  struct FaceFiles {
    int regular = -1;  // FontLibrary sources
    int bold = -1;     // -1: embolden the regular face
  };
  int SourceFor(int index, FontStyle style, int* syntheticStyle) const;

  std::string path_;
  std::vector<FaceFiles> faces_;
};

}  // namespace engine
