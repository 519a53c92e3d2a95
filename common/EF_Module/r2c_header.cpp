/*
 * Maps header keywords to record fields through one table per kind of header. A parser tries its
 * own table first and passes an unmatched line to the next, more general parser. A nonzero result
 * ends the search and is returned unchanged, so a 0 from the last parser means that no level took
 * the line.
 */
#include "EF_Module/r2c_header.h"

#include "EF_Module/ensim_header.h"
#include "EF_Module/keyword_table.h"

namespace EF_Module {
namespace {

using internal::KeywordField;

// Keys are spelled in lower case, and the type of the member pointer decides how the value is
// read: xCount as an integer, xDelta as a real. A new keyword needs only a row here and a field in
// the record.
constexpr KeywordField<R2CParam> kR2CKeywords[] = {
    {":xcount", &R2CParam::xCount},         {":ycount", &R2CParam::yCount},
    {":xdelta", &R2CParam::xDelta},         {":ydelta", &R2CParam::yDelta},
    {":xorigin", &R2CParam::xOrigin},       {":yorigin", &R2CParam::yOrigin},
    {":angle", &R2CParam::angle},           {":unitconversion", &R2CParam::unitConversion},
    {":surveydate", &R2CParam::surveyDate}, {":surveytime", &R2CParam::surveyTime},
};

constexpr KeywordField<ShedParam> kShedKeywords[] = {
    {":sourcefilename", &ShedParam::sourceFileName},
    {":nominalgridsize_al", &ShedParam::nominalGridSize_AL},
    {":contourinterval", &ShedParam::contourInterval},
    {":classcount", &ShedParam::classCount},
    {":elevconversion", &ShedParam::elevConversion},
    {":numriverclasses", &ShedParam::numRiverClasses},
    {":totalnumofgrids", &ShedParam::totalNumOfGrids},
    {":numgridsinbasin", &ShedParam::numGridsInBasin},
    {":debuggridno", &ShedParam::debugGridNo},
};

// A rain header's own keywords fill fields of its r2c part.
constexpr KeywordField<R2CParam> kRainKeywords[] = {
    {":name", &R2CParam::name},
    {":attributeunits", &R2CParam::attributeUnits},
};

constexpr KeywordField<SWEParam> kSWEKeywords[] = {
    {":initheatdeficit", &SWEParam::initHeatDeficit},
};

}  // namespace

// The shortened key serves this table only; the lower parsers get the original keyword and keyLen
// and work out their own.
int ParseR2CParam(R2CParam& header, std::string_view keyword, int keyLen, std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  if (const int result = internal::ParseKeywordTable(header, kR2CKeywords, key, subString)) {
    return result;
  }
  if (const int result = ParseEnSimParam(header, keyword, keyLen, subString)) return result;
  return ParseCoordSysParam(header, keyword, keyLen, subString);
}

// A line such as ":xcount" misses the watershed table and lands in header.r2c, so the shared
// geometry is stored once, in the embedded record.
int ParseShedParam(ShedParam& header, std::string_view keyword, int keyLen,
                   std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  if (const int result = internal::ParseKeywordTable(header, kShedKeywords, key, subString)) {
    return result;
  }
  return ParseR2CParam(header.r2c, keyword, keyLen, subString);
}

int ParseRainParam(RainParam& header, std::string_view keyword, int keyLen,
                   std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  // This table must be tried before ParseR2CParam, whose chain would otherwise put ":name" into
  // ensim.name. The target is header.r2c because both fields belong to the embedded record.
  if (const int result = internal::ParseKeywordTable(header.r2c, kRainKeywords, key, subString)) {
    return result;
  }
  return ParseR2CParam(header.r2c, keyword, keyLen, subString);
}

int ParseTempParam(TempParam& header, std::string_view keyword, int keyLen,
                   std::string& subString) {
  return ParseR2CParam(header.r2c, keyword, keyLen, subString);
}

int ParseGSMParam(GSMParam& header, std::string_view keyword, int keyLen, std::string& subString) {
  return ParseR2CParam(header.r2c, keyword, keyLen, subString);
}

// Only ":initheatdeficit" is stored in the outer record.
int ParseSWEParam(SWEParam& header, std::string_view keyword, int keyLen, std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  if (const int result = internal::ParseKeywordTable(header, kSWEKeywords, key, subString)) {
    return result;
  }
  return ParseR2CParam(header.r2c, keyword, keyLen, subString);
}

}  // namespace EF_Module
