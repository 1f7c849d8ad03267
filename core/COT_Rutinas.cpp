/*
 * Shared behaviour for the client's forms: building and painting titles and grids, filtering keys,
 * moving the focus on Enter, and running Excel downloads, Excel loads and printed listings from
 * start to finish. A screen describes its job in a TDescarga or TCarga whose hooks do the screen's
 * own work, while the routine here fixes the order of question, file dialog, work and closing
 * message. File dialogs and previews go through ui::host(), messages through ui::MessageDlg. Dates
 * come from the server's clock through NOWSYS, so each one costs a query.
 */
#include "COT_Rutinas.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

#include <filesystem>

#include "COT_GENERALES.h"
#include "excel/Excel.h"
#include "report/Report.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Forms.h"
#include "ui/Host.h"

namespace {

// Sees every key of the application before the control does and takes Enter
// for the controls of one form.
class EnterComoTab : public QObject {
public:
    explicit EnterComoTab(QWidget* form) : QObject(form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Key events also pass through objects that are no widgets, such as the native window;
        // they go on untouched, and the control's own event is judged when it arrives.
        auto* widget = qobject_cast<QWidget*>(watched);
        // isAncestorOf holds only within one window, so dialogs and popup lists opened from the
        // form keep their Enter.
        if (!widget || !(widget == form_ || form_->isAncestorOf(widget))) return false;
        // A push button keeps Enter for itself instead of losing the focus.
        if (qobject_cast<QPushButton*>(widget)) return false;
        focusNextAfter(widget);
        // The key is consumed even when no other control could take the focus.
        return true;
    }

private:
    void focusNextAfter(QWidget* from)
    {
        // The focus chain is a ring, so coming back to `from` means nothing qualified and the
        // focus stays where it is.
        for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
            // TabFocus is one bit of the policy: controls reached by click alone are passed over.
            // One with a focus proxy is skipped because the focus would land on another widget.
            if (w != form_ && form_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisible() && !w->focusProxy()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    QWidget* form_;
};

class MinimizaConLaAplicacion : public QObject {
public:
    explicit MinimizaConLaAplicacion(QWidget* form) : QObject(form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The state also changes on restoring or maximising, hence the isMinimized test. Returning
        // false below leaves the event to the form.
        if (watched == form_ && event->type() == QEvent::WindowStateChange && form_->isMinimized()) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != form_ && window->isVisible() && !window->isMinimized()) window->showMinimized();
        }
        return false;
    }

private:
    QWidget* form_;
};

using rutinas::Informa;

}  // namespace

QLabel* PanelTitulo(const std::string& texto, QWidget* parent, TEstiloTitulo estilo)
{
    auto* panel = new QLabel(QString::fromStdString(texto), parent);
    panel->setObjectName("Panel1");
    panel->setAlignment(Qt::AlignCenter);
    // This style is done wholly by the style sheet and returns early; the others share the bold
    // font and panel frame set below.
    if (estilo == TEstiloTitulo::VerdeAzulado) {
        panel->setStyleSheet("background-color: teal; color: white; font-weight: bold; padding: 6px;");
        return panel;
    }
    QFont font = panel->font();
    font.setBold(true);
    if (estilo == TEstiloTitulo::RelieveGrande) font.setPointSize(font.pointSize() + 4);
    panel->setFont(font);
    panel->setFrameShape(QFrame::Panel);
    if (estilo == TEstiloTitulo::Marco) {
        panel->setMinimumHeight(32);
    } else {
        panel->setFrameShadow(QFrame::Raised);
    }
    return panel;
}

