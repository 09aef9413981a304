// DOS file names on a Unix file system. DOS names are case-blind: a name
// opens the existing file whose name matches without regard to case, and a
// new file takes the name as the program wrote it. In names from data and
// settings `\` separates directories and a drive prefix "X:" stands for the
// directory in the environment variable ZEB_DRIVE_X (the current directory
// when unset).
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// The host path for a DOS name. Each directory part and the final name is
// matched case-blind against what exists; parts that do not exist are kept
// as written (so a file about to be created gets the program's spelling).
// A name never leaves its drive: ".." stops at the drive's root, and a name
// without a drive letter, rooted ("\TMP\X") or not, is on the current
// drive, the current directory. A host path ("/home/me/R.RPT", never a DOS
// form) keeps its root. An empty name gives an empty path.
std::string HostPath(std::string_view dos_name);

// Whether a file (not a directory) of that DOS name exists.
bool DosFileExists(std::string_view dos_name);

}  // namespace zeb
