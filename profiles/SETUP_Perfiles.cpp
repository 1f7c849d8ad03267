/*
 * Maintains the life-annuity profile values, the premium brackets they are split by, and the
 * grouping of profiles. FormShow loads brackets and code lists into the SETUP_Perfiles globals;
 * the selectors index those lists, and searches, downloads and initialisation build their keys
 * from them. Writes run inside EjecutaTransaccion, and the screen is reloaded or marked as read
 * only after success. The bracket count links the parts: it sizes the value grid and the expected
 * number of rows, and changing it makes the profile rows be created again.
 */
#include "SETUP_Perfiles.h"

#include <QGridLayout>

#include <optional>

#include "COT_GENERALES.h"
#include "Listas.h"
#include "SETUP_AgrupaPerfiles_Editar1.h"
#include "SETUP_Perfiles_Carga.h"
#include "COT_Rutinas.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_Perfiles* F_SETUP_Perfiles = nullptr;

namespace SETUP_Perfiles {
// These lists must stay in step with the selectors filled from them, since a pick is turned into a
// code by its position.
std::vector<perfiles::TCodigo> Agrupacion_Perfiles;
std::vector<perfiles::TCodigo> Agrupacion_Monedas;
std::vector<perfiles::TCodigo> Agrupacion_Prestaciones;
int TotalPerfiles = 0, TotalMonedas = 0, TotalPrestaciones = 0;
// TotalTramos is the count on display and TramosGrabar the one being saved. They differ while a
// new count is on its way to the database, and TotalTramos follows only after the save succeeds.
int TotalTramos = 0, TramosGrabar = 0;
int TotalFilas_Perfiles = 0;
std::string Nombre_Archivo;
int TotalFilas = 0, FilaPrestacionPerfil = 0;
// Exchange area with the group dialog: BB_EditarClick fills the three before opening it, and reads
// NuevoID and DescGrupo back afterwards.
std::string NuevoID, PerfilEdita, DescGrupo;
// Indexed by value first and bracket second, both from 0, the reverse of reading the grid row by
// row.
std::vector<std::vector<std::string>> DatosTIRTVCOM;
// Parameter names in the order the values take everywhere: entry v is parameter 7 + v of the
// insert, grid column v + 2 and Excel column v + 8. PERDIDA (0) is thus grid column 2 and Excel
// column 8. Reordering one of these without the others would store values under the wrong name.
const char* const ValoresPerfil[CantidadValores] = {"PERDIDA",   "TIR_MIN",   "TIR_MAX", "TIR_DEF", "TV_MIN",
                                                    "TV_MAX",    "TV_DEF",    "GASTO_MIN", "GASTO_MAX",
                                                    "GASTO_DEF", "COM_MIN",   "COM_MAX", "COM_DEF"};
}  // namespace SETUP_Perfiles

using namespace SETUP_Perfiles;
using namespace perfiles;


TF_SETUP_Perfiles::TF_SETUP_Perfiles(QWidget* parent) : TPantallaPerfiles(parent, LineaRRVV)
{
    setObjectName("F_SETUP_Perfiles");

    PC = new QTabWidget(this);
    PC->setObjectName("PC");
    TS2 = new QWidget(PC);
    TS2->setObjectName("TS2");
    auto* tramos = new QGridLayout(TS2);
    // GB1 is not created in this constructor; adding it to this layout moves the bracket box into
    // the first tab.
    tramos->addWidget(GB1, 0, 0);
    PC->addTab(TS2, "Tramos de Prima   ");
    TabSheet1 = CreaAgrupacion();
    PC->addTab(TabSheet1, QString::fromUtf8("Agrupación Perfiles  "));

    RXDBLK_Perfil = Selector("RXDBLK_Perfil");
    RXDBLK_Moneda = Selector("RXDBLK_Moneda");
    RXDBLK_TipoJubi = Selector("RXDBLK_TipoJubi");
    C_TipoRenta = Selector("C_TipoRenta");
    // The position matters: item 0 is searched as "TR1" and item 1 as "TR4". This selector has no
    // blank first item, so an index of 0 is a real choice.
    C_TipoRenta->Items.Add("Actuarial");
    C_TipoRenta->Items.Add("Financiera");
    for (ui::TComboBox* selector : {RXDBLK_Perfil, RXDBLK_Moneda, RXDBLK_TipoJubi, C_TipoRenta})
        selector->OnKeyPress = BloqueaTeclas;

    connect(BB_Buscar, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_BuscarClick);
    connect(BB_GuardarTramos, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_GuardarTramosClick);
    connect(BB_Inicializa, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_InicializaClick);
    connect(BB_Verifica, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_VerificaClick);

    DisponeCriterios({{"Perfil", RXDBLK_Perfil}, {"Moneda", RXDBLK_Moneda}, {"Tipo Jubilación", RXDBLK_TipoJubi},
                      {"Tipo Renta", C_TipoRenta}});
    DisponePantalla(new QWidgetItem(PC));

    setCaption("Set Up Perfiles");
}

