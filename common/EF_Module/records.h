// The in-memory records of a parsed EnSim header: the common EnSim header, the coordinate
// system, r2c grid headers and tb0 time-series headers of every kind, tb0 column metadata,
// time stamps and frame lines, and event-file settings, each with the initialiser that
// puts it into its documented default state before the parsers fill it.
//
// Conventions of every record here:
// - Texts are text_format::FixedText<N>: N characters, blank-padded, cut on assignment.
// - A freshly constructed record holds 0 in every number and blanks in every text (and
//   attList its 1000 entries so); an initialiser sets exactly the fields of its own
//   documented defaults, and every other field keeps its contents.
// - Lists that the file formats number from 1 are zero-based here: attribute k of a
//   header is attList[k - 1], column k of a column line is colName[k - 1] (and so on for
//   every column array), file-name slot k of an event file is fileNames[k - 1], and
//   grid entry (row r, column c) of an attribute is val[(r - 1) * columns + (c - 1)].
// - A record that "begins with" another holds it as its first member (`ensim`,
//   `coordSys`, `r2c`, `tb0`, `tb0cmd`, `timeStamp`).
#ifndef TARNVALE_EF_MODULE_RECORDS_H_
#define TARNVALE_EF_MODULE_RECORDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "text_format/fixed_text.h"

namespace EF_Module {

// Room in EnSimParam::attList; further ":AttributeName" lines are refused.
inline constexpr std::size_t kAttListSize = 1000;
// Slots of EventParam::fileNames: the highest slot an event keyword uses.
inline constexpr std::size_t kFileNameSlots = 62;

// One attribute of an EnSim header.
struct Attribute {
  text_format::FixedText<64> name;
  text_format::FixedText<16> units;
  std::int32_t index = 0;     // the attribute number written in the file
  std::int32_t reserved = 0;  // set to 0 by InitAttribute; carries no meaning
  std::vector<float> val;     // the grid values, filled by LoadAttributeData
};

// The header part that every EnSim file carries.
struct EnSimParam {
  std::vector<Attribute> attList = std::vector<Attribute>(kAttListSize);
  std::int32_t attCount = 0;    // entries of attList in use
  std::int32_t fileFormat = 0;  // 0 ASCII, 1 binary
  text_format::FixedText<8> fileType;
  text_format::FixedText<32> application;
  text_format::FixedText<32> writtenBy;
  text_format::FixedText<32> creationDate;
  text_format::FixedText<32> dataType;
  text_format::FixedText<16> version;
  text_format::FixedText<64> name;
};

struct CoordSysParam {
  text_format::FixedText<12> projection;
  text_format::FixedText<12> ellipsoid;
  std::int32_t zone = 0;
};

// The header common to every r2c grid file.
struct R2CParam {
  EnSimParam ensim;
  CoordSysParam coordSys;
  std::int32_t xCount = 0;
  std::int32_t yCount = 0;
  float xDelta = 0.0f;
  float yDelta = 0.0f;
  float xOrigin = 0.0f;
  float yOrigin = 0.0f;
  float angle = 0.0f;
  float unitConversion = 0.0f;
  std::int32_t reserved = 0;  // set to 0 by InitR2CParam; filled by no keyword
  text_format::FixedText<32> surveyDate;
  text_format::FixedText<32> surveyTime;
  text_format::FixedText<64> name;  // a rain grid's ":Name", apart from ensim.name
  text_format::FixedText<32> attributeUnits;
};

// Watershed grid header.
struct ShedParam {
  R2CParam r2c;
  float nominalGridSize_AL = 0.0f;
  float contourInterval = 0.0f;
  float elevConversion = 0.0f;
  std::int32_t classCount = 0;
  std::int32_t numRiverClasses = 0;
  std::int32_t totalNumOfGrids = 0;
  std::int32_t numGridsInBasin = 0;
  std::int32_t debugGridNo = 0;
  text_format::FixedText<128> sourceFileName;
};

// Rain grid header.
struct RainParam {
  R2CParam r2c;
  std::int32_t reserved1 = 0;  // set to 0 by InitRainParam; filled by no keyword
  std::int32_t reserved2 = 0;
};

struct TempParam {
  R2CParam r2c;
};

struct GSMParam {
  R2CParam r2c;
};

// Snow water equivalent grid header.
struct SWEParam {
  R2CParam r2c;
  float initHeatDeficit = 0.0f;
};

// The header common to every tb0 time-series file.
struct TB0Param {
  EnSimParam ensim;
  CoordSysParam coordSys;
  float unitConversion = 0.0f;
  std::int32_t deltaT = 0;          // hours between data lines
  text_format::FixedText<30> name;  // the series' ":Name", apart from ensim.name
};

// Streamflow tb0 header.
struct FlowParam {
  TB0Param tb0;
  std::int32_t routingDeltaT = 0;
  text_format::FixedText<2> fillFlag;
};

struct Temp2Param {
  TB0Param tb0;
};
struct CourseParam {
  TB0Param tb0;
};
struct RAGParam {
  TB0Param tb0;
};
struct ResvParam {
  TB0Param tb0;
};
struct LVLParam {
  TB0Param tb0;
};
struct DivParam {
  TB0Param tb0;
};
struct ResvInParam {
  TB0Param tb0;
};

// The column metadata of a tb0 header: one entry per column in each array. Each array
// has the length it was last created with by a column line; colCount is the word count
// of the last column line read.
struct TB0ColumnMetaData {
  std::int32_t colCount = 0;
  std::vector<text_format::FixedText<64>> colName;
  std::vector<text_format::FixedText<16>> colUnits;
  std::vector<text_format::FixedText<8>> colType;
  std::vector<float> colLocX;
  std::vector<float> colLocY;
  std::vector<float> colLocX1;
  std::vector<float> colLocY1;
  std::vector<float> elevation;
};

struct FlowColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> colCoeff1;
  std::vector<float> colCoeff2;
  std::vector<float> colCoeff3;
  std::vector<float> colCoeff4;
  std::vector<float> colValue1;
};

