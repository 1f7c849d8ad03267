// The life-annuity parameter screen: showing one version. Every query has
// its own parameter block and answer matrix, so no cell of an earlier
// answer is ever read.
#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Param_RRVV_Celdas.h"
#include "SETUP_Param_RRVV.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace SETUP_Param_RRVV;
using rutinas::FilasRespuesta;
using rutinas::Informa;

namespace {

void Caja(QWidget* owner, const std::string& texto)
{
    ui::MessageBox(texto, "", ui::MB_OK, owner);
}

// A cell with only blanks counts as empty, so "  " and "" are treated alike wherever a missing
// answer gets a default.
bool Vacia(const std::string& celda)
{
    return rtl::Trim(celda).empty();
}

// Sends a query about the version (and any further pairs) into its own answer.
T_ComboBox_line Consulta(const std::string& nombre, std::initializer_list<std::pair<std::string, std::string>> pares)
{
    // The block is initialised before the pairs go in, and each pair takes the next slot from 0,
    // so the order the caller writes them in is the order the query receives.
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    int i = 0;
    for (const auto& [campo, valor] : pares) Params[i++] = {campo, valor};
    T_ComboBox_line respuesta;
    Call_Query(nombre, Params, respuesta);
    return respuesta;
}

std::string D(const std::string& celda, int decimales)
{
    return DespliegueFloat(celda, decimales);
}

// Blank or non-numeric text gives 0 instead of an exception. An empty count therefore reads as no
// rows, where the plain StrToInt used in MostrarParametros would raise.
int Entero(const std::string& celda)
{
    return rtl::StrToIntDef(rtl::Trim(celda), 0);
}

}  // namespace

// Shows the rounded text and remembers beside it the unrounded text of the answer. With 2 decimals
// a cell "3.14159" appears rounded, yet "3.14159" is what valoresLeidos_ holds, so a value left
// untouched need not lose digits.
void TF_SETUP_Param_RRVV::MuestraValor(ui::TEdit* edit, const std::string& celda, int decimales)
{
    edit->Text = TextoGuardado(edit, celda, D(celda, decimales));
    // The text is read back from the control after the assignment, so the record matches what the
    // box really holds. A blank answer is remembered as "0".
    valoresLeidos_[edit] = {edit->Text, Vacia(celda) ? "0" : rtl::Trim(celda), true};
}

void TF_SETUP_Param_RRVV::MuestraCelda(ui::TStringGrid* grid, int col, int fila, const std::string& celda,
                                       int decimales)
{
    RecuerdaCelda(grid, col, fila, D(celda, decimales), celda);
}

// Takes the shown text and the answer's text separately, because the inflation loop formats its
// repeated years from a number while still recording the text the server gave. A later call for
// the same grid, column and row replaces the earlier record.
void TF_SETUP_Param_RRVV::RecuerdaCelda(ui::TStringGrid* grid, int col, int fila, const std::string& texto,
                                        const std::string& celda)
{
    grid->Cells[col][fila] = texto;
    celdasLeidas_[{grid, col, fila}] = {texto, Vacia(celda) ? "0" : rtl::Trim(celda), true};
}

// For cells that fill the grid but stand for no stored row. The false flag is what CeldaConFila
// reports later, and it lets the workbook upload accept a blank in that place.
void TF_SETUP_Param_RRVV::CeldaSinFila(ui::TStringGrid* grid, int col, int fila, const std::string& texto)
{
    grid->Cells[col][fila] = texto;
    celdasLeidas_[{grid, col, fila}] = {texto, "", false};
}

bool TF_SETUP_Param_RRVV::CeldaConFila(const ui::TStringGrid* grid, int col, int fila) const
{
    const auto leida = celdasLeidas_.find({grid, col, fila});
    // A cell that was never recorded counts as having a row. Only CeldaSinFila makes this false,
    // so for every other projection cell the upload insists on a number.
    return leida == celdasLeidas_.end() || leida->second.hayFila;
}

// The records are keyed by control and by grid position, not by version. They must go before
// another version is loaded, or a shorter answer would leave the previous version's values
// attached to cells it does not write.
void TF_SETUP_Param_RRVV::OlvidaLeidos()
{
    valoresLeidos_.clear();
    celdasLeidas_.clear();
}

