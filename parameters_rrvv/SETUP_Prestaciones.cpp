/*
 * Shows which own benefit code each Meler benefit is associated with, and saves the whole
 * association as a new group. FormShow loads the grid, whose row 0 is the header and whose data
 * starts at row 1. "Editar" leaves the row number in FilaPrestacion and opens the dialog, which
 * writes its result straight into this grid and enables "Grabar". Until "Grabar" is confirmed, the
 * changes exist only in the grid. The code columns are what editing and saving read back; the name
 * columns are for display.
 */
#include "SETUP_Prestaciones.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Mensajes_RRVV.h"
#include "SETUP_Prestaciones_Editar.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

// The edit dialog reaches the grid and the buttons through this pointer, so it must point to the
// form before the dialog is shown.
TF_SETUP_Prestaciones* F_SETUP_Prestaciones = nullptr;

namespace SETUP_Prestaciones {

// Set by BB_EditarClick just before the dialog opens. Row 0 is the header, so a usable value is 1
// or more.
int FilaPrestacion = 0;

std::string NombrePrestacion(const std::string& codigo)
{
    if (codigo == "PR1") return "Jubilacion";
    if (codigo == "PR2") return "Invalidez";
    if (codigo == "PR3") return "Sobrevivencia";
    if (codigo == "PR5") return "Jubilacion Anticipada";
    if (codigo == "PR6") return "Jubilacion Alto Riesgo";
    return {};
}

}  // namespace SETUP_Prestaciones

using namespace SETUP_Prestaciones;

using mensajes_rrvv::Informa;

TF_SETUP_Prestaciones::TF_SETUP_Prestaciones(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Prestaciones");
    Panel1 = PanelTitulo("Mantenedor de Prestaciones", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = new QGroupBox(" Agrupación de Prestaciones ", this);
    GroupBox1->setObjectName("GroupBox1");
    SG_Prestaciones = new ui::TStringGrid(GroupBox1);
    SG_Prestaciones->setObjectName("SG_Prestaciones");
    SG_Prestaciones->ColCount = 4;
    SG_Prestaciones->RowCount = 13;
    // The columns are set before the form is first shown, so that it is
    // centred at the size it keeps.
    PreparaGrilla(SG_Prestaciones,
                  {{"Prestacion Toquel", 250}, {"Prestacion Meler", 250}, {"Cod Toquel", -1}, {"Cod Meler", -1}});
    auto* grupo = new QGridLayout(GroupBox1);
    grupo->addWidget(SG_Prestaciones, 0, 0);

    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    SeleccionaFila(SG_Prestaciones, {BB_Editar});
    connect(BB_Editar, &QPushButton::clicked, this, &TF_SETUP_Prestaciones::BB_EditarClick);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_Prestaciones::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Prestaciones::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->addWidget(GroupBox1, 1, 0, 1, 3);
    layout->addWidget(BB_Editar, 2, 0);
    layout->addWidget(BB_Grabar, 2, 1);
    layout->addWidget(SB_Salir, 2, 2);
    setCaption("Set Up Prestaciones");
}

void TF_SETUP_Prestaciones::FormShow()
{
    // "Grabar" stays disabled until the edit dialog has accepted a change.
    BB_Grabar->setEnabled(false);
    BB_Editar->setEnabled(false);
    if (!CargaPrestaciones()) {
        // Nothing half-loaded may be saved over the server's mapping.
        SG_Prestaciones->setEnabled(false);
        Informa(this, mensajes_rrvv::TextoProblemas);
    }
}

bool TF_SETUP_Prestaciones::CargaPrestaciones()
{
    // Two rows are the header and one blank row. The old contents go before the query, so a failed
    // load cannot leave them on screen.
    SG_Prestaciones->RowCount = 2;
    LimpiarGrilla(SG_Prestaciones);
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line respuesta;
        Call_Query("Q_Equiv_Prestaciones", Params1, respuesta);
        // The rows are collected first because some are skipped, and the grid's height is known
        // only at the end.
        std::vector<std::vector<std::string>> filas;
        for (int i = 0; i < T_ComboBox_line::Rows; ++i) {
            // The answer has a fixed number of rows; the first one with a blank first column marks
            // the end of the data.
            if (rtl::Trim(respuesta[i][0]).empty()) break;
            // A row without a Meler code has nothing to associate.
            if (rtl::Trim(respuesta[i][2]).empty()) continue;
            const std::string codigo = rtl::Trim(respuesta[i][1]);
            // An own code that NombrePrestacion does not know, such as "PR4", still gives a row,
            // with its display name left blank.
            filas.push_back({NombrePrestacion(codigo), respuesta[i][6], codigo, respuesta[i][2]});
        }
        // Five rows give a height of 6 with the header; no rows still give 2, that is, one blank
        // data row.
        SG_Prestaciones->RowCount = std::max<int>(2, static_cast<int>(filas.size()) + 1);
        for (size_t r = 0; r < filas.size(); ++r)
            for (int c = 0; c < 4; ++c) SG_Prestaciones->Cells[c][static_cast<int>(r) + 1] = filas[r][c];
        return true;
    } catch (const std::exception&) {
        SG_Prestaciones->RowCount = 2;
        LimpiarGrilla(SG_Prestaciones);
        return false;
    }
}

