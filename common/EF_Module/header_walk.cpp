/*
 * Refuses an overlong keyword line with a report that gives the keyword, the line's length and the
 * limit, and carries the line number.
 */
#include "EF_Module/header_walk.h"

#include "text_format/utf8.h"

namespace EF_Module::internal {

void CheckLineLength(const HeaderLine& line) {
  // A line of exactly the limit still passes.
  if (line.text.size() <= EF_ParseUtilities::kLineWorkLength) return;
  throw InputError(text_format::Excerpt(line.keyword) + " line of " +
                       std::to_string(line.text.size()) +
                       " characters: the header's lines are read up to " +
                       std::to_string(EF_ParseUtilities::kLineWorkLength),
                   line.number);
}

}  // namespace EF_Module::internal
