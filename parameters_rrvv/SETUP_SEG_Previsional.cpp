/*
 * Lists the insurance contracts in a grid, deletes the chosen one, and opens the contract dialog
 * to view, add or edit. VerContratos fills ID_SEGURO and the grid from the same query, and the row
 * handlers test the chosen row against that vector before using it. The dialog receives its mode
 * and entry through PrevisionalViene and FilaContrato, so both must be set before it opens. When
 * it ends, the list is read again.
 */
#include "SETUP_SEG_Previsional.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Mensajes_RRVV.h"
#include "SETUP_SEG_Previsional_Detalle.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

TF_SETUP_SEG_Previsional* F_SETUP_SEG_Previsional = nullptr;

namespace SETUP_SEG_Previsional {
// The contract dialog looks up its entry here by index while it is open, so the contents must not
// change until it has ended.
std::vector<TContrato> ID_SEGURO;
int FilaContrato = 0;
int PrevisionalViene = 0;
}  // namespace SETUP_SEG_Previsional

using namespace SETUP_SEG_Previsional;
using mensajes_rrvv::Informa;
using mensajes_rrvv::TextoProblemas;

TF_SETUP_SEG_Previsional::TF_SETUP_SEG_Previsional(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_SEG_Previsional");
    Panel1 = PanelTitulo("Seguro Previsional", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = new QGroupBox(" Detalle Contratos Seguro Previsional ", this);
    GroupBox1->setObjectName("GroupBox1");
    DBG_Previsional = new ui::TStringGrid(GroupBox1);
    DBG_Previsional->setObjectName("DBG_Previsional");
    DBG_Previsional->ColCount = 3;
    DBG_Previsional->RowCount = 112;
    // The columns are set before the form is first shown, so that it is
    // centred at the size it keeps.
    PreparaGrilla(DBG_Previsional, {{"Nombre Contrato", 320}, {"Fecha Inicio", 100}, {"Fecha Termino", 100}});
    auto* grupo = new QGridLayout(GroupBox1);
    grupo->addWidget(DBG_Previsional, 0, 0);

    BB_Ver = new QPushButton("Ver", this);
    BB_Ver->setObjectName("BB_Ver");
    BB_Insertar = new QPushButton("Insertar", this);
    BB_Insertar->setObjectName("BB_Insertar");
    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    BB_Eliminar = new QPushButton("Eliminar", this);
    BB_Eliminar->setObjectName("BB_Eliminar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    // These three buttons act on a chosen row, and RecargaLista disables them at each reload.
    // "Insertar" needs no row and is left out.
    SeleccionaFila(DBG_Previsional, {BB_Ver, BB_Editar, BB_Eliminar});
    connect(BB_Ver, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional::BB_VerClick);
    connect(BB_Insertar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional::BB_InsertarClick);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional::BB_EditarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional::BB_EliminarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 5);
    layout->addWidget(GroupBox1, 1, 0, 1, 5);
    layout->addWidget(BB_Ver, 2, 0);
    layout->addWidget(BB_Insertar, 2, 1);
    layout->addWidget(BB_Editar, 2, 2);
    layout->addWidget(BB_Eliminar, 2, 3);
    layout->addWidget(SB_Salir, 2, 4);
    setCaption("Set Up Seguro Previsional");
}

void TF_SETUP_SEG_Previsional::FormShow()
{
    RecargaLista();
}

// The grid is first cut down to its heading and one blank row and disabled, so neither an empty
// answer nor a failed query leaves old contracts on screen.
void TF_SETUP_SEG_Previsional::VerContratos()
{
    DBG_Previsional->RowCount = 2;
    DBG_Previsional->setEnabled(false);
    LimpiarGrilla(DBG_Previsional);
    // The id "0" of this entry is also what the dialog's date check sends for a contract not yet
    // stored.
    ID_SEGURO.assign(1, TContrato{"0", "", "", ""});
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line respuesta;
        Call_Query("Q_ContratosPrevisional", Params1, respuesta);
        for (int i = 0; i < T_ComboBox_line::Rows; ++i) {
            const auto fila = respuesta[i];
            // The answer has a fixed number of rows, and the first one with a blank id marks the
            // end of the data.
            if (rtl::Trim(fila[0]).empty()) break;
            ID_SEGURO.push_back({fila[0], fila[1], fila[2], fila[3]});
        }
        // Entry 0 is not a contract: three contracts give a size of 4, a count of 3 and, with the
        // heading, 4 grid rows.
        const int contratos = static_cast<int>(ID_SEGURO.size()) - 1;
        if (contratos > 0) {
            DBG_Previsional->RowCount = contratos + 1;
            DBG_Previsional->setEnabled(true);
        }
        for (int r = 1; r <= contratos; ++r) {
            DBG_Previsional->Cells[0][r] = ID_SEGURO[r].Nombre;
            DBG_Previsional->Cells[1][r] = ID_SEGURO[r].FechaIni;
            DBG_Previsional->Cells[2][r] = ID_SEGURO[r].FechaFin;
        }
    } catch (const std::exception&) {
        // Entries already read are dropped, so the row tests in the button handlers refuse each
        // row after a failure.
        ID_SEGURO.assign(1, TContrato{"0", "", "", ""});
        Informa(this, TextoProblemas);
        BB_Insertar->setEnabled(false);
        BB_Eliminar->setEnabled(false);
        BB_Editar->setEnabled(false);
        DBG_Previsional->setEnabled(false);
    }
}

