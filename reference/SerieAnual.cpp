/*
 * Runs the list form and the insert and edit dialogs of a monthly series from the texts, query
 * names and pointers held in a TSerieAnual. The list shows one year as twelve grid rows, where the
 * row number is the month number. To insert or edit, it writes the month, year and label through
 * the pointers in Seleccion, opens the dialog, and reloads the year when the dialog returns. The
 * dialog reads the same variables, checks the typed values and saves them by retiring the month's
 * current version and inserting a new one. The descriptions are held by reference, so they must
 * outlive the forms.
 */
#include "SerieAnual.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "ReferenciaMensual.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"
#include "ui/StatusBar.h"

std::string DescripcionMes(int mes)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"MES", std::to_string(mes)};
    T_ComboBox_line Descripcion;
    Call_Query("Q_Descripcion_Mes", Params1, Descripcion);
    return Descripcion[0][0];
}

// ---- List screen ----

TF_SerieAnual::TF_SerieAnual(const TSerieAnual& serie, QWidget* parent) : ui::TForm(parent), serie_(serie)
{
    // Builds the widgets but loads nothing: headings, years and values arrive with FormCreate,
    // which needs the grid and selector made here.
    setObjectName(QString::fromStdString(serie.Nombre));
    Panel1 = PanelTitulo(serie.Titulo, this, TEstiloTitulo::Marco);

    const int columnas = static_cast<int>(serie.Cabeceras.size());
    Grilla = new ui::TStringGrid(this);
    Grilla->setObjectName(QString::fromStdString(serie.NombreGrilla));
    Grilla->ColCount = columnas;
    // One heading row and twelve months. The other methods rely on row m being month m.
    Grilla->RowCount = 13;
    Grilla->FixedRows = 1;
    Grilla->FixedCols = 0;
    Grilla->DefaultRowHeight = 18;
    // The widths are read without a bounds check, so Anchos needs at least as many entries as
    // Cabeceras.
    for (int c = 0; c < columnas; ++c) Grilla->ColWidths[c] = serie.Anchos[static_cast<std::size_t>(c)];
    Grilla->setCellPainter(DibujaCeldaCentrada);

    BB_Insertar = new QPushButton("Insertar", this);
    BB_Insertar->setObjectName("BB_Insertar");
    BB_Descargar = new QPushButton("Descargar", this);
    BB_Descargar->setObjectName("BB_Descargar");
    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    SBar1_Status = new ui::TStatusBar("SBar1_Status", 50, this);

    connect(BB_Insertar, &QPushButton::clicked, this, &TF_SerieAnual::BB_InsertarClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_SerieAnual::BB_DescargarClick);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_SerieAnual::BB_EditarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SerieAnual::SB_SalirClick);

    comandos_ = new QVBoxLayout;
    comandos_->addWidget(BB_Insertar);
    comandos_->addWidget(BB_Descargar);
    comandos_->addWidget(BB_Editar);
    comandos_->addStretch();
    comandos_->addWidget(SB_Salir);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(createBusqueda(), 1, 0);
    layout->addWidget(Grilla, 2, 0);
    layout->addLayout(comandos_, 1, 1, 2, 1);
    layout->addWidget(SBar1_Status, 3, 0, 1, 2);
    int ancho = 0;
    for (int w : serie.Anchos) ancho += w;
    // The minimum size fits the whole year without scrolling: 13 rows of 18 pixels plus 4 make 238
    // high, and the width is the sum of the columns plus 4.
    Grilla->setMinimumSize(ancho + 4, 13 * 18 + 4);

    setCaption(serie.Caption);
}

