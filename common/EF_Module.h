// The EnSim header library: record types for the headers of EnSim r2c grid files, tb0
// time-series files and event files, their initialisers, and the keyword parsers that
// fill them one header line at a time. Include this header; the pieces under EF_Module/
// are split by concern.
//
// A tb0 file is read whole with ReadTB0File, an r2c header with ReadR2CHeader: the records
// filled, with notes of the lines no parser took and of what the library printed. An r2c
// file's frames are read one at a time with an R2CFrameReader, or with the header and the
// grids in one call with ReadR2CFile, and written with AppendR2CFrame, or in parts into a
// TextBuffer (AppendR2CFrameStart, AppendR2CCells, AppendR2CFrameEnd). For other record
// kinds a caller creates a record, initialises it, walks the header's keyword
// lines with a HeaderReader (which splits each line with EF_ParseUtilities::SplitLine
// into keyword and rest and lower-cases the keyword), and offers each to the parser of its
// record kind. Fatal input errors are thrown as EF_Module::InputError; the few texts the
// library prints go to standard output unless SetMessageSink or a MessageCapture directs
// them elsewhere. EF_ParseUtilities comes with this header.
#ifndef TARNVALE_EF_MODULE_H_
#define TARNVALE_EF_MODULE_H_

#include "EF_Module/ensim_header.h"
#include "EF_Module/event_file.h"
#include "EF_Module/frame.h"
#include "EF_Module/header_notes.h"
#include "EF_Module/header_reader.h"
#include "EF_Module/input_error.h"
#include "EF_Module/message_capture.h"
#include "EF_Module/message_sink.h"
#include "EF_Module/navigation.h"
#include "EF_Module/r2c_file.h"
#include "EF_Module/r2c_frames.h"
#include "EF_Module/r2c_header.h"
#include "EF_Module/records.h"
#include "EF_Module/tb0_column_metadata.h"
#include "EF_Module/tb0_data.h"
#include "EF_Module/tb0_file.h"
#include "EF_Module/tb0_header.h"
#include "EF_ParseUtilities.h"

#endif  // TARNVALE_EF_MODULE_H_
