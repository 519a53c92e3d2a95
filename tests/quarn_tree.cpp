#include "quarn_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "test_data.h"

namespace quarn_test {
namespace fs = std::filesystem;

QuarnTree::QuarnTree() {
  fs::create_directories(work());
  fs::create_directories(root() / "tempg");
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

ProgramRun QuarnTree::Run(std::string_view input) const {
  return program_run::Run(QUARN_PATH, {}, {.standard_input = input, .directory = work()});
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
  return test_data::Dir();
}

}  // namespace quarn_test
