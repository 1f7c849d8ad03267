// The life-annuity parameter screen: its controls, their options and the
// two layouts (old up to November 2018, new from December 2018).
#include "SETUP_Param_RRVV.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "ui/FieldRule.h"
#include "ui/StatusBar.h"

// Builds the widget tree in the constructor, group by group and page by page, then declares the
// number rules, wires the handlers, arranges the blocks and ends with FormCreate, which heads the
// grids and clears the mode and change flags. The member pointers hold no value until the create
// methods have run, so whatever reads them must come later. DisenoDelPeriodo switches layouts by
// showing or hiding controls that stay in existence, so a switch keeps their contents. The
// namespace variables carry the mode, the period and the change flags between the units of the
// form.
TF_SETUP_Param_RRVV* F_SETUP_Param_RRVV = nullptr;

namespace SETUP_Param_RRVV {
// These variables live at namespace scope, not in the form: they outlast a destroyed form and keep
// what it left there. That is why FormCreate has to reset the mode and the flags.
std::vector<int> Resultado_Anno;
std::vector<int> Resultado_Mes;
std::vector<int> Resultado_VersionParam;
std::vector<TMoneda> Monedas_NO_Cotiza;
int Total_NoCotiza = 0;
int ConsEdit = 0;
// FormCreate clears the six flags together; a new block flag has to join that assignment too, or a
// reopened screen could start with it still set.
bool GrabarRI = false, GrabarCPK = false, GrabarAFP = false, GrabarParam = false, GrabarInflacion = false,
     GrabarNoCotiza = false;
int Anno_Grabar = 0, Mes_Grabar = 0;
std::string NombreMes;
std::string ReporteViene;
}  // namespace SETUP_Param_RRVV

using namespace SETUP_Param_RRVV;

namespace {

// What a placeholder of the single-value table always shows.
const char* const Relleno = "         -";

// The parent owns the grid through Qt, so nothing here deletes it. A later addTab or addWidget may
// move it under another widget, which then becomes the owner.
ui::TStringGrid* grilla(QWidget* parent, const char* nombre)
{
    auto* g = new ui::TStringGrid(parent);
    g->setObjectName(nombre);
    return g;
}

// Items are appended in the order given, so an item's index is its place in the list: reordering a
// list changes what each index means. The period and currency selectors pass no list and start
// empty.
ui::TComboBox* selector(QWidget* parent, const char* nombre, std::initializer_list<const char*> items = {})
{
    auto* c = new ui::TComboBox(parent);
    c->setObjectName(nombre);
    c->OnKeyPress = BloqueaTeclas;
    for (const char* item : items) c->Items.Add(item);
    return c;
}

QPushButton* boton(QWidget* parent, const char* nombre, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), parent);
    b->setObjectName(nombre);
    return b;
}

QLabel* etiqueta(QWidget* parent, const char* texto)
{
    return new QLabel(QString::fromUtf8(texto), parent);
}

}  // namespace

