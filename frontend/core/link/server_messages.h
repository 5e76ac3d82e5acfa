#pragma once
// The server's internal messages as typed records. A message is the first line of an
// E<m>.tra file (up to its first CR): fields separated by TAB, field 1 beginning with the
// three-character code, compared exactly ("err" is no ERR; the folder change is "CD " with
// its blank). A field that is not there reads as "".
//
// Two readings of numbers occur: a *number* is the numeric prefix of a field ("" and text
// give 0; whole targets are rounded, halves to even); a *strict whole number* must be a whole
// number, and anything else makes the message invalid (MessageError).

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace tolvar::link {

enum class MessageCode {
  Err, Exi, Cre, Ope, Clo, War, Com, Ech, Spo, Log, Upd, Spa, Sta, His, Plo, Box, Fpl,
  Ros, Qui, Cd, Dri, Ded, Edi, Vie, Cha, Col, Lin, Sym, Dic, Ano, Lis, Tab, Tid,
  Unknown,  // any other code: shown to the user as it stands
};
inline constexpr int kMessageCodeCount = 33;  // the known codes, Err to Tid

// "ERR", "EXI", ... "CD ", ... "TID"; "" for Unknown.
std::string_view MessageCodeText(MessageCode code);
// The code of a message line: the first three characters of field 1.
MessageCode MessageCodeOf(std::string_view line);

// A message that breaks a rule of its code (a strict whole number that is not one, an element
// kind outside 0 to 4).
class MessageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ERR: level, two ignored numbers, the text.
struct ErrorQuestion {
  std::int32_t level = 0;
  std::string text;
};
// EXI: level, the prompt ("@" first: a file is asked for).
struct InputQuestion {
  std::int32_t level = 0;
  std::string prompt;
};
// CRE and OPE: the worksheet the server created or opened.
struct WorksheetOpened {
  std::string path;
};
// CLO: the worksheet was closed; KEEP (any case) keeps its copy in the transfer folder.
struct WorksheetClosed {
  bool keep = false;
};
// WAR and COM: on exactly when the rest of the line is "1".
struct SwitchSetting {
  bool on = false;
};
// SPO: spooling on or off; the front end writes the spool file.
struct SpoolSetting {
  bool append = false;
  bool on = false;
  std::string file;
};
// LOG: the server's log file, kept for viewing.
struct LogSetting {
  bool on = false;
  std::string file;
};
// UPD: elements of one kind changed; "!" marks a changed element, a blank an unchanged one.
// No kind: something without an element kind changed (compare all columns).
struct WorksheetChanged {
  std::optional<int> kind;  // 0 S, 1 L, 2 K, 3 X, 4 V
  std::string changeString;
};
// CD and DRI: the server's working folder changed.
struct FolderChanged {
  std::string folder;
};
// DED: show (1) or minimise the worksheet window. Its fields must be whole numbers only when a
// worksheet is current, so the check waits for the handler.
struct WorksheetDisplay {
  std::optional<std::int32_t> on;  // field 3; nothing when a field is no whole number
  std::string fieldProblem;        // why, for the error
};
// EDI and VIE: a macro to edit or view; VIE without a name views the spool file.
struct MacroFile {
  std::string name;
};
// CHA: move the worksheet view.
struct ViewOrigin {
  int kindIndex = -1;  // position of the reference's letter in "SLKX" minus 1
  std::int32_t row = 1;
  std::int32_t number = 1;
};
// COL: the seven graph and table settings.
struct GraphTableSettingsMessage {
  std::array<std::int32_t, 7> values{};
};
// ANO: the error mean square and its degrees of freedom of the last analysis of variance.
struct AnovaResult {
  double errorMeanSquare = 0;
  std::int32_t errorDf = 0;
};
// LIS: output listing off when field 2 is 0.
struct ListingSetting {
  bool off = false;
};
// BOX, FPL, ROS and TAB: the whole line goes on as it is.
struct WholeLine {
  std::string line;
};
// TID: display settings of one data column.
struct ColumnDisplay {
  std::int32_t column = 0;
  std::string format;           // "Day of year" gets the month appended ("Day of year4")
  std::int32_t alignment = -1;  // -1: unchanged
};
// Any other code: field 2 odd asks for an (empty) reply.
struct UnknownMessage {
  std::int32_t number = 0;
};
// ECH, SPA, STA, LIN, SYM, DIC, HIS, PLO and QUI carry nothing that is read.
struct NoFields {};

using MessageBody =
    std::variant<NoFields, ErrorQuestion, InputQuestion, WorksheetOpened, WorksheetClosed, SwitchSetting,
                 SpoolSetting, LogSetting, WorksheetChanged, FolderChanged, WorksheetDisplay, MacroFile, ViewOrigin,
                 GraphTableSettingsMessage, AnovaResult, ListingSetting, WholeLine, ColumnDisplay, UnknownMessage>;

struct ServerMessage {
  MessageCode code = MessageCode::Unknown;
  std::string line;  // the first line
  MessageBody body;
};

// The first line of a message text: up to the first CR, all of it when there is none.
std::string FirstLine(std::string_view text);

// Reads a message text. Throws MessageError when a field breaks its code's rules, and
// std::overflow_error for a number beyond the 32-bit range.
ServerMessage ParseServerMessage(std::string_view text);

}  // namespace tolvar::link