void TF_SETUP_Prestaciones::BB_EditarClick()
{
    FilaPrestacion = SG_Prestaciones->Row;
    // The header and the blank row of an empty grid have nothing to edit.
    if (FilaPrestacion < 1 || rtl::Trim(SG_Prestaciones->Cells[ColCodMeler][FilaPrestacion]).empty()) return;
    AbreDialogo(F_SETUP_Prestaciones_Editar, this);
}

void TF_SETUP_Prestaciones::BB_GrabarClick()
{
    if (!mensajes_rrvv::Pregunta(this, "Se grabara la nueva asociacion de Prestaciones. ¿Desea continuar?")) return;

    // The lambda is called on the spot, so the busy state ends with it and is over before the
    // result message appears.
    const TResultadoTransaccion resultado = [this] {
        ui::BusyScope espera;
        return EjecutaTransaccion([this](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            // The current rows are retired before the new ones go in. In the opposite order, the
            // new rows would already be there when this update ran.
            t.Update("Q_NoVig_Prestaciones", Params1);

            T_ComboBox_line maximo;
            Inicializa_Params(Params1);
            Call_Query("Q_Max_AsocPrestacion", Params1, maximo);
            // One number is taken for the whole save: if the highest group is 7, every row is
            // inserted under 8.
            const int grupo = rtl::StrToInt(rtl::Trim(maximo[0][0])) + 1;

            for (int r = 1; r < SG_Prestaciones->RowCount; ++r) {
                const std::string meler = SG_Prestaciones->Cells[ColCodMeler][r];
                // Passes over the blank row that an empty grid keeps.
                if (rtl::Trim(meler).empty()) continue;
                Inicializa_Params(Params1);
                Params1[0] = {"Id_grupo", std::to_string(grupo)};
                Params1[1] = {"ID_PrestToquel", SG_Prestaciones->Cells[ColCodToquel][r]};
                Params1[2] = {"ID_prestMeler", meler};
                // The time is read again for each row, so rows of one group may differ slightly;
                // Id_grupo is what holds them together.
                Params1[3] = {"Fecha", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS())};
                Params1[4] = {"Id_usuario", std::to_string(UsuarioConectado)};
                Params1[5] = {"Id_vigente", "S"};
                t.Insert("Q_Ins_AsocPrestaciones", Params1);
            }
        });
    }();

    if (mensajes_rrvv::InformaResultado(this, resultado, "La actualizacion se ha realizado con exito.",
                                        "No puede grabar informacion. Intente nuevamente",
                                        "No se pudo actualizar la informacion.")) {
        // Done only when the result is reported as good; otherwise "Grabar" stays enabled and the
        // user can try again.
        BB_Grabar->setEnabled(false);
        MarkValuesRead();
    }
}

void TF_SETUP_Prestaciones::SB_SalirClick()
{
    Close();
}
