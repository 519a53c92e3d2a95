// A user's program of the installed EnSim header library: reads the tb0 file and the
// header of the r2c file named on the command line with one call each, and says what it
// found: header, columns, values, times and notes. The library's messages come with the
// notes, and a fatal input error is reported with its line. Exits 0 only for the test
// fixtures: the converter's precipitation layout and a grid of two attributes.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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
            << '\n';
  const bool expected =
      tb0.header.deltaT == 24 && EF_Module::IsLatLong(tb0.header.coordSys.projection) &&
      tb0.columns.colCount == 2 && lines == 3 && tb0.series.start.year == 2013 &&
      tb0.series.times.size() == 3 && tb0.series.times[2].day == 3 && r2c.header.xCount == 3 &&
      r2c.header.yCount == 2 && r2c.header.ensim.attCount == 2 &&
      partial.notes.messages.size() == 2 &&
      partial.notes.messages[0].text.starts_with("ERROR in file") &&
      partial.notes.messages[0].number == 1 && partial.notes.unrecognised.size() == 1 &&
      partial.notes.unrecognised[0].number == 2 && bad_line == 3;
  return expected ? 0 : 1;
}