struct ResvColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> colCoeff1;
  std::vector<float> colCoeff2;
  std::vector<float> colCoeff3;
  std::vector<float> colCoeff4;
  std::vector<float> colCoeff5;
  std::vector<float> colCoeff6;
  std::vector<float> colCoeff7;
};

struct DivColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> colValue1;
};
struct ResvInColumnMetaData {
  TB0ColumnMetaData tb0cmd;
  std::vector<float> colValue1;
};
struct RAGColumnMetaData {
  TB0ColumnMetaData tb0cmd;
};
struct LVLColumnMetaData {
  TB0ColumnMetaData tb0cmd;
};
struct CourseColumnMetaData {
  TB0ColumnMetaData tb0cmd;
};

struct TimeStamp {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t fraction = 0;  // the digits after the point of the seconds, as a number
};

// The ":Frame" line that opens each frame of values of an r2c file.
struct FrameRecord {
  TimeStamp timeStamp;
  std::int32_t frameNumber = 0;
  std::int32_t stepNumber = 0;
  std::int32_t reserved1 = 0;  // set to 0 by InitFrameRecord; filled by nothing
  std::int32_t reserved2 = 0;
  text_format::FixedText<5> reservedText;
};

// The settings of an event file; each field is named after its keyword.
struct EventParam {
  float intSoilMoisture = 0.0f;
  float rainConvFactor = 0.0f;
  float eventPrecipScaleFactor = 0.0f;
  float precipScaleFactor = 0.0f;
  float eventSnowScaleFactor = 0.0f;
  float eventTempScaleFactor = 0.0f;
  float snowScaleFactor = 0.0f;
  float hoursRainData = 0.0f;
  float hoursFlowData = 0.0f;
  float tempScaleFactor = 0.0f;
  float disaggregate = 0.0f;
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t deltaT_report = 0;
  std::int32_t noEventsToFollow = 0;
  std::int32_t spinupEvents = 0;
  text_format::FixedText<1> snwflg, sedflg, vapflg, smrflg, resinflg, tbcflg, resumflg, contflg,
      routeflg, crseflg, ensimflg, kenueflg, picflg, wetflg, modelflg, shdflg, trcflg, hdrflg,
      frcflg, initflg, grdflg, ntrlflg, nudgeflg, resetflg, divertflg, pafflg, fliflg, lakeflg,
      iceflg;
  std::array<text_format::FixedText<60>, kFileNameSlots> fileNames;
};

