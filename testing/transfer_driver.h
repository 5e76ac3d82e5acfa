#pragma once
// The front end's side of the transfer protocol, for tests that run the real `tlvstart`:
// a private temporary folder (made with mkdtemp under $TMPDIR) holding the transfer folder
// and a working folder, the start file, the server process started with an argument list,
// command files written as the front end writes them, and the server's output blocks and
// messages collected in counter order, as the front end's polling collects them.
// Qt-free and header-only: the server's tests and the front end's end-to-end tests use it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/files.h"
#include "testing/temporary_folder.h"

extern char** environ;

namespace tolvar::testkit {

using namespace std::chrono_literals;

// Long enough for a loaded machine; the server answers a worksheet command in milliseconds.
inline constexpr std::chrono::milliseconds kDefaultWait = 10s;
inline constexpr std::chrono::milliseconds kDriverPoll = 5ms;

struct ServerEvent {
  enum class Kind { Output, Message };
  Kind kind = Kind::Output;
  std::string text;                  // an output block as written, or a message's first line
  std::optional<std::string> graph;  // I<m>.tra, when the message had one
};

struct Collected {
  std::vector<ServerEvent> events;  // in the order the front end reads them
  bool ended = false;               // the block that ends a command came

  // All output, with the final block's TAB CR LF taken off.
  std::string Output() const {
    std::string all;
    for (const ServerEvent& e : events) {
      if (e.kind != ServerEvent::Kind::Output) continue;
      const bool final = e.text.size() > 2 && e.text[e.text.size() - 3] == '\t';
      all += final ? e.text.substr(0, e.text.size() - 3) : e.text;
    }
    return all;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> lines;
    for (const ServerEvent& e : events)
      if (e.kind == ServerEvent::Kind::Message) lines.push_back(e.text);
    return lines;
  }
};

class TransferDriver {
 public:
  struct Options {
    std::map<std::string, std::string> environment;  // added to the test's own environment
    std::string startFileText;                       // empty: the five lines for these folders
  };

  explicit TransferDriver(std::filesystem::path serverProgram, Options options = {})
      : program_(std::move(serverProgram)), options_(std::move(options)) {
    std::filesystem::create_directories(Transfer());
    std::filesystem::create_directories(Working());
  }

  ~TransferDriver() {
    if (pid_ > 0 && !exitCode_) {
      ::kill(pid_, SIGTERM);
      if (!WaitForExit(2s)) {
        ::kill(pid_, SIGKILL);
        WaitForExit(2s);
      }
    }
  }
  TransferDriver(const TransferDriver&) = delete;
  TransferDriver& operator=(const TransferDriver&) = delete;

  // For variables that name files inside the driver's own folder; call before Start().
  void SetEnvironment(const std::string& name, const std::string& value) { options_.environment[name] = value; }

  std::filesystem::path Root() const { return root_.Path(); }
  std::filesystem::path Transfer() const { return root_.Path() / "Transfer"; }
  std::filesystem::path Working() const { return root_.Path() / "Working"; }
  pid_t Pid() const { return pid_; }

