/*
 * Maintains the set of options currently allowed, one list per option type, and adds new options
 * to the catalogue those lists draw from. Each tab pairs a selector filled from the catalogue with
 * a grid of allowed options; adding or disabling there changes only the lists in memory, until the
 * whole set is saved as a new group. The lower part creates a catalogue option: it reads the
 * fields of the chosen type, checks them, asks, stores the row and reloads everything. That reload
 * drops unsaved list changes, so a pending set must be saved first.
 */
#include "SETUP_Opciones.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "NuevaOpcion.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

TF_SETUP_Opciones* F_SETUP_Opciones = nullptr;

using namespace opciones_priv;
using productos_priv::Advierte;
using productos_priv::Informa;
using productos_priv::Pregunta;

namespace {

const char* const ErrorDeCarga = "Problemas al conectar con la base de datos. Cierre y vuelva a iniciar";

// Builds an edit that starts at 0 with a key filter. The filter acts on keys only; the range and
// decimals come from the DeclaraNumero call that the caller makes for the edit.
ui::TEdit* EditNumero(QWidget* parent, const char* nombre, ui::KeyPressHook filtro)
{
    auto* edit = new ui::TEdit(parent);
    edit->setObjectName(nombre);
    edit->Text = "0";
    edit->OnKeyPress = filtro;
    return edit;
}

}  // namespace

TF_SETUP_Opciones::TF_SETUP_Opciones(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Opciones");
    Panel1 = PanelTitulo("Mantenedor de Opciones", this, TEstiloTitulo::RelieveGrande);
    // Must come before the loop below, which connects the selectors and buttons that createValidas
    // puts into Pestanas.
    GB_Validas = createValidas();
    GB_Agregar = createAgregar();
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    for (TPestana& pestana : Pestanas) {
        // A pick puts the period or rate to add back to 0.
        DiscardsTyped(pestana.Selector);
        connect(pestana.Selector, &ui::TComboBox::OnChange, this, &TF_SETUP_Opciones::Cambia_para_Agregar);
        // The lambdas hold a reference to the element of Pestanas, not a copy, so the elements
        // must not move while the form lives.
        connect(pestana.Agregar, &QPushButton::clicked, this, [this, &pestana] { AgregaOpcion(pestana); });
        connect(pestana.Eliminar, &QPushButton::clicked, this, [this, &pestana] { EliminaOpcion(pestana); });
        SeleccionaFila(pestana.Grilla);  // a click selects the whole row; no command depends on it
    }
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_Opciones::BB_GrabarClick);
    // A type pick puts the period or rate to add back to 0: the value typed
    // for one type is never taken for another.
    DiscardsTyped(CB_OpcionAgrega);
    connect(CB_OpcionAgrega, &ui::TComboBox::OnChange, this, &TF_SETUP_Opciones::Cambia_para_Agregar);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_SETUP_Opciones::BitBtn1Click);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Opciones::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GB_Validas, 1, 0, 1, 2);
    layout->addWidget(GB_Agregar, 2, 0, 1, 2);
    layout->addWidget(SB_Salir, 3, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Opciones");
}

QGroupBox* TF_SETUP_Opciones::createValidas()
{
    auto* grupo = new QGroupBox(" Opciones Validas ", this);
    grupo->setObjectName("GB_Validas");
    PC = new QTabWidget(grupo);
    PC->setObjectName("PC");
    PC->setUsesScrollButtons(false);  // every tab shows its whole caption
    // Pestanas is indexed by type, in the order of TiposOpcion(), while the tabs appear in the
    // order of OrdenPestanas(). Tipo is set for all of them first because createPestana reads its
    // titles and object names through it.
    for (int i = 0; i < CantidadTipos; ++i) Pestanas[i].Tipo = &TiposOpcion()[i];
    for (int i : OrdenPestanas()) PC->addTab(createPestana(Pestanas[i]), Pestanas[i].Tipo->Pestana);

    BB_Grabar = new QPushButton("Grabar", grupo);
    BB_Grabar->setObjectName("BB_Grabar");
    Mensaje_Grabar = new QLabel("Debe Grabar las modificaciones !!", grupo);
    Mensaje_Grabar->setObjectName("Mensaje_Grabar");
    Mensaje_Grabar->setStyleSheet("color: red; font-weight: bold;");

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(PC, 0, 0, 1, 2);
    layout->addWidget(Mensaje_Grabar, 1, 0);
    layout->addWidget(BB_Grabar, 1, 1, Qt::AlignRight);
    return grupo;
}

