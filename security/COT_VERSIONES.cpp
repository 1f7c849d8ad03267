/*
 * Shows the current versions and their history in two grids and lets the user replace the versions
 * of one module. FormShow fills the selector from kModulos and calls MuestraVersiones, which reads
 * both grids from the server. A module's key ties the parts together: it sits in a hidden column
 * of the current grid, a pick in the selector finds its row by it, and the save sends it.
 * BB_GrabarClick updates the versions and adds the history row in one transaction, then reads both
 * grids again.
 */
#include "COT_VERSIONES.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <string>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

TF_COT_VERSIONES* F_COT_VERSIONES = nullptr;

namespace {

// The modules of the suite in the selector's order, with their version keys.
struct ModuloSuite {
    const char* nombre;
    // Matched against the keys the server answers, and sent back as ID_COD and MODULO when saving.
    const char* clave;
};
// The selector is filled from this array and its ItemIndex is used to index it again, so both must
// keep the same order. A new module needs its line here to be selectable and to show under a name.
constexpr ModuloSuite kModulos[] = {
    {"SetUp", "V_SET"},
    {"Cotizador RRVV", "V_RRVV"},
    {"Cotizador Privada", "V_PRIV"},
    {"Polizas", "V_POL"},
    {"Pensiones", "V_PENS"},
    {"Reservas", "V_RES"},
};
// Upper limit for the selector's index, checked before kModulos is read with it.
constexpr int kCantidadModulos = static_cast<int>(std::size(kModulos));

// The display name of a version key; a key of no known module shows as itself.
std::string NombreModulo(const std::string& clave)
{
    // Keys are compared without the blanks around them, and an unknown key is answered trimmed
    // too.
    const std::string buscada = rtl::Trim(clave);
    for (const ModuloSuite& modulo : kModulos)
        if (buscada == modulo.clave) return modulo.nombre;
    return buscada;
}

// A whole number answered in a cell; `siVacia` when the cell is blank.
int EnteroDeCelda(const std::string& celda, int siVacia)
{
    // A cell with text that is not a number still goes to StrToInt; only a blank one takes the
    // default. The default differs by caller: 1 when listing the history, 0 when numbering a new
    // row.
    const std::string texto = rtl::Trim(celda);
    return texto.empty() ? siVacia : rtl::StrToInt(texto);
}

// Width of the grid's visible columns plus its frame.
int AnchoColumnas(ui::TStringGrid* grid)
{
    // The frame is counted on both sides. A column of negative width, such as "ID" at -1, adds
    // nothing: the current grid comes to 110 + 200 + 200 + 0 = 510 plus the frame.
    int ancho = 2 * grid->frameWidth();
    for (int col = 0; col < grid->ColCount; ++col) ancho += std::max(0, int(grid->ColWidths[col]));
    return ancho;
}

}  // namespace