// Both variables are set before the dialog opens because its FormShow reads them to decide what to
// load.
void TF_SETUP_SEG_Previsional::AbreContrato(int modo, int fila)
{
    PrevisionalViene = modo;
    FilaContrato = fila;
    // However the dialog ends, the list is read again with no row chosen.
    struct Recarga {
        TF_SETUP_SEG_Previsional* f;
        // A destructor also runs when AbreDialogo throws, which a plain call after it would not.
        ~Recarga() { f->RecargaLista(); }
    } recarga{this};
    AbreDialogo(F_SETUP_SEG_Previsional_Detalle, this);
}

void TF_SETUP_SEG_Previsional::RecargaLista()
{
    BB_Eliminar->setEnabled(false);
    BB_Editar->setEnabled(false);
    BB_Ver->setEnabled(false);
    VerContratos();
}

void TF_SETUP_SEG_Previsional::BB_VerClick()
{
    const int fila = DBG_Previsional->Row;
    // Row 0 is the heading. In an empty list the vector has size 1, so the blank row 1 is refused
    // as well.
    if (fila < 1 || fila >= static_cast<int>(ID_SEGURO.size())) return;
    AbreContrato(ModoVer, fila);
}

void TF_SETUP_SEG_Previsional::BB_EditarClick()
{
    const int fila = DBG_Previsional->Row;
    if (fila < 1 || fila >= static_cast<int>(ID_SEGURO.size())) return;
    AbreContrato(ModoEditar, fila);
}

void TF_SETUP_SEG_Previsional::BB_InsertarClick()
{
    PrevisionalViene = ModoInsertar;
    FilaContrato = 0;
    if (!mensajes_rrvv::Pregunta(this, "Ingresará un nuevo contrato de Seguro Previsional. ¿Desea continuar?"))
        return;
    AbreContrato(ModoInsertar, 0);
}

void TF_SETUP_SEG_Previsional::BB_EliminarClick()
{
    FilaContrato = DBG_Previsional->Row;
    if (FilaContrato < 1 || FilaContrato >= static_cast<int>(ID_SEGURO.size())) return;
    // A copy keeps the name shown in the question and the id sent to the update the same, whatever
    // happens to the vector meanwhile.
    const TContrato contrato = ID_SEGURO[FilaContrato];
    if (!mensajes_rrvv::Pregunta(this, "Eliminará el contrato de Seguro Previsional " + contrato.Nombre +
                                           " ¿Desea continuar?"))
        return;

    // The inner function limits the life of the BusyScope to the transaction, so it has ended
    // before the result message appears.
    const TResultadoTransaccion resultado = [&contrato] {
        ui::BusyScope espera;
        return EjecutaTransaccion([&contrato](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_SEGURO", rtl::Trim(contrato.Id)};
            Params1[1] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
            Params1[2] = {"FECHA_ELIM", rtl::FormatDateTime("dd/mm/yyyy", NOWSYS())};
            // Deleting is an update: the contract is marked "N" with the user and the date. The
            // dialog sends the same four values when it replaces an edited contract.
            Params1[3] = {"ID_VIGENTE", "N"};
            t.Update("Q_Update_Contrato", Params1);
        });
    }();
    if (mensajes_rrvv::InformaResultado(this, resultado, "El proceso de Eliminacion termino en forma exitosa.",
                                        TextoProblemas, "No se pudo actualizar la informacion."))
        RecargaLista();
}

void TF_SETUP_SEG_Previsional::SB_SalirClick()
{
    Close();
}
