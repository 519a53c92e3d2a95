// Helpers of the EnSim header library tests: offer a header line to a keyword parser the
// way a reading program does, and capture what a call prints or throws.
#ifndef TARNVALE_TESTS_EF_TEST_SUPPORT_H_
#define TARNVALE_TESTS_EF_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "EF_Module/input_error.h"
#include "EF_ParseUtilities.h"

namespace ef_test {

// The outcome of one line offered to a parser: its result and subString afterwards.
struct Offered {
  int result = 0;
  std::string subString;
};

// Splits `line` into keyword and rest, lower-cases the keyword and hands both to
// `parser`, as a program reading a header does.
template <class Parser, class Record>
Offered Offer(Parser parser, Record& record, std::string_view line) {
  std::string keyword;
  Offered offered;
  EF_ParseUtilities::SplitLine(line, keyword, offered.subString);
  EF_ParseUtilities::ToLowerCase(keyword);
  offered.result = parser(record, keyword, static_cast<int>(keyword.size()), offered.subString);
  return offered;
}

// Offers `line` as Offer does to `Parse` on a fresh record of its kind, initialised by
// `Init`, and returns the result: one function per record kind, for tables that offer
// the same lines to every kind.
template <class Record, void (*Init)(Record&), auto Parse>
int OfferToFresh(std::string_view line) {
  Record record;
  Init(record);
  return Offer(Parse, record, line).result;
}

// Runs `call` and returns what it wrote to standard output.
template <class Call>
std::string Printed(Call call) {
  testing::internal::CaptureStdout();
  try {
    call();
  } catch (...) {
    testing::internal::GetCapturedStdout();
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

// Runs `call` and returns the report of the InputError it throws, or "(no error)".
template <class Call>
std::string InputErrorOf(Call call) {
  try {
    call();
  } catch (const EF_Module::InputError& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace ef_test

#endif  // TARNVALE_TESTS_EF_TEST_SUPPORT_H_
