#include "engine/services/NativeBridge.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/ServicePump.h"

namespace engine {
namespace {

constexpr size_t kMaxCallRecords = 1000;
constexpr size_t kMaxLoggedArg = 120;

// Initialised before main, on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct ReceiverEntry {
  Ref<Component> owner;
  const Component* ownerKey = nullptr;
  std::string object;
  std::string method;
  NativeBridge::Receiver receiver;
};

struct Message {
  std::string object;
  std::string method;
  std::string text;
};

struct State {
  std::mutex mutex;  // guards `queue`; the rest is main-thread only
  std::deque<Message> queue;
  std::vector<ReceiverEntry> receivers;  // registration order
  std::map<std::string, NativeBridge::CallHandler, std::less<>> handlers;
  std::vector<NativeBridge::CallRecord> calls;
};

State& S() {
  static State s;
  return s;
}

std::string Printable(std::string_view text, size_t max = 80) { return Log::Printable(text, max); }

// "" when `name` may name an object or a method.
std::string CheckName(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.size() > NativeBridge::kMaxNameBytes) return "name longer than 256 bytes";
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return "control characters in a name";
  }
  return "";
}

void PruneDead(State& s) {
  std::erase_if(s.receivers, [](const ReceiverEntry& e) { return !e.owner; });
}

}  // namespace

std::string NativeBridge::CallWith(std::string_view method, std::vector<std::string> args) {
  State& s = S();
  if (std::string problem = CheckName(method); !problem.empty()) {
    Log::Error("NativeBridge call refused (" + problem + "): " + Printable(method));
    return "";
  }
  std::string line = "NativeBridge call " + std::string(method) + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    line += Printable(args[i], kMaxLoggedArg);
  }
  line += ")";
  Log::Info(line);
  if (s.calls.size() >= kMaxCallRecords) s.calls.erase(s.calls.begin());
  s.calls.push_back({std::string(method), args});

  auto it = s.handlers.find(method);
  if (it == s.handlers.end()) {
    Log::Warning("NativeBridge: no native side answers " + std::string(method));
    return "";
  }
  CallHandler handler = it->second;  // the handler may replace itself
  try {
    return handler(args);
  } catch (const std::exception& e) {
    Log::Error("NativeBridge call " + std::string(method) + " failed: " + e.what());
  } catch (...) {
    Log::Error("NativeBridge call " + std::string(method) + " failed");
  }
  return "";
}

void NativeBridge::SetCallHandler(std::string_view method, CallHandler handler) {
  State& s = S();
  if (!handler) {
    auto it = s.handlers.find(method);
    if (it != s.handlers.end()) s.handlers.erase(it);
    return;
  }
  s.handlers[std::string(method)] = std::move(handler);
}

bool NativeBridge::HasCallHandler(std::string_view method) {
  return S().handlers.find(method) != S().handlers.end();
}

std::vector<NativeBridge::CallRecord> NativeBridge::TakeCalls() {
  std::vector<CallRecord> out;
  out.swap(S().calls);
  return out;
}

void NativeBridge::RegisterReceiver(Component* owner, std::string_view objectName,
                                    std::string_view method, Receiver receiver) {
  State& s = S();
  if (!owner || !owner->alive() || !receiver) {
    Log::Error("NativeBridge: a receiver for " + Printable(objectName) + "." + Printable(method) +
               " needs a live component and a handler");
    return;
  }
  std::string problem = CheckName(objectName);
  if (problem.empty()) problem = CheckName(method);
  if (!problem.empty()) {
    Log::Error("NativeBridge: receiver refused (" + problem + "): " + Printable(objectName) + "." +
               Printable(method));
    return;
  }
  ServicePump::Ensure();
  PruneDead(s);
  for (ReceiverEntry& e : s.receivers) {
    if (e.ownerKey == owner && e.object == objectName && e.method == method) {
      e.receiver = std::move(receiver);
      return;
    }
  }
  ReceiverEntry e;
  e.owner = owner;
  e.ownerKey = owner;
  e.object = std::string(objectName);
  e.method = std::string(method);
  e.receiver = std::move(receiver);
  s.receivers.push_back(std::move(e));
}

void NativeBridge::UnregisterReceivers(Component* owner) {
  State& s = S();
  std::erase_if(s.receivers,
                [owner](const ReceiverEntry& e) { return e.ownerKey == owner || !e.owner; });
}

bool NativeBridge::HasReceiver(std::string_view objectName, std::string_view method) {
  for (const ReceiverEntry& e : S().receivers)
    if (e.owner && e.object == objectName && e.method == method) return true;
  return false;
}

bool NativeBridge::Send(std::string_view objectName, std::string_view method,
                        std::string_view text) {
  State& s = S();
  std::string problem = CheckName(objectName);
  if (problem.empty()) problem = CheckName(method);
  if (!problem.empty()) {
    Log::Warning("NativeBridge: message refused (" + problem + "): " + Printable(objectName) + "." +
                 Printable(method));
    return false;
  }
  const std::string target = std::string(objectName) + "." + std::string(method);
  if (text.size() > kMaxMessageBytes) {
    Log::Warning("NativeBridge: message to " + target + " refused: " + std::to_string(text.size()) +
                 " bytes, more than " + std::to_string(kMaxMessageBytes));
    return false;
  }
  {
    std::lock_guard lock(s.mutex);
    if (s.queue.size() >= kMaxQueued) {
      Log::Warning("NativeBridge: message to " + target +
                   " refused: " + std::to_string(kMaxQueued) + " messages are waiting already");
      return false;
    }
    s.queue.push_back({std::string(objectName), std::string(method), std::string(text)});
  }
  if (std::this_thread::get_id() == kMainThread) ServicePump::Ensure();
  return true;
}

void NativeBridge::Pump() {
  State& s = S();
  std::deque<Message> batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.queue);
  }
  if (batch.empty()) return;
  for (Message& m : batch) {
    PruneDead(s);
    const ReceiverEntry* found = nullptr;
    bool objectKnown = false;
    for (const ReceiverEntry& e : s.receivers) {
      if (e.object != m.object) continue;
      objectKnown = true;
      if (e.method == m.method) {
        found = &e;
        break;
      }
    }
    const std::string target = Printable(m.object) + "." + Printable(m.method);
    if (!found) {
      if (!objectKnown)
        Log::Warning("NativeBridge: no object named " + Printable(m.object) + " takes messages; " +
                     target + " dropped");
      else
        Log::Warning("NativeBridge: " + Printable(m.object) + " has no method " +
                     Printable(m.method) + "; message dropped");
      continue;
    }
    Receiver receiver = found->receiver;  // the receiver may register or unregister others
    Log::Info("NativeBridge message " + target + " (" + std::to_string(m.text.size()) + " bytes)");
    try {
      receiver(m.text);
    } catch (const std::exception& e) {
      Log::Error("NativeBridge message " + target + " failed: " + e.what());
    } catch (...) {
      Log::Error("NativeBridge message " + target + " failed");
    }
  }
}

size_t NativeBridge::Queued() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

void NativeBridge::Reset() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.queue.clear();
  }
  s.receivers.clear();
  s.handlers.clear();
  s.calls.clear();
}

}  // namespace engine