// Each field takes two grid columns, label then control, with `porFila` fields to a row; `porFila`
// must be above 0. Returns the first free row, so calls can be chained: 5 fields from row 3, two
// to a row, fill rows 3, 4 and 5 and give 3 + (5 + 1) / 2 = 6. An empty list gives `fila` back.
int DisponeCampos(QGridLayout* layout, std::initializer_list<TCampo> campos, int fila, int porFila)
{
    int n = 0;
    for (const TCampo& campo : campos) {
        QWidget* etiqueta = campo.etiqueta;
        if (!etiqueta) etiqueta = new QLabel(QString::fromUtf8(campo.texto), layout->parentWidget());
        const int columna = 2 * (n % porFila);
        layout->addWidget(etiqueta, fila + n / porFila, columna);
        layout->addWidget(campo.control, fila + n / porFila, columna + 1);
        ++n;
    }
    return fila + (n + porFila - 1) / porFila;
}

// The number of columns comes from the list, so it is set before any title is written. Titles go
// in row 0, the fixed row that DibujaCeldaCentrada paints in bold.
void PreparaGrilla(ui::TStringGrid* grid, std::initializer_list<std::pair<const char*, int>> columnas, int altoFila)
{
    grid->ColCount = static_cast<int>(columnas.size());
    grid->FixedRows = 1;
    grid->FixedCols = 0;
    grid->DefaultRowHeight = altoFila;
    grid->setCellPainter(DibujaCeldaCentrada);
    int col = 0;
    for (const auto& [titulo, ancho] : columnas) {
        grid->Cells[col][0] = titulo;
        grid->ColWidths[col] = ancho;
        ++col;
    }
}

void DibujaCeldaCentrada(ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                         const ui::GridDrawState& State)
{
    const QPalette& palette = grid.palette();
    QFont font = grid.font();
    QColor fondo = palette.color(QPalette::Base);
    QColor texto = palette.color(QPalette::Text);
    // Fixed is tested first, so a heading keeps its look even when its cell is selected.
    if (State.Fixed) {
        font.setBold(true);
        fondo = palette.color(QPalette::Button);
        texto = palette.color(QPalette::WindowText);
    } else if (State.Selected) {
        fondo = palette.color(QPalette::Highlight);
        texto = palette.color(QPalette::HighlightedText);
    }
    painter.fillRect(Rect, fondo);
    painter.setFont(font);
    painter.setPen(texto);
    painter.drawText(Rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(grid.Cell(ACol, ARow)));
}

namespace {

// Digits and what may stand in a typed number: blanks, commas, points, signs.
bool TeclaDeNumero(char16_t Key)
{
    return (Key >= u'0' && Key <= u'9') || Key == u' ' || Key == u',' || Key == u'.' || Key == u'-' || Key == u'+';
}

}  // namespace

// Judges one key at a time, setting a refused one to 0. A text such as "1,,2" can still be typed,
// so the whole text needs checking with LeeNumero.
void FiltraTeclaDecimal(QWidget*, char16_t& Key)
{
    if (Key == u'\b' || TeclaDeNumero(Key)) return;
    Key = 0;
}

void FiltraTeclaEntero(QWidget* Sender, char16_t& Key)
{
    FiltraTeclaDecimal(Sender, Key);
}

void BloqueaTeclas(QWidget*, char16_t& Key)
{
    Key = 0;
}

// Until the first click the grid keeps its own selection mode; the click turns on whole-row
// selection and enables the commands. Only the first call on a grid counts: the commands of a
// later one are ignored.
void SeleccionaFila(ui::TStringGrid* grid, std::initializer_list<QWidget*> comandosDeFila)
{
    // Attached once: a second call would pile a second handler on the click.
    if (grid->property("zoziz_SeleccionaFila").toBool()) return;
    grid->setProperty("zoziz_SeleccionaFila", true);
    if (comandosDeFila.size() > 0) grid->SetRowCommands(comandosDeFila);
    // Copied because the list lasts only for this call, and held in QPointer because a command may
    // be destroyed before the grid; its pointer then reads null and is skipped.
    std::vector<QPointer<QWidget>> comandos(comandosDeFila.begin(), comandosDeFila.end());
    QObject::connect(grid, &ui::TStringGrid::OnClick, grid, [grid, comandos] {
        grid->Options = grid->Options << ui::goRowSelect;
        for (const QPointer<QWidget>& comando : comandos)
            if (comando) comando->setEnabled(true);
    });
}