QWidget* TF_SETUP_Perfiles::CreaAgrupacion()
{
    auto* pagina = new QWidget(PC);
    pagina->setObjectName("TabSheet1");
    GroupBox2 = new QGroupBox(QString::fromUtf8(" Agrupación de Perfiles  "), pagina);
    GroupBox2->setObjectName("GroupBox2");
    DeclarePart(GroupBox2);  // the grouping, stored by its "Grabar"
    SG_Prestaciones = new ui::TStringGrid(GroupBox2);
    SG_Prestaciones->setObjectName("SG_Prestaciones");
    // The last two columns carry the codes behind the names in the first two. BB_EditarClick and
    // BB_GrabarClick read them from the grid, so they must stay at positions 2 and 3.
    PreparaGrilla(SG_Prestaciones, {{"Perfil", 250}, {"Agrupacion", 240}, {"Cod Perfil", -1}, {"Cod Agrupacion", -1}},
                  16);
    SG_Prestaciones->setFocusPolicy(Qt::ClickFocus);
    SG_Prestaciones->setCellPainter([](ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol,
                                       int ARow, const ui::GridDrawState& State) {
        // The bold font is set on a copy, so the grid's own font does not change.
        QFont negrita = grid.font();
        negrita.setBold(true);
        painter.setFont(negrita);
        ui::GridDrawState fija = State;
        DibujaCeldaCentrada(grid, painter, Rect, ACol, ARow, fija);
    });
    BB_Editar = new QPushButton("Editar", GroupBox2);
    BB_Editar->setObjectName("BB_Editar");
    BB_Grabar = new QPushButton("Grabar", GroupBox2);
    BB_Grabar->setObjectName("BB_Grabar");
    SeleccionaFila(SG_Prestaciones, {BB_Editar});
    auto* mapa = new QGridLayout(GroupBox2);
    mapa->addWidget(SG_Prestaciones, 0, 0, 3, 1);
    mapa->addWidget(BB_Editar, 0, 1);
    mapa->addWidget(BB_Grabar, 1, 1);

    GroupBox3 = new QGroupBox(" Modifica Nombre Agrupacion ", pagina);
    GroupBox3->setObjectName("GroupBox3");
    DeclarePart(GroupBox3);  // the new name, stored by its "Grabar"
    RXDBLK_Agrupacion = new ui::TComboBox(GroupBox3);
    RXDBLK_Agrupacion->setObjectName("RXDBLK_Agrupacion");
    RXDBLK_Agrupacion->OnKeyPress = BloqueaTeclas;
    RXDBLK_Agrupacion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    TE_NuevoNombre = new ui::TEdit(GroupBox3);
    TE_NuevoNombre->setObjectName("TE_NuevoNombre");
    TE_NuevoNombre->MaxLength = 30;
    TE_NuevoNombre->setFocusPolicy(Qt::ClickFocus);
    BitBtn2 = new QPushButton("Grabar", GroupBox3);
    BitBtn2->setObjectName("BitBtn2");
    auto* nombre = new QGridLayout(GroupBox3);
    nombre->addWidget(new QLabel("Nombre Actual", GroupBox3), 0, 0);
    nombre->addWidget(RXDBLK_Agrupacion, 1, 0);
    nombre->addWidget(new QLabel("Nuevo Nombre ", GroupBox3), 2, 0);
    nombre->addWidget(TE_NuevoNombre, 3, 0);
    nombre->addWidget(BitBtn2, 4, 0);

    connect(BB_Editar, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_EditarClick);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_GrabarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BitBtn2Click);

    auto* layout = new QGridLayout(pagina);
    layout->addWidget(GroupBox2, 0, 0);
    layout->addWidget(GroupBox3, 0, 1, Qt::AlignTop);
    return pagina;
}

