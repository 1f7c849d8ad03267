#include "datasnap/JsonText.h"

#include <array>

namespace datasnap {

namespace {

// For each byte: 0 when it stands as it is, else the letter after its
// backslash ('u' for \u00xx).
constexpr std::array<char, 256> escapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

}  // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    // Measured first, then written in place: request texts are mostly short
    // runs between escaped quotes.
    std::size_t length = text.size() + 2;
    for (const char c : text) {
        const char escape = escapes[static_cast<unsigned char>(c)];
        if (escape) length += escape == 'u' ? 5 : 1;
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    char* to = out.data() + start;
    *to++ = '"';
    for (const char c : text) {
        const char escape = escapes[static_cast<unsigned char>(c)];
        if (!escape) {
            *to++ = c;
            continue;
        }
        *to++ = '\\';
        *to++ = escape;
        if (escape == 'u') {
            static constexpr char hex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[byte >> 4];
            *to++ = hex[byte & 0xF];
        }
    }
    *to = '"';
}

}  // namespace datasnap
