/*
 * Holds the lookups over the registered format families and the message lines that readers share.
 * Detection walks the core's fixed order and lets a family's detector stand in for the core's rule
 * of the same type; the type found then leads to a reader through FindReader. On the output side,
 * the name's ending selects the type and its column limit. Where two families claim the same type
 * or ending, the one added first wins.
 */
#include "converter/core/format_registry.h"

#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>

namespace tolvar::converter {

ReadError EndsInHeader(std::string_view file, std::int64_t offset) {
  return {ExitCode::ReadFailed,
          Sprintf("Error: %s ends inside its header, at byte %lld!\n", std::string(file).c_str(),
                  static_cast<long long>(offset)),
          offset};
}

void WarnEndsEarly(ConverterState& state, std::string_view file, std::int64_t read, std::int64_t promised,
                   std::string_view rows) {
  state.Warn(Sprintf("Warning: %s ends after %lld of its %lld %s!\n", std::string(file).c_str(),
                     static_cast<long long>(read), static_cast<long long>(promised), std::string(rows).c_str()));
}

bool ReadingStop::At(std::string where, std::string why) {
  // `where_` doubles as the mark that a stop was noted, so `where` must not be empty.
  if (where_.empty()) {
    where_ = std::move(where);
    why_ = std::move(why);
  }
  return false;
}

void ReadingStop::Warn(ConverterState& state, std::string_view file, std::string_view kept) const {
  if (where_.empty()) return;
  state.Warn(Sprintf("Warning: Reading of %s stopped at %s: %s; the %s read so far are kept!\n",
                     std::string(file).c_str(), where_.c_str(), why_.c_str(), std::string(kept).c_str()));
}

// The pointer leads into the registry's own lists and must not outlive them.
const InputFormat* FormatRegistry::FindReader(FileType type) const {
  for (const FormatFamily& family : families_)
    for (const InputFormat& input : family.inputs)
      if (input.type == type) return &input;
  return nullptr;
}

const OutputFormat* FormatRegistry::FindWriter(FileType type) const {
  for (const FormatFamily& family : families_)
    for (const OutputFormat& output : family.outputs)
      if (output.type == type) return &output;
  return nullptr;
}

FileType FormatRegistry::DetectInputType(std::span<const std::uint8_t> head, std::string_view path) const {
  if (path.empty()) return FileType::Unknown;
  // From here on a detector can count on at least one byte.
  if (head.empty()) return FileType::NotFound;
  const DetectionSample sample(head, path);
  const auto order = DetectionOrder();
  // Tells the types that have a place in the fixed order from those that only a family brings; the
  // latter are asked just before delimited text.
  const auto inOrder = [&](FileType type) {
    return std::any_of(order.begin(), order.end(), [&](const DetectionRule& r) { return r.type == type; });
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    const DetectionRule& rule = order[i];
    // Types that only a family knows are tried before text, which takes whatever is left.
    if (rule.type == FileType::DelimitedText)
      for (const FormatFamily& family : families_)
        for (const InputFormat& input : family.inputs)
          if (input.detect != nullptr && !inOrder(input.type) && input.detect(sample)) return input.type;
    const InputFormat* reader = FindReader(rule.type);
    if (reader != nullptr && reader->detect != nullptr) {
      // A type may stand in the order more than once. A family's detector replaces the core's
      // rules for its type and is asked at the first place alone; at later places the type is
      // passed over, since the answer would be the same.
      const bool firstPlace = std::find_if(order.begin(), order.end(), [&](const DetectionRule& r) {
                                return r.type == rule.type;
                              }) == order.begin() + static_cast<std::ptrdiff_t>(i);
      if (firstPlace && reader->detect(sample)) return rule.type;
    } else if (rule.rule != nullptr && rule.rule(sample)) {
      // The core's own rule counts when no family reads the type or its reader brings no detector,
      // and it is tried at each place the type has.
      return rule.type;
    }
  }
  return FileType::Unknown;
}

FileType FormatRegistry::DetectInputFileType(const std::filesystem::path& path) const {
  if (path.empty()) return FileType::Unknown;
  const std::vector<std::uint8_t> head = ReadDetectionBytes(path);
  return DetectInputType(head, path.string());
}

OptionTable FormatRegistry::Options() const {
  // The core's options come first, then the families' in the order they were added; OptionTable
  // receives them in that order.
  std::vector<OptionSpec> specs = CoreOptions();
  for (const FormatFamily& family : families_) specs.insert(specs.end(), family.options.begin(), family.options.end());
  return OptionTable(std::move(specs));
}

std::vector<std::string_view> FormatRegistry::OutputEndings() const {
  std::vector<std::string_view> endings;
  for (const FormatFamily& family : families_)
    for (const OutputFormat& output : family.outputs) endings.insert(endings.end(), output.endings.begin(), output.endings.end());
  return endings;
}

std::optional<OutputType> OutputTypeForName(const FormatRegistry& formats, std::string_view name) {
  for (const FormatFamily& family : formats.families())
    for (const OutputFormat& output : family.outputs)
      for (std::string_view ending : output.endings)
        if (conv::EndsWithIgnoreCase(name, ending)) return OutputType{output.type, output.columnLimit};
  // No family's ending matched. "out" has no extension and "out." has just the dot, so both become
  // text with 2048 columns, while "out.xyz" gives nothing.
  const std::string ending = std::filesystem::path(name).extension().string();
  if (ending.empty() || ending == ".") return OutputType{FileType::Text, 2048};
  return std::nullopt;
}

}  // namespace tolvar::converter
