/*
 * Turns the text of one server message into a typed record. The text is cut at its first CR, its
 * first three characters select a code from a table, and that code decides which fields go into
 * which record. The reader walks the line from left to right and cannot go back, so each case must
 * take or skip fields in the order they are sent. Nothing is kept between calls.
 */
#include "frontend/core/link/server_messages.h"

#include <cmath>
#include <limits>

#include "frontend/core/text/text_utils.h"
#include "platform/conventions/element_numbers.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::link {
namespace {

// Same order as MessageCode: an enumerator's value is the index here, and a found index is cast
// back to the enumerator. Reordering one without the other mixes up the codes.
constexpr std::string_view kCodes[kMessageCodeCount] = {
    "ERR", "EXI", "CRE", "OPE", "CLO", "WAR", "COM", "ECH", "SPO", "LOG", "UPD", "SPA", "STA", "HIS", "PLO", "BOX", "FPL",
    "ROS", "QUI", "CD ", "DRI", "DED", "EDI", "VIE", "CHA", "COL", "LIN", "SYM", "DIC", "ANO", "LIS", "TAB", "TID",
};

// Reads the fields of a line in order, from field 2 on.
class Fields {
 public:
  explicit Fields(std::string_view line) : line_(line) { coretext::NextToken(line_, position_, "\t"); }

  std::string Next() { return coretext::NextToken(line_, position_, "\t"); }
  void Skip() { Next(); }
  // From the next field to the end of the line, further TABs included.
  std::string Rest() const {
    // position_ counts from 1. A position of 0 would wrap when 1 is taken off it, and one far past
    // the end would make substr throw.
    if (position_ <= 0 || static_cast<std::size_t>(position_) > line_.size()) return {};
    return std::string(line_.substr(static_cast<std::size_t>(position_) - 1));
  }

  // A number: the field's numeric prefix, rounded to a whole number.
  std::int32_t Number() { return conv::CLng(conv::Val(Next())); }
  double Real() { return conv::Val(Next()); }
  // A strict whole number.
  std::int32_t Strict(int fieldNumber) {
    const std::string field = Next();
    std::int32_t value = 0;
    if (!TryStrict(field, value))
      throw MessageError("Field " + std::to_string(fieldNumber) + " of the message must be a whole number, not \"" +
                         field + "\"");
    return value;
  }

