/*
 * Lets a user set how many options may be chosen for each of nine coverages, and stores the nine
 * limits as one new record. One table drives the form: the same index picks a row of Topes_, an
 * edit from Topes(), a column of the loaded answer, a reading and a query parameter, so these
 * orders must agree. Showing the form loads the stored limits; saving reads the edits, runs three
 * rounds of checks over them, asks for confirmation and writes in one transaction. A failed load
 * or a finished save leaves the save button disabled.
 */
#include "SETUP_MASIVAOPC.h"

#include <QGridLayout>
#include <QGroupBox>

#include <cmath>
#include <optional>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "rtl/SysUtils.h"

TF_SETUP_MASIVAOPC* F_SETUP_MASIVAOPC = nullptr;

using productos_priv::Informa;

namespace {

// One coverage limit: the label shown, the object name of its edit and the parameter that carries
// it to the insert. When a row is added or moved, the constructor's assignments and Topes() must
// change with it.
struct TTope {
    const char* Etiqueta;
    const char* Edit;
    const char* Parametro;
};
// In the order of loading (answer columns 0 to 8), checking and sending.
constexpr TTope Topes_[] = {
    {"Ajuste Pension", "CE_AJUSTE", "TOPE_AJUSTE"},
    {"Temporalidad", "CE_TEMP", "TOPE_TEMPORALIDAD"},
    {"Periodo Garantizado", "CE_GARANT", "TOPE_GARANTIZADO"},
    {"Periodo Diferido", "CE_DIFERIDO", "TOPE_DIFERIDO"},
    {"Doble Pago", "CE_DOBLE", "TOPE_DOBLE"},
    {"Capital Fallecimiento", "CE_FALLEC", "TOPE_FALLEC"},
    {"Capital Supervivencia ", "CE_SUPERV", "TOPE_SUPERV"},
    {"Sepelio", "CE_SEPELIO", "TOPE_SEPELIO"},
    {"Devolucion de Prima", "CE_DEVOLUCION", "TOPE_DEVOLUCION"},
};

}  // namespace

