/*
 * Asks again for the password of a user whose name is fixed, and turns each attempt into a modal
 * result. The check itself is the `intento_` function given by the caller, so this dialog knows
 * nothing of the server. The caller treats mrOk as re-entry and other results as giving up.
 */
#include "COT_Reingreso.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

TF_COT_Reingreso::TF_COT_Reingreso(const std::string& usuario, TIntento intento, QWidget* parent)
    : ui::TForm(parent), intento_(std::move(intento))
{
    setObjectName("F_COT_Reingreso");
    NeverAsksToDiscard("the password asked again: a password typed is never kept, and closing it means giving up");
    LB_Aviso = new QLabel("Ingrese su password para seguir donde estaba.\n"
                          "Para ingresar con otro usuario, presione Cancelar.",
                          this);
    LB_Aviso->setObjectName("LB_Aviso");
    Label1 = new QLabel("USUARIO", this);
    Label1->setObjectName("Label1");
    Edit1 = new ui::TEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->Text = usuario;
    Edit1->ReadOnly = true;
    // Keeps Tab and clicks from landing on the fixed name, leaving the password as the only field
    // to type in.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Label2 = new QLabel("PASSWORD", this);
    Label2->setObjectName("Label2");
    Edit2 = new ui::TEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->PasswordChar = u'*';
    Button1 = new QPushButton("Aceptar", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);  // Enter in the password enters
    Button2 = new QPushButton("Cancelar", this);
    Button2->setObjectName("Button2");

    connect(Button1, &QPushButton::clicked, this, &TF_COT_Reingreso::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_COT_Reingreso::Button2Click);

    auto* layout = new QGridLayout(this);
    layout->addWidget(LB_Aviso, 0, 0, 1, 2);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(Edit1, 1, 1);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(Edit2, 2, 1);
    layout->addWidget(Button1, 3, 0);
    layout->addWidget(Button2, 3, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Sesión expirada");
}

void TF_COT_Reingreso::FormShow()
{
    Edit2->setFocus();
}

void TF_COT_Reingreso::Button1Click()
{
    // Passing `this` makes the attempt's messages appear over the dialog. Reintenta sets no
    // ModalResult, so the dialog stays open with an empty password; mrAbort closes it, and
    // Reingresa returns false just as for Cancelar.
    switch (intento_(Edit2->Text, this)) {
    case TIntentoReingreso::Entra:
        ModalResult = ui::mrOk;
        return;
    case TIntentoReingreso::Sale:
        ModalResult = ui::mrAbort;
        return;
    case TIntentoReingreso::Reintenta:
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
}

void TF_COT_Reingreso::Button2Click()
{
    Close();
}
