// Prefs: typed values and defaults, persistence across processes, a writer killed with SIGKILL,
// damaged files moved aside, unwritable folders and a disk that fills up mid-run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

using engine::Log;
using engine::LogLevel;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Runs `body` in a forked child and returns its exit status (0..255), or -1 when it died.
// The store must be closed before forking: an SQLite connection must not cross a fork.
int RunChild(const std::function<int()>& body) {
  Prefs::Close();
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child run at process start (before main), for the lazy-open test: it needs a process whose
// store was never opened, which a fork of the test process is not.
[[maybe_unused]] const bool kLazyChild = [] {
  if (!std::getenv("FRUVELLE_PREFS_LAZY_CHILD")) return false;
  Log::SetEcho(false);
  Prefs::SetInt("lazy", 42);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  bool ok = xdg && Prefs::FilePath() == std::string(xdg) + "/fruvelle/prefs.sqlite" &&
            Prefs::GetInt("lazy", 0) == 42 && Log::TakeLines().empty();
  _exit(ok ? 0 : 1);
}();

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/fruvelle-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    dir_ = root_ / "store";
    // Nothing in these tests may reach the real user folder, even through a lazy open.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    Log::SetEcho(false);
    Log::Clear();
    ASSERT_TRUE(Prefs::Open(dir_.string()));
    ASSERT_TRUE(Log::TakeLines().empty());
  }
  void TearDown() override {
    Prefs::Close();
    Log::Clear();
    Log::SetEcho(true);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_.string()));
  }
  fs::path File() const { return dir_ / "prefs.sqlite"; }

  fs::path root_;
  fs::path dir_;
};

const std::string kOddStrings[] = {
    "",
    "it's \"quoted\"",
    "x'); DROP TABLE prefs; --",
    "Größe 日本語 한국어 🍬",
    std::string("nul\0inside", 10),
    std::string(100000, 'z'),
    "%s %d \\n ?1 :a @b",
};