QGroupBox* TF_SerieAnual::createBusqueda()
{
    GroupBox1 = new QGroupBox(" Busqueda IPC ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Año a Visualizar", GroupBox1);
    Label1->setObjectName("Label1");
    CB_Anno = new ui::TComboBox(GroupBox1);
    CB_Anno->setObjectName("CB_Anno");
    CB_Anno->OnKeyPress = BloqueaTeclas;
    DiscardsTyped(CB_Anno);
    connect(CB_Anno, &ui::TComboBox::OnChange, this, &TF_SerieAnual::CB_AnnoChange);

    auto* layout = new QGridLayout(GroupBox1);
    DisponeCampos(layout, {{Label1, CB_Anno}});
    layout->setColumnStretch(1, 1);
    return GroupBox1;
}

void TF_SerieAnual::agregaComando(QPushButton* comando)
{
    // The item just before "Salir" is the stretch, so the new button goes in ahead of it. With the
    // three initial buttons, "Salir" has index 4 and the command enters at 3; the next one enters
    // at 4, below it.
    comandos_->insertWidget(comandos_->indexOf(SB_Salir) - 1, comando);
}

std::string TF_SerieAnual::AnnoElegido() const
{
    return rtl::Trim(CB_Anno->Text);
}

// The order matters: the years must be in the selector before the first is chosen, and
// Muestra_Anno reads the chosen one. Without years it still runs, and leaves a blank grid with
// both buttons disabled.
void TF_SerieAnual::FormCreate()
{
    for (int c = 0; c < Grilla->ColCount; ++c) Grilla->Cells[c][0] = serie_.Cabeceras[static_cast<std::size_t>(c)];
    Busca_Anno();
    if (CB_Anno->Items.Count() > 0) CB_Anno->ItemIndex = 0;
    Muestra_Anno();
}

void TF_SerieAnual::Busca_Anno()
{
    CB_Anno->Items.Clear();
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line Annos;
        Call_Query(serie_.Q_Anno, Params1, Annos);
        // The answer is a block with a fixed number of rows, so the unused ones come back blank
        // and are skipped.
        for (int j = 0; j < T_ComboBox_line::Rows; ++j)
            if (!rtl::Trim(Annos[j][0]).empty()) CB_Anno->Items.Add(Annos[j][0]);
    } catch (const std::exception& error) {
        // A failed read leaves no partial list of years: the selector is emptied and Muestra_Anno
        // then finds no year to show.
        CB_Anno->Items.Clear();
        ui::host().ShowException(this, error);
    }
}

void TF_SerieAnual::CB_AnnoChange()
{
    Muestra_Anno();
}

void TF_SerieAnual::Muestra_Anno()
{
    // Both buttons go off first, so the early return for a missing year and the return after a
    // failed read leave them disabled. "Insertar" comes back at the end, "Editar" with a click on
    // a month that has values.
    BB_Insertar->setEnabled(false);
    BB_Editar->setEnabled(false);
    LimpiarGrilla(Grilla);
    const std::string anno = AnnoElegido();
    if (anno.empty()) return;  // no year to show or fill

    const int valores = Grilla->ColCount - 1;
    try {
        ui::BusyScope reloj;
        for (int m = 1; m <= 12; ++m) {
            Grilla->Cells[0][m] = DescripcionMes(m) + "  " + anno;

            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"MES", std::to_string(m)};
            Params1[1] = {"ANNO", anno};
            T_ComboBox_line Valores;
            Call_Query(serie_.Q_Valores, Params1, Valores);
            // A blank first column means the month has no values, and its cells are left empty
            // rather than formatted. The other methods test that emptiness to tell filled months
            // from free ones. The values start at column 2 of the answer, so value k goes from
            // column 2 + k to grid column 1 + k.
            const bool tiene = !rtl::Trim(Valores[0][0]).empty();
            for (int k = 0; k < valores; ++k) Grilla->Cells[1 + k][m] = tiene ? DespliegueFloat(Valores[0][2 + k], 3) : "";
        }
    } catch (const std::exception& error) {
        // Rows written before the failure stay visible, but the return skips the line that enables
        // "Insertar", so a half-read year can't be filled.
        ui::host().ShowException(this, error);
        return;
    }
    // December alone decides: BB_InsertarClick takes the first blank month, so a year filled in
    // order has December last.
    if (rtl::Trim(Grilla->Cells[1][12]).empty()) BB_Insertar->setEnabled(true);
}