  // Writes Start.tra and starts the server: tlvstart <transfer folder>/Start.tra.
  void Start() {
    const std::filesystem::path start = Transfer() / "Start.tra";
    WriteWholeFile(start, options_.startFileText.empty() ? DefaultStartFile() : options_.startFileText);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      if (!options_.environment.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [key, value] : options_.environment) env.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string programText = program_.string(), startText = start.string();
    char* argv[] = {programText.data(), startText.data(), nullptr};
    if (posix_spawn(&pid_, programText.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
      throw std::runtime_error("cannot start " + programText);
  }

  std::string DefaultStartFile() const {
    return Working().string() + "+\r\n" + root_.Path().string() + "\r\n" + root_.Path().string() + "\r\n64\r\n 1234 \r\n";
  }

  // As the front end submits a command: CR LF appended when missing, one leading ":"
  // dropped, an empty line added; A<n> is complete before B<n> appears.
  void Submit(std::string text) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    if (!text.empty() && text.front() == ':') text.erase(0, 1);
    WriteWholeFile(Transfer() / FileName('A', commandCounter_), text + "\r\n");
    WriteWholeFile(Transfer() / FileName('B', commandCounter_), "");
    ++commandCounter_;
  }

  // A reply file G<r> (the text and CR LF, or nothing for an empty reply) and its marker H<r>.
  void Reply(const std::string& text) {
    WriteWholeFile(Transfer() / FileName('G', replyCounter_), text.empty() ? "" : text + "\r\n");
    WriteWholeFile(Transfer() / FileName('H', replyCounter_), "");
    ++replyCounter_;
  }

  // For tests that write a command pair themselves: the number to use, counted as used.
  int TakeCommandNumber() { return commandCounter_++; }

  void Interrupt() { WriteWholeFile(Transfer() / "ESCAPE.TRA", ""); }

  // Reads output blocks and messages as the front end's polling does (all waiting output
  // blocks in counter order, then one message, then output again) and deletes them, until
  // `stop` says so, or the final block has come and nothing more is waiting, or time runs
  // out. Output and messages of one command may thus come in either order relative to each
  // other; each kind keeps its own order.
  Collected Collect(std::chrono::milliseconds timeout = kDefaultWait,
                    const std::function<bool(const ServerEvent&)>& stop = {}) {
    Collected got;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      bool any = false;
      while (std::filesystem::exists(Transfer() / FileName('D', outputCounter_))) {
        const auto c = Transfer() / FileName('C', outputCounter_);
        ServerEvent e{ServerEvent::Kind::Output, ReadWholeFile(c), std::nullopt};
        std::filesystem::remove(c);
        std::filesystem::remove(Transfer() / FileName('D', outputCounter_));
        ++outputCounter_;
        any = true;
        got.ended = got.ended || (e.text.size() > 2 && e.text[e.text.size() - 3] == '\t');
        got.events.push_back(e);
        if (stop && stop(got.events.back())) return got;
      }
      if (std::filesystem::exists(Transfer() / FileName('F', messageCounter_))) {
        const auto e = Transfer() / FileName('E', messageCounter_);
        const auto i = Transfer() / FileName('I', messageCounter_);
        std::string line = ReadWholeFile(e);
        line = line.substr(0, line.find_first_of("\r\n"));
        ServerEvent event{ServerEvent::Kind::Message, line, std::nullopt};
        if (std::filesystem::exists(i)) {
          event.graph = ReadWholeFile(i);
          std::filesystem::remove(i);
        }
        std::filesystem::remove(e);
        std::filesystem::remove(Transfer() / FileName('F', messageCounter_));
        ++messageCounter_;
        any = true;
        got.events.push_back(event);
        if (stop && stop(got.events.back())) return got;
      }
      // The server writes everything of a command before its final block.
      if (got.ended && !any) return got;
      if (!any) std::this_thread::sleep_for(kDriverPoll);
    }
    return got;
  }

  // Collects until a message of this code (its first three characters) arrives.
  Collected CollectUntilMessage(std::string_view code, std::chrono::milliseconds timeout = kDefaultWait) {
    return Collect(timeout, [code](const ServerEvent& e) {
      return e.kind == ServerEvent::Kind::Message && e.text.compare(0, code.size(), code) == 0;
    });
  }

  Collected Run(std::string text, std::chrono::milliseconds timeout = kDefaultWait) {
    Submit(std::move(text));
    return Collect(timeout);
  }

  // The exit code once the server has ended, or nothing when it still runs after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
    if (exitCode_) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitCode_;
      }
      std::this_thread::sleep_for(kDriverPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
  }

  static std::string FileName(char letter, int number) { return std::string(1, letter) + std::to_string(number) + ".tra"; }

 private:
  std::filesystem::path program_;
  Options options_;
  TemporaryFolder root_{"tlvstart-test"};
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  int commandCounter_ = 1, outputCounter_ = 1, messageCounter_ = 1, replyCounter_ = 1;
};

}  // namespace tolvar::testkit
