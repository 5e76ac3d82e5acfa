#pragma once
// Include in any test file of a test program that needs Qt widgets: the program then has one
// QApplication for all its tests, on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdio>

namespace tolvar::ui::test {

class QtApplicationEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler_ = qInstallMessageHandler(&Filter);
    application_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
    qInstallMessageHandler(previousHandler_);
  }

 private:
  // The offscreen platform's notes about what it cannot do are no news to a test.
  static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
      return;
    if (previousHandler_)
      previousHandler_(type, context, message);
    else
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }

  static inline QtMessageHandler previousHandler_ = nullptr;
  int argc_ = 1;
  char name_[16] = "platform_tests";
  char* argv_[2] = {name_, nullptr};
  QApplication* application_ = nullptr;
};

inline ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace tolvar::ui::test