void TF_SerieAnual::GrillaMouseUp()
{
    Grilla->Options = Grilla->Options << ui::goRowSelect;
    // This enables the button but doesn't disable it again on a blank month, which is why
    // BB_EditarClick checks the value itself.
    if (!rtl::Trim(Grilla->Cells[1][Grilla->Row]).empty()) BB_Editar->setEnabled(true);
}

void TF_SerieAnual::BB_InsertarClick()
{
    const TSeleccionMes& s = serie_.Seleccion;
    *s.Mes = 0;
    // Stops at the first month whose first value is blank: with January to March filled, Mes
    // becomes 4. If none is blank it stays 0 and the method returns below.
    for (int m = 1; m <= 12 && *s.Mes == 0; ++m)
        if (rtl::Trim(Grilla->Cells[1][m]).empty()) *s.Mes = m;
    *s.Anno = rtl::StrToIntDef(AnnoElegido(), 0);
    if (*s.Mes == 0 || *s.Anno == 0) return;  // the year is full, or there is none
    *s.MesInserta = Grilla->Cells[0][*s.Mes];

    // The dialog takes the month, year and label from the variables just set, so they must be
    // written before it opens. The reload after it runs whether the user saved or left.
    serie_.AbreInserta(this);
    Muestra_Anno();
}

void TF_SerieAnual::BB_EditarClick()
{
    // Selecting a whole row yields one index per cell. The set reduces them to distinct rows, so a
    // three-column month counts as one and two months are refused.
    std::set<int> filas;
    for (const QModelIndex& celda : Grilla->selectionModel()->selectedIndexes()) filas.insert(celda.row());
    if (filas.size() > 1) {
        referencia::Informa(this, "Error: Debe seleccionar solo un mes.");
        return;
    }
    const TSeleccionMes& s = serie_.Seleccion;
    *s.Mes = Grilla->Row;
    *s.Anno = rtl::StrToIntDef(AnnoElegido(), 0);
    if (rtl::Trim(Grilla->Cells[1][*s.Mes]).empty()) {
        referencia::Informa(this, serie_.ErrorEditar);
        return;
    }
    *s.MesInserta = Grilla->Cells[0][*s.Mes];
    // Value k sits in grid column k + 1, after the month's label. ValorEdita must not have more
    // entries than the grid has value columns.
    for (std::size_t k = 0; k < s.ValorEdita.size(); ++k)
        *s.ValorEdita[k] = Grilla->Cells[static_cast<int>(k) + 1][*s.Mes];

    serie_.AbreEdita(this);
    Muestra_Anno();
}

void TF_SerieAnual::BB_DescargarClick()
{
    TDescarga descarga = DescargaComun(serie_.DescargaTitulo, serie_.DescargaNombre);
    descarga.Estado = SBar1_Status;
    // Collects the form's buttons by search, so those a screen adds as children of the form are
    // included without being listed here.
    for (QPushButton* comando : findChildren<QPushButton*>()) descarga.Comandos.push_back(comando);
    descarga.Comandos.push_back(CB_Anno);
    descarga.Escribe = [this](excel::Application&, excel::Workbook& Libro) {
        excel::Worksheet& Hoja = Libro.activeSheet();
        for (std::size_t c = 0; c < serie_.CabecerasHoja.size(); ++c)
            Hoja.setText(1, static_cast<int>(c) + 1, serie_.CabecerasHoja[c]);
        // Copies the texts as the grid shows them, without a new query. Sheet rows and columns
        // count from 1 and the grid's from 0, so January, grid row 1, goes to sheet row 2 and
        // December to row 13.
        for (int r = 1; r <= 12; ++r)
            for (int c = 0; c < Grilla->ColCount; ++c) Hoja.setText(r + 1, c + 1, Grilla->Cells[c][r]);
    };
    DescargaExcel(this, descarga);
}