// Order matters here: the brackets, groups, currencies and benefit types must all be loaded before
// CalculaTotalFilas multiplies their counts.
void TF_SETUP_Perfiles::FormShow()
{
    PC->setCurrentWidget(TS2);
    SG_Tramos->setEnabled(false);
    BB_GuardarTramos->setEnabled(false);
    C_TipoRenta->ItemIndex = 0;
    MostrarTramos();
    MostrarAgrupacionPerfiles();

    Agrupacion_Monedas = LeeCodigos("Q_CodMonedaPerfiles");
    TotalMonedas = static_cast<int>(Agrupacion_Monedas.size());
    LlenaSelector(RXDBLK_Moneda, Agrupacion_Monedas, " ");
    Agrupacion_Prestaciones = LeeCodigos("Q_CodPrest");
    TotalPrestaciones = static_cast<int>(Agrupacion_Prestaciones.size());
    LlenaSelector(RXDBLK_TipoJubi, Agrupacion_Prestaciones, "");

    CalculaTotalFilas();
    MuestraAgrupacion();
    CE_Tramos->ReadOnly = true;
}

void TF_SETUP_Perfiles::MostrarAgrupacionPerfiles()
{
    // Sorted by the number in column 2, then by the text of column 0, so the order on screen does
    // not depend on the order of the answer.
    Agrupacion_Perfiles = LeeCodigos("Q_Agrupacion_de_Perfiles1", {TClave::Numero(2), TClave::Texto(0)});
    TotalPerfiles = static_cast<int>(Agrupacion_Perfiles.size());
    // Both selectors are filled from the same list, so an index means the same group in each.
    // Filling them puts both back on the blank item, which is why a caller that wants to keep a
    // pick must set it again.
    LlenaSelector(RXDBLK_Agrupacion, Agrupacion_Perfiles, "");
    LlenaSelector(RXDBLK_Perfil, Agrupacion_Perfiles, "");
}

void TF_SETUP_Perfiles::MostrarTramos()
{
    TotalTramos = MuestraTramos();
    TramosGrabar = TotalTramos;
}

void TF_SETUP_Perfiles::LimpiarGrilla()
{
    LimpiaValores();
}

// The last part is the selector's index, "0" or "1", and not the TR1/TR4 code the queries use. A
// blank pick leaves its part empty.
std::vector<std::string> TF_SETUP_Perfiles::ClaveElegida() const
{
    return {CodigoElegido(RXDBLK_Perfil, Agrupacion_Perfiles), CodigoElegido(RXDBLK_Moneda, Agrupacion_Monedas),
            CodigoElegido(RXDBLK_TipoJubi, Agrupacion_Prestaciones), std::to_string(C_TipoRenta->ItemIndex)};
}

// Repeats the search when there are values to show again, so that the grid reflects what is now
// stored; otherwise the cells are cleared.
void TF_SETUP_Perfiles::MuestraGuardado()
{
    if (MuestraValores())
        BB_BuscarClick();
    else
        LimpiarGrilla();
}

void TF_SETUP_Perfiles::CalculaTotalFilas()
{
    // The 2 stands for the two rent types, TR1 and TR4. With 3 profiles, 2 currencies, 4 benefit
    // types and 5 brackets, 3 * 2 * 2 * 4 * 5 = 240 rows are expected.
    TotalFilas_Perfiles = TotalPerfiles * 2 * TotalMonedas * TotalPrestaciones * TotalTramos;
}

