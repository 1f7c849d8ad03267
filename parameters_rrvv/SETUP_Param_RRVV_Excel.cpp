// The life-annuity parameter screen: the workbooks. "Descargar" and
// "Detalle" write the shown version in the layout of Param_RRVV_Celdas.h;
// "Actualizar" reads a workbook of that layout back into the grids, every
// cell checked before the first grid cell is written.
#include <QStatusBar>

#include <map>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "Param_RRVV_Celdas.h"
#include "SETUP_Param_RRVV.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"

using namespace SETUP_Param_RRVV;
using namespace param_rrvv;
using rutinas::Informa;

namespace {

const char* const FallaCarga =
    "Se han producido problemas en el proceso de carga de la información. Intente nuevamente";

// The first sheet's cells as texts, as automation hands them over, but a
// number cell as the shortest text of its very number, every digit kept. A
// cell that holds no value a user typed (an error value, a formula never
// calculated) reads as no text: it is neither a number nor an AFP's name.
class Hoja {
public:
    explicit Hoja(const excel::Worksheet& hoja) : hoja_(hoja) {}
    std::string operator()(int fila, int columna) const
    {
        const excel::Variant valor = hoja_.cell(fila, columna);
        if (valor.isError()) return {};
        if (valor.kind == excel::Variant::Kind::Number) return TextoExacto(valor.number);
        return valor.toString();
    }
    bool esError(int fila, int columna) const { return hoja_.cell(fila, columna).isError(); }

private:
    const excel::Worksheet& hoja_;
};

}  // namespace

void TF_SETUP_Param_RRVV::BB_DescargarClick()
{
    ReporteViene = "DESCARGA";
    ReporteExcel();
}

void TF_SETUP_Param_RRVV::BB_ImprimirClick()
{
    ReporteViene = "IMPRIMIR";
    ReporteExcel();
}

void TF_SETUP_Param_RRVV::ReporteExcel()
{
    const bool detalle = ReporteViene == "IMPRIMIR";
    TDescarga descarga;
    descarga.Confirmacion = "Descargará las Rentabilidad de Inversiones y parametros generales del mes de " +
                            rtl::Trim(RXDBLK_Mes->Text) + " " + rtl::Trim(RXDBLK_Anno->Text) + " " +
                            RXDBLK_Version->Text.get() + " a Excel. ¿Desea continuar?";
    descarga.Titulo = "Descarga de Parametros";
    descarga.NombrePropuesto = detalle ? "DetalleParametros" : "Parametros";
    descarga.TextoExito = "La información se ha descargado en forma exitosa.";
    descarga.TextoFalla =
        "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";
    descarga.Estado = SBar1_Status;
    descarga.Comandos = Comandos();
    descarga.Precondicion = [this] {
        if (!(GrabarRI || GrabarCPK || GrabarAFP || GrabarInflacion || GrabarParam)) return true;
        Informa(this, "Ha modificado algun parametro. Antes de Descargar a Excel debe almacenar la informacion");
        return false;
    };
    descarga.Escribe = [this, detalle](excel::Application&, excel::Workbook& libro) {
        EscribeLibro(libro.activeSheet(), detalle);
    };
    DescargaExcel(this, descarga);
}

