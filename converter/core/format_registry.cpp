#include "converter/core/format_registry.h"

#include "platform/conventions/ascii_case.h"

#include <algorithm>

namespace tolvar::converter {
namespace {

// The endings of the output types that no format family writes yet: they select the type,
// and the driver then says it cannot write it.
struct CoreEnding {
  const char* ending;
  FileType type;
  std::int32_t limit;
};
constexpr CoreEnding kCoreEndings[] = {
    {".mvc", FileType::MorvaskCommand, 2048}, {".mvs", FileType::MorvaskSpreadsheet, 250},
    {".fmt", FileType::Gauss, 2048},          {".dbf", FileType::Dbase, 511},
    {".wq1", FileType::Quattro, 255},         {".sdd", FileType::SplusTextDump, 2048},
    {".mat", FileType::Matlab, 2048},         {".tpt", FileType::SasTransport, 2048},
    {".rtf", FileType::RtfTable, 2048},       {".htm", FileType::HtmlTable, 2048},
    {".html", FileType::HtmlTable, 2048},     {".arf", FileType::Arff, 2048},
    {".arff", FileType::Arff, 2048},          {".btb", FileType::BrelmontTablet, 2048},
};

}  // namespace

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
  if (head.empty()) return FileType::NotFound;
  const DetectionSample sample(head, path);
  const auto order = DetectionOrder();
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
      const bool firstPlace = std::find_if(order.begin(), order.end(), [&](const DetectionRule& r) {
                                return r.type == rule.type;
                              }) == order.begin() + static_cast<std::ptrdiff_t>(i);
      if (firstPlace && reader->detect(sample)) return rule.type;
    } else if (rule.rule != nullptr && rule.rule(sample)) {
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
  std::vector<OptionSpec> specs = CoreOptions();
  for (const FormatFamily& family : families_) specs.insert(specs.end(), family.options.begin(), family.options.end());
  return OptionTable(std::move(specs));
}

OutputType OutputTypeForName(const FormatRegistry& formats, std::string_view name) {
  for (const FormatFamily& family : formats.families())
    for (const OutputFormat& output : family.outputs)
      for (std::string_view ending : output.endings)
        if (conv::EndsWithIgnoreCase(name, ending)) return {output.type, output.columnLimit};
  for (const CoreEnding& e : kCoreEndings)
    if (formats.FindWriter(e.type) == nullptr && conv::EndsWithIgnoreCase(name, e.ending)) return {e.type, e.limit};
  return {FileType::Text, 2048};
}

}  // namespace tolvar::converter