// The order matters: create the controls, declare and connect them, place them in layouts, then
// call FormCreate. Each stage dereferences pointers that the stages before it set.
TF_SETUP_Param_RRVV::TF_SETUP_Param_RRVV(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Param_RRVV");
    Panel1 = PanelTitulo("Set-Up de Parámetros RRVV", this, TEstiloTitulo::Relieve);
    GB1 = createCriterios();

    BB_Consultar = boton(this, "BB_Consultar", "Consultar");
    BB_Editar = boton(this, "BB_Editar", "Editar");
    BB_Grabar = boton(this, "BB_Grabar", "Grabar");
    BB_Manual = boton(this, "BB_Manual", "Insert. Mes");
    BB_Imprimir = boton(this, "BB_Imprimir", "Detalle");
    GB_Excel = new QGroupBox(" Excel ", this);
    GB_Excel->setObjectName("GB_Excel");
    BB_Descargar = boton(GB_Excel, "BB_Descargar", "Descargar");
    BB_Actualizar = boton(GB_Excel, "BB_Actualizar", "Actualizar");
    // The two workbook buttons are children of the group box, so the command row below places them
    // as one widget, GB_Excel, while Comandos still lists them one by one.
    auto* excel = new QHBoxLayout(GB_Excel);
    excel->addWidget(BB_Descargar);
    excel->addWidget(BB_Actualizar);
    SB_Salir = boton(this, "SB_Salir", "Salir");
    SB_Salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SBar1_Status = new ui::TStatusBar("SBar1_Status", 50, this);

    // Makes the display-only edits of the update data. They differ from those of valor() in
    // keeping the default alignment and in starting as children of the form; the layout of the
    // datos box further down takes them over.
    auto lectura = [this](const char* nombre) {
        auto* e = new ui::TEdit(this);
        e->setObjectName(nombre);
        e->ReadOnly = true;
        return e;
    };
    TE_Usuario = lectura("TE_Usuario");
    TE_Fecha = lectura("TE_Fecha");
    TE_ModalidadTrabajo = lectura("TE_ModalidadTrabajo");

    // These three calls fill the pointers of the single-value edits, the nine of the "Tasas Prom"
    // page included, so all three must come before DeclaraValores and the connections that follow.
    GB4 = createValoresMoneda();
    GB5 = createValoresGenerales();
    PageControl2 = createPaginas();

    DeclaraValores();
    // The click rule of the single values.
    for (ui::TEdit* e : ValoresEditables()) {
        // Two triggers lead to the same handler: a click and typing. textEdited fires for the
        // user's keystrokes and not for text set by the program, so a load that writes the edit
        // does not pass through this connection.
        ui::ConnectFieldRule(e, {ui::FieldEvent::Click}, [this] { CE_TM_SolesClick(); });
        connect(e, &QLineEdit::textEdited, this, &TF_SETUP_Param_RRVV::CE_TM_SolesClick);
    }
    ui::ConnectFieldRule(RXDBLK_FormaCalc, {ui::FieldEvent::Click}, [this] { CE_TM_SolesClick(); });
    connect(RXDBLK_FormaCalc, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_RRVV::CE_TM_SolesClick);
    for (ui::TComboBox* c : {CB_CalculoReservas, CB_CalculoTasaCosto})
        connect(c, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_RRVV::CB_CalculoReservasClick);
    // The radio group has its own handler, apart from those of the edits and the selectors.
    connect(TR_EERR, &ui::TRadioGroup::OnClick, this, &TF_SETUP_Param_RRVV::TR_EERRClick);

    // The form sees the keys first: Enter moves to the next control.
    EnterSiguienteControl(this);
    // A period pick, "Consultar" and "Editar" read other values: typed ones
    // are dropped only when the user agrees.
    for (ui::TComboBox* selector : {RXDBLK_Anno, RXDBLK_Mes, RXDBLK_Version}) DiscardsTyped(selector);
    connect(RXDBLK_Anno, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_RRVV::RXDBLK_AnnoChange);
    connect(RXDBLK_Mes, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_RRVV::RXDBLK_MesChange);
    connect(RXDBLK_Version, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_RRVV::RXDBLK_VersionChange);
    // These two buttons go through ConnectDiscarding instead of a plain connect because their
    // commands replace the values on screen. The save, connected just below, must not drop typed
    // values and so is connected directly.
    ConnectDiscarding(BB_Consultar, [this] { BB_ConsultarClick(); });
    ConnectDiscarding(BB_Editar, [this] { BB_EditarClick(); });
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_GrabarClick);
    connect(BB_Manual, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_ManualClick);
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_ImprimirClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_DescargarClick);
    connect(BB_Actualizar, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_ActualizarClick);
    connect(RX_Monedas, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_RRVV::RX_MonedasChange);
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_AgregarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::BB_EliminarClick);
    connect(SG_NoCotiza, &ui::TStringGrid::OnMouseUp, this, &TF_SETUP_Param_RRVV::SG_NoCotizaMouseUp);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Param_RRVV::SB_SalirClick);

    auto* datos = new QGroupBox(this);
    // The edits were created with the form as parent; adding them to this layout makes them
    // children of the datos box.
    DisponeCampos(new QGridLayout(datos), {{"Usuario Actualizo Parametros", TE_Usuario},
                                           {"Fecha de Actualizacion", TE_Fecha},
                                           {"Modalidad de Trabajo", TE_ModalidadTrabajo}});
    auto* comandos = new QHBoxLayout;
    // The casts give the braced list a single element type; with mixed pointer types the compiler
    // could not deduce one for the loop.
    for (QWidget* w : {static_cast<QWidget*>(BB_Consultar), static_cast<QWidget*>(BB_Editar),
                       static_cast<QWidget*>(BB_Grabar), static_cast<QWidget*>(BB_Manual),
                       static_cast<QWidget*>(BB_Imprimir), static_cast<QWidget*>(GB_Excel)})
        comandos->addWidget(w);
    // The stretch takes the spare width, which keeps the exit button at the right end, away from
    // the commands.
    comandos->addStretch();
    comandos->addWidget(SB_Salir);

    // This column has no parent yet; addLayout below hands it to the form's main layout, which
    // then owns it.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(GB1);
    izquierda->addWidget(datos);
    izquierda->addWidget(GB4);
    izquierda->addWidget(GB5);
    izquierda->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addLayout(comandos, 1, 0, 1, 2);
    layout->addLayout(izquierda, 2, 0);
    layout->addWidget(PageControl2, 2, 1);
    layout->addWidget(SBar1_Status, 3, 0, 1, 2);
    // The form keeps exactly the size its contents ask for and the user cannot resize it. When a
    // layout switch hides or shows controls, the window follows by itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Parametros");
    // Called last because it works on the grids, the buttons and the selector labels. FormCreate
    // is virtual, but during construction the call reaches this class's version even if a derived
    // class overrides it.
    FormCreate();
}

