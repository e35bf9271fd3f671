#pragma once
// Starting a program by command line without waiting for it. The calculation library asks for
// "notepad.exe FILE" and "qorplot.exe "; the system launcher maps them to the text viewer and to the
// plot program beside the running program. Tests install a recording launcher instead.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qor::process {

class Launcher {
public:
  virtual ~Launcher() = default;
  // Starts the command line; false when the program could not be started.
  virtual bool Start(const std::string& commandLine) = 0;
  // For the message that the command line could not be started: what Start runs for it, as a user
  // would type it, and how the user chooses that program where a setting does. Here the command line.
  virtual std::string Describe(const std::string& commandLine) const { return commandLine; }
};

// Maps the system's command lines and starts them with posix_spawn; children are reaped.
//  - "notepad.exe FILE": the viewer named by QOR_TEXT_VIEWER, else xdg-open with a display, else the
//    file's path is written on standard error and nothing is started.
//  - "qorplot.exe " : the plot program "qorplot" of the running program's folder; without a display the
//    path of the graph file is written on standard error instead.
//  - anything else: the words of the line, the first found on the search path.
// Describe names the program actually tried and the file's full path, e.g.
//   "xdg-open /home/me/qor/report.tmp" and a line saying that QOR_TEXT_VIEWER chooses the viewer;
//   "/home/me/qor/qorplot to show /home/me/qor/qorplot.tmp".
class SystemLauncher : public Launcher {
public:
  bool Start(const std::string& commandLine) override;
  std::string Describe(const std::string& commandLine) const override;
};

// Records every command line; answers with the configured result.
class RecordingLauncher : public Launcher {
public:
  bool Start(const std::string& commandLine) override;
  void SetResult(bool started);
  std::vector<std::string> CommandLines() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::string> commandLines_;
  bool result_ = true;
};

// Installs a launcher for the whole process (null: the system launcher); returns the previous one.
std::shared_ptr<Launcher> SetLauncher(std::shared_ptr<Launcher> launcher);

// Starts a command line through the installed launcher.
bool StartProgram(const std::string& commandLine);

// The installed launcher's Describe of the command line.
std::string DescribeStart(const std::string& commandLine);

// Starts argv[0] (looked up on the search path) with its arguments, without waiting. The child is
// reaped when it ends. False when the program cannot be started.
bool Spawn(const std::vector<std::string>& argv);

// Installs a recording launcher for the lifetime of the guard (tests).
class ScopedRecordingLauncher {
public:
  ScopedRecordingLauncher();
  ~ScopedRecordingLauncher();
  ScopedRecordingLauncher(const ScopedRecordingLauncher&) = delete;
  ScopedRecordingLauncher& operator=(const ScopedRecordingLauncher&) = delete;
  RecordingLauncher* operator->() { return recorder_.get(); }

private:
  std::shared_ptr<RecordingLauncher> recorder_;
  std::shared_ptr<Launcher> previous_;
};

}  // namespace qor::process
