#include "engine/services/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/ServicePump.h"

namespace engine {
namespace {

constexpr size_t kMaxWorkers = 4;
constexpr long kMaxRedirects = 5;

struct Job {
  Http::RequestId id = 0;
  uint64_t generation = 0;
  std::string url;
  int connectTimeoutMs = 0;
  int timeoutMs = 0;
  size_t maxBytes = 0;
};

struct Finished {
  Http::RequestId id = 0;
  uint64_t generation = 0;
  HttpResponse response;
};

struct Waiting {
  Http::Callback callback;
  Ref<Component> owner;
  bool hasOwner = false;
  std::string url;
};

struct State {
  // Shared with the workers, under `mutex`.
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<Finished> finished;
  std::vector<std::thread> workers;
  size_t idleWorkers = 0;
  bool stop = false;
  std::atomic<uint64_t> generation{1};
  std::atomic<bool> stopping{false};

  // Main thread only.
  std::unordered_map<Http::RequestId, Waiting> waiting;
  Http::RequestId nextId = 1;
  int connectTimeoutMs = Http::kDefaultConnectTimeoutMs;
  int timeoutMs = Http::kDefaultTimeoutMs;
  size_t maxBytes = Http::kDefaultMaxResponseBytes;
  std::map<std::string, std::string, std::less<>> addresses;

  ~State() { StopWorkers(); }

  // Ends the transfers in flight (their progress check sees `stopping`) and joins the workers.
  void StopWorkers() {
    {
      std::lock_guard lock(mutex);
      stop = true;
      stopping = true;
    }
    wake.notify_all();
    for (auto& w : workers)
      if (w.joinable()) w.join();
  }
};

State& S() {
  static State s;
  return s;
}

std::string Printable(std::string_view text, size_t max = 200) {
  return Log::Printable(text, max);
}

// "" when the URL may be fetched, else the reason.
std::string CheckUrl(std::string_view url) {
  if (url.empty()) return "no address set (empty URL)";
  if (url.size() > Http::kMaxUrlLength) return "URL longer than 8192 characters";
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "URL contains spaces or control characters";
  }
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return "not an http or https URL";
  std::string scheme;
  for (char c : url.substr(0, sep)) scheme.push_back(char(c >= 'A' && c <= 'Z' ? c + 32 : c));
  if (scheme != "http" && scheme != "https") return "only http and https URLs are fetched";
  std::string_view rest = url.substr(sep + 3);
  if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return "URL has no host";
  return "";
}

// The transfer library, loaded when the first transfer is asked for: most runs make none, and
// linking it into the program cost every start several milliseconds (it brings two TLS
// libraries and a dozen more with it).
struct CurlLibrary {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*perform)(CURL*) = nullptr;
  CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*cleanup)(CURL*) = nullptr;
  const char* (*strerror)(CURLcode) = nullptr;
  std::string error;  // why it is missing; empty when loaded
};

constexpr const char kCurlLibrary[] = "libcurl.so.4";

CurlLibrary LoadCurl() {
  CurlLibrary lib;
  void* handle = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    lib.error = std::string("the transfer library ") + kCurlLibrary +
                " cannot be loaded: " + (why ? why : "not found");
    return lib;
  }
  auto find = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
    if (!fn && lib.error.empty())
      lib.error = std::string("the transfer library ") + kCurlLibrary + " lacks " + name;
  };
  find(lib.globalInit, "curl_global_init");
  find(lib.easyInit, "curl_easy_init");
  find(lib.setopt, "curl_easy_setopt");
  find(lib.perform, "curl_easy_perform");
  find(lib.getinfo, "curl_easy_getinfo");
  find(lib.cleanup, "curl_easy_cleanup");
  find(lib.strerror, "curl_easy_strerror");
  return lib;  // never unloaded: transfers may run until exit
}

const CurlLibrary& Curl() {
  static const CurlLibrary lib = LoadCurl();
  return lib;
}

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  uint64_t generation = 0;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  State& s = S();
  return (s.stopping || s.generation != t->generation) ? 1 : 0;
}

HttpResponse Fetch(const Job& job) {
  HttpResponse r;
  const CurlLibrary& c = Curl();
  if (!c.error.empty()) {
    r.error = c.error;
    return r;
  }
  CURL* curl = c.easyInit();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  Transfer t;
  t.maxBytes = job.maxBytes;
  t.generation = job.generation;
  char errorText[CURL_ERROR_SIZE] = {};

  c.setopt(curl, CURLOPT_URL, job.url.c_str());
  c.setopt(curl, CURLOPT_HTTPGET, 1L);
  c.setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  c.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  c.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  c.setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  c.setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  c.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  c.setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  c.setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  c.setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  c.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(job.connectTimeoutMs));
  c.setopt(curl, CURLOPT_TIMEOUT_MS, long(job.timeoutMs));
  c.setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.maxBytes));
  c.setopt(curl, CURLOPT_USERAGENT, "Fruvelle");
  c.setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  c.setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  c.setopt(curl, CURLOPT_WRITEDATA, &t);
  c.setopt(curl, CURLOPT_NOPROGRESS, 0L);
  c.setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  c.setopt(curl, CURLOPT_XFERINFODATA, &t);

  CURLcode rc = c.perform(curl);
  long status = 0;
  c.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  c.cleanup(curl);

  if (rc == CURLE_OK) {
    r.status = int(status);
    r.body = std::move(t.body);
    return r;
  }
  std::string detail = errorText[0] ? std::string(errorText) : c.strerror(rc);
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.error = "timed out (" + detail + ")";
  } else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response larger than " + std::to_string(job.maxBytes) + " bytes";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    r.error = "cancelled";
  } else {
    r.error = detail;
  }
  return r;
}

