/*
 * Stores the server's host and port in the connection file and decides which folder that file
 * lives in. The login form sets Ruta from CarpetaPrograma, shows this form modally when the file
 * is missing, then reads back what was written.
 */
#include "Form_IP_Server.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <fstream>

TIP_Servidor* IP_Servidor = nullptr;
std::string Ruta;

namespace {
// Empty means no folder was fixed, and the executable's folder is used.
std::filesystem::path carpetaFijada;
}

std::filesystem::path CarpetaPrograma()
{
    if (!carpetaFijada.empty()) return carpetaFijada;
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

// Call it before the login form is created, since Ruta is computed from it there; a later call
// does not change Ruta. An empty path removes the override.
void FijaCarpetaPrograma(const std::filesystem::path& folder)
{
    carpetaFijada = folder;
}

TIP_Servidor::TIP_Servidor(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("IP_Servidor");
    NeverAsksToDiscard("the server address: closing it without saving means keeping the address stored");
    Label1 = new QLabel("INGRESAR DIRECCIÓN IP DEL SERVIDOR (MOTOR DE CÁLCULO)", this);
    Label1->setObjectName("Label1");
    IP_Text = new ui::TEdit(this);
    IP_Text->setObjectName("IP_Text");
    Label2 = new QLabel("INGRESAR PUERTO DE CONEXIÓN", this);
    Label2->setObjectName("Label2");
    IngresaPuerto = new ui::TEdit(this);
    IngresaPuerto->setObjectName("IngresaPuerto");
    Aceptar_Btn = new QPushButton("Aceptar", this);
    Aceptar_Btn->setObjectName("Aceptar_Btn");
    Cerrar_Btn = new QPushButton("Cerrar", this);
    Cerrar_Btn->setObjectName("Cerrar_Btn");

    connect(Aceptar_Btn, &QPushButton::clicked, this, &TIP_Servidor::Aceptar_BtnClick);
    connect(Cerrar_Btn, &QPushButton::clicked, this, &TIP_Servidor::Cerrar_BtnClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(IP_Text, 1, 0, 1, 2);
    layout->addWidget(Label2, 2, 0, 1, 2);
    layout->addWidget(IngresaPuerto, 3, 0, 1, 2);
    layout->addWidget(Aceptar_Btn, 4, 0);
    layout->addWidget(Cerrar_Btn, 4, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("IP_Servidor");
}

void TIP_Servidor::Aceptar_BtnClick()
{
    // The form closes whether or not the file could be written; the login
    // then finds it missing and says so.
    {
        // Binary mode writes "\r\n" unchanged on every platform, and the login's reader strips the
        // '\r'. The inner block closes the file before the form closes, so the text is fully
        // written when ReadFile opens it.
        std::ofstream file(std::filesystem::path(Ruta) / "R0102.ini", std::ios::binary | std::ios::trunc);
        file << IP_Text->Text.get() << "\r\n" << IngresaPuerto->Text.get() << "\r\n";
    }
    Close();
}

void TIP_Servidor::Cerrar_BtnClick()
{
    Close();
}
