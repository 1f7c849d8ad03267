// Adds one option of the valid set, of the type the plan editor asks for,
// to the plan's list of that type (stored with the plan's next save).
#pragma once

#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_Agrega_Opc_Plan : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Agrega_Opc_Plan(QWidget* parent = nullptr);

    QLabel* Panel1;
    QLabel* Titulo;
    ui::TComboBox* RX_Opciones;
    QPushButton* BB_Agregar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void BB_AgregarClick();
    void SB_SalirClick();

private:
    std::string Mensaje_Opcion;
    std::vector<std::string> ID;  // entry i: the code of selector item i
};

extern TF_SETUP_Agrega_Opc_Plan* F_SETUP_Agrega_Opc_Plan;