void TF_SETUP_Param_RRVV::EscribeLibro(excel::Worksheet& hoja, bool detalle) const
{
    hoja.setText(1, 1, "Periodo: " + RXDBLK_Mes->Text.get() + " de " + RXDBLK_Anno->Text.get());
    hoja.setText(1, 5, RXDBLK_Version->Text);
    for (int fila : {4, 74, 144}) {
        int columna = 1;
        for (const char* titulo : {"Año", "Soles VAc", "USD", "Soles Nomin.", "Patrimonio"})
            hoja.setText(fila, columna++, titulo);
    }
    for (const TTextoLibro& t : TitulosLibro) hoja.setText(t.fila, t.columna, t.texto);

    for (const TBloqueLibro& b : BloquesLibro) {
        const auto* grid = findChild<ui::TStringGrid*>(b.grilla);
        for (int n = 1; n <= b.filas; ++n) {
            const int fila = b.primeraFila + n - 1;
            if (b.columnaNumero) hoja.setText(fila, b.columnaNumero, std::to_string(n));
            for (const auto& [columnaGrilla, columnaHoja] : b.columnas)
                hoja.setText(fila, columnaHoja, grid->Cell(columnaGrilla, n));
        }
    }
    for (int c = 0; c < SG_Rentabilidad_AFP->ColCount; ++c)
        for (int r = 0; r < SG_Rentabilidad_AFP->RowCount; ++r)
            hoja.setText(r + FilaProyeccionAFP, c + ColumnaProyeccionAFP, SG_Rentabilidad_AFP->Cell(c, r));
    if (!detalle) return;

    for (const TTextoLibro& t : TitulosDetalle) hoja.setText(t.fila, t.columna, t.texto);
    for (int n = 1; n < SG_AFP->RowCount; ++n) {
        hoja.setText(n + 4, 33, SG_AFP->Cell(1, n));
        hoja.setText(n + 4, 34, SG_AFP->Cell(2, n));
    }
    for (int r = 0; r < SG_NoCotiza->RowCount; ++r) hoja.setText(r + 5, 37, SG_NoCotiza->Cell(0, r));
    int fila = 5;
    for (const TOtroDato& dato : OtrosDatos) {
        hoja.setText(fila, 40, dato.etiqueta);
        std::string texto;
        if (const auto* edit = Valor(dato.control)) texto = edit->Text;
        else if (const auto* selector = findChild<ui::TComboBox*>(dato.control)) texto = selector->Text;
        hoja.setText(fila, 41, texto);
        ++fila;
    }
}

void TF_SETUP_Param_RRVV::BB_ActualizarClick()
{
    auto pregunta = [this](const std::string& texto) {
        return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) ==
               ui::mrYes;
    };
    if (!pregunta("Actualizara en pantalla las Rentabilidad de Inversiones y parametros generales del mes de " +
                  rtl::Trim(RXDBLK_Mes->Text) + " " + rtl::Trim(RXDBLK_Anno->Text) + " utilizando Excel. ¿Desea "
                  "continuar?"))
        return;
    Informa(this, "El archivo Excel debe tener la misma estructura que el archivo de Descarga.");

    ui::FileDialog OpenDialog1;
    OpenDialog1.Title = "Actualizacion de Rentabilidad y CPK";
    OpenDialog1.InitialDir = "C:\\";
    OpenDialog1.Filter = "Excel file|*.xlsx";
    OpenDialog1.FilterIndex = 1;
    OpenDialog1.DefaultExt = ".xlsx";
    OpenDialog1.FileName = "";
    if (!ui::host().ExecuteOpen(this, OpenDialog1)) return;
    const std::string archivo = rtl::Trim(OpenDialog1.FileName);
    if (archivo.empty()) return;
    if (!pregunta("Actualizara en pantalla las Rentabilidad de Inversiones y parametros generales utilizando "
                  "archivo " + OpenDialog1.FileName + "\r ¿Desea continuar?"))
        return;

    std::string rechazo;
    try {
        ui::BusyScope ocupado(Comandos());
        excel::Application Excel;
        const excel::Workbook& libro = Excel.open(archivo);
        rechazo = ActualizaDesdeLibro(libro.sheet(1));
        Excel.quit();
    } catch (const std::exception&) {
        Informa(this, FallaCarga);
        return;
    }
    if (!rechazo.empty()) {
        Informa(this, rechazo);
        return;
    }
    BB_Grabar->setEnabled(true);
    // The workbook's values are the user's work until they are saved.
    MarkValuesTyped();
    Informa(this, "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
}