// Builds the page of one tab and leaves its selector, grid and two buttons in the pestana passed
// in, whose Tipo must already be set. The caller adds the returned page to the tab widget.
QWidget* TF_SETUP_Opciones::createPestana(TPestana& pestana)
{
    auto* hoja = new QWidget(PC);
    auto* catalogo = new QLabel(pestana.Tipo->TituloCatalogo, hoja);
    pestana.Selector = new ui::TComboBox(hoja);
    pestana.Selector->setObjectName(pestana.Tipo->Selector);
    pestana.Selector->OnKeyPress = BloqueaTeclas;
    pestana.Selector->setMinimumContentsLength(24);
    pestana.Agregar = new QPushButton("&Agregar", hoja);
    pestana.Agregar->setObjectName(pestana.Tipo->Agregar);
    auto* validas = new QLabel(pestana.Tipo->TituloValidas, hoja);
    pestana.Grilla = productos_priv::GrillaOpciones(hoja, pestana.Tipo->Grilla, 220);
    pestana.Grilla->setMinimumHeight(160);
    pestana.Eliminar = new QPushButton("Deshab", hoja);
    pestana.Eliminar->setObjectName(pestana.Tipo->Eliminar);

    auto* layout = new QGridLayout(hoja);
    layout->addWidget(catalogo, 0, 0);
    layout->addWidget(pestana.Selector, 1, 0);
    layout->addWidget(pestana.Agregar, 1, 1);
    layout->addWidget(validas, 2, 0);
    layout->addWidget(pestana.Grilla, 3, 0);
    layout->addWidget(pestana.Eliminar, 3, 1, Qt::AlignTop);
    return hoja;
}