void TF_SETUP_Perfiles::BB_BuscarClick()
{
    // Item 0 of these three selectors is the blank one, so a real pick starts at 1. The rent type
    // needs no check because FormShow picks its first item.
    if (RXDBLK_Perfil->ItemIndex < 1 || RXDBLK_Moneda->ItemIndex < 1 || RXDBLK_TipoJubi->ItemIndex < 1) {
        Informa("Búsqueda inválida. Revise los criterios de búsqueda.");
        SG1->setEnabled(false);
        return;
    }

    // Every search starts from empty cells: a bracket the answer lacks shows nothing.
    DatosTIRTVCOM.assign(CantidadValores, std::vector<std::string>(TotalTramos));
    // Cleared before the query, so an early return below cannot leave the values of the previous
    // search on screen.
    LimpiarGrilla();
    {
        ui::BusyScope reloj;
        try {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_PERFIL", CodigoElegido(RXDBLK_Perfil, Agrupacion_Perfiles)};
            Params1[1] = {"ID_MONEDA", CodigoElegido(RXDBLK_Moneda, Agrupacion_Monedas)};
            Params1[2] = {"ID_PREST", CodigoElegido(RXDBLK_TipoJubi, Agrupacion_Prestaciones)};
            Params1[3] = {"ID_TIPO_RENTA", C_TipoRenta->ItemIndex == 1 ? "TR4" : "TR1"};
            T_ComboBox_line respuesta;
            Call_Query("Q_SelTirTvCom", Params1, respuesta);
            // Bounded by both sizes: DatosTIRTVCOM has one slot per bracket, and the answer has a
            // fixed number of rows.
            for (int j = 0; j < TotalTramos && j < T_ComboBox_line::Rows; ++j) {
                if (rtl::Trim(respuesta[j][0]).empty()) continue;
                // Row j has to be bracket j + 1, because the values are stored by row position.
                // Row 0 must therefore say 1 in column 5; text that is not a number becomes -1,
                // which matches no bracket and ends the search.
                if (Entero(respuesta[j][5], -1) != j + 1) {
                    Informa("Problemas al recuperar la informacion. Intente nuevamente");
                    SG1->setEnabled(false);
                    return;
                }
                // The values start at column 7 of the answer, in the order of ValoresPerfil, and
                // are formatted with two decimals.
                for (int c = 0; c < CantidadValores; ++c) DatosTIRTVCOM[c][j] = DespliegueFloat(respuesta[j][7 + c], 2);
            }
        } catch (const std::exception&) {
            Informa("Problemas");
        }
    }
    // Grid columns 0 and 1 hold the bracket's bounds, and bracket 1 is on row 2. The first value
    // of bracket 1 therefore goes to column 2, row 2.
    for (int b = 1; b <= TotalTramos; ++b)
        for (int c = 1; c <= CantidadValores; ++c) SG1->Cells[c + 1][b + 1] = DatosTIRTVCOM[c - 1][b - 1];
    MuestraValoresDe(ClaveElegida());
    SG1->setEnabled(true);
    BB_Buscar->setEnabled(true);
}

// Writes a row of zeros for each profile, currency, benefit type, rent type and bracket, after the
// update that precedes them. The count comes as an argument because GuardarTramos calls this with
// the new count while TotalTramos still holds the old one. It must run inside the caller's
// transaction, which decides whether the rows are kept.
void TF_SETUP_Perfiles::InicializaPerfiles(TTransaccion& t, int tramos)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    t.Update("Q_NoVig_TIRTVCOM", Params1);
    // A failed update ends the work before any row is inserted.
    if (!t.ok()) return;

    // Taken once, so all the rows of one run carry the same date and time.
    const std::string fecha = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
    int cuenta = 0;
    // Uses the same five dimensions that CalculaTotalFilas multiplies; a dimension added to one
    // must be added to the other, or the check in BB_VerificaClick stops matching.
    RecorreCombinaciones(
        {Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas), Codigos(Agrupacion_Prestaciones),
         {"TR1", "TR4"}, Numeros(1, tramos)},
        [&](const std::vector<std::string>& clave) {
            ++cuenta;
            Progreso("Inicializando Perfiles: " + std::to_string(cuenta), true);
            // Params1 is shared by all the steps, so it is reset for each row before being filled
            // again.
            Inicializa_Params(Params1);
            Params1[0] = {"ID_PERFIL", clave[0]};
            Params1[1] = {"ID_MONEDA", clave[1]};
            Params1[2] = {"ID_PREST", clave[2]};
            Params1[3] = {"ID_TIPO_RENTA", clave[3]};
            Params1[4] = {"TRAMO", clave[4]};
            Params1[5] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
            Params1[6] = {"FECHA", fecha};
            for (int v = 0; v < CantidadValores; ++v) Params1[7 + v] = {ValoresPerfil[v], "0"};
            // Returning true goes on to the next combination. A refused insert falls through to
            // the return of false, which stops RecorreCombinaciones at once instead of trying the
            // remaining rows.
            if (t.Insert("Q_InsTirTvCom", Params1)) return true;
            Progreso("");
            return false;
        });
    Progreso("");
}