TF_SETUP_MASIVAOPC::TF_SETUP_MASIVAOPC(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_MASIVAOPC");
    Panel1 = PanelTitulo("Set Up Masiva Opciones", this, TEstiloTitulo::RelieveGrande);

    auto* grupo = new QGroupBox(" Maximo Numero Opciones x Cobertura ", this);
    grupo->setObjectName("GroupBox1");
    auto* tabla = new QGridLayout(grupo);
    tabla->addWidget(new QLabel("Max. Opciones", grupo), 0, 1);
    std::array<ui::TEdit*, 9> edits{};
    for (int i = 0; i < 9; ++i) {
        edits[i] = new ui::TEdit(grupo);
        edits[i]->setObjectName(Topes_[i].Edit);
        edits[i]->Text = "0";
        // A whole number of options, at most five; a blank counts as 0.
        DeclaraNumero(edits[i], rtl::Trim(Topes_[i].Etiqueta), TTipoNumero::Entero(0, 5).Opcional());
        tabla->addWidget(new QLabel(Topes_[i].Etiqueta, grupo), i + 1, 0);
        tabla->addWidget(edits[i], i + 1, 1);
    }
    // Taken by position, so this list must follow the rows of Topes_: edits[3] got its label from
    // row 3, Periodo Diferido, and must land in CE_DIFERIDO.
    CE_AJUSTE = edits[0];
    CE_TEMP = edits[1];
    CE_GARANT = edits[2];
    CE_DIFERIDO = edits[3];
    CE_DOBLE = edits[4];
    CE_FALLEC = edits[5];
    CE_SUPERV = edits[6];
    CE_SEPELIO = edits[7];
    CE_DEVOLUCION = edits[8];

    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_MASIVAOPC::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_MASIVAOPC::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(grupo, 1, 0, 1, 2);
    layout->addWidget(BB_Grabar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Masiva Opciones");
}

std::array<ui::TEdit*, 9> TF_SETUP_MASIVAOPC::Topes() const
{
    return {CE_AJUSTE, CE_TEMP, CE_GARANT, CE_DIFERIDO, CE_DOBLE, CE_FALLEC, CE_SUPERV, CE_SEPELIO, CE_DEVOLUCION};
}

void TF_SETUP_MASIVAOPC::FormShow()
{
    BB_Grabar->setEnabled(true);
    BB_Grabar->setFocus();
    try {
        T_ComboBox_line respuesta;
        Call_Query("Q_Max_Opciones", productos_priv::SinParametros(), respuesta);
        // A blank first cell is taken as no stored record: the edits keep their present text and
        // saving stays possible.
        if (rtl::Trim(respuesta[0][0]).empty()) return;
        for (int i = 0; i < 9; ++i) Topes()[i]->Text = respuesta[0][i];
    } catch (const std::exception&) {
        // Without the stored limits on screen, a save would replace them with whatever the edits
        // hold, so it is barred.
        BB_Grabar->setEnabled(false);
        Informa(this, "Problemas para descargar la informacion");
    }
}

void TF_SETUP_MASIVAOPC::BB_GrabarClick()
{
    // Each edit read once through its kind; a blank one counts as 0. The
    // checks keep their order: no number, then not above zero, then above five.
    std::array<TLecturaNumero, 9> lecturas;
    for (int i = 0; i < 9; ++i) lecturas[i] = LeeCampo(Topes()[i]);
    // Refusals are told apart by their text, so both strings must match the wording LeeCampo
    // gives. The rfind at position 0 tests only the opening words; what follows them does not
    // matter.
    auto negativo = [](const TLecturaNumero& l) { return l.Motivo == "no puede ser negativo"; };
    auto sobreCinco = [](const TLecturaNumero& l) { return l.Motivo.rfind("debe estar entre", 0) == 0; };
    auto rechaza = [this, &lecturas](const std::string& texto, int i) {
        Informa(this, texto + " Revise: " + RechazoCampo(Topes()[i], lecturas[i]));
    };
    for (int i = 0; i < 9; ++i)
        if (!lecturas[i] && !negativo(lecturas[i]) && !sobreCinco(lecturas[i])) {
            rechaza("El numero de una opcion debe ser un numero entero. Intente nuevamente.", i);
            return;
        }
    const std::string cero = "El numero de una opcion debe ser superior a cero. Intente nuevamente.";
    // The declared kind lets 0 through, so zero is turned away here and the range that can be
    // saved is 1 to 5. Each round covers all nine edits before the next starts: with 7 in the
    // first edit and 0 in the last, the user hears about the 0 first.
    for (int i = 0; i < 9; ++i) {
        if (negativo(lecturas[i])) {
            rechaza(cero, i);
            return;
        }
        // This reading was accepted, so it has no refusal reason to quote; the message names the
        // label instead.
        if (lecturas[i] && !(lecturas[i].Valor.value_or(0) > 0)) {
            Informa(this, productos_priv::Rechazo(cero, rtl::Trim(Topes_[i].Etiqueta)));
            return;
        }
    }
    for (int i = 0; i < 9; ++i)
        if (sobreCinco(lecturas[i])) {
            rechaza("El numero de una opcion debe ser inferior o igual a cinco. Intente nuevamente.", i);
            return;
        }
    std::array<int, 9> topes{};
    // Each reading has a value by now: refusals have returned above, and an absent value would
    // have counted as 0 in the second round.
    for (int i = 0; i < 9; ++i) topes[i] = static_cast<int>(*lecturas[i].Valor);
    if (!productos_priv::Pregunta(this, "Grabara nuevos topes de coberturas. ¿Desea continuar?")) return;

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{BB_Grabar, SB_Salir};
        resultado = EjecutaTransaccion([&topes](TTransaccion& t) {
            // Runs before the insert: it takes no parameters, so it cannot be told to spare the
            // new record.
            t.Update("Q_NoVig_MasivaOpc", productos_priv::SinParametros());
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            int i = 0;
            // The number each edit reads ("05" goes as 5), never the text as typed.
            for (; i < 9; ++i) Params1[i] = {Topes_[i].Parametro, std::to_string(topes[i])};
            // The loop leaves i at 9, so the user goes in slot 9 and the date in slot 10.
            Params1[i++] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
            Params1[i] = {"FECHA_ING", productos_priv::MomentoServidor()};
            t.Insert("Q_Ins_MasivaOPC", Params1);
        });
    }
    // A failure with an empty error is a refused update, one with text was broken off by an error.
    // In both cases the edits stay enabled, so the user can try again.
    if (resultado.exito) {
        MarkValuesRead();
        BB_Grabar->setEnabled(false);
        for (ui::TEdit* tope : Topes()) tope->setEnabled(false);
        Informa(this, "Proceso terminado con exito.");
    } else if (resultado.error.empty()) {
        Informa(this, "No se pudo actualizar la informacion.");
    } else {
        Informa(this, "Problemas para Almacenar la informacion");
    }
}

void TF_SETUP_MASIVAOPC::SB_SalirClick()
{
    Close();
}
