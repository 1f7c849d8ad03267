/*
 * Turns a failed nesting scan into the same Refusal that a parser raises through refuseJsonDepth.
 */
#include "Limits.h"

#include "Refusal.h"

#include "datasnap/JsonNesting.h"

namespace zozsrv {

void checkJsonDepth(std::string_view json)
{
    if (!datasnap::nestingWithin(json, maxJsonDepth)) refuseJsonDepth();
}

void refuseJsonDepth()
{
    throw Refusal("ANIDAMIENTO", "La llamada anida demasiados niveles de JSON.");
}

}  // namespace zozsrv