// Loads the grids first and the single values second, and returns true only if both were complete.
// A failure in the first half does not stop the second, so the screen shows as much of the version
// as could be read.
bool TF_SETUP_Param_RRVV::CargaVersion(int anno, int mes, int version)
{
    OlvidaLeidos();
    cargando_ = true;
    // The destructor lowers cargando_ on every way out, including an exception, so the screen
    // cannot stay marked as loading.
    struct Fin {
        bool& cargando;
        ~Fin() { cargando = false; }
    } fin{cargando_};
    bool completa = MostrarValores(anno, mes, version);
    try {
        // The call stands to the left of && so that it runs even when completa is already false.
        // The three loaders in MostrarValores are chained the same way.
        completa = MostrarParametros(anno, mes, version) && completa;
    } catch (const std::exception& error) {
        ui::BusyPause sinRelojDeArena;
        ui::host().ShowException(this, error);
        completa = false;
    }
    return completa;
}

void TF_SETUP_Param_RRVV::LimpiaNoCotiza()
{
    // The texts are blanked over the old row count before the grid is cut to 6 rows, so rows that
    // return when it grows again bring no currency of an earlier version with them.
    for (int fila = 0; fila < SG_NoCotiza->RowCount; ++fila) {
        SG_NoCotiza->Cells[0][fila] = "";
        SG_NoCotiza->Cells[1][fila] = "";
    }
    SG_NoCotiza->RowCount = 6;
}

bool TF_SETUP_Param_RRVV::MostrarValores(int Anno, int Mes, int ID_GRUPOVALIDO)
{
    const std::string version = std::to_string(ID_GRUPOVALIDO);
    try {
        const T_ComboBox_line datos = Consulta("Q_Datos_GruposValidos", {{"ID_GRUPOS_VALIDOS", version}});
        // A 1 in column 3 marks a version shown without user or date. A blank there reads as 0 and
        // takes the other branch.
        if (Entero(datos.at(0, 3)) == 1) {
            TE_Usuario->Text = " Sin Informacion";
            TE_Fecha->Text = " Sin Informacion";
        } else {
            TE_Usuario->Text = datos.at(0, 1);
            TE_Fecha->Text = datos.at(0, 6);
        }
        bool completa = MostrarValoresRI(Anno, Mes, ID_GRUPOVALIDO);
        completa = MostrarValoresCPK(Anno, Mes, ID_GRUPOVALIDO) && completa;
        completa = MostrarValoresAFP(Anno, Mes, ID_GRUPOVALIDO) && completa;
        return completa;
    } catch (const std::exception&) {
        // The RI and CPK loaders catch their own errors and return false. What arrives here is a
        // failure of the header query or of the AFP loader after its first query, such as one
        // AFP's returns.
        Informa(this, "Problemas para obtener los datos. Informe al Administrador");
        return false;
    }
}