// Registers a label and a numeric kind for 40 edits. The tables copy the pointer values, so the
// create methods must have run before. Three of these edits, CE_TM_DolaresNom, CE_PM_SBS and
// TE_DescuentoSalud, are declared here but are not in ValoresEditables.
void TF_SETUP_Param_RRVV::DeclaraValores()
{
    // Rates and percentages from 0 to 100, amounts from 0, both with the
    // decimals the screen shows; the age limit in whole years. None of them
    // may be negative.
    const TTipoNumero tasa = TTipoNumero::Decimal(2, 0, 100);
    const TTipoNumero monto = TTipoNumero::Decimal(2, 0, 999999999.99);
    // For an edit of the currency table the label joins the row title and the column heading,
    // since neither identifies it alone: CE_TD_USD sits in row "Tasa de Descuento" under "En USD"
    // and becomes "Tasa de Descuento En USD".
    const std::pair<ui::TEdit*, std::string> tasas[] = {
        {CE_TM_Soles, "TM Soles VAC"},
        {CE_TM_USD, "TM En USD"},
        {CE_TM_SolesNom, "TM Soles Ajust."},
        {CE_TM_DolaresNom, "TM USD Ajust."},
        {CE_TD_Soles, "Tasa de Descuento Soles VAC"},
        {CE_TD_USD, "Tasa de Descuento En USD"},
        {CE_TD_SolesNominales, "Tasa de Descuento Soles Ajust."},
        {CE_TasaAncla_Sol, "Tasa de Anclaje Soles VAC"},
        {CE_TasaAnc_USD, "Tasa de Anclaje En USD"},
        {CE_TasaAncla_SolNominales, "Tasa de Anclaje Soles Ajust."},
        {CE_TasaAnc_USDAjust, "Tasa de Anclaje USD Ajust."},
        {CE_Tasaajuste_Sol, "Tasa de Ajuste Soles Ajust."},
        {CE_Tasaajuste_Dol, "Tasa de Ajuste USD Ajust."},
        {CE_Tasa_PGar_Svac, "Tasa Des. P. Garant. Soles VAC"},
        {CE_Tasa_PGar_USD, "Tasa Des. P. Garant. En USD"},
        {CE_Tasa_PGar_SAj, "Tasa Des. P. Garant. Soles Ajust."},
        {CE_Tasa_PGar_USDAj, "Tasa Des. P. Garant. USD Ajust."},
        {CE_PorcAprec, "% Apreciación Anual"},
        {CE_Impuesto, "% Impuesto"},
        {TE_DescuentoSalud, "Porcent. Retiro Salud"},
        {Tasa_Merc_Jub_VAC, "Tasas Prom Jubilacion Soles VAC"},
        {Tasa_Merc_Jub_Dol, "Tasas Prom Jubilacion En USD"},
        {Tasa_Merc_Jub_PEN, "Tasas Prom Jubilacion Soles Ajust."},
        {Tasa_Merc_Inv_VAC, "Tasas Prom Invalidez Soles VAC"},
        {Tasa_Merc_Inv_Dol, "Tasas Prom Invalidez En USD"},
        {Tasa_Merc_Inv_PEN, "Tasas Prom Invalidez Soles Ajust."},
        {Tasa_Merc_Sob_VAC, "Tasas Prom Sobrevivencia Soles VAC"},
        {Tasa_Merc_Sob_Dol, "Tasas Prom Sobrevivencia En USD"},
        {Tasa_Merc_Sob_PEN, "Tasas Prom Sobrevivencia Soles Ajust."},
    };
    for (const auto& [edit, nombre] : tasas) DeclaraNumero(edit, nombre, tasa);
    const std::pair<ui::TEdit*, std::string> montos[] = {
        {CE_PM_Soles, "Pensión Mínima Cia. Soles VAC"},
        {CE_PM_USD, "Pensión Mínima Cia. En USD"},
        {CE_PM_SolesAjustados, "Pensión Mínima Cia. Soles Ajust."},
        {CE_PM_USDAjustados, "Pensión Mínima Cia. USD Ajust."},
        {CE_PM_SBS, "Pensión Mínima SBS"},
        {CE_GastosSep, "Gastos Sepelio (S/.)"},
        {CE_GastoMant, "Gasto Mantención Anual (S/.)"},
        {CE_CICMinimo, "CIC Minimo para Cotizar (S/.)"},
        {CE_FactorRP, "Factor Ajuste Retiro Prog."},
    };
    for (const auto& [edit, nombre] : montos) DeclaraNumero(edit, nombre, monto);
    // Declared on its own because it takes six decimals where the other percentages take two:
    // 0.123456 fits this kind and would not fit the shared one.
    DeclaraNumero(CE_GastoContrib, "% Gasto de Contribución", TTipoNumero::Decimal(6, 0, 100));
    // The only whole-number kind of the form, limited to 0 to 120.
    DeclaraNumero(CE_LimiteHijo_1, "Limite Edad Hijos (años)", TTipoNumero::Entero(0, 120));
}

// Holds two alternatives in one box: the three selectors with their labels, and LB10, the caption
// for a month being created. MuestraSelectores decides which of them is visible.
QGroupBox* TF_SETUP_Param_RRVV::createCriterios()
{
    auto* grupo = new QGroupBox(" Criterios de Busqueda ", this);
    grupo->setObjectName("GB1");
    LB1 = etiqueta(grupo, "Año");
    RXDBLK_Anno = selector(grupo, "RXDBLK_Anno");
    LB2 = etiqueta(grupo, "Mes");
    RXDBLK_Mes = selector(grupo, "RXDBLK_Mes");
    LB3 = etiqueta(grupo, "Version");
    RXDBLK_Version = selector(grupo, "RXDBLK_Version");
    LB10 = etiqueta(grupo, "Creando Mes de : ");
    LB10->setObjectName("LB10");
    RXDBLK_Version->setMinimumContentsLength(18);

    auto* layout = new QGridLayout(grupo);
    // The last two arguments are the starting row and the label and control pairs per row. Three
    // pairs fill six columns, which is why LB10 spans six columns in the row below.
    DisponeCampos(layout, {{LB1, RXDBLK_Anno}, {LB2, RXDBLK_Mes}, {LB3, RXDBLK_Version}}, 0, 3);
    layout->addWidget(LB10, 1, 0, 1, 6);
    return grupo;
}

// Creates a single-value edit; Valor, with a capital, looks one up later by the name given here,
// so names must be unique within the form. The edit starts read-only and stays so until another
// part of the form unlocks it.
ui::TEdit* TF_SETUP_Param_RRVV::valor(QWidget* parent, const char* nombre)
{
    auto* e = new ui::TEdit(parent);
    e->setObjectName(nombre);
    e->setAlignment(Qt::AlignRight);
    e->ReadOnly = true;
    return e;
}

