/*
 * Runs a child program to its end and gives back how it ended and what it wrote. Both ways of
 * running spawn it with its output going to a file in a scratch directory, reap it with waitpid
 * and build the result from the wait status and that file. The killing one polls between the spawn
 * and the wait, until the child ends by itself or its moment comes. The scratch directory lives
 * until the function returns, so the file is read while it still exists.
 */
#include "integration/process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/temp_directory.h"

extern char** environ;

namespace {

// Starts the program with its stdout and stderr going to one file.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::string& outputFile) {
  std::vector<std::string> argvStrings{program.string()};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  // These pointers lead into argvStrings, which must be complete before they are taken and stay
  // unchanged until the spawn. The null marks the end of the list.
  std::vector<char*> argv;
  for (auto& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in order, so stderr joins the file already opened for stdout. Sharing one file
  // offset, the two streams follow each other instead of overwriting.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program.string());
  return pid;
}

ProcessResult Finished(int status, const std::string& outputFile) {
  ProcessResult result;
  // A child ended by SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream output(outputFile);
  result.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
  return result;
}

// Counts the times a text shows in a file that another process is writing, reading only what
// has been added since the last count.
class OutputCounter {
 public:
  OutputCounter(const std::string& file, std::string text)
      : fd_(open(file.c_str(), O_RDONLY)), text_(std::move(text)) {}
  ~OutputCounter() { close(fd_); }
  OutputCounter(const OutputCounter&) = delete;
  OutputCounter& operator=(const OutputCounter&) = delete;

  // Reads on from where the last call stopped up to the file's present end, and returns the total
  // so far. The text must not be empty, which WaitForMoment sees to.
  int Count() {
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
      // A text split between two reads is found in what is left of the first and the second.
      unread_.append(buffer, static_cast<std::size_t>(got));
      std::size_t at = 0;
      while ((at = unread_.find(text_, at)) != std::string::npos) {
        ++count_;
        at += text_.size();
      }
      // One character less than the text is too short to hold a whole match, so nothing is counted
      // twice: of a 5-character text at most 4 characters wait for the next read.
      const std::size_t keep = std::min(unread_.size(), text_.size() - 1);
      unread_.erase(0, unread_.size() - keep);
    }
    return count_;
  }

 private:
  int fd_;
  std::string text_;
  std::string unread_;
  int count_ = 0;
};

// The status of the process once it has ended by itself before the moment, else nothing.
std::optional<int> WaitForMoment(pid_t pid, const std::string& outputFile, const KillMoment& moment,
                                 std::chrono::steady_clock::time_point started) {
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (moment.afterOutput.empty()) deadline = started + moment.delay;
  std::optional<OutputCounter> counter;
  if (!moment.afterOutput.empty()) counter.emplace(outputFile, moment.afterOutput);
  for (;;) {
    int status = 0;
    // A match means the child is reaped here: the caller must neither wait for nor signal this pid
    // again.
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    const auto now = std::chrono::steady_clock::now();
    // With a text to wait for, the delay runs from the poll that saw it often enough. Once the
    // deadline is set, the output is no longer read.
    if (!deadline && counter->Count() >= moment.occurrence) deadline = now + moment.delay;
    if (deadline && now >= *deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  TempDirectory scratch;
  const std::string outputFile = (scratch.Path() / "output.txt").string();
  const pid_t pid = Spawn(program, arguments, outputFile);
  int status = 0;
  waitpid(pid, &status, 0);
  return Finished(status, outputFile);
}

ProcessResult RunProcessKilledAt(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const KillMoment& moment) {
  TempDirectory scratch;
  const std::string outputFile = (scratch.Path() / "output.txt").string();
  // The file is there before the program writes it, for the output to be watched from the start.
  std::ofstream(outputFile).close();
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(program, arguments, outputFile);
  if (const std::optional<int> status = WaitForMoment(pid, outputFile, moment, started)) {
    return Finished(*status, outputFile);
  }
  // The child has not been reaped yet, so its pid still belongs to it even if it ended just now.
  for (const int signal : moment.signals) kill(pid, signal);
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult result = Finished(status, outputFile);
  const bool sentKill = std::find(moment.signals.begin(), moment.signals.end(), SIGKILL) != moment.signals.end();
  // If the child ended by itself just before SIGKILL reached it, its status shows that and killed
  // stays false. Without SIGKILL in the list, having sent the signals is enough.
  result.killed = !sentKill || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return result;
}

ProcessResult RunHuedrop(const std::vector<std::string>& arguments) { return RunProcess(HUEDROP_BINARY, arguments); }
