// New capital stock and equity for a month that has them; the month and its
// values come from the capital screen (SETUP_CAP_SOCIAL).
#pragma once

#include "SerieAnual.h"

class TF_SETUP_Editar_CapSocial : public TF_SerieDialogo {
    Q_OBJECT

public:
    explicit TF_SETUP_Editar_CapSocial(QWidget* parent = nullptr);

    ui::TEdit* CE_CapSocial_Antiguo;
    ui::TEdit* CE_Patrimonio_Antiguo;
    ui::TEdit* CE_CapSocial_Nuevo;
    ui::TEdit* CE_Patrimonio_Nuevo;
};

extern TF_SETUP_Editar_CapSocial* F_SETUP_Editar_CapSocial;