// Creates the edits first and places them afterwards from a table of rows. Only the labels that a
// layout switch or other code must reach are members; the remaining row titles are created inside
// the table and belong to the group box.
QGroupBox* TF_SETUP_Param_RRVV::createValoresMoneda()
{
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName("GB4");
    // Fills a cell where a row has no value for that currency. These edits have no object name and
    // no member, so Valor cannot find them by name, and neither DeclaraValores nor
    // ValoresEditables includes them.
    auto relleno = [grupo] {
        auto* e = new ui::TEdit(grupo);
        e->Text = Relleno;
        e->ReadOnly = true;
        return e;
    };
    LB_SolesVAC = etiqueta(grupo, "Soles VAC");
    LB_EnUSD = etiqueta(grupo, "En USD");
    LB_SolesAjust = etiqueta(grupo, "Soles Ajust.");
    LB_USDAjust = etiqueta(grupo, "USD Ajust.");
    LB_TM = etiqueta(grupo, "TM :");
    CE_TM_Soles = valor(grupo, "CE_TM_Soles");
    CE_TM_USD = valor(grupo, "CE_TM_USD");
    CE_TM_SolesNom = valor(grupo, "CE_TM_SolesNom");
    CE_TM_DolaresNom = valor(grupo, "CE_TM_DolaresNom");
    CE_TD_Soles = valor(grupo, "CE_TD_Soles");
    CE_TD_USD = valor(grupo, "CE_TD_USD");
    CE_TD_SolesNominales = valor(grupo, "CE_TD_SolesNominales");
    CE_PM_Soles = valor(grupo, "CE_PM_Soles");
    CE_PM_USD = valor(grupo, "CE_PM_USD");
    CE_PM_SolesAjustados = valor(grupo, "CE_PM_SolesAjustados");
    CE_PM_USDAjustados = valor(grupo, "CE_PM_USDAjustados");
    CE_PM_SBS = valor(grupo, "CE_PM_SBS");
    LB_TasaAncla = etiqueta(grupo, "Tasa de Anclaje :");
    CE_TasaAncla_Sol = valor(grupo, "CE_TasaAncla_Sol");
    CE_TasaAnc_USD = valor(grupo, "CE_TasaAnc_USD");
    CE_TasaAncla_SolNominales = valor(grupo, "CE_TasaAncla_SolNominales");
    CE_TasaAnc_USDAjust = valor(grupo, "CE_TasaAnc_USDAjust");
    CE_Tasaajuste_Sol = valor(grupo, "CE_Tasaajuste_Sol");
    CE_Tasaajuste_Dol = valor(grupo, "CE_Tasaajuste_Dol");
    CE_Tasa_PGar_Svac = valor(grupo, "CE_Tasa_PGar_Svac");
    CE_Tasa_PGar_USD = valor(grupo, "CE_Tasa_PGar_USD");
    CE_Tasa_PGar_SAj = valor(grupo, "CE_Tasa_PGar_SAj");
    CE_Tasa_PGar_USDAj = valor(grupo, "CE_Tasa_PGar_USDAj");
    CE_LimiteHijo_1 = valor(grupo, "CE_LimiteHijo_1");
    CE_FactorRP = valor(grupo, "CE_FactorRP");
    TE_DescuentoSalud = valor(grupo, "TE_DescuentoSalud");

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(LB_SolesVAC, 0, 1);
    layout->addWidget(LB_EnUSD, 0, 2);
    layout->addWidget(LB_SolesAjust, 0, 3);
    layout->addWidget(LB_USDAjust, 0, 4);
    // One table row: its title and four cells in the order of the headings above, Soles VAC, En
    // USD, Soles Ajust. and USD Ajust. A cell in the wrong position would show its value under
    // another currency.
    struct Fila {
        QLabel* etiqueta;
        QWidget* celdas[4];
    };
    const Fila filas[] = {
        {LB_TM, {CE_TM_Soles, CE_TM_USD, CE_TM_SolesNom, CE_TM_DolaresNom}},
        {etiqueta(grupo, "Tasa de Descuento :"), {CE_TD_Soles, CE_TD_USD, CE_TD_SolesNominales, relleno()}},
        {etiqueta(grupo, "Pensión Mínima Cia.:"),
         {CE_PM_Soles, CE_PM_USD, CE_PM_SolesAjustados, CE_PM_USDAjustados}},
        {etiqueta(grupo, "Pensión Mínima SBS:"), {CE_PM_SBS, relleno(), relleno(), relleno()}},
        {LB_TasaAncla, {CE_TasaAncla_Sol, CE_TasaAnc_USD, CE_TasaAncla_SolNominales, CE_TasaAnc_USDAjust}},
        {etiqueta(grupo, "Tasa de Ajuste :"), {relleno(), relleno(), CE_Tasaajuste_Sol, CE_Tasaajuste_Dol}},
        {etiqueta(grupo, "Tasa Des. P. Garant."),
         {CE_Tasa_PGar_Svac, CE_Tasa_PGar_USD, CE_Tasa_PGar_SAj, CE_Tasa_PGar_USDAj}},
    };
    int fila = 1;
    for (const Fila& f : filas) {
        layout->addWidget(f.etiqueta, fila, 0);
        // Column 0 belongs to the title, so cell c goes to column c + 1: CE_TM_SolesNom is cell 2
        // and lands in column 3, under "Soles Ajust.".
        for (int c = 0; c < 4; ++c) layout->addWidget(f.celdas[c], fila, c + 1);
        ++fila;
    }
    // The seven table rows leave fila at 8, so the age limit goes there; DisponeCampos answers the
    // row at which the next fields continue.
    fila = DisponeCampos(layout, {{"Limite Edad Hijos (años)", CE_LimiteHijo_1}}, fila);
    auto* factor = etiqueta(grupo, "Factor Ajuste Retiro Prog. ");
    auto* salud = etiqueta(grupo, "Porcent. Retiro Salud");
    DisponeCampos(layout, {{factor, CE_FactorRP}, {salud, TE_DescuentoSalud}}, fila, 2);
    // These two values stay off the screen in both layouts, since SoloDisenoAntiguo does not list
    // them and so neither layout shows them again. The edits still exist under their names, so
    // code can read and write them like the visible ones.
    for (QWidget* oculto : {static_cast<QWidget*>(factor), static_cast<QWidget*>(CE_FactorRP),
                            static_cast<QWidget*>(salud), static_cast<QWidget*>(TE_DescuentoSalud)})
        oculto->hide();
    return grupo;
}

