// Builds the settings files that the program ships from their readable descriptions:
//
//   generate_defaults <tlvdata_bbc.txt> <tlvdata_dat.txt> <version text> <out Tlvdata.bbc> <out Tlvdata.dat>
//
// Exits 1 with the line and the reason on standard error when a description is wrong.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/core/settingsfile/settings_file.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/numbers.h"

namespace {

using namespace tolvar;

// Binary mode hands over the bytes unchanged, CR included. Only a failed open is reported here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A word with a comma is refused whatever ParseNumber makes of it, so a comma can never pass as a
// decimal sign.
double Number(const std::string& word) {
  const std::optional<double> value = conv::ParseNumber(word);
  if (!value || word.find(',') != std::string::npos) throw std::runtime_error("\"" + word + "\" is not a number");
  return *value;
}

bool OnOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw std::runtime_error("\"" + word + "\" is neither on nor off");
}

// Takes five groups of letter, number and length from the rest of the line, in the fixed order of
// kKinds. The position in kKinds is also the index into both arrays: "X 100 366" as the fourth
// group sets number[3] to 100 and length[3] to 366.
settings::WorksheetSizes Sizes(std::istringstream& words) {
  static constexpr char kKinds[] = "SLKXV";
  settings::WorksheetSizes sizes;
  for (int kind = 0; kind < 5; ++kind) {
    std::string letter, number, length;
    if (!(words >> letter >> number >> length) || letter.size() != 1 || letter[0] != kKinds[kind])
      throw std::runtime_error(std::string("expected ") + kKinds[kind] + " with its Number and Length");
    sizes.number[kind] = static_cast<std::int16_t>(conv::CInt(Number(number)));
    sizes.length[kind] = conv::CLng(Number(length));
  }
  return sizes;
}

// Starts from the default settings, so a key left out keeps its default, except that the texts
// must all be given. Other keys may be repeated, and the last line wins.
settings::SettingsFile DescribedSettingsFile(const std::string& description) {
  settings::SettingsFile file = settings::DefaultSettingsFile();
  std::istringstream lines(description);
  std::string line;
  int lineNumber = 0;
  int texts = 0;
  try {
    while (std::getline(lines, line)) {
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::string key;
      // A blank line fails the extraction and is skipped; after a successful one key has at least
      // one character, so front() is valid.
      if (!(words >> key) || key.front() == '#') continue;
      if (key == "header") {
        std::string how;
        words >> how;
        if (how != "zero") throw std::runtime_error("the header can only be \"zero\"");
        file.serverHeader.assign(settings::kServerHeaderSize, 0);
      } else if (key == "text") {
        // The outermost quotes delimit the text, so inner ones belong to it: "a "b" c" gives a "b"
        // c. A single quote makes open equal close and is refused, while "" gives an empty text.
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (open == std::string::npos || close == open) throw std::runtime_error("a text goes in double quotes");
        if (texts >= settings::kServerTextCount) throw std::runtime_error("there are only three texts");
        file.serverTexts[texts++] = line.substr(open + 1, close - open - 1);
      } else if (key == "echo" || key == "warnings") {
        // Without a word after the key, value stays empty and OnOff throws. On is stored as -1,
        // off as 0.
        std::string value;
        words >> value;
        (key == "echo" ? file.echoFlag : file.warningsFlag) = OnOff(value) ? -1 : 0;
      } else if (key == "missing") {
        for (double& code : file.missingCodes) {
          std::string value;
          if (!(words >> value)) throw std::runtime_error("three missing-value codes are needed");
          code = Number(value);
        }
      } else if (key == "standard") {
        file.standardSizes = Sizes(words);
      } else if (key == "maximum") {
        file.maximumSizes = Sizes(words);
      } else {
        throw std::runtime_error("unknown key \"" + key + "\"");
      }
    }
    if (texts != settings::kServerTextCount) throw std::runtime_error("three texts are needed");
    // The server's own bytes between the flags and the block keep the file at its layout.
    std::size_t used = settings::kTextsOffset + settings::kFlagsSize;
    // Each text takes one byte more than its length, so texts of 10, 20 and 30 characters take 63
    // bytes. A longer text makes serverMiddle shorter by as much.
    for (const std::string& text : file.serverTexts) used += text.size() + 1;
    file.serverMiddle.assign(settings::kBlockOffset - used, 0);
  } catch (const std::exception& error) {
    // Blank and comment lines are counted too, so the number matches the description file. A
    // missing text is noticed only after the loop and carries the last line's number.
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + error.what());
  }
  return file;
}

std::string DescribedConfiguration(const std::string& description, const std::string& versionText) {
  std::string text;
  std::istringstream lines(description);
  std::string line;
  while (std::getline(lines, line))
    if (line.empty() || line.front() != '#') text += line + "\n";
  config::ReadOptions options;
  // Every recent file counts as present, so the result does not depend on the machine that runs
  // the generator.
  options.fileExists = [](const std::string&) { return true; };
  config::ReadResult read = config::ReadConfiguration(text, options);
  // ReadConfiguration replaces a bad value and merely lists it; stopping here keeps a mistyped
  // description from being written out with the substitute.
  if (!read.problems.empty()) throw std::runtime_error(read.problems.front());
  read.config.versionText = versionText;
  return config::WriteConfiguration(read.config);
}

}  // namespace

int main(int argc, char** argv) {
  // Five arguments plus the program's own name.
  if (argc != 6) {
    std::cerr << "usage: generate_defaults <tlvdata_bbc.txt> <tlvdata_dat.txt> <version text> <Tlvdata.bbc> "
                 "<Tlvdata.dat>\n";
    return 1;
  }
  try {
    const settings::SettingsFile binary = DescribedSettingsFile(ReadFile(argv[1]));
    tolvar::settings::SaveSettingsFile(binary, argv[4]);
    conv::WriteFileAtomically(argv[5], DescribedConfiguration(ReadFile(argv[2]), argv[3]));
  } catch (const std::exception& error) {
    std::cerr << "generate_defaults: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
