// JSON strings as the wire writes them, for the request texts and the call
// envelope of every call.
#pragma once

#include <string>
#include <string_view>

namespace datasnap {

// Appends `text` as a JSON string: quotes, backslashes and control
// characters escaped (\b \f \n \r \t, the others as \u00xx), everything
// else (UTF-8 included) as it is; the form nlohmann's dump() writes. The
// text is not checked for valid UTF-8.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace datasnap