bool TF_SETUP_Param_RRVV::MostrarValoresRI(int Anno, int Mes, int ID_GRUPOVALIDO)
{
    const std::string version = std::to_string(ID_GRUPOVALIDO);
    try {
        LimpiaNoCotiza();
        Total_NoCotiza = 0;
        const T_ComboBox_line noCotiza = Consulta("Q_NoCotiza", {{"ID_GRUPOS_VALIDOS", version}});
        const int monedas = FilasRespuesta(noCotiza);
        // LimpiaNoCotiza has just set 6 rows, so the grid only grows: 4 currencies leave 6 rows, 9
        // make it 9. There is no heading row, which is why the first currency goes to row 0.
        if (SG_NoCotiza->RowCount < monedas) SG_NoCotiza->RowCount = monedas;
        for (int i = 0; i < monedas; ++i) {
            ++Total_NoCotiza;
            SG_NoCotiza->Cells[0][Total_NoCotiza - 1] = noCotiza.at(i, 2);
            SG_NoCotiza->Cells[1][Total_NoCotiza - 1] = noCotiza.at(i, 1);
        }

        PageControl_RI->setCurrentIndex(0);
        PageControl2->setCurrentIndex(0);

        const T_ComboBox_line rentab = Consulta("Q_SelRentab_New", {{"ID_GRUPOS_VALIDOS", version}});
        const int filasRentab = FilasRespuesta(rentab);
        // This only warns. Loading goes on with the rows there are: those beyond 60 are ignored,
        // and a missing one passes through celda as an empty text.
        if (filasRentab != 60) Informa(this, "Problemas de datos en Rentabilidad de Inversiones. Avise al Administrador");
        struct Columnas {
            ui::TStringGrid* grid;
            int soles, usd, nominales;
        };
        // One answer feeds three grids. Each entry names the answer columns for that grid's
        // columns 2, 3 and 4: SG_RI takes 1, 10 and 6, SG_RI_MIN takes 2, 11 and 7.
        for (const Columnas& c : {Columnas{SG_RI, 1, 10, 6}, Columnas{SG_RI_MIN, 2, 11, 7},
                                  Columnas{SG_RI_MAX, 3, 12, 8}}) {
            for (int y = 1; y <= 60; ++y) {
                const int r = y - 1;
                const bool hay = r < filasRentab;
                auto celda = [&](int col) { return hay ? rentab.at(r, col) : std::string(); };
                c.grid->Cells[1][y] = hay ? D(celda(0), 0) : D("", 0);
                MuestraCelda(c.grid, 2, y, celda(c.soles), 4);
                MuestraCelda(c.grid, 3, y, celda(c.usd), 4);
                MuestraCelda(c.grid, 4, y, celda(c.nominales), 4);
                c.grid->Cells[5][y] = D(celda(5), 2);
                // Columns 6 to 8 repeat the shown texts of 2 to 4 (6 from 2, 8 from 4), so they
                // must be filled after them. The workbook upload renews the same copies.
                for (int col = 6; col <= 8; ++col) c.grid->Cells[col][y] = c.grid->Cells[col - 4][y];
            }
        }

        const T_ComboBox_line patri = Consulta("Q_SelRentabPatri_New", {{"ID_GRUPOS_VALIDOS", version}});
        const int filasPatri = FilasRespuesta(patri);
        if (filasPatri != 60 && filasPatri != 0)
            Informa(this, "Problemas de datos en Rentabilidad de Inversiones. Avise al Administrador");
        // All 60 rows get defaults first and the rows of the answer then overwrite them. With 12
        // rows, 13 to 60 keep their number and "0.0000". The defaults are written directly, so
        // they leave no record as read values.
        for (int y = 1; y <= 60; ++y) {
            SG_RI_Patrimonio->Cells[1][y] = std::to_string(y);
            for (int col = 2; col <= 8; ++col) SG_RI_Patrimonio->Cells[col][y] = "0.0000";
        }
        for (int y = 1; y <= 60 && y <= filasPatri; ++y) {
            const int r = y - 1;
            SG_RI_Patrimonio->Cells[1][y] = D(patri.at(r, 0), 4);
            // The answer's order differs from the grid's: grid columns 2, 3 and 4 take answer
            // columns 2, 1 and 3.
            MuestraCelda(SG_RI_Patrimonio, 2, y, patri.at(r, 2), 4);
            MuestraCelda(SG_RI_Patrimonio, 3, y, patri.at(r, 1), 4);
            MuestraCelda(SG_RI_Patrimonio, 4, y, patri.at(r, 3), 4);
        }

        const T_ComboBox_line cuenta = Consulta("Q_Sel_TasasReserva_Count", {{"ID_GRUPOS_VALIDOS", version}});
        const int FilasLibre = Entero(cuenta.at(0, 0));
        SG_TASA_DESC->RowCount = 1333;
        // A dash tells a version with no curve at all from one whose curve merely lacks a row,
        // which shows "0".
        const std::string sinCurva = FilasLibre == 0 ? "-" : "0";
        for (int m = 1; m <= 1332; ++m) {
            SG_TASA_DESC->Cells[1][m] = std::to_string(m);
            for (int col = 2; col <= 4; ++col) SG_TASA_DESC->Cells[col][m] = sinCurva;
        }
        if (FilasLibre != 0) {
            // One query per row, with the row number passed as ANNO. That makes 1332 calls, which
            // is why the count is asked first and a version without a curve skips the loop.
            for (int m = 1; m <= 1332; ++m) {
                const T_ComboBox_line mes =
                    Consulta("Q_Sel_TasasReserva", {{"ID_GRUPOS_VALIDOS", version}, {"ANNO", std::to_string(m)}});
                // A blank first cell means there is no such row, and the defaults written above
                // stay.
                if (Vacia(mes.at(0, 0))) continue;
                SG_TASA_DESC->Cells[1][m] = D(mes.at(0, 0), 4);
                MuestraCelda(SG_TASA_DESC, 2, m, mes.at(0, 3), 4);
                MuestraCelda(SG_TASA_DESC, 3, m, mes.at(0, 1), 4);
                MuestraCelda(SG_TASA_DESC, 4, m, mes.at(0, 2), 4);
            }
        }
        return true;
    } catch (const std::exception&) {
        Caja(this, "Error");
        return false;
    }
}

