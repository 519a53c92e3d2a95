// The floor of writing an r2c file of frames: what formatting its values and writing its
// bytes takes, with nothing computed. Given an r2c file that met-grid wrote, it reads the
// frames into doubles with the library's r2c frame reader (not timed), then, timed, writes
// the same file again: the header as read, and every frame formatted by the library's r2c
// frame writer with met-grid's three decimals, on two threads that share the frames out in
// runs and write them in order. It checks that the file it wrote equals the one it was
// given, byte for byte, and prints the fastest wall time of its runs. Each run starts once
// what was written before is on the disk (sync, not timed). It holds every value in memory,
// 8 bytes each (470 MB for the bench's network of 58.6 million).
//
// Usage: r2c_floor <r2c file> <file to write> [runs]
// Prints "seconds <fastest wall time>" and exits 0; exits 1 with a message on standard
// error when the file cannot be read or written, or when what it wrote differs from it
// (its frames are not written as met-grid writes them); 2 on a usage error.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "EF_Module.h"

namespace {

constexpr unsigned kThreads = 2;
// The values a thread formats before it writes: runs of frames this long, so that waiting
// for one's turn costs little beside the formatting, also with small grids.
constexpr std::size_t kValuesPerRun = 1 << 18;

struct Frames {
  std::string header;  // the file's lines up to the data part, as they are
  int columns = 0;
  std::size_t cells = 0;
  std::vector<EF_Module::FrameRecord> records;
  std::vector<double> values;  // cells per frame, frame after frame
};

// The header lines of `path`, as the library's reader counted them, byte for byte.
std::string HeaderText(const std::string& path, int lines) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  std::string line;
  for (int k = 0; k < lines && std::getline(in, line); ++k) {
    text += line;
    if (!in.eof()) text += '\n';
  }
  return text;
}

Frames ReadFrames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  EF_Module::R2CFile file = EF_Module::ReadR2CHeader(in);
  EF_Module::R2CParam& header = file.header;
  if (header.ensim.attCount != 1) {
    throw std::runtime_error(path + ": holds " + std::to_string(header.ensim.attCount) +
                             " attributes, not one as met-grid writes");
  }
  Frames frames;
  frames.header = HeaderText(path, file.headerLines);
  frames.columns = header.xCount;
  frames.cells = static_cast<std::size_t>(header.xCount) * static_cast<std::size_t>(header.yCount);
  if (frames.columns < 1 || frames.cells == 0) throw std::runtime_error(path + ": no cells");
  in.clear(in.rdstate() & ~std::ios::failbit);
  EF_Module::R2CFrameReader reader(in, std::int64_t{file.headerLines} + 1);
  while (reader.NextFrame()) {
    reader.Load(header);
    frames.records.push_back(reader.Frame());
    const std::vector<float>& grid = header.ensim.attList[0].val;
    frames.values.insert(frames.values.end(), grid.begin(), grid.end());
  }
  if (frames.records.empty()) throw std::runtime_error(path + ": holds no frames");
  return frames;
}

void WriteAll(int fd, std::string_view text, const std::string& path) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error(path + ": cannot be written: " + std::strerror(errno));
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Formats the frames of run `run` (frames_per_run of them from run x frames_per_run).
void FormatRun(const Frames& frames, std::size_t run, std::size_t frames_per_run,
               EF_Module::TextBuffer& out) {
  out.Clear();
  const std::size_t first = run * frames_per_run;
  const std::size_t end = std::min(frames.records.size(), first + frames_per_run);
  for (std::size_t k = first; k < end; ++k) {
    EF_Module::AppendR2CFrameStart(out, frames.records[k]);
    EF_Module::AppendR2CCells(
        out, frames.columns, 0,
        std::span<const double>(frames.values).subspan(k * frames.cells, frames.cells));
    EF_Module::AppendR2CFrameEnd(out);
  }
}