QGroupBox* TF_SETUP_Opciones::createAgregar()
{
    auto* grupo = new QGroupBox(" Agregar Opciones ", this);
    grupo->setObjectName("GB_Agregar");
    auto* etiquetaTipo = new QLabel("Tipo de opcion a agregar ", grupo);
    CB_OpcionAgrega = new ui::TComboBox(grupo);
    CB_OpcionAgrega->setObjectName("CB_OpcionAgrega");
    CB_OpcionAgrega->setEditable(true);
    // Filled in the order of TiposOpcion(), so ItemIndex is also the index of the type; CreaOpcion
    // and Cambia_para_Agregar rely on that.
    for (const TTipoOpcion& tipo : TiposOpcion()) CB_OpcionAgrega->Items.Add(tipo.TextoSelector);

    GB_1 = new QGroupBox(grupo);
    GB_1->setObjectName("GB_1");
    LB_Nombre = new QLabel("Periodo a Agregar", GB_1);
    LB_Nombre->setObjectName("LB_Nombre");
    CE_OpcionNueva = EditNumero(GB_1, "CE_OpcionNueva", FiltraTeclaEntero);
    // Starts as a period; Cambia_para_Agregar and CreaOpcion declare the kind again for the type
    // in hand.
    DeclaraPeriodoOTasa(false);
    DisponeCampos(new QGridLayout(GB_1), {{LB_Nombre, CE_OpcionNueva}});

    GB_2 = new QGroupBox(grupo);
    GB_2->setObjectName("GB_2");
    CE_Devolucion = EditNumero(GB_2, "CE_Devolucion", FiltraTeclaDecimal);
    // Stored in the code with two decimals ("DV050.50").
    DeclaraNumero(CE_Devolucion, "% Devolucion", TTipoNumero::Decimal(2, 0, 999999999.99));
    DisponeCampos(new QGridLayout(GB_2), {{"% Devolucion", CE_Devolucion}});

    GB_3 = new QGroupBox(grupo);
    GB_3->setObjectName("GB_3");
    CB_Moneda = new ui::TComboBox(GB_3);
    CB_Moneda->setObjectName("CB_Moneda");
    CB_Moneda->OnKeyPress = BloqueaTeclas;
    for (const char* moneda : {"Soles VAC", "Soles PEN", "Dolares"}) CB_Moneda->Items.Add(moneda);
    CB_Moneda->ItemIndex = -1;
    CE_Monto_GS = EditNumero(GB_3, "CE_Monto_GS", FiltraTeclaDecimal);
    CE_Ajuste_GS = EditNumero(GB_3, "CE_Ajuste_GS", FiltraTeclaDecimal);
    // Amount and adjustment are stored with two decimals; the upper bounds
    // are the creation's own checks, with their texts.
    DeclaraNumero(CE_Monto_GS, "Monto", TTipoNumero::Decimal(2, 0, 999999999.99));
    // An adjustment rate below 100 %, as the adjustment rate options and its
    // stored form ("00.00") take it.
    DeclaraNumero(CE_Ajuste_GS, "% Ajuste", TTipoNumero::Decimal(2, 0, 99.99));
    DisponeCampos(new QGridLayout(GB_3), {{"Moneda", CB_Moneda}, {"Monto ", CE_Monto_GS}, {"% Ajuste", CE_Ajuste_GS}});

    BitBtn1 = new QPushButton("Grabar", grupo);
    BitBtn1->setObjectName("BitBtn1");

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(etiquetaTipo, 0, 0);
    layout->addWidget(CB_OpcionAgrega, 0, 1);
    // One type's fields show at a time, in one place that keeps the room of
    // the largest: the window keeps its size whichever type is picked.
    for (QGroupBox* campos : {GB_1, GB_2, GB_3}) {
        QSizePolicy politica = campos->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        campos->setSizePolicy(politica);
        layout->addWidget(campos, 1, 0, 1, 2, Qt::AlignTop);
    }
    layout->addWidget(BitBtn1, 2, 1, Qt::AlignRight);
    return grupo;
}

TF_SETUP_Opciones::TPestana& TF_SETUP_Opciones::Pestana(const std::string& codigo)
{
    // A negative index becomes a huge size_t in the cast, so at() throws instead of reaching
    // outside the tabs.
    return Pestanas.at(static_cast<std::size_t>(IndiceTipo(codigo)));
}

void TF_SETUP_Opciones::FormShow()
{
    PC->setCurrentIndex(0);
    // Emptied before loading, so that if Recarga fails early the grids show nothing instead of the
    // lists from an earlier showing.
    for (TPestana& pestana : Pestanas) pestana.Validas.clear();
    CB_OpcionAgrega->ItemIndex = 0;
    // Called directly, so that the visible fields match type 0 whether or not setting ItemIndex
    // raises OnChange.
    Cambia_para_Agregar();
    Mensaje_Grabar->setVisible(false);
    // After a failed load the lists may be empty or out of date, and saving them would replace the
    // stored set; the button is hidden to prevent that.
    if (!Recarga()) BB_Grabar->setVisible(false);
    MuestraOpciones();
}

// Reads the catalogues, then the allowed options, and reports a failure itself, so callers only
// look at the result. If a catalogue read throws, OpcionesValidas is not reached and the allowed
// lists keep what they held. The grids are not redrawn here: MuestraOpciones has to follow.
bool TF_SETUP_Opciones::Recarga()
{
    try {
        CargaCatalogos();
        OpcionesValidas();
        return true;
    } catch (const std::exception&) {
        Informa(this, ErrorDeCarga);
        return false;
    }
}

