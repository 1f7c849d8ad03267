/*
 * Fills, opens and stores one month of reserve parameters through twelve value edits and two
 * period edits. Typing another period empties the values and switches off "Editar" and "Insert.
 * Mes" until "Consultar" has read them. "Insert. Mes" and "Editar" then lock the period, unlock
 * the values and set one of the two mode flags, and "Grabar" uses that flag to choose the kind of
 * write. After a commit the flags are dropped and the values are locked again. The member leidos_
 * holds the texts of the last read or save in the order of valores(), so typed values can be
 * undone.
 */
#include "SETUP_RES_Param.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Rechazos.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_RES_Param* F_SETUP_RES_Param = nullptr;

namespace SETUP_RES_Param {
// At most one of these two flags is true. With both false, BB_GrabarClick returns at once. They
// are namespace variables and not members, so their value outlives the form, and FormShow has to
// reset them.
bool VienedeInsert = false;
bool VienedeEditar = false;
}  // namespace SETUP_RES_Param

using namespace SETUP_RES_Param;

namespace {

const char* const ProblemasGrabar = "Problemas al grabar la información, consulte al Administrador";
const char* const NoEsNumero =
    "Alguno de los datos ingresados no corresponde a un numero. Revise y vuelva a intentar";
// A number the field does not take: its sign, a fraction, its decimals or its range.
const char* const NoEsValido = "Alguno de los datos ingresados no es valido. Revise y vuelva a intentar";

// The parent given here owns the edit, as with other Qt widgets, so nothing in this class deletes
// it.
ui::TEdit* Campo(const char* nombre, QWidget* parent)
{
    auto* edit = new ui::TEdit(parent);
    edit->setObjectName(nombre);
    return edit;
}

// An edit that takes no typing is read-only, and looks it.
void Escribible(ui::TEdit* edit, bool escribible)
{
    edit->ReadOnly = !escribible;
}

// One answer row (by its column 0 currency code) and the edits of its column.
struct TColumna {
    // The code is compared with the trimmed answer text in Consulta and sent as ID_MONEDA by
    // Graba, so its spelling has to agree in both tables. The pointers refer to edits owned by the
    // form.
    const char* moneda;
    ui::TEdit* jub;
    ui::TEdit* inv;
    ui::TEdit* sob;
};

}  // namespace