void TF_SerieAnual::SB_SalirClick()
{
    Close();
}

// ---- Dialogs ----

TF_SerieDialogo::TF_SerieDialogo(const TSerieAnual& serie, const TFormaDialogo& forma, QWidget* parent)
    : ui::TForm(parent), serie_(serie), forma_(forma)
{
    setObjectName(QString::fromStdString(forma.Nombre));
    if (!forma.Titulo.empty()) Panel1 = PanelTitulo(forma.Titulo, this, TEstiloTitulo::Marco);
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SerieDialogo::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SerieDialogo::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    // Panel1 stays null when the form has no title, and the grid row reserved for it is then left
    // empty.
    if (Panel1) layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(createGrupo(), 1, 0, 1, 2);
    layout->addWidget(BB_Grabar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption(forma.Caption);
}

QGroupBox* TF_SerieDialogo::createGrupo()
{
    GroupBox1 = new QGroupBox(QString::fromStdString(forma_.Grupo), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* layout = new QGridLayout(GroupBox1);
    int fila = 0;

    // Adds a label and its edit box as one row of the given grid and returns the box, so the
    // current and the new values are laid out alike.
    auto campo = [](const TCampoDialogo& c, QWidget* parent, QGridLayout* en, int fila) {
        auto* edit = new ui::TEdit(parent);
        edit->setObjectName(QString::fromStdString(c.Nombre));
        en->addWidget(new QLabel(QString::fromStdString(c.Etiqueta), parent), fila, 0);
        en->addWidget(edit, fila, 1);
        return edit;
    };

    // Just one of the two branches runs: an edit dialog gets TE_Mes and the current values, an
    // insert dialog gets LB1. The pointer not made stays null, and FormCreate tests it.
    if (forma_.Edicion) {
        // The month and its current values, on a disabled panel.
        auto* Panel2 = new QFrame(GroupBox1);
        Panel2->setObjectName("Panel2");
        Panel2->setFrameShape(QFrame::StyledPanel);
        Panel2->setEnabled(false);
        auto* actual = new QGridLayout(Panel2);
        TE_Mes = campo({"TE_Mes", "Mes a Editar"}, Panel2, actual, 0);
        TE_Mes->ReadOnly = true;
        for (std::size_t k = 0; k < forma_.Actuales.size(); ++k) {
            ui::TEdit* edit = campo(forma_.Actuales[k], Panel2, actual, static_cast<int>(k) + 1);
            edit->ReadOnly = true;
            Actuales.push_back(edit);
        }
        layout->addWidget(Panel2, fila++, 0, 1, 2);
    } else {
        LB1 = new QLabel(GroupBox1);
        LB1->setObjectName("LB1");
        layout->addWidget(LB1, fila++, 0, 1, 2);
    }

    // The new values go straight into the group, in the row after the month, unless SubGrupo names
    // a frame. Then they get that frame's own grid, and their rows restart at 0.
    QWidget* marco = GroupBox1;
    QGridLayout* nuevos = layout;
    int filaNuevo = fila;
    if (!forma_.SubGrupo.empty()) {
        auto* GroupBox2 = new QGroupBox(QString::fromStdString(forma_.SubGrupo), GroupBox1);
        GroupBox2->setObjectName("GroupBox2");
        nuevos = new QGridLayout(GroupBox2);
        layout->addWidget(GroupBox2, fila++, 0, 1, 2);
        marco = GroupBox2;
        filaNuevo = 0;
    }
    for (std::size_t k = 0; k < forma_.Nuevos.size(); ++k) {
        ui::TEdit* edit = campo(forma_.Nuevos[k], marco, nuevos, filaNuevo++);
        // Each new field needs its name in NombresCampos. A shorter list makes at() throw while
        // the dialog is being built.
        DeclaraNumero(edit, serie_.NombresCampos.at(k), referencia::TipoValorMensual());
        Nuevos.push_back(edit);
    }
    return GroupBox1;
}

void TF_SerieDialogo::FormCreate()
{
    const TSeleccionMes& s = serie_.Seleccion;
    if (TE_Mes) TE_Mes->Text = *s.MesInserta;
    // Stops at the shorter of the two lists, so a form with fewer fields than values, or the
    // reverse, is filled as far as both reach.
    for (std::size_t k = 0; k < Actuales.size() && k < s.ValorEdita.size(); ++k) Actuales[k]->Text = *s.ValorEdita[k];
    if (LB1) LB1->setText(QString::fromStdString(forma_.PrefijoLB1 + *s.MesInserta));
}

// Checks the typed values, asks for confirmation and then saves. A refused value, a declined
// question or a failed save returns with ModalResult unset, so the dialog stays open with what was
// typed.
void TF_SerieDialogo::BB_GrabarClick()
{
    std::vector<referencia::TValorTecleado> valores;
    for (const ui::TEdit* edit : Nuevos)
        valores.push_back({.Campo = edit,
                           .NoEsNumero = serie_.NoEsNumero,
                           .NoEsPositivo = serie_.NoEsPositivo,
                           .MasDeDecimales = serie_.MasDe3Decimales,
                           .FueraDeRango = {},
                           .TextosNombranCampo = serie_.TextosNombranCampo});
    const referencia::TValoresLeidos leidos = referencia::RevisaValores(valores);
    if (!leidos.Rechazo.empty()) {
        referencia::Informa(this, leidos.Rechazo);
        return;
    }

    const TSeleccionMes& s = serie_.Seleccion;
    const std::string mes = forma_.Edicion ? TE_Mes->Text.get() : *s.MesInserta;
    if (!referencia::Confirma(this, serie_.Pregunta + mes + ". ¿Desea Continuar?")) return;

    const std::string MES = std::to_string(*s.Mes);
    const std::string ANNO = std::to_string(*s.Anno);
    referencia::TNuevaVersion pasos;
    // Inserting and editing share these steps: the month's current version is marked "N" and a new
    // row is added with "S", so an earlier version is kept rather than overwritten.
    pasos.Retira = serie_.Q_Retira;
    Inicializa_Params(pasos.ParamsRetira);
    pasos.ParamsRetira[0] = {"MES", MES};
    pasos.ParamsRetira[1] = {"ANNO", ANNO};
    pasos.ParamsRetira[2] = {"ID_VIGENTE", "N"};
    pasos.Max = serie_.Q_Max;
    pasos.Inserta = serie_.Q_Ins;
    // The lambda holds references to this method's locals, so it must run before the method
    // returns; GrabaNuevaVersion gets it through pasos. The parameters follow the order noted at
    // Q_Ins: with two values, indexes 0 to 4 are fixed, 5 and 6 are the values and 7 is
    // ID_VIGENTE.
    pasos.LlenaInserta = [&](T_Param_Query_Cliente& Params, int id, rtl::TDateTime ahora) {
        int i = 0;
        Params[i++] = {serie_.CampoId, std::to_string(id)};
        Params[i++] = {"MES", MES};
        Params[i++] = {"ANNO", ANNO};
        Params[i++] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
        Params[i++] = {"FECHA_CREADO", rtl::FormatDateTime(forma_.Edicion ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss", ahora)};
        // The values read are the values sent.
        for (std::size_t k = 0; k < Nuevos.size(); ++k)
            Params[i++] = {serie_.CamposValor[k], TextoNumero(leidos.Valores[k])};
        Params[i++] = {"ID_VIGENTE", "S"};
    };
    if (referencia::GrabaNuevaVersion(this, pasos, "Se ha actualizado exitosamente la informacion"))
        ModalResult = ui::mrOk;
}

void TF_SerieDialogo::SB_SalirClick()
{
    Close();
}
