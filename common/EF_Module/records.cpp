/*
 * Puts header records into their default state and answers small questions about them. An
 * initialiser for a record that embeds another calls the inner one first, then sets its own
 * fields, so InitShedParam runs through InitR2CParam to InitEnSimParam and InitCoordSysParam. Most
 * leave some fields as they were, so a used record is fully reset only by assigning a fresh one
 * before the initialiser runs.
 */
#include "EF_Module/records.h"

#include <algorithm>
#include <string>

#include "EF_ParseUtilities.h"

namespace EF_Module {

void InitEnSimParam(EnSimParam& header) {
  // Old attList entries stay in memory, but with a count of 0 AttributesInUse no longer reaches
  // them.
  header.attCount = 0;
  // The word has 7 characters and so fits uncut even here, in the narrowest of these texts (8).
  header.fileType = "Unknown";
  header.application = "Unknown";
  header.writtenBy = "Unknown";
  header.creationDate = "Unknown";
  header.dataType = "Unknown";
  header.version = "Unknown";
  header.name = "Unknown";
}

void InitCoordSysParam(CoordSysParam& header) {
  header.projection = "Cartesian";
  header.ellipsoid = "Unknown";
  header.zone = 0;
}

void InitAttribute(Attribute& attribute) {
  attribute.name = "Unknown";
  attribute.units = "Unknown";
  attribute.index = 0;
  attribute.reserved = 0;
}

void InitR2CParam(R2CParam& header) {
  InitEnSimParam(header.ensim);
  InitCoordSysParam(header.coordSys);
  header.xCount = 0;
  header.yCount = 0;
  header.xDelta = 0.0f;
  header.yDelta = 0.0f;
  header.xOrigin = 0.0f;
  header.yOrigin = 0.0f;
  header.angle = 0.0f;
  // A neutral factor: values multiplied by it stay as they are when the header gives no
  // conversion.
  header.unitConversion = 1.0f;
  header.reserved = 0;
  header.surveyDate = "Unknown";
  header.surveyTime = "Unknown";
}

void InitShedParam(ShedParam& header) {
  InitR2CParam(header.r2c);
  header.nominalGridSize_AL = 0.0f;
  header.contourInterval = 0.0f;
  // Set to 1 like unitConversion, whereas a freshly constructed record holds 0 here.
  header.elevConversion = 1.0f;
  header.classCount = 0;
  header.numRiverClasses = 0;
  header.totalNumOfGrids = 0;
  header.numGridsInBasin = 0;
  header.debugGridNo = 0;
}

void InitRainParam(RainParam& header) {
  InitR2CParam(header.r2c);
  header.reserved1 = 0;
  header.reserved2 = 0;
}

void InitTempParam(TempParam& header) {
  InitR2CParam(header.r2c);
}
void InitGSMParam(GSMParam& header) {
  InitR2CParam(header.r2c);
}

void InitSWEParam(SWEParam& header) {
  InitR2CParam(header.r2c);
  header.initHeatDeficit = 0.0f;
}

void InitEventParam(EventParam& header) {
  header.year = 0;
  header.month = 0;
  header.day = 0;
  header.hour = 0;
  header.spinupEvents = 0;
  // The one nonzero default here; a constructed record that skips this call holds 0.
  header.deltaT_report = 1;
}

void InitTimeStamp(TimeStamp& timeStamp) {
  // Replaces the whole record, so a field added to TimeStamp is reset too, provided it has a
  // default in the struct.
  timeStamp = TimeStamp{};
}

void InitFrameRecord(FrameRecord& frame) {
  InitTimeStamp(frame.timeStamp);
  frame.reserved1 = 0;
  frame.reserved2 = 0;
  frame.reservedText = "";
}

void InitTB0Param(TB0Param& header) {
  InitEnSimParam(header.ensim);
  InitCoordSysParam(header.coordSys);
  // Code that scales by this must allow for 0, which remains when no keyword sets it.
  header.unitConversion = 0.0f;
  header.deltaT = 0;
}

void InitFlowParam(FlowParam& header) {
  InitTB0Param(header.tb0);
  header.routingDeltaT = 0;
  header.fillFlag = "n";
}

void InitTemp2Param(Temp2Param& header) {
  InitTB0Param(header.tb0);
}
void InitCourseParam(CourseParam& header) {
  InitTB0Param(header.tb0);
}
void InitRAGParam(RAGParam& header) {
  InitTB0Param(header.tb0);
}
void InitResvParam(ResvParam& header) {
  InitTB0Param(header.tb0);
}
void InitLVLParam(LVLParam& header) {
  InitTB0Param(header.tb0);
}
void InitDivParam(DivParam& header) {
  InitTB0Param(header.tb0);
}
void InitResvInParam(ResvInParam& header) {
  InitTB0Param(header.tb0);
}

void InitTB0ColumnMetaData(TB0ColumnMetaData& header) {
  // The vectors are not resized, so until a column line is read their lengths may exceed colCount.
  header.colCount = 0;
}

void InitFlowColumnMetaData(FlowColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}
void InitRAGColumnMetaData(RAGColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}
void InitResvColumnMetaData(ResvColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}
void InitLVLColumnMetaData(LVLColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}
void InitDivColumnMetaData(DivColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}
void InitResvInColumnMetaData(ResvInColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}
void InitCourseColumnMetaData(CourseColumnMetaData& header) {
  InitTB0ColumnMetaData(header.tb0cmd);
}

std::size_t AttributesInUse(const EnSimParam& header) {
  // Negative counts must be caught before the cast, which would turn -1 into a huge unsigned
  // number and so yield the full list size. With 1000 entries, a count of 3 gives 3, 1200 gives
  // 1000 and -1 gives 0.
  if (header.attCount <= 0) return 0;
  return std::min(static_cast<std::size_t>(header.attCount), header.attList.size());
}

bool IsLatLong(const text_format::FixedText<12>& projString) {
  // Lower-casing works in place, so it is done on a copy.
  std::string copy(projString.view());
  EF_ParseUtilities::ToLowerCase(copy);
  // Only trailing blanks are cut: "LatLong" padded to 12 characters matches, " LatLong" does not.
  return text_format::TrimRight(copy) == "latlong";
}

int TimeSpanHours(const TimeStamp& /*from*/, const TimeStamp& /*to*/) {
  return 0;
}

}  // namespace EF_Module