void TF_SETUP_Opciones::CargaCatalogos()
{
    for (int i : OrdenPestanas()) {
        TPestana& pestana = Pestanas[i];
        // Read into a local first: if this throws, the selector and Catalogo of this tab still
        // hold their old content and still match. Tabs handled earlier in the loop already have
        // the new one.
        std::vector<TOpcion> catalogo = LeeCatalogo(*pestana.Tipo);
        pestana.Selector->Items.Clear();
        pestana.Catalogo = std::move(catalogo);
        // Item n of the selector is Catalogo[n]; AgregaOpcion finds the code from the selected
        // position, so nothing may sort or filter one without the other.
        for (const TOpcion& opcion : pestana.Catalogo) pestana.Selector->Items.Add(opcion.Etiqueta);
        pestana.Selector->ItemIndex = -1;
    }
}

void TF_SETUP_Opciones::OpcionesValidas()
{
    // Cleared before the read, unlike the catalogues: if LeeOpcionesValidas throws, all the lists
    // end up empty.
    for (TPestana& pestana : Pestanas) pestana.Validas.clear();
    std::array<std::vector<TOpcion>, CantidadTipos> validas = LeeOpcionesValidas();
    for (int i = 0; i < CantidadTipos; ++i) Pestanas[i].Validas = std::move(validas[i]);
}

// Redraws the grids from the lists, row k showing Validas[k]. EliminaOpcion uses the grid row as
// an index into the list, so this must run after each change to it.
void TF_SETUP_Opciones::MuestraOpciones()
{
    for (int i : OrdenPestanas()) {
        TPestana& pestana = Pestanas[i];
        const int total = static_cast<int>(pestana.Validas.size());
        // The grid keeps at least one row even for an empty list. That row gets a single space,
        // which EliminaOpcion trims and so recognises as no option.
        pestana.Grilla->RowCount = std::max(total, 1);
        pestana.Grilla->Cells[0][0] = " ";
        for (int k = 0; k < total; ++k) pestana.Grilla->Cells[0][k] = pestana.Validas[k].Etiqueta;
    }
}

// Tells whether the query finds the option in a plan: a first cell that is not blank counts as
// yes. Query errors are not caught here, so the caller must not take a failure for a no.
bool TF_SETUP_Opciones::Opcion_Esta_en_Plan(const std::string& ID_CODPLAN)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_COD", rtl::Trim(ID_CODPLAN)};
    T_ComboBox_line respuesta;
    Call_Query("Q_Opcion_Esta_en_Plan", Params1, respuesta);
    return !rtl::Trim(respuesta[0][0]).empty();
}

void TF_SETUP_Opciones::Cambia_para_Agregar()
{
    CE_OpcionNueva->Text = "0";
    const int item = CB_OpcionAgrega->ItemIndex;
    if (item < 0) return;
    // Positions follow TiposOpcion(): 0 to 3 share the single edit of GB_1, with 3 being the rate
    // and the others periods; 4 is the premium refund and 5 the funeral expense. Changing the
    // order of the types means changing these numbers.
    GB_1->setVisible(item <= 3);
    GB_2->setVisible(item == 4);
    GB_3->setVisible(item == 5);
    LB_Nombre->setText(item == 3 ? "Tasa a Agregar" : "Periodo a Agregar");
    DeclaraPeriodoOTasa(item == 3);
}

// The one edit of periods and rates takes the kind of what it holds: a
// period is a whole number of years, a rate a decimal of two decimals (its
// code "AJ2.50"). The bounds above 0 and below 100 are the creation's own
// checks, with their texts.
void TF_SETUP_Opciones::DeclaraPeriodoOTasa(bool tasa)
{
    if (tasa)
        DeclaraNumero(CE_OpcionNueva, "Tasa a Agregar", TTipoNumero::Decimal(2, 0, 999999999.99));
    else
        DeclaraNumero(CE_OpcionNueva, "Periodo a Agregar", TTipoNumero::Entero(0, 999999999));
}

