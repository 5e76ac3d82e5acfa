#pragma once
// Whether the ODBC driver manager is installed, asked before a retrieval touches ODBC: the
// library must load. The loader is passed in, so that a computer without the library can be
// stood in for.

#include <functional>
#include <string>
#include <string_view>

namespace tolvar::odbcpull {

// Tries to load a shared library by name; true when it loaded.
using LibraryLoader = std::function<bool(const std::string& library)>;

// The dynamic loader's answer (the library is loaded and let go again).
bool LoadWithDynamicLoader(const std::string& library);

// The driver manager's library as the dynamic loader names it (the one the program is built
// against).
std::string DriverManagerLibrary();

bool DriverManagerInstalled(const LibraryLoader& load);

inline constexpr std::string_view kNoDriverManagerMessage =
    "32 bit ODBC has NOT been installed on your computer!\n"
    "You must install this software component if you wish to use this feature.";

}  // namespace tolvar::odbcpull
