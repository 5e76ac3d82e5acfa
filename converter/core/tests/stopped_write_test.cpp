// The converter stopped in the middle of writing its output, by a file-size limit (with SIGXFSZ
// at its default, as a shell starts it) or by SIGTERM: the old file comes back under every name,
// and nothing is left beside it or in the temporary folder.
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tolvar::converter {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// How long the converter may take to begin writing, or to end once stopped.
constexpr auto kBound = std::chrono::seconds(30);

struct StoppedRun {
  int status = 0;       // as waitpid gives it
  std::string output;   // what it said, standard output and errors
};

// Runs the converter on `from` into `to` with its temporary folder `temporary`, under a limit of
// `fileSizeLimit` bytes when given; `whileRunning` is called with its process id as it runs.
StoppedRun RunConverter(const fs::path& from, const fs::path& to, const fs::path& temporary,
                        std::optional<rlim_t> fileSizeLimit, const std::function<void(pid_t)>& whileRunning = {}) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::signal(SIGXFSZ, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    if (fileSizeLimit) {
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::setenv("TMPDIR", temporary.c_str(), 1);
    std::vector<std::string> arguments = {SHEETMILL_PATH, from.string(), to.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  ::close(pipeFds[1]);
  if (whileRunning) whileRunning(pid);
  StoppedRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  ::waitpid(pid, &run.status, 0);
  return run;
}

// A text file of `rows` rows of five numbers.
void WriteRows(const fs::path& path, int rows) {
  std::ofstream out(path, std::ios::binary);
  out << "a,b,c,d,e\n";
  for (int i = 0; i < rows; ++i) out << i << ',' << i << ".5," << i * 3 << ',' << i * 7 << ',' << i * 11 << '\n';
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each run writes over "out.txt" in a folder of its own, with a temporary folder of its own.
class StoppedWrite : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(temporary); }

  // Runs `stop` over "out.txt" of old bytes, of one name and of two: afterwards the old bytes
  // are back under every name, and nothing is left beside them or in the temporary folder.
  void OverEachOutput(const std::function<void(const fs::path& to)>& stop) {
    for (const bool twoNames : {false, true}) {
      SCOPED_TRACE(twoNames ? "two names" : "one name");
      fs::remove(folder / "second name.txt");
      WriteFile(folder / "out.txt", kOldBytes);
      if (twoNames) fs::create_hard_link(folder / "out.txt", folder / "second name.txt");
      const std::vector<std::string> names = NamesIn(folder.path());
      stop(folder / "out.txt");
      for (const char* name : {"out.txt", "second name.txt"}) {
        if (!twoNames && name != std::string_view("out.txt")) continue;
        const std::string bytes = ReadFile(folder / name);
        EXPECT_TRUE(bytes == kOldBytes) << name << " holds " << bytes.size() << " other bytes";
      }
      EXPECT_EQ(NamesIn(folder.path()), names);
      EXPECT_TRUE(fs::is_empty(temporary)) << NamesIn(temporary).front();
    }
  }

  static constexpr std::string_view kOldBytes = "old bytes\n";
  TempFolder folder;
  const fs::path temporary = folder / "temporary";
};

TEST_F(StoppedWrite, PastAFileSizeLimitTheOldFileComesBackAndTheConverterSaysWhy) {
  WriteRows(folder / "rows.csv", 2000);
  OverEachOutput([&](const fs::path& to) {
    const StoppedRun run = RunConverter(folder / "rows.csv", to, temporary, 8192);
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_NE(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.output, "Error: Output File " + to.string() + " could not be written: File too large!\n");
  });
}

// The size of the file when it has a second name (written in place), else of the new file
// beside it; -1 while there is none.
off_t WrittenSize(const fs::path& file) {
  struct stat st {};
  if (fs::hard_link_count(file) > 1) return ::stat(file.c_str(), &st) == 0 ? st.st_size : -1;
  const std::string beside = "." + file.filename().string() + ".";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().starts_with(beside) && ::stat(entry.path().c_str(), &st) == 0)
      return st.st_size;
  }
  return -1;
}

// SIGTERM once the converter has written part of its output: beside the file, or into it in place.
TEST_F(StoppedWrite, EndedWhileItWritesTheOldFileComesBack) {
  WriteRows(folder / "rows.csv", 500000);
  OverEachOutput([&](const fs::path& to) {
    bool stopped = false;
    const StoppedRun run = RunConverter(folder / "rows.csv", to, temporary, std::nullopt, [&](pid_t pid) {
      const auto deadline = std::chrono::steady_clock::now() + kBound;
      const auto running = [pid] {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
      };
      while (std::chrono::steady_clock::now() < deadline && running()) {
        if (WrittenSize(to) > static_cast<off_t>(kOldBytes.size())) {
          stopped = ::kill(pid, SIGTERM) == 0;
          return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    ASSERT_TRUE(stopped) << "the converter was not seen writing: " << run.output;
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status << " " << run.output;
  });
}

}  // namespace
}  // namespace tolvar::converter
