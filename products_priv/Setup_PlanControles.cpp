// The plan editor's controls and layout, built in code: the header, the
// main coverage, the capitals, the eight pages of " Adicionales " with the
// two limit tables, and the commands.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "RevisaPlan.h"
#include "Setup_Plan.h"

namespace {

// The object name repeats the member's name throughout this unit, so a control can also be found
// by name with Qt's findChild.
ui::TCheckBox* Casilla(const char* nombre, const char* texto, QWidget* padre)
{
    auto* casilla = new ui::TCheckBox(texto, padre);
    casilla->setObjectName(nombre);
    return casilla;
}

// Builds a group of exclusive options. `inicial` counts from 0 in the order of `items`, so
// reordering the texts of a call changes what each index means to the code that reads ItemIndex.
ui::TRadioGroup* Eleccion(const char* nombre, const char* titulo, std::initializer_list<const char*> items,
                          int inicial, QWidget* padre, int columnas = 1)
{
    auto* grupo = new ui::TRadioGroup(titulo, padre);
    grupo->setObjectName(nombre);
    grupo->Columns = columnas;
    for (const char* item : items) grupo->Items.Add(item);
    // Set after the items are added, so that the index has an item to point at.
    grupo->ItemIndex = inicial;  // before any rule is connected
    return grupo;
}

ui::TEdit* Texto(const char* nombre, int largo, QWidget* padre)
{
    auto* edit = new ui::TEdit(padre);
    edit->setObjectName(nombre);
    edit->MaxLength = largo;
    return edit;
}

// Wraps controls that already exist in a titled box, in the order given. The callers create them
// first with a wider parent, and this moves them into the box, which then owns them.
QGroupBox* Grupo(const char* nombre, const char* titulo, QWidget* padre, std::initializer_list<QWidget*> hijos,
                 bool enFila = false)
{
    auto* grupo = new QGroupBox(titulo, padre);
    grupo->setObjectName(nombre);
    // The two branches create different layout types with no common type of their own; casting one
    // to QBoxLayout* lets the conditional expression compile and the loop below treat both alike.
    QBoxLayout* layout = enFila ? static_cast<QBoxLayout*>(new QHBoxLayout(grupo)) : new QVBoxLayout(grupo);
    for (QWidget* hijo : hijos) {
        hijo->setParent(grupo);
        layout->addWidget(hijo);
    }
    return grupo;
}

}  // namespace

// Builds the whole form in a fixed order: the option types, then the pages, then the rules. The
// control pointers have no initial value in the class, so nothing may read one before the method
// that creates it has run.
TF_Setup_Plan::TF_Setup_Plan(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_Setup_Plan");
    Panel1 = PanelTitulo("Set-Up Planes", this, TEstiloTitulo::RelieveGrande);
    // Must come before the pages: creaPaginaLista reads Tipo->Grilla, and lista() throws for a
    // type that has no entry. The entry keeps a pointer into the table TiposOpcion() returns, so
    // that table has to outlive the form.
    for (const opciones_priv::TTipoOpcion& tipo : opciones_priv::TiposOpcion()) listas_[tipo.Codigo].Tipo = &tipo;

    // Two columns: the main coverage and the capitals share row 2, and the other blocks span both
    // columns.
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(creaCabecera(), 1, 0, 1, 2);
    layout->addWidget(creaCoberturaPrincipal(), 2, 0);
    layout->addWidget(creaCapitales(), 2, 1);
    layout->addWidget(creaAdicionales(), 3, 0, 1, 2);
    layout->addWidget(creaComandos(), 4, 0, 1, 2);
    // Ties the window to the size its contents ask for, so the user cannot resize it and it
    // follows the layout when the contents change.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes after the pages because the controls exist only then, and because their starting
    // values are set by that point without passing through the rules.
    conectaReglas();
    setCaption("Set Up Plan");
}

