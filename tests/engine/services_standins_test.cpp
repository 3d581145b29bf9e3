// The phone-service stand-ins: Http (against a server on 127.0.0.1 started here), Files,
// System (language, links), NativeBridge, Ads, Purchases (receipts), Notifications, SHA-256.

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Notifications.h"
#include "engine/services/Purchases.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Sha256.h"
#include "engine/services/System.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Drives the local service layer and checks what callbacks, listeners, files and the log receive.
// Http answers, bridge messages, videos and purchases follow one path: a call queues work, a
// headless frame is stepped, and the result is handed over in the service step at the end of that
// frame, after destroyed objects are gone. The services keep global state, so the ServiceTest
// fixture resets them around its tests. Some tests use real peers, such as a socket server on its
// own thread or a child process; their progress is not tied to frames, so WaitFor polls for it.
struct Probe : Component {};

// Drops what a test may have changed, such as timeouts, listeners, catalogues or overrides, so
// that it cannot leak into the next one. Setting an empty data folder brings the default folder
// back. The log is cleared last, so lines written during the resets cannot satisfy a test's log
// checks.
void ResetServices() {
  World::Reset();
  Http::Reset();
  NativeBridge::Reset();
  Ads::Reset();
  Purchases::Reset();
  Notifications::Reset();
  System::Reset();
  Files::SetDataDir("");
  Log::Clear();
}

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    ResetServices();
  }
  // Listeners added by derived fixtures capture the fixture itself, so the services must forget
  // them here, before the fixture is destroyed.
  void TearDown() override {
    ResetServices();
    Log::SetEcho(true);
  }
  // Gives a test a component to pass as owner or receiver. Destroying its GameObject is how the
  // tests make an owner disappear while work for it is still queued.
  Probe* MakeProbe(const char* name = "PayManager") {
    return GameObject::Create(name)->AddComponent<Probe>();
  }
  // A headless step advances the clock by 1/60 s, so Frames(30) is half a second of virtual time
  // however long it really takes.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }
  static bool LogHas(const std::string& fragment) { return Log::Contains(fragment); }
};

// A temporary folder, removed with its content.
class TempDir {
 public:
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and not
  // a string literal. On failure it returns null and path_ stays empty, which also keeps the
  // destructor from running rm.
  TempDir() {
    char pattern[] = "/tmp/fruvelle-svc-XXXXXX";
    char* made = mkdtemp(pattern);
    path_ = made ? made : "";
  }
  ~TempDir() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Returns bare names, hidden ones included, so a temporary file left under a dotted name shows
  // up too. The set makes comparisons independent of the order readdir gives. A folder that cannot
  // be opened yields an empty set.
  std::set<std::string> Entries() const {
    std::set<std::string> out;
    if (DIR* d = opendir(path_.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") out.insert(n);
      }
      closedir(d);
    }
    return out;
  }

 private:
  std::string path_;
};

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  // Saves the old value on the first change of a name only. Setting LANGUAGE twice in one scope
  // therefore still restores what was there before the first call. A null value removes the
  // variable.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The text is copied because the pointer from getenv may become invalid once setenv changes
      // the variable.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  // Old value by name; nullopt means the variable did not exist, which the destructor must tell
  // apart from one that was set but empty.
  std::map<std::string, std::optional<std::string>> saved_;
};

// Polls the condition every 2 ms and returns false once the limit has passed. The condition is
// tested before the deadline, so it runs at least once even with a limit of zero. No frames are
// stepped here: another thread or process has to make it true, and waiting for something that
// needs a service step would just time out.
template <typename F>
bool WaitFor(F&& done, std::chrono::milliseconds limit = 5000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// ---- a tiny blocking HTTP server on 127.0.0.1 ----------------------------------------------

class LocalServer {
 public:
  // `answer` is written as is after the request head; an empty answer keeps the connection open
  // without a word until the server stops (for timeouts).
  explicit LocalServer(std::string answer) : answer_(std::move(answer)) {
    // Close-on-exec keeps the listening socket out of programs started by this process, which
    // could otherwise hold the port open after the server is gone.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so parallel runs do not collide. getsockname below
    // reads back the number that was chosen.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Run uses the listening socket at once. The socket already listens at
    // this point, so a client may connect as soon as the constructor returns, even before the
    // thread gets to accept.
    thread_ = std::thread([this] { Run(); });
  }
  ~LocalServer() {
    // The order matters: raise the flag, wait for the thread, and close the socket only then,
    // since Run polls it until it has seen the flag. The loops look at the flag at short
    // intervals, so the join does not hang on an idle connection.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Returns a copy taken under the lock, because the server thread writes the line. It is empty
  // until a request has been read.
  std::string FirstRequestLine() {
    std::lock_guard lock(mutex_);
    return firstLine_;
  }
  int connections() const { return connections_; }

  // Builds a complete response for the constructor. The length counts body bytes, so "gone" gives
  // Content-Length: 4, and the close header matches Run, which closes the connection after one
  // answer.
  static std::string Answer(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  }

 private:
  // Serves one client at a time. The 20 ms poll stands in for a blocking accept, so that the stop
  // flag is noticed even when nobody connects; a timeout and a poll error both just go round the
  // loop again.
  void Run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++connections_;
      Serve(client);
      ::close(client);
    }
  }
  // Reads up to the blank line that ends the request head, then sends the fixed answer. A request
  // body is not waited for. If the client hangs up early, or the server is stopping, it gives up
  // without reporting an error.
  void Serve(int client) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      head.append(buffer, size_t(n));
    }
    {
      std::lock_guard lock(mutex_);
      // Keeps the first request of the server's life and ignores later ones. It is stored before
      // the answer goes out, so a test that has received its answer can rely on finding the line
      // here.
      if (firstLine_.empty()) firstLine_ = head.substr(0, head.find("\r\n"));
    }
    // Returning at once would close the connection, and the client would see a broken answer
    // instead of silence, so the thread stays here until the server stops.
    if (answer_.empty()) {
      while (!stop_) std::this_thread::sleep_for(5ms);
      return;
    }
    size_t sent = 0;
    while (sent < answer_.size()) {
      // send may take only part of the data, hence the loop with an offset. Without MSG_NOSIGNAL,
      // a client that hangs up mid-answer, for instance at its size cap, would raise SIGPIPE and
      // by default end the whole test process.
      ssize_t n = ::send(client, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += size_t(n);
    }
  }

  std::string answer_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::string firstLine_;
  std::thread thread_;
};

// ---- Http ----------------------------------------------------------------------------------

class HttpTest : public ServiceTest {};

TEST_F(HttpTest, AnswerReachesTheCallbackOnTheMainThreadOnlyAtTheNextStep) {
  LocalServer server(LocalServer::Answer(200, "OK", "fresh notice"));
  int calls = 0;
  HttpResponse got;
  std::thread::id where;
  Http::Get(server.Url("/notice.txt"), [&](const HttpResponse& r) {
    ++calls;
    got = r;
    where = std::this_thread::get_id();
  });
  ASSERT_TRUE(WaitFor([] { return Http::Ready() == 1; }));
  EXPECT_EQ(calls, 0) << "a finished request waits for the service step";
  // A finished request still counts as pending: Ready and Pending are both 1 here, and Pending
  // falls to 0 only once the callback has been run.
  EXPECT_EQ(Http::Pending(), 1u);

  World::StepHeadless();
  ASSERT_EQ(calls, 1);
  // The callback stored the id of the thread it ran on. Equality shows it ran inside StepHeadless
  // on the test's thread and not on a thread that fetched the data.
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_TRUE(got.ok());
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "fresh notice");
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(server.FirstRequestLine(), "GET /notice.txt HTTP/1.1");
  EXPECT_EQ(Http::Pending(), 0u);

  Frames(3);
  EXPECT_EQ(calls, 1) << "a callback runs once";
}

