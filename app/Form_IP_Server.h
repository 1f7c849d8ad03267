// The server-address form: writes "R0102.ini" (host on line 1, port on line 2)
// in the program's folder.
#pragma once

#include <filesystem>
#include <string>

#include "ui/Controls.h"
#include "ui/Forms.h"

class QLabel;
class QPushButton;

class TIP_Servidor : public ui::TForm {
    Q_OBJECT

public:
    explicit TIP_Servidor(QWidget* parent = nullptr);

    QLabel* Label1;
    ui::TEdit* IP_Text;
    QLabel* Label2;
    ui::TEdit* IngresaPuerto;
    QPushButton* Aceptar_Btn;
    QPushButton* Cerrar_Btn;

    void Aceptar_BtnClick();
    void Cerrar_BtnClick();
};

extern TIP_Servidor* IP_Servidor;

// The program's folder, ending in the path separator.
extern std::string Ruta;

// Where the program's folder is: the executable's, unless the start-up (or a
// test) names another one.
std::filesystem::path CarpetaPrograma();
void FijaCarpetaPrograma(const std::filesystem::path& folder);