QLabel* TF_Setup_Plan::rotulo(const char* texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// A number edit. One the user types in is declared with its kind (what it
// stores, sign and range) and the name a refusal gives it; a derived cell
// of the limit tables only shows.
ui::TEdit* TF_Setup_Plan::numero(const std::string& nombre, bool entero, QWidget* padre, bool entrada)
{
    auto* edit = new ui::TEdit(padre);
    edit->setObjectName(QString::fromStdString(nombre));
    // Picks the key filter by kind: whole numbers for ages, months and Capital_Permanencia,
    // decimals for percentages and the limit cells. It filters keys, whereas the declaration below
    // describes the value itself.
    edit->OnKeyPress = entero ? FiltraTeclaEntero : FiltraTeclaDecimal;
    // Both the caption and the kind are looked up by the control's name, so a new entry edit needs
    // its name known to NombreCampo and TipoCampo. The `entero` argument does not reach the
    // declaration and has to agree with the kind found there.
    if (entrada) DeclaraNumero(edit, Setup_Plan::NombreCampo(nombre), Setup_Plan::TipoCampo(nombre));
    // Every number edit starts at "0", not empty; creaHoja replaces this text for cells that start
    // at another value.
    edit->setText("0");
    edit->setMaximumWidth(110);
    return edit;
}

// Builds the header row by row. The name and the description take typed text, with limits of 30
// and 100 passed to Texto.
QWidget* TF_Setup_Plan::creaCabecera()
{
    auto* cabecera = new QWidget(this);
    TE_NombrePlan = Texto("TE_NombrePlan", 30, cabecera);
    TE_NombrePlan->setMinimumWidth(230);
    TE_Codigo = Texto("TE_Codigo", 0, cabecera);
    // The code and the state are shown for information; the user cannot type in either.
    TE_Codigo->ReadOnly = true;
    TE_Estado = Texto("TE_Estado", 0, cabecera);
    TE_Estado->ReadOnly = true;
    TE_Descripcion = Texto("TE_Descripcion", 100, cabecera);
    TE_Descripcion->setMinimumWidth(600);
    auto* layout = new QGridLayout(cabecera);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rotulo("Nombre del Plan ", cabecera), 0, 0);
    layout->addWidget(TE_NombrePlan, 0, 1);
    layout->addWidget(rotulo("Codigo ", cabecera), 0, 2);
    layout->addWidget(TE_Codigo, 0, 3);
    layout->addWidget(rotulo("Estado", cabecera), 0, 4);
    layout->addWidget(TE_Estado, 0, 5);
    layout->addWidget(rotulo("Descripcion", cabecera), 1, 0);
    // Spans columns 1 to 5, so it lines up with the name on its left and the state on its right in
    // the row above.
    layout->addWidget(TE_Descripcion, 1, 1, 1, 5);
    return cabecera;
}

TF_Setup_Plan::TListaOpciones& TF_Setup_Plan::lista(const std::string& tipo)
{
    // Throws std::out_of_range for a type the constructor did not register. Using at instead of []
    // keeps a mistyped code from silently adding an entry with null pointers.
    return listas_.at(tipo);
}

const TF_Setup_Plan::TListaOpciones& TF_Setup_Plan::Lista(const std::string& tipo) const
{
    // The read-only twin of lista() for callers outside the class; it throws on an unknown type in
    // the same way.
    return listas_.at(tipo);
}

ui::TEdit* TF_Setup_Plan::Celda(const std::string& nombre) const
{
    // Unlike the option lists, an unknown name gives null here, so callers must check the result.
    // The map is filled by creaHoja and holds both entered and derived cells; edits such as
    // CE_Dev_min are not in it.
    const auto it = celdas_.find(nombre);
    return it == celdas_.end() ? nullptr : it->second;
}

// A list page or box: its caption, grid and the add and remove buttons.
QWidget* TF_Setup_Plan::creaPaginaLista(const char* tipo, ui::TRadioGroup* eleccion, const char* titulo)
{
    // Starts as a child of the form. The caller hands it over, either by adding it as a tab or by
    // setting a new parent.
    auto* pagina = new QWidget(this);
    // A reference into the map, so the widgets stored below are the ones Lista() returns later.
    // Each type has one entry: building a second page for the same type would overwrite the
    // pointers to the first.
    TListaOpciones& l = lista(tipo);
    l.Titulo = new QLabel(titulo, pagina);
    l.Grilla = productos_priv::GrillaOpciones(pagina, l.Tipo->Grilla, 200);
    l.Grilla->setFixedSize(206, 120);
    // Copied into a string because the click handlers run long after this call; each captures its
    // own copy and does not depend on the argument's lifetime.
    const std::string codigo = tipo;
    SeleccionaFila(l.Grilla);  // a click selects the whole row
    // The add and remove buttons keep the editor's names, not the option screen's.
    static const std::map<std::string, std::pair<const char*, const char*>> botones = {
        {"PG", {"BB_Agregar_1", "BB_Eliminar_1"}}, {"DB", {"BB_Agregar_2", "BB_Eliminar_2"}},
        {"TP", {"BB_Agregar_3", "BB_Eliminar_3"}}, {"AJ", {"BB_Agregar_5", "BB_Eliminar_5"}},
        {"DV", {"BB_Agregar_6", "BB_Eliminar_6"}}, {"GS", {"BB_Agregar_7", "BB_Eliminar_7"}}};
    l.Agregar = new QPushButton("&Agregar", pagina);
    // The table above must have an entry for each type that gets a page, as at throws otherwise.
    // The suffixes are not consecutive: "TP" ends in 3 and "AJ" in 5.
    l.Agregar->setObjectName(botones.at(codigo).first);
    l.Eliminar = new QPushButton("Deshab", pagina);
    l.Eliminar->setObjectName(botones.at(codigo).second);
    // The form is the connection's context object, so Qt drops the connection when the form is
    // destroyed and the captured `this` is not used afterwards.
    connect(l.Agregar, &QPushButton::clicked, this, [this, codigo] { AgregaOpcion(codigo); });
    connect(l.Eliminar, &QPushButton::clicked, this, [this, codigo] { EliminaOpcion(codigo); });

    auto* layout = new QGridLayout(pagina);
    // Counts the rows already used, since the choice group is optional. With one, the choice is in
    // row 0, the caption in row 1, the grid from row 2 and "Deshab" in row 3; without one, each of
    // the last three moves up a row.
    int fila = 0;
    if (eleccion) {
        // The choice was created under another parent; from here on it belongs to the page and
        // shows with it.
        eleccion->setParent(pagina);
        layout->addWidget(eleccion, fila++, 0, 1, 2);
    }
    layout->addWidget(l.Titulo, fila++, 0, 1, 2);
    // Spans two rows so that both buttons, one per row, stand beside the grid.
    layout->addWidget(l.Grilla, fila, 0, 2, 1);
    layout->addWidget(l.Agregar, fila, 1, Qt::AlignTop);
    layout->addWidget(l.Eliminar, fila + 1, 1, Qt::AlignTop);
    return pagina;
}

