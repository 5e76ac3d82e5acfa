#pragma once
// One retrieval from start to end: connect, learn the names, list the tables, take the
// statement from the windows or from a retrieval file, fetch, offer to save the retrieval,
// and release everything. A batch run reruns a retrieval file into a worksheet without any
// window, saying what went wrong on a stream.

#include "converter/core/dataset.h"
#include "odbcpull/core/driver_manager.h"
#include "odbcpull/core/retrieval_ui.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace tolvar::odbcpull {

class Retrieval {
 public:
  // `loadLibrary` says whether the ODBC driver manager's library loads (checked at each run).
  Retrieval(RetrievalUi& ui, converter::ConverterSettings& settings, LibraryLoader loadLibrary = LoadWithDynamicLoader)
      : ui_(ui), settings_(settings), loadLibrary_(std::move(loadLibrary)) {}

  // The fetched rows, or nothing (errors already said; a cancel says nothing).
  std::unique_ptr<converter::DataSet> Run(const std::optional<std::filesystem::path>& retrievalFile);

 private:
  std::unique_ptr<converter::DataSet> RunConnected(class OdbcSession& session, std::string statement, bool fromFile,
                                                   const std::optional<std::filesystem::path>& retrievalFile);
  void OfferToSave(const std::string& connection, const std::string& statement,
                   const std::optional<std::filesystem::path>& retrievalFile);

  RetrievalUi& ui_;
  converter::ConverterSettings& settings_;
  LibraryLoader loadLibrary_;
  std::string saveFolder_;  // where the last retrieval file offer ended
  std::string saveName_;
};

// The worksheet name proposed for a retrieval file: its last extension replaced by ".WOR".
std::filesystem::path WorksheetNameFor(const std::filesystem::path& retrievalFile);

// Reruns `retrievalFile` into `worksheet` with no window: 0 when the worksheet was written,
// 1 otherwise. Every message goes to `messages`; no question is asked (a password cannot be
// given, partial data are not kept), but the named worksheet may be replaced.
int RunBatch(const std::filesystem::path& retrievalFile, const std::filesystem::path& worksheet, std::ostream& messages);

}  // namespace tolvar::odbcpull
