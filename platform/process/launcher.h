#pragma once
// Starting a program by command line without waiting for it. The calculation library asks for
// "notepad.exe FILE" and "qorplot.exe "; the system launcher maps them to the text viewer and to the
// plot program beside the running program. Tests install a recording launcher instead.

#include <functional>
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
  // Opens the document at path with the desktop's program for its kind, without waiting. When the
  // opener ends unsuccessfully (no program shows such documents, the file is missing, the program
  // failed), failed is called once, on another thread. False, without a call, when the opener cannot
  // be started at all.
  virtual bool OpenDocument(const std::string& path, std::function<void()> failed) = 0;
};

// Maps the system's command lines and starts them with posix_spawn; children are reaped.
//  - "notepad.exe FILE": the viewer named by QOR_TEXT_VIEWER (its program and options, quoted as a
//    shell quotes words, see shell_words.h; not started when its quoting is incomplete), else
//    xdg-open with a display, else the file's path is written on standard error and nothing is started.
//  - "qorplot.exe " : the plot program "qorplot" of the running program's folder; without a display the
//    path of the graph file is written on standard error instead.
//  - anything else: the words of the line, the first found on the search path.
// Describe names the program actually tried and the file's full path (a viewer's line quoted as a shell
// reads it), e.g.
//   "xdg-open /home/me/qor/report.tmp" and a line saying that QOR_TEXT_VIEWER chooses the viewer;
//   "/home/me/qor/qorplot to show /home/me/qor/qorplot.tmp".
// Documents are opened with xdg-open, whose exit status tells whether it found a program.
class SystemLauncher : public Launcher {
public:
  bool Start(const std::string& commandLine) override;
  std::string Describe(const std::string& commandLine) const override;
  bool OpenDocument(const std::string& path, std::function<void()> failed) override;
};

// Records every command line, and every document opened as "xdg-open PATH"; answers with the
// configured result. When told so, the opener of a document that it started fails at once.
class RecordingLauncher : public Launcher {
public:
  bool Start(const std::string& commandLine) override;
  bool OpenDocument(const std::string& path, std::function<void()> failed) override;
  void SetResult(bool started);
  void SetOpenerFails(bool fails);
  std::vector<std::string> CommandLines() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::string> commandLines_;
  bool result_ = true;
  bool openerFails_ = false;
};

// Installs a launcher for the whole process (null: the system launcher); returns the previous one.
std::shared_ptr<Launcher> SetLauncher(std::shared_ptr<Launcher> launcher);

// Starts a command line through the installed launcher.
bool StartProgram(const std::string& commandLine);

// The installed launcher's Describe of the command line.
std::string DescribeStart(const std::string& commandLine);

// Opens a document through the installed launcher.
bool OpenDocument(const std::string& path, std::function<void()> failed);

// Starts argv[0] (looked up on the search path) with its arguments, without waiting. The child is
// reaped when it ends, and then ended, when given, is called with its exit status (-1 when a signal
// ended it) on the reaping thread. False when the program cannot be started.
bool Spawn(const std::vector<std::string>& argv, std::function<void(int status)> ended = {});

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