QWidget* TF_Setup_Plan::creaCoberturaPrincipal()
{
    auto* grupo = new QGroupBox(" Cobertura Principal ", this);
    // The temporary periods are the one list placed outside " Adicionales ". They pass null for
    // the choice because this block has no group of options that governs the list.
    QWidget* temporal = creaPaginaLista("TP", nullptr, "Periodos Temporal Permitidos ");
    temporal->setParent(grupo);
    CH_Vitalicia = Casilla("CH_Vitalicia", "Vitalicia ", grupo);
    CH_Temporal = Casilla("CH_Temporal", "Temporal", grupo);
    // The boxes are created first and grouped afterwards: the members must already point at them
    // when the list of children is built. The payment, currency and availability groups below
    // follow the same pattern.
    GB_Pension = Grupo("GB_Pension", " Tipo de Pension ", grupo, {CH_Vitalicia, CH_Temporal});
    Pago_Mensual = Casilla("Pago_Mensual", "Mensual", grupo);
    Pago_Bi = Casilla("Pago_Bi", "Bimensual", grupo);
    PAgo_Tri = Casilla("PAgo_Tri", "Trimestral", grupo);
    Pago_sem = Casilla("Pago_sem", "Semestral", grupo);
    Pago_Anual = Casilla("Pago_Anual", "Anual", grupo);
    GB_Pago = Grupo("GB_Pago", " Tipo de Pago ", grupo, {Pago_Mensual, Pago_Bi, PAgo_Tri, Pago_sem, Pago_Anual});
    MON_VAC = Casilla("MON_VAC", "Soles VAC", grupo);
    MON_NOMI = Casilla("MON_NOMI", "Soles Ajust.", grupo);
    Mon_Dol = Casilla("Mon_Dol", "Dolares", grupo);
    GB_Monedas = Grupo("GB_Monedas", " Monedas ", grupo, {MON_VAC, MON_NOMI, Mon_Dol});
    CH_UN = Casilla("CH_UN", "U. Negocio", grupo);
    CH_Comercial = Casilla("CH_Comercial", "Comercial", grupo);
    CH_Jefes_Comercial = Casilla("CH_Jefes_Comercial", "Jefes Com.", grupo);
    CH_Jefes_Comercial->setToolTip("Jefes Comerciales");
    GB_Disponible = Grupo("GB_Disponible", " Disponible ", grupo, {CH_UN, CH_Comercial, CH_Jefes_Comercial});
    auto* layout = new QGridLayout(grupo);
    // The list takes both rows of the first column, and the four groups fill a two by two block to
    // its right.
    layout->addWidget(temporal, 0, 0, 2, 1);
    layout->addWidget(GB_Pension, 0, 1);
    layout->addWidget(GB_Monedas, 1, 1);
    layout->addWidget(GB_Pago, 0, 2);
    layout->addWidget(GB_Disponible, 1, 2);
    return grupo;
}

