// Price-index value for the first month of the year without one; the month
// comes from the price-index screen (SETUP_IPC).
#pragma once

#include "SerieAnual.h"

class TF_SETUP_InsertaIPC : public TF_SerieDialogo {
    Q_OBJECT

public:
    explicit TF_SETUP_InsertaIPC(QWidget* parent = nullptr);

    ui::TEdit* CE_IPC_Nuevo;
};

extern TF_SETUP_InsertaIPC* F_SETUP_InsertaIPC;