  static bool TryStrict(std::string_view field, std::int32_t& value) {
    const auto number = conv::ParseNumber(field);
    // The range is checked before the cast, since casting a double that does not fit is undefined.
    // 3.5 fails the floor comparison and 2147483648 the upper bound; value is then left as it was.
    if (!number || *number != std::floor(*number) || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
      return false;
    value = static_cast<std::int32_t>(*number);
    return true;
  }

 private:
  std::string_view line_;
  std::int32_t position_ = 1;
};

MessageBody Body(MessageCode code, const std::string& line) {
  Fields f(line);
  switch (code) {
    case MessageCode::Err: {
      ErrorQuestion q;
      q.level = f.Number();
      f.Skip();
      f.Skip();
      q.text = f.Rest();
      return q;
    }
    case MessageCode::Exi: {
      InputQuestion q;
      q.level = f.Number();
      q.prompt = f.Rest();
      return q;
    }
    case MessageCode::Cre:
    case MessageCode::Ope:
      f.Skip();
      return WorksheetOpened{f.Rest()};
    case MessageCode::Clo: {
      f.Skip();
      return WorksheetClosed{conv::EqualsIgnoreCase(f.Next(), "KEEP")};
    }
    case MessageCode::War:
    case MessageCode::Com:
      f.Skip();
      // Compares all that is left of the line, so a "1" followed by a blank or a further field
      // counts as off.
      return SwitchSetting{f.Rest() == "1"};
    case MessageCode::Spo: {
      SpoolSetting s;
      f.Skip();
      // append takes any number but 0, on takes only 1: the fields 0, 1, spool1 give append false,
      // on true.
      s.append = f.Number() != 0;
      s.on = f.Number() == 1;
      s.file = f.Rest();
      return s;
    }
    case MessageCode::Log: {
      LogSetting s;
      f.Skip();
      f.Skip();
      s.on = f.Number() == 1;
      s.file = f.Rest();
      return s;
    }
    case MessageCode::Upd: {
      WorksheetChanged u;
      f.Skip();
      const std::string kind = f.Next();
      f.Skip();
      u.changeString = f.Next();
      // An empty field leaves kind without a value, which is not the same as kind 0. The number is
      // rounded before the range check, so 4.5 becomes 4 and passes.
      if (!kind.empty()) {
        const std::int32_t k = conv::CLng(conv::Val(kind));
        if (k < 0 || k > 4) throw MessageError("UPD names the element kind " + kind + ", which is not 0 to 4");
        u.kind = k;
      }
      return u;
    }
    case MessageCode::Cd:
    case MessageCode::Dri:
    case MessageCode::Edi:
    case MessageCode::Vie:
      // The number itself is not used; the call is here for the MessageError it throws when field
      // 2 is no whole number.
      f.Strict(2);
      if (code == MessageCode::Edi || code == MessageCode::Vie) return MacroFile{f.Rest()};
      return FolderChanged{f.Rest()};
    case MessageCode::Ded: {
      WorksheetDisplay d;
      const std::string field2 = f.Next(), field3 = f.Next();
      std::int32_t ignored = 0, on = 0;
      if (!Fields::TryStrict(field2, ignored))
        d.fieldProblem = "Field 2 of the message must be a whole number, not \"" + field2 + "\"";
      else if (!Fields::TryStrict(field3, on))
        d.fieldProblem = "Field 3 of the message must be a whole number, not \"" + field3 + "\"";
      else
        d.on = on;
      return d;
    }
    case MessageCode::Cha: {
      f.Strict(2);
      ViewOrigin v;
      const std::string reference = f.Next();
      if (!reference.empty()) {
        // X12 with 5 in the next field gives kind index 3, number 12 and row 5. The search is
        // case-sensitive, so x12 gives index -1.
        const std::size_t letter = std::string_view("SLKX").find(reference.front());
        v.kindIndex = letter == std::string_view::npos ? -1 : static_cast<int>(letter);
        v.number = conv::CLng(conv::Val(std::string_view(reference).substr(1)));
        v.row = f.Number();
      }
      return v;
    }
    case MessageCode::Col: {
      f.Strict(2);
      GraphTableSettingsMessage s;
      for (std::int32_t& value : s.values) value = f.Number();
      return s;
    }
    case MessageCode::Ano: {
      AnovaResult a;
      a.errorMeanSquare = f.Real();
      a.errorDf = f.Number();
      return a;
    }
    case MessageCode::Lis:
      return ListingSetting{f.Strict(2) == 0};
    case MessageCode::Box:
    case MessageCode::Fpl:
    case MessageCode::Ros:
    case MessageCode::Tab:
      return WholeLine{line};
    case MessageCode::Tid: {
      ColumnDisplay c;
      c.column = conv::ElementNumber(f.Next());
      std::string month = "1";
      // Reads pairs of key and value until a key it does not know. The empty key at the end of the
      // line stops it too, and pairs after an unknown key are not read.
      for (;;) {
        const std::string key = f.Next();
        if (key == "FORMAT") {
          c.format = f.Next();
        } else if (key == "MONTH") {
          month = f.Next();
        } else if (key == "ALIGN") {
          // 2 is stored as 1; a missing value or 0 gives -1, the same as no ALIGN at all.
          c.alignment = f.Number() - 1;
        } else {
          break;
        }
      }
      // Done after the loop because MONTH may come before or after FORMAT. Without MONTH, "Day of
      // year" becomes "Day of year1".
      if (conv::EqualsIgnoreCase(c.format, "day of year")) c.format += month;
      return c;
    }
    case MessageCode::Unknown:
      return UnknownMessage{f.Number()};
    case MessageCode::Ech:
    case MessageCode::Spa:
    case MessageCode::Sta:
    case MessageCode::His:
    case MessageCode::Plo:
    case MessageCode::Qui:
    case MessageCode::Lin:
    case MessageCode::Sym:
    case MessageCode::Dic:
      return NoFields{};
  }
  return NoFields{};
}

}  // namespace

std::string_view MessageCodeText(MessageCode code) {
  const int index = static_cast<int>(code);
  return index >= 0 && index < kMessageCodeCount ? kCodes[index] : std::string_view();
}

MessageCode MessageCodeOf(std::string_view line) {
  const std::string_view field1 = line.substr(0, line.find('\t'));
  if (field1.size() < 3) return MessageCode::Unknown;
  // Further characters of field 1 are not looked at: ERRX is read as ERR.
  const std::string_view code = field1.substr(0, 3);
  for (int i = 0; i < kMessageCodeCount; ++i)
    if (kCodes[i] == code) return static_cast<MessageCode>(i);
  return MessageCode::Unknown;
}

std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\r'))); }

ServerMessage ParseServerMessage(std::string_view text) {
  ServerMessage message;
  message.line = FirstLine(text);
  message.code = MessageCodeOf(message.line);
  message.body = Body(message.code, message.line);
  return message;
}

}  // namespace tolvar::link