void TF_SETUP_Perfiles::BB_InicializaClick()
{
    if (!ConfirmaInicializacion()) return;

    TResultadoTransaccion resultado;
    {
        // The inner block ends the busy state before the result is announced.
        ui::BusyScope ocupado(Comandos());
        resultado = EjecutaTransaccion([this](TTransaccion& t) { InicializaPerfiles(t, TotalTramos); });
        Progreso("");
    }
    if (resultado.exito)
        Informa("Se ha actualizado exitosamente la informacion");
    else
        Informa(resultado.error.empty() ? "No se pudo actualizar la informacion." : "Problemas");
}

void TF_SETUP_Perfiles::BB_VerificaClick()
{
    // Recomputed so that the expected total reflects the lists and brackets loaded at this moment.
    CalculaTotalFilas();
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        const int grabados = ConsultaEntero("Q_TotalPerfiles");
        Informa("Perfiles actualmente grabados: " + std::to_string(grabados) + "\r" +
                "Total Perfiles que deberian existir: " + std::to_string(TotalFilas_Perfiles));
    } catch (const std::exception&) {
        Informa("Problemas");
    }
}

// Writes one sheet row per combination, with one query for each, so the time grows with the
// product of the five dimensions. The headings, the key lists and the row writer below must agree
// on columns and key order.
void TF_SETUP_Perfiles::BB_ExcelClick()
{
    // Column 5 is left without a heading, and the row writer skips it too.
    DescargaPerfiles(
        {{1, "Perfil"}, {2, "Moneda"}, {3, "Prestacion"}, {4, "Tipo Renta"}, {6, "Tramo Desde"}, {7, "Tramo Hasta"},
         {8, "Perdida (%)"}, {9, "TIR Min. (%)"}, {10, "TIR Max. (%)"}, {11, "TIR Def. (%)"}, {12, "TV Min. (%)"},
         {13, "TV Max. (%)"}, {14, "TV Def. (%)"}, {15, "Gasto Min. (S/.)"}, {16, "Gasto Max. (S/.)"},
         {17, "Gasto Def. (S/.)"}, {18, "Com. Min. (%)"}, {19, "Com. Max. (%)"}, {20, "Com. Def. (%)"}},
        {Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas), Codigos(Agrupacion_Prestaciones), {"TR1", "TR4"},
         Numeros(1, TotalTramos)},
        [](int fila) { return "Grabando Perfiles: " + std::to_string(fila); },
        [this](excel::Worksheet& hoja, int fila, const std::vector<std::string>& clave) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_PERFIL", clave[0]};
            Params1[1] = {"ID_MONEDA", clave[1]};
            Params1[2] = {"ID_PREST", clave[2]};
            Params1[3] = {"ID_TIPO_RENTA", clave[3]};
            Params1[4] = {"TRAMO", clave[4]};
            T_ComboBox_line respuesta;
            Call_Query("Q_Perfiles", Params1, respuesta);
            // The key part is text made by Numeros, so it converts to the bracket number without a
            // check.
            const int tramo = std::stoi(clave[4]);
            hoja.setText(fila, 1, respuesta[0][15]);
            hoja.setText(fila, 2, respuesta[0][13]);
            hoja.setText(fila, 3, respuesta[0][14]);
            hoja.setText(fila, 4, respuesta[0][18]);
            // The bounds are taken from the grid on screen and not from the answer. Bracket 1 is
            // on grid row 2, hence the + 1.
            hoja.setText(fila, 6, SG1->Cell(0, tramo + 1));
            hoja.setText(fila, 7, SG1->Cell(1, tramo + 1));
            // Answer columns from 0 go to sheet columns from 8, matching the headings from
            // "Perdida (%)" to "Com. Def. (%)".
            for (int c = 0; c < CantidadValores; ++c) hoja.setText(fila, 8 + c, respuesta[0][c]);
        });
}