// Adds the catalogue option picked in the tab to its allowed list, in memory only; the database
// changes when the set is saved.
void TF_SETUP_Opciones::AgregaOpcion(TPestana& pestana)
{
    const int item = pestana.Selector->ItemIndex;
    // Covers both no selection, which gives -1, and a position past the end of Catalogo.
    if (item < 0 || item >= static_cast<int>(pestana.Catalogo.size())) {
        Advierte(this, pestana.Tipo->SinSeleccion);
        return;
    }
    const std::string codigo = rtl::Trim(pestana.Catalogo[item].Codigo);
    // Codes are compared trimmed on both sides, so padding from the database cannot let the same
    // option in twice.
    for (const TOpcion& valida : pestana.Validas)
        if (rtl::Trim(valida.Codigo) == codigo) {
            Advierte(this, "La opcion seleccionada ya esta incluida. Intente nuevamente");
            return;
        }
    pestana.Validas.push_back({codigo, pestana.Selector->Text});
    MarkValuesTyped();  // the valid set changed, not yet saved
    Mensaje_Grabar->setVisible(true);
    MuestraOpciones();
}

void TF_SETUP_Opciones::EliminaOpcion(TPestana& pestana)
{
    const int r = pestana.Grilla->Row;
    const std::string texto = pestana.Grilla->Cells[0][r];
    // The blank filler row of an empty list fails here, as does a row past the end of the list, so
    // r can be used as an index below.
    if (rtl::Trim(texto).empty() || pestana.Validas.empty() || r >= static_cast<int>(pestana.Validas.size())) {
        Advierte(this, "Debe seleccionar una opcion. Intente nuevamente");
        return;
    }
    if (!Pregunta(this, "Eliminara " + texto + " ¿Desea continuar?")) return;
    try {
        // Asked for each removal just before it is made: an option in use by a current plan stays
        // allowed. If the query fails the option stays too, since the erase is only reached after
        // a clear no.
        if (Opcion_Esta_en_Plan(pestana.Validas[r].Codigo)) {
            Advierte(this, "No puede deshabilitar esta opcion ya que esta incorporada en un plan vigente");
            return;
        }
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
        return;
    }
    pestana.Validas.erase(pestana.Validas.begin() + r);
    MarkValuesTyped();
    Mensaje_Grabar->setVisible(true);
    MuestraOpciones();
}

void TF_SETUP_Opciones::BB_GrabarClick()
{
    if (!Pregunta(this, "Grabara las opciones validas. ¿Desea continuar?")) return;
    GrabaOpcionesValidas();
}

// Writes the complete allowed set as a new group, not just the differences, so unchanged options
// are inserted again under the new number. The lists in memory are only read, and after a failure
// they can be saved again as they are.
void TF_SETUP_Opciones::GrabaOpcionesValidas()
{
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{BB_Grabar, BitBtn1, SB_Salir};
        resultado = EjecutaTransaccion([this](TTransaccion& t) {
            T_ComboBox_line maximo;
            Call_Query("Q_Max_OpcionesOpc", productos_priv::SinParametros(), maximo);
            const std::string celda = rtl::Trim(maximo[0][0]);
            // The new group is one above the highest stored: "7" gives 8, and a blank answer, with
            // no group yet, gives 1.
            const int grupo = celda.empty() ? 1 : rtl::StrToInt(celda) + 1;
            // Takes no parameters, so it comes before the inserts; run after them it could not be
            // told which group is the new one.
            t.Update("Q_NoVig_Opciones", productos_priv::SinParametros());
            for (int i : OrdenPestanas())
                for (const TOpcion& opcion : Pestanas[i].Validas) {
                    T_Param_Query_Cliente Params1;
                    Inicializa_Params(Params1);
                    Params1[0] = {"ID_GRUPO", std::to_string(grupo)};
                    Params1[1] = {"ID_COD", rtl::Trim(opcion.Codigo)};
                    Params1[2] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
                    Params1[3] = {"FECHA_CREADO", productos_priv::MomentoServidor()};
                    t.Insert("Q_Ins_Opciones", Params1);
                }
        });
    }
    if (!resultado.exito) {
        // Nothing was saved, whether refused or broken off by an error: the
        // set stays marked as unsaved.
        Informa(this, resultado.error.empty() ? "No se pudo actualizar la informacion."
                                              : "Problemas para guardar la informacion. Intente nuevamente.");
        return;
    }
    Informa(this, "Se ha guardado la informacion con exito.");
    for (TPestana& pestana : Pestanas) pestana.Selector->ItemIndex = -1;
    Mensaje_Grabar->setVisible(false);
    MarkValuesRead();
}

