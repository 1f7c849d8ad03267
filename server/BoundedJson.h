// simdjson's parser with the nesting guard built in: it refuses
// (simdjson::DEPTH_ERROR) a text nested deeper than maxJsonDepth while it
// parses, without recursing, so the usual path reads each text only once.
// (simdjson counts the levels that hold something: an empty list or object
// one level too deep passes, as there is nothing in it to recurse into.)
// Texts it refuses for any other reason still go through checkJsonDepth
// before another parser sees them.
#pragma once

#include "Limits.h"

#include <simdjson.h>

#include <new>

namespace zozsrv {

// A new parser; each place that parses keeps its own, one per thread, as a
// document stays valid only until its parser reads the next text.
inline simdjson::dom::parser boundedParser()
{
    simdjson::dom::parser parser;
    // Grows later as needed, keeping the depth.
    if (parser.allocate(4096, maxJsonDepth + 1) != simdjson::SUCCESS) throw std::bad_alloc();
    return parser;
}

}  // namespace zozsrv