QWidget* TF_Setup_Plan::creaCapitales()
{
    auto* caja = new QWidget(this);
    // Builds one capital block, used for both death and survival. The control parameters are
    // references to the class's pointers, so assigning them inside the lambda sets the members
    // themselves; passing copies would leave the members without a value.
    auto porcentajes = [this, caja](const char* nombre, const char* titulo, ui::TRadioGroup*& eleccion,
                                    const char* nombreEleccion, ui::TEdit*& minimo, const char* nombreMin,
                                    QLabel*& rotuloMin, ui::TEdit*& maximo, const char* nombreMax, QLabel*& rotuloMax) {
        auto* grupo = new QGroupBox(titulo, caja);
        grupo->setObjectName(nombre);
        // Starts at index 2, "Sin Cobertura".
        eleccion = Eleccion(nombreEleccion, "", {"Obligatorio", "Opcional", "Sin Cobertura"}, 2, grupo);
        auto* limite = new QGroupBox(" Limite como % de Prima ", grupo);
        // Entered as a percentage of the premium, so decimals are accepted.
        minimo = numero(nombreMin, false, limite);
        maximo = numero(nombreMax, false, limite);
        // The captions are kept in members along with their edits, unlike those DisponeCampos lays
        // out, so code elsewhere in the class can reach them.
        rotuloMin = rotulo("Minimo", limite);
        rotuloMax = rotulo("Maximo", limite);
        auto* enLimite = new QGridLayout(limite);
        enLimite->addWidget(rotuloMin, 0, 0);
        enLimite->addWidget(minimo, 0, 1);
        enLimite->addWidget(rotuloMax, 1, 0);
        enLimite->addWidget(maximo, 1, 1);
        auto* enGrupo = new QHBoxLayout(grupo);
        enGrupo->addWidget(eleccion);
        enGrupo->addWidget(limite);
        return grupo;
    };
    GB_Fallec = porcentajes("GB_Fallec", " Capital Fallecimiento ", R_Fallecimiento, "R_Fallecimiento",
                            CE_MIn_Fallec, "CE_MIn_Fallec", LB_MinFallec, CE_Max_Fallec, "CE_Max_Fallec", LB_MaxFallec);
    GB_Sobrev = porcentajes("GB_Sobrev", " Capital Supervivencia ", R_Sobrev, "R_Sobrev", CE_MIn_Sobrev,
                            "CE_MIn_Sobrev", LB_MinSobrev, CE_Max_Sobrev, "CE_Max_Sobrev", LB_MaxSobrev);
    // This group has two options, so "Sin cobertura" is index 1 here and not 2 as in the capital
    // groups above. Code that reads ItemIndex must not share one "no coverage" constant between
    // them.
    R_Benef = Eleccion("R_Benef", "", {"Opcional", "Sin cobertura"}, 1, caja);
    GB_Benef = Grupo("GB_Benef", " Pension a Beneficiarios ", caja, {R_Benef});
    // Starts at index 0, "Capital de Fallecimiento"; there is no option for none.
    RG_FALLEC_SUPERV = Eleccion("RG_FALLEC_SUPERV", " Garant identico Temporal ",
                                {"Capital de Fallecimiento", "Capital de Supervivencia", "Gasto de Sepelio"}, 0, caja);
    auto* layout = new QGridLayout(caja);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GB_Fallec, 0, 0, 1, 2);
    layout->addWidget(GB_Sobrev, 1, 0, 1, 2);
    layout->addWidget(GB_Benef, 2, 0);
    layout->addWidget(RG_FALLEC_SUPERV, 2, 1);
    return caja;
}

// Adds the eight pages in the order the tabs show, which is also their index in PC: "Garant" is 0,
// "Suscripcion " is 4 and "Gasto Sepelio" is 7. Inserting a page shifts the index of those after
// it.
QWidget* TF_Setup_Plan::creaAdicionales()
{
    auto* grupo = new QGroupBox(" Adicionales ", this);
    PC = new QTabWidget(grupo);
    PC->setObjectName("PC");
    // Without scroll arrows the tab bar does not hide pages behind them, so the eight captions
    // count towards the width of the form.
    PC->setUsesScrollButtons(false);
    // Created under the form for the moment, as its page does not exist yet; creaPaginaLista moves
    // it there. The same goes for R_Doble.
    R_Garantizado = Eleccion("R_Garantizado", "", {"Obligatorio", "Opcional", "Sin la cobertura"}, 2, this);
    R_Doble = Eleccion("R_Doble", "", {"Obligatorio", "Opcional", "Sin la cobertura"}, 2, this);
    PC->addTab(creaPaginaLista("PG", R_Garantizado, "Periodos Garantizados del Plan"), "Garant");
    PC->addTab(creaPaginaLista("DB", R_Doble, "Periodos Doble Pension del Plan"), "Doble Pens.");
    PC->addTab(creaPaginaLista("AJ", nullptr, "Tasas de Ajuste Validas"), "Tasa Ajuste");
    PC->addTab(creaOtros(), "Otros ");
    // The same builder makes both limit tables: false gives the subscription table and true the
    // capital at risk.
    PC->addTab(creaHojas(false), "Suscripcion ");
    PC->addTab(creaHojas(true), "Capital de Riesgo");
    PC->addTab(creaDevolucion(), "Devolucion ");
    PC->addTab(creaSepelio(), "Gasto Sepelio");
    auto* layout = new QVBoxLayout(grupo);
    layout->addWidget(PC);
    return grupo;
}