void TF_SETUP_Perfiles::BitBtn1Click()
{
    // The question quotes the number of rows the workbook must have, so the total is brought up to
    // date first.
    CalculaTotalFilas();
    std::string pregunta = "Cargará nuevos perfiles al sistema utilizando una planilla excel.\rLa planilla debe tener ";
    pregunta += std::to_string(TotalFilas_Perfiles);
    pregunta += " filas con informacion de perfiles.\r¿Desea continuar?";
    const std::string archivo = EligeLibro(pregunta);
    if (archivo.empty()) return;
    // Set before the dialog opens and only once a file is chosen, so a cancelled choice keeps the
    // previous name.
    Nombre_Archivo = archivo;
    AbreDialogo(F_SETUP_Perfiles_Carga, this);
    // Runs however the dialog was closed, since its result is not looked at.
    MuestraGuardado();
}

void TF_SETUP_Perfiles::BB_GuardarTramosClick()
{
    if (!Pregunta("¿Desea Guardar los nuevos tramos?")) return;
    // The profile values are read again under the new brackets.
    if (!ConfirmDiscard(SG1)) return;
    Progreso("Grabando !!");
    // On failure nothing is reloaded, so the typed brackets stay on screen; only the progress text
    // is cleared.
    if (!GuardarTramos()) {
        Progreso(" ");
        return;
    }
    MarkValuesRead(GB1);
    // The brackets are reloaded before the values because BB_BuscarClick sizes its data and its
    // loops by TotalTramos.
    MostrarTramos();
    MuestraGuardado();
    Progreso(" ");
    CalculaTotalFilas();
    CE_Tramos->ReadOnly = true;
}

// Returns true only when everything was stored. Count and limits are checked before the
// transaction opens, and the screen's state changes only after it succeeds, so each false return
// leaves TotalTramos as it was.
bool TF_SETUP_Perfiles::GuardarTramos()
{
    // The count and the limits are read once: what is checked is what is sent.
    const std::optional<int> cantidad = CantidadAGrabar();
    if (!cantidad) return false;
    TramosGrabar = *cantidad;
    const std::vector<TLimiteTramo> limites = LimitesDeGrilla(TramosGrabar);
    if (const std::string falla = RevisaLimites(limites); !falla.empty()) {
        Informa(falla);
        return false;
    }

    // Declared outside the transaction because the message afterwards needs it to tell whether the
    // count changed.
    int vigente = 0;
    // Held in an optional so the busy state can be ended by hand before a message is shown, while
    // still ending by itself if something throws.
    std::optional<ui::BusyScope> ocupado(std::in_place, Comandos());
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        t.Update("Q_NoVig_Tramos", Params1);

        // The new set of limits gets the next number after the highest stored, and all its rows
        // share it.
        const int version = ConsultaEntero("Q_Max_Tramos") + 1;
        // The last bracket has no upper limit, so N brackets store N - 1 rows: 4 brackets send
        // limits[0] to limits[2]. A single bracket sends none.
        for (int r = 1; r <= TramosGrabar - 1; ++r) {
            Inicializa_Params(Params1);
            Params1[0] = {"CORR", std::to_string(version)};
            Params1[1] = {"Tramo", std::to_string(r)};
            // Envio is the text LeeValor prepared: the server's own value if the cell still shows
            // what was displayed, otherwise the number as typed. Sending the displayed text
            // instead could lose decimals.
            Params1[2] = {"Limite", limites[r - 1].Leido.Envio};
            Params1[3] = {"Vigente", "S"};
            t.Insert("Q_Ins_Tramos", Params1);
        }

        Inicializa_Params(Params1);
        Params1[0] = {"TRAMO", std::to_string(TramosGrabar)};
        t.Update("Q_Delete_Tramos", Params1);
        t.Update("Q_Delete_TramosAjust", Params1);

        vigente = ConsultaEntero("Q_Max_TramoVigente");
        // Starts at the bracket after the last current one: going from 3 to 5 brackets passes 4
        // and 5. When the count stays or shrinks, the start is above the end.
        SiembraFactores(t, vigente + 1, TramosGrabar, MaximosAjuste());
        // A new count needs the profile rows of every bracket anew.
        if (TramosGrabar != vigente) InicializaPerfiles(t, TramosGrabar);
    });
    // Ended before the messages below, so they do not appear under the busy state.
    ocupado.reset();

    if (resultado.exito) {
        Informa("Se ha actualizado exitosamente la informacion" +
                std::string(TramosGrabar != vigente ? "\rDebe cargar los perfiles nuevamente." : ""));
        // Saved: the brackets are locked again until the next "Modificar".
        BB_GuardarTramos->setEnabled(false);
    } else if (resultado.error.empty()) {
        // Refused and rolled back: the typed brackets stay, to be saved again.
        Informa("No se pudo actualizar la informacion.");
        return false;
    } else {
        // Nothing was stored: the typed brackets stay, to be saved again.
        Informa("Problemas");
        return false;
    }

    BloqueaCantidad();
    // Both counts move together only here, after the save; MostrarTramos then sets TotalTramos
    // again from what it shows.
    TotalTramos = TotalTramos_old = TramosGrabar;
    SG_Tramos->setEnabled(false);
    return true;
}

