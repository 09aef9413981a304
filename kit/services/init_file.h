// Reading the initialization file ZEBINIT.DAT at start-up: the user's
// colours, editing habits and display switches into settings(), the file
// settings into init_settings(). The readers return a status so that a
// start-up (or a test) decides; the ...OrExit forms are what the programs
// call, before the terminal console starts, so that a fatal message is
// the only thing the user sees.
#pragma once

#include <string_view>

namespace zeb {

enum class InitFileStatus {
  kOk = 0,
  kNotFound,   // the file cannot be opened, or is no regular file
  kReadError,  // the 448-byte initialization record is incomplete
  kInvalid,    // the product code at offset 436 is not "ZEB"
};

// The message that ends the program for `status`; empty for kOk.
std::string_view InitFileMessage(InitFileStatus status);

// Reads DataPath("ZEBINIT.DAT", must exist): the initialization record and
// the nine blocks after it, missing ones taking their defaults, blocks 6-10
// range-checked entry by entry. On kOk every setting is set (the booleans
// to 0 or 1); on a failure nothing is changed.
InitFileStatus ReadInitFile();

// ReadInitFile; on a failure writes its message and a line end to standard
// output, then the file's host name (and why it is no file, when it is a
// directory or a FIFO) on the next line, and ends the program. Returns the `BiosOutput` switch.
bool ReadInitFileOrExit();

// The laser module's reading: "%sinit.dat" of `product_code` through
// DataPath, read only. It takes only the insert mode, the attributes, the
// fill character and the words at offsets 7 and 12, and no later block.
// kNotFound changes nothing and is no failure: the built-in settings stay.
InitFileStatus ReadLaserInitFile(std::string_view product_code);

// ReadLaserInitFile; ends the program with the message on kReadError only.
void ReadLaserInitFileOrExit(std::string_view product_code);

}  // namespace zeb