QWidget* TF_Setup_Plan::creaOtros()
{
    auto* pagina = new QWidget(this);
    R_Diferido = Eleccion("R_Diferido", "", {"Obligatorio", "Opcional", "Sin Cobertura"}, 2, pagina);
    auto* diferido = new QGroupBox(" Diferido (meses) ", pagina);
    // The deferral is counted in whole months, hence the integer filter.
    Min_Diferido = numero("Min_Diferido", true, diferido);
    Max_Diferido = numero("Max_Diferido", true, diferido);
    LB_MinDiferido = rotulo("Minimo", diferido);
    LB_MaxDiferido = rotulo("Maximo", diferido);
    auto* enDiferido = new QGridLayout(diferido);
    // Created as a child of the page, the choice passes to the " Diferido (meses) " box when it is
    // added to that box's layout.
    enDiferido->addWidget(R_Diferido, 0, 0, 2, 1);
    enDiferido->addWidget(LB_MinDiferido, 0, 1);
    enDiferido->addWidget(Min_Diferido, 0, 2);
    enDiferido->addWidget(LB_MaxDiferido, 1, 1);
    enDiferido->addWidget(Max_Diferido, 1, 2);
    CH_100 = Casilla("CH_100", "Se puede escoger 100% fallecimiento con 100% de sobrevivencia", pagina);
    CH_USD = Casilla("CH_USD", "Capital fallec. no puede ser mayor en 100 mil USD a Capital Superv.", pagina);
    // Hidden on purpose but still created and placed: code may use the member like any other box.
    // An explicitly hidden widget stays hidden when its page is shown, and its row takes no room
    // for it.
    CH_USD->setVisible(false);
    CH_Gar_Idem_Temp = Casilla("CH_Gar_Idem_Temp", "Periodo Garantizado Igual a Periodo Temporal", pagina);
    CH_Primas_Idem = Casilla("CH_Primas_Idem", "Moneda Cobertura Igual Moneda Prima", pagina);
    // Two options again, so index 1 is the one without coverage.
    R_Gratificacion = Eleccion("R_Gratificacion", " Gratificacion ", {"Opcional", "Sin la cobertura"}, 1, pagina);
    // In these three groups "Si" is index 0 and "No" is index 1, the reverse of a bool converted
    // to a number. This one starts at "Si" and the other two at "No". The last argument puts both
    // options side by side.
    RG_TablaFumador = Eleccion("RG_TablaFumador", " Calcula siempre con Tabla Fumador ", {"Si", "No"}, 0, pagina, 2);
    RG_Temp_GS = Eleccion("RG_Temp_GS", " Temporal con GS Vitalicio ", {"Si", "No"}, 1, pagina, 2);
    RG_Coti_Automatica = Eleccion("RG_Coti_Automatica", " Cotizacion Automatica ", {"Si", "No"}, 1, pagina, 2);
    auto* permanencia = new QGroupBox(" Capital Fallecimiento ", pagina);
    Edad_Permanencia = numero("Edad_Permanencia", true, permanencia);
    // An amount in dollars, but taken as a whole number, unlike the limit cells, which accept
    // decimals.
    Capital_Permanencia = numero("Capital_Permanencia", true, permanencia);
    DisponeCampos(new QGridLayout(permanencia),
                  {{"Lim. Edad Perman (años)", Edad_Permanencia}, {"Capital Limite (USD)", Capital_Permanencia}});
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(diferido, 0, 0);
    layout->addWidget(R_Gratificacion, 0, 1);
    layout->addWidget(CH_100, 1, 0, 1, 2);
    layout->addWidget(CH_USD, 2, 0, 1, 2);
    layout->addWidget(CH_Gar_Idem_Temp, 3, 0, 1, 2);
    layout->addWidget(CH_Primas_Idem, 4, 0, 1, 2);
    layout->addWidget(RG_TablaFumador, 0, 2);
    layout->addWidget(RG_Temp_GS, 1, 2, 2, 1);
    layout->addWidget(RG_Coti_Automatica, 3, 2, 2, 1);
    layout->addWidget(permanencia, 5, 0, 1, 3);
    return pagina;
}

