/*
 * Run publishes a job under the mutex and raises the generation; helpers and caller then claim
 * indices from one atomic counter until it reaches the count.
 */
#include "engine/render/RasterWorkers.h"

namespace engine {

RasterWorkers::RasterWorkers(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Loop(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RasterWorkers::Take() {
  // Each thread's last claim overshoots: 3 jobs on 4 threads leave the counter at 7.
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

void RasterWorkers::Loop() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The generation test catches a notify sent before this thread waited.
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    Take();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }
}

void RasterWorkers::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (threads_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    count_ = count;
    next_.store(0);
    // Counts helpers, not jobs: even one that gets no index must report before `job` may go away.
    busy_ = int(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
  Take();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
}

}  // namespace engine