// The order of construction matters: NombreCampo finds a label by comparing member pointers, so
// the twelve value edits must exist before the DeclaraNumero calls ask it for their names.
TF_SETUP_RES_Param::TF_SETUP_RES_Param(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_RES_Param");
    Panel1 = PanelTitulo("PARAMETROS RESERVAS", this, TEstiloTitulo::RelieveGrande);
    E_ANNO = Campo("E_ANNO", this);
    E_MES = Campo("E_MES", this);
    Tasa_Merc_Jub_VAC = Campo("Tasa_Merc_Jub_VAC", this);
    Tasa_Merc_Inv_VAC = Campo("Tasa_Merc_Inv_VAC", this);
    Tasa_Merc_Sob_VAC = Campo("Tasa_Merc_Sob_VAC", this);
    Tasa_Merc_Jub_Dol = Campo("Tasa_Merc_Jub_Dol", this);
    Tasa_Merc_Inv_Dol = Campo("Tasa_Merc_Inv_Dol", this);
    Tasa_Merc_Sob_Dol = Campo("Tasa_Merc_Sob_Dol", this);
    Tasa_Merc_Jub_PEN = Campo("Tasa_Merc_Jub_PEN", this);
    Tasa_Merc_Inv_PEN = Campo("Tasa_Merc_Inv_PEN", this);
    Tasa_Merc_Sob_PEN = Campo("Tasa_Merc_Sob_PEN", this);
    CE_GastosSep = Campo("CE_GastosSep", this);
    CE_LimiteHijo_1 = Campo("CE_LimiteHijo_1", this);
    CE_Tas_Aj = Campo("CE_Tas_Aj", this);
    // The reserve rates may be below zero; the funeral expense cannot, and
    // the age limit of children is a whole number of years.
    const TTipoNumero tasa = TTipoNumero::Decimal(6, -100, 100);
    // Ten edits share this type: the nine rates and the adjustment rate. The label comes from
    // NombreCampo, so a refused number is named by the caption the user sees on the form.
    for (ui::TEdit* edit : {Tasa_Merc_Jub_VAC, Tasa_Merc_Jub_Dol, Tasa_Merc_Jub_PEN, Tasa_Merc_Inv_VAC,
                            Tasa_Merc_Inv_Dol, Tasa_Merc_Inv_PEN, Tasa_Merc_Sob_VAC, Tasa_Merc_Sob_Dol,
                            Tasa_Merc_Sob_PEN, CE_Tas_Aj})
        DeclaraNumero(edit, NombreCampo(edit), tasa);
    DeclaraNumero(CE_GastosSep, NombreCampo(CE_GastosSep), TTipoNumero::Decimal(2, 0, 999999999.99));
    DeclaraNumero(CE_LimiteHijo_1, NombreCampo(CE_LimiteHijo_1), TTipoNumero::Entero(0, 120));

    BB_Consultar = new QPushButton("Consultar", this);
    BB_Consultar->setObjectName("BB_Consultar");
    BB_Insert = new QPushButton("Insert. Mes", this);
    BB_Insert->setObjectName("BB_Insert");
    Btn_Editar = new QPushButton("Editar", this);
    Btn_Editar->setObjectName("Btn_Editar");
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    // "Consultar" and "Editar" read the values again, and "Insert. Mes" moves
    // them to the next month: typed values go only when the user agrees,
    // and then the new month starts from the values read.
    ConnectDiscarding(BB_Consultar, [this] { BB_ConsultarClick(); });
    // BB_InsertClick changes the period and leaves the value edits as they are, so the last read
    // texts have to be put back before it runs.
    ConnectDiscarding(BB_Insert, [this] {
        MuestraLeidos();
        BB_InsertClick();
    });
    ConnectDiscarding(Btn_Editar, [this] { Btn_EditarClick(); });
    // Saving needs the typed values, so this button is connected directly and not through
    // ConnectDiscarding.
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_RES_Param::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_RES_Param::SB_SalirClick);
    // Values show only under the month they were read for: a month or year
    // typed anew empties them until "Consultar" reads it.
    // The period typed chooses what is shown: it is no value to keep.
    for (ui::TEdit* clave : {E_ANNO, E_MES}) {
        IgnoresTyping(clave);
        // Qt sends textEdited for the user's own edits and not for text set with setText, unlike
        // textChanged. The difference matters because MuestraUltimoPeriodo and BB_InsertClick
        // write the period from code, where the values must stay.
        connect(clave, &QLineEdit::textEdited, this, &TF_SETUP_RES_Param::OlvidaMesMostrado);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 5);
    // The row returned becomes the heading row of the rate table. The three benefits take fila + 1
    // to fila + 3, which is why the single values below start at fila + 4.
    int fila = DisponeCampos(layout, {{"AÑO", E_ANNO}, {"MES", E_MES}}, 1, 2);
    layout->addWidget(new QLabel("Soles VAC", this), fila, 1);
    layout->addWidget(new QLabel("En USD", this), fila, 2);
    layout->addWidget(new QLabel("Soles Ajust.", this), fila, 3);
    const char* beneficios[] = {"Jubilacion", "Invalidez", "Sobrevivencia"};
    // Each row here is a benefit and each column a currency basis, while valores() runs column by
    // column. The two orders are independent: this one only places widgets.
    ui::TEdit* tasas[3][3] = {{Tasa_Merc_Jub_VAC, Tasa_Merc_Jub_Dol, Tasa_Merc_Jub_PEN},
                              {Tasa_Merc_Inv_VAC, Tasa_Merc_Inv_Dol, Tasa_Merc_Inv_PEN},
                              {Tasa_Merc_Sob_VAC, Tasa_Merc_Sob_Dol, Tasa_Merc_Sob_PEN}};
    for (int b = 0; b < 3; ++b) {
        layout->addWidget(new QLabel(beneficios[b], this), fila + 1 + b, 0);
        for (int c = 0; c < 3; ++c) layout->addWidget(tasas[b][c], fila + 1 + b, 1 + c);
    }
    fila = DisponeCampos(layout,
                         {{"Gastos Sepelio (S/.) ", CE_GastosSep},
                          {"Limite Edad Hijos (años)", CE_LimiteHijo_1},
                          {"Tasa de Ajuste :", CE_Tas_Aj}},
                         fila + 4);
    auto* botones = new QVBoxLayout;
    for (QPushButton* boton : {BB_Consultar, BB_Insert, Btn_Editar, BB_Grabar, SB_Salir}) botones->addWidget(boton);
    botones->addStretch();
    // By now fila is the row returned for the single values. It serves as the row span, so the
    // button column starts at row 1 and runs beside the fields.
    layout->addLayout(botones, 1, 4, fila, 1);
    setCaption("F_SETUP_RES_Param");
}