TF_COT_VERSIONES::TF_COT_VERSIONES(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_VERSIONES");
    Panel1 = PanelTitulo("Versiones", this, TEstiloTitulo::Relieve);
    SB_Salir = new QToolButton(this);
    SB_Salir->setObjectName("SB_Salir");
    SB_Salir->setText("Salir");

    PC = new QTabWidget(this);
    PC->setObjectName("PC");
    // Each page must exist before its group boxes are made, since the create methods use TS1 and
    // TS2 as parents.
    TS1 = new QWidget(PC);
    TS1->setObjectName("TS1");
    GroupBox3 = createGroupBox3();
    GroupBox1 = createGroupBox1();
    auto* pagina1 = new QGridLayout(TS1);
    pagina1->addWidget(GroupBox3, 0, 0);
    pagina1->addWidget(GroupBox1, 1, 0);
    PC->addTab(TS1, "Version Actual       ");
    TS2 = new QWidget(PC);
    TS2->setObjectName("TS2");
    GroupBox2 = createGroupBox2();
    auto* pagina2 = new QGridLayout(TS2);
    pagina2->addWidget(GroupBox2, 0, 0);
    PC->addTab(TS2, "Historico         ");

    connect(SB_Salir, &QToolButton::clicked, this, &TF_COT_VERSIONES::SB_SalirClick);
    MinimizaAplicacion(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(SB_Salir, 0, 1);
    layout->addWidget(PC, 1, 0, 1, 2);
    // The window takes the size its contents ask for and the user cannot resize it, which is why
    // both grids are given fixed sizes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Toquel - Módulo Cotizaciones");
}

QGroupBox* TF_COT_VERSIONES::createGroupBox3()
{
    auto* box = new QGroupBox(" Versiones Vigentes ", TS1);
    box->setObjectName("GroupBox3");
    DBG_Solicitudes = new ui::TStringGrid(box);
    DBG_Solicitudes->setObjectName("DBG_Solicitudes");
    // One title row and the six modules of kModulos. MuestraVersiones sets the count again from
    // what the server answers.
    DBG_Solicitudes->RowCount = 7;
    PreparaGrilla(DBG_Solicitudes, {{"Modulo", 110}, {"Version Servicio", 200}, {"Version Cliente", 200}, {"ID", -1}},
                  16);
    DBG_Solicitudes->setFocusPolicy(Qt::ClickFocus);
    DBG_Solicitudes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBG_Solicitudes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Seven rows of 16 pixels make 112, plus the frame above and below. Both scroll bars are off,
    // so a row beyond the seventh would lie outside the visible area.
    DBG_Solicitudes->setFixedSize(AnchoColumnas(DBG_Solicitudes), 7 * 16 + 2 * DBG_Solicitudes->frameWidth());
    SeleccionaFila(DBG_Solicitudes);

    auto* layout = new QGridLayout(box);
    layout->addWidget(DBG_Solicitudes, 0, 0);
    return box;
}

QGroupBox* TF_COT_VERSIONES::createGroupBox1()
{
    auto* box = new QGroupBox(" Modificacion Versiones ", TS1);
    box->setObjectName("GroupBox1");
    LB1 = new QLabel("Modulo", box);
    LB1->setObjectName("LB1");
    RXDBLK_Modulo = new ui::TComboBox(box);
    RXDBLK_Modulo->setObjectName("RXDBLK_Modulo");
    RXDBLK_Modulo->OnKeyPress = BloqueaTeclas;
    Label1 = new QLabel("Version Servicio", box);
    Label1->setObjectName("Label1");
    TE_Servicio = new ui::TEdit(box);
    TE_Servicio->setObjectName("TE_Servicio");
    TE_Servicio->MaxLength = 40;
    // Both version edits stay locked until a module is picked; RXDBLK_ModuloChange unlocks them.
    TE_Servicio->ReadOnly = true;
    Label2 = new QLabel("Version Cliente", box);
    Label2->setObjectName("Label2");
    TE_Cliente = new ui::TEdit(box);
    TE_Cliente->setObjectName("TE_Cliente");
    TE_Cliente->MaxLength = 40;
    TE_Cliente->ReadOnly = true;
    BB_Grabar = new QPushButton("Grabar", box);
    BB_Grabar->setObjectName("BB_Grabar");
    // The button takes the focus by click only, so the Tab key passes it by.
    BB_Grabar->setFocusPolicy(Qt::ClickFocus);

    // A module pick shows that module's versions in place of what was typed.
    DiscardsTyped(RXDBLK_Modulo);
    connect(RXDBLK_Modulo, &ui::TComboBox::OnChange, this, &TF_COT_VERSIONES::RXDBLK_ModuloChange);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_COT_VERSIONES::BB_GrabarClick);

    auto* layout = new QGridLayout(box);
    const int fila = DisponeCampos(layout, {{LB1, RXDBLK_Modulo}, {Label1, TE_Servicio}, {Label2, TE_Cliente}});
    layout->addWidget(BB_Grabar, fila, 1, Qt::AlignRight);
    return box;
}

QGroupBox* TF_COT_VERSIONES::createGroupBox2()
{
    auto* box = new QGroupBox(" Actualizaciones Historicas de Versiones ", TS2);
    box->setObjectName("GroupBox2");
    DBG_Historico = new ui::TStringGrid(box);
    DBG_Historico->setObjectName("DBG_Historico");
    // The title row and one blank row, the least the grid holds while there is no history to show.
    DBG_Historico->RowCount = 2;
    PreparaGrilla(
        DBG_Historico,
        {{"Modulo", 110}, {"Version Servicio", 200}, {"Version Cliente", 200}, {"Usuario", 200}, {"Fecha", 150}}, 16);
    DBG_Historico->setFocusPolicy(Qt::ClickFocus);
    // The grid keeps one size, its scroll bar always in place: the window
    // does not grow when the history tab is shown or the history grows.
    DBG_Historico->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBG_Historico->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int barra = DBG_Historico->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The five columns add up to 860; the scroll bar's width is added because the bar is always
    // shown and would otherwise cover part of the last column. The height is 16 times 16, 256
    // pixels.
    DBG_Historico->setFixedSize(AnchoColumnas(DBG_Historico) + barra, 16 * 16);
    SeleccionaFila(DBG_Historico);

    auto* layout = new QGridLayout(box);
    layout->addWidget(DBG_Historico, 0, 0);
    return box;
}