TEST_F(HttpTest, StatusAndSizeCapOfAnswers) {
  struct Case {
    const char* what;
    std::string answer;
    // The cap is inclusive: a body of 5000 bytes passes with a cap of 5000 and fails with 4999. On
    // failure the part already received is dropped, so the body is empty.
    size_t cap;
    // The server's own status when an answer arrived, even 404 or 500, and then the error text
    // stays empty although ok() is false. Status 0 together with an error text means that no
    // usable answer was obtained.
    int status;
    bool ok;
    std::string body;
    std::string errorFragment;
  };
  const std::string big(5000, 'x');
  const Case cases[] = {
      {"not found passes the status", LocalServer::Answer(404, "Not Found", "gone"), 1 << 20, 404,
       false, "gone", ""},
      {"server error", LocalServer::Answer(500, "Oops", ""), 1 << 20, 500, false, "", ""},
      {"body at the cap", LocalServer::Answer(200, "OK", big), big.size(), 200, true, big, ""},
      {"body over the cap", LocalServer::Answer(200, "OK", big), big.size() - 1, 0, false, "",
       "larger than 4999 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalServer server(c.answer);
    // The cap is set before Get, so that it is in force for the request of this case.
    Http::SetMaxResponseBytes(c.cap);
    std::optional<HttpResponse> got;
    Http::Get(server.Url("/x"), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(WaitFor([] { return Http::Ready() == 1; }));
    World::StepHeadless();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->ok(), c.ok);
    EXPECT_EQ(got->body, c.body);
    if (c.errorFragment.empty())
      EXPECT_EQ(got->error, "");
    else
      EXPECT_NE(got->error.find(c.errorFragment), std::string::npos) << got->error;
  }
}

TEST_F(HttpTest, SilentServerTimesOutWithAClearError) {
  LocalServer server("");  // accepts, reads, never answers
  Http::SetTimeoutMs(300);
  std::optional<HttpResponse> got;
  auto started = std::chrono::steady_clock::now();
  Http::Get(server.Url("/slow"), [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(WaitFor([] { return Http::Ready() == 1; }));
  auto took = std::chrono::steady_clock::now() - started;
  World::StepHeadless();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok());
  EXPECT_EQ(got->status, 0);
  EXPECT_NE(got->error.find("timed out"), std::string::npos) << got->error;
  // The lower bound shows that the request really waited instead of failing at once. It sits 50 ms
  // under the timeout to leave room for coarse timers.
  EXPECT_GE(took, 250ms);
  EXPECT_TRUE(LogHas("Http GET " + server.Url("/slow") + " failed: timed out"));
}

// A TLS server on 127.0.0.1 with a self-signed certificate for that address (openssl s_server
// in a child process): the handshake works, but no trusted authority signed the certificate.
class SelfSignedServer {
 public:
  // Creates a key and certificate in the given folder, starts the server and waits until it takes
  // connections. A failure at any stage leaves ready_ false instead of throwing, so a test must
  // check ready() first. The folder has to outlive the server, which reads its files from there.
  explicit SelfSignedServer(const TempDir& dir) {
    const std::string key = dir / "key.pem", cert = dir / "cert.pem";
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
        "-nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    // Without a certificate no process is started; pid_ stays -1 and the destructor has nothing to
    // stop.
    if (std::system(make.c_str()) != 0) return;
    // A free port: bound and released; s_server takes it at once.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::close(probe);
    // Both processes continue from here: the child sees 0 and turns into openssl, the parent gets
    // the child's id, or -1 if the fork failed.
    pid_ = fork();
    if (pid_ == 0) {
      // Points the child's standard streams at /dev/null, so the server neither reads the test's
      // input nor mixes its messages into the test output.
      int devnull = ::open("/dev/null", O_RDWR);
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      const std::string accept = "127.0.0.1:" + std::to_string(port_);
      execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
             cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
      // Reached only if openssl could not be started. _exit skips the exit handlers and buffered
      // output copied from the parent, which exit would run a second time in the child.
      _exit(127);
    }
    // Retries with a new socket until a connection succeeds, since the child needs some time
    // before it listens. If openssl never came up, the five-second default runs out and ready_
    // becomes false.
    ready_ = pid_ > 0 && WaitFor([this] {
               int fd = ::socket(AF_INET, SOCK_STREAM, 0);
               sockaddr_in a{};
               a.sin_family = AF_INET;
               a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
               a.sin_port = htons(uint16_t(port_));
               bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
               ::close(fd);
               return ok;
             });
  }
  // waitpid collects the ended child. Without it a zombie would remain, and the link test further
  // down, which expects this process to have none, would fail.
  ~SelfSignedServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
};

TEST_F(HttpTest, HttpsChecksTheServersCertificate) {
  TempDir dir;
  SelfSignedServer server(dir);
  ASSERT_TRUE(server.ready()) << "could not start openssl s_server (package openssl)";
  std::optional<HttpResponse> got;
  Http::Get(server.Url("/notice.txt"), [&](const HttpResponse& r) { got = r; });
  // Reading the system's trusted authorities is slow under the sanitizers.
  ASSERT_TRUE(WaitFor([] { return Http::Ready() == 1; }, 30000ms));
  World::StepHeadless();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok());
  // The connection is refused during the TLS handshake, before any HTTP is exchanged, so there is
  // neither a status nor a body, only the error text.
  EXPECT_EQ(got->status, 0);
  EXPECT_EQ(got->body, "");
  EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
  EXPECT_TRUE(LogHas("Http GET " + server.Url("/notice.txt") + " failed"));
}

TEST_F(HttpTest, UnfetchableAddressesFailAtOnceWithoutTouchingTheNetwork) {
  struct Case {
    std::string url;
    std::string errorFragment;
  };
  // Addresses that must be turned down by looking at the text alone. The one with a line break
  // would add a header line of its own if it were written into a request. The last one has 17 +
  // 9000 = 9017 characters, past the limit of 8192.
  const Case cases[] = {
      {"", "no address set"},
      {"ftp://127.0.0.1/file", "only http and https"},
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "not an http or https URL"},
      {"127.0.0.1/no-scheme", "not an http or https URL"},
      {"http:///no-host", "no host"},
      {"http://127.0.0.1/a b", "spaces or control characters"},
      {"http://127.0.0.1/a\r\nHost: evil", "spaces or control characters"},
      {"http://127.0.0.1/" + std::string(9000, 'a'), "longer than 8192"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 40));
    std::optional<HttpResponse> got;
    // Even a failure known at once is queued and not reported inside Get. A caller can therefore
    // finish its own setup after the call without its callback running in between.
    Http::Get(c.url, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "errors are delivered at the service step too, never inside Get";
    EXPECT_EQ(Http::Ready(), 1u) << "the failure is known at once";
    World::StepHeadless();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->status, 0);
    EXPECT_NE(got->error.find(c.errorFragment), std::string::npos) << got->error;
  }
  EXPECT_TRUE(LogHas("Http GET (no URL) failed: no address set"));
}

