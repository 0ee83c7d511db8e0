#include "integration/process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

#include "support/temp_directory.h"

extern char** environ;

namespace {

// Starts the program with its stdout and stderr going to one file.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::string& outputFile) {
  std::vector<std::string> argvStrings{program.string()};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argvStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program.string());
  return pid;
}

ProcessResult Finished(int status, const std::string& outputFile) {
  ProcessResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream output(outputFile);
  result.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
  return result;
}

// The status of the process once it has ended by itself within the time, else nothing.
std::optional<int> WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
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

ProcessResult RunProcessKilledAfter(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    std::chrono::microseconds delay) {
  TempDirectory scratch;
  const std::string outputFile = (scratch.Path() / "output.txt").string();
  const auto deadline = std::chrono::steady_clock::now() + delay;
  const pid_t pid = Spawn(program, arguments, outputFile);
  if (const std::optional<int> status = WaitUntil(pid, deadline)) return Finished(*status, outputFile);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult result = Finished(status, outputFile);
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return result;
}

ProcessResult RunHuedrop(const std::vector<std::string>& arguments) { return RunProcess(HUEDROP_BINARY, arguments); }