void TF_COT_VERSIONES::FormShow()
{
    // The form object can be shown more than once, so the items are cleared before they are added;
    // otherwise every showing would append the six modules again.
    RXDBLK_Modulo->Items.Clear();
    for (const ModuloSuite& modulo : kModulos) RXDBLK_Modulo->Items.Add(modulo.nombre);
    RXDBLK_Modulo->ItemIndex = -1;
    PC->setCurrentWidget(TS1);
    try {
        MuestraVersiones();
    } catch (const std::exception& error) {
        // Without the versions there is nothing to work with, so a failed read is reported and the
        // form closes.
        ui::host().ShowException(this, error);
        Close();
    }
}

void TF_COT_VERSIONES::MuestraVersiones()
{
    // Covers both buttons until the method returns or throws, the whole run of history queries
    // included.
    ui::BusyScope ocupado{BB_Grabar, SB_Salir};
    T_Param_Query_Cliente Params1;

    // Current versions: one grid row per module the server answers.
    Inicializa_Params(Params1);
    T_ComboBox_line vigentes;
    Call_Query("Q_Vers_Modulos", Params1, vigentes);
    // The modules end at the first row whose key is blank, or at the last row of the matrix when
    // it is full.
    int modulos = 0;
    while (modulos < T_ComboBox_line::Rows && !rtl::Trim(vigentes[modulos][2]).empty()) ++modulos;
    // Row 0 holds the titles, so six modules need seven rows. With no module at all one blank row
    // remains.
    DBG_Solicitudes->RowCount = std::max(modulos + 1, 2);
    LimpiarGrilla(DBG_Solicitudes);
    for (int i = 0; i < modulos; ++i) {
        // Cells is indexed by column, then row, while the answer is indexed by row, then column:
        // service version, client version, key.
        DBG_Solicitudes->Cells[0][i + 1] = NombreModulo(vigentes[i][2]);
        DBG_Solicitudes->Cells[1][i + 1] = vigentes[i][0];
        DBG_Solicitudes->Cells[2][i + 1] = vigentes[i][1];
        // The key is kept as answered in the hidden column; RXDBLK_ModuloChange looks the row up
        // by it, since the first column holds only the display name.
        DBG_Solicitudes->Cells[3][i + 1] = vigentes[i][2];
    }

    // History, newest first: every id from the highest down to 1.
    Inicializa_Params(Params1);
    T_ComboBox_line maximo;
    Call_Query("Q_Max_Id_Version", Params1, maximo);
    // A blank maximum counts as 1, so id 1 is still asked for.
    const int ultimo = EnteroDeCelda(maximo[0][0], 1);
    DBG_Historico->RowCount = 2;
    LimpiarGrilla(DBG_Historico);
    int fila = 1;
    // One query is sent per id, so the time to open the form grows with the history. With a
    // highest id of 3, ids 3, 2 and 1 go to rows 1, 2 and 3.
    for (int id = ultimo; id >= 1; --id, ++fila) {
        Inicializa_Params(Params1);
        Params1[0] = {"ID_VERS", std::to_string(id)};
        // A new matrix for each id, so no cell of the previous answer can show up in this row.
        T_ComboBox_line detalle;
        Call_Query("Q_Detalle_Version", Params1, detalle);
        // The grid grows only when needed: row 1 fits in the two rows set above, row 2 raises the
        // count to 3.
        if (DBG_Historico->RowCount <= fila) DBG_Historico->RowCount = fila + 1;
        // The answer's columns come in another order than the grid's: 1 is the user, 2 the date, 3
        // the module key, 4 the service version and 5 the client version.
        DBG_Historico->Cells[0][fila] = NombreModulo(detalle[0][3]);
        DBG_Historico->Cells[1][fila] = detalle[0][4];
        DBG_Historico->Cells[2][fila] = detalle[0][5];
        DBG_Historico->Cells[3][fila] = detalle[0][1];
        DBG_Historico->Cells[4][fila] = detalle[0][2];
    }
}

