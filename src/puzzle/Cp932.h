// Code page 932 (Shift-JIS as Windows extends it): stage titles are stored in
// it; the program's own text is UTF-8.  Conversion goes through iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qor::puzzle {

// Converts code page 932 bytes to UTF-8.  A byte sequence with no code page
// 932 meaning becomes U+FFFD and conversion goes on; never fails.
std::string Cp932ToUtf8(std::string_view bytes);

// Converts UTF-8 to code page 932; nullopt when some character has no code
// page 932 form or the input is not valid UTF-8.
std::optional<std::string> Utf8ToCp932(std::string_view text);

}  // namespace qor::puzzle
