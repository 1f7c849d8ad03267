/*
 * Lists the groups of a product line and acts on the one picked. Ver_GrupoTablas fills the grid
 * and Grupos side by side, and GrupoElegido turns the selected row back into an entry of Grupos,
 * on which the click handlers rely. Assigning changes the current group in one transaction and
 * then reloads the list. The editor and the history are opened through virtual methods that the
 * form of each line provides, and the id of the group to edit goes through a variable the caller
 * owns.
 */
#include "GrupoTablas.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "MortalidadComun.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

// Both references are kept, so the line and the id variable must outlive the form.
TF_GrupoTablas::TF_GrupoTablas(const TLineaMortalidad& linea, int& idGrupoVer, QWidget* parent)
    : ui::TForm(parent), linea_(linea), ID_GRUPO_VER(idGrupoVer)
{
    Panel1 = PanelTitulo(linea.tituloGrupos, this, TEstiloTitulo::VerdeAzulado);

    GroupBox1 = new QGroupBox(" Grupo Tablas Creados ", this);
    GroupBox1->setObjectName("GroupBox1");
    DBG_Grupos = new ui::TStringGrid(GroupBox1);
    DBG_Grupos->setObjectName("DBG_Grupos");
    // A heading and 30 rows until the first list arrives; after that the number of groups sets the
    // count.
    DBG_Grupos->RowCount = 31;
    PreparaGrilla(DBG_Grupos, {{"Nombre Grupo Tablas", 496}, {"Estado ", 150}});
    DBG_Grupos->setMinimumSize(680, 400);
    auto* caja = new QGridLayout(GroupBox1);
    caja->addWidget(DBG_Grupos, 0, 0);

    BB_Asignar = Boton(this, "BB_Asignar", "Asignar");
    BB_Vigentes = Boton(this, "BB_Vigentes", "Ver");
    BB_Historico = Boton(this, "BB_Historico", "Historico");
    SB_Salir = Boton(this, "SB_Salir", "Salir");

    // "Ver" and "Asignar" act on the clicked group: every reload of the list
    // leaves no group picked and both disabled until the next click.
    SeleccionaFila(DBG_Grupos, {BB_Vigentes, BB_Asignar});
    connect(DBG_Grupos, &ui::TStringGrid::OnClick, this, &TF_GrupoTablas::DBG_GruposMouseUp);
    connect(BB_Vigentes, &QPushButton::clicked, this, &TF_GrupoTablas::BB_VigentesClick);
    connect(BB_Asignar, &QPushButton::clicked, this, &TF_GrupoTablas::BB_AsignarClick);
    connect(BB_Historico, &QPushButton::clicked, this, &TF_GrupoTablas::BB_HistoricoClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_GrupoTablas::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(GroupBox1, 1, 0);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BB_Asignar, BB_Vigentes, BB_Historico, SB_Salir}) botones->addWidget(b);
    layout->addLayout(botones, 2, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Tablas de Mortalidad");
    // Called last because it needs the buttons. Inside a constructor the call reaches this class's
    // version, so an override in a derived form would not run here.
    FormCreate();
}

void TF_GrupoTablas::FormCreate()
{
    BB_Asignar->setEnabled(false);
    BB_Vigentes->setEnabled(false);
}

void TF_GrupoTablas::FormShow()
{
    PreparaGrilla(DBG_Grupos, {{"Nombre Grupo Tablas", 496}, {"Estado ", 150}});
    Ver_GrupoTablas();
}

void TF_GrupoTablas::Ver_GrupoTablas()
{
    // Emptied before the query: should the read fail, the rows still on view match no entry and
    // GrupoElegido answers nullptr.
    Total_Grupos = 0;
    Grupos.clear();
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    // Every group of the line, page after page, in id order.
    const TLista lista = LeeLista(linea_.grupoTablas, Params1, {TClave::Numero(2)});
    LimpiarGrilla(DBG_Grupos);
    for (const TFilaLista& grupo : lista) {
        // Skipped before both the entry and the row are added, so Grupos[n - 1] stays in step with
        // grid row n.
        if (rtl::Trim(grupo[0]).empty()) continue;
        Grupos.push_back({grupo[0], grupo[1], grupo[2], grupo[3]});
        const int n = ++Total_Grupos;
        DBG_Grupos->RowCount = n + 1;
        DBG_Grupos->Cells[0][n] = grupo[0];
        DBG_Grupos->Cells[1][n] = grupo[1];
    }
}

