/*
 * Exercises OutputFile and its helpers on a real scratch folder and on real devices. The fixture
 * puts old text in result.txt before each test, so an untouched file can be told from a replaced
 * one, and the count of entries shows whether a temporary file stayed behind. Tests open a path,
 * write, close and read the file back by name; the signal test writes in a child process, because
 * the signal may end it.
 */
#include "output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "overwrite_guard.h"
#include "program_run.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using program_run::ReadFile;

class OutputFileTest : public testing::Test {
 protected:
  OutputFileTest() { folder_.Write("result.txt", "previous\n"); }

  std::string Path() const { return (folder_.path() / "result.txt").string(); }
  // The names in the folder: a result leaves no temporary file behind.
  int Entries() const {
    // The empty braces become a default directory_iterator, which is the end position. A subfolder
    // counts as one entry, without a descent into it.
    return static_cast<int>(std::distance(fs::directory_iterator(folder_.path()), {}));
  }

  const program_run::ScratchDir folder_;
};

TEST_F(OutputFileTest, AResultReplacesTheFileOnlyWhenClosed) {
  {
    // The inner block makes the destructor run without a Close, so the checks after it see what an
    // abandoned output leaves.
    OutputFile file;
    ASSERT_EQ(file.Open(Path(), OutputFile::Mode::kReplace), 0);
    file.WriteLine("half");
    EXPECT_EQ(ReadFile(Path()), "previous\n");  // the real name keeps its file meanwhile
  }                                             // not closed: abandoned
  EXPECT_EQ(ReadFile(Path()), "previous\n");
  EXPECT_EQ(Entries(), 1);

  OutputFile file;
  ASSERT_EQ(file.Open(Path(), OutputFile::Mode::kReplace), 0);
  file.WriteLine("whole");
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadFile(Path()), "whole\n");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(OutputFileTest, LargeTextsKeepTheirPlaceAmongSmallOnes) {
  // A text of 100000 characters goes out without the buffer, after what it holds.
  const std::string large(100000, 'x');
  OutputFile file;
  ASSERT_EQ(file.Open(Path(), OutputFile::Mode::kReplace), 0);
  file.WriteLine("before");
  file.Write(large);
  file.WriteLine("after");
  file.Write(large);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadFile(Path()), "before\n" + large + "after\n" + large);
}

TEST_F(OutputFileTest, PiecesAreWrittenInTheirOrder) {
  // More pieces than one system call takes, empty ones among them, after buffered text.
  std::vector<std::string> texts;
  std::string expected = "first\n";
  // Multiples of 7 are tested first, so 0, 700 and 1400 give empty pieces although 100 divides
  // them too. 1 gives "1,", and 100 gives "100" with 70000 letters. The numbers make a lost or
  // swapped piece visible.
  for (int i = 0; i < 1500; ++i) {
    texts.push_back(
        i % 7 == 0 ? "" : std::to_string(i) + (i % 100 == 0 ? std::string(70000, 'y') : ","));
    expected += texts.back();
  }
  // The views are taken after the loop, because a growing vector moves its strings and would leave
  // earlier views dangling.
  const std::vector<std::string_view> pieces(texts.begin(), texts.end());
  OutputFile file;
  ASSERT_EQ(file.Open(Path(), OutputFile::Mode::kReplace), 0);
  file.WriteLine("first");
  file.Write(std::span<const std::string_view>(pieces));
  file.WriteLine("last");
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadFile(Path()), expected + "last\n");
}

TEST_F(OutputFileTest, ALogIsWrittenInPlace) {
  OutputFile log;
  ASSERT_EQ(log.Open(Path(), OutputFile::Mode::kInPlace), 0);
  EXPECT_EQ(ReadFile(Path()), "");  // emptied at the open
  log.WriteLine("line");
  EXPECT_EQ(log.Close(), 0);
  EXPECT_EQ(ReadFile(Path()), "line\n");
}

