// New price-index value for a month that has one; the month and its value
// come from the price-index screen (SETUP_IPC).
#pragma once

#include "SerieAnual.h"

class TF_SETUP_EditarIPC : public TF_SerieDialogo {
    Q_OBJECT

public:
    explicit TF_SETUP_EditarIPC(QWidget* parent = nullptr);

    ui::TEdit* CE_IPC_Antiguo;
    ui::TEdit* CE_IPC_Nuevo;
};

extern TF_SETUP_EditarIPC* F_SETUP_EditarIPC;
