#pragma once
// A test fixture around the real `tlvstart`: a TransferDriver whose server has started and
// sent its ready block, with helpers for the worksheet "survey.wor" in the working folder.

#include "frontend/worksheet/file/worksheet_file.h"
#include "testing/transfer_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace tolvar::standin::testing {

using namespace std::chrono_literals;
using testkit::Collected;
using testkit::ReadWholeFile;
using testkit::ServerEvent;
using testkit::TransferDriver;
using testkit::WriteWholeFile;

inline constexpr const char* kServer = TLVSTART_PATH;

inline std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// A started server whose ready block has been read.
class RunningServer : public ::testing::Test {
 protected:
  void Start(TransferDriver::Options options = {}) {
    driver_ = std::make_unique<TransferDriver>(kServer, std::move(options));
    Begin();
  }
  // For tests that prepare the working folder before the server starts.
  void Prepare(TransferDriver::Options options = {}) {
    driver_ = std::make_unique<TransferDriver>(kServer, std::move(options));
  }
  void Begin() {
    driver_->Start();
    const Collected ready = driver_->Collect();
    ASSERT_TRUE(ready.ended) << "no ready block";
  }
  TransferDriver& D() { return *driver_; }
  std::filesystem::path Sheet() const { return driver_->Working() / "survey.wor"; }
  worksheet::Worksheet ReadSheet() const { return worksheet::LoadWorksheetFile(Sheet()).worksheet; }
  void CreateSheet() {
    const Collected c = D().Run("CREate @survey.wor;TITle :DED ON");
    ASSERT_TRUE(c.ended);
    ASSERT_THAT(c.Messages(), ::testing::ElementsAre("CRE\t0\t" + Sheet().string(), "DED\t0\t1"));
  }

  std::unique_ptr<TransferDriver> driver_;
};

}  // namespace tolvar::standin::testing
