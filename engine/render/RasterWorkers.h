#pragma once
// A few threads that share out numbered jobs: the rasteriser draws a frame's bands of rows on
// them. The calling thread takes jobs too and Run returns when every job is done.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterWorkers {
 public:
  // `helpers` threads besides the caller (0: Run does everything on the calling thread).
  explicit RasterWorkers(int helpers);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int helpers() const { return int(threads_.size()); }
  // Calls job(0) … job(count - 1), each once, spread over the threads.
  void Run(int count, const std::function<void(int)>& job);

 private:
  void Loop();
  void Take();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine
