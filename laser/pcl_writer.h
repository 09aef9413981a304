// The HP PCL strings the laser pages and templates send. Dot values (1/300
// inch) are printed as whole numbers, rounded to the nearest; decipoint
// (1/720 inch) and cell positions are whole numbers already.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// Built-in font selections of the pages.
inline constexpr std::string_view kBodyFont = "\x1B&l0O\x1B(0U\x1B(s1p9.8400v0s3b4T";
inline constexpr std::string_view kHeadingFont = "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T";
inline constexpr std::string_view kFixedFont = "\x1B&l0O\x1B(8U\x1B(s0p10h12v0s0b3T";
inline constexpr std::string_view kFixedBoldFont = "\x1B&l0O\x1B(8U\x1B(s0p10h12v0s3b3T";
inline constexpr std::string_view kSoftFont9210 = "\x1B(9210X";
inline constexpr std::string_view kSmallFont = "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s0b125T";
inline constexpr std::string_view kSmallBoldFont696 = "\x1B&l0O\x1B(0U\x1B(s1p6.9600v0s3b12T";
inline constexpr std::string_view kSmallMediumFont = "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s0b4T";
inline constexpr std::string_view kSmallBoldFont = "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b4T";

// Six lines to the inch, top margin one line.
inline constexpr std::string_view kPageLines = "\x1B&l6D\x1B&l1E";
// The top left corner of the printable area.
inline constexpr std::string_view kTopLeftCorner = "\x1B&a-71H\x1B&a0V";
inline constexpr std::string_view kOverlayOff = "\x1B&f5X";
inline constexpr std::string_view kFormFeed = "\f";

// A dot count as sent: rounded to the nearest whole number, halves away
// from zero, never "-0".
std::string Dots(double dots);

// Esc*p{x}x{y}Y: the cursor to a dot position.
std::string DotPosition(double x, double y);
// Esc*c{w}a{h}b0P: a solid black rule of w by h dots at the cursor.
std::string SolidRule(double width, double height);
// Esc*c{w}a{h}b{level}g2P: an area shaded at `level` percent.
std::string ShadedArea(double width, double height, int level);
// Esc*c{w}a{h}b{pattern}g3P: an area filled with a cross-hatch pattern.
std::string PatternArea(double width, double height, int pattern);
// Esc&a{h}H Esc&a{v}V: the cursor to a decipoint position.
std::string DecipointPosition(int h, int v);
// The decipoint position followed by `text`.
std::string TextAt(int h, int v, std::string_view text);
// Esc&a{column}C Esc&a{row}R: the cursor to a cell of the current font.
std::string CellPosition(int column, int row);
// Esc&f{macro}Y Esc&f4X: selects a form macro as the automatic overlay.
std::string FormOverlay(int macro);
// Esc&f{macro}Y Esc&f3X: calls a macro once.
std::string CallMacro(int macro);
// Esc&f{macro}y3X, the form a template's CALL sends.
std::string TemplateCallMacro(int macro);
// Esc&l48d{n}e6D: a top margin of n/48 inch.
std::string TopMargin48(int n);

}  // namespace zeb