// Most captions are passed as plain text. LB_CalculoTasaCosto is a member because the new layout
// has to hide it together with its selector.
QGroupBox* TF_SETUP_Param_RRVV::createValoresGenerales()
{
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName("GB5");
    CE_GastosSep = valor(grupo, "CE_GastosSep");
    CE_PorcAprec = valor(grupo, "CE_PorcAprec");
    CE_GastoMant = valor(grupo, "CE_GastoMant");
    CE_GastoContrib = valor(grupo, "CE_GastoContrib");
    RXDBLK_FormaCalc = selector(grupo, "RXDBLK_FormaCalc", {"Actual FC1", "Normativa FC2"});
    CE_Impuesto = valor(grupo, "CE_Impuesto");
    CE_CICMinimo = valor(grupo, "CE_CICMinimo");
    CB_CalculoReservas = selector(grupo, "CB_CalculoReservas",
                                  {"Con Tablas SBS", "Con Tablas Cia.", "Max. entre Cia y SBS", "Híbrido",
                                   "Reserva con Gastos"});
    LB_CalculoTasaCosto = etiqueta(grupo, "Calculo Tasa de Costo ");
    CB_CalculoTasaCosto = selector(grupo, "CB_CalculoTasaCosto", {"Con Tablas SBS", "Con Tablas Cia."});

    // Nine fields at two per row make five rows, with the cost rate selector alone in the last
    // one. Hiding it in the new layout therefore leaves no gap beside another field.
    DisponeCampos(new QGridLayout(grupo), {{"Gastos Sepelio (S/.) ", CE_GastosSep},
                                           {"% Apreciación Anual ", CE_PorcAprec},
                                           {"Gasto Mantención Anual (S/.) ", CE_GastoMant},
                                           {"% Gasto de Contribución ", CE_GastoContrib},
                                           {"Forma de Cálculo ", RXDBLK_FormaCalc},
                                           {"% Impuesto  ", CE_Impuesto},
                                           {"CIC Minimo para Cotizar (S/.)  ", CE_CICMinimo},
                                           {"Forma Cálculo Reservas", CB_CalculoReservas},
                                           {LB_CalculoTasaCosto, CB_CalculoTasaCosto}},
                  0, 2);
    return grupo;
}

// Tab order is part of the contract: both layout methods rename the currencies page by its fixed
// index 2, so a page inserted before it would get the wrong caption. The "Tasas Prom" page is kept
// as a pointer and found through indexOf, so it can move freely.
QTabWidget* TF_SETUP_Param_RRVV::createPaginas()
{
    auto* paginas = new QTabWidget(this);
    paginas->setObjectName("PageControl2");
    paginas->addTab(createPaginaRentabilidad(), "Rentab. Inv. ");
    paginas->addTab(createPaginaAFP(), "Tasa AFP - Infl - Gasto Adm. - Libre Riesgo");
    paginas->addTab(createPaginaMonedas(), "Monedas No Cotiz - CPK ");
    paginas->addTab(createPaginaRentAFP(), "Rent. AFP ");
    paginas->addTab(createPaginaTributario(), "Tributario");
    TabTasasProm = createPaginaTasasProm();
    paginas->addTab(TabTasasProm, "Tasas Prom");
    return paginas;
}

// The page is created without a parent, as are the other pages; addTab in createPaginas gives it
// one. The three reserve grids share a tab control that is a member, while the one around the
// equity grid is local and owned by the page.
QWidget* TF_SETUP_Param_RRVV::createPaginaRentabilidad()
{
    auto* pagina = new QWidget;
    SG_RI = grilla(pagina, "SG_RI");
    SG_RI_MIN = grilla(pagina, "SG_RI_MIN");
    SG_RI_MAX = grilla(pagina, "SG_RI_MAX");
    SG_RI_Patrimonio = grilla(pagina, "SG_RI_Patrimonio");
    PageControl_RI = new QTabWidget(pagina);
    PageControl_RI->setObjectName("PageControl_RI");
    PageControl_RI->addTab(SG_RI, "Rentab. Esperada");
    PageControl_RI->addTab(SG_RI_MIN, "Rentab. Mínima");
    PageControl_RI->addTab(SG_RI_MAX, "Rentab. Máxima");
    auto* patrimonio = new QTabWidget(pagina);
    patrimonio->addTab(SG_RI_Patrimonio, "Rent. Patrimonio ");

    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(etiqueta(pagina, "Rent. Inversiones Reservas (%)"));
    layout->addWidget(PageControl_RI);
    layout->addWidget(etiqueta(pagina, "Rent. Inversiones Patrimonio en Soles Nominales (%)"));
    layout->addWidget(patrimonio);
    return pagina;
}

