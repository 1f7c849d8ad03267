#include "RegistroMenu.h"

#include <map>

namespace {

std::map<std::string, TAbrePantalla>& pantallas()
{
    static std::map<std::string, TAbrePantalla> registradas;
    return registradas;
}

}  // namespace

void RegistraPantalla(const std::string& item, TAbrePantalla abre)
{
    if (abre)
        pantallas()[item] = std::move(abre);
    else
        pantallas().erase(item);
}

TAbrePantalla PantallaRegistrada(const std::string& item)
{
    const auto found = pantallas().find(item);
    return found == pantallas().end() ? TAbrePantalla() : found->second;
}