TEST_F(PrefsTest, TypedValuesRoundTripAndPersist) {
  const int ints[] = {0, -1, 1, INT_MIN, INT_MAX, 1800};
  const float floats[] = {0.0f, -0.0f, 0.1f, -3.5e-38f, FLT_MAX, FLT_MIN, INFINITY, 1.0f / 3};
  auto write = [&] {
    for (size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
      Prefs::SetFloat("float" + std::to_string(i), floats[i]);
    Prefs::SetFloat("nan", NAN);
    for (size_t i = 0; i < std::size(kOddStrings); ++i) {
      Prefs::SetString("text" + std::to_string(i), kOddStrings[i]);
      Prefs::SetString(kOddStrings[i], "under an odd key " + std::to_string(i));
    }
  };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (size_t i = 0; i < std::size(ints); ++i)
      EXPECT_EQ(Prefs::GetInt("int" + std::to_string(i), 12345), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
      float v = Prefs::GetFloat("float" + std::to_string(i), 12345.0f);
      EXPECT_EQ(std::memcmp(&v, &floats[i], sizeof v), 0) << v << " vs " << floats[i];
    }
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
    for (size_t i = 0; i < std::size(kOddStrings); ++i) {
      EXPECT_EQ(Prefs::GetString("text" + std::to_string(i), "default"), kOddStrings[i]);
      EXPECT_EQ(Prefs::GetString(kOddStrings[i], "default"),
                "under an odd key " + std::to_string(i));
    }
  };
  write();
  check("same run");
  Reopen();
  check("after reopening");
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsTest, MissingKeysAnswerTheDefaultAndReadsCreateNothing) {
  EXPECT_EQ(Prefs::GetInt("DB_LoveCount", 5), 5);
  EXPECT_EQ(Prefs::GetInt("DB_LoveCount"), 0);
  EXPECT_EQ(Prefs::GetFloat("db_MoneyLog", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("DB_language", "English"), "English");
  EXPECT_EQ(Prefs::GetString("DB_language"), "");
  EXPECT_FALSE(Prefs::HasKey("DB_LoveCount"));
  EXPECT_FALSE(Prefs::HasKey("DB_language"));
  EXPECT_TRUE(Prefs::Dump().empty());
  Reopen();
  EXPECT_TRUE(Prefs::Dump().empty());
}

TEST_F(PrefsTest, AKeyReadWithAnotherTypeAnswersTheDefault) {
  Prefs::SetInt("i", 5);
  Prefs::SetFloat("f", 2.0f);
  Prefs::SetString("s", "12");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  for (Case c : {Case{"i", 5, -1.0f, "d"}, Case{"f", -1, 2.0f, "d"}, Case{"s", -1, -1.0f, "12"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(Prefs::GetString(c.key, "d"), c.asString);
    EXPECT_TRUE(Prefs::HasKey(c.key));
  }
  // Writing another type replaces value and type.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i"), "now text");
  Prefs::SetInt("i", 7);
  EXPECT_EQ(Prefs::GetInt("i", -1), 7);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
  Prefs::SetInt("a", 1);
  Prefs::SetString("b", "x");
  Prefs::SetFloat("c", 0.5f);
  Prefs::DeleteKey("b");
  Prefs::DeleteKey("never written");
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetString("b", "gone"), "gone");
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::Dump().empty());
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  Prefs::SetInt("after", 3);  // the store takes writes after a wipe
  Reopen();
  ASSERT_EQ(Prefs::Dump().size(), 1u);
  EXPECT_EQ(Prefs::GetInt("after"), 3);
  Prefs::Save();  // a no-op, everything is committed already
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsTest, DumpListsEveryEntrySortedByKeyBytes) {
  Prefs::SetString("\xC3\xA4rger", "umlaut sorts after ASCII");
  Prefs::SetInt("b", 42);
  Prefs::SetFloat("a", 0.1f);
  Prefs::SetInt("C", -7);
  Prefs::SetFloat("a2", NAN);
  Prefs::SetString("e", "");
  std::vector<Prefs::Entry> all = Prefs::Dump();
  std::vector<std::string> rows;
  for (const auto& e : all) rows.push_back(e.key + " " + Prefs::TypeName(e.type) + " " + e.value);
  EXPECT_EQ(rows, (std::vector<std::string>{"C int -7", "a float 0.1", "a2 float nan", "b int 42",
                                            "e string ",
                                            "\xC3\xA4rger string umlaut sorts after ASCII"}));
}

// Another connection to the file, as a second process would have: the file runs in WAL mode
// and sees every write as soon as the call returns (each write is its own commit), while reads
// add nothing.
TEST_F(PrefsTest, TheFileIsInWalModeAndEachWriteIsCommittedOnReturn) {
  Prefs::SetInt("DB_gold", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto query = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  };
  EXPECT_EQ(query("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(query("SELECT value FROM prefs WHERE key = 'DB_gold'"), "1");
  Prefs::SetInt("DB_gold", 2);
  EXPECT_EQ(query("SELECT value FROM prefs WHERE key = 'DB_gold'"), "2");
  Prefs::SetString("DB_language", "German");
  EXPECT_EQ(query("SELECT value FROM prefs WHERE key = 'DB_language'"), "German");
  EXPECT_EQ(Prefs::GetInt("DB_missing", 5), 5);
  EXPECT_EQ(Prefs::GetString("DB_missing2", "x"), "x");
  EXPECT_EQ(query("SELECT count(*) FROM prefs"), "2");
  Prefs::DeleteAll();
  EXPECT_EQ(query("SELECT count(*) FROM prefs"), "0");
  sqlite3_close(db);
}

TEST_F(PrefsTest, ValuesPersistAcrossProcesses) {
  Prefs::SetInt("DB_iNowPassLevelID", 12);
  Prefs::SetString("DB_language", "German");
  // A second process sees what this one wrote, writes its own and ends without closing.
  int child = RunChild([&] {
    Prefs::Open(dir_.string());
    int bad = 0;
    if (Prefs::GetInt("DB_iNowPassLevelID") != 12) bad |= 1;
    if (Prefs::GetString("DB_language") != "German") bad |= 2;
    Prefs::SetInt("db_gold", 250);
    Prefs::SetFloat("db_MoneyLog", 4.99f);
    Prefs::SetString("DB_Skill_Count_Time_1", "1700000000,1700003600");
    Prefs::DeleteKey("DB_language");
    return bad;
  });
  ASSERT_EQ(child, 0);
  ASSERT_TRUE(Prefs::Open(dir_.string()));
  EXPECT_EQ(Prefs::GetInt("db_gold"), 250);
  EXPECT_EQ(Prefs::GetFloat("db_MoneyLog"), 4.99f);
  EXPECT_EQ(Prefs::GetString("DB_Skill_Count_Time_1"), "1700000000,1700003600");
  EXPECT_FALSE(Prefs::HasKey("DB_language"));
  EXPECT_EQ(Prefs::GetInt("DB_iNowPassLevelID"), 12);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsTest, FirstUseOpensTheDefaultFolderLazily) {
  Prefs::Close();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("FRUVELLE_PREFS_LAZY_CHILD", "1", 1);
    execl("/proc/self/exe", "lazy-child", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(root_ / "xdg" / "fruvelle" / "prefs.sqlite"));
}

TEST(PrefsDefaultDirectory, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  for (Case c :
       {Case{"/data/x", "/home/p", "/data/x/fruvelle"},
        Case{nullptr, "/home/p", "/home/p/.local/share/fruvelle"},
        Case{"relative/dir", "/home/p", "/home/p/.local/share/fruvelle"},
        Case{"", "/home/p", "/home/p/.local/share/fruvelle"}, Case{nullptr, nullptr, ""}}) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(Prefs::DefaultDirectory(), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// A writer reports each write that returned through a pipe and is killed mid-stream; every
// reported write must be in the store afterwards, and the store must open cleanly.
TEST_F(PrefsTest, AKilledWriterLosesNothingThatReturned) {
  for (int killAfter : {1, 60, 700}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reports");
    Prefs::DeleteAll();
    Prefs::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      Prefs::Open(dir_.string());
      for (int32_t i = 0; i < 1000000; ++i) {
        Prefs::SetInt("k" + std::to_string(i), i);
        Prefs::SetString("s" + std::to_string(i), std::string(static_cast<size_t>(i % 3000), 'x'));
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(2);
    }
    close(fds[1]);
    int32_t last = -1, got;
    int reports = 0;
    while (reports < killAfter && read(fds[0], &got, sizeof got) == sizeof got) {
      last = got;
      ++reports;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;  // reports already sent
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
    ASSERT_GE(last, killAfter - 1);

    ASSERT_TRUE(Prefs::Open(dir_.string()));
    EXPECT_TRUE(Log::TakeLines().empty()) << "the store did not open cleanly";
    for (int32_t i = 0; i <= last; ++i) {
      ASSERT_EQ(Prefs::GetInt("k" + std::to_string(i), -1), i) << "lost write " << i;
      ASSERT_EQ(Prefs::GetString("s" + std::to_string(i), "lost").size(),
                static_cast<size_t>(i % 3000))
          << "lost write " << i;
    }
  }
}

// ---- damaged files -----------------------------------------------------------------------

// Builds a sound store with enough rows to span many pages, then closes it.
void FillStore(const fs::path& dir, int rows) {
  Prefs::Open(dir.string());
  for (int i = 0; i < rows; ++i)
    Prefs::SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  Prefs::Close();
}

void MakeSqlite(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& file)> make;
  bool withWal = false;
};

const DamageCase kDamageCases[] = {
    {"GarbageFile",
     [](const fs::path&, const fs::path& file) {
       std::string junk;
       for (int i = 0; i < 200; ++i) junk += "this is not a database, line " + std::to_string(i);
       WriteFile(file, junk);
     }},
    {"GarbageFileWithWal",
     [](const fs::path& dir, const fs::path& file) {
       WriteFile(file, std::string(3000, '\x7f'));
       WriteFile(dir / "prefs.sqlite-wal", std::string(5000, 'w'));
     },
     true},
    {"CorruptHeader",
     [](const fs::path& dir, const fs::path& file) {
       FillStore(dir, 300);
       std::string bytes = ReadFile(file);
       bytes.replace(0, 16, "SQLite format 9", 16);
       WriteFile(file, bytes);
     }},
    {"BadPageSize",
     [](const fs::path& dir, const fs::path& file) {
       FillStore(dir, 300);
       std::string bytes = ReadFile(file);
       bytes[16] = 0x12;  // page size 0x1203: not a power of two
       bytes[17] = 0x03;
       WriteFile(file, bytes);
     }},
    {"TruncatedDatabase",
     [](const fs::path& dir, const fs::path& file) {
       FillStore(dir, 2000);
       std::string bytes = ReadFile(file);
       WriteFile(file, bytes.substr(0, bytes.size() / 3 + 100));
     }},
    {"TornPagesFailQuickCheck",
     [](const fs::path& dir, const fs::path& file) {
       FillStore(dir, 2000);
       std::string bytes = ReadFile(file);
       for (size_t at = 4096 * 3; at + 4096 < bytes.size(); at += 4096 * 7)
         for (size_t k = 0; k < 4096; k += 2) bytes[at + k] = static_cast<char>(k * 31 + 7);
       WriteFile(file, bytes);
     }},
    // Killed mid-run (the WAL holds the last writes), then pages of the file torn: the WAL must
    // go along untouched, not be replayed into the damaged file or deleted.
    {"TornPagesWithLiveWal",
     [](const fs::path& dir, const fs::path& file) {
       FillStore(dir, 2000);
       if (RunChild([&] {
             Prefs::Open(dir.string());
             for (int i = 0; i < 20; ++i) Prefs::SetInt("late" + std::to_string(i), i);
             return 0;
           }) != 0)
         FAIL() << "writer failed";
       ASSERT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
       std::string bytes = ReadFile(file);
       for (size_t at = 4096 * 3; at + 4096 < bytes.size(); at += 4096 * 7)
         for (size_t k = 0; k < 4096; k += 2) bytes[at + k] = static_cast<char>(k * 31 + 7);
       WriteFile(file, bytes);
     },
     true},
    {"EmptyFileNextToWal",
     [](const fs::path& dir, const fs::path& file) {
       WriteFile(file, "");
       WriteFile(dir / "prefs.sqlite-wal", std::string(8000, '\x01'));
     },
     true},
    {"OtherProgramsDatabase",
     [](const fs::path&, const fs::path& file) {
       MakeSqlite(file,
                  "CREATE TABLE scores (id INTEGER, points INTEGER);"
                  "INSERT INTO scores VALUES (1, 100);");
     }},
    {"OurIdWrongColumns",
     [](const fs::path&, const fs::path& file) {
       MakeSqlite(file,
                  "CREATE TABLE prefs (k TEXT, v TEXT); PRAGMA application_id = 1179801942;"
                  "PRAGMA user_version = 1;");
     }},
    {"UnknownVersion",
     [](const fs::path& dir, const fs::path& file) {
       FillStore(dir, 3);
       MakeSqlite(file, "PRAGMA user_version = 99;");
     }},
};

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(PrefsDamageTest, DamagedFileIsMovedAsideAndPlayGoesOnWithAFreshStore) {
  Prefs::Close();
  for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
    fs::remove(dir_ / name);
  GetParam().make(dir_, File());
  Log::Clear();
  const std::string original = ReadFile(File());
  const std::string originalWal = GetParam().withWal ? ReadFile(dir_ / "prefs.sqlite-wal") : "";

  EXPECT_TRUE(Prefs::Open(dir_.string()));

  // Moved aside, byte for byte, with its WAL.
  std::vector<fs::path> moved = FilesStartingWith(dir_, "prefs.sqlite.damaged-");
  std::vector<fs::path> mains;
  for (const auto& p : moved)
    if (p.string().find("-wal") == std::string::npos &&
        p.string().find("-shm") == std::string::npos)
      mains.push_back(p);
  ASSERT_EQ(mains.size(), 1u);
  EXPECT_EQ(ReadFile(mains[0]), original);
  if (GetParam().withWal) {
    EXPECT_EQ(ReadFile(mains[0].string() + "-wal"), originalWal);
  } else {
    // Nothing the inspection itself made (an empty WAL, an index) is passed off as kept data.
    EXPECT_EQ(moved, mains);
  }

  // One error line naming the file and where it went.
  std::vector<engine::LogLine> lines = Log::TakeEntries();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find(File().string()), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(mains[0].string()), std::string::npos) << lines[0].text;

  // A fresh, working, persistent store.
  EXPECT_TRUE(Prefs::IsPersistent());
  EXPECT_TRUE(Prefs::Dump().empty());
  Prefs::SetInt("db_gold", 10);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("db_gold"), 10);
  EXPECT_TRUE(Log::TakeLines().empty()) << "the fresh store was taken for damaged";
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, RepeatedDamageKeepsEveryMovedFile) {
  std::vector<std::string> written;
  for (int round = 0; round < 3; ++round) {  // within one second: the names must not collide
    Prefs::Close();
    written.push_back("garbage round " + std::to_string(round) + std::string(600, '#'));
    WriteFile(File(), written.back());
    Prefs::Open(dir_.string());
  }
  std::vector<std::string> kept;
  for (const auto& p : FilesStartingWith(dir_, "prefs.sqlite.damaged-"))
    kept.push_back(ReadFile(p));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, written);
  EXPECT_EQ(Log::TakeLines().size(), 3u);
}

TEST_F(PrefsTest, AFolderThatCannotBeUsedFallsBackToMemory) {
  WriteFile(root_ / "plainfile", "x");
  fs::create_directories(root_ / "blocked" / "prefs.sqlite");  // a folder where the file goes
  struct Case {
    fs::path dir;
    std::string named;
  };
  for (const Case& c : {Case{root_ / "plainfile" / "sub", (root_ / "plainfile" / "sub").string()},
                        Case{root_ / "blocked", (root_ / "blocked" / "prefs.sqlite").string()}}) {
    SCOPED_TRACE(c.dir.string());
    EXPECT_FALSE(Prefs::Open(c.dir.string()));
    std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_EQ(Prefs::FilePath(), "");
    Prefs::SetInt("DB_LoveCount", 4);
    Prefs::SetString("DB_language", "Korean");
    EXPECT_EQ(Prefs::GetInt("DB_LoveCount"), 4);
    EXPECT_EQ(Prefs::GetString("DB_language"), "Korean");
    EXPECT_TRUE(Log::TakeLines().empty());
  }
  EXPECT_TRUE(fs::is_directory(root_ / "blocked" / "prefs.sqlite"));  // left alone
}

// The disk fills up mid-run (file size limit in a child): one error line, the run goes on in
// memory with every value, and the file keeps everything that was committed before.
TEST_F(PrefsTest, ADiskThatFillsUpMidRunKeepsPlayInMemory) {
  int child = RunChild([&] {
    Prefs::Open(dir_.string());
    Prefs::SetInt("before", 1);
    Log::TakeLines();
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    for (int i = 0; i < 40; ++i)
      Prefs::SetString("big" + std::to_string(i),
                       std::string(64 * 1024, static_cast<char>('A' + i)));
    Prefs::SetInt("after", 2);
    int bad = 0;
    if (Prefs::IsPersistent()) bad |= 1;
    if (Log::TakeLines().size() != 1) bad |= 2;
    if (Prefs::GetInt("before") != 1 || Prefs::GetInt("after") != 2) bad |= 4;
    for (int i = 0; i < 40; ++i)
      if (Prefs::GetString("big" + std::to_string(i)) !=
          std::string(64 * 1024, static_cast<char>('A' + i)))
        bad |= 8;
    return bad;
  });
  ASSERT_EQ(child, 0);
  ASSERT_TRUE(Prefs::Open(dir_.string()));
  EXPECT_TRUE(Log::TakeLines().empty()) << "the failed writes damaged the file";
  EXPECT_EQ(Prefs::GetInt("before"), 1);
  EXPECT_FALSE(Prefs::HasKey("after"));
  int kept = 0;
  for (int i = 0; i < 40; ++i) {
    std::string v = Prefs::GetString("big" + std::to_string(i), "missing");
    if (v == "missing") continue;
    EXPECT_EQ(v, std::string(64 * 1024, static_cast<char>('A' + i)));
    ++kept;
  }
  EXPECT_LT(kept, 40);
}

TEST_F(PrefsTest, InMemoryStoreStartsEmptyAndWorks) {
  Prefs::SetInt("on disk", 1);
  Prefs::OpenInMemory();
  EXPECT_FALSE(Prefs::IsPersistent());
  EXPECT_FALSE(Prefs::HasKey("on disk"));
  Prefs::SetFloat("f", 1.5f);
  EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
  EXPECT_TRUE(Log::TakeLines().empty());
  Reopen();
  EXPECT_EQ(Prefs::GetInt("on disk"), 1);
  EXPECT_FALSE(Prefs::HasKey("f"));
}

// Another process holds the store locked past the busy timeout: the writes are not reported as
// stored (PendingWrites), reads see them, and they reach the file, in order, once it is free.
TEST_F(PrefsTest, WritesThatMeetALockWaitAndReachTheFileWhenItLifts) {
  Prefs::SetInt("before", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Prefs::SetInt("during", 2);
  Prefs::SetString("text", "kept");
  Prefs::DeleteKey("before");
  EXPECT_EQ(Prefs::PendingWrites(), 3u);
  EXPECT_EQ(Prefs::GetInt("during"), 2);
  EXPECT_EQ(Prefs::GetString("text"), "kept");
  EXPECT_FALSE(Prefs::HasKey("before"));
  EXPECT_EQ(Prefs::Dump().size(), 2u);
  std::vector<std::string> lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("is locked by another process"), std::string::npos) << lines[0];

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  for (int i = 0; i < 50 && Prefs::PendingWrites() > 0; ++i) usleep(20000);
  EXPECT_EQ(Prefs::PendingWrites(), 0u);
  Prefs::SetInt("after", 3);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("during"), 2);
  EXPECT_EQ(Prefs::GetString("text"), "kept");
  EXPECT_FALSE(Prefs::HasKey("before"));
  EXPECT_EQ(Prefs::GetInt("after"), 3);
}

// A store held for this process alone keeps every value, shuts other connections out while it
// is open (so none can change it behind the process's back), and leaves the file as a shared
// open would once it is closed; a lazy reopen holds it the same way.
TEST_F(PrefsTest, AStoreHeldForThisProcessKeepsOthersOutUntilItIsClosed) {
  Prefs::SetInt("shared", 1);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_.string(), Prefs::Sharing::ThisProcessOnly));
  EXPECT_EQ(Prefs::GetInt("shared"), 1);
  Prefs::SetInt("mine", 2);
  Prefs::SetString("text", "kept");
  EXPECT_EQ(Prefs::PendingWrites(), 0u);

  auto othersRead = [&](int& value) {
    sqlite3* other = nullptr;
    EXPECT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'mine'", -1, &stmt,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
    return rc & 0xff;
  };
  int seen = 0;
  EXPECT_EQ(othersRead(seen), SQLITE_BUSY);
  Prefs::Close();
  EXPECT_EQ(othersRead(seen), SQLITE_ROW);
  EXPECT_EQ(seen, 2);

  // The first use after a close opens the folder again, held as before.
  EXPECT_EQ(Prefs::GetString("text"), "kept");
  Prefs::SetInt("mine", 3);
  EXPECT_EQ(othersRead(seen), SQLITE_BUSY);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("mine"), 3);
  EXPECT_EQ(Prefs::GetInt("shared"), 1);
  EXPECT_EQ(othersRead(seen), SQLITE_ROW);
  EXPECT_TRUE(Log::TakeLines().empty());
}

