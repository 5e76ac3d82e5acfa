#pragma once
// The start file "Start.tra" that the front end hands over on the command line: five
// lines (working folder followed by "+", program folder, temporary folder, the memory
// setting in megabytes, the main window's handle between blanks). The transfer folder is
// the folder that holds the start file.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tolvar::standin {

class StartFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StartFile {
  std::filesystem::path workingFolder;
  std::filesystem::path programFolder;
  std::filesystem::path temporaryFolder;
  long long memoryMegabytes = 0;
  long long windowHandle = 0;
};

// Lines may end with CR LF, CR or LF. Throws StartFileError naming the line at fault.
StartFile ParseStartFile(std::string_view utf8Text);

}  // namespace tolvar::standin