bool TF_SETUP_Param_RRVV::MostrarValoresCPK(int Anno, int Mes, int ID_GRUPOVALIDO)
{
    const std::string version = std::to_string(ID_GRUPOVALIDO);
    // Counts run over the answer rows 0..100.
    auto cuenta = [](const T_ComboBox_line& respuesta) { return std::min(FilasRespuesta(respuesta), 101); };
    try {
        const T_ComboBox_line cpk = Consulta("Q_SelCPK", {{"ID_GRUPOS_VALIDOS", version}});
        const int filasCPK = cuenta(cpk);
        if (filasCPK != 10) Informa(this, "Problemas de datos en CPK. Avise al Administrador");
        // The extra row is the heading: answer row r goes to grid row r + 1, so 10 answer rows
        // need 11 grid rows.
        if (SG_CPK->RowCount < filasCPK + 1) SG_CPK->RowCount = filasCPK + 1;
        for (int r = 0; r < filasCPK; ++r) {
            SG_CPK->Cells[1][r + 1] = cpk.at(r, 0);
            SG_CPK->Cells[2][r + 1] = cpk.at(r, 3);
            SG_CPK->Cells[3][r + 1] = cpk.at(r, 4);
        }

        const T_ComboBox_line ajust = Consulta("Q_CPK_Ajust", {{"ID_GRUPOS_VALIDOS", version}});
        const int filasAjust = cuenta(ajust);
        if (filasAjust != 10 && filasAjust != 0)
            Informa(this, "Problemas de datos en Rentabilidad de Inversiones Ajustadas. Avise al Administrador");
        if (SG_CPK->RowCount < filasAjust + 1) SG_CPK->RowCount = filasAjust + 1;
        for (int r = 0; r < filasAjust; ++r) SG_CPK->Cells[4][r + 1] = ajust.at(r, 1);
        // A version without adjusted values shows "0" in the first ten rows, so the column does
        // not keep the figures of the version shown before.
        if (filasAjust == 0)
            for (int fila = 1; fila <= 10; ++fila) SG_CPK->Cells[4][fila] = "0";

        const T_ComboBox_line inflacion = Consulta("Q_SelInflacion", {{"ID_GRUPOS_VALIDOS", version}});
        const int filasInfl = cuenta(inflacion);
        if (filasInfl != 10 && filasInfl != 20 && filasInfl != 0)
            Informa(this, "Problemas de datos de inflacion. Avise al Administrador");
        const int filasGrilla = std::max(20, filasInfl);
        SG_Inflacion->RowCount = filasGrilla + 1;
        SG_GastoAdmin->RowCount = filasGrilla + 1;
        // With no rows at all these starting values fill the 20 years: inflation 0 and expense
        // factor 1. The texts below go along with the numbers, so the record holds what the server
        // sent and not the rounded display.
        double ultimaInflacion = 0, ultimoFactor = 1;
        std::string inflacionLeida = "0", factorLeido = "1";
        for (int r = 0; r < filasInfl; ++r) {
            SG_Inflacion->Cells[1][r + 1] = D(inflacion.at(r, 0), 0);
            MuestraCelda(SG_Inflacion, 2, r + 1, inflacion.at(r, 1), 2);
            SG_GastoAdmin->Cells[1][r + 1] = D(inflacion.at(r, 0), 0);
            MuestraCelda(SG_GastoAdmin, 2, r + 1, inflacion.at(r, 3), 3);
            ultimaInflacion = Numero_StrtoFloat(inflacion.at(r, 1));
            ultimoFactor = Numero_StrtoFloat(inflacion.at(r, 3));
            inflacionLeida = inflacion.at(r, 1);
            factorLeido = inflacion.at(r, 3);
        }
        // The years after the last one read repeat it.
        for (int fila = filasInfl + 1; fila <= 20; ++fila) {
            SG_Inflacion->Cells[1][fila] = rtl::FormatFloat("#,##0", fila);
            SG_GastoAdmin->Cells[1][fila] = rtl::FormatFloat("#,##0", fila);
            RecuerdaCelda(SG_Inflacion, 2, fila, rtl::FormatFloat("#,##0.00", ultimaInflacion), inflacionLeida);
            RecuerdaCelda(SG_GastoAdmin, 2, fila, rtl::FormatFloat("#,##0.000", ultimoFactor), factorLeido);
        }

        const T_ComboBox_line escudo = Consulta("Q_SelEscudo", {{"ID_GRUPOS_VALIDOS", version}});
        const int filasEscudo = cuenta(escudo);
        if (filasEscudo != 60 && filasEscudo != 0)
            Informa(this, "Problemas de datos de escudo tributario. Avise al Administrador");
        SG_Escudo->RowCount = std::max(60, filasEscudo) + 1;
        for (int r = 0; r < filasEscudo; ++r) {
            SG_Escudo->Cells[1][r + 1] = D(escudo.at(r, 1), 0);
            MuestraCelda(SG_Escudo, 2, r + 1, escudo.at(r, 2), 2);
        }
        if (filasEscudo == 0) {
            for (int fila = 1; fila <= 60; ++fila) {
                SG_Escudo->Cells[1][fila] = std::to_string(fila);
                SG_Escudo->Cells[2][fila] = "0.00";
            }
        }
        return true;
    } catch (const std::exception&) {
        Caja(this, "Problemas para recuperar la informacion");
        return false;
    }
}