// The pointer leads into Grupos and is void once Ver_GrupoTablas runs. Row 0 is the heading; row 3
// gives Grupos[2], and a row past the last group gives nullptr.
const TDatoGrupo* TF_GrupoTablas::GrupoElegido() const
{
    const int fila = DBG_Grupos->Row;
    if (fila < 1 || fila > Total_Grupos) return nullptr;
    return &Grupos[fila - 1];
}

void TF_GrupoTablas::DBG_GruposMouseUp()
{
    // Only a row that holds a group enables the row commands, and the
    // current group cannot be assigned again.
    const TDatoGrupo* grupo = GrupoElegido();
    BB_Vigentes->setEnabled(grupo != nullptr);
    BB_Asignar->setEnabled(grupo && rtl::Trim(grupo->Vigente) != "S");
}

void TF_GrupoTablas::BB_VigentesClick()
{
    const TDatoGrupo* grupo = GrupoElegido();
    if (!grupo) return;
    // Set before the editor opens, since this variable is how the editor learns which group to
    // show. An id that is no number becomes 0.
    ID_GRUPO_VER = rtl::StrToIntDef(rtl::Trim(grupo->Id), 0);
    AbreEditor();
    BB_Asignar->setEnabled(false);
    BB_Vigentes->setEnabled(false);
    // The editor may have changed the group, so the list is read again; `grupo` must not be used
    // after this.
    Ver_GrupoTablas();
}

void TF_GrupoTablas::BB_AsignarClick()
{
    const TDatoGrupo* elegido = GrupoElegido();
    if (!elegido) return;
    // A copy, so that the name, id and flag stay valid whatever happens to Grupos while the
    // questions are open and the list is reloaded.
    const TDatoGrupo grupo = *elegido;
    if (!Pregunta(this, "Modificará las tablas vigentes . ¿Desea continuar?")) return;
    if (!Pregunta(this, "¿ Esta seguro de asignar como tablas vigentes el grupo " + grupo.Nombre + "?")) return;
    if (rtl::Trim(grupo.Vigente) == "S") {
        BB_Asignar->setEnabled(false);
        AvisoMortalidad(this, "Grupo de tablas seleccionado ya se encuentra vigente vigente");
        return;
    }

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado({DBG_Grupos, BB_Asignar, BB_Vigentes, BB_Historico, SB_Salir});
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"VIGENTE", "N"};
            // Sent without a group id, so it comes before the step that names the new current
            // group.
            t.Update(linea_.noVigGrupo, Params1);
            // Refills Params1 from the start for each statement: the update of the group and the
            // insert of the history record take the same three parameters.
            auto asignacion = [&] {
                Inicializa_Params(Params1);
                Params1[0] = {"ID_GRUPO", grupo.Id};
                Params1[1] = {"ID_USUARIO_ING", std::to_string(UsuarioConectado)};
                Params1[2] = {"FECHA_ING", rtl::FormatDateTime("dd/mm/yyyy hh:mm:ss", NOWSYS())};
            };
            asignacion();
            t.Update(linea_.vigGrupo, Params1);
            asignacion();
            t.Insert(linea_.insGrupoDetalle, Params1);
        });
    }
    // Both failure paths return before the reload, so the list and the picked row stay and the
    // user can try again.
    if (!resultado.error.empty()) {
        AvisoMortalidad(this, "Problemas para terminar el proceso. Intente nuevamente.");
        return;
    }
    if (!resultado.exito) {
        Informa(this, "No se pudo actualizar la informacion.");
        return;
    }
    Ver_GrupoTablas();
    AvisoMortalidad(this, "Proceso terminado con exito.");
    // After the reload no group is picked, so the row commands wait for the next click.
    BB_Asignar->setEnabled(false);
    BB_Vigentes->setEnabled(false);
}

void TF_GrupoTablas::BB_HistoricoClick()
{
    AbreHistorico();
}

void TF_GrupoTablas::SB_SalirClick()
{
    Close();
}
