// What the main menu opens, by menu item name ("CH_1", "CapSocial1", ...).
// Each screen folder registers its screens in one place of its own (its
// Menu.cpp); an item that no folder registered stays disabled.
#pragma once

#include <functional>
#include <string>

#include "ui/Forms.h"
#include "ui/Host.h"

class QWidget;

using TAbrePantalla = std::function<void(QWidget* owner)>;

// Registers (or replaces) how `item` opens its screen; an empty opener removes it.
void RegistraPantalla(const std::string& item, TAbrePantalla abre);
// How `item` opens its screen; empty when no folder registered it.
TAbrePantalla PantallaRegistrada(const std::string& item);

// Opens a screen from the menu: creates it owned by `owner`, keeps it in its
// global, shows it modally and releases it, also when an error ends it; the
// error is shown and the menu stays usable.
template <class F>
void AbrePantalla(F*& global, QWidget* owner)
{
    try {
        global = new F(owner);
        try {
            global->ShowModal();
        } catch (...) {
            global->Release();
            global = nullptr;
            throw;
        }
        global->Release();
        global = nullptr;
    } catch (const std::exception& error) {
        ui::host().ShowException(owner, error);
    }
}

// Registers `item` to open the screen class F kept in `global`.
template <class F>
void RegistraPantalla(const std::string& item, F*& global)
{
    RegistraPantalla(item, [&global](QWidget* owner) { AbrePantalla(global, owner); });
}
