/*
 * Checks the module command builders against literal argument lists, then runs small shell scripts
 * from the temporary directory in place of real modules. The scripts show what RunModule passes
 * on, that it waits, and what it hands back in its error and output strings. FindModule is tested
 * along the way: it gives the path of an executable file and an empty string otherwise.
 */
#include "parent/module_launcher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace zeb {
namespace {

const ReportFiles kFiles = {"REPORT01.RPT", 0, "PHRASES.DAT"};

TEST(ModuleCommandTest, EachModuleGetsItsWholeCommandLine) {
  struct Case {
    ModuleCommand command;
    std::string program;
    std::vector<std::string> args;
  };
  // kEdit travels as "5" and kPrint as "6"; the trailing bool becomes "0" or "1", and the laser
  // command has no such flag.
  const Case kCases[] = {
      {MarketDataCommand(kFiles, 7, false), "ZEBMKT2",
       {"ZEB", "REPORT01.RPT", "0", "1", "7", "PHRASES.DAT", "0"}},
      {MarketDataCommand(kFiles, 0, true), "ZEBMKT2",
       {"ZEB", "REPORT01.RPT", "0", "1", "0", "PHRASES.DAT", "1"}},
      {ExtendedCommentsCommand(kFiles, 7, CommentMode::kEdit, 2, 88, false), "ZEBXCOM",
       {"ZEB", "7", "5", "2", "88", "REPORT01.RPT", "0"}},
      {ExtendedCommentsCommand(kFiles, 0, CommentMode::kPrint, 1, 13, true), "ZEBXCOM",
       {"ZEB", "0", "6", "1", "13", "REPORT01.RPT", "1"}},
      {LaserAddendumCommand(kFiles, 12), "ZEBLASR", {"ZEB", "12", "REPORT01.RPT"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.command.program, c.program);
    EXPECT_EQ(c.command.args, c.args);
  }
}

TEST(RunModuleTest, RunsTheProgramWithItsArgumentsAndWaits) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "/ZEBLASR";
  const std::string out = dir + "/args.txt";
  // The temporary stream closes at the end of the statement, so the script is complete before it
  // runs. "ZEB" arrives as $1, an ordinary argument, which makes $# 3.
  std::ofstream(script) << "#!/bin/sh\necho \"$#|$1|$2|$3\" > '" << out << "'\n";
  ::chmod(script.c_str(), 0755);
  ASSERT_EQ(FindModule(dir, "ZEBLASR"), script);
  std::string error, output;
  ASSERT_TRUE(RunModule(script, LaserAddendumCommand(kFiles, 3), error, output)) << error;
  std::ifstream in(out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "3|ZEB|3|REPORT01.RPT");
}

TEST(RunModuleTest, MissingOrUnrunnableProgramIsReported) {
  const std::string dir = ::testing::TempDir();
  EXPECT_EQ(FindModule(dir, "ZEBNONE"), "");
  const std::string plain = dir + "/ZEBPLAIN";
  std::ofstream(plain) << "not a program";
  ::chmod(plain.c_str(), 0644);
  EXPECT_EQ(FindModule(dir, "ZEBPLAIN"), "");
  std::string error, output;
  EXPECT_FALSE(RunModule(dir + "/ZEBNONE", LaserAddendumCommand(kFiles, 0), error, output));
  // The message names the command's program, ZEBLASR, although the path given ends in ZEBNONE.
  EXPECT_NE(error.find("cannot start ZEBLASR"), std::string::npos);
}

TEST(RunModuleTest, WhatTheModuleWritesIsCapturedNotShown) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "/ZEBTALK";
  std::ofstream(script) << "#!/bin/sh\necho \"Invalid Initialization file. Program terminated\"\n"
                           "echo ZEBINIT.DAT\necho oops >&2\n";
  ::chmod(script.c_str(), 0755);
  std::string error, output;
  ASSERT_TRUE(RunModule(script, LaserAddendumCommand(kFiles, 0), error, output)) << error;
  EXPECT_EQ(output, "Invalid Initialization file. Program terminated\nZEBINIT.DAT\noops\n");
  // Rewriting keeps the 0755 mode. A module killed by a signal still counts as run: the result is
  // true and the signal is noted after its output.
  std::ofstream(script) << "#!/bin/sh\necho half a page\nkill -BUS $$\n";
  ASSERT_TRUE(RunModule(script, LaserAddendumCommand(kFiles, 0), error, output)) << error;
  EXPECT_EQ(output, "half a page\n\nstopped by signal 7 (Bus error)\n");
  // The literal is split because \x07c would be read as one hex escape. The bell becomes a blank;
  // the empty line and trailing blanks go, the leading blank stays.
  EXPECT_EQ(OutputLines("a\r\n\n b \x07" "c  \nlast"),
            (std::vector<std::string>{"a", " b  c", "last"}));
}

}  // namespace
}  // namespace zeb