void TF_SETUP_Perfiles::MuestraAgrupacion()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    // Every profile, by its place in the list and its code.
    const TLista respuesta = LeeLista("Q_AgrupacionPerfiles", Params1, {TClave::Numero(4), TClave::Texto(0)});
    // Counts up to the first blank profile code. BB_EditarClick later uses this total as the last
    // row that can be edited.
    TotalFilas = 0;
    while (TotalFilas < respuesta.Filas() && !rtl::Trim(respuesta[TotalFilas][0]).empty()) ++TotalFilas;
    // One more than the profiles, for the heading row; profile j is therefore on row j + 1.
    SG_Prestaciones->RowCount = TotalFilas + 1;
    for (int j = 0; j < TotalFilas; ++j) {
        // The answer brings codes in columns 0 and 1 and names in 2 and 3, while the grid shows
        // the names first.
        SG_Prestaciones->Cells[0][j + 1] = respuesta[j][2];
        SG_Prestaciones->Cells[1][j + 1] = respuesta[j][3];
        SG_Prestaciones->Cells[2][j + 1] = respuesta[j][0];
        SG_Prestaciones->Cells[3][j + 1] = respuesta[j][1];
    }
    // After a reload no row is being edited and there is nothing to save, so both buttons start
    // disabled.
    BB_Editar->setEnabled(false);
    BB_Grabar->setEnabled(false);
}

void TF_SETUP_Perfiles::BB_EditarClick()
{
    FilaPrestacionPerfil = SG_Prestaciones->Row;
    // Row 0 is the heading, and rows past TotalFilas hold no profile.
    if (FilaPrestacionPerfil < 1 || FilaPrestacionPerfil > TotalFilas) return;
    // All three are filled before the dialog opens: it preselects the group by NuevoID and shows
    // PerfilEdita when it appears.
    NuevoID = SG_Prestaciones->Cells[3][FilaPrestacionPerfil];
    PerfilEdita = SG_Prestaciones->Cells[0][FilaPrestacionPerfil];
    DescGrupo = SG_Prestaciones->Cells[1][FilaPrestacionPerfil];
    // A group picked in the dialog is a change to save.
    if (AbreDialogo(F_SETUP_AgrupaPerfiles_Editar1, this) == ui::mrOk) MarkValuesTyped(GroupBox2);
    // Done whatever the dialog's result. If it was left without "Modificar", the globals still
    // hold what was read from these cells, so writing them back changes nothing.
    SG_Prestaciones->Cells[3][FilaPrestacionPerfil] = NuevoID;
    SG_Prestaciones->Cells[1][FilaPrestacionPerfil] = DescGrupo;
    BB_Grabar->setEnabled(true);
    BB_Editar->setEnabled(false);
}