// Puts four grids side by side in three columns: the AFP grid over columns 0 and 1, with inflation
// and administrative expense below it, and the risk-free curve to their right.
QWidget* TF_SETUP_Param_RRVV::createPaginaAFP()
{
    auto* pagina = new QWidget;
    SG_AFP = grilla(pagina, "SG_AFP");
    SG_Inflacion = grilla(pagina, "SG_Inflacion");
    SG_GastoAdmin = grilla(pagina, "SG_GastoAdmin");
    SG_TASA_DESC = grilla(pagina, "SG_TASA_DESC");
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(etiqueta(pagina, "Tasa Renta Temporal por AFP (%)"), 0, 0, 1, 2);
    layout->addWidget(SG_AFP, 1, 0, 1, 2);
    layout->addWidget(etiqueta(pagina, "Inflación (%)"), 2, 0);
    layout->addWidget(etiqueta(pagina, "Vector G. Admin."), 2, 1);
    layout->addWidget(SG_Inflacion, 3, 0);
    layout->addWidget(SG_GastoAdmin, 3, 1);
    layout->addWidget(etiqueta(pagina, "Tasa Libre de Riesgo para Reservas"), 0, 2);
    // Spans rows 1 to 3, so the longest grid of the form, with 1333 rows, gets the full height
    // beside the other three.
    layout->addWidget(SG_TASA_DESC, 1, 2, 3, 1);
    return pagina;
}

// The currencies sit in their own group box, so hiding Label2 and SG_CPK for the new layout leaves
// that part of the page intact.
QWidget* TF_SETUP_Param_RRVV::createPaginaMonedas()
{
    auto* pagina = new QWidget;
    auto* monedas = new QGroupBox(pagina);
    SG_NoCotiza = grilla(monedas, "SG_NoCotiza");
    RX_Monedas = selector(monedas, "RX_Monedas");
    // The ampersand makes the next letter a shortcut: Alt+A adds and Alt+E removes.
    BB_Agregar = boton(monedas, "BB_Agregar", "&Agregar");
    BB_Eliminar = boton(monedas, "BB_Eliminar", "&Eliminar");
    auto* lm = new QGridLayout(monedas);
    lm->addWidget(etiqueta(monedas, "Monedas que no se cotizan"), 0, 0, 1, 2);
    lm->addWidget(SG_NoCotiza, 1, 0, 1, 2);
    lm->addWidget(RX_Monedas, 2, 0, 1, 2);
    lm->addWidget(BB_Agregar, 3, 0);
    lm->addWidget(BB_Eliminar, 3, 1);

    Label2 = etiqueta(pagina, "CPK (%)");
    Label2->setObjectName("Label2");
    SG_CPK = grilla(pagina, "SG_CPK");
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(monedas, 0, 0, 2, 1);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(SG_CPK, 1, 1);
    return pagina;
}

QWidget* TF_SETUP_Param_RRVV::createPaginaRentAFP()
{
    auto* pagina = new QWidget;
    SG_Rentabilidad_AFP = grilla(pagina, "SG_Rentabilidad_AFP");
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(etiqueta(pagina, "Rentabilidad AFP (%)"));
    layout->addWidget(SG_Rentabilidad_AFP);
    return pagina;
}

QWidget* TF_SETUP_Param_RRVV::createPaginaTributario()
{
    auto* pagina = new QWidget;
    SG_Escudo = grilla(pagina, "SG_Escudo");
    TR_EERR = new ui::TRadioGroup(" Calculo Estado Resultados ", pagina);
    TR_EERR->setObjectName("TR_EERR");
    // The position in this list is the index of the choice, so a new way of calculating belongs at
    // the end if the existing indexes are to keep their meaning.
    for (const char* item : {"Anual Antiguo", "Mensual Forma Calculo Zendora", "Anual Nuevo", "Mensual Nuevo"})
        TR_EERR->Items.Add(item);
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(etiqueta(pagina, "Vector Escudo Tributario (%) "), 0, 0);
    layout->addWidget(SG_Escudo, 1, 0);
    layout->addWidget(TR_EERR, 1, 1, Qt::AlignTop);
    return pagina;
}

