#pragma once
// A temporary folder inside the build tree, for tests that must not use the shared /tmp
// (their folders outlive nothing, but the build tree is private to one checkout). Only test
// programs include it: they are built with TOLVAR_BINARY_DIR.

#include "testing/temporary_folder.h"

namespace tolvar::testkit {

class ScratchFolder : public TemporaryFolder {
 public:
  ScratchFolder() : TemporaryFolder("platform-test", TOLVAR_BINARY_DIR) {}
};

}  // namespace tolvar::testkit
