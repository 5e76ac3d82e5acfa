#pragma once
// The internal messages the server sends: one message per E<m>.tra file, its first line
// made of TAB-separated fields, field 1 holding the three-character code.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::standin {

enum class MessageCode {
  Err, Exi, Cre, Ope, Clo, War, Com, Ech, Spo, Log, Upd, Spa, Sta, His, Plo, Box, Fpl,
  Ros, Qui, Cd, Dri, Ded, Edi, Vie, Cha, Col, Lin, Sym, Dic, Ano, Lis, Tab, Tid,
};

// "ERR", "EXI", ...; the folder change is "CD " with its blank.
std::string_view CodeText(MessageCode code);

// One message: the text of its first line (UTF-8, without its line end).
struct Message {
  std::string line;
  friend bool operator==(const Message&, const Message&) = default;
};

// Joins the code and the fields with TAB.
Message MakeMessage(MessageCode code, const std::vector<std::string>& fields);

// The messages this server sends. Fields that the front end reads and ignores are 0.
Message ErrMessage(int level, std::string_view text);
Message ExiMessage(int level, std::string_view prompt);
Message CreMessage(std::string_view worksheetPath);
Message OpeMessage(std::string_view worksheetPath);
Message CloMessage(bool keep);
Message WarMessage(bool on);
Message ComMessage(bool on);
Message SpoMessage(bool append, bool on, std::string_view file);
Message LogMessage(bool on, std::string_view file);
// One character per element of the kind: "!" changed, a blank not; field 4 counts the "!".
Message UpdMessage(int kind, std::string_view changeString);
// Changes that belong to no element kind (the title): the front end compares all columns.
Message UpdWithoutKindMessage();
Message CdMessage(std::string_view folder);
Message DedMessage(bool on);
Message VieMessage(std::string_view name);
// The seven graph and table settings, p0 to p6.
Message ColMessage(const std::array<int, 7>& settings);

}  // namespace tolvar::standin