// Builds a table of three benefit types by three currencies. DisenoAntiguo hides this page as a
// whole, so its edits need no entry in SoloDisenoAntiguo.
QWidget* TF_SETUP_Param_RRVV::createPaginaTasasProm()
{
    auto* pagina = new QWidget;
    Tasa_Merc_Jub_VAC = valor(pagina, "Tasa_Merc_Jub_VAC");
    Tasa_Merc_Jub_Dol = valor(pagina, "Tasa_Merc_Jub_Dol");
    Tasa_Merc_Jub_PEN = valor(pagina, "Tasa_Merc_Jub_PEN");
    Tasa_Merc_Inv_VAC = valor(pagina, "Tasa_Merc_Inv_VAC");
    Tasa_Merc_Inv_Dol = valor(pagina, "Tasa_Merc_Inv_Dol");
    Tasa_Merc_Inv_PEN = valor(pagina, "Tasa_Merc_Inv_PEN");
    Tasa_Merc_Sob_VAC = valor(pagina, "Tasa_Merc_Sob_VAC");
    Tasa_Merc_Sob_Dol = valor(pagina, "Tasa_Merc_Sob_Dol");
    Tasa_Merc_Sob_PEN = valor(pagina, "Tasa_Merc_Sob_PEN");
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(etiqueta(pagina, "Soles VAC"), 0, 1);
    layout->addWidget(etiqueta(pagina, "En USD"), 0, 2);
    layout->addWidget(etiqueta(pagina, "Soles Ajust."), 0, 3);
    // Each array follows the headings above: Soles VAC, USD, Soles Ajust. The loop puts entry c in
    // column c + 1, after the row title.
    const std::pair<const char*, std::array<ui::TEdit*, 3>> filas[] = {
        {"Jubilacion", {Tasa_Merc_Jub_VAC, Tasa_Merc_Jub_Dol, Tasa_Merc_Jub_PEN}},
        {"Invalidez", {Tasa_Merc_Inv_VAC, Tasa_Merc_Inv_Dol, Tasa_Merc_Inv_PEN}},
        {"Sobrevivencia", {Tasa_Merc_Sob_VAC, Tasa_Merc_Sob_Dol, Tasa_Merc_Sob_PEN}},
    };
    int fila = 1;
    for (const auto& [titulo, edits] : filas) {
        layout->addWidget(etiqueta(pagina, titulo), fila, 0);
        for (int c = 0; c < 3; ++c) layout->addWidget(edits[c], fila, c + 1);
        ++fila;
    }
    // After three rows fila is 4, an empty row; giving it the stretch sends the spare height there
    // and keeps the table at the top of the page.
    layout->setRowStretch(fila, 1);
    return pagina;
}

// Brings the form to its starting state: grids headed and sized, no mode, no pending change, and
// the selectors visible instead of the caption. Saving and the detail workbook start disabled, as
// no version is on screen yet.
void TF_SETUP_Param_RRVV::FormCreate()
{
    CrearTitulosGrillaRI();
    CrearTitulosGrillaCPK();
    CrearTitulosGrillaAFP();
    ConsEdit = 0;
    // A screen just opened has changed nothing.
    GrabarRI = GrabarCPK = GrabarAFP = GrabarParam = GrabarInflacion = GrabarNoCotiza = false;
    BB_Grabar->setEnabled(false);
    BB_Imprimir->setEnabled(false);
    MuestraSelectores(true);
}

// Heads the four yearly return grids and the monthly risk-free curve. Columns count from 0 with
// the untitled first one included, so "Soles VAC" is column 2; inserting a column shifts the index
// of those after it.
void TF_SETUP_Param_RRVV::CrearTitulosGrillaRI()
{
    for (ui::TStringGrid* g : {SG_RI, SG_RI_MIN, SG_RI_MAX}) {
        PreparaGrilla(g, {{"", -1}, {"Año", 30}, {"Soles VAC", 80}, {"USD", 80}, {"Soles Nomin.", 80},
                          {"I", -1}, {"S", -1}, {"D", -1}, {"Soles Nomin.", -1}});
        // Row 0 holds the headings, so 61 rows leave 1 to 60 for sixty years.
        g->RowCount = 61;
    }
    PreparaGrilla(SG_RI_Patrimonio, {{"", -1}, {"Año", 30}, {"Mínima", 80}, {"Esperada", 80}, {"Máxima", 80},
                                     {"I", -1}, {"S", -1}, {"D", -1}, {"Soles Nomin.", -1}});
    SG_RI_Patrimonio->RowCount = 61;
    PreparaGrilla(SG_TASA_DESC, {{"", -1}, {"Mes", 30}, {"Soles VAC", 80}, {"USD", 80}, {"Soles Nomin.", 80}});
    // One heading row and 1332 months, which is 111 years of twelve.
    SG_TASA_DESC->RowCount = 1333;
}

// Besides the CPK grid this prepares inflation, administrative expense, the tax shield and the
// currencies not quoted. The counts include the heading row: 11 gives ten periods, 21 gives twenty
// years and 61 gives sixty.
void TF_SETUP_Param_RRVV::CrearTitulosGrillaCPK()
{
    PreparaGrilla(SG_CPK, {{"", -1}, {"Periodo", 50}, {"S/. VAC", 60}, {"USD", 60}, {"S/. Nom.", 60}, {"", -1},
                           {"", -1}});
    SG_CPK->RowCount = 11;
    PreparaGrilla(SG_Inflacion, {{"", -1}, {"Año", 30}, {"Inflacion", 60}, {"", -1}});
    SG_Inflacion->RowCount = 21;
    PreparaGrilla(SG_GastoAdmin, {{"", -1}, {"Año", 30}, {"Factor", 60}, {"", -1}});
    SG_GastoAdmin->RowCount = 21;
    PreparaGrilla(SG_Escudo, {{"", -1}, {"Año", 30}, {"Vector", 60}, {"", -1}});
    SG_Escudo->RowCount = 61;
    PreparaGrilla(SG_NoCotiza, {{"", 192}, {"", -1}});
    // This grid works as a plain list without headings, so its data starts at row 0 and all six
    // rows are usable, unlike the other grids, where row 0 is the heading.
    SG_NoCotiza->FixedRows = 0;
    SG_NoCotiza->RowCount = 6;
    SG_NoCotiza->setShowGrid(false);
}

void TF_SETUP_Param_RRVV::CrearTitulosGrillaAFP()
{
    PreparaGrilla(SG_AFP, {{"", -1}, {"AFP", 91}, {"Tasa R. Tmp.", 94}, {"I", -1}, {"S", -1}, {"U", -1}});
    SG_AFP->RowCount = 31;
    PreparaGrilla(SG_Rentabilidad_AFP, {{"", -1}, {"Año", 50}, {"AFP 1", 90}, {"AFP 2", 90}, {"AFP 3", 90}});
    SG_Rentabilidad_AFP->RowCount = 11;
    // Cells takes the column first and the row second. The year numbers 1 to 10 go in column 1
    // from row 1, since row 0 has the headings, and they end at the last of the 11 rows.
    for (int fila = 1; fila <= 10; ++fila) SG_Rentabilidad_AFP->Cells[1][fila] = std::to_string(fila);
}

