#pragma once
// What the game asks of the device: the system language, the screen, and opening links.
//
// The language comes from the locale environment (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG:
// the first one set wins) unless the driver's --lang overrode it.
//
// OpenURL opens http, https and mailto links with xdg-open, started directly with an argument
// vector (never through a shell), without waiting for it; the child is reaped when it ends.
// Anything else (file:, javascript:, URLs with spaces or control characters) is refused with a
// log line. Headless, nothing is started: the link is only recorded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
  English,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  French,
  German,
  Unknown,
};

class System {
 public:
  static constexpr size_t kMaxUrlLength = 4096;

  static SystemLanguage Language();
  // The language of a locale name: "zh_CN.UTF-8" -> ChineseSimplified, "zh_TW" / "zh_HK" /
  // "zh-Hant" -> ChineseTraditional, "ja_JP" -> Japanese, "C" / "POSIX" -> English, ...
  static SystemLanguage LanguageFromLocale(std::string_view locale);
  // A locale name or a language name ("English", "ChineseTraditional", case ignored); nothing
  // when it names no supported language.
  static std::optional<SystemLanguage> ParseLanguage(std::string_view name);
  static const char* LanguageName(SystemLanguage language);
  static void SetLanguageOverride(SystemLanguage language);
  static void ClearLanguageOverride();

  // The device screen in pixels and its density (dots per inch).
  static int screenWidth();
  static int screenHeight();
  static float dpi();
  static void SetScreenSize(int width, int height);
  static void SetDpi(float dpi);

  // True when the link was accepted (opened, or recorded when headless).
  static bool OpenURL(std::string_view url);
  // Whether a link is one OpenURL accepts.
  static bool IsOpenableURL(std::string_view url);
  static void SetHeadless(bool headless);
  static bool headless();
  // Links accepted since the last call, oldest first.
  static std::vector<std::string> TakeOpenedURLs();

  // Back to the defaults: no override, 540 x 960 at 96 dpi, not headless, nothing recorded.
  static void Reset();
};

}  // namespace engine