// Shows the errors that CreaOpcion lets through, such as a failed parameter or funeral expense
// query. The check for an existing code reports its own.
void TF_SETUP_Opciones::BitBtn1Click()
{
    try {
        CreaOpcion();
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
    }
}

// Creates one catalogue option. The steps run from checks to confirmation to a single transaction,
// and each refusal returns before anything is stored, leaving the typed values in place.
void TF_SETUP_Opciones::CreaOpcion()
{
    const int item = CB_OpcionAgrega->ItemIndex;
    if (item < 0) {
        Informa(this, "Debe seleccionar el tipo de opcion a agregar. Proceso Cancelado.");
        return;
    }
    const std::string tipo = TiposOpcion()[item].Codigo;

    // 1. The current parameter version of this month.
    const rtl::TDateTime hoy = NOWSYS();
    // Month and year are taken once and used again for the discount rates in the transaction, so
    // those rows belong to the same month whose version is looked up here.
    int anno = 0, mes = 0, dia = 0;
    rtl::DecodeDate(hoy, anno, mes, dia);
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"MES", std::to_string(mes)};
    Params1[1] = {"ANNO", std::to_string(anno)};
    T_ComboBox_line vigente;
    Call_Query("Q_RecuperaParam_Vigente", Params1, vigente);
    // The first column only tells whether there is a record; the version is in the third. No
    // record gives 0, which the next check refuses. Every type needs a version to go on, though
    // only TP sends it.
    const int version = rtl::Trim(vigente[0][0]).empty() ? 0 : rtl::StrToInt(rtl::Trim(vigente[0][2]));
    if (version == 0) {
        Informa(this, "Parametros del mes no estan ingresado. Proceso Cancelado.");
        return;
    }

    // 2. The values entered.
    // Each field of the type read once, through its kind; what is checked,
    // confirmed and stored is that value.
    DeclaraPeriodoOTasa(tipo == "AJ");  // the edit holds what the type it is read for takes
    TEntradaOpcion entrada;
    entrada.Tipo = tipo;
    entrada.Moneda = CB_Moneda->ItemIndex;
    const bool esGS = tipo == "GS";
    // Pairs each edit with the member of entrada it fills, for the chosen type only. A bad value
    // left in the fields of another type is therefore neither read nor able to block the creation.
    const std::vector<std::pair<ui::TEdit*, double*>> campos =
        tipo == "DV" ? std::vector<std::pair<ui::TEdit*, double*>>{{CE_Devolucion, &entrada.Devolucion}}
        : esGS       ? std::vector<std::pair<ui::TEdit*, double*>>{{CE_Monto_GS, &entrada.Monto},
                                                                   {CE_Ajuste_GS, &entrada.Ajuste}}
                     : std::vector<std::pair<ui::TEdit*, double*>>{{CE_OpcionNueva, &entrada.Valor}};
    // Checked before the amounts, so a missing currency is reported even when the amount is wrong
    // as well.
    if (esGS && entrada.Moneda < 0) {
        Informa(this, "Debe seleccionar una moneda. Proceso Cancelado.");
        return;
    }
    for (const auto& [campo, valor] : campos) {
        // Stops at the first refused field; for a funeral expense that means the amount before the
        // adjustment.
        const TLecturaNumero lectura = LeeCampo(campo);
        if (!lectura) {
            Informa(this, RechazoLectura(tipo, campo, lectura));
            return;
        }
        *valor = *lectura.Valor;
    }
    // The declared kinds still admit values the creation does not, such as 0 for a period or 150
    // for an adjustment rate; this check of the complete entry gives the reason, or an empty text
    // when there is none.
    const std::string rechazo = RevisaValores(entrada);
    if (!rechazo.empty()) {
        Informa(this, rechazo);
        return;
    }

    // 3. Confirmation, with the value as it will be stored.
    const std::string texto = ArmaOpcion(entrada, 0).DESC_COD;
    std::string pregunta;
    if (tipo == "PG") pregunta = "Agregara Periodo Garantizado de " + texto + " años.¿Desea continuar?";
    if (tipo == "TP") pregunta = "Agregara Periodo Temporal de " + texto + ".¿Desea continuar?";
    if (tipo == "DB") pregunta = "Agregara Periodo de Doble Pension de " + texto + ".¿Desea continuar?";
    if (tipo == "AJ") pregunta = "Agregara la Tasa de ajuste de " + texto + ".¿Desea continuar?";
    if (tipo == "DV") pregunta = "Agregara porcentaje de devolucion de prima de " + texto + ".¿Desea continuar?";
    if (tipo == "GS")
        pregunta = "Agregara Gasto de Sepelio de  " + TextoSepelio(entrada.Moneda, entrada.Monto, entrada.Ajuste) +
                   ".¿Desea continuar?";
    if (!Pregunta(this, pregunta)) return;

    // 4. The new option's fields.
    int totalGS = 0;
    // Only this type needs the total; the others pass 0 to ArmaOpcion. A blank answer also counts
    // as 0.
    if (tipo == "GS") {
        T_ComboBox_line total;
        Call_Query("Q_TotalGS", productos_priv::SinParametros(), total);
        totalGS = rtl::Trim(total[0][0]).empty() ? 0 : rtl::StrToInt(rtl::Trim(total[0][0]));
    }
    T_OPCION opcion = ArmaOpcion(entrada, totalGS);

    // 5. A funeral expense equal to one of the catalogue.
    if (tipo == "GS") {
        T_ComboBox_line sepelios;
        Call_Query("Q_Cod_GS_Opc", productos_priv::SinParametros(), sepelios);
        // A cell that Numero_StrtoFloat returns as -99999 is compared as 0, so it matches an
        // entered adjustment of 0.
        auto numero = [](const std::string& celda) {
            const double valor = Numero_StrtoFloat(celda);
            return valor == -99999 ? 0.0 : valor;
        };
        // Compared by content, not by code: description, amount and adjustment must all be equal.
        // The same currency and amount with an adjustment of 2 and of 3 are two different options.
        for (int fila = 0; fila < productos_priv::FilasRespuesta(sepelios); ++fila)
            if (rtl::Trim(sepelios[fila][1]) == opcion.DESC_COD && numero(sepelios[fila][4]) == entrada.Monto &&
                numero(sepelios[fila][5]) == entrada.Ajuste) {
                Informa(this, "Opcion ya se encuentra incorporada. Proceso Cancelado.");
                return;
            }
    }

    // 6. A code that exists.
    try {
        // Params1 still holds MES and ANNO from step 1; without this reset ANNO would go along in
        // slot 1.
        Inicializa_Params(Params1);
        Params1[0] = {"ID_COD", rtl::Trim(opcion.ID_COD)};
        T_ComboBox_line existe;
        Call_Query("Q_ExisteCodigo", Params1, existe);
        if (!rtl::Trim(existe[0][0]).empty()) {
            Informa(this, "Opcion ya se encuentra incorporada. Proceso Cancelado.");
            return;
        }
    } catch (const std::exception&) {
        Informa(this, "Problemas para procesar la informacion. Intente nuevamente.");
        return;
    }

    // 7 to 10. One transaction.
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{BB_Grabar, BitBtn1, SB_Salir};
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente fila;
            Inicializa_Params(fila);
            fila[0] = {"ID_COD", rtl::Trim(opcion.ID_COD)};
            fila[1] = {"DESC_COD", rtl::TrimRight(opcion.DESC_COD)};
            fila[2] = {"COD", rtl::TrimRight(opcion.COD)};
            fila[3] = {"ITEM_COD", rtl::TrimRight(opcion.ITEM_COD)};
            fila[4] = {"VALOR", opcion.VALOR};
            fila[5] = {"MEMO_MELER", rtl::TrimRight(opcion.MEMO_MELER)};
            fila[6] = {"VIGENTE", "S"};
            fila[7] = {"FECHA_CREADO", productos_priv::FechaServidor()};
            fila[8] = {"CREADO_POR", std::to_string(UsuarioConectado)};
            fila[9] = {"FECHA_MOD", "01/01/1899"};
            fila[10] = {"MOD_POR", opcion.MOD_POR};
            t.Insert("Q_Ins_Codigo", fila);
            // Leaves only the lambda: for the other types the transaction consists of the code row
            // alone.
            if (tipo != "TP") return;

            T_ComboBox_line grupo;
            Call_Query("Q_Busca_Grupo_Vig_Comisiones", productos_priv::SinParametros(), grupo);
            rtl::StrToInt(rtl::Trim(grupo[0][0]));  // must be a whole number; it is not sent on
            T_Param_Query_Cliente tasa;
            Inicializa_Params(tasa);
            // A new temporary period also gets discount rate rows, all at zero, for the month and
            // version found in step 1. They share the transaction with the code row, so the period
            // is not stored without them.
            tasa[0] = {"MES", std::to_string(mes)};
            tasa[1] = {"ANNO", std::to_string(anno)};
            tasa[2] = {"VERS", std::to_string(version)};
            tasa[3] = {"VAC", "0"};
            tasa[4] = {"ID_TEMPORAL", rtl::Trim(opcion.ID_COD)};
            tasa[5] = {"TD_VAC", "0"};
            tasa[6] = {"TD_NOMINALES", "0"};
            tasa[7] = {"TD_USD", "0"};
            // The five rows are identical; vez only counts them and is not sent.
            for (int vez = 0; vez < 5; ++vez) t.Insert("Q_Ins_TasaDescuento", tasa);
        });
    }
    if (!resultado.exito) {
        // Nothing was stored: the typed value, the type and the valid-option
        // set stay as they are, to be saved again.
        Informa(this, resultado.error.empty() ? "No se pudo actualizar la informacion."
                                              : "Problemas para guardar la informacion. Intente nuevamente.");
        return;
    }
    // Stored: what was typed is read now.
    MarkValuesRead();
    Informa(this, "Se ha creado la nueva opcion con exito.");
    if (tipo == "TP") Informa(this, "Atencion: Debe inicializar los perfiles y las tasas de descuento en parametros");

    // 11. Reload: unsaved changes of the valid-option set are dropped.
    if (!Recarga()) BB_Grabar->setVisible(false);
    MuestraOpciones();
    CE_OpcionNueva->Text = "0";
    CE_Devolucion->Text = "0";
    // Repeated because the edits were changed and the lists loaded again since the first call; the
    // form ends with nothing marked as typed.
    MarkValuesRead();
}

