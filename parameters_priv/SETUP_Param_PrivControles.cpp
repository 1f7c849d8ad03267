// The controls of the private-annuity parameter screen and how they are laid
// out: the search group, the information group, the commands and the four
// pages of the parameter set.
#include "SETUP_Param_Priv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "COT_Rutinas.h"
#include "ui/FieldRule.h"

using namespace param_priv;

namespace {

// A read-only data grid: one header row, a fixed column 0 that is never
// shown (when `columnaFija`), 16-pixel rows, cells painted centred.
void PreparaGrillaDatos(ui::TStringGrid* grid, std::initializer_list<std::pair<const char*, int>> columnas, int filas,
                        bool columnaFija = true)
{
    // `columnas` decides the number of columns, and `filas` counts data rows only, so the header
    // adds one: three pairs and 20 years give a grid of 3 columns by 21 rows.
    grid->ColCount = static_cast<int>(columnas.size());
    grid->RowCount = filas + 1;
    grid->FixedRows = 1;
    // Without a fixed column the grid gets no row numbers either, because column 1 then carries
    // data. The caller still passes width -1 for column 0, which can hold a key the user does not
    // see; the discount-rate grid keeps its code there.
    grid->FixedCols = columnaFija ? 1 : 0;
    grid->DefaultRowHeight = 16;
    int c = 0;
    for (const auto& [cabecera, ancho] : columnas) {
        grid->Cells[c][0] = cabecera;
        grid->ColWidths[c] = ancho;
        ++c;
    }
    for (int r = 0; r <= filas; ++r) grid->RowHeights[r] = 16;
    // Column 1 of a year, month or period grid numbers its rows.
    if (columnaFija)
        for (int r = 1; r <= filas; ++r) grid->Cells[1][r] = std::to_string(r);
    grid->setCellPainter(DibujaCeldaCentrada);
}

QGroupBox* Grupo(const char* nombre, const char* titulo, QWidget* parent)
{
    auto* grupo = new QGroupBox(QString::fromUtf8(titulo), parent);
    grupo->setObjectName(nombre);
    return grupo;
}

// Stacks a caption over a control. Adding the control to this layout makes `caja` its parent,
// whatever widget it was created on, so caption and control move and show as one; a recursive
// findChild from the form still reaches it. Zero margins keep the box flush with its neighbours in
// the page.
QWidget* ConTitulo(const char* titulo, QWidget* control, QWidget* parent)
{
    auto* caja = new QWidget(parent);
    auto* layout = new QVBoxLayout(caja);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8(titulo), caja));
    layout->addWidget(control);
    return caja;
}

}  // namespace

