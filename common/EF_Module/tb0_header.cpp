/*
 * Parses keyword lines of tb0 headers by trying a record's own keyword table first and passing the
 * lines it does not know to the next level. A nonzero result ends the search at once, so a later
 * level sees a line only after the earlier ones returned 0. The values land in the caller's
 * record, since each level works on a reference to it or to its tb0 part.
 */
#include "EF_Module/tb0_header.h"

#include "EF_Module/ensim_header.h"
#include "EF_Module/keyword_table.h"

namespace EF_Module {
namespace {

using internal::KeywordField;

constexpr KeywordField<TB0Param> kTB0Keywords[] = {
    {":deltat", &TB0Param::deltaT},
    {":unitconversion", &TB0Param::unitConversion},
    {":name", &TB0Param::name},
};

// Member pointers belong to one record type, so these entries cannot join the table above, which
// writes to TB0Param.
constexpr KeywordField<FlowParam> kFlowKeywords[] = {
    {":routingdeltat", &FlowParam::routingDeltaT},
    {":fillflag", &FlowParam::fillFlag},
};

}  // namespace

int ParseTB0Param(TB0Param& header, std::string_view keyword, int keyLen, std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  // Must come before ParseEnSimParamTB0, so that ":name" stops here and fills the record's own
  // name.
  if (const int result = internal::ParseKeywordTable(header, kTB0Keywords, key, subString)) {
    return result;
  }
  if (const int result = ParseEnSimParamTB0(header, keyword, keyLen, subString)) return result;
  return ParseCoordSysParamTB0(header, keyword, keyLen, subString);
}

int ParseFlowParam(FlowParam& header, std::string_view keyword, int keyLen,
                   std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  if (const int result = internal::ParseKeywordTable(header, kFlowKeywords, key, subString)) {
    return result;
  }
  // The keyword goes on unchanged with keyLen, because ParseTB0Param derives its own key;
  // ":deltat", absent from kFlowKeywords, ends up in header.tb0.deltaT.
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseTemp2Param(Temp2Param& header, std::string_view keyword, int keyLen,
                    std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseRAGParam(RAGParam& header, std::string_view keyword, int keyLen, std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseResvParam(ResvParam& header, std::string_view keyword, int keyLen,
                   std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseResvInParam(ResvInParam& header, std::string_view keyword, int keyLen,
                     std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseDivParam(DivParam& header, std::string_view keyword, int keyLen, std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseCourseParam(CourseParam& header, std::string_view keyword, int keyLen,
                     std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

int ParseLVLParam(LVLParam& header, std::string_view keyword, int keyLen, std::string& subString) {
  return ParseTB0Param(header.tb0, keyword, keyLen, subString);
}

}  // namespace EF_Module
