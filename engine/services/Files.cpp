/*
 * Chooses the data folder and reads, writes and deletes files in it or at any other path. Failures
 * come back as false with an optional message, built by Fail, rather than as log lines.
 * WriteAtomic fills a temporary file beside the target and renames it into place, so a reader sees
 * either the old content or the new. The only shared state is the chosen folder, guarded by a
 * mutex, and the atomic counter behind the temporary names.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace engine {
namespace fs = std::filesystem;

namespace {

struct State {
  std::mutex mutex;
  std::string dataDir;
  // While false, DataDir works out the default from the environment on each call; SetDataDir with
  // an empty text returns to that.
  bool chosen = false;
};

State& S() {
  static State s;
  return s;
}

// Returns false so that a caller can report and leave in one statement; a null error pointer drops
// the text.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

std::string Reason(int err) {
  return std::strerror(err);
}

// Writes everything, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view data, int* err) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    // A write may take only part of the data, so the next round continues after the bytes already
    // accepted.
    p += n;
    left -= size_t(n);
  }
  return true;
}

// Makes a name part from the process id and 12 hex digits, the low 48 bits of a counter mixed with
// a random salt. XOR with a fixed salt keeps different counts different, so threads of one process
// do not share a name, and the salt separates runs that get the same process id.
std::string TempSuffix() {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t salt = [] {
    std::random_device rd;
    return (uint64_t(rd()) << 32) ^ rd();
  }();
  uint64_t n = counter.fetch_add(1) ^ salt;
  static const char kHex[] = "0123456789abcdef";
  std::string out = ".tmp-" + std::to_string(::getpid()) + "-";
  for (int i = 0; i < 12; ++i) out.push_back(kHex[(n >> (4 * i)) & 15]);
  return out;
}

}  // namespace

std::string Files::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "fruvelle").string();  // relative: ignored
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / "fruvelle").string();
  // With neither variable usable there is no folder, and DataPath then returns the bare name,
  // which is relative to the working directory.
  return "";
}

std::string Files::DataDir() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    if (s.chosen) return s.dataDir;
  }
  return DefaultDataDir();
}

void Files::SetDataDir(std::string_view dir) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.dataDir = std::string(dir);
  s.chosen = !dir.empty();
}

std::string Files::DataPath(std::string_view name) {
  std::string dir = DataDir();
  if (dir.empty()) return std::string(name);
  // Joining follows std::filesystem: "/data" and "a.json" give "/data/a.json", but an absolute
  // name replaces the folder altogether.
  return (fs::path(dir) / fs::path(name)).string();
}

bool Files::WriteAtomic(const std::string& path, std::string_view data, std::string* error) {
  if (path.empty()) return Fail(error, "cannot write a file without a name");
  // The system calls take C strings and would stop at the NUL, acting on a shorter name than the
  // one given.
  if (path.find('\0') != std::string::npos) return Fail(error, "file name contains a NUL byte");
  fs::path target(path);
  if (!target.has_filename() || target.filename() == "." || target.filename() == "..")
    return Fail(error, "cannot write " + path + ": not a file name");
  // Kept in the target's own folder because rename cannot move a file across file systems.
  const std::string temp = path + TempSuffix();

  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    // O_EXCL makes the open fail rather than reuse an existing file. Mode 0600 passes to the
    // target with the rename, whatever mode the old file had. A second attempt follows only an
    // interrupted call.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno != EINTR) break;
  }
  if (fd < 0) return Fail(error, "cannot write " + path + ": " + Reason(errno));

  int err = 0;
  bool ok = WriteAll(fd, data, &err);
  // The content must reach the disk before the rename; otherwise a crash could leave the new name
  // on incomplete data.
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  // The descriptor is closed in every case, but a close error is recorded only when no earlier one
  // would be overwritten.
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot write " + path + ": " + Reason(err));
  }
  // Make the rename itself durable. Failing here loses nothing that a reader can see.
  fs::path dir = target.parent_path();
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool Files::Read(const std::string& path, std::string* out, std::string* error, size_t maxBytes) {
  if (path.empty()) return Fail(error, "cannot read a file without a name");
  // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail(error, "cannot read " + path + ": " + Reason(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may change errno.
    int e = errno;
    ::close(fd);
    return Fail(error, "cannot read " + path + ": " + Reason(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(error, "cannot read " + path + ": not a regular file");
  }
  // Refuses an oversized file before reading it. A file of exactly maxBytes is accepted.
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    return Fail(error,
                "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string data;
  // The size is only a hint for the reservation; the loop reads until the end of the file,
  // whatever size was reported.
  data.reserve(size_t(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return Fail(error, "cannot read " + path + ": " + Reason(e));
    }
    if (n == 0) break;
    if (data.size() + size_t(n) > maxBytes) {  // the file grew while we read it
      ::close(fd);
      return Fail(error,
                  "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
    }
    data.append(buffer, size_t(n));
  }
  ::close(fd);
  // Assigned only after a complete read, so a failure leaves the caller's string as it was.
  if (out) *out = std::move(data);
  return true;
}

bool Files::Exists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  // Follows symbolic links, so a dangling link counts as absent, as does a path that stat cannot
  // reach for lack of permission.
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsDirectory(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::Delete(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "cannot delete a file without a name");
  // A file that is already gone counts as deleted, so the call can be repeated.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return Fail(error, "cannot delete " + path + ": " + Reason(errno));
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "cannot create a folder without a name");
  std::error_code ec;
  fs::create_directories(path, ec);
  // The outcome is judged by whether the folder is there now, not by the error code, so a folder
  // that existed already or was made meanwhile by another process is a success.
  if (IsDirectory(path)) return true;
  return Fail(error, "cannot create the folder " + path + ": " +
                         (ec ? ec.message() : std::string("a file is in the way")));
}

}  // namespace engine