// Writes the file anew to `path`, timed from its opening to its closing.
double WriteTimed(const Frames& frames, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error(path + ": cannot be opened: " + std::strerror(errno));
  WriteAll(fd, frames.header, path);
  const std::size_t frames_per_run = std::max<std::size_t>(1, kValuesPerRun / frames.cells);
  const std::size_t runs = (frames.records.size() + frames_per_run - 1) / frames_per_run;
  std::mutex mutex;
  std::condition_variable turn;
  std::size_t written = 0;  // runs written
  bool failed = false;
  std::exception_ptr failure;
  auto work = [&](unsigned thread) {
    EF_Module::TextBuffer out;
    try {
      for (std::size_t run = thread; run < runs; run += kThreads) {
        FormatRun(frames, run, frames_per_run, out);
        std::unique_lock<std::mutex> lock(mutex);
        turn.wait(lock, [&] { return failed || written == run; });
        if (failed) return;
        WriteAll(fd, out.view(), path);
        ++written;
        turn.notify_all();
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex);
      failed = true;
      failure = std::current_exception();
      turn.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < kThreads; ++t) threads.emplace_back(work, t);
  work(0);
  for (std::thread& t : threads) t.join();
  const bool closed = ::close(fd) == 0;
  if (failure) std::rethrow_exception(failure);
  if (!closed) throw std::runtime_error(path + ": cannot be closed: " + std::strerror(errno));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Where `a` and `b` differ first, as a byte offset; npos when they are equal.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::ifstream in_a(a, std::ios::binary);
  std::ifstream in_b(b, std::ios::binary);
  std::vector<char> block_a(1 << 20);
  std::vector<char> block_b(1 << 20);
  for (std::size_t offset = 0;;) {
    in_a.read(block_a.data(), static_cast<std::streamsize>(block_a.size()));
    in_b.read(block_b.data(), static_cast<std::streamsize>(block_b.size()));
    const auto n_a = static_cast<std::size_t>(in_a.gcount());
    const auto n_b = static_cast<std::size_t>(in_b.gcount());
    const auto at = std::mismatch(block_a.begin(), block_a.begin() + static_cast<long>(n_a),
                                  block_b.begin(), block_b.begin() + static_cast<long>(n_b));
    if (at.first != block_a.begin() + static_cast<long>(n_a) ||
        at.second != block_b.begin() + static_cast<long>(n_b)) {
      return offset + static_cast<std::size_t>(at.first - block_a.begin());
    }
    if (n_a == 0) return std::string::npos;
    offset += n_a;
  }
}

int Floor(const std::string& given, const std::string& path, int runs) {
  const Frames frames = ReadFrames(given);
  double fastest = 0;
  for (int run = 0; run < runs; ++run) {
    ::unlink(path.c_str());  // no run pays for freeing an earlier one's file
    ::sync();                // nor for the writing back of what was written before it
    const double seconds = WriteTimed(frames, path);
    fastest = run == 0 ? seconds : std::min(fastest, seconds);
  }
  if (const std::size_t at = FirstDifference(given, path); at != std::string::npos) {
    std::fprintf(stderr,
                 "r2c_floor: %s differs from %s from byte %zu on: its frames are not written "
                 "as the library's r2c frame writer writes them\n",
                 path.c_str(), given.c_str(), at);
    return 1;
  }
  std::printf("seconds %.6f\n", fastest);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 1;
  if (argc == 4) {
    const std::string_view text = argv[3];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), runs);
    if (ec != std::errc() || end != text.data() + text.size() || runs < 1) runs = 0;
  }
  if (argc < 3 || argc > 4 || runs < 1) {
    std::fprintf(stderr, "Usage: r2c_floor <r2c file> <file to write> [runs]\n");
    return 2;
  }
  try {
    return Floor(argv[1], argv[2], runs);
  } catch (const EF_Module::InputError& e) {
    std::fprintf(stderr, "r2c_floor: %s line %d: %s\n", argv[1], e.line(), e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "r2c_floor: %s\n", e.what());
    return 1;
  }
}