TEST_F(HttpTest, AddressesAreEmptyUntilSet) {
  EXPECT_EQ(Http::Address("notice"), "");
  Http::SetAddress("notice", "https://example.test/n.txt");
  EXPECT_EQ(Http::Address("notice"), "https://example.test/n.txt");
  // An emptied address reads the same as one that was never set, and fetching either fails with
  // "no address set".
  Http::SetAddress("notice", "");
  EXPECT_EQ(Http::Address("notice"), "");
}

TEST_F(HttpTest, CallbacksOfGoneOwnersAndCancelledRequestsAreDropped) {
  Probe* owner = MakeProbe("Fetcher");
  int ownedCalls = 0, cancelledCalls = 0, keptCalls = 0;
  // Empty addresses fail at once, so all three requests are finished and waiting without any
  // network. What differs is whether their callbacks may still be run.
  Http::Get(
      "", [&](const HttpResponse&) { ++ownedCalls; }, owner);
  Http::RequestId cancelled = Http::Get("", [&](const HttpResponse&) { ++cancelledCalls; });
  Http::Get(
      "", [&](const HttpResponse&) { ++keptCalls; }, MakeProbe("Other"));
  Destroy(owner->gameObject());
  Http::Cancel(cancelled);
  World::StepHeadless();  // the owner goes at the end of this frame, before the service step
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(keptCalls, 1);
  // Dropped requests leave the queue as well; they do not linger as pending after their callback
  // was skipped.
  EXPECT_EQ(Http::Pending(), 0u);
}

TEST_F(HttpTest, TheServiceStepSurvivesAWorldReset) {
  World::Reset();  // drops every frame-end hook
  EXPECT_FALSE(ServicePump::Installed());
  bool called = false;
  // Get puts the service step back in place itself, so callers need no separate setup after a
  // world reset. Without that the request would finish and never be delivered.
  Http::Get("", [&](const HttpResponse&) { called = true; });
  EXPECT_TRUE(ServicePump::Installed());
  World::StepHeadless();
  EXPECT_TRUE(called);
}

// ---- Files ---------------------------------------------------------------------------------

class FilesTest : public ServiceTest {};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "levels.json";
  std::string error;
  // A long file is replaced by a short one on purpose: writing over it in place without truncating
  // would leave 99995 old bytes behind "short".
  ASSERT_TRUE(Files::WriteAtomic(path, std::string(100000, 'a'), &error)) << error;
  ASSERT_TRUE(Files::WriteAtomic(path, "short", &error)) << error;
  std::string back;
  ASSERT_TRUE(Files::Read(path, &back, &error)) << error;
  EXPECT_EQ(back, "short");
  // Any temporary file from either write would appear here as a second entry.
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"levels.json"});

  // The explicit length is needed because the text holds a zero byte, at which a plain conversion
  // from a literal would stop after "a". Zero, non-ASCII and newline bytes must all come back
  // unchanged.
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(Files::WriteAtomic(path, binary));
  ASSERT_TRUE(Files::Read(path, &back));
  EXPECT_EQ(back, binary);
  ASSERT_TRUE(Files::WriteAtomic(path, ""));
  ASSERT_TRUE(Files::Read(path, &back));
  EXPECT_EQ(back, "");
}

TEST_F(FilesTest, FailedWritesReportAndKeepTheOldFile) {
  TempDir dir;
  const std::string kept = dir / "kept.txt";
  ASSERT_TRUE(Files::WriteAtomic(kept, "old"));
  ASSERT_TRUE(Files::CreateDirectories(dir / "folder"));
  struct Case {
    std::string path;
    std::string errorFragment;
  };
  // Covers a missing parent, a folder in place of the file, a file used as a folder, and paths
  // that name no file. None of them may create anything.
  const Case cases[] = {
      {dir / "missing/sub/file.txt", "No such file or directory"},
      {dir / "folder", "Is a directory"},
      {dir / "kept.txt/inside", "Not a directory"},
      {"", "without a name"},
      {dir.path() + "/..", "not a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(c.path, "new", &error));
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    // An empty path is contained in any text, so looking for it in the message would prove
    // nothing.
    if (!c.path.empty()) {
      EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
  }
  std::string back;
  ASSERT_TRUE(Files::Read(kept, &back));
  EXPECT_EQ(back, "old");
  // Failed writes leave neither temporary files nor a newly made "missing" folder: parents are not
  // created on the way, which is the job of CreateDirectories.
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"folder", "kept.txt"}));
}

