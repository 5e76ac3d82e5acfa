/*
 * Answers whether the driver manager's library loads, through whichever loader the caller passes;
 * an empty loader counts as not installed rather than being called.
 */
#include "odbcpull/core/driver_manager.h"

#include <dlfcn.h>

namespace tolvar::odbcpull {

bool LoadWithDynamicLoader(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

std::string DriverManagerLibrary() { return ODBCPULL_DRIVER_MANAGER_LIBRARY; }

bool DriverManagerInstalled(const LibraryLoader& load) { return load && load(DriverManagerLibrary()); }

}  // namespace tolvar::odbcpull