// A value the field's kind refuses: the check's own text where the creation
// has one for a value below zero, else the text for a value that is no
// valid one; then the field and why.
std::string TF_SETUP_Opciones::RechazoLectura(const std::string& tipo, const ui::TEdit* campo,
                                              const TLecturaNumero& lectura) const
{
    std::string texto = "Debe ingresar un valor valido. Proceso Cancelado.";
    // Compared with the exact wording of the refusal, so a change to that text would send negative
    // values to the general message. A negative period or rate has no text of its own here and
    // gets the general one anyway.
    if (lectura.Motivo == "no puede ser negativo") {
        if (tipo == "DV") texto = "Devolucion de prima no puede ser menor a 0%. Proceso Cancelado.";
        if (campo == CE_Monto_GS) texto = "Monto debe ser mayor a cero. Proceso Cancelado.";
        if (campo == CE_Ajuste_GS) texto = "Ajuste no puede ser inferior a 0%. Proceso Cancelado.";
    }
    // Leido can hold the number even when the kind refuses it: 150 in this field is above 99.99,
    // yet it is still known to be 100 or more and gets the specific text. The rate of type AJ does
    // not come this way, as its kind admits 150 and leaves it to RevisaValores.
    if (campo == CE_Ajuste_GS && lectura.Leido && *lectura.Leido >= 100)
        texto = "Ajuste no puede ser igual o mayor a 100%. Proceso Cancelado.";
    return texto + " Revise: " + RechazoCampo(campo, lectura);
}

void TF_SETUP_Opciones::SB_SalirClick()
{
    Close();
}