// The order is a rule of the class: leidos_ is filled by position in this list and read back by
// the same position. The list also decides which edits are emptied, locked, checked and sent. An
// edit missing here would have no entry in the map given to Graba, whose at() calls would then
// throw.
std::vector<ui::TEdit*> TF_SETUP_RES_Param::valores() const
{
    return {Tasa_Merc_Jub_VAC, Tasa_Merc_Inv_VAC, Tasa_Merc_Sob_VAC, Tasa_Merc_Jub_Dol, Tasa_Merc_Inv_Dol,
            Tasa_Merc_Sob_Dol, Tasa_Merc_Jub_PEN, Tasa_Merc_Inv_PEN, Tasa_Merc_Sob_PEN, CE_GastosSep,
            CE_LimiteHijo_1,   CE_Tas_Aj};
}

// Compares addresses, not object names. An edit outside the twelve, such as E_MES, gives an empty
// string.
std::string TF_SETUP_RES_Param::NombreCampo(const ui::TEdit* edit) const
{
    const std::pair<const ui::TEdit*, const char*> nombres[] = {
        {Tasa_Merc_Jub_VAC, "Jubilacion Soles VAC"},     {Tasa_Merc_Jub_Dol, "Jubilacion En USD"},
        {Tasa_Merc_Jub_PEN, "Jubilacion Soles Ajust."},  {Tasa_Merc_Inv_VAC, "Invalidez Soles VAC"},
        {Tasa_Merc_Inv_Dol, "Invalidez En USD"},         {Tasa_Merc_Inv_PEN, "Invalidez Soles Ajust."},
        {Tasa_Merc_Sob_VAC, "Sobrevivencia Soles VAC"},  {Tasa_Merc_Sob_Dol, "Sobrevivencia En USD"},
        {Tasa_Merc_Sob_PEN, "Sobrevivencia Soles Ajust."}, {CE_GastosSep, "Gastos Sepelio (S/.)"},
        {CE_LimiteHijo_1, "Limite Edad Hijos (años)"},   {CE_Tas_Aj, "Tasa de Ajuste"}};
    for (const auto& [campo, nombre] : nombres)
        if (campo == edit) return nombre;
    return {};
}

// Emptying leidos_ together with the edits keeps MuestraLeidos from bringing back the values of
// the earlier month under the new period.
void TF_SETUP_RES_Param::OlvidaMesMostrado()
{
    for (ui::TEdit* edit : valores()) edit->Text = "";
    leidos_.clear();
    MarkValuesRead();
    Btn_Editar->setEnabled(false);
    BB_Insert->setEnabled(false);
}

