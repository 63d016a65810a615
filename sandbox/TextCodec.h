#pragma once

#include <string>

namespace sandbox {

// The cp932 (Shift-JIS) bytes the host's status bar holds, as UTF-8; "?" marks bytes that do not decode.
std::string DecodeCp932(const std::string& bytes);

}  // namespace sandbox