bool TF_SETUP_Param_RRVV::MostrarValoresAFP(int Anno, int Mes, int ID_GRUPOVALIDO)
{
    const std::string version = std::to_string(ID_GRUPOVALIDO);
    bool completa = true;
    T_ComboBox_line Arreglo_SelTasaAFP;
    int n = 0;
    // Only the list of AFPs is guarded here. If it fails, n stays 0, the grids shrink to their
    // headings and the result is false. A failure in an AFP's own query below leaves the method
    // and is reported by MostrarValores.
    try {
        T_Param_Query_Cliente Params;
        Inicializa_Params(Params);
        Params[0] = {"PERIODO_ANNO", std::to_string(Anno)};
        Params[1] = {"PERIODO_MES", std::to_string(Mes)};
        Params[2] = {"ID_GRUPOS_VALIDOS", version};
        Call_Query("Q_SelTasaAFP", Params, Arreglo_SelTasaAFP);
        n = FilasRespuesta(Arreglo_SelTasaAFP);
    } catch (const std::exception&) {
        Caja(this, "Problemas para recuperar la informacion");
        completa = false;
    }

    for (int fila = 1; fila <= 10; ++fila) SG_Rentabilidad_AFP->Cells[1][fila] = std::to_string(fila);
    SG_AFP->RowCount = n + 1;
    // Columns 0 and 1 come before the AFPs, so AFP k sits in column k + 1. Three AFPs make 5
    // columns, the last AFP in column 4.
    SG_Rentabilidad_AFP->ColCount = std::max(n + 2, 2);
    for (int k = 1; k <= n; ++k) {
        const int r = k - 1;
        const std::string idAfp = Arreglo_SelTasaAFP.at(r, 1);
        SG_AFP->Cells[1][k] = Arreglo_SelTasaAFP.at(r, 9);
        MuestraCelda(SG_AFP, 2, k, Arreglo_SelTasaAFP.at(r, 4), 2);
        SG_AFP->Cells[3][k] = idAfp;
        // Column 2 shows the rate with two decimals, while this column keeps the same cell as it
        // came.
        SG_AFP->Cells[4][k] = Arreglo_SelTasaAFP.at(r, 4);
        SG_Rentabilidad_AFP->ColWidths[k + 1] = 110;
        SG_Rentabilidad_AFP->Cells[k + 1][0] = Arreglo_SelTasaAFP.at(r, 9);

        const T_ComboBox_line Arreglo_Q_RentAFP =
            Consulta("Q_RentAFP", {{"ID_GRUPOS_VALIDOS", version}, {"ID_AFP", idAfp}});
        const int m = FilasRespuesta(Arreglo_Q_RentAFP);
        if (SG_Rentabilidad_AFP->RowCount < m + 1) SG_Rentabilidad_AFP->RowCount = m + 1;
        // An AFP without returns shows zeros, one with a few shows the rest
        // empty: neither is a return of the version, and neither is saved.
        for (int j = 1; j <= std::max(m, 10); ++j) {
            if (j <= m) MuestraCelda(SG_Rentabilidad_AFP, k + 1, j, Arreglo_Q_RentAFP.at(j - 1, 1), 2);
            else CeldaSinFila(SG_Rentabilidad_AFP, k + 1, j, m == 0 ? "0.00" : "");
        }
    }
    return completa;
}

