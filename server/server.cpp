/*
 * Runs one server session from the start file to the exit code. RunServer first loads what the
 * session depends on, then builds the channel, recorder and interpreter around a single
 * ServerState and enters the command loop. Each round waits for a command text, records it, runs
 * it and closes its output with EndCommand, which is also how the opening lines and a failed
 * transfer are ended.
 */
#include "server/server.h"

#include "frontend/core/settingsfile/settings_file.h"
#include "server/channel.h"
#include "server/errors.h"
#include "server/fixtures.h"
#include "server/interpreter.h"
#include "server/lifeline.h"
#include "server/recorder.h"
#include "server/server_state.h"
#include "server/start_file.h"
#include "server/text.h"

#include <fstream>
#include <ostream>
#include <system_error>

namespace tolvar::standin {
namespace {

constexpr std::size_t kMaximumStartFileSize = 64 * 1024;

StartFile ReadStartFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw StartFileError("Cannot read the start file " + path.string() + ": " + ec.message());
  // The size is checked before the buffer is allocated, so an oversized file is refused without
  // being loaded.
  if (size > kMaximumStartFileSize) throw StartFileError("The start file " + path.string() + " is too large");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Asking for exactly the measured size makes the read fail if the file has become shorter since.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw StartFileError("Cannot read the start file " + path.string());
  StartFile start = ParseStartFile(FromTransferText(bytes));
  if (!std::filesystem::is_directory(start.workingFolder, ec))
    throw StartFileError("The working folder " + start.workingFolder.string() + " of the start file does not exist");
  return start;
}

// Echo and warnings start as the settings file in the working folder says.
void ApplySettingsFlags(ServerState& state, Channel& channel) {
  const std::filesystem::path file = state.settingsFolder / settings::kSettingsFileName;
  std::error_code ec;
  // Without a settings file both flags keep their default of false. A file that cannot be loaded
  // gives the same result plus a warning, since the load throws before either flag is assigned.
  if (!std::filesystem::exists(file, ec)) return;
  try {
    const settings::SettingsFile s = settings::LoadSettingsFile(file);
    state.echo = s.EchoOn();
    state.warnings = s.WarningsOn();
  } catch (const settings::SettingsFileError& e) {
    channel.OutputLine(std::string("Warning: ") + e.what());
  }
}

}  // namespace

int RunServer(const ServerOptions& options, std::ostream& errors) {
  // Declared first and therefore destroyed last, after the channel and interpreter that are given
  // it.
  const Lifeline lifeline = Lifeline::Arm();
  ServerState state;
  std::optional<Fixtures> fixtures;
  std::optional<TransferFolder> folder;
  try {
    const StartFile start = ReadStartFile(options.startFile);
    state.workingFolder = std::filesystem::absolute(start.workingFolder);
    state.settingsFolder = state.workingFolder;
    state.programFolder = start.programFolder;
    if (options.fixtureFile) fixtures = Fixtures::Load(*options.fixtureFile);
    // Constructed inside the try so that a bad transfer folder counts as a failed start with code
    // 2; the optional lets it outlive the block for the channel.
    folder.emplace(std::filesystem::absolute(options.startFile).parent_path());
  } catch (const std::exception& e) {
    errors << "tlvstart: " << e.what() << "\n";
    return 2;
  }

  Channel channel(*folder, lifeline);
  const Recorder recorder(options.recordFile);
  Interpreter interpreter(channel, state, lifeline, fixtures ? &*fixtures : nullptr);
  try {
    ApplySettingsFlags(state, channel);
    channel.OutputLine("Tolvar statistics server (stand-in for testing) is ready.");
    channel.OutputLine("It keeps the worksheet and answers the front end's messages; it does not carry out statistical analyses.");
    channel.EndCommand();
    for (;;) {
      std::string text;
      try {
        text = channel.WaitForCommand();
      } catch (const TransferError& e) {
        // A transfer error costs one command: it is reported as that command's output and the loop
        // goes on. Other exceptions leave the loop for the outer handlers, which end the session.
        channel.OutputLine(std::string("Error: ") + e.what());
        channel.EndCommand();
        continue;
      }
      // Recorded before conversion and before running, so the log has the bytes as received, even
      // for the command that ends the session.
      recorder.Append(text);
      if (!interpreter.RunCommandText(FromTransferText(text))) return 0;
      channel.EndCommand();
    }
  } catch (const StopRequested&) {
    return 0;
  } catch (const std::exception& e) {
    errors << "tlvstart: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tolvar::standin
