/*
 * Turns one keyword line of an event file into a change to the caller's EventParam, or ends the
 * parse with an exception. ParseEventParam trims the keyword and tries three constant tables in
 * turn: numbers, flags, then file names. The first two go through the shared ParseKeywordTable,
 * whose 0 means try the next table; file names need their own step because they land in numbered
 * slots and some are shortened or dropped. A keyword found in no table reaches RejectKeyword,
 * which prints and throws.
 */
#include "EF_Module/event_file.h"

#include <algorithm>
#include <cstddef>

#include "EF_Module/input_error.h"
#include "EF_Module/keyword_table.h"
#include "EF_Module/messages.h"
#include "EF_ParseUtilities.h"
#include "text_format/free_format_line.h"

namespace EF_Module {
namespace {

using internal::KeywordField;

// The type of the member decides how the value word is read, so retyping a field in EventParam
// changes what its keyword accepts. Matching is exact, so the caller must pass the keyword in
// lower case.
constexpr KeywordField<EventParam> kNumericKeywords[] = {
    {":year", &EventParam::year},
    {":month", &EventParam::month},
    {":day", &EventParam::day},
    {":hour", &EventParam::hour},
    {":intsoilmoisture", &EventParam::intSoilMoisture},
    {":rainconvfactor", &EventParam::rainConvFactor},
    {":eventprecipscalefactor", &EventParam::eventPrecipScaleFactor},
    {":precipscalefactor", &EventParam::precipScaleFactor},
    {":eventsnowscalefactor", &EventParam::eventSnowScaleFactor},
    {":snowscalefactor", &EventParam::snowScaleFactor},
    {":eventtempscalefactor", &EventParam::eventTempScaleFactor},
    {":tempscalefactor", &EventParam::tempScaleFactor},
    {":disaggregate", &EventParam::disaggregate},
    {":hoursraindata", &EventParam::hoursRainData},
    {":hoursflowdata", &EventParam::hoursFlowData},
    {":deltat_report", &EventParam::deltaT_report},
    {":spinupevents", &EventParam::spinupEvents},
    // Written among the file names in event files; keywords match exactly, so where it
    // is tried changes nothing.
    {":noeventstofollow", &EventParam::noEventsToFollow},
};

constexpr KeywordField<EventParam> kFlagKeywords[] = {
    {":snwflg", &EventParam::snwflg},       {":sedflg", &EventParam::sedflg},
    {":vapflg", &EventParam::vapflg},       {":smrflg", &EventParam::smrflg},
    {":resinflg", &EventParam::resinflg},   {":tbcflg", &EventParam::tbcflg},
    {":resumflg", &EventParam::resumflg},   {":contflg", &EventParam::contflg},
    {":routeflg", &EventParam::routeflg},   {":crseflg", &EventParam::crseflg},
    {":ensimflg", &EventParam::ensimflg},   {":kenueflg", &EventParam::kenueflg},
    {":picflg", &EventParam::picflg},       {":wetflg", &EventParam::wetflg},
    {":modelflg", &EventParam::modelflg},   {":shdflg", &EventParam::shdflg},
    {":trcflg", &EventParam::trcflg},       {":frcflg", &EventParam::frcflg},
    {":initflg", &EventParam::initflg},     {":grdflg", &EventParam::grdflg},
    {":ntrlflg", &EventParam::ntrlflg},     {":nudgeflg", &EventParam::nudgeflg},
    {":resetflg", &EventParam::resetflg},   {":hdrflg", &EventParam::hdrflg},
    {":divertflg", &EventParam::divertflg}, {":pafflg", &EventParam::pafflg},
    {":fliflg", &EventParam::fliflg},       {":lakeflg", &EventParam::lakeflg},
    {":iceflg", &EventParam::iceflg},
};

// What a file-name keyword does with its value word.
enum class FileName {
  kWhole,     // stores the word
  kRootOnly,  // stores the last part of the path
  kAccepted,  // needs a word, stores nothing
};

struct FileNameKeyword {
  std::string_view keyword;
  std::size_t slot;  // numbered from 1; 0 for kAccepted
  FileName kind = FileName::kWhole;
};

// Slot numbers have gaps (4, 16 to 18, 22, 27, 42, 43, 54 and 61 have no entry), so an entry's
// position cannot stand in for its slot.
constexpr FileNameKeyword kFileNameKeywords[] = {
    {":basinfilename", 1, FileName::kRootOnly},
    {":parfilename", 2, FileName::kRootOnly},
    {":pointdatalocations", 3},
    {":pointprecip", 5},
    {":streamflowdatafile", 6},
    {":reservoirreleasefile", 7},
    {":reservoirinflowfile", 8},
    {":radarfile", 9},
    {":griddedrainfile", 10},
    {":rawradarfile", 11},
    {":clutterfile", 12},
    {":snowcoverdepletioncurve", 13},
    {":pointtemps", 14},
    {":griddedtemperaturefile", 15},
    {":griddednetradiation", 19},
    {":pointnetradiation", 20},
    {":griddedhumidity", 21},
    {":griddedwind", 0, FileName::kAccepted},
    {":griddedlongwave", 23},
    {":griddedshortwave", 24},
    {":griddedatmpressure", 25},
    {":pointhumidity", 26},
    {":pointwind", 0, FileName::kAccepted},
    {":pointlongwave", 28},
    {":pointshortwave", 29},
    {":pointatmpressure", 30},
    {":griddedrunoff", 31},
    {":griddedrecharge", 32},
    {":griddedleakage", 33},
    {":griddedsnowfile", 34},
    {":snowcoursefile", 35},
    {":griddedinitsnowweq", 36},
    {":griddedinitsoilmoisture", 37},
    {":griddedinitlzs", 38},
    {":pointsoilmoisture", 39},
    {":waterqualitydatafile", 40},
    {":channelparfile", 41},
    {":pointsnow", 44},
    {":pointdrain", 45},
    {":pointdsnow", 46},
    {":griddedsnow", 47},
    {":griddeddrain", 48},
    {":griddeddsnow", 49},
    {":initlakelevel", 50},
    {":griddedevaporation", 51},
    {":diversionflowfile", 52},
    {":observedlakelevel", 53},
    {":flowinit", 55},
    {":pointwindspd", 56},
    {":pointwinddir", 57},
    {":griddedwindspd", 58},
    {":griddedwinddir", 59},
    {":climatenormalsdiff", 60},
    {":griddeddailydifference", 62},
};

// ParseFileName indexes fileNames without a check of its own, so the upper bound is proved here.
// Slot 0 passes this test, so an entry that stores its word must be given a slot of at least 1.
static_assert(std::all_of(std::begin(kFileNameKeywords), std::end(kFileNameKeywords),
                          [](const FileNameKeyword& k) { return k.slot <= kFileNameSlots; }));

int ParseFileName(EventParam& header, const FileNameKeyword& entry, std::string_view subString) {
  std::string word;
  std::string rest;
  // Done before the kind is looked at, so a kAccepted keyword without a value is refused too.
  if (!internal::TakeValueWord(subString, word, rest)) return -1;
  // Must return before the slot is used: 0 - 1 would wrap to a huge index.
  if (entry.kind == FileName::kAccepted) return 1;
  // An unquoted slash ends a free-format text, so basin/bow.shd read as it stands would store
  // basin; taking the last part first stores bow.shd.
  if (entry.kind == FileName::kRootOnly) {
    std::string root;
    if (EF_ParseUtilities::ExtractFileNameRoot(word, root) == 0) return -1;
    word = root.substr(0, internal::kValueWordLength);
  }
  // The word has already lost its quotes, so a quoted name is still stored only up to its first
  // blank. A null value leaves the slot as it was, and the result is still 1.
  internal::ReadValue(entry.keyword, word, header.fileNames[entry.slot - 1]);
  return 1;
}

// Explains on standard output that the event file is newer than this program, then ends
// the parse with the fatal error.
[[noreturn]] void RejectKeyword(std::string_view keyword) {
  internal::PrintLine({});
  internal::PrintLine({(text_format::FreeFormatLine() << keyword).str()});
  for (std::string_view line : internal::frozen::kUnknownEventKeyword) {
    text_format::FreeFormatLine out;
    if (!line.empty()) out << line;
    internal::PrintLine({out.str()});
  }
  throw InputError(std::string(internal::frozen::kEventFileAborted));
}

}  // namespace

int ParseEventParam(EventParam& header, std::string_view keyword, int keyLen,
                    const std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  // A refusal (-1) also counts as true here, so a known keyword without a value returns to the
  // caller instead of falling through to the fatal error.
  if (const int result = internal::ParseKeywordTable(header, kNumericKeywords, key, subString)) {
    return result;
  }
  if (const int result = internal::ParseKeywordTable(header, kFlagKeywords, key, subString)) {
    // The later line wins: this overwrites an earlier :ensimflg, and a following :ensimflg changes
    // ensimflg alone. After a null value the copy still happens, with the kenueflg already in the
    // record.
    if (result == 1 && key == ":kenueflg") header.ensimflg = header.kenueflg;
    return result;
  }
  if (const FileNameKeyword* entry = internal::FindKeyword(kFileNameKeywords, key)) {
    return ParseFileName(header, *entry, subString);
  }
  // The report shows the keyword with its trailing blanks, which key has lost. The sign is tested
  // before the cast because a negative keyLen would become a huge size; a keyLen of 20 on an
  // 8-character keyword gives 8.
  const std::size_t received =
      keyLen <= 0 ? 0 : std::min(static_cast<std::size_t>(keyLen), keyword.size());
  RejectKeyword(keyword.substr(0, received));
}

}  // namespace EF_Module
