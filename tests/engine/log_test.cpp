// The engine log and LogCapture.

#include "engine/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log_capture.h"
#include "support/temp_directory.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

MATCHER_P2(LineIs, level, message, "") { return arg.level == level && arg.message == message; }

// The log is reached through static calls, so settings made in one test would carry over into the
// next.
class LogTest : public ::testing::Test {
 protected:
  // Tests that reconfigure the log put the default one back.
  void TearDown() override { Log::Configure(Engine::LogOptions{}); }
};

TEST_F(LogTest, ACaptureSeesEveryLineWithItsLevel) {
  LogCapture capture;
  Log::Debug("debug line");
  Log::Info("info line");
  Log::Warning("warning line");
  Log::Error("error line");
  Log::Write(LogLevel::Warning, "written line");

  EXPECT_THAT(capture.Lines(),
              ElementsAre(LineIs(LogLevel::Debug, "debug line"), LineIs(LogLevel::Info, "info line"),
                          LineIs(LogLevel::Warning, "warning line"), LineIs(LogLevel::Error, "error line"),
                          LineIs(LogLevel::Warning, "written line")));
  EXPECT_EQ(capture.Count(LogLevel::Debug), 1);
  EXPECT_EQ(capture.Count(LogLevel::Info), 1);
  // One line came through Warning and one through Write with that level; both ways count alike.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(LogTest, ContainsMatchesAWholeMessage) {
  LogCapture capture;
  Log::Info("the whole message");
  EXPECT_TRUE(capture.Contains("the whole message"));
  EXPECT_FALSE(capture.Contains("whole"));
  EXPECT_FALSE(capture.Contains("the whole message and more"));
}

TEST_F(LogTest, ClearForgetsWhatWasCaptured) {
  LogCapture capture;
  Log::Error("before");
  capture.Clear();
  Log::Info("after");
  EXPECT_THAT(capture.Messages(), ElementsAre("after"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(LogTest, ACaptureSeesOnlyLinesWrittenWhileItExists) {
  Log::Info("too early");
  LogCapture outer;
  {
    // Captures can overlap: the inner one does not take the line away from the outer one, and its
    // end at the closing brace leaves the outer one listening.
    LogCapture inner;
    Log::Info("both");
    EXPECT_THAT(inner.Messages(), ElementsAre("both"));
  }
  Log::Info("outer only");
  EXPECT_THAT(outer.Messages(), ElementsAre("both", "outer only"));
}

TEST_F(LogTest, ErrorCountCountsErrorLinesOnly) {
  // The count belongs to the whole log and may already include errors from elsewhere, so the test
  // compares with a starting value instead of zero.
  const int before = Log::ErrorCount();
  Log::Info("not an error");
  Log::Warning("not an error either");
  Log::Error("one");
  Log::Write(LogLevel::Error, "two");
  Log::Debug("not an error");
  EXPECT_EQ(Log::ErrorCount(), before + 2);
}

TEST_F(LogTest, ConfiguringStartsTheErrorCountAgainAndKeepsCaptures) {
  LogCapture capture;
  Log::Error("counted before");
  Engine::LogOptions quiet;
  quiet.toConsole = false;
  Log::Configure(quiet);
  // The error logged above had raised the count, and Configure alone brings it back to zero. The
  // capture keeps that line all the same, as the last check shows.
  EXPECT_EQ(Log::ErrorCount(), 0);

  Log::Error("counted after");
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_THAT(capture.Messages(), ElementsAre("counted before", "counted after"));
}

TEST_F(LogTest, LinesGoToTheConfiguredFile) {
  TempDirectory folder;
  const auto file = folder.Path() / "huedrop.log";
  Engine::LogOptions options;
  options.toConsole = false;
  options.file = file;
  Log::Configure(options);

  Log::Debug("debug goes to the file too");
  Log::Warning("a warning for the file");
  // The text must have reached the file before it is read back below.
  Log::Flush();
  Log::Configure(Engine::LogOptions{});  // lets go of the file
  // Written once the default options are in force again, so it must be missing from the file.
  Log::Info("after the file was let go");

  std::ifstream in(file);
  // Stops the test here if the file was never created, since the text checks would then say
  // nothing useful.
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_THAT(text.str(), HasSubstr("[debug] debug goes to the file too"));
  EXPECT_THAT(text.str(), HasSubstr("[warning] a warning for the file"));
  EXPECT_THAT(text.str(), Not(HasSubstr("after the file was let go")));
}

TEST_F(LogTest, AFileThatCannotBeWrittenIsReportedAndTheLogGoesOn) {
  TempDirectory folder;
  LogCapture capture;
  Engine::LogOptions options;
  options.toConsole = false;
  options.file = folder.Path();  // a folder, not a file
  Log::Configure(options);
  Log::Info("still logging");

  // The one warning comes from the log itself during Configure, which is why the capture is made
  // before that call. The message order below shows that it precedes the next ordinary line.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_THAT(capture.Messages(), ElementsAre(HasSubstr("cannot be written"), "still logging"));
}

}  // namespace
