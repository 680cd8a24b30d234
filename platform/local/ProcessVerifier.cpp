/*
 * Turns a recording and a claimed score into a verdict by running an external program and reading
 * its exit status and output. Start gives each submission a worker thread; the worker goes through
 * Run alone and appends its verdict to a shared list, which Finished empties for the caller. The
 * mutex guards only that list, so replays run side by side and collecting verdicts never waits for
 * one. Verdicts arrive in the order the runs end, not the order they were started.
 */
#include "platform/local/ProcessVerifier.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// All a file descriptor gives until it closes.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  // A read of 0 bytes is the end of the stream, which comes only once every copy of the write end
  // is closed. An interrupted read is tried again; any other error ends the loop with the text
  // read so far.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// The verifier's word on a refused claim: its "reason" field, or its message after the file's
// name.
std::string ReasonIn(const std::string& out, const std::string& err, const std::string& file) {
  // For example, an err of "F: bad header" and a line break, where F is the file's path, gives
  // "bad header".
  const std::string key = "\"reason\":\"";
  if (const std::size_t at = out.find(key); at != std::string::npos) {
    const std::size_t start = at + key.size();
    return out.substr(start, out.find('"', start) - start);
  }
  std::string message = err;
  if (const std::size_t at = message.find(file + ": "); at != std::string::npos)
    message = message.substr(at + file.size() + 2);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  return message.empty() ? "the verifier gave no reason" : message;
}

}  // namespace

ProcessVerifier::ProcessVerifier(std::string program, std::string folder)
    : program_(std::move(program)), folder_(std::move(folder)) {}

// Waits for every replay still running, since the workers use this object's mutex, list and
// strings until they end.
ProcessVerifier::~ProcessVerifier() {
  for (std::thread& worker : workers_)
    worker.join();
}

void ProcessVerifier::Start(std::int64_t submission, std::string recording, std::string score) {
  workers_.emplace_back(
      [this, submission, recording = std::move(recording), score = std::move(score)] {
        VerifiedScore verdict = Run(submission, recording, score);
        // Taken only after Run has returned, so the lock is never held during a replay.
        const std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(verdict));
      });
}

std::vector<VerifiedScore> ProcessVerifier::Finished() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Leaves the list empty, so each verdict is handed out once.
  return std::exchange(finished_, {});
}

VerifiedScore ProcessVerifier::Run(std::int64_t submission, const std::string& recording,
                                   const std::string& score) const {
  VerifiedScore verdict{submission, false, ""};
  std::error_code fsError;
  fs::create_directories(folder_, fsError);
  // The submission's number in the name keeps runs going on at the same time off each other's
  // files.
  const std::string file =
      (fs::path(folder_) / ("submission-" + std::to_string(submission) + ".recording")).string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << recording;
    // Flushed and checked before the spawn, because the child opens the file by its path. A folder
    // that could not be created shows up here too.
    if (!out.flush()) {
      verdict.reason = "the recording could not be written for its replay";
      return verdict;
    }
  }
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps these ends out of children spawned by other workers, which would otherwise
  // hold the pipes open and delay the end of ReadAll. The copies made by dup2 lose the flag, so
  // this child keeps its output.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    verdict.reason = "the verifier could not be started";
    return verdict;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::string claim = "--claim";
  std::vector<char*> argv = {const_cast<char*>(program_.c_str()), const_cast<char*>(file.c_str()),
                             claim.data(), const_cast<char*>(score.c_str()), nullptr};
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must close before the reading, or ReadAll would never see the end.
  close(outPipe[1]);
  close(errPipe[1]);
  std::string out;
  std::string err;
  if (spawned == 0) {
    // The report is one line and the messages a few: the pipes never fill before the exit.
    out = ReadAll(outPipe[0]);
    err = ReadAll(errPipe[0]);
  }
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  // After a failed spawn there is no child to wait for, so waitpid is skipped.
  if (spawned != 0 || waitpid(child, &status, 0) != child) {
    verdict.reason = "the verifier " + program_ + " could not be run";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    verdict.verified = true;
  } else if (WIFEXITED(status) && (WEXITSTATUS(status) == 1 || WEXITSTATUS(status) == 2)) {
    verdict.reason = ReasonIn(out, err, file);
  } else {
    verdict.reason = "the verifier stopped without a verdict";
  }
  fs::remove(file, fsError);
  return verdict;
}

}  // namespace platform