QWidget* TF_Setup_Plan::creaDevolucion()
{
    auto* pagina = new QWidget(this);
    // Passes through two parents: the page here, then the list page that creaPaginaLista builds
    // around it. That list page is in turn moved into this one, so the choice ends up above its
    // grid.
    R_Devolucion = Eleccion("R_Devolucion", "", {"Obligatorio", "Opcional", "Sin la cobertura"}, 2, pagina);
    QWidget* listaDev = creaPaginaLista("DV", R_Devolucion, "Periodos Devolucion del Plan");
    listaDev->setParent(pagina);
    // Index 0 keeps the payment currency and index 1 allows another one, for which the three
    // currency boxes below are the choices. The period group that follows has the same shape: 0
    // for the same period, 1 for another.
    RG_MonDevolucion = Eleccion("RG_MonDevolucion", " Moneda de Devolucion ", {"Misma Moneda Pago", "Otra Moneda"},
                                0, pagina);
    RG_PeriodoDevolucion = Eleccion("RG_PeriodoDevolucion", " Periodo Devolucion ",
                                    {"Mismo Periodo Temporal", "Otro Periodo"}, 0, pagina);
    CH_Dev_VAC = Casilla("CH_Dev_VAC", "Soles VAC", pagina);
    CH_Dev_PEN = Casilla("CH_Dev_PEN", "Soles PEN", pagina);
    CH_Dev_USD = Casilla("CH_Dev_USD", "Dolares", pagina);
    GB_MonedasDev = Grupo("GB_MonedasDev", " Monedas Devolucion ", pagina, {CH_Dev_VAC, CH_Dev_PEN, CH_Dev_USD});
    auto* manual = new QGroupBox("Limite Dev. Ingreso Manual ", pagina);
    // The limits of the return itself take decimals, while the term limits further down are whole
    // months.
    CE_Dev_min = numero("CE_Dev_min", false, manual);
    CE_Dev_max = numero("CE_Dev_max", false, manual);
    DisponeCampos(new QGridLayout(manual), {{"Minimo", CE_Dev_min}, {"Maximo", CE_Dev_max}});
    RG_Dev_Ingreso = Eleccion("RG_Dev_Ingreso", " Opcion de Ingreso ", {"Opciones precreadas", "Manual"}, 0, pagina);
    auto* plazo = new QGroupBox("Lim. meses Dev. Manual ", pagina);
    CE_PLazoDev_Min = numero("CE_PLazoDev_Min", true, plazo);
    CE_PLazoDev_Max = numero("CE_PLazoDev_Max", true, plazo);
    DisponeCampos(new QGridLayout(plazo), {{"Minimo", CE_PLazoDev_Min}, {"Maximo", CE_PLazoDev_Max}});
    auto* layout = new QGridLayout(pagina);
    // The list fills the height of the three rows of groups beside it.
    layout->addWidget(listaDev, 0, 0, 3, 1);
    layout->addWidget(RG_MonDevolucion, 0, 1);
    layout->addWidget(RG_PeriodoDevolucion, 1, 1);
    layout->addWidget(GB_MonedasDev, 2, 1);
    layout->addWidget(manual, 0, 2);
    layout->addWidget(RG_Dev_Ingreso, 1, 2);
    layout->addWidget(plazo, 2, 2);
    return pagina;
}

QWidget* TF_Setup_Plan::creaSepelio()
{
    auto* pagina = new QWidget(this);
    R_GS = Eleccion("R_GS", "", {"Obligatorio", "Opcional", "Sin la Cob."}, 2, pagina);
    QWidget* listaGS = creaPaginaLista("GS", R_GS, "Gasto de Sepelio del Plan");
    listaGS->setParent(pagina);
    RG_MonGS = Eleccion("RG_MonGS", " Moneda de GS  ", {"Misma Moneda Pago", "Otra Moneda"}, 0, pagina);
    RG_GS_Ingreso = Eleccion("RG_GS_Ingreso", " Opcion de Ingreso de GS ", {"Mediante opciones precreadas", "Manual"},
                             0, pagina);
    // Created before its contents, because its boxes and edits are built directly as its children.
    // Grupo does not serve here: it stacks controls in one line, and this box needs a grid of
    // minimum and maximum per currency.
    GB_MonedasGS = new QGroupBox(" Monedas Gasto de Sepelio  ", pagina);
    CH_GS_VAC = Casilla("CH_GS_VAC", "Soles VAC", GB_MonedasGS);
    CH_GS_PEN = Casilla("CH_GS_PEN", "Soles PEN", GB_MonedasGS);
    CH_GS_USD = Casilla("CH_GS_USD", "Dolares", GB_MonedasGS);
    CE_GS_VAC_Min = numero("CE_GS_VAC_Min", false, GB_MonedasGS);
    CE_GS_VAC_Max = numero("CE_GS_VAC_Max", false, GB_MonedasGS);
    CE_GS_PEN_Min = numero("CE_GS_PEN_Min", false, GB_MonedasGS);
    CE_GS_PEN_Max = numero("CE_GS_PEN_Max", false, GB_MonedasGS);
    CE_GS_USD_Min = numero("CE_GS_USD_Min", false, GB_MonedasGS);
    CE_GS_USD_Max = numero("CE_GS_USD_Max", false, GB_MonedasGS);
    auto* enMonedas = new QGridLayout(GB_MonedasGS);
    enMonedas->addWidget(rotulo("Minimo", GB_MonedasGS), 0, 1);
    enMonedas->addWidget(rotulo("Maximo", GB_MonedasGS), 0, 2);
    // One row per currency, holding its box, minimum and maximum in the order of the grid columns.
    const std::array<std::array<QWidget*, 3>, 3> filas{{{CH_GS_VAC, CE_GS_VAC_Min, CE_GS_VAC_Max},
                                                        {CH_GS_PEN, CE_GS_PEN_Min, CE_GS_PEN_Max},
                                                        {CH_GS_USD, CE_GS_USD_Min, CE_GS_USD_Max}}};
    // Row 0 is taken by the captions, hence f + 1. CE_GS_PEN_Max is f = 1, c = 2, so it goes to
    // row 2, column 2, under "Maximo".
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c) enMonedas->addWidget(filas[f][c], f + 1, c);
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(listaGS, 0, 0, 3, 1);
    layout->addWidget(RG_MonGS, 0, 1);
    layout->addWidget(RG_GS_Ingreso, 1, 1);
    layout->addWidget(GB_MonedasGS, 0, 2, 3, 1);
    return pagina;
}

