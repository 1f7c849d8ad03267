// What the user sees of a form, one line per control: every value, choice,
// caption and state (enabled, shown, read-only), every grid cell. Two states
// compare equal exactly when nothing the user can see changed.
#pragma once

#include <string>
#include <vector>

namespace ui {
class TForm;
}

std::vector<std::string> EstadoForma(const ui::TForm& form);
// The first line that differs, as "before became after"; empty when none.
std::string PrimeraDiferencia(const std::vector<std::string>& antes, const std::vector<std::string>& despues);
