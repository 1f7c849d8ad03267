// The commercial hierarchy of private annuities: managers over supervisors
// and supervisors over agents.
#pragma once

#include "PerfilComercial.h"

namespace SETUP_PRIV_PerfilComercial {
// The line's users by role, shared with its two dialogs.
extern std::vector<perfiles::TCodigo> ID_Gerentes, ID_Supervisores, ID_Agentes;
extern int Total_Gerentes, Total_Supervisores, Total_Agentes;
// False while a grid reloads after an end: a boss left without
// associations then says nothing.
extern bool MuestraMensaje;
extern const comercial::TLineaComercial LineaComercialPriv;
}  // namespace SETUP_PRIV_PerfilComercial

class TF_SETUP_PRIV_PerfilComercial : public TPantallaPerfilComercial {
    Q_OBJECT

public:
    explicit TF_SETUP_PRIV_PerfilComercial(QWidget* parent = nullptr);
    void BB_AgregarSuperClick() override;
    void BB_AgregarAgenClick() override;
};

extern TF_SETUP_PRIV_PerfilComercial* F_SETUP_PRIV_PerfilComercial;
