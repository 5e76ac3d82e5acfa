// ODBCPULL's retrieval files and the texts a fetch takes from the driver. The first byte picks:
//   0  the rest is a retrieval file (".tdb"), read from a private folder; what is read and
//      every message about it is UTF-8 without a NUL. A file that reads is
//      checked as a rerun checks it (connection against registered SQLite and PostgreSQL
//      sources and drivers, the statement), and its connection saved: what the saving keeps is
//      kept again unchanged, a refused save says why and writes no file, and every file written
//      reads back as the same connection and statement.
//   1  the rest is UTF-16 (little-endian) units as a driver returns them, split at each unit 0
//      into a column name and its texts: the name made a worksheet name (at most 32 characters
//      of letters, digits, "%", "[", "]" and "_"), the texts as a fetched column (valid UTF-8,
//      the timestamps among them read as days or missing, the column turned into dates).
// Seeds: fuzz/seeds/odbc_retrieval/, the retrieval files of the program's tests and hostile
// ones, and fetched names and texts (write_seeds.sh copies them).
#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "odbcpull/core/odbc_dataset.h"
#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/sql_lexer.h"
#include "platform/conventions/codepage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace tolvar;
using namespace tolvar::odbcpull;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = converter::fuzz::WarningsPath().parent_path();
  return folder;
}

// What a message may say of a file: UTF-8 without a NUL, which would cut it.
bool IsMessageText(std::string_view text) {
  return conv::IsValidUtf8(text) && text.find('\0') == std::string_view::npos;
}

void RetrievalFileRoundTrip(std::string_view bytes) {
  const std::filesystem::path path = Folder() / "in.tdb";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  std::string error;
  const std::optional<RetrievalFile> file = ReadRetrievalFile(path, error);
  if (!file) {
    if (error.empty()) Fail("a refused file without a message", bytes);
    if (!IsMessageText(error)) Fail("a refused file's message is no text", error);
    return;
  }
  if (!IsMessageText(file->connection) || !IsMessageText(file->statement)) Fail("a file read as no text", bytes);
  const std::vector<RegisteredName> sources = {{"sales", DriverKind::Sqlite}, {"stock", DriverKind::Postgres}};
  const std::vector<RegisteredName> drivers = {{"SQLite3", DriverKind::Sqlite},
                                               {"PostgreSQL Unicode", DriverKind::Postgres}};
  const std::string problem = ConnectionProblem(file->connection, sources, drivers);
  if (!IsMessageText(problem)) Fail("a connection's problem is no text", problem);
  (void)SingleQueryProblem(file->statement);
  const std::optional<std::string> saved = SavedConnection(file->connection);
  if (!saved) return;
  if (SavedConnection(*saved) != saved) Fail("a saved connection is not kept as it is", *saved);
  const std::filesystem::path out = Folder() / "out.tdb";
  std::filesystem::remove(out);
  if (!WriteRetrievalFile(out, file->connection, file->statement, error)) {
    if (error.empty()) Fail("a refused save without a message", *saved);
    if (std::filesystem::exists(out)) Fail("a refused save wrote a file", *saved);
    return;
  }
  const std::optional<RetrievalFile> again = ReadRetrievalFile(out, error);
  if (!again) Fail("a written retrieval file does not read back", error);
  if (again->connection != *saved) Fail("the connection reads back otherwise", again->connection);
  if (again->statement != file->statement) Fail("the statement reads back otherwise", again->statement);
}

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%' || c == '[' ||
         c == ']' || c == '_';
}

void FetchedTexts(std::string_view bytes) {
  std::vector<std::string> texts;
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                            static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    if (unit != 0) {
      units.push_back(unit);
      continue;
    }
    texts.push_back(FromWide(units.data(), units.size()));
    units.clear();
  }
  texts.push_back(FromWide(units.data(), units.size()));
  for (const std::string& text : texts)
    if (!conv::IsValidUtf8(text)) Fail("a fetched text is no UTF-8", text);

  converter::ConverterSettings settings;
  const std::string name = MakeOdbcIdentifier(texts.front(), settings);
  if (name.empty() || name.size() > static_cast<std::size_t>(kMaxOdbcNameLength)) Fail("a column name's length", name);
  for (const char c : name)
    if (!IsNameCharacter(c)) Fail("a column name's character", name);

  auto dataSet = converter::NewDataSet(settings, kMaxResultColumns);
  dataSet->rowCount = static_cast<std::int32_t>(texts.size() - 1);
  if (dataSet->rowCount == 0) return;
  converter::DataColumn* column = converter::NewColumn(*dataSet, converter::ColumnKind::Text, name, 80);
  if (column == nullptr) std::abort();
  column->texts = converter::TextValues(texts.size() - 1);
  bool allTimestamps = true;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    column->texts.Set(i - 1, texts[i]);
    if (!LooksLikeTimestamp(texts[i])) {
      allTimestamps = false;
      continue;
    }
    const double day = ParseTimestampText(texts[i], converter::kMissingValue);
    if (!std::isfinite(day)) Fail("a timestamp's day", texts[i]);
  }
  if (allTimestamps) {
    if (!ConvertTextToDates(*column)) Fail("a text column not made dates", name);
    if (column->numbers.size() != texts.size() - 1) Fail("dates for each row", name);
    for (const double day : column->numbers)
      if (!std::isfinite(day)) Fail("a date column's day", name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) RetrievalFileRoundTrip(rest);
  else FetchedTexts(rest);
  return 0;
}
