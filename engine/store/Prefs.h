#pragma once
// The player's persistent key-value store: 32-bit ints, floats and UTF-8 texts under text keys,
// in one SQLite file ("prefs.sqlite" in $XDG_DATA_HOME/fruvelle/, or ~/.local/share/fruvelle/).
//
// - A missing key, or a key stored with another type, reads as the caller's default; reads never
//   create keys.
// - Every write is committed before it returns, so a killed process loses nothing that was
//   written (see Prefs.cpp for the durability choice). Save() exists for callers that want to
//   say so; it does nothing.
// - A file locked by another process past the busy timeout keeps the writes waiting in memory
//   (one error line) until the lock lifts; PendingWrites() says how many are not stored yet.
// - A file that can be read but not written (a read-only folder) is read into memory, with one
//   error line that progress cannot be saved.
// - A damaged file is moved aside next to it ("prefs.sqlite.damaged-<unix time>", kept), one
//   error line is logged, and play goes on with a fresh store. When the folder cannot be written
//   at all, or the disk fails later, the store lives on in memory, again with one error line.
//
// The first use opens the default folder unless Open chose another one. All functions are safe
// to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
 public:
  enum class Type { Int = 1, Float = 2, String = 3 };

  struct Entry {
    std::string key;
    Type type = Type::Int;
    std::string value;  // the value as text (floats in shortest round-trip form)
  };

  // Who may use the file while it is open: other processes of ours too (the game), or this
  // process alone (a short-lived tool run on a folder of its own), which then takes no file
  // lock per read or write.
  enum class Sharing { WithOtherProcesses, ThisProcessOnly };
  // Opens (creating it if needed) the store in `directory` ("" = the default folder); closes the
  // store that was open. Returns true when the store is on disk, false when it fell back to
  // memory. The sharing holds for later reopens of the same folder too.
  static bool Open(const std::string& directory, Sharing sharing = Sharing::WithOtherProcesses);
  // A fresh store that lives in memory only (tests of other subsystems, tools).
  static void OpenInMemory();
  // Closes the store. The next use reopens the folder last given to Open (or the default one).
  static void Close();
  static bool IsOpen();

  // "$XDG_DATA_HOME/fruvelle" or "$HOME/.local/share/fruvelle"; "" when neither is known.
  static std::string DefaultDirectory();
  // The file in use; "" while the store is in memory or closed.
  static std::string FilePath();
  static bool IsPersistent();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // Every entry, sorted by key (byte order).
  static std::vector<Entry> Dump();

  // Writes that are not in the file yet: another process held it locked past the busy timeout.
  // Reads see them; they are saved, in order, once the lock lifts (looked for at every use, a
  // few times a second, and at Close). 0 when everything written is stored.
  static size_t PendingWrites();

  static const char* TypeName(Type type);  // "int", "float", "string"
};

}  // namespace engine