void WorkerLoop() {
  State& s = S();
  std::unique_lock lock(s.mutex);
  for (;;) {
    ++s.idleWorkers;
    s.wake.wait(lock, [&] { return s.stop || !s.jobs.empty(); });
    --s.idleWorkers;
    if (s.stop) return;
    Job job = std::move(s.jobs.front());
    s.jobs.pop_front();
    if (job.generation != s.generation) continue;
    lock.unlock();
    HttpResponse response = Fetch(job);
    lock.lock();
    if (job.generation == s.generation)
      s.finished.push_back({job.id, job.generation, std::move(response)});
  }
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const CurlLibrary& c = Curl();
    if (!c.error.empty())
      Log::Error("Http: " + c.error);
    else if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      Log::Error("Http: the transfer library failed to start");
    // The TLS library registers its exit cleanup while it starts, after our State (whose
    // destructor joins the workers) was made; exit handlers run newest first, so the library
    // would be torn down under a worker still in a transfer. This handler is newer still: it
    // stops the workers before that.
    std::atexit([] { S().StopWorkers(); });
  });
}

}  // namespace

Http::RequestId Http::Get(std::string_view url, Callback callback, Component* owner) {
  State& s = S();
  ServicePump::Ensure();
  RequestId id = s.nextId++;
  Waiting w;
  w.callback = std::move(callback);
  w.owner = owner;
  w.hasOwner = owner != nullptr;
  w.url = Printable(url);
  s.waiting.emplace(id, std::move(w));

  std::string problem = CheckUrl(url);
  std::lock_guard lock(s.mutex);
  if (!problem.empty()) {
    Finished f;
    f.id = id;
    f.generation = s.generation;
    f.response.error = problem;
    s.finished.push_back(std::move(f));
    return id;
  }
  InitCurlOnce();
  Job job;
  job.id = id;
  job.generation = s.generation;
  job.url = std::string(url);
  job.connectTimeoutMs = s.connectTimeoutMs;
  job.timeoutMs = s.timeoutMs;
  job.maxBytes = s.maxBytes;
  s.jobs.push_back(std::move(job));
  if (s.idleWorkers < s.jobs.size() && s.workers.size() < kMaxWorkers)
    s.workers.emplace_back(WorkerLoop);
  s.wake.notify_one();
  return id;
}

void Http::Cancel(RequestId id) {
  S().waiting.erase(id);
}

void Http::SetAddress(std::string_view name, std::string_view url) {
  auto& a = S().addresses;
  if (url.empty())
    a.erase(std::string(name));
  else
    a[std::string(name)] = std::string(url);
}

std::string Http::Address(std::string_view name) {
  auto& a = S().addresses;
  auto it = a.find(name);
  return it == a.end() ? std::string() : it->second;
}

void Http::SetConnectTimeoutMs(int ms) {
  S().connectTimeoutMs = ms > 0 ? ms : 1;
}
void Http::SetTimeoutMs(int ms) {
  S().timeoutMs = ms > 0 ? ms : 1;
}
void Http::SetMaxResponseBytes(size_t bytes) {
  S().maxBytes = bytes;
}

void Http::Pump() {
  State& s = S();
  std::vector<Finished> batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.finished);
  }
  const uint64_t generation = s.generation;
  for (Finished& f : batch) {
    if (f.generation != generation) continue;
    auto it = s.waiting.find(f.id);
    if (it == s.waiting.end()) continue;  // cancelled
    Waiting w = std::move(it->second);
    s.waiting.erase(it);
    if (!f.response.error.empty())
      Log::Warning("Http GET " + (w.url.empty() ? std::string("(no URL)") : w.url) +
                   " failed: " + f.response.error);
    if (w.hasOwner && !w.owner) continue;
    if (w.callback) w.callback(f.response);
  }
}

size_t Http::Pending() {
  return S().waiting.size();
}

size_t Http::Ready() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.finished.size();
}

void Http::Reset() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    ++s.generation;
    s.jobs.clear();
    s.finished.clear();
  }
  s.waiting.clear();
  s.connectTimeoutMs = kDefaultConnectTimeoutMs;
  s.timeoutMs = kDefaultTimeoutMs;
  s.maxBytes = kDefaultMaxResponseBytes;
  s.addresses.clear();
}

}  // namespace engine