// Leaves the period edits alone, because they do not simply mirror the values: after a save both
// are read-only, and the period opens again with "Consultar" or FormShow.
void TF_SETUP_RES_Param::ValoresEditables(bool editables)
{
    for (ui::TEdit* edit : valores()) Escribible(edit, editables);
}

// The first answer row holds the month in column 0 and the year in column 1. The value edits are
// not touched, so a caller that needs the values of this period must call Consulta afterwards. A
// failing query throws to the caller.
void TF_SETUP_RES_Param::MuestraUltimoPeriodo()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query("Q_Sel_AnnoParamRes", Params1, respuesta);
    E_MES->Text = respuesta[0][0];
    E_ANNO->Text = respuesta[0][1];
}

// Shows the latest period but reads no values for it. The three buttons that need values therefore
// start disabled, and "Consultar" is the way on.
void TF_SETUP_RES_Param::FormShow()
{
    MuestraUltimoPeriodo();
    Escribible(E_MES, true);
    Escribible(E_ANNO, true);
    ValoresEditables(false);
    VienedeInsert = false;
    VienedeEditar = false;
    Btn_Editar->setEnabled(false);
    BB_Grabar->setEnabled(false);
    BB_Insert->setEnabled(false);
}

// Because the edits are emptied first, a currency row missing from the answer leaves its three
// rates blank instead of showing those of the previous month.
void TF_SETUP_RES_Param::Consulta()
{
    for (ui::TEdit* edit : valores()) edit->Text = "";
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ANNO", E_ANNO->Text.get()};
    Params1[1] = {"MES", E_MES->Text.get()};
    T_ComboBox_line respuesta;
    Call_Query("Q_Recupera_Param_RES", Params1, respuesta);
    const TColumna columnas[] = {{"TMS/.", Tasa_Merc_Jub_VAC, Tasa_Merc_Inv_VAC, Tasa_Merc_Sob_VAC},
                                 {"TMUS$Aj.", Tasa_Merc_Jub_Dol, Tasa_Merc_Inv_Dol, Tasa_Merc_Sob_Dol},
                                 {"TMS/.Aj.", Tasa_Merc_Jub_PEN, Tasa_Merc_Inv_PEN, Tasa_Merc_Sob_PEN}};
    // The first four answer rows may come in any order, since the code in column 0 picks the
    // edits. A row with "TMS/." puts its columns 6, 7 and 8 into the Jub, Inv and Sob edits of
    // VAC. A "TMUS$" row matches nothing here, and Graba writes it with the same rates as
    // "TMUS$Aj.".
    for (int i = 0; i < 4; ++i)
        for (const TColumna& columna : columnas)
            if (rtl::Trim(respuesta[i][0]) == columna.moneda) {
                columna.jub->Text = respuesta[i][6];
                columna.inv->Text = respuesta[i][7];
                columna.sob->Text = respuesta[i][8];
            }
    // Graba writes these three values alike into each currency row of a month, so a single row is
    // enough to read them back.
    CE_GastosSep->Text = respuesta[2][1];
    CE_Tas_Aj->Text = respuesta[2][4];
    CE_LimiteHijo_1->Text = respuesta[2][5];
    leidos_.clear();
    // The copy is taken from the edits after they are filled, so it holds the texts just as the
    // edits give them.
    for (ui::TEdit* edit : valores()) leidos_.push_back(edit->Text);
    MarkValuesRead();
}

// When leidos_ is empty, as after a newly typed period, the index test fails for each edit and all
// twelve become blank.
void TF_SETUP_RES_Param::MuestraLeidos()
{
    const std::vector<ui::TEdit*> edits = valores();
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->Text = i < leidos_.size() ? leidos_[i] : std::string();
}

