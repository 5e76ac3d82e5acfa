#pragma once
// Our texts are UTF-8; Qt's are QString.

#include <QString>

#include <string_view>

namespace tolvar::ui {

inline QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace tolvar::ui