// The subscription (capital = false) or capital-at-risk limit table, with
// its dollar and soles sheets.
QWidget* TF_Setup_Plan::creaHojas(bool capital)
{
    // The title and the object name follow the table being built, while the two sheets inside have
    // the same structure for both.
    auto* grupo = new QGroupBox(capital ? " Limite del Capital en Riesgo " : " Limite: Fallecimiento - Supervivencia ",
                                this);
    // A reference to the member pointer, so the assignment below sets PC_Capital or PC_Suscripcion
    // itself. A plain pointer would leave the member unset.
    QTabWidget*& hojas = capital ? PC_Capital : PC_Suscripcion;
    hojas = new QTabWidget(grupo);
    hojas->setObjectName(capital ? "PC_Capital" : "PC_Suscripcion");
    // Dollars is sheet 0 and soles sheet 1 in both tables. The ages are typed in the dollar sheet,
    // so it is the one to open for editing them.
    hojas->addTab(creaHoja(capital, true), "  Dolares  ");
    hojas->addTab(creaHoja(capital, false), "  Soles  ");
    auto* layout = new QVBoxLayout(grupo);
    layout->addWidget(hojas);
    return grupo;
}

// One sheet. The entered cells carry the names of the record's cells
// (LimEdad1, LimUSD_1_1, ...); the shown ones are named by table, sheet,
// column and row: SUS_USD_Desde2, SUS_SOL_Hasta1, CR_USD_Rango4, ...
QWidget* TF_Setup_Plan::creaHoja(bool capital, bool dolares)
{
    auto* hoja = new QWidget(this);
    auto* layout = new QGridLayout(hoja);
    // The entered cells spell soles "Sol" and the derived ones "SOL_", as in LimSol_1_1 and
    // SUS_SOL_Rango1. Lookups are case-sensitive, so the two spellings cannot be merged without
    // changing the record table as well.
    const std::string moneda = dolares ? "USD" : "Sol";
    const std::string prefijo = std::string(capital ? "CR_" : "SUS_") + (dolares ? "USD_" : "SOL_");
    // Creates a cell, registers it and places it. `entrada` separates what the user types from
    // what is merely shown, and `entera` picks whole numbers or decimals.
    auto celda = [&](const std::string& nombre, bool entrada, const std::string& valor, int fila, int col,
                     bool entera) {
        ui::TEdit* edit = numero(nombre, entera, hoja, entrada);
        // Replaces the "0" that numero() puts in each edit.
        edit->setText(QString::fromStdString(valor));
        edit->setAlignment(Qt::AlignRight);
        if (!entrada) {
            // A derived cell cannot be typed in, and without focus the Tab key passes over it to
            // the next entered cell.
            edit->ReadOnly = true;
            edit->setFocusPolicy(Qt::NoFocus);
        }
        // Makes the cell available to Celda(). Names have to be unique over the four sheets, since
        // a repeated one would replace the earlier pointer; the table and currency in the names
        // see to that.
        celdas_[nombre] = edit;
        layout->addWidget(edit, fila, col);
    };
    auto cabeza = [&](const char* texto, int fila, int col, int filas, int cols) {
        auto* etiqueta = new QLabel(texto, hoja);
        etiqueta->setAlignment(Qt::AlignCenter);
        etiqueta->setWordWrap(true);
        layout->addWidget(etiqueta, fila, col, filas, cols);
    };
    // Fills a place with a fixed text. It registers nothing, so asking Celda() for that position
    // gives null.
    auto noPuede = [&](int fila, int col) {
        auto* etiqueta = new QLabel(" No Puede Cotizar", hoja);
        layout->addWidget(etiqueta, fila, col);
    };
    cabeza("Edad (años)", 0, 0, 1, 2);
    cabeza("Desde", 1, 0, 1, 1);
    cabeza("Hasta", 1, 1, 1, 1);
    // Covers both heading rows, as it has no "Desde" and "Hasta" under it.
    cabeza("Limite Superior  Ok Cotiza", 0, 2, 2, 1);
    // The capital table has no medical examination limit, so its last column is 3 instead of 4;
    // the cells below follow the same shift.
    if (!capital) cabeza("Lim. Sup. Requiere Ex. Med.", 0, 3, 2, 1);
    cabeza("Rango No Puede Cotizar", 0, capital ? 3 : 4, 2, 1);
    // Four age bands per sheet. Rows 0 and 1 hold the headings, so band r goes in grid row r + 1:
    // band 1 in row 2 and band 4 in row 5.
    for (int r = 1; r <= 4; ++r) {
        const std::string n = std::to_string(r);
        const int fila = r + 1;
        // The start of a band is never typed. The first one begins at 18, and the others show 0
        // until a value is set.
        celda(prefijo + "Desde" + n, false, r == 1 ? "18" : "0", fila, 0, true);
        // The end of a band has three cases. Band 4 is closed at a fixed 120. Bands 1 to 3 are
        // entered in the dollar sheet, as LimEdad2 or LimEdad2_C for band 2, and merely shown in
        // the soles sheet, as SUS_SOL_Hasta2 or CR_SOL_Hasta2. The record has one set of ages per
        // table, so a second place to type them would allow two answers.
        if (r == 4)
            celda(prefijo + "Hasta4", false, "120", fila, 1, true);
        else if (dolares)
            celda("LimEdad" + n + (capital ? "_C" : ""), true, "0", fila, 1, true);
        else
            celda(prefijo + "Hasta" + n, false, "0", fila, 1, true);
        // Capital at risk has one limit in each of the four bands, so its last band can still be
        // quoted.
        if (capital) {
            celda("LimC_" + moneda + "_1_" + n, true, "0", fila, 2, false);
            // Starts at 0.01 beside a limit of 0, as the subscription table's own range cells do.
            celda(prefijo + "Rango" + n, false, "0.01", fila, 3, false);
        } else if (r == 4) {
            // In the subscription table the last band has no limits: the text takes columns 2 to
            // 4, and no limit or "Rango4" cell exists for it.
            for (int c = 2; c <= 4; ++c) noPuede(fila, c);
        } else {
            // The first digit is the limit's column and the second the band. For band 2 in dollars
            // these two lines create LimUSD_1_2 and LimUSD_2_2, which the record keeps as DOL_L3
            // and DOL_L4.
            celda("Lim" + moneda + "_1_" + n, true, "0", fila, 2, false);
            celda("Lim" + moneda + "_2_" + n, true, "0", fila, 3, false);
            celda(prefijo + "Rango" + n, false, "0.01", fila, 4, false);
        }
    }
    return hoja;
}