void EnterSiguienteControl(QWidget* form)
{
    // Installed on the application to see keys ahead of the controls. The form is the filter's
    // parent, so the filter is deleted, and thereby uninstalled, with the form.
    qApp->installEventFilter(new EnterComoTab(form));
}

void MinimizaAplicacion(QWidget* form)
{
    form->installEventFilter(new MinimizaConLaAplicacion(form));
}

// Fills in only the texts; the hooks stay as TDescarga creates them, and DescargaExcel tests each
// before calling it.
TDescarga DescargaComun(const std::string& titulo, const std::string& nombrePropuesto)
{
    TDescarga descarga;
    descarga.Confirmacion = "¿Desea descargar la informacion a excel?";
    descarga.Titulo = titulo;
    descarga.NombrePropuesto = nombrePropuesto;
    descarga.TextoExito = "El archivo fue creado con exito.";
    descarga.TextoFalla = "No se pudo terminar el proceso. Intente nuevamente.";
    return descarga;
}

ui::FileDialog DialogoExcel(const std::string& titulo, const std::string& nombre)
{
    ui::FileDialog dialogo;
    dialogo.Title = titulo;
    dialogo.InitialDir = "C:\\";
    dialogo.Filter = "Excel file|*.xlsx";
    dialogo.FilterIndex = 1;
    dialogo.DefaultExt = ".xlsx";
    dialogo.FileName = nombre;
    return dialogo;
}

// Data is read before the file dialog opens, so a failed read never asks for a name. A false from
// Precondicion or Lectura ends the download with no message from here, and an existing file is
// never chosen as the target.
void DescargaExcel(QWidget* owner, const TDescarga& descarga)
{
    if (descarga.Precondicion && !descarga.Precondicion()) return;
    if (ui::MessageDlg(descarga.Confirmacion, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No},
                       owner) != ui::mrYes)
        return;
    if (descarga.TrasConfirmar) descarga.TrasConfirmar();
    if (descarga.Lectura) {
        try {
            if (!descarga.Lectura()) return;
        } catch (const std::exception&) {
            Informa(owner, descarga.TextoFalla);
            return;
        }
    }

    ui::FileDialog SaveDialog1 = DialogoExcel(descarga.Titulo, descarga.NombrePropuesto);
    if (!ui::host().ExecuteSave(owner, SaveDialog1)) return;

    const std::string NomArchConExt = rtl::Trim(SaveDialog1.FileName);
    if (std::filesystem::exists(std::filesystem::path(NomArchConExt))) {
        Informa(owner, "Error: Nombre de Archivo ya existe. Proceso cancelado.");
        return;
    }

    bool exito = false;
    if (descarga.Estado) descarga.Estado->showMessage("Generando Planilla Excel !!");
    {
        ui::BusyScope ocupado(descarga.Comandos);
        ui::ProcessMessages();
        excel::Application Excel;
        // Written beside the target and renamed once complete, so a save that
        // fails half-way leaves no file.
        const std::filesystem::path destino(NomArchConExt);
        // "ventas.xlsx" is first written as "ventas.xlsx.parcial" in the same folder, which keeps
        // the rename within one directory.
        std::filesystem::path temporal = destino;
        temporal += ".parcial";
        excel::Workbook* Libro = nullptr;
        try {
            Libro = &Excel.addWorkbook();
            if (descarga.Escribe) descarga.Escribe(Excel, *Libro);
            Libro->saveAs(temporal);
            std::filesystem::rename(temporal, destino);
            Excel.quit();
            exito = true;
        } catch (...) {
            std::error_code ignorado;
            // With GuardaAlFallar, whatever Escribe had put in the book before failing is still
            // saved under the chosen name. `exito` stays false, so the user reads TextoFalla even
            // then.
            if (descarga.GuardaAlFallar && Libro) {
                try {
                    Libro->saveAs(temporal);
                    std::filesystem::rename(temporal, destino);
                } catch (...) {
                    // The failure text below says the download did not end well.
                }
            }
            // After a successful rename there is nothing left to remove; the error_code form
            // reports that without throwing.
            std::filesystem::remove(temporal, ignorado);
            Excel.quit();
        }
    }
    // The status text goes however the writing ended.
    if (descarga.Estado) descarga.Estado->showMessage(" ");
    Informa(owner, exito ? descarga.TextoExito : descarga.TextoFalla);
}

