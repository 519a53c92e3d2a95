// A user's program of the installed EnSim header library: reads the tb0 file and the
// header of the r2c file named on the command line with one call each, and says what it
// found: header, columns, values, times and notes; then reads the r2c file whole, writes
// its grids as a frame and reads that back, and writes its first grid as a frame in
// parts. The library's messages come with the
// notes, and a fatal input error is reported with its line. Exits 0 only for the test
// fixtures: the converter's precipitation layout and a grid of two attributes.
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "EF_Module.h"

int main(int argc, char** argv) {
  if (argc != 3 || !EF_Module::IsFileTypeTB0(argv[1]) || !EF_Module::IsFileTypeR2C(argv[2])) {
    std::cerr << "usage: tarnvale_consumer FILE.tb0 FILE.r2c\n";
    return 2;
  }
  std::ifstream tb0_file(argv[1]);
  std::ifstream r2c_file(argv[2]);
  EF_Module::TB0File tb0;
  EF_Module::R2CFile r2c;
  try {
    tb0 = EF_Module::ReadTB0File(tb0_file);
    r2c = EF_Module::ReadR2CHeader(r2c_file);
  } catch (const EF_Module::InputError& error) {
    std::cerr << "line " << error.line() << ": " << error.what() << '\n';
    return 1;
  }

  // A header claiming another file type: the library's message comes with the notes,
  // and the bad value's line with the error.
  std::istringstream other(":FileType r2c ASCII\n:Bogus\n:DeltaT 1.5\n");
  EF_Module::TB0File partial;
  int bad_line = 0;
  try {
    EF_Module::ReadTB0Header(other, partial);
  } catch (const EF_Module::InputError& error) {
    bad_line = error.line();
  }

  // The r2c file whole, its grids written as a frame of an r2c file of frames, read back.
  std::ifstream whole_file(argv[2]);
  EF_Module::R2CFrame frame;
  EF_Module::InitFrameRecord(frame.frame);
  frame.frame.frameNumber = frame.frame.stepNumber = 1;
  frame.frame.timeStamp = {2016, 6, 5, 1, 0, 0, 0};
  std::vector<EF_Module::R2CFrame> frames_back;
  bool parts_match = false;
  try {
    const EF_Module::R2CData whole = EF_Module::ReadR2CFile(whole_file);
    const EF_Module::EnSimParam& grids = whole.file.header.ensim;
    for (std::size_t a = 0; a < EF_Module::AttributesInUse(grids); ++a) {
      frame.grids.push_back(grids.attList[a].val);
    }
    std::string framed =
        ":xCount 3\n:yCount 2\n:AttributeName 1 a\n:AttributeName 2 b\n:EndHeader\n";
    EF_Module::AppendR2CFrame(framed, frame, whole.file.header.xCount);
    std::istringstream framed_file(framed);
    frames_back = EF_Module::ReadR2CFile(framed_file).frames;

    // The first grid in double precision, written in two runs of cells.
    const std::vector<double> first(frame.grids.at(0).begin(), frame.grids.at(0).end());
    const std::span<const double> cells(first);
    EF_Module::TextBuffer parts;
    EF_Module::AppendR2CFrameStart(parts, frame.frame);
    EF_Module::AppendR2CCells(parts, 3, 0, cells.first(4));
    EF_Module::AppendR2CCells(parts, 3, 4, cells.subspan(4));
    EF_Module::AppendR2CFrameEnd(parts);
    std::string in_one;
    EF_Module::AppendR2CFrame(in_one, frame.frame, 3, cells);
    parts_match = parts.view() == in_one && in_one.find("\n:EndFrame\n") != std::string::npos;
  } catch (const EF_Module::InputError& error) {
    std::cerr << "line " << error.line() << ": " << error.what() << '\n';
    return 1;
  }

  const std::size_t lines = tb0.series.values.empty() ? 0 : tb0.series.values[0].size();
  std::string data;
  std::getline(r2c_file, data);  // the stream stands at the data part
  std::cout << "deltaT " << tb0.header.deltaT << ", projection "
            << tb0.header.coordSys.projection.trimmed() << ", " << tb0.columns.colCount
            << " columns, " << lines << " data lines from " << tb0.series.start.year << "-"
            << tb0.series.start.month << "-" << tb0.series.start.day << ", "
            << tb0.notes.unrecognised.size() << " lines not recognised; r2c " << r2c.header.xCount
            << " x " << r2c.header.yCount << ", " << r2c.header.ensim.attCount
            << " attributes, data from \"" << data
            << "\"; other header: " << partial.notes.messages.size() << " library messages, "
            << partial.notes.unrecognised.size() << " unrecognised, bad value on line " << bad_line
            << "; " << frames_back.size() << " frame of " << frame.grids.size()
            << " grids read back: "
            << (frames_back.empty() ? std::string("none")
                                    : EF_Module::R2CFrameLine(frames_back[0].frame))
            << '\n';
  const bool expected =
      tb0.header.deltaT == 24 && EF_Module::IsLatLong(tb0.header.coordSys.projection) &&
      tb0.columns.colCount == 2 && lines == 3 && tb0.series.start.year == 2013 &&
      tb0.series.times.size() == 3 && tb0.series.times[2].day == 3 && r2c.header.xCount == 3 &&
      r2c.header.yCount == 2 && r2c.header.ensim.attCount == 2 &&
      partial.notes.messages.size() == 2 &&
      partial.notes.messages[0].text.starts_with("ERROR in file") &&
      partial.notes.messages[0].number == 1 && partial.notes.unrecognised.size() == 1 &&
      partial.notes.unrecognised[0].number == 2 && bad_line == 3 && frames_back.size() == 1 &&
      frame.grids.size() == 2 && frames_back[0].grids == frame.grids &&
      frames_back[0].frame.timeStamp.day == 5 && parts_match;
  return expected ? 0 : 1;
}