std::string TF_SETUP_Param_RRVV::ActualizaDesdeLibro(const excel::Worksheet& hoja)
{
    const Hoja celda(hoja);

    // The AFP columns must name the screen's AFPs, in its order.
    for (int c = 2; c < SG_Rentabilidad_AFP->ColCount; ++c)
        if (celda(FilaProyeccionAFP, c + ColumnaProyeccionAFP) != SG_Rentabilidad_AFP->Cell(c, 0))
            return "Una de las AFPs no tiene match. Proceso Cancelado";

    // Every number is checked before anything is written.
    auto rechaza = [](int fila, int columna, const char* motivo) {
        return "El Valor de  la Fila: " + std::to_string(fila) + " columna: " + std::to_string(columna) + motivo +
               "\rProceso Cancelado";
    };
    auto revisa = [&](int fila, int columna, bool conRango, double minimo, double maximo) -> std::string {
        double valor = 0;
        if (!rtl::TryStrToFloat(celda(fila, columna), valor)) return rechaza(fila, columna, " no es numero valido");
        if (conRango && (valor < minimo || valor > maximo))
            return rechaza(fila, columna, " esta fuera del rango 0% - 100%");
        return "";
    };
    for (const TRevisionLibro& grupo : RevisionesLibro())
        for (const TBloqueLibro* b : grupo.bloques)
            for (int n = 1; n <= b->filas; ++n)
                for (const auto& columna : b->columnas) {
                    const std::string r =
                        revisa(b->primeraFila + n - 1, columna.second, grupo.conRango, grupo.minimo, grupo.maximo);
                    if (!r.empty()) return r;
                }
    // The AFP projections too: a blank one would be stored as -99999. A
    // blank cell of a period the shown version lacks is no row, as a save
    // takes it, so that a version takes back its own download.
    for (int n = 1; n < SG_Rentabilidad_AFP->RowCount; ++n)
        for (int c = 2; c < SG_Rentabilidad_AFP->ColCount; ++c) {
            const int fila = n + FilaProyeccionAFP, columna = c + ColumnaProyeccionAFP;
            if (!celda.esError(fila, columna) && rtl::Trim(celda(fila, columna)).empty() &&
                !CeldaConFila(SG_Rentabilidad_AFP, c, n))
                continue;
            const std::string r = revisa(fila, columna, false, 0, 0);
            if (!r.empty()) return r;
        }
    // The equity returns go unchecked, but never as an error value.
    for (const TBloqueLibro& b : BloquesLibro)
        for (int n = 1; n <= b.filas; ++n)
            for (const auto& columna : b.columnas)
                if (celda.esError(b.primeraFila + n - 1, columna.second))
                    return rechaza(b.primeraFila + n - 1, columna.second, " no es numero valido");

    // Single values and currencies not quoted keep their flags: what was typed
    // or added before the upload is still saved.
    GrabarRI = GrabarCPK = GrabarInflacion = GrabarAFP = true;
    // A cell the workbook gives back with the number the screen showed is unchanged:
    // it is saved as the server holds it (or not at all, for a row the
    // version did not have); any other goes as the workbook's number.
    for (const TBloqueLibro& b : BloquesLibro) {
        auto* grid = findChild<ui::TStringGrid*>(b.grilla);
        for (int n = 1; n <= b.filas; ++n)
            for (const auto& [columnaGrilla, columnaHoja] : b.columnas)
                grid->Cells[columnaGrilla][n] = celda(b.primeraFila + n - 1, columnaHoja);
    }
    for (ui::TStringGrid* g : {SG_RI, SG_RI_MIN, SG_RI_MAX}) {
        for (int n = 1; n <= 60; ++n) {
            g->Cells[5][n] = "0";
            for (int c = 6; c <= 8; ++c) g->Cells[c][n] = g->Cells[c - 4][n];
        }
    }
    for (int n = 1; n <= 10 && n < SG_CPK->RowCount; ++n)
        for (int c = 2; c <= 4; ++c) SG_CPK->Cells[c][n] = "0";
    for (int c = 2; c < SG_Rentabilidad_AFP->ColCount; ++c)
        for (int n = 1; n < SG_Rentabilidad_AFP->RowCount; ++n)
            SG_Rentabilidad_AFP->Cells[c][n] = celda(n + FilaProyeccionAFP, c + ColumnaProyeccionAFP);
    return "";
}