void TF_COT_VERSIONES::RXDBLK_ModuloChange()
{
    // Edits are locked and emptied first, so leaving without a valid module never keeps the
    // versions of the module picked before.
    TE_Servicio->ReadOnly = true;
    TE_Cliente->ReadOnly = true;
    TE_Servicio->Text = "";
    TE_Cliente->Text = "";
    const int indice = RXDBLK_Modulo->ItemIndex;
    if (indice < 0 || indice >= kCantidadModulos) return;

    const std::string clave = kModulos[indice].clave;
    // Starts at 1 to skip the titles. If no row has the key, the edits stay empty but are still
    // unlocked below, so versions can be entered for that module.
    for (int fila = 1; fila < DBG_Solicitudes->RowCount; ++fila) {
        if (rtl::Trim(DBG_Solicitudes->Cells[3][fila]) != clave) continue;
        TE_Servicio->Text = DBG_Solicitudes->Cells[1][fila].str();
        TE_Cliente->Text = DBG_Solicitudes->Cells[2][fila].str();
        break;
    }
    TE_Servicio->ReadOnly = false;
    TE_Cliente->ReadOnly = false;
}

void TF_COT_VERSIONES::Informa(const std::string& texto)
{
    // The qualifier is needed: inside the class the plain name means this one-argument method,
    // which hides the shared function.
    rutinas::Informa(this, texto);
}

void TF_COT_VERSIONES::BB_GrabarClick()
{
    const int indice = RXDBLK_Modulo->ItemIndex;
    if (indice < 0 || indice >= kCantidadModulos) return Informa("Debe seleccionar un Modulo. Proceso cancelado");
    if (ui::MessageDlg("Modificara las Versiones Vigentes ¿Desea continuar?", ui::MsgDlgType::Confirmation,
                       {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return;

    const std::string clave = kModulos[indice].clave;
    // Both values are taken before the transaction starts, so the update and the history row store
    // the same trimmed text.
    const std::string servicio = rtl::Trim(TE_Servicio->Text);
    const std::string cliente = rtl::Trim(TE_Cliente->Text);
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{BB_Grabar, SB_Salir};
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            // Here DESC_COD carries the service version and VALOR the client version, for the row
            // whose ID_COD is the module key.
            Params1[0] = {"DESC_COD", servicio};
            Params1[1] = {"VALOR", cliente};
            Params1[2] = {"ID_COD", clave};
            t.Update("Q_Update_Versiones", Params1);

            Inicializa_Params(Params1);
            T_ComboBox_line maximo;
            Call_Query("Q_Max_Id_Version", Params1, maximo);
            // A blank maximum counts as 0, so the first history row gets 1; after "12" comes 13.
            const int nuevo = EnteroDeCelda(maximo[0][0], 0) + 1;

            Inicializa_Params(Params1);
            Params1[0] = {"ID_VERS", std::to_string(nuevo)};
            Params1[1] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
            Params1[2] = {"FECHA", rtl::DateTimeToStr(NOWSYS())};
            Params1[3] = {"MODULO", clave};
            Params1[4] = {"VERSION_SERVICIO", servicio};
            Params1[5] = {"VERSION_CLIENTE", cliente};
            t.Insert("Q_Ins_Versiones", Params1);
        });
    }
    // The method ends before anything is cleared, so the selection and the typed versions stay for
    // another try.
    if (!resultado.exito) return Informa("No se pudo actualizar la información. Intente nuevamente.");

    MarkValuesRead();  // stored
    // Back to the state of a fresh showing: no module picked, both edits empty and locked.
    RXDBLK_Modulo->ItemIndex = -1;
    TE_Servicio->Text = "";
    TE_Cliente->Text = "";
    TE_Servicio->ReadOnly = true;
    TE_Cliente->ReadOnly = true;
    try {
        MuestraVersiones();
    } catch (const std::exception& error) {
        // The change is stored; only the grids could not be read again.
        ui::MessageDlg(std::string("La version fue actualizada con exito, pero no se pudo recargar la informacion: ") +
                           error.what(),
                       ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
        // The warning already says that the change was stored, so the plain success message is
        // skipped.
        return;
    }
    Informa("La version fue actualizada con exito.");
}

void TF_COT_VERSIONES::SB_SalirClick()
{
    Close();
}