// Builds the screen in an order the later steps depend on: the pages create the edits, the number
// table then finds them by object name, `editables_` copies their pointers, and the signals are
// connected last, so nothing done while building reaches the handlers connected here. A page
// created after the table loop would hold edits that the loop cannot find.
TF_SETUP_Param_Priv::TF_SETUP_Param_Priv(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Param_Priv");
    Panel1 = PanelTitulo("Set-Up Parametros", this, TEstiloTitulo::VerdeAzulado);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->addWidget(createBusqueda(), 1, 0);
    layout->addWidget(createInformacion(), 1, 1, 1, 2);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->addTab(createRentabilidades(), "Rentab. Inv. ");
    PageControl2->addTab(createOtros(), "Otros ");
    PageControl2->addTab(createGastos(), "Gasos - Inflacion");
    PageControl2->addTab(createTributario(), "Tributario");
    layout->addWidget(PageControl2, 2, 0, 1, 3);
    // Every number edit gets its kind from the one table the checks read.
    for (const param_priv::TCampoPriv& campo : param_priv::CamposPriv())
        DeclaraNumero(findChild<ui::TEdit*>(QString::fromStdString(campo.Control)), campo.Nombre, campo.Tipo);
    // The commands have a row of their own under the pages, so that they
    // stay in view when the pages scroll on a small screen.
    layout->addWidget(createComandos(), 3, 0, 1, 3, Qt::AlignRight);

    SBar1_Status = new ui::TStatusBar("SBar1_Status", 50, this);
    SBar1_Status->SetText(" ");
    layout->addWidget(SBar1_Status, 4, 0, 1, 3);
    // SetFixedSize holds the form at the size hint of its layout: the window follows its contents
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The list holds 19 edits and shares none with the read-only list in createOtros; an edit in
    // both would get two conflicting rules. CE_Dur is indexed from 0, so CE_Dur[0] is the edit
    // named CE_Dur_1. CE_TotalTramosNuevos is left out, as its read-only state is handled apart.
    editables_ = {CE_VigenciaOpcion, CE_VigenciaCotizacion, CE_Porcent_Prima, CE_PrimaConvergencia,
                  CE_Porcent_PrimaRecalculo, CE_Porcent_PrimaRecotiza, CE_Dur[0], CE_Dur[1], CE_Dur[2], CE_Dur[3],
                  CE_Dur[4], CE_Dur[5], CE_Dur[6], CE_Dur[7], CE_Dur[8], CE_Dur[9], CE_Meses_MontoRiesgo,
                  CE_GastoMant2, CE_GS_MAX};
    PermiteEdicion(false);

    // A period pick, "Consultar" and "Editar" read other values: typed ones
    // are dropped only when the user agrees.
    for (ui::TComboBox* selector : {RXDBLK_Anno, RXDBLK_Mes, RXDBLK_Version}) DiscardsTyped(selector);
    connect(RXDBLK_Anno, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_Priv::RXDBLK_AnnoChange);
    connect(RXDBLK_Mes, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_Priv::RXDBLK_MesChange);
    connect(RXDBLK_Version, &ui::TComboBox::OnChange, this, &TF_SETUP_Param_Priv::RXDBLK_VersionChange);
    ConnectDiscarding(BB_Consultar, [this] { BB_ConsultarClick(); });
    ConnectDiscarding(BB_Editar, [this] { BB_EditarClick(); });
    // Which returns the grids show is no value of the set.
    IgnoresTyping(RG_TipoRentabilidad);
    // These commands are connected straight to their handlers, not through ConnectDiscarding, so
    // the connection itself raises no question about typed values; "Grabar" in particular has to
    // find them in place.
    connect(BB_Manual, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::BB_ManualClick);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::BB_GrabarClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::BB_DescargarClick);
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::BB_ImprimirClick);
    connect(BB_Actualizar, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::BB_ActualizarClick);
    connect(BB_Modif_Tramos, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::BB_Modif_TramosClick);
    // One handler serves three events. A mouse click into the field can raise Enter and Click, and
    // leaving it raises Exit, so the handler can run several times in one visit and has to give
    // the same result when repeated.
    ui::ConnectFieldRule(CE_TotalTramosNuevos, {ui::FieldEvent::Click, ui::FieldEvent::Enter, ui::FieldEvent::Exit},
                         [this] { CE_TotalTramosNuevosClick(); });
    connect(RG_TipoRentabilidad, &ui::TRadioGroup::OnClick, this, &TF_SETUP_Param_Priv::RG_TipoRentabilidadClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Param_Priv::SB_SalirClick);

    setCaption("Set Up Parametros");
}

// Creates the edit on the form; the layout that takes it later gives it its final parent. The
// object name is a key, not decoration: the table of number fields and the tests look edits up by
// it, and findChild returns null for a name that does not match.
ui::TEdit* TF_SETUP_Param_Priv::edit(const char* nombre)
{
    auto* e = new ui::TEdit(this);
    e->setObjectName(nombre);
    return e;
}

