// The company dialog of a contract: picks one insurance company and adds it
// to the contract's companies.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"

namespace SETUP_SEG_Previsional_Inserta {

struct TCompania {
    std::string Codigo;
    std::string Nombre;
};
// The selectable companies, entry i for item i of the selector.
extern std::vector<TCompania> CompaniasDisponibles;

}  // namespace SETUP_SEG_Previsional_Inserta

class TF_SETUP_SEG_Previsional_Inserta : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_SEG_Previsional_Inserta(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TComboBox* RXDBLK_Cia;
    QPushButton* BB_Guardar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void BB_GuardarClick();
    void SB_SalirClick();
};

extern TF_SETUP_SEG_Previsional_Inserta* F_SETUP_SEG_Previsional_Inserta;
