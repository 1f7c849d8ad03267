// What the access-profile screens know about the modules of the suite and
// the rights each module shows: the list names the modules, the editor
// builds its tabs and check boxes from these tables.
#pragma once

#include <string>
#include <vector>

struct TModuloAcceso {
    std::string codigo;        // "COTI_RRVV", ...
    std::string itemSelector;  // item of the list's selectors
    std::string nombreLista;   // the list's "Modulo" column
    std::string textoEditor;   // the editor's module field
    int pestana;               // the editor's tab, 1..6
    std::string tituloPestana;
};

// The six modules, in the order the selectors list them.
const std::vector<TModuloAcceso>& ModulosAcceso();
// The module of a code; nullptr for a code outside the table.
const TModuloAcceso* BuscaModulo(const std::string& codigo);

struct TDerechoAcceso {
    int numero;  // the right AC_n
    std::string caption;
};

// A titled panel of check boxes on one tab of the editor.
struct TPanelDerechos {
    int pestana;
    std::string titulo;
    std::vector<TDerechoAcceso> derechos;
};

// Every panel of every tab, tab by tab, in the order they are laid out.
const std::vector<TPanelDerechos>& PanelesDerechos();

// Name of the box of right `derecho` on tab `pestana`: "CH_5_7".
std::string NombreCasilla(int pestana, int derecho);