QWidget* TF_SETUP_Param_Priv::createBusqueda()
{
    GB_Busqueda = Grupo("GB_Busqueda", " Criterios de Busqueda ", this);
    auto selector = [this](const char* nombre) {
        auto* s = new ui::TComboBox(this);
        s->setObjectName(nombre);
        s->OnKeyPress = BloqueaTeclas;
        return s;
    };
    RXDBLK_Anno = selector("RXDBLK_Anno");
    RXDBLK_Mes = selector("RXDBLK_Mes");
    RXDBLK_Version = selector("RXDBLK_Version");
    DisponeCampos(new QGridLayout(GB_Busqueda),
                  {{"Año", RXDBLK_Anno}, {"Mes", RXDBLK_Mes}, {"Version", RXDBLK_Version}});
    return GB_Busqueda;
}

QWidget* TF_SETUP_Param_Priv::createInformacion()
{
    auto* grupo = Grupo("GroupBox2", "", this);
    TE_Usuario = edit("TE_Usuario");
    TE_Fecha = edit("TE_Fecha");
    TE_ModalidadTrabajo = edit("TE_ModalidadTrabajo");
    for (ui::TEdit* e : {TE_Usuario, TE_Fecha, TE_ModalidadTrabajo}) SoloLectura(e);
    // setStyleSheet replaces the whole sheet of the widget, so a sheet set on this edit before
    // this line would be lost. palette(window) gives it the colour of the form around it, which
    // makes the red text read as a notice instead of an input.
    TE_ModalidadTrabajo->setStyleSheet("color: red; font-weight: bold; background-color: palette(window);");
    DisponeCampos(new QGridLayout(grupo), {{"Usuario Actualizo Parametros", TE_Usuario},
                                           {"Fecha de Actualizacion", TE_Fecha},
                                           {"Modalidad de Trabajo", TE_ModalidadTrabajo}});
    return grupo;
}

