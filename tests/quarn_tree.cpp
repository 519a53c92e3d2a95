#include "quarn_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace quarn_test {
namespace fs = std::filesystem;

QuarnTree::QuarnTree() {
  std::string pattern = (fs::temp_directory_path() / "quarn-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directories(work());
  fs::create_directories(root_ / "tempg");
}

QuarnTree::~QuarnTree() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void QuarnTree::Write(const std::string& relative, std::string_view content) const {
  std::ofstream out(work() / relative, std::ios::binary);
  out << content;
}

void QuarnTree::CopyInto(const fs::path& directory) const {
  for (const auto& entry : fs::directory_iterator(directory)) {
    fs::copy_file(entry.path(), work() / entry.path().filename());
  }
}

RunResult QuarnTree::Run(std::string_view input) const {
  Write(".stdin", input);
  const fs::path out = root_ / "stdout.txt";
  const fs::path err = root_ / "stderr.txt";
  const std::string command = "cd '" + work().string() + "' && '" QUARN_PATH "' < .stdin > '" +
                              out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  fs::remove(work() / ".stdin");
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithoutCreationDate(std::string text) {
  static const std::regex kDate("[0-9]{4}-[0-9]{2}-[0-9]{2}  [0-9]{2}:[0-9]{2}\n");
  constexpr std::string_view kKeyword = ":CreationDate       ";
  constexpr std::string_view kPlaceholder = "yyyy-mm-dd  hh:mm\n";
  for (std::size_t at = text.find(kKeyword); at != std::string::npos;
       at = text.find(kKeyword, at + 1)) {
    const std::size_t date = at + kKeyword.size();
    const std::string shown = text.substr(date, kPlaceholder.size());
    EXPECT_TRUE(std::regex_match(shown, kDate)) << "creation date \"" << shown << "\"";
    text.replace(date, kPlaceholder.size(), kPlaceholder);
  }
  return text;
}

fs::path TestData() {
  const char* dir = std::getenv("TARNVALE_TEST_DATA");
  return dir != nullptr ? fs::path(dir) : fs::path(TARNVALE_TEST_DATA_DIR);
}

}  // namespace quarn_test