// Builds the command bar and wires each button to its handler. Whether a command applies to the
// version shown is not decided here.
QWidget* TF_Setup_Plan::creaComandos()
{
    auto* barra = new QWidget(this);
    // Captures the bar by value; it is a pointer, so each button still becomes a child of the same
    // bar.
    auto boton = [barra](const char* nombre, const char* texto) {
        auto* b = new QPushButton(texto, barra);
        b->setObjectName(nombre);
        return b;
    };
    BB_Grabar = boton("BB_Grabar", "Grabar");
    BB_LOG = boton("BB_LOG", "Log");
    BB_deshabilita = boton("BB_deshabilita", "Deshabilita");
    BB_Habilita = boton("BB_Habilita", "Habilita");
    BB_Editar = boton("BB_Editar", "Editar");
    SB_Salir = boton("SB_Salir", "Salir");
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_Setup_Plan::BB_GrabarClick);
    connect(BB_LOG, &QPushButton::clicked, this, &TF_Setup_Plan::BB_LOGClick);
    connect(BB_deshabilita, &QPushButton::clicked, this, &TF_Setup_Plan::BB_deshabilitaClick);
    connect(BB_Habilita, &QPushButton::clicked, this, &TF_Setup_Plan::BB_HabilitaClick);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_Setup_Plan::BB_EditarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_Setup_Plan::SB_SalirClick);
    auto* layout = new QHBoxLayout(barra);
    layout->setContentsMargins(0, 0, 0, 0);
    // This list sets the order on screen, from left to right.
    for (QPushButton* b : {BB_Grabar, BB_LOG, BB_deshabilita, BB_Habilita, BB_Editar}) layout->addWidget(b);
    // Takes up the free width, which keeps "Salir" at the right edge, apart from the commands that
    // act on the plan.
    layout->addStretch();
    layout->addWidget(SB_Salir);
    return barra;
}