void MarcoListado(report::Report& listado, Qt::Alignment pie, bool empresaNegrita, bool sinPaginaVacia)
{
    // This flag is what makes ImprimeListado ask the server for the date.
    listado.frame.printDate = true;
    listado.frame.company = "Ortivan";
    listado.frame.companyBold = empresaNegrita;
    listado.frame.footerAlign = pie;
    listado.frame.pageWhenEmpty = !sinPaginaVacia;
}

// Cancelling the file dialog skips AlTerminar, though TrasConfirmar has already run by then. Once
// a file is chosen, AlTerminar runs whether the reading succeeded or failed.
void CargaExcel(QWidget* owner, const TCarga& carga)
{
    if (ui::MessageDlg(carga.Confirmacion, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No},
                       owner) != ui::mrYes)
        return;
    if (!carga.Aviso.empty()) Informa(owner, carga.Aviso);
    if (carga.TrasConfirmar) carga.TrasConfirmar();

    ui::FileDialog OpenDialog1 = DialogoExcel(carga.Titulo, "");
    if (!ui::host().ExecuteOpen(owner, OpenDialog1) || rtl::Trim(OpenDialog1.FileName).empty()) return;

    std::string mensaje;
    {
        ui::BusyScope ocupado(carga.Comandos);
        excel::Application Excel;
        try {
            excel::Workbook& Libro = Excel.open(rtl::Trim(OpenDialog1.FileName));
            // Lee gets the first sheet and answers with the message to show; an empty answer means
            // success and is replaced by TextoExito.
            mensaje = carga.Lee ? carga.Lee(Libro.sheet(1)) : std::string();
            if (mensaje.empty()) mensaje = carga.TextoExito;
        } catch (...) {
            mensaje = carga.TextoFalla;
        }
        Excel.quit();
    }
    Informa(owner, mensaje);
    if (carga.AlTerminar) carga.AlTerminar();
}

// ActualizarReporte runs first because the count it returns sets how many rows `data` runs
// through; count and date must both be in place before prepare().
void ImprimeListado(QWidget* owner, report::Report& report, report::UserDataSet& data,
                    const std::function<int()>& ActualizarReporte)
{
    data.setRangeEndCount(ActualizarReporte());
    if (report.frame.printDate) report.date = rutinas::FechaServidor();
    report.prepare();
    ui::host().ShowPreview(owner, report);
}

namespace rutinas {

void Informa(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, owner);
}

void Advierte(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, owner);
}

void Error(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK}, owner);
}

// Anything but Yes, closing the dialog included, counts as no.
bool Pregunta(QWidget* owner, const std::string& texto)
{
    return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, owner) ==
           ui::mrYes;
}

// Counts rows up to the first whose column 0 is blank: "12", "15", "", "20" gives 2, and the last
// row is not seen. A full answer gives Rows.
int FilasRespuesta(const T_ComboBox_line& respuesta)
{
    int filas = 0;
    while (filas < T_ComboBox_line::Rows && !rtl::Trim(respuesta.at(filas, 0)).empty()) ++filas;
    return filas;
}

std::string FechaServidor()
{
    return rtl::FormatDateTime("dd/mm/yyyy", NOWSYS());
}

std::string MomentoServidor()
{
    // In this format "nn" is the minutes, while "mm" is the month.
    return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
}

}  // namespace rutinas
