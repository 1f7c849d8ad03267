// How deep a JSON text nests, found without parsing it: the wire's guard,
// used on both ends before any parser (whose recursion or memory a hostile
// text could exhaust) sees a text. Header-only, so the server can use it
// without the client's transport.
#pragma once

#include <cstddef>
#include <string_view>

namespace datasnap {

// Whether `json` nests objects and arrays at most `limit` deep. Brackets
// inside strings do not count; whether the text is valid JSON is left to
// the parser.
inline bool nestingWithin(std::string_view json, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace datasnap