// Consulta comes first, so a query that throws leaves the mode flags, the locks and the buttons as
// they were.
void TF_SETUP_RES_Param::BB_ConsultarClick()
{
    Consulta();
    // Consulting ends a new month or a correction: with "Grabar" off, what
    // is shown is only shown, and another period may be typed.
    VienedeInsert = false;
    VienedeEditar = false;
    Escribible(E_MES, true);
    Escribible(E_ANNO, true);
    ValoresEditables(false);
    Btn_Editar->setEnabled(true);
    BB_Insert->setEnabled(true);
    BB_Grabar->setEnabled(false);
}

// The new month follows the latest stored period, which is queried again here, and not the period
// that happens to be on screen. The values shown stay as the starting point for the new month.
void TF_SETUP_RES_Param::BB_InsertClick()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query("Q_Sel_AnnoParamRes", Params1, respuesta);
    int mes = rtl::StrToInt(rtl::Trim(respuesta[0][0])) + 1;
    int anno = rtl::StrToInt(rtl::Trim(respuesta[0][1]));
    // December rolls over: a latest period of 12 and 2020 gives 13, which becomes month 1 of 2021.
    // A latest month of 5 gives 6 in the same year.
    if (mes > 12) {
        mes = 1;
        ++anno;
    }
    E_MES->Text = std::to_string(mes);
    E_ANNO->Text = std::to_string(anno);
    // The period was computed and must not be changed by hand: Graba reads month and year from
    // these edits for the new group.
    Escribible(E_MES, false);
    Escribible(E_ANNO, false);
    ValoresEditables(true);
    VienedeInsert = true;
    VienedeEditar = false;
    Btn_Editar->setEnabled(false);
    BB_Grabar->setEnabled(true);
    BB_Insert->setEnabled(false);
}

// The period edits are moved to the latest period before anything else, because both the closed
// check and Consulta take the period from them.
void TF_SETUP_RES_Param::Btn_EditarClick()
{
    MuestraUltimoPeriodo();
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"MES", rtl::Trim(E_MES->Text.get())};
    Params1[1] = {"ANNO", rtl::Trim(E_ANNO->Text.get())};
    T_ComboBox_line respuesta;
    Call_Query("Q_Sel_PerCerrado", Params1, respuesta);
    // An "S" in the first cell stops the edit before the mode flags, the locks and the buttons
    // change. Another answer, a blank one included, lets it go on.
    if (rtl::Trim(respuesta[0][0]) == "S") {
        ui::ShowMessage("Período está cerrado, no se puede editar");
        return;
    }
    // The latest month's own values, whatever month was consulted before.
    Consulta();
    Escribible(E_MES, false);
    Escribible(E_ANNO, false);
    ValoresEditables(true);
    VienedeEditar = true;
    VienedeInsert = false;
    Btn_Editar->setEnabled(false);
    BB_Grabar->setEnabled(true);
    BB_Insert->setEnabled(false);
}

// A refused number or a failed save returns with the mode, the unlocked values and the button
// unchanged, so the user can correct the fields and press again.
void TF_SETUP_RES_Param::BB_GrabarClick()
{
    if (!VienedeInsert && !VienedeEditar) return;
    // Each value is stored as the number it reads, in a plain form that
    // reads back the same ("0.000001", never "1E-6").
    // Every field to change is named at once, not one per attempt.
    if (const auto rechazados = LecturasRechazadas(valores()); !rechazados.empty()) {
        ui::ShowMessage(TextoRechazos(rechazados, NoEsNumero, NoEsValido));
        return;
    }
    // The field's one reading: the value checked is the value sent.
    std::map<const ui::TEdit*, std::string> leidos;
    // Dereferencing Valor relies on the check above, which has already returned if a field was
    // refused. The map is keyed by edit, so Graba can find each value through the same pointers as
    // its column table.
    for (ui::TEdit* edit : valores()) leidos[edit] = TextoNumero(*LeeCampo(edit).Valor);
    std::vector<std::string> rechazados;
    // Graba reads VienedeInsert to choose its queries, so the flags may be cleared only after it
    // has returned.
    if (!Graba(leidos, rechazados)) {
        std::string mensaje = ProblemasGrabar;
        // If no field was named, the message stays the general text alone.
        for (const std::string& campo : rechazados) mensaje.append("\rCampo: ").append(campo);
        ui::ShowMessage(mensaje);
        return;
    }
    // The mode ends: the latest month shown read-only, ready to be corrected.
    VienedeInsert = false;
    VienedeEditar = false;
    ValoresEditables(false);
    BB_Grabar->setEnabled(false);
    Btn_Editar->setEnabled(true);
    BB_Insert->setEnabled(false);
    // What is shown is what was stored.
    leidos_.clear();
    for (ui::TEdit* edit : valores()) leidos_.push_back(edit->Text);
    MarkValuesRead();
    try {
        MuestraUltimoPeriodo();
    } catch (const std::exception&) {
        // The save is done; the period edits keep the month just written.
    }
    ui::ShowMessage("Información grabada correctamente");
}