// Stores the whole grouping as a new version, not just the edited row. The grid is the source of
// what is written, so its rows must be complete when this runs.
void TF_SETUP_Perfiles::BB_GrabarClick()
{
    if (!Pregunta("Grabara la nueva agrupacion de perfiles. ¿Desea continuar?")) return;
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado(Comandos());
        resultado = EjecutaTransaccion([this](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            t.Update("Q_noVig_Agrupacion", Params1);
            // Read inside the transaction, and shared by every row of this save so they can be
            // told apart from earlier versions.
            const int version = ConsultaEntero("Q_Max_Agrup") + 1;
            // Starts at 1 to pass over the headings; RowCount already includes them, hence the
            // strict comparison.
            for (int r = 1; r < SG_Prestaciones->RowCount; ++r) {
                const std::string fecha = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
                Inicializa_Params(Params1);
                Params1[0] = {"CORR", std::to_string(version)};
                Params1[1] = {"ID_PERFIL", SG_Prestaciones->Cells[2][r]};
                Params1[2] = {"ID_GRUPO", SG_Prestaciones->Cells[3][r]};
                Params1[3] = {"ID_USUARIOING", std::to_string(UsuarioConectado)};
                Params1[4] = {"FECHA_ING", fecha};
                t.Insert("Q_Ins_Agrup", Params1);
            }
        });
    }
    if (!resultado.exito) {
        // Nothing was stored: the groupings changed stay, to be saved again.
        Informa(resultado.error.empty() ? "No se pudo actualizar la informacion." : "Problemas");
        return;
    }
    Informa("Se ha actualizado exitosamente la informacion");
    // The box is marked as read only after success, so a failed save keeps the changes flagged as
    // pending.
    MarkValuesRead(GroupBox2);
    MuestraAgrupacion();
}

void TF_SETUP_Perfiles::BitBtn2Click()
{
    if (!Pregunta("Cambiara el nombre de la agrupacion de perfiles ¿Desea continuar?")) return;
    if (rtl::Trim(TE_NuevoNombre->Text).empty()) {
        Informa("Debe ingresar un nuevo nombre. Proceso Cancelado.");
        return;
    }
    // Kept as a copy, because the list it comes from is replaced when the groups are reloaded
    // below. The blank first item gives an empty code, which the next check turns away.
    const std::string grupo = CodigoElegido(RXDBLK_Agrupacion, Agrupacion_Perfiles);
    if (grupo.empty()) {
        Informa("Debe seleccionar una agrupacion. Proceso Cancelado.");
        return;
    }

    // Carries the update's own answer out of the transaction, so that a rename that was refused
    // without an error can be reported.
    bool renombrado = false;
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"DESC_COD", TE_NuevoNombre->Text};
        Params1[1] = {"ID_COD", rtl::Trim(grupo)};
        renombrado = t.Update("Q_Update_NombreGrupo", Params1);
    });
    // Covers an update that returned false without an error; the check after it covers the other
    // failures, including exceptions.
    if (resultado.error.empty() && !renombrado) {
        Informa("No se pudo actualizar la informacion.");
        return;
    }
    if (!resultado.exito) {
        // Nothing was stored: the new name stays typed, to be saved again.
        Informa(resultado.error.empty() ? "No se pudo actualizar la informacion." : "Problemas");
        return;
    }
    Informa("Se ha actualizado exitosamente la informacion");

    MostrarAgrupacionPerfiles();
    // The reload left both selectors on the blank item, so the renamed group is looked up by code
    // and picked again. Entry 2 of the list is item 3, because item 0 is blank.
    for (std::size_t k = 0; k < Agrupacion_Perfiles.size(); ++k)
        if (rtl::Trim(Agrupacion_Perfiles[k].Codigo) == rtl::Trim(grupo)) {
            RXDBLK_Perfil->ItemIndex = static_cast<int>(k) + 1;
            RXDBLK_Agrupacion->ItemIndex = static_cast<int>(k) + 1;
        }
    // Comes after the picks are restored, so the criteria are looked at with the group in place
    // and not on the blank item.
    RevisaCriterios();
    MarkValuesRead(GroupBox3);
    TE_NuevoNombre->Text = "";
    // A grouping being changed keeps what it shows until its own "Grabar".
    if (!HasTypedValues(GroupBox2)) MuestraAgrupacion();
}
