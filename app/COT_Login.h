// The login form: the program's main form. Creating it finds the server
// (R0102.ini), opens the connection and the one server proxy; "Aceptar" logs
// the user in with the client-version check and opens the main menu. When
// the server forgets the session, the same steps let the user who logged in
// enter again over the screen that met it (COT_Reingreso.h).
#pragma once

#include <memory>
#include <string>

#include "COT_Reingreso.h"
#include "Proxi_DataSnap_Cliente.h"
#include "datasnap/Connection.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

class QLabel;
class QPushButton;
class QTimer;

class TF_COT_login : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_login(QWidget* parent = nullptr);
    ~TF_COT_login() override;

    QLabel* Label4;
    QLabel* TE_Version;
    QLabel* Label1;
    ui::TEdit* Edit1;
    QLabel* Label2;
    ui::TEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label3;
    QTimer* Timer1;
    datasnap::Connection SQLConnection1;

    void FormCreate() override;
    void FormClose() override;
    void Connect_Server_File();
    void Buscar_file();
    void ReadFile();
    void Button1Click();
    void Button2Click();

private:
    // Steps 1 to 8 of an attempt of `usuario` with `password`, their
    // messages shown over `owner`; false when the attempt stops.
    bool IntentoIngreso(const std::string& usuario, const std::string& password, QWidget* owner);
    void Ingresa();
    // After the user gave up an expired session: the login form again, on a new session.
    void IngresaDeNuevo();
    // The server forgot the session: the user who logged in types the
    // password again over `owner` (SesionVencida.h); true on a new session.
    bool Reingresa(QWidget* owner);
    TIntentoReingreso IntentoReingreso(const std::string& password, QWidget* owner);
    void Muestra(const std::string& texto, QWidget* owner);

    std::unique_ptr<TServerMethods1Client> proxy_;
};

extern TF_COT_login* F_COT_login;

// The raw login answer.
extern std::string Resultado_Validacion;
// Host and port read from R0102.ini.
extern std::string IP_Adress_2;
extern std::string Puerto_2;