// Reads the current group first, then makes all the writes in one transaction. Both modes add a
// group row and four parameter rows under new numbers, so the parameter rows of the earlier group
// are not the ones written to. A failure of the first read returns false with `rechazados` left
// empty.
bool TF_SETUP_RES_Param::Graba(const std::map<const ui::TEdit*, std::string>& valor,
                               std::vector<std::string>& rechazados)
{
    const bool nuevo = VienedeInsert;
    const std::string mes = rtl::Trim(E_MES->Text.get());
    const std::string anno = rtl::Trim(E_ANNO->Text.get());
    std::vector<std::string> grupo;  // the current valid group's row
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line respuesta;
        Call_Query(nuevo ? "Q_Sel_Version" : "Q_Sel_GrValid", Params1, respuesta);
        // The two queries lay out their columns differently. Column 0 is the group id in both, but
        // the parameter group is in column 2 of "Q_Sel_Version" and in column 3 of
        // "Q_Sel_GrValid", where columns 1 and 2 hold month and year.
        for (int c = 0; c < 6; ++c) grupo.push_back(rtl::Trim(respuesta[0][c]));
    } catch (const std::exception&) {
        return false;
    }

    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        // New numbers are the ones read plus one: with group "41" and parameter group "17", the
        // rows inserted below carry 42 and 18.
        const int g = rtl::StrToInt(grupo[0]);
        const int p = rtl::StrToInt(nuevo ? grupo[2] : grupo[3]);
        const std::string fecha = rtl::FormatDateTime("dd/mm/yyyy", NOWSYS());
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        if (nuevo) {
            Params1[0] = {"ID_GRUPOS_VALIDOS", std::to_string(g + 1)};
            Params1[1] = {"MES", mes};
            Params1[2] = {"ANNO", anno};
            Params1[3] = {"ID_GRUPO_PARAM", std::to_string(p + 1)};
            Params1[4] = {"ID_VIGENTE", "S"};
            Params1[5] = {"ID_USUARIOACTUALIZ", std::to_string(UsuarioConectado)};
            Params1[6] = {"FECHA_ACTUALIZ", fecha};
            Params1[7] = {"VERSION", "1"};
            t.Insert("Q_Ins_GRUPOS_VALIDOS", Params1);
            // The array is used again for another statement, so it is initialised anew to keep the
            // entries of the insert out of the update.
            Inicializa_Params(Params1);
            Params1[0] = {"ID_GRUPOS_VALIDOS", std::to_string(g)};
            t.Update("Q_Upd_GrValid", Params1);
        } else {
            Params1[0] = {"ID_GRUPOS_VALIDOS", std::to_string(g)};
            t.Update("Q_Upd_GrValid", Params1);
            Inicializa_Params(Params1);
            Params1[0] = {"ID_GRUPOS_VALIDOS", std::to_string(g + 1)};
            // A correction keeps its month, so the period is copied from the group row read above
            // and not taken from the edits.
            Params1[1] = {"PERIODO_MES", grupo[1]};
            Params1[2] = {"PERIODO_ANNO", grupo[2]};
            Params1[3] = {"ID_GRUPO_PARAM", std::to_string(p + 1)};
            Params1[4] = {"ID_VIGENTE", "S"};
            Params1[5] = {"ID_USUARIOACTUALIZ", grupo[5]};
            Params1[6] = {"FECHA_ACTUALIZ", fecha};
            Params1[7] = {"VERSION", std::to_string(p + 1)};
            t.Insert("Q_Ins_GrValid", Params1);
        }
        // Four codes are written from three columns of the form: both dollar codes take their
        // rates from the same three edits.
        const TColumna columnas[] = {{"TMS/.", Tasa_Merc_Jub_VAC, Tasa_Merc_Inv_VAC, Tasa_Merc_Sob_VAC},
                                     {"TMUS$Aj.", Tasa_Merc_Jub_Dol, Tasa_Merc_Inv_Dol, Tasa_Merc_Sob_Dol},
                                     {"TMUS$", Tasa_Merc_Jub_Dol, Tasa_Merc_Inv_Dol, Tasa_Merc_Sob_Dol},
                                     {"TMS/.Aj.", Tasa_Merc_Jub_PEN, Tasa_Merc_Inv_PEN, Tasa_Merc_Sob_PEN}};
        // The loop goes on after a refused insert, so one attempt collects the refused fields of
        // all four currency rows.
        for (const TColumna& columna : columnas) {
            Inicializa_Params(Params1);
            // This number must equal the ID_GRUPO_PARAM of the group row inserted above, as it
            // ties the parameter rows to that group.
            Params1[0] = {"ID_GRUPO_PARAM", std::to_string(p + 1)};
            Params1[1] = {"ID_MONEDA", columna.moneda};
            Params1[2] = {"GASTO_SEPELIO", valor.at(CE_GastosSep)};
            Params1[3] = {"FORM_CALC_RES", "RES_SBS"};
            Params1[4] = {"PM_SBS", "0"};
            Params1[5] = {"TASA_AJUSTE", valor.at(CE_Tas_Aj)};
            Params1[6] = {"EDADLIMITEHIJOS", valor.at(CE_LimiteHijo_1)};
            Params1[7] = {"TASA_JUB", valor.at(columna.jub)};
            Params1[8] = {"TASA_INV", valor.at(columna.inv)};
            Params1[9] = {"TASA_SOB", valor.at(columna.sob)};
            // A value the server's rules refuse is named by the field it came from.
            if (!t.Insert("Q_Ins_Param_RES", Params1)) {
                const TEtiquetasCampos etiquetas = {
                    {"GASTO_SEPELIO", NombreCampo(CE_GastosSep)}, {"TASA_AJUSTE", NombreCampo(CE_Tas_Aj)},
                    {"EDADLIMITEHIJOS", NombreCampo(CE_LimiteHijo_1)}, {"TASA_JUB", NombreCampo(columna.jub)},
                    {"TASA_INV", NombreCampo(columna.inv)}, {"TASA_SOB", NombreCampo(columna.sob)}};
                // Only the latest refusal is translated, because the labels depend on the column
                // in hand: TASA_JUB means a different edit for each basis. The search prevents
                // repeats, so a funeral expense refused in all four rows is named once.
                for (const std::string& campo : CamposRechazados({t.rechazos().back()}, etiquetas))
                    if (std::find(rechazados.begin(), rechazados.end(), campo) == rechazados.end())
                        rechazados.push_back(campo);
            }
        }
    });
    // Covers a failure for which the loop named no field, for example in one of the group
    // statements. There is no edit to point to, so no labels are passed.
    if (!resultado.exito && rechazados.empty()) rechazados = CamposRechazados(resultado.rechazos, {});
    return resultado.exito;
}

void TF_SETUP_RES_Param::SB_SalirClick()
{
    Close();
}