// Initialisers. Each sets the fields of its record's documented defaults and nothing
// else; one that embeds another record first initialises that one. None can fail.

// attCount 0; fileType, application, writtenBy, creationDate, dataType, version and name
// "Unknown". attList and fileFormat are not touched.
void InitEnSimParam(EnSimParam& header);
// projection "Cartesian", ellipsoid "Unknown", zone 0.
void InitCoordSysParam(CoordSysParam& header);
// name and units "Unknown", index and reserved 0; val is not touched.
void InitAttribute(Attribute& attribute);
// ensim and coordSys initialised; counts, deltas, origins and angle 0, unitConversion
// 1.0, reserved 0, surveyDate and surveyTime "Unknown". name and attributeUnits are not
// touched.
void InitR2CParam(R2CParam& header);
// r2c initialised; the watershed numbers 0, elevConversion 1.0; sourceFileName not
// touched.
void InitShedParam(ShedParam& header);
void InitRainParam(RainParam& header);  // r2c initialised, both reserved integers 0
void InitTempParam(TempParam& header);  // r2c initialised
void InitGSMParam(GSMParam& header);    // r2c initialised
void InitSWEParam(SWEParam& header);    // r2c initialised, initHeatDeficit 0.0
// year, month, day, hour and spinupEvents 0, deltaT_report 1; nothing else.
void InitEventParam(EventParam& header);
void InitTimeStamp(TimeStamp& timeStamp);  // all seven fields 0
// timeStamp initialised, the reserved integers 0 and reservedText blank; the frame and
// step numbers are not touched.
void InitFrameRecord(FrameRecord& frame);
// ensim and coordSys initialised, unitConversion 0.0 (not 1.0 as for r2c), deltaT 0;
// name not touched.
void InitTB0Param(TB0Param& header);
void InitFlowParam(FlowParam& header);      // tb0 initialised, routingDeltaT 0, fillFlag "n"
void InitTemp2Param(Temp2Param& header);    // tb0 initialised
void InitCourseParam(CourseParam& header);  // tb0 initialised
void InitRAGParam(RAGParam& header);        // tb0 initialised
void InitResvParam(ResvParam& header);      // tb0 initialised
void InitLVLParam(LVLParam& header);        // tb0 initialised
void InitDivParam(DivParam& header);        // tb0 initialised
void InitResvInParam(ResvInParam& header);  // tb0 initialised
// colCount 0; the arrays keep their contents and lengths.
void InitTB0ColumnMetaData(TB0ColumnMetaData& header);
// The column kinds: InitTB0ColumnMetaData on tb0cmd only.
void InitFlowColumnMetaData(FlowColumnMetaData& header);
void InitRAGColumnMetaData(RAGColumnMetaData& header);
void InitResvColumnMetaData(ResvColumnMetaData& header);
void InitLVLColumnMetaData(LVLColumnMetaData& header);
void InitDivColumnMetaData(DivColumnMetaData& header);
void InitResvInColumnMetaData(ResvInColumnMetaData& header);
void InitCourseColumnMetaData(CourseColumnMetaData& header);

// Returns the number of attList entries in use: attCount, clamped to 0 ... attList.size(),
// so that a count set out of range never reaches past the list.
std::size_t AttributesInUse(const EnSimParam& header);

// Returns true exactly when `projString`, lower-cased and without trailing blanks, is
// "latlong" (LATLONG, LatLong, ... padded with blanks); a leading blank or any further
// character makes it false. The caller's text is not changed.
bool IsLatLong(const text_format::FixedText<12>& projString);

// Returns 0: the span between two time stamps is not computed.
int TimeSpanHours(const TimeStamp& from, const TimeStamp& to);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_RECORDS_H_
