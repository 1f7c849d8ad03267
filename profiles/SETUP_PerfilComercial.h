// The commercial hierarchy of life annuities: managers over supervisors and
// supervisors over agents.
#pragma once

#include "PerfilComercial.h"

namespace SETUP_PerfilComercial {
// The line's users by role, shared with its two dialogs.
extern std::vector<perfiles::TCodigo> ID_Gerentes, ID_Supervisores, ID_Agentes;
extern int Total_Gerentes, Total_Supervisores, Total_Agentes;
extern const comercial::TLineaComercial LineaComercialRRVV;
}  // namespace SETUP_PerfilComercial

class TF_SETUP_PerfilComercial : public TPantallaPerfilComercial {
    Q_OBJECT

public:
    explicit TF_SETUP_PerfilComercial(QWidget* parent = nullptr);
    void BB_AgregarSuperClick() override;
    void BB_AgregarAgenClick() override;
};

extern TF_SETUP_PerfilComercial* F_SETUP_PerfilComercial;
