// Capital stock and equity for the first month of the year without them;
// the month comes from the capital screen (SETUP_CAP_SOCIAL).
#pragma once

#include "SerieAnual.h"

class TF_SETUP_Inserta_CapSocial : public TF_SerieDialogo {
    Q_OBJECT

public:
    explicit TF_SETUP_Inserta_CapSocial(QWidget* parent = nullptr);

    ui::TEdit* CE_CapSocial_Nuevo;
    ui::TEdit* CE_Patrimonio_Nuevo;
};

extern TF_SETUP_Inserta_CapSocial* F_SETUP_Inserta_CapSocial;
