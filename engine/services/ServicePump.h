#pragma once
// The one per-frame step of the platform services: due ad and purchase results, finished HTTP
// requests and queued native messages are handed to the game here, on the main thread, after
// every frame (a World frame-end hook).
//
// Every service installs the hook on first use. World::Reset drops frame-end hooks; the next
// use of any service puts it back (code that resets the world and expects pending results
// without touching a service calls Ensure itself).

namespace engine {

class ServicePump {
 public:
  // Installs the frame-end hook unless it is in place. Main thread only.
  static void Ensure();
  // True while the hook is installed.
  static bool Installed();
  // One step of every service, in this order: Ads, Purchases, Http, NativeBridge (so a native
  // message sent by a result of this step is delivered in the same step).
  static void PumpAll();
};

}  // namespace engine
