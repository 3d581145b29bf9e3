#pragma once
// UTF-8 text as code points and back. Decoding never fails: every ill-formed sequence (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, a sequence cut short)
// becomes one U+FFFD for each maximal invalid part, as the Unicode standard recommends.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct Utf8 {
  static constexpr char32_t kReplacement = 0xFFFD;

  static std::u32string Decode(std::string_view text);
  // Appends the UTF-8 form of `cp` (invalid code points append U+FFFD).
  static void Append(std::string& out, char32_t cp);
  static std::string Encode(std::u32string_view text);

  // Decodes one code point at `pos` and returns the position after it (always > pos while
  // pos < text.size()).
  static size_t Next(std::string_view text, size_t pos, char32_t* cp);
  // The start of the code point before `pos` (0 at the start).
  static size_t Previous(std::string_view text, size_t pos);
  // Number of code points (each invalid part counts as one).
  static size_t Length(std::string_view text);
};

}  // namespace engine