QWidget* TF_SETUP_Param_Priv::createComandos()
{
    auto* caja = new QWidget(this);
    auto* layout = new QGridLayout(caja);
    auto boton = [caja](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), caja);
        b->setObjectName(nombre);
        return b;
    };
    BB_Consultar = boton("BB_Consultar", "Consultar");
    BB_Editar = boton("BB_Editar", "Editar");
    BB_Descargar = boton("BB_Descargar", "Descargar");
    BB_Actualizar = boton("BB_Actualizar", "Actualizar");
    BB_Manual = boton("BB_Manual", "Insert. Mes");
    BB_Grabar = boton("BB_Grabar", "Grabar");
    BB_Imprimir = boton("BB_Imprimir", "Detalle");
    SB_Salir = boton("SB_Salir", "");
    SB_Salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SB_Salir->setToolTip("Salir");
    // The order here is the order on screen, four to a row: index 5, BB_Grabar, lands in row 5 / 4
    // = 1, column 5 % 4 = 1, and SB_Salir, index 7, closes the second row. A ninth button would
    // open a third row, but the array size has to change with the list.
    const std::array<QPushButton*, 8> botones = {BB_Consultar, BB_Editar, BB_Descargar, BB_Actualizar,
                                                 BB_Manual,    BB_Grabar, BB_Imprimir,  SB_Salir};
    for (std::size_t i = 0; i < botones.size(); ++i)
        layout->addWidget(botones[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
    return caja;
}

QWidget* TF_SETUP_Param_Priv::createRentabilidades()
{
    P_TS1 = new QWidget(this);
    P_TS1->setObjectName("P_TS1");
    auto* layout = new QGridLayout(P_TS1);

    PC = new QTabWidget(P_TS1);
    PC->setObjectName("PC");
    for (int b = 1; b <= Tramos; ++b) {
        // Brackets are numbered from 1 in names and captions, and from 0 in the arrays: bracket 3
        // is CE_Dur[2], edit CE_Dur_3, grid SG_RI_Tramo_3 and tab "Dur 3".
        const std::size_t i = static_cast<std::size_t>(b - 1);
        TS[i] = new QWidget(PC);
        TS[i]->setObjectName(QString("TS%1").arg(b));
        CE_Dur[i] = edit(ControlDuracion(b).c_str());
        SG_RI_Tramo[i] = new ui::TStringGrid(TS[i]);
        SG_RI_Tramo[i]->setObjectName(QString("SG_RI_Tramo_%1").arg(b));
        // The four return columns follow the set's currency order (soles VAC, US dollars, nominal
        // soles, equity), so currency c sits in column c + 1; nominal soles, currency 3, are in
        // column 4. The order of the server's cells differs, and so does that of the discount-rate
        // grid.
        PreparaGrillaDatos(SG_RI_Tramo[i],
                           {{"", -1}, {"Año", 30}, {"Soles VAC", 80}, {"USD", 80}, {"Soles Nomin.", 80}, {"Patrim.", 80}},
                           AnnosFlujo);
        auto* hoja = new QGridLayout(TS[i]);
        hoja->addWidget(new QLabel("Duration : ", TS[i]), 0, 0);
        hoja->addWidget(CE_Dur[i], 0, 1);
        hoja->addWidget(SG_RI_Tramo[i], 1, 0, 1, 3);
        PC->addTab(TS[i], QString("Dur %1").arg(b));
    }
    layout->addWidget(PC, 0, 0, 3, 1);

    RG_TipoRentabilidad = new ui::TRadioGroup(" Rentabilidad a Visualizar ", P_TS1);
    RG_TipoRentabilidad->setObjectName("RG_TipoRentabilidad");
    for (const char* item : {"Rentabilidad Esperada", "Rentabilidad Minima", "Rentabilidad Maxima"})
        RG_TipoRentabilidad->Items.Add(item);
    LB_TipoRentabilidad = new QLabel(P_TS1);
    LB_TipoRentabilidad->setObjectName("LB_TipoRentabilidad");
    layout->addWidget(RG_TipoRentabilidad, 0, 1);
    layout->addWidget(LB_TipoRentabilidad, 1, 1);

    GroupBox6 = Grupo("GroupBox6", " Modificar Tramos Duration ", P_TS1);
    CE_TotalTramos = edit("CE_TotalTramos");
    SoloLectura(CE_TotalTramos);
    CE_TotalTramos->OnKeyPress = FiltraTeclaEntero;
    CE_TotalTramosNuevos = edit("CE_TotalTramosNuevos");
    NuevosTramosSoloLectura();
    BB_Modif_Tramos = new QPushButton("Modif", GroupBox6);
    BB_Modif_Tramos->setObjectName("BB_Modif_Tramos");
    auto* tramos = new QGridLayout(GroupBox6);
    // DisponeCampos returns a row number, and the button is put there, so a further pair of fields
    // moves the button without a change here.
    const int fila = DisponeCampos(tramos, {{"Tramos Actuales", CE_TotalTramos}, {"Tramos Nuevos", CE_TotalTramosNuevos}});
    tramos->addWidget(BB_Modif_Tramos, fila, 1);
    layout->addWidget(GroupBox6, 2, 1);
    return P_TS1;
}

QWidget* TF_SETUP_Param_Priv::createOtros()
{
    auto* hoja = new QWidget(this);
    auto* layout = new QGridLayout(hoja);

    GroupBox5 = Grupo("GroupBox5", " Fallecimiento ", hoja);
    CE_Min_com = edit("CE_Min_com");
    CE_Max_com = edit("CE_Max_com");
    CE_Min_Aseg = edit("CE_Min_Aseg");
    CE_Max_Aseg = edit("CE_Max_Aseg");
    auto* edades = new QGridLayout(GroupBox5);
    edades->addWidget(new QLabel("Min", GroupBox5), 0, 1);
    edades->addWidget(new QLabel("Max", GroupBox5), 0, 2);
    edades->addWidget(new QLabel(QString::fromUtf8("Edad Contratante (años) "), GroupBox5), 1, 0);
    edades->addWidget(CE_Min_com, 1, 1);
    edades->addWidget(CE_Max_com, 1, 2);
    edades->addWidget(new QLabel(QString::fromUtf8("Edad Asegurado (años)"), GroupBox5), 2, 0);
    edades->addWidget(CE_Min_Aseg, 2, 1);
    edades->addWidget(CE_Max_Aseg, 2, 2);

    GroupBox1 = Grupo("GroupBox1", " Suma Por. Benef. Pension  ", hoja);
    Suma_Min = edit("Suma_Min");
    Suma_Max = edit("Suma_Max");
    DisponeCampos(new QGridLayout(GroupBox1), {{"Min", Suma_Min}, {"Max", Suma_Max}}, 0, 2);

    GB4 = Grupo("GB4", "", hoja);
    CE_GastoContrib = edit("CE_GastoContrib");
    CE_PorcAprec = edit("CE_PorcAprec");
    CE_GastoMant = edit("CE_GastoMant");
    CE_GastoMant2 = edit("CE_GastoMant2");
    CE_Impuesto = edit("CE_Impuesto");
    CE_Porcent_Prima = edit("CE_Porcent_Prima");
    CE_GS_MAX = edit("CE_GS_MAX");
    // The item position is what the set stores in CalculoTIR: 0 is a single TIR, 1 is TIR by
    // duration. Inserting an item before these would change the meaning of saved values.
    CB_Calculo_TIR = new ui::TComboBox(GB4);
    CB_Calculo_TIR->setObjectName("CB_Calculo_TIR");
    CB_Calculo_TIR->Items.Add("Por TIR Unica");
    CB_Calculo_TIR->Items.Add("Por TIR / Duration");
    CB_Calculo_TIR->OnKeyPress = BloqueaTeclas;
    // This block mixes both kinds of edit: CE_GastoMant2, CE_Porcent_Prima and CE_GS_MAX are in
    // `editables_`, while the other four edits are made read-only below.
    DisponeCampos(new QGridLayout(GB4),
                  {{"% Gasto de Contribución ", CE_GastoContrib},
                   {"% Apreciación Anual ", CE_PorcAprec},
                   {"Gasto Mant. Anual Principal ", CE_GastoMant},
                   {"Gasto Mant. Anual Secundario", CE_GastoMant2},
                   {"% Impuesto  ", CE_Impuesto},
                   {"% Prima Gasto Administarción", CE_Porcent_Prima},
                   {"GS Max como % Prima", CE_GS_MAX},
                   {"Calculo Por TIR", CB_Calculo_TIR}});

    auto* vigencias = new QWidget(hoja);
    CE_VigenciaOpcion = edit("CE_VigenciaOpcion");
    CE_VigenciaCotizacion = edit("CE_VigenciaCotizacion");
    CE_VigenciaSuscripcion = edit("CE_VigenciaSuscripcion");
    CE_PrimaConvergencia = edit("CE_PrimaConvergencia");
    CE_Porcent_PrimaRecalculo = edit("CE_Porcent_PrimaRecalculo");
    CE_Porcent_PrimaRecotiza = edit("CE_Porcent_PrimaRecotiza");
    CE_Meses_MontoRiesgo = edit("CE_Meses_MontoRiesgo");
    DisponeCampos(new QGridLayout(vigencias),
                  {{"Vigencia Opcion", CE_VigenciaOpcion},
                   {"Vigencia Cotizacion", CE_VigenciaCotizacion},
                   {"Vigencia Suscrip", CE_VigenciaSuscripcion},
                   {"Prima Converg.", CE_PrimaConvergencia},
                   {"% Prima recalculo", CE_Porcent_PrimaRecalculo},
                   {"% Prima recotiz", CE_Porcent_PrimaRecotiza},
                   {"Periodo Monto en Riesgo", CE_Meses_MontoRiesgo}});

    // The edits that are never typed into.
    for (ui::TEdit* e : {CE_Min_com, CE_Max_com, CE_Min_Aseg, CE_Max_Aseg, Suma_Min, Suma_Max, CE_VigenciaSuscripcion,
                         CE_PorcAprec, CE_GastoMant, CE_GastoContrib, CE_Impuesto})
        SoloLectura(e);

    SG_TasaDescuento = new ui::TStringGrid(hoja);
    SG_TasaDescuento->setObjectName("SG_TasaDescuento");
    // Starts with the header alone, since the number of rates is known only once a set is loaded;
    // whoever fills it sets RowCount to the number of rates plus one. Column order is soles VAC,
    // nominal soles, dollars, unlike the return grids, where dollars come second among the
    // currencies.
    PreparaGrillaDatos(SG_TasaDescuento, {{"", -1}, {"Temp.", 60}, {"S/. VAC", 60}, {"S/. PEN", 60}, {"USD", 60}}, 0,
                       false);

    layout->addWidget(GroupBox5, 0, 0);
    layout->addWidget(GroupBox1, 1, 0);
    layout->addWidget(GB4, 0, 1, 2, 1);
    layout->addWidget(vigencias, 0, 2, 2, 1);
    layout->addWidget(ConTitulo("Tasa de Descuento (%)", SG_TasaDescuento, hoja), 0, 3, 2, 1);
    return hoja;
}

QWidget* TF_SETUP_Param_Priv::createGastos()
{
    auto* hoja = new QWidget(this);
    auto* layout = new QHBoxLayout(hoja);
    SG_GastoAdmin = new ui::TStringGrid(hoja);
    SG_GastoAdmin->setObjectName("SG_GastoAdmin");
    PreparaGrillaDatos(SG_GastoAdmin, {{"", -1}, {"Año", 30}, {"Factor", 60}}, AnnosGasto);
    SG_Inflacion = new ui::TStringGrid(hoja);
    SG_Inflacion->setObjectName("SG_Inflacion");
    // The fourth column has width -1 like column 0, so the inflation grid shows two columns
    // although it holds four.
    PreparaGrillaDatos(SG_Inflacion, {{"", -1}, {"Año", 30}, {"Inflacion", 60}, {"", -1}}, AnnosGasto);
    SG_TASA_DESC = new ui::TStringGrid(hoja);
    SG_TASA_DESC->setObjectName("SG_TASA_DESC");
    // One row per month, 1332 in all. The currencies stand as in each triple of the set's
    // Descuento: dollars, nominal soles, soles VAC.
    PreparaGrillaDatos(SG_TASA_DESC, {{"", -1}, {"Mes", 30}, {"USD", 80}, {"Soles Nomin.", 80}, {"Soles VAC", 80}},
                       MesesLibreRiesgo);
    layout->addWidget(ConTitulo("Vector G. Admin.", SG_GastoAdmin, hoja));
    layout->addWidget(ConTitulo("Inflación (%)", SG_Inflacion, hoja));
    layout->addWidget(ConTitulo("Tasa Libre de Riesgo para Reservas", SG_TASA_DESC, hoja));
    return hoja;
}

QWidget* TF_SETUP_Param_Priv::createTributario()
{
    auto* hoja = new QWidget(this);
    auto* layout = new QHBoxLayout(hoja);
    SG_Escudo = new ui::TStringGrid(hoja);
    SG_Escudo->setObjectName("SG_Escudo");
    // The grid shows the 60 periods that a save writes; the set's vector is longer, and a read can
    // fill it as far as period 110.
    PreparaGrillaDatos(SG_Escudo, {{"", -1}, {"Año", 30}, {"Vector", 60}, {"", -1}}, PeriodosEscudoUsados);
    TR_EERR = new ui::TRadioGroup(" Calculo Estado Resultados ", hoja);
    TR_EERR->setObjectName("TR_EERR");
    for (const char* item : {"Anual", "Mensual Forma Calculo Zendora", "Mensual Forma Calculo Toquel"})
        TR_EERR->Items.Add(item);
    // Hidden and disabled, but the group still stands for a value of the set: EERR is an item
    // position, and a save sends it as FORMA_EERR, so the order of the items matters though nobody
    // sees them.
    TR_EERR->setVisible(false);
    TR_EERR->setEnabled(false);
    layout->addWidget(ConTitulo("Vector Escudo Tributario (%) ", SG_Escudo, hoja));
    layout->addWidget(TR_EERR);
    return hoja;
}
