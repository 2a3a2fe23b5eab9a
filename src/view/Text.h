// Text in code page 932 (stage titles) for display.
#pragma once

#include <QString>
#include <string_view>

#include "puzzle/Cp932.h"

namespace qor::view {

// Bytes that do not convert show as U+FFFD; never fails.
inline QString FromCp932(std::string_view bytes) { return QString::fromStdString(qor::puzzle::Cp932ToUtf8(bytes)); }

}  // namespace qor::view
