/*
 * Checks how a program's --help, --version and usage errors come out, by the status returned and
 * the exact text written to a stream. Most tests go through Answer, which runs
 * AnswerStandardOption on a temporary file and pairs its status with what Contents reads back. An
 * empty status means the command line was left to the program. The last two tests pass their own
 * stream, one to make writing fail and one to collect two messages.
 */
#include "platform/cli/standard_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zeb {
namespace {

// The flags name the terminal and drives but not printing, which is why the help test expects
// ZEB_PRN to be absent.
constexpr ProgramText kTool = {"zebtool", "FILE [--key N]", "Shows FILE.\n",
                               kReadsTerminal | kReadsDrives};

struct Answered {
  std::optional<int> status;
  std::string out;
};

// What was written to `file`; closes it.
std::string Contents(std::FILE* file) {
  std::string text;
  // Writing left the position at the end; stdio also needs a reposition between writing and
  // reading.
  std::rewind(file);
  // `c` is an int so that a byte FFh is not mistaken for EOF.
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  return text;
}

// Runs AnswerStandardOption on the arguments after the program name.
Answered Answer(std::vector<const char*> args, const ProgramText& program = kTool) {
  args.insert(args.begin(), "zebtool");
  std::FILE* out = std::tmpfile();
  const std::optional<int> status = AnswerStandardOption(int(args.size()), args.data(), program, out);
  return {status, Contents(out)};
}

TEST(StandardOptions, HelpGivesUsageTextAndOnlyTheEnvironmentRead) {
  const Answered run = Answer({"--help"});
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: zebtool FILE [--key N]\n\nShows FILE.\n")) << run.out;
  EXPECT_NE(run.out.find("ZEB_ESC_DELAY_MS"), std::string::npos);
  EXPECT_NE(run.out.find("ZEB_DRIVE_X"), std::string::npos);
  EXPECT_EQ(run.out.find("ZEB_PRN"), std::string::npos) << "the tool does not print";

  // Empty arguments leave no space after the name, and a text without a final newline still gets
  // one.
  const Answered plain = Answer({"--help"}, {"zebplain", "", "Does one thing.", kReadsNothing});
  EXPECT_TRUE(plain.out.starts_with("Usage: zebplain\n\nDoes one thing.\n\nEnvironment:\n  none\n"))
      << plain.out;
}

TEST(StandardOptions, VersionNamesTheProgramAndThePackageVersion) {
  const Answered run = Answer({"--version"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "zebtool (zeb-appraisal) " + std::string(PackageVersion()) + "\n");
  EXPECT_FALSE(PackageVersion().empty());
}

TEST(StandardOptions, OtherCommandLinesAreLeftToTheProgram) {
  // A standard option counts only as the sole argument, spelled exactly.
  const std::vector<std::vector<const char*>> cases = {
      {}, {"--help", "extra"}, {"FILE", "--version"}, {"--helpx"}, {"-h"}, {"ZEB"}};
  for (const auto& args : cases) {
    const Answered run = Answer(args);
    EXPECT_FALSE(run.status.has_value()) << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(run.out, "");
  }
}

TEST(StandardOptions, HelpThatCannotBeWrittenEndsWithStatus1) {
  // This device opens normally but fails writes as if the disk were full. Buffered text may meet
  // that only at a flush, so the status must take in the flush.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  const char* args[] = {"zebtool", "--help"};
  EXPECT_EQ(AnswerStandardOption(2, args, kTool, full), 1);
  std::fclose(full);
}

TEST(StandardOptions, UsageErrorIsOneLineAndStatus2) {
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(UsageError(kTool, err), 2);
  EXPECT_EQ(UsageError({"zebkeys", "", "", kReadsTerminal}, err), 2);
  EXPECT_EQ(Contents(err), "usage: zebtool FILE [--key N]\nusage: zebkeys\n");
}

}  // namespace
}  // namespace zeb