bool TF_SETUP_Param_RRVV::MostrarParametros(int Anno, int Mes, int ID_GRUPOVALIDO)
{
    using namespace param_rrvv;
    const std::string version = std::to_string(ID_GRUPOVALIDO);
    const bool Valida = NOWSYS() > rtl::EncodeDate(2012, 5, 1);
    // Fills edit boxes from the first answer row. The tables in the shared header say which
    // control takes which column and with how many decimals, so a new box is added there and not
    // here.
    auto llena = [this](const T_ComboBox_line& respuesta, const std::vector<TCeldaValor>& celdas) {
        for (const TCeldaValor& c : celdas) MuestraValor(Valor(c.control), respuesta.at(0, c.columna), c.decimales);
    };

    for (const TFilaMoneda& fila : CeldasParamAdicionales) {
        const T_ComboBox_line respuesta =
            Consulta("Q_SelParam_Adicionales", {{"ID_GRUPOS_VALIDOS", version}, {"ID_MONEDA", fila.moneda}});
        // The blank anchor rate matters only for the entries that ask for the check, and only once
        // the system clock has passed the fixed date. It does not stop the load: the flag is
        // raised and the boxes are still filled.
        if (fila.verificaAncla && Vacia(respuesta.at(0, 0)) && Valida) {
            Informa(this, "Problemas en la Tasa de Anclaje. Avise al Administrador.");
            cerrarAlTerminar_ = true;
        }
        llena(respuesta, fila.celdas);
    }

    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    Params[0] = {"PERIODO_ANNO", std::to_string(Anno)};
    Params[1] = {"PERIODO_MES", std::to_string(Mes)};
    Params[2] = {"ID_GRUPOS_VALIDOS", version};
    T_ComboBox_line param;
    Call_Query("Q_SelParam", Params, param);
    llena(param, CeldasSelParam);
    // A stored form that is neither of the two shows none.
    const std::string formaCalc = rtl::Trim(param.at(0, 4));
    RXDBLK_FormaCalc->ItemIndex = formaCalc == "FC1" ? 0 : formaCalc == "FC2" ? 1 : -1;
    // Unlike Entero, StrToInt raises on a blank or non-numeric cell. The exception ends this
    // method, so the controls further down are not loaded, and CargaVersion shows the error and
    // returns false. The same holds for the two selectors below.
    TR_EERR->ItemIndex = rtl::StrToInt(rtl::Trim(param.at(0, 25)));
    if (Vacia(param.at(0, 20))) CE_PM_SBS->Text = "0";
    else MuestraValor(CE_PM_SBS, param.at(0, 20), 2);
    CB_CalculoReservas->ItemIndex = rtl::StrToInt(rtl::Trim(param.at(0, 22)));
    CB_CalculoTasaCosto->ItemIndex = rtl::StrToInt(rtl::Trim(param.at(0, 23)));

    for (const TFilaMoneda& fila : CeldasParamAdic) {
        T_Param_Query_Cliente ParamsAdic;
        Inicializa_Params(ParamsAdic);
        ParamsAdic[0] = {"PERIODO_ANNO", std::to_string(Anno)};
        ParamsAdic[1] = {"PERIODO_MES", std::to_string(Mes)};
        ParamsAdic[2] = {"ID_MONEDA", fila.moneda};
        ParamsAdic[3] = {"ID_GRUPOS_VALIDOS", version};
        T_ComboBox_line respuesta;
        Call_Query("Q_SelParamAdic", ParamsAdic, respuesta);
        // A blank first column is taken as no row for this currency. Its boxes show "0" without
        // being recorded as read, whereas llena would record each one as a value of the version.
        if (Vacia(respuesta.at(0, 0))) {
            for (const TCeldaValor& c : fila.celdas) Valor(c.control)->Text = "0";
        } else {
            llena(respuesta, fila.celdas);
        }
    }
    // There is no false result here: failures leave as exceptions, which CargaVersion turns into
    // an incomplete load.
    return true;
}