TEST_F(FilesTest, ReadRefusesWhatCouldHangOrFloodIt) {
  TempDir dir;
  const std::string fifo = dir / "pipe";
  // Opening a pipe for reading normally blocks until a writer appears, so a reader without a guard
  // would hang this test and not merely fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string out = "untouched", error;
  EXPECT_FALSE(Files::Read(fifo, &out, &error)) << "a pipe with no writer must not block";
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // A failed read leaves the output string as it was, so a caller can preset a fallback value.
  EXPECT_EQ(out, "untouched");

  EXPECT_FALSE(Files::Read(dir.path(), &out, &error));
  EXPECT_FALSE(Files::Read(dir / "absent", &out, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;

  ASSERT_TRUE(Files::WriteAtomic(dir / "big", std::string(1000, 'z')));
  // The size limit is inclusive: 1000 bytes are refused with a limit of 999 and read with a limit
  // of 1000.
  EXPECT_FALSE(Files::Read(dir / "big", &out, &error, 999));
  EXPECT_NE(error.find("larger than 999 bytes"), std::string::npos) << error;
  EXPECT_TRUE(Files::Read(dir / "big", &out, &error, 1000));
}

TEST_F(FilesTest, ExistsDeleteAndCreateDirectories) {
  TempDir dir;
  const std::string nested = dir / "a/b/c";
  EXPECT_TRUE(Files::CreateDirectories(nested));
  EXPECT_TRUE(Files::IsDirectory(nested));
  EXPECT_TRUE(Files::CreateDirectories(nested)) << "an existing folder is fine";
  ASSERT_TRUE(Files::WriteAtomic(dir / "f", "x"));
  std::string error;
  EXPECT_FALSE(Files::CreateDirectories(dir / "f", &error)) << "a file is in the way";
  EXPECT_FALSE(error.empty());

  EXPECT_TRUE(Files::Exists(dir / "f"));
  EXPECT_TRUE(Files::Delete(dir / "f"));
  EXPECT_FALSE(Files::Exists(dir / "f"));
  EXPECT_TRUE(Files::Delete(dir / "f")) << "deleting what is gone succeeds";
  // The folder is empty, so a plain rmdir would have succeeded. It is refused because it is a
  // folder, not because of its content.
  EXPECT_FALSE(Files::Delete(nested, &error)) << "folders are not deleted";
  EXPECT_TRUE(Files::IsDirectory(nested));
}

TEST_F(FilesTest, DataFolderFromTheEnvironmentOrTheDriver) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME wins. A relative, empty or unset one is passed over in favour of the
  // home folder, and with no home either the result is empty, so callers must be ready for an
  // empty folder name.
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/fruvelle"},
      {"relative/data", "/home/p", "/home/p/.local/share/fruvelle"},
      {nullptr, "/home/p", "/home/p/.local/share/fruvelle"},
      {"", "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Created inside the loop, so both variables are back to their real values after each case and
    // before the default folder is checked at the end.
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(Files::DataDir(), c.expected);
  }
  Files::SetDataDir("/run/test-data");
  EXPECT_EQ(Files::DataDir(), "/run/test-data");
  EXPECT_EQ(Files::DataPath("levels/1.txt"), "/run/test-data/levels/1.txt");
  Files::SetDataDir("");
  // An empty setting means "use the default" and not "use an empty folder name".
  EXPECT_EQ(Files::DataDir(), Files::DefaultDataDir());
}

// ---- System --------------------------------------------------------------------------------

class SystemTest : public ServiceTest {};

TEST_F(SystemTest, LanguageOfALocaleName) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Letter case, encoding and modifier do not matter. For Chinese a script tag outranks the
  // region: zh_HK is Traditional, but zh_Hans_HK is Simplified, and without either Simplified is
  // taken. A region alone, as in "_TW", says nothing about the language.
  const Case cases[] = {
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_Hans_HK", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_MO", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"ZH_tw", SystemLanguage::ChineseTraditional},
      {"ja_JP.UTF-8", SystemLanguage::Japanese},
      {"ko_KR.EUC-KR", SystemLanguage::Korean},
      {"fr_CA", SystemLanguage::French},
      {"de_CH.UTF-8@euro", SystemLanguage::German},
      {"en_GB", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"es_ES.UTF-8", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"_TW", SystemLanguage::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(System::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(SystemTest, LanguageFollowsTheLocaleVariablesInOrderUnlessOverridden) {
  ScopedEnv env;
  // Removes the locale of the machine running the test, which would otherwise decide the results.
  for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.Set(v, nullptr);
  EXPECT_EQ(System::Language(), SystemLanguage::Unknown);
  // The variables are added from the weakest to the strongest, and the earlier ones stay set, so
  // each new result shows that the new variable outranks those before it.
  env.Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(System::Language(), SystemLanguage::French);
  env.Set("LC_MESSAGES", "ko_KR");
  EXPECT_EQ(System::Language(), SystemLanguage::Korean);
  env.Set("LC_ALL", "de_DE");
  EXPECT_EQ(System::Language(), SystemLanguage::German);
  // LANGUAGE is a list separated by colons. "es" is skipped as unsupported, zh_TW is taken, and
  // "en" is not reached. With "es:pt" nothing matches, and the search moves on to LC_ALL, which is
  // still de_DE.
  env.Set("LANGUAGE", "es:zh_TW:en");
  EXPECT_EQ(System::Language(), SystemLanguage::ChineseTraditional)
      << "the first supported entry of the list";
  env.Set("LANGUAGE", "es:pt");
  EXPECT_EQ(System::Language(), SystemLanguage::German) << "no supported entry: go on";

  System::SetLanguageOverride(SystemLanguage::Japanese);
  EXPECT_EQ(System::Language(), SystemLanguage::Japanese);
  System::ClearLanguageOverride();
  EXPECT_EQ(System::Language(), SystemLanguage::German);
}

TEST_F(SystemTest, LanguageNamesForTheDriver) {
  EXPECT_EQ(System::ParseLanguage("ChineseTraditional"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(System::ParseLanguage("english"), SystemLanguage::English);
  EXPECT_EQ(System::ParseLanguage("zh_CN"), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(System::ParseLanguage("ja"), SystemLanguage::Japanese);
  // "Unknown" is itself a valid name and gives a language value, while unreadable text gives
  // nullopt. Callers have to keep the two apart.
  EXPECT_EQ(System::ParseLanguage("Unknown"), SystemLanguage::Unknown);
  EXPECT_EQ(System::ParseLanguage("Klingon"), std::nullopt);
  EXPECT_EQ(System::ParseLanguage(""), std::nullopt);
  // Names must survive a round trip, so a language whose printed name the parser does not know
  // would fail here.
  for (SystemLanguage l : {SystemLanguage::English, SystemLanguage::ChineseSimplified,
                           SystemLanguage::ChineseTraditional, SystemLanguage::Japanese,
                           SystemLanguage::Korean, SystemLanguage::French, SystemLanguage::German})
    EXPECT_EQ(System::ParseLanguage(System::LanguageName(l)), l) << System::LanguageName(l);
}

TEST_F(SystemTest, OnlyWebAndMailLinksAreAccepted) {
  // In headless mode an accepted link is recorded and no program is started, so the list below can
  // be opened freely.
  System::SetHeadless(true);
  const std::string accepted[] = {
      "https://example.com/support?lang=en&x=1",
      "HTTP://EXAMPLE.COM",
      "http://127.0.0.1:8080/",
      "mailto:help@example.com",
      "https://example.com/$(touch${IFS}pwned);`id`|cat",  // harmless without a shell
  };
  // Besides foreign schemes this holds texts that a launched program would read as options, such
  // as "-h", web links without a host, and control characters. IsOpenableURL and OpenURL must
  // agree on all of them.
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "JavaScript:alert(1)",
      "data:text/html,<script>alert(1)</script>",
      "ftp://example.com/",
      "-h",
      "--help",
      "example.com",
      "https:example.com",
      "https:///path",
      "mailto:",
      "https://example.com/a b",
      "https://example.com/\n--new-window",
      "https://example.com/\x1b[2J",
      "https://example.com/\x7f",
      "https://example.com/\xc2\x85",  // NEXT LINE, a C1 control character
      "https://example.com/" + std::string(5000, 'a'),
  };
  for (const std::string& url : accepted) {
    EXPECT_TRUE(System::IsOpenableURL(url)) << url;
    EXPECT_TRUE(System::OpenURL(url)) << url;
  }
  for (const std::string& url : refused) {
    EXPECT_FALSE(System::IsOpenableURL(url)) << url;
    EXPECT_FALSE(System::OpenURL(url)) << url;
  }
  // Accepted links are recorded in call order and refused ones not at all. Taking the list also
  // empties it, as the next check shows.
  EXPECT_EQ(System::TakeOpenedURLs(),
            std::vector<std::string>(std::begin(accepted), std::end(accepted)));
  EXPECT_TRUE(System::TakeOpenedURLs().empty());
  EXPECT_TRUE(LogHas("OpenURL refused file:///etc/passwd: scheme \"file\" is not http"));
  // The line break of the refused link is logged as "?", so a link cannot forge a log line of its
  // own.
  EXPECT_TRUE(LogHas("OpenURL refused https://example.com/?--new-window"))
      << "control characters never reach the log";
}

// Lists zombie children of this process.
int ZombieChildren() {
  int zombies = 0;
  DIR* d = opendir("/proc");
  if (!d) return 0;
  const pid_t self = getpid();
  while (dirent* e = readdir(d)) {
    // Process folders in /proc are named by number; other entries such as "self" are skipped.
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    std::getline(in, line);
    // The program name stands in parentheses and may itself contain spaces or parentheses, so the
    // search starts from the end. From "12 (a) b) Z 7" this leaves "Z 7", the state and the
    // parent's id.
    size_t close = line.rfind(')');
    // A process may end between listing the folder and reading its file. The line is then empty
    // and the entry is passed over.
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == self && state == 'Z') ++zombies;
  }
  closedir(d);
  return zombies;
}

TEST_F(SystemTest, LinksOpenThroughXdgOpenWithoutAShellAndTheChildIsReaped) {
  TempDir dir;
  const std::string marker = dir / "opened";
  const std::string fake = dir / "xdg-open";
  {
    std::ofstream script(fake);
    // A substitute for xdg-open that records how many arguments it got and the first of them. It
    // writes to a side file and renames it, so the marker appears with its full content and the
    // polling test cannot read half of it.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << marker << ".part'\nmv '" << marker
           << ".part' '" << marker << "'\n";
  }
  ASSERT_EQ(chmod(fake.c_str(), 0700), 0);
  ScopedEnv env;
  // The folder with the substitute comes first, so it is found before an installed xdg-open. The
  // old path is kept behind it because the script itself needs mv.
  env.Set("PATH", (dir.path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")).c_str());

  // Headless: nothing is started.
  System::SetHeadless(true);
  ASSERT_TRUE(System::OpenURL("https://example.com/headless"));
  // Gives a wrongly started program time to leave its marker; checking at once would pass even if
  // one had been launched.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(Files::Exists(marker));

  System::SetHeadless(false);
  // A shell would expand this link and create the file "pwned", with ${IFS} supplying the blank
  // that a link may not contain. The marker must instead hold "1|" followed by the link, character
  // for character.
  const std::string url = "https://example.com/?q=$(touch${IFS}" + dir.path() + "/pwned)";
  ASSERT_TRUE(System::OpenURL(url));
  ASSERT_TRUE(WaitFor([&] { return Files::Exists(marker); }));
  std::string seen;
  ASSERT_TRUE(Files::Read(marker, &seen));
  EXPECT_EQ(seen, "1|" + url) << "one argument, passed as is";
  EXPECT_FALSE(Files::Exists(dir / "pwned"));
  // The script writes its marker before it exits, so the child may still be running or uncollected
  // at this point; hence the polling.
  EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; })) << "the child is reaped";
}

TEST_F(SystemTest, ScreenSettings) {
  EXPECT_EQ(System::screenWidth(), 540);
  EXPECT_EQ(System::screenHeight(), 960);
  System::SetScreenSize(1080, 1920);
  System::SetDpi(420);
  // One bad dimension discards the whole call: the valid height of 100 is not taken over either,
  // and the size stays 1080 by 1920.
  System::SetScreenSize(0, 100);  // ignored
  System::SetDpi(-1);             // ignored
  EXPECT_EQ(System::screenWidth(), 1080);
  EXPECT_EQ(System::screenHeight(), 1920);
  EXPECT_FLOAT_EQ(System::dpi(), 420.0f);
}

// ---- NativeBridge --------------------------------------------------------------------------

class NativeBridgeTest : public ServiceTest {};

TEST_F(NativeBridgeTest, MessagesReachTheirReceiverOnTheNextStepInOrder) {
  Probe* pay = MakeProbe();
  std::vector<std::string> got;
  // The receiver sends a message to itself during delivery. It arrives on the following step, not
  // in the current one, so receivers that answer each other cannot keep a single frame running
  // forever.
  NativeBridge::RegisterReceiver(pay, "PayManager", "GoogleCallBack", [&](const std::string& t) {
    got.push_back(t);
    if (t == "first") NativeBridge::Send("PayManager", "GoogleCallBack", "sent while delivering");
  });
  // Separators, a non-ASCII character and a blank must pass through untouched, since receivers
  // split the text themselves.
  const std::string text = "Fruvelle_099_01#com.fruvelle#sku#tok\xe2\x9c\x93|a b";
  ASSERT_TRUE(NativeBridge::Send("PayManager", "GoogleCallBack", "first"));
  ASSERT_TRUE(NativeBridge::Send("PayManager", "GoogleCallBack", text));
  EXPECT_TRUE(got.empty()) << "nothing is delivered inside Send";
  World::StepHeadless();
  EXPECT_EQ(got, (std::vector<std::string>{"first", text}));
  World::StepHeadless();
  EXPECT_EQ(got.back(), "sent while delivering");
  EXPECT_FALSE(LogHas("tok")) << "message texts are not logged";
}

TEST_F(NativeBridgeTest, MessagesFromAnotherThreadAreDeliveredOnTheMainThread) {
  Probe* pay = MakeProbe();
  std::thread::id where;
  int calls = 0;
  NativeBridge::RegisterReceiver(pay, "PayManager", "ReshFreeBtn", [&](const std::string&) {
    ++calls;
    where = std::this_thread::get_id();
  });
  // The thread is joined before the check, so the count of 0 is due to queueing and not to the
  // sender being slow.
  std::thread([] { NativeBridge::Send("PayManager", "ReshFreeBtn", "1"); }).join();
  EXPECT_EQ(calls, 0);
  World::StepHeadless();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(NativeBridgeTest, UnknownOrBadMessagesAreDroppedWithOneLine) {
  Probe* pay = MakeProbe();
  int calls = 0;
  NativeBridge::RegisterReceiver(pay, "PayManager", "PayError",
                                 [&](const std::string&) { ++calls; });
  struct Case {
    std::string object, method, text;
    // What Send returns. Names and sizes are checked there, so bad ones are refused at once.
    // Whether a receiver exists is decided at delivery, so a message to an unknown object or
    // method is still accepted and dropped later.
    bool queued;
    std::string line;
  };
  const Case cases[] = {
      {"Nobody", "PayError", "x", true, "no object named Nobody takes messages"},
      {"PayManager", "Format", "x", true, "PayManager has no method Format; message dropped"},
      {"PayManager", "PayError", std::string(NativeBridge::kMaxMessageBytes + 1, 'a'), false,
       "65537 bytes, more than 65536"},
      {"", "PayError", "x", false, "message refused (empty name)"},
      {"Pay\nManager", "PayError", "x", false, "control characters in a name"},
      {"PayManager", std::string(300, 'm'), "x", false, "name longer than 256 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clears the lines of the previous case, because exactly one line is expected whether the
    // message is refused in Send or dropped at delivery.
    Log::Clear();
    EXPECT_EQ(NativeBridge::Send(c.object, c.method, c.text), c.queued);
    World::StepHeadless();
    EXPECT_EQ(calls, 0);
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(NativeBridge::Send("PayManager", "PayError",
                                 std::string(NativeBridge::kMaxMessageBytes, 'a')));
  World::StepHeadless();
  EXPECT_EQ(calls, 1) << "a message of exactly the cap is delivered";
}

TEST_F(NativeBridgeTest, ADestroyedReceiverIsDropped) {
  Probe* pay = MakeProbe();
  int calls = 0;
  NativeBridge::RegisterReceiver(pay, "PayManager", "OpenQuit",
                                 [&](const std::string&) { ++calls; });
  EXPECT_TRUE(NativeBridge::HasReceiver("PayManager", "OpenQuit"));
  NativeBridge::Send("PayManager", "OpenQuit", "");
  Destroy(pay->gameObject());  // goes at the end of this frame, before delivery
  World::StepHeadless();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(NativeBridge::HasReceiver("PayManager", "OpenQuit"));
  // With its last receiver gone the object name itself is unknown, so this is the message for a
  // missing object and not the one for a missing method.
  EXPECT_TRUE(LogHas("no object named PayManager takes messages"));
}

TEST_F(NativeBridgeTest, OldestLiveReceiverWinsAndReRegistrationReplaces) {
  Probe* first = MakeProbe();
  Probe* second = MakeProbe();
  std::vector<std::string> got;
  NativeBridge::RegisterReceiver(first, "PayManager", "sign",
                                 [&](const std::string& t) { got.push_back("first:" + t); });
  NativeBridge::RegisterReceiver(second, "PayManager", "sign",
                                 [&](const std::string& t) { got.push_back("second:" + t); });
  // Registering the same component, object and method again replaces the callback but keeps its
  // place in the order. "first" therefore still precedes "second" and receives "a" with its new
  // callback.
  NativeBridge::RegisterReceiver(first, "PayManager", "sign",
                                 [&](const std::string& t) { got.push_back("first again:" + t); });
  NativeBridge::Send("PayManager", "sign", "a");
  World::StepHeadless();
  // Removes the component right away, so the next message falls to the second receiver. After that
  // one is unregistered too, "c" finds nobody and is dropped.
  DestroyImmediate(first);
  NativeBridge::Send("PayManager", "sign", "b");
  World::StepHeadless();
  NativeBridge::UnregisterReceivers(second);
  NativeBridge::Send("PayManager", "sign", "c");
  World::StepHeadless();
  EXPECT_EQ(got, (std::vector<std::string>{"first again:a", "second:b"}));
}

TEST_F(NativeBridgeTest, AThrowingReceiverEndsOnlyItsMessage) {
  Probe* pay = MakeProbe();
  std::vector<std::string> got;
  NativeBridge::RegisterReceiver(pay, "PayManager", "CommodityPricesSave",
                                 [&](const std::string& t) {
                                   got.push_back(t);
                                   // The exception is caught and logged around the single message,
                                   // so "good" is still delivered in the same step.
                                   if (t == "bad") throw std::runtime_error("broken price list");
                                 });
  NativeBridge::Send("PayManager", "CommodityPricesSave", "bad");
  NativeBridge::Send("PayManager", "CommodityPricesSave", "good");
  World::StepHeadless();
  EXPECT_EQ(got, (std::vector<std::string>{"bad", "good"}));
  EXPECT_TRUE(LogHas("PayManager.CommodityPricesSave failed: broken price list"));
}

TEST_F(NativeBridgeTest, OutgoingCallsAreRecordedAndAnsweredByTheirHandler) {
  NativeBridge::SetCallHandler("IsProductAvailable", [](const std::vector<std::string>& args) {
    return std::string(args.size() == 1 && args[0] == "VIP" ? "true" : "false");
  });
  // Unlike Send, Call runs its handler at once and returns the answer to the caller. Without a
  // handler the answer is an empty string and a log line is written.
  EXPECT_EQ(NativeBridge::Call("IsProductAvailable", "VIP"), "true");
  EXPECT_EQ(NativeBridge::Call("IsProductAvailable", std::string("Gold")), "false");
  EXPECT_EQ(NativeBridge::Call("TestMsg"), "");
  // Arguments of different types are turned into text before they are recorded: 3 and true become
  // "3" and "true".
  EXPECT_EQ(NativeBridge::Call("Mixed", 3, true, std::string_view("x")), "");
  EXPECT_TRUE(LogHas("no native side answers TestMsg"));
  EXPECT_TRUE(LogHas("NativeBridge call IsProductAvailable(VIP)"));
  auto calls = NativeBridge::TakeCalls();
  // All four calls are recorded, whether or not a handler answered them.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, "IsProductAvailable");
  EXPECT_EQ(calls[1].args, std::vector<std::string>{"Gold"});
  EXPECT_TRUE(calls[2].args.empty());
  EXPECT_EQ(calls[3].args, (std::vector<std::string>{"3", "true", "x"}));
  EXPECT_TRUE(NativeBridge::TakeCalls().empty());
}

// ---- Ads -----------------------------------------------------------------------------------

class AdsTest : public ServiceTest {
 protected:
  void SetUp() override {
    // The base setup has to run first: its reset clears the listeners, so any added before it
    // would be lost.
    ServiceTest::SetUp();
    Ads::AddCompletedListener([this](const std::string& network, const std::string& placement) {
      completed.push_back(network + "/" + placement);
    });
    Ads::AddFailedListener([this](const std::string& placement, const std::string& reason) {
      failed.push_back(placement + ": " + reason);
    });
  }
  std::vector<std::string> completed, failed;
};

TEST_F(AdsTest, RewardedVideoCompletesAfterOneSecondOfUnscaledVirtualTime) {
  Time::SetTimeScale(0.0f);  // a paused game still finishes its video
  ASSERT_TRUE(Ads::IsRewardedVideoReady());
  ASSERT_TRUE(Ads::ShowRewardedVideo("LosePanel"));
  EXPECT_TRUE(Ads::IsShowingRewardedVideo());
  EXPECT_FALSE(Ads::IsRewardedVideoReady()) << "no second video while one plays";
  // 59 frames are about 0.983 s, and the 60th completes the second. The time scale of 0 set above
  // must not matter, as the video runs on unscaled time.
  Frames(59);
  EXPECT_TRUE(completed.empty()) << "59 frames are less than a second";
  World::StepHeadless();
  EXPECT_EQ(completed, std::vector<std::string>{"local/LosePanel"});
  EXPECT_FALSE(Ads::IsShowingRewardedVideo());
  EXPECT_TRUE(Ads::IsRewardedVideoReady());
  // Another two seconds, to show that a finished video does not report a second time.
  Frames(120);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_TRUE(failed.empty());
}

TEST_F(AdsTest, TheNextVideoFailsOnceWhenAsked) {
  // A quarter of a second is 15 frames. The request to fail covers one video: the second show with
  // the same placement completes normally.
  Ads::SetRewardedVideoSeconds(0.25);
  Ads::SetNextRewardedVideoFails();
  ASSERT_TRUE(Ads::ShowRewardedVideo("buyGold"));
  Frames(15);
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(failed, std::vector<std::string>{"buyGold: the video failed"});
  ASSERT_TRUE(Ads::ShowRewardedVideo("buyGold"));
  Frames(15);
  EXPECT_EQ(completed, std::vector<std::string>{"local/buyGold"});
}

TEST_F(AdsTest, ShowingWithoutAReadyVideoReportsAFailure) {
  Ads::SetRewardedVideoReady(false);
  // A refused show returns false and also queues a failure for the listeners. Both refusals arrive
  // on the next step in the order of the calls, so callers should not handle the return value and
  // the event as two separate failures.
  EXPECT_FALSE(Ads::ShowRewardedVideo("AdFree"));
  Ads::SetRewardedVideoReady(true);
  ASSERT_TRUE(Ads::ShowRewardedVideo("lottery"));
  EXPECT_FALSE(Ads::ShowRewardedVideo("BoxFree"));
  World::StepHeadless();
  EXPECT_EQ(failed, (std::vector<std::string>{"AdFree: no video ready",
                                              "BoxFree: a video is playing already"}));
  // The second, refused show must not disturb the video already playing, which still completes and
  // is credited to its own placement.
  Frames(60);
  EXPECT_EQ(completed, std::vector<std::string>{"local/lottery"});
}

TEST_F(AdsTest, ListenersOfGoneOwnersAndRemovedListenersHearNothing) {
  Probe* panel = MakeProbe("LosePanel");
  int owned = 0, removed = 0;
  Ads::AddCompletedListener([&](const std::string&, const std::string&) { ++owned; }, panel);
  Ads::ListenerId id =
      Ads::AddCompletedListener([&](const std::string&, const std::string&) { ++removed; });
  Ads::RemoveListener(id);
  Destroy(panel->gameObject());
  // With a length of 0 the video completes on the very next step. The panel is destroyed at the
  // end of that frame before the service step, so its listener is already gone.
  Ads::SetRewardedVideoSeconds(0);
  Ads::ShowRewardedVideo("LosePanel");
  World::StepHeadless();
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(removed, 0);
  // The fixture's own listener did hear the event, so the zeros above mean skipped listeners and
  // not a video that never finished.
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(AdsTest, InterstitialsAndBannerAreOnlyCounted) {
  EXPECT_TRUE(Ads::ShowInterstitial("win"));
  Ads::SetInterstitialReady(false);
  EXPECT_FALSE(Ads::ShowInterstitial("win"));
  // Only the interstitial that was shown counts; the refused one leaves the number at 1.
  EXPECT_EQ(Ads::interstitialsShown(), 1);
  Ads::ShowBanner();
  EXPECT_TRUE(Ads::bannerVisible());
  Ads::HideBanner();
  EXPECT_FALSE(Ads::bannerVisible());
}

// ---- Purchases -----------------------------------------------------------------------------

class PurchasesTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Purchases::AddCompletedListener([this](const PurchaseReceipt& r) { receipts.push_back(r); });
    Purchases::AddFailedListener([this](const std::string& id, const std::string& reason) {
      failures.push_back(id + ": " + reason);
    });
  }
  // Buys and steps 30 frames, the half second a purchase takes by default, and expects exactly one
  // new receipt. If none arrived, that check fails, and the returned value is an empty receipt or
  // an older one.
  PurchaseReceipt Buy(const std::string& id) {
    size_t before = receipts.size();
    Purchases::Purchase(id);
    Frames(30);
    EXPECT_EQ(receipts.size(), before + 1);
    return receipts.empty() ? PurchaseReceipt{} : receipts.back();
  }
  std::vector<PurchaseReceipt> receipts;
  std::vector<std::string> failures;
};

TEST_F(PurchasesTest, ACompletedPurchaseCarriesASignedReceiptAfterTheDelay) {
  Purchases::Purchase("sugargift");
  Frames(29);
  EXPECT_TRUE(receipts.empty()) << "half a second of virtual time has not passed";
  EXPECT_EQ(Purchases::Pending(), 1u);
  World::StepHeadless();
  ASSERT_EQ(receipts.size(), 1u);
  const PurchaseReceipt& r = receipts[0];
  EXPECT_EQ(r.productId, "sugargift");
  EXPECT_FALSE(r.transactionId.empty());
  EXPECT_GT(r.timestampMs, 0);
  // 64 hexadecimal digits are the 32 bytes of a SHA-256 result.
  EXPECT_EQ(r.signature.size(), 64u);
  EXPECT_TRUE(Purchases::Verify(r));
  EXPECT_TRUE(failures.empty());
}

TEST_F(PurchasesTest, EachReceiptGrantsOnce) {
  PurchaseReceipt a = Buy("bravogift");
  PurchaseReceipt b = Buy("bravogift");
  EXPECT_NE(a.transactionId, b.transactionId);
  // Verify can be asked repeatedly, but Consume marks the receipt as used, so goods should be
  // granted on the result of Consume.
  EXPECT_TRUE(Purchases::Consume(a));
  EXPECT_FALSE(Purchases::Verify(a)) << "a consumed receipt no longer verifies";
  EXPECT_FALSE(Purchases::Consume(a)) << "a reused receipt grants nothing";
  EXPECT_TRUE(Purchases::Verify(b)) << "other receipts are untouched";
  EXPECT_TRUE(Purchases::Consume(b));

  std::set<std::string> ids;
  // Twenty purchases in one frame are the case in which ids taken from the clock alone would
  // repeat. Together with the two above, 22 receipts must carry 22 different ids.
  for (int i = 0; i < 20; ++i) Purchases::Purchase("familygift");
  Frames(30);
  for (const auto& r : receipts) ids.insert(r.transactionId);
  EXPECT_EQ(ids.size(), receipts.size());
}

TEST_F(PurchasesTest, ForgedReceiptsDoNotVerify) {
  const PurchaseReceipt genuine = Buy("FruvelleGoogle_Adsfree");
  ASSERT_TRUE(Purchases::Verify(genuine));
  struct Case {
    const char* what;
    std::function<void(PurchaseReceipt&)> tamper;
  };
  // Each entry spoils one field of a genuine receipt. The digit swap picks a different character
  // whatever was there before, and the upper-case entry requires the signature to match exactly,
  // not merely to mean the same number.
  const Case cases[] = {
      {"other product", [](PurchaseReceipt& r) { r.productId = "Fruvelle_9999_01"; }},
      {"product with a trailing byte", [](PurchaseReceipt& r) { r.productId += " "; }},
      {"other transaction", [](PurchaseReceipt& r) { r.transactionId += "0"; }},
      {"other time", [](PurchaseReceipt& r) { r.timestampMs += 1; }},
      {"one signature digit",
       [](PurchaseReceipt& r) { r.signature[10] = r.signature[10] == '0' ? '1' : '0'; }},
      {"upper-case signature",
       [](PurchaseReceipt& r) {
         for (char& c : r.signature) c = char(std::toupper(c));
       }},
      {"short signature", [](PurchaseReceipt& r) { r.signature.pop_back(); }},
      {"empty signature", [](PurchaseReceipt& r) { r.signature.clear(); }},
      {"control character in the product", [](PurchaseReceipt& r) { r.productId += "\n"; }},
  };
  for (const Case& c : cases) {
    // Works on a copy, so the genuine receipt can be verified again after the loop to show that
    // rejected copies did not use it up.
    PurchaseReceipt forged = genuine;
    c.tamper(forged);
    EXPECT_FALSE(Purchases::Verify(forged)) << c.what;
    EXPECT_FALSE(Purchases::Consume(forged)) << c.what;
  }
  EXPECT_TRUE(Purchases::Verify(genuine)) << "failed forgeries consume nothing";

  // Receipts are checked against the current key, so changing it invalidates all that were signed
  // before.
  Purchases::SetSigningKey("another key");
  EXPECT_FALSE(Purchases::Verify(genuine)) << "signed under another key";
}

TEST_F(PurchasesTest, ASetKeySignsReproduciblyAndTheDefaultKeyIsRandom) {
  Purchases::SetSigningKey("test key");
  PurchaseReceipt r = Buy("VIP");
  // Computes the signature independently: an HMAC over a version line, product, transaction and
  // time, joined by line breaks. Any change to this layout makes receipts already issued fail
  // verification.
  const std::string expected =
      Sha256::Hex(Sha256::Hmac("test key", "fruvelle-receipt-v1\nVIP\n" + r.transactionId + "\n" +
                                               std::to_string(r.timestampMs)));
  EXPECT_EQ(r.signature, expected);
  Purchases::SetSigningKey("");  // a fresh random key
  EXPECT_FALSE(Purchases::Verify(r));
}

TEST_F(PurchasesTest, FailedPurchases) {
  // Once a catalogue is set, ids outside it are refused. The other tests set none, and there any
  // well-formed id can be bought.
  Purchases::SetCatalogue({"sugargift", "bravogift"});
  struct Case {
    std::string id;
    bool failNext;
    std::string failure;
  };
  // The "#" case matters because native call-backs use that character to separate their fields.
  // The length case has 200 characters against a limit of 128.
  const Case cases[] = {
      {"sugargift", true, "sugargift: the purchase failed"},
      {"", false, ": no product id"},
      {"goldbar", false, "goldbar: unknown product goldbar"},
      {"sugar#gift", false, "sugar#gift: malformed product id"},
      {std::string(200, 'p'), false, std::string(200, 'p') + ": product id longer than 128 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    failures.clear();
    // Raised only for the first case. That purchase uses it up, so the others fail because of
    // their ids and the last one succeeds.
    Purchases::SetNextPurchaseFails(c.failNext);
    Purchases::Purchase(c.id);
    Frames(30);
    EXPECT_EQ(failures, std::vector<std::string>{c.failure});
    EXPECT_TRUE(receipts.empty());
  }
  failures.clear();
  Buy("sugargift");
  EXPECT_TRUE(failures.empty()) << "the fail flag is spent by one purchase";
}

TEST_F(PurchasesTest, TheNativeRoadAnswersBuyProductWithAVerifiableCallBack) {
  // From here on the native call BuyProduct starts a purchase, and its result comes back as a
  // message to the named object instead of reaching the purchase listeners.
  Purchases::ConnectNativeBridge("PayManager", "com.fruvelle.test");
  Probe* pay = MakeProbe();
  std::vector<std::string> callBacks, errors;
  NativeBridge::RegisterReceiver(pay, "PayManager", "GoogleCallBack",
                                 [&](const std::string& t) { callBacks.push_back(t); });
  NativeBridge::RegisterReceiver(pay, "PayManager", "PayError",
                                 [&](const std::string& t) { errors.push_back(t); });

  NativeBridge::Call("BuyProduct", "Fruvelle_099_01");
  Frames(29);
  EXPECT_TRUE(callBacks.empty());
  World::StepHeadless();
  ASSERT_EQ(callBacks.size(), 1u);
  EXPECT_TRUE(receipts.empty()) << "native purchases answer by message only";

  std::vector<std::string> fields;
  std::stringstream in(callBacks[0]);
  // Splits the message into product, package, product again and token. getline yields no field for
  // an empty tail, so a count of four also shows that the token is not empty.
  for (std::string f; std::getline(in, f, '#');) fields.push_back(f);
  ASSERT_EQ(fields.size(), 4u) << callBacks[0];
  EXPECT_EQ(fields[0], "Fruvelle_099_01");
  EXPECT_EQ(fields[1], "com.fruvelle.test");
  EXPECT_EQ(fields[2], "Fruvelle_099_01");
  // FromToken only takes the token apart and attaches the product it is told, so it succeeds even
  // for the wrong product. The signature check in Verify is what detects the mismatch, and it must
  // not be skipped.
  auto otherProduct = Purchases::FromToken("Fruvelle_9999_01", fields[3]);
  ASSERT_TRUE(otherProduct);
  EXPECT_FALSE(Purchases::Verify(*otherProduct)) << "the token is bound to its product";
  auto receipt = Purchases::FromToken(fields[0], fields[3]);
  ASSERT_TRUE(receipt);
  EXPECT_TRUE(Purchases::Consume(*receipt));
  EXPECT_FALSE(Purchases::Consume(*receipt)) << "a replayed call-back grants nothing";
  // Malformed tokens yield no receipt at all: too few or too many parts, empty parts, a time that
  // is not a number, or a blank in the transaction id.
  for (const char* bad : {"", "a.b", "a.1.2.3", "T1-x.12x.abc", "T1.1.", ".1.",
                          "T 1.1.0123456789012345678901234567890123456789012345678901234567890123"})
    EXPECT_FALSE(Purchases::FromToken("VIP", bad).has_value()) << bad;

  Purchases::SetNextPurchaseFails();
  NativeBridge::Call("BuyProduct", "Fruvelle_199_01");
  Frames(30);
  // A failure message carries only the product id, without a package or token.
  EXPECT_EQ(errors, std::vector<std::string>{"Fruvelle_199_01"});
  EXPECT_EQ(callBacks.size(), 1u);
}

// ---- Notifications -------------------------------------------------------------------------

class NotificationsTest : public ServiceTest {};

TEST_F(NotificationsTest, ScheduledAreRecordedReplacedAndCancelled) {
  EXPECT_TRUE(Notifications::Schedule(1, "Lives", "Your lives are full", 1700000000));
  EXPECT_TRUE(Notifications::Schedule(2, "Come back", "A day has passed", 1700086400));
  // Scheduling an id again replaces the earlier entry and moves it to the end, which is why id 2
  // now comes before id 1.
  EXPECT_TRUE(Notifications::Schedule(1, "Lives", "Full again", 1700003600));
  auto list = Notifications::Scheduled();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 2);
  EXPECT_EQ(list[1].id, 1);
  EXPECT_EQ(list[1].text, "Full again");
  EXPECT_EQ(list[1].fireUnixSeconds, 1700003600);
  Notifications::Cancel(2);
  // Cancelling an id that was never scheduled has no effect.
  Notifications::Cancel(99);
  ASSERT_EQ(Notifications::Scheduled().size(), 1u);
  Notifications::CancelAll();
  EXPECT_TRUE(Notifications::Scheduled().empty());

  for (int i = 0; i < int(Notifications::kMaxScheduled); ++i)
    EXPECT_TRUE(Notifications::Schedule(i, "t", "x", i));
  // At the cap a new id is refused, while an id already in the list can still be replaced, because
  // the count does not grow.
  EXPECT_FALSE(Notifications::Schedule(1000, "t", "x", 0));
  EXPECT_TRUE(Notifications::Schedule(5, "t", "replacing is fine at the cap", 0));
  EXPECT_EQ(Notifications::Scheduled().size(), Notifications::kMaxScheduled);
}

// ---- SHA-256 and HMAC ----------------------------------------------------------------------

TEST(Sha256Test, KnownDigests) {
  struct Case {
    std::string message;
    const char* digest;
  };
  // The messages differ in how they fill the 64-byte blocks: nothing but padding, a short text, 56
  // bytes, where the length no longer fits into the first block, and a million bytes over many
  // blocks.
  const Case cases[] = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sha256::Hex(Sha256::Hash(c.message)), c.digest) << c.message.substr(0, 20);
}

TEST(Sha256Test, PiecewiseUpdatesMatchOneShot) {
  std::string message;
  for (int i = 0; i < 200; ++i) message.push_back(char(i * 7 + 3));
  const auto whole = Sha256::Hash(message);
  // The 200 bytes fill three blocks and 8 bytes of a fourth. Trying all split points covers pieces
  // that end before, on and after a block boundary, and empty pieces at both ends.
  for (size_t split = 0; split <= message.size(); ++split) {
    Sha256 h;
    h.Update(std::string_view(message).substr(0, split));
    h.Update(std::string_view(message).substr(split));
    ASSERT_EQ(h.Finish(), whole) << "split at " << split;
  }
  Sha256 reused;
  reused.Update("xyz");
  // Finish also returns the object to its starting state. Otherwise the next digest would still
  // include "xyz" and not match that of "abc".
  reused.Finish();
  reused.Update("abc");
  EXPECT_EQ(Sha256::Hex(reused.Finish()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256Test, HmacVectorsOfRfc4231) {
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than the block is hashed first.
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(131, '\xaa'),
                                     "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Sha256Test, ConstantTimeEqual) {
  EXPECT_TRUE(Sha256::ConstantTimeEqual("abc", "abc"));
  EXPECT_FALSE(Sha256::ConstantTimeEqual("abc", "abd"));
  // Texts of different length are unequal even when the shorter one is a prefix of the longer.
  EXPECT_FALSE(Sha256::ConstantTimeEqual("abc", "ab"));
  EXPECT_TRUE(Sha256::ConstantTimeEqual("", ""));
}

}  // namespace
