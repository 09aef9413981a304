// PCL command strings with their numbers filled in.
#include "laser/pcl_writer.h"

#include <cmath>
#include <cstdio>

namespace zeb {

// Rounding is done before printing because %.0f alone may take a half to the even number: 2.5 goes
// out as 3, not 2.
std::string Dots(double dots) {
  // Adding 0.0 turns a rounded -0 into 0.
  double whole = std::round(dots) + 0.0;
  // Room for the largest double, 309 digits, with its sign and the closing NUL.
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", whole);
  return text;
}

std::string DotPosition(double x, double y) {
  return "\x1B*p" + Dots(x) + "x" + Dots(y) + "Y";
}

// SolidRule(2.5, 600) gives Esc*c3a600b0P.
std::string SolidRule(double width, double height) {
  return "\x1B*c" + Dots(width) + "a" + Dots(height) + "b0P";
}

std::string ShadedArea(double width, double height, int level) {
  return "\x1B*c" + Dots(width) + "a" + Dots(height) + "b" + std::to_string(level) + "g2P";
}

std::string PatternArea(double width, double height, int pattern) {
  return "\x1B*c" + Dots(width) + "a" + Dots(height) + "b" + std::to_string(pattern) + "g3P";
}

std::string DecipointPosition(int h, int v) {
  return "\x1B&a" + std::to_string(h) + "H\x1B&a" + std::to_string(v) + "V";
}

std::string TextAt(int h, int v, std::string_view text) {
  return DecipointPosition(h, v).append(text);
}

std::string CellPosition(int column, int row) {
  return "\x1B&a" + std::to_string(column) + "C\x1B&a" + std::to_string(row) + "R";
}

std::string FormOverlay(int macro) { return "\x1B&f" + std::to_string(macro) + "Y\x1B&f4X"; }

std::string CallMacro(int macro) { return "\x1B&f" + std::to_string(macro) + "Y\x1B&f3X"; }

// The lowercase y leaves the sequence open, so 3X follows without a second Esc&f; a capital letter
// ends it.
std::string TemplateCallMacro(int macro) { return "\x1B&f" + std::to_string(macro) + "y3X"; }

// The order matters: 48 lines to the inch makes the margin count in 1/48 inch, and 6D then goes
// back to six lines to the inch.
std::string TopMargin48(int n) { return "\x1B&l48d" + std::to_string(n) + "e6D"; }

}  // namespace zeb
