#pragma once
// HTTP GET on worker threads (libcurl); every answer is handed to its callback on the main
// thread, in the service step after the frame in which it arrived (see ServicePump).
//
// - Only http:// and https:// URLs are fetched; https is verified (peer and host name).
//   Redirects are followed (at most 5) and only to http or https.
// - Connect and total timeouts and a response size cap are settings.
// - Addresses are settings too (SetAddress / Address), empty by default, so the default game
//   makes no network call: an empty URL fails at once, with its error delivered to the callback
//   at the next service step. Every failure also logs one warning line.
// - A callback given an owner component is dropped if that component is gone by delivery time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

struct HttpResponse {
  int status = 0;     // HTTP status code; 0 when no answer came
  std::string body;   // the response body (empty on failure)
  std::string error;  // empty when a response arrived, else what went wrong
  // A response arrived with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using RequestId = uint64_t;

  static constexpr int kDefaultConnectTimeoutMs = 10000;
  static constexpr int kDefaultTimeoutMs = 30000;
  static constexpr size_t kDefaultMaxResponseBytes = 8u << 20;  // 8 MiB
  static constexpr size_t kMaxUrlLength = 8192;

  // Starts a GET of `url` (main thread only, like every function here). The callback runs
  // exactly once on the main thread (unless the request is cancelled, Reset runs, or `owner` is
  // destroyed first).
  static RequestId Get(std::string_view url, Callback callback, Component* owner = nullptr);
  // Drops the callback of a request (the transfer itself finishes or times out on its own).
  static void Cancel(RequestId id);

  // Named addresses ("" for a name never set).
  static void SetAddress(std::string_view name, std::string_view url);
  static std::string Address(std::string_view name);

  static void SetConnectTimeoutMs(int ms);
  static void SetTimeoutMs(int ms);
  static void SetMaxResponseBytes(size_t bytes);

  // Hands finished requests to their callbacks (main thread; ServicePump calls it each frame).
  static void Pump();
  // Requests started whose callback has not run yet.
  static size_t Pending();
  // Finished requests waiting for the next Pump.
  static size_t Ready();

  // Drops every pending callback, aborts transfers in flight and restores the default
  // settings and addresses (tests).
  static void Reset();
};

}  // namespace engine
