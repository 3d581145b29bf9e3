#pragma once
// The bridge to the phone's native side, played here by the engine's stand-ins.
//
// Outgoing: the game calls a native method by name (`Call("BuyProduct", productId)`). Every
// call is logged and recorded; a stand-in registered for the method answers it (Purchases
// answers "BuyProduct"). A method nobody registered logs one line and answers "".
//
// Incoming: the native side sends a text message to a method of a named persistent object
// (`Send("PayManager", "GoogleCallBack", text)`). Messages are queued (from any thread) and
// delivered on the main thread at the next service step, to the receiver that the object's
// component registered for that method. A receiver belongs to its component: once the
// component is destroyed its receivers are dropped. A message for an unknown object or method,
// or one longer than kMaxMessageBytes, is dropped with one log line; it never reaches the game.
// An exception thrown by a receiver is logged and ends that message only.
//
// Everything but Send is for the main thread.
//
// Message texts may carry secrets (purchase tokens): the log names the object, the method and
// the length, never the text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

class NativeBridge {
 public:
  using Receiver = std::function<void(const std::string& text)>;
  using CallHandler = std::function<std::string(const std::vector<std::string>& args)>;

  struct CallRecord {
    std::string method;
    std::vector<std::string> args;
  };

  static constexpr size_t kMaxMessageBytes = 64u << 10;  // 64 KiB
  static constexpr size_t kMaxNameBytes = 256;
  static constexpr size_t kMaxQueued = 1024;

  // ---- outgoing calls ----
  static std::string CallWith(std::string_view method, std::vector<std::string> args);
  template <typename... Args>
  static std::string Call(std::string_view method, const Args&... args) {
    return CallWith(method, std::vector<std::string>{ToArg(args)...});
  }
  // Registers (or replaces, or with an empty handler removes) the answer of a method.
  static void SetCallHandler(std::string_view method, CallHandler handler);
  static bool HasCallHandler(std::string_view method);
  // Calls made since the last look, oldest first (the driver and tests read them).
  static std::vector<CallRecord> TakeCalls();

  // ---- incoming messages ----
  // `owner` must be alive; its receivers go with it. Registering the same owner, object and
  // method again replaces the receiver. When several live components registered the same
  // object and method, the oldest registration receives the message.
  static void RegisterReceiver(Component* owner, std::string_view objectName,
                               std::string_view method, Receiver receiver);
  static void UnregisterReceivers(Component* owner);
  static bool HasReceiver(std::string_view objectName, std::string_view method);

  // Queues a message (any thread). False, with a log line, when it is refused at once (too
  // long, bad names, queue full); unknown receivers are found out at delivery.
  static bool Send(std::string_view objectName, std::string_view method, std::string_view text);
  // Delivers the queued messages (main thread; ServicePump calls it each frame). Messages sent
  // while delivering wait for the next step.
  static void Pump();
  static size_t Queued();

  // Drops every receiver, handler, queued message and record (tests).
  static void Reset();

 private:
  static std::string ToArg(std::string_view s) { return std::string(s); }
  static std::string ToArg(const char* s) { return s ? std::string(s) : std::string(); }
  static std::string ToArg(const std::string& s) { return s; }
  static std::string ToArg(bool b) { return b ? "true" : "false"; }
  template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
  static std::string ToArg(T value) {
    return std::to_string(value);
  }
};

}  // namespace engine
