#include "Limits.h"

#include "Refusal.h"

namespace zozsrv {

void checkJsonDepth(std::string_view json)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonDepth)
                throw Refusal("ANIDAMIENTO", "La llamada anida demasiados niveles de JSON.");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace zozsrv
