// Frames computed on worker threads and handed, in frame order, to one writer on the
// calling thread. A frame's result depends on nothing but its number, so what is written
// is the same, byte for byte, whatever the number of threads; memory holds a few frames
// in flight (the slots), never the whole series.
#ifndef TARNVALE_MET_GRID_FRAME_PIPELINE_H_
#define TARNVALE_MET_GRID_FRAME_PIPELINE_H_

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace met_grid {

// Calls compute(k, slot) for every frame k from 0 to frames - 1 on `workers` threads, and
// write(k, slot) on the calling thread in the order of k, with the slot its compute
// filled; slot k % slots.size() serves frame k. With no worker, or a single slot, the
// calling thread computes and writes each frame in turn. An exception of compute or write
// stops the frames not yet begun and is thrown again here once every thread has ended.
template <class Slot, class Compute, class Write>
void ComputeInOrder(std::size_t frames, unsigned workers, std::vector<Slot>& slots,
                    const Compute& compute, const Write& write) {
  if (workers == 0 || slots.size() < 2 || frames < 2) {
    for (std::size_t k = 0; k < frames; ++k) {
      compute(k, slots.front());
      write(k, slots.front());
    }
    return;
  }
  const std::size_t in_flight = slots.size();
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;     // the next frame to compute
  std::size_t written = 0;  // frames written
  std::vector<char> ready(in_flight, 0);
  bool stop = false;
  std::exception_ptr failure;

  auto work = [&] {
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // Frame k's slot is free once frame k - in_flight is written.
        changed.wait(lock, [&] { return stop || next >= frames || next < written + in_flight; });
        if (stop || next >= frames) return;
        k = next++;
      }
      try {
        compute(k, slots[k % in_flight]);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failure) failure = std::current_exception();
        stop = true;
        changed.notify_all();
        return;
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        ready[k % in_flight] = 1;
      }
      changed.notify_all();
    }
  };

  std::vector<std::thread> threads;
  auto stop_all = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads) thread.join();
  };
  try {
    for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work);
    for (std::size_t k = 0; k < frames; ++k) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || ready[k % in_flight] != 0; });
        if (stop) break;
      }
      write(k, slots[k % in_flight]);
      {
        std::lock_guard<std::mutex> lock(mutex);
        ready[k % in_flight] = 0;
        written = k + 1;
      }
      changed.notify_all();
    }
  } catch (...) {
    stop_all();
    throw;
  }
  stop_all();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_FRAME_PIPELINE_H_
