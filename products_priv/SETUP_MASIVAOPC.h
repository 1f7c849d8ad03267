// The maximum number of options that may be chosen per coverage: nine whole
// numbers from 1 to 5, saved as the new current record.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <array>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_MASIVAOPC : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_MASIVAOPC(QWidget* parent = nullptr);

    QLabel* Panel1;
    ui::TEdit* CE_AJUSTE;
    ui::TEdit* CE_TEMP;
    ui::TEdit* CE_GARANT;
    ui::TEdit* CE_DIFERIDO;
    ui::TEdit* CE_DOBLE;
    ui::TEdit* CE_FALLEC;
    ui::TEdit* CE_SUPERV;
    ui::TEdit* CE_SEPELIO;
    ui::TEdit* CE_DEVOLUCION;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    // The nine edits in the order they are loaded, checked and sent.
    std::array<ui::TEdit*, 9> Topes() const;

    void FormShow() override;
    void BB_GrabarClick();
    void SB_SalirClick();
};

extern TF_SETUP_MASIVAOPC* F_SETUP_MASIVAOPC;
