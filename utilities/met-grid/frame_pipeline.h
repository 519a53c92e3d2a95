// Frames computed on several threads and written in frame order. Each thread takes the
// next frame not yet taken, computes it into its own slot and, once every earlier frame is
// written, writes it itself: the text goes out from the cache of the processor that made
// it, and while one thread writes, the others compute. A frame's result depends on nothing
// but its number, so what is written is the same, byte for byte, whatever the number of
// threads; memory holds one frame per thread, never the whole series. A thread that waits
// for its turn to write does side work meanwhile, as long as there is some. Every thread of
// met-grid is started here.
#ifndef TARNVALE_MET_GRID_FRAME_PIPELINE_H_
#define TARNVALE_MET_GRID_FRAME_PIPELINE_H_

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace met_grid {

// Calls compute(k, slot) and then write(k, slot) for every frame k from 0 to frames - 1,
// the writes in the order of k, on the calling thread and `workers` more threads, each
// with its own slot of `slots` (which has at least workers + 1). A thread waiting for its
// turn to write, or that finds no frame left to compute, calls side_work() (which returns
// whether it did any; it must not throw) until it returns false, and again each time a
// frame is written; once every frame is written, each thread returns when side_work()
// returns false. With no worker, the
// calling thread computes and writes each frame in turn. An exception of compute or write
// stops the frames not yet begun and is thrown again here once every thread has ended.
template <class Slot, class Compute, class Write, class SideWork>
void ComputeInOrder(std::size_t frames, unsigned workers, std::vector<Slot>& slots,
                    const Compute& compute, const Write& write, const SideWork& side_work) {
  if (workers == 0 || frames < 2) {
    for (std::size_t k = 0; k < frames; ++k) {
      compute(k, slots.front());
      write(k, slots.front());
    }
    return;
  }
  std::mutex mutex;
  std::condition_variable written_one;
  std::size_t next = 0;     // the next frame to take
  std::size_t written = 0;  // frames written
  bool stop = false;
  std::exception_ptr failure;

  auto work = [&](Slot& slot) {
    try {
      for (;;) {
        std::size_t k = 0;
        {
          std::unique_lock<std::mutex> lock(mutex);
          if (stop) return;
          if (next >= frames) {
            // Nothing left to compute: side work until every frame is written and none is
            // left (the last writes may make more).
            for (;;) {
              const std::size_t seen = written;
              lock.unlock();
              const bool worked = side_work();
              lock.lock();
              if (stop || (!worked && seen == frames)) return;
              if (!worked) written_one.wait(lock, [&] { return stop || written != seen; });
            }
          }
          k = next++;
        }
        compute(k, slot);
        {
          std::unique_lock<std::mutex> lock(mutex);
          while (!stop && written != k) {
            const std::size_t seen = written;
            lock.unlock();
            const bool worked = side_work();
            lock.lock();
            if (!worked) written_one.wait(lock, [&] { return stop || written != seen; });
          }
          if (stop) return;
        }
        // Frame k is the one to write now: no other thread writes until `written` moves.
        write(k, slot);
        {
          std::lock_guard<std::mutex> lock(mutex);
          written = k + 1;
        }
        written_one.notify_all();
      }
    } catch (...) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failure) failure = std::current_exception();
        stop = true;
      }
      written_one.notify_all();
    }
  };

  std::vector<std::thread> threads;
  try {
    for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work, std::ref(slots[w + 1]));
  } catch (...) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    written_one.notify_all();
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  work(slots.front());
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

// Calls work(part) for every part from 0 to parts - 1, each once, on the calling thread and
// `workers` more (the threads of ComputeInOrder, with nothing to write). An exception of
// work stops the parts not yet begun and is thrown again here.
template <class Work>
void ForEachPart(std::size_t parts, unsigned workers, const Work& work) {
  std::vector<char> slots(std::size_t{workers} + 1);
  ComputeInOrder(
      parts, workers, slots, [&work](std::size_t part, char&) { work(part); },
      [](std::size_t, char&) {}, [] { return false; });
}

// ComputeInOrder without side work.
template <class Slot, class Compute, class Write>
void ComputeInOrder(std::size_t frames, unsigned workers, std::vector<Slot>& slots,
                    const Compute& compute, const Write& write) {
  ComputeInOrder(frames, workers, slots, compute, write, [] { return false; });
}

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_FRAME_PIPELINE_H_