// A data folder that cannot be written (here: a user without write rights to it) still gives
// the player's saved values, with one line that progress cannot be saved.
TEST_F(PrefsTest, AReadOnlyFolderGivesTheSavedValuesAndOneLine) {
  Prefs::SetInt("DB_LoveCount", 4);
  Prefs::SetString("DB_language", "Korean");
  Prefs::Close();
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere: its child becomes "nobody"; another user's folder is made read-only.
  const bool root = getuid() == 0;
  if (!root) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(File(), fs::perms::owner_read);
  }
  int child = RunChild([&] {
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 20;
    Log::Clear();
    int bad = 0;
    if (Prefs::Open(dir_.string())) bad |= 1;
    std::vector<std::string> lines = Log::TakeLines();
    if (lines.size() != 1 || lines[0].find("progress cannot be saved") == std::string::npos)
      bad |= 2;
    if (Prefs::GetInt("DB_LoveCount") != 4 || Prefs::GetString("DB_language") != "Korean") bad |= 4;
    Prefs::SetInt("DB_LoveCount", 5);  // play goes on in memory
    if (Prefs::GetInt("DB_LoveCount") != 5) bad |= 8;
    return bad;
  });
  if (!root) {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  }
  ASSERT_EQ(child, 0);
  ASSERT_TRUE(Prefs::Open(dir_.string()));
  EXPECT_EQ(Prefs::GetInt("DB_LoveCount"), 4);  // the file kept what it had
}

}  // namespace
