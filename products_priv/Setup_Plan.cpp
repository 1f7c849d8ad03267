#include "Setup_Plan.h"

namespace Setup_Plan {

TFilaPlan PLAN;
std::array<std::vector<opciones_priv::TOpcion>, opciones_priv::CantidadTipos> OpcionesPlan;
std::string Tipo_a_Agregar;

std::vector<opciones_priv::TOpcion>& ListaDelTipo(const std::string& tipo)
{
    return OpcionesPlan.at(static_cast<std::size_t>(opciones_priv::IndiceTipo(tipo)));
}

}  // namespace Setup_Plan