// Hides the controls that belong to the old layout, offers the average rates page and drops "CPK"
// from the caption of the page that no longer shows it. Hidden edits keep their text.
void TF_SETUP_Param_RRVV::DisenoNuevo()
{
    for (QWidget* w : SoloDisenoAntiguo()) w->hide();
    PageControl2->setTabVisible(PageControl2->indexOf(TabTasasProm), true);
    PageControl2->setTabText(2, "Monedas No Cotiz");
}

// Reverses each step of DisenoNuevo. The two methods must stay mirror images: whatever one changes
// and the other does not would remain on screen after a switch of period.
void TF_SETUP_Param_RRVV::DisenoAntiguo()
{
    for (QWidget* w : SoloDisenoAntiguo()) w->show();
    LB_TasaAncla->setText("Tasa de Anclaje :");
    PageControl2->setTabVisible(PageControl2->indexOf(TabTasasProm), false);
    PageControl2->setTabText(2, "Monedas No Cotiz - CPK ");
}

// Both layout methods go through this one list, so a control added here is hidden in the new
// layout and shown in the old one without further code. A label must be listed along with its
// edits, or its title would stay behind alone.
std::vector<QWidget*> TF_SETUP_Param_RRVV::SoloDisenoAntiguo() const
{
    return {Label2,           SG_CPK,         LB_TM,          CE_TM_Soles,         CE_TM_USD,
            CE_TM_SolesNom,   CE_TM_DolaresNom, LB_CalculoTasaCosto, CB_CalculoTasaCosto, LB_TasaAncla,
            CE_TasaAncla_Sol, CE_TasaAnc_USD, CE_TasaAncla_SolNominales, CE_TasaAnc_USDAjust};
}

// Visibility of LB10 is the opposite of the selectors', so the box shows either the choice of a
// period or the caption of the month being created, not both.
void TF_SETUP_Param_RRVV::MuestraSelectores(bool muestra)
{
    for (QWidget* w : std::initializer_list<QWidget*>{LB1, LB2, LB3, RXDBLK_Anno, RXDBLK_Mes, RXDBLK_Version})
        w->setVisible(muestra);
    LB10->setVisible(!muestra);
}

// The key is year × 12 + month. November 2018 gives 2018 × 12 + 11 = 24227, below the cut, so the
// old layout applies; December 2018 gives 24228 and stays with the new one. Since DisenoAntiguo
// undoes all that DisenoNuevo sets, the result does not depend on the layout shown before.
void TF_SETUP_Param_RRVV::DisenoDelPeriodo(int anno, int mes)
{
    DisenoNuevo();
    if (anno * 12 + mes < PeriodoCorteCPK) DisenoAntiguo();
}

// Searches all descendants, so edits inside group boxes and tab pages are found too. The name must
// match exactly, case included; a name that belongs to another kind of control, such as a
// selector, also gives nullptr, so callers should check the result.
ui::TEdit* TF_SETUP_Param_RRVV::Valor(const std::string& nombre) const
{
    return findChild<ui::TEdit*>(QString::fromStdString(nombre));
}

// The constructor connects the change handler to the 37 edits listed here, so a new editable value
// must be added both here and in DeclaraValores. CE_FactorRP is included although it is hidden.
std::vector<ui::TEdit*> TF_SETUP_Param_RRVV::ValoresEditables() const
{
    return {CE_TM_Soles,       CE_TM_USD,          CE_TM_SolesNom,     CE_TD_Soles,
            CE_TD_USD,         CE_TD_SolesNominales, CE_PM_Soles,      CE_PM_USD,
            CE_PM_SolesAjustados, CE_PM_USDAjustados, CE_TasaAncla_Sol, CE_TasaAnc_USD,
            CE_TasaAncla_SolNominales, CE_TasaAnc_USDAjust, CE_Tasaajuste_Sol, CE_Tasaajuste_Dol,
            CE_Tasa_PGar_Svac, CE_Tasa_PGar_USD, CE_Tasa_PGar_SAj,  CE_Tasa_PGar_USDAj,
            CE_LimiteHijo_1,   CE_FactorRP,        CE_GastosSep,       CE_PorcAprec,
            CE_GastoMant,      CE_GastoContrib,    CE_Impuesto,        CE_CICMinimo,
            Tasa_Merc_Jub_VAC, Tasa_Merc_Jub_Dol,  Tasa_Merc_Jub_PEN,  Tasa_Merc_Inv_VAC,
            Tasa_Merc_Inv_Dol, Tasa_Merc_Inv_PEN,  Tasa_Merc_Sob_VAC,  Tasa_Merc_Sob_Dol,
            Tasa_Merc_Sob_PEN};
}

// Covers more than the buttons: the period selectors and the currency controls are here too, since
// each of them starts a handler of its own. GB_Excel is represented by its two buttons.
std::vector<QWidget*> TF_SETUP_Param_RRVV::Comandos() const
{
    return {BB_Consultar, BB_Editar, BB_Grabar, BB_Manual, BB_Imprimir, BB_Descargar, BB_Actualizar, SB_Salir,
            RXDBLK_Anno,  RXDBLK_Mes, RXDBLK_Version, BB_Agregar, BB_Eliminar, RX_Monedas};
}