TEST_F(OutputFileTest, DevicesAreWrittenWhereTheyAreAndFailuresSaySo) {
  OutputFile device;
  // Replacing by a rename would put a regular file where the device was, so the type of /dev/null
  // is checked again after the close.
  ASSERT_EQ(device.Open("/dev/null", OutputFile::Mode::kReplace), 0);
  device.WriteLine("gone");
  EXPECT_EQ(device.Close(), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  OutputFile full;
  ASSERT_EQ(full.Open("/dev/full", OutputFile::Mode::kReplace), 0);
  full.WriteLine("no room");
  // The device refuses the bytes, and the caller learns of it from the result of Close.
  EXPECT_EQ(full.Close(), ENOSPC);

  OutputFile nowhere;
  const std::string missing = (folder_.path() / "no such folder" / "result.txt").string();
  EXPECT_EQ(nowhere.Open(missing, OutputFile::Mode::kReplace), ENOENT);
  EXPECT_EQ(WhyNotOpened(missing, ENOENT),
            "the folder " + (folder_.path() / "no such folder").string() + " does not exist, so " +
                missing + " cannot be written");
}

// A process stopped by a signal while it writes two results: the signal, and whether the
// process ignores it (then it goes on and completes both).
struct Stop {
  int signal_number;
  bool ignored;
};

TEST_F(OutputFileTest, AStopSignalRemovesTheTemporaryFilesAndEndsTheProcess) {
  // The ignored case has to stay last: it leaves "whole\n" in result.txt, while the other two
  // expect the fixture's "previous\n" to be there still.
  for (const Stop stop : {Stop{SIGTERM, false}, Stop{SIGINT, false}, Stop{SIGINT, true}}) {
    SCOPED_TRACE(stop.signal_number);
    const std::string other = (folder_.path() / "other.txt").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // As a shell's foreground job has them, whatever this test process inherited.
      signal(stop.signal_number, stop.ignored ? SIG_IGN : SIG_DFL);
      OutputFile result;
      OutputFile second;
      if (result.Open(Path(), OutputFile::Mode::kReplace) != 0 ||
          second.Open(other, OutputFile::Mode::kReplace) != 0) {
        // _exit ends the child without running the test framework's exit handlers or the tests
        // that follow. Status 3 means an open failed, 4 that a close failed.
        _exit(3);
      }
      result.WriteLine("whole");
      second.WriteLine("whole");
      // With the default action the child must end here. If it went on, it would complete both
      // files and exit with 0, which the parent's check for a signal rejects.
      raise(stop.signal_number);
      _exit(result.Close() == 0 && second.Close() == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (stop.ignored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(ReadFile(Path()), "whole\n");
      EXPECT_EQ(ReadFile(other), "whole\n");
      EXPECT_EQ(Entries(), 2);
      fs::remove(other);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop.signal_number) << status;
      EXPECT_EQ(ReadFile(Path()), "previous\n");
      EXPECT_EQ(Entries(), 1);
    }
  }
}

TEST_F(OutputFileTest, AnOutputThatIsAnInputIsKnownUnderEveryName) {
  const fs::path folder = folder_.path();
  fs::create_directory(folder / "sub");
  fs::create_symlink("result.txt", folder / "link.txt");
  // A hard link has a path of its own that resolves to nothing else, so comparing resolved paths
  // would not find it.
  fs::create_hard_link(folder / "result.txt", folder / "hard.txt");
  folder_.Write("another.txt", "previous\n");
  const std::string input = Path();
  const struct {
    std::string output;
    bool over;
  } cases[] = {
      {input, true},
      {(folder / "link.txt").string(), true},
      {(folder / "hard.txt").string(), true},
      {(folder / "sub" / ".." / "result.txt").string(), true},
      {(folder / "another.txt").string(), false},  // the same text in another file
      {(folder / "new.txt").string(), false},      // not written yet
      {folder.string(), false},
      {"/dev/null", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WouldWriteOver(c.output, input), c.over) << c.output;
  }
  // An input that does not exist cannot be overwritten, even though the output does exist.
  EXPECT_FALSE(WouldWriteOver(input, (folder / "missing.txt").string()));
  EXPECT_FALSE(WouldWriteOver("/dev/null", "/dev/null"));  // writing a device destroys nothing
}

}  // namespace
}  // namespace files
