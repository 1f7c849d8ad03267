/*
 * Writes a parameter set to a worksheet at fixed rows and columns, and reads a sheet laid out that
 * way back into a set. Both directions take the block table, the bracket-to-column rule and the
 * header-row constants from the same place, so a position changed there moves writer and reader
 * together. The writer puts values out as text, while the reader also takes numeric cells. Reading
 * fills a copy of the current set and hands it over only once the whole sheet has been read. A
 * cell that cannot be used is thrown by the cell helpers and reaches the caller as a message.
 */
#include "PlanillaParamPriv.h"

#include <array>
#include <optional>
#include <utility>

#include "COT_GENERALES.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"

namespace param_priv {

namespace {

// The first column of bracket b (1..10): B, I, P, ... BM.
int ColumnaTramo(int b)
{
    // A bracket takes seven columns: the year, four currencies and two left blank. Bracket 2
    // starts at 9 (I) and bracket 10 at 65 (BM); its last currency falls in 69, short of the
    // vectors at 72.
    return 2 + 7 * (b - 1);
}

// Where each return block starts: its title row, the row of its bracket
// captions and the row of its column heads (the years follow).
struct TBloqueRentab {
    int filaTitulo, filaCaptura, filaCabecera;
    const char* titulo;
    TRentabilidades TParamPriv::*valores;
};
// The years fill rows 9 to 68, 81 to 140 and 151 to 210. The gaps limit AnnosFlujo: from 63 years
// on, the third block would reach row 213, where the tax shield has its title. The first entry is
// also the one that carries the durations.
constexpr std::array<TBloqueRentab, 3> BloquesRentab = {{
    {5, 7, 8, "Rentabilidad Esperada", &TParamPriv::Rentab},
    {75, 79, 80, "Rentabilidad Minima", &TParamPriv::Rentab_Min},
    {145, 149, 150, "Rentabilidad Maxima", &TParamPriv::Rentab_Max},
}};

// The expense rows end at 28 and the risk-free title stands on row 30 of the same columns, so
// AnnosGasto can grow to 21 before the two blocks collide.
constexpr int ColumnaVectores = 72;   // BT: expense, inflation and risk-free blocks
constexpr int FilaCabeceraGasto = 8;
constexpr int FilaCabeceraLibreRiesgo = 31;
constexpr int ColumnaTasas = 10;      // J
// Rates (J to M), tax shield (B and C) and general data (P and Q) lie side by side below row 210,
// where the last return block ends, so each can grow downwards without touching the others.
constexpr int FilaCabeceraTasas = 215;
constexpr int FilaCabeceraEscudo = 215;
constexpr int ColumnaDatosGenerales = 16;  // P

// The general-data rows of the detail workbook, from row 217: label and the
// control whose text goes beside it ("" for the calculation choice).
const std::array<std::pair<const char*, const char*>, 21> DatosGenerales = {{
    {"Fallecimiento Edad Contratante Minima", "CE_Min_com"},
    {"Fallecimiento Edad Contratante Maxima", "CE_Max_com"},
    {"Fallecimiento Edad Asegurado Minima", "CE_Min_Aseg"},
    {"Fallecimiento Edad Asegurado Maxima", "CE_Max_Aseg"},
    {"Sum. por Benef Pension Minimo", "Suma_Min"},
    {"Sum. por Benef Pension Maximo", "Suma_Max"},
    {"Vigencia Opcion", "CE_VigenciaOpcion"},
    {"Vigencia Cotizacion", "CE_VigenciaCotizacion"},
    {"GS Max como % Prima", "CE_GS_MAX"},
    {"Vigencia Suscripcion", "CE_VigenciaSuscripcion"},
    {"Prima Convergencia", "CE_PrimaConvergencia"},
    {"% Prima Recalculo", "CE_Porcent_PrimaRecalculo"},
    {"% Prima Recotiza", "CE_Porcent_PrimaRecotiza"},
    {"Periodo Monto en Riesgo", "CE_Meses_MontoRiesgo"},
    {"% Apreciacion anual", "CE_PorcAprec"},
    {"Gasto de Mantencion Anual Principal", "CE_GastoMant"},
    {"Gasto de Mantencion Anual Secundario", "CE_GastoMant2"},
    {"% Gasto de Contribucion", "CE_GastoContrib"},
    {"Impuesto", "CE_Impuesto"},
    {"% Gasto de Administracion", "CE_Porcent_Prima"},
    {"Calculo x TIR", ""},
}};

std::string Patron(const char* patron, double valor)
{
    return rtl::FormatFloat(patron, valor);
}

std::string Indice(int i)
{
    // Gives "7.00" for 7. These labels are for the person looking at the sheet; LeePlanilla finds
    // a row by its position and does not read them.
    return Patron("#0.00", i);
}

// A refusal of the workbook, carried out of the reading loops.
struct Rechazo {
    std::string mensaje;
};

Rechazo CeldaInvalida(int fila, int columna)
{
    return Rechazo{"El Valor de  la Fila: " + std::to_string(fila) + " columna: " + std::to_string(columna) +
                   " no es numero valido\rProceso Cancelado"};
}

// A text cell read as a typed number is ("4,900.00", "1,5"); false for a
// text that is none, such as "4,950", which could be either. The -99999 this
// workbook writes for a value the server did not answer is read as itself.
bool LeeTexto(const std::string& texto, double& valor)
{
    valor = Numero_StrtoFloat(texto);
    // Indefinido is both the answer for an unreadable text and a value the sheet may really hold,
    // so it needs a second look. "-99999.0000" parses to -99999 below and is accepted, with valor
    // already holding it; "abc" does not parse and is refused.
    if (valor != Indefinido) return true;
    double escrito = 0;
    return rtl::TryStrToFloat(rtl::Trim(texto), escrito) && escrito == Indefinido;
}

// A value cell as a number: empty gives 0, a number its value, a text that
// reads as a number its value; anything else (an error value, a formula
// nobody calculated) refuses the workbook.
double Numero(const excel::Worksheet& hoja, int fila, int columna)
{
    const excel::Variant celda = hoja.cell(fila, columna);
    double valor = 0;
    switch (celda.kind) {
    case excel::Variant::Kind::Empty: return 0;
    case excel::Variant::Kind::Number: return celda.number;
    case excel::Variant::Kind::Text:
        // A cell with only spaces counts as empty; without this test it would go to LeeTexto as a
        // text.
        if (rtl::Trim(celda.text).empty()) return 0;
        if (LeeTexto(celda.text, valor)) return valor;
        break;
    default: break;
    }
    // Reached by a text that is no number and by the kinds of cell not listed above.
    throw CeldaInvalida(fila, columna);
}

// A cell's text; a cell that holds no value anyone typed refuses the workbook.
std::string Texto(const excel::Worksheet& hoja, int fila, int columna)
{
    const excel::Variant celda = hoja.cell(fila, columna);
    if (celda.isError()) throw CeldaInvalida(fila, columna);
    return celda.toString();
}

}  // namespace

void EscribePlanilla(excel::Worksheet& hoja, const TParamPriv& set, const std::string& titulo, bool detalle)
{
    hoja.setText(1, 2, titulo);
    hoja.setText(3, 2, "Total Tramos");
    hoja.setText(3, 3, std::to_string(set.Total_Tramos_Rentab));

    for (const TBloqueRentab& bloque : BloquesRentab) {
        hoja.setText(bloque.filaTitulo, 2, bloque.titulo);
        const TRentabilidades& valores = set.*bloque.valores;
        for (int b = 1; b <= Tramos; ++b) {
            const int c = ColumnaTramo(b);
            hoja.setText(bloque.filaCaptura, c, "Duration_" + std::to_string(b));
            // Durations belong to the bracket, not to a block, so only the first block shows them,
            // beside the caption: bracket 2 has its caption in I7 and its duration in J7.
            // LeePlanilla looks for them in that same place.
            if (bloque.filaCaptura == BloquesRentab[0].filaCaptura)
                hoja.setText(bloque.filaCaptura, c + 1, set.Valor(ControlDuracion(b)));
            int col = c;
            for (const char* cabecera : {"Año", "Soles VAC", "USD", "Soles Nom", "Patri"})
                hoja.setText(bloque.filaCabecera, col++, cabecera);
            for (int y = 1; y <= AnnosFlujo; ++y) {
                hoja.setText(bloque.filaCabecera + y, c, Indice(y));
                // The currency number is also the column offset from the year, so the headings
                // above must keep the order of the currencies 1 to 4. Four decimals are written:
                // 0.12346 comes back as 0.1235.
                for (int m = 1; m <= Monedas; ++m)
                    hoja.setText(bloque.filaCabecera + y, c + m, Patron("#0.0000", valores(m, y, b)));
            }
        }
    }

    hoja.setText(FilaCabeceraGasto - 1, ColumnaVectores, "Vector Gasto de Administracion e inflacion");
    int col = ColumnaVectores;
    for (const char* cabecera : {"Año", "Vector", "Inflacion"}) hoja.setText(FilaCabeceraGasto, col++, cabecera);
    for (int i = 1; i <= AnnosGasto; ++i) {
        const std::size_t y = static_cast<std::size_t>(i);
        hoja.setText(FilaCabeceraGasto + i, ColumnaVectores, Indice(i));
        hoja.setText(FilaCabeceraGasto + i, ColumnaVectores + 1, Patron("#0.0000", set.Gasto[y]));
        hoja.setText(FilaCabeceraGasto + i, ColumnaVectores + 2, Patron("#0.000", set.Inflacion[y]));
    }

    hoja.setText(FilaCabeceraLibreRiesgo - 1, ColumnaVectores, "Tasas Libre de Riesgo");
    col = ColumnaVectores;
    // The order here is that of the index k in Descuento: 0 US dollars, 1 nominal soles, 2 soles
    // VAC. It differs from the order in the return blocks and in the discount rates.
    for (const char* cabecera : {"Mes", "USD", "S/. Nom.", "S/. VAC"}) hoja.setText(FilaCabeceraLibreRiesgo, col++, cabecera);
    for (int m = 1; m <= MesesLibreRiesgo; ++m) {
        hoja.setText(FilaCabeceraLibreRiesgo + m, ColumnaVectores, Indice(m));
        for (std::size_t k = 0; k < 3; ++k)
            hoja.setText(FilaCabeceraLibreRiesgo + m, ColumnaVectores + 1 + static_cast<int>(k),
                         Patron("#0.0000", set.Descuento[static_cast<std::size_t>(m)][k]));
    }

    hoja.setText(FilaCabeceraTasas - 1, ColumnaTasas, "Tasas de Descuento");
    col = ColumnaTasas;
    for (const char* cabecera : {"Temporalidad", "Soles VAC", "Soles PEN", "Dolares"})
        hoja.setText(FilaCabeceraTasas, col++, cabecera);
    int fila = FilaCabeceraTasas;
    // The number of rows follows the set. The code of the temporality is not written, so the sheet
    // alone cannot tell which code a row belongs to.
    for (const TTasaDescuento& tasa : set.Tasas) {
        ++fila;
        hoja.setText(fila, ColumnaTasas, tasa.Temporalidad);
        hoja.setText(fila, ColumnaTasas + 1, tasa.Vac);
        hoja.setText(fila, ColumnaTasas + 2, tasa.Nominal);
        hoja.setText(fila, ColumnaTasas + 3, tasa.Usd);
    }

    hoja.setText(FilaCabeceraEscudo - 2, 2, "Escudo Tributario");
    hoja.setText(FilaCabeceraEscudo, 2, "Año");
    hoja.setText(FilaCabeceraEscudo, 3, "Vector");
    for (int t = 1; t <= PeriodosEscudoUsados; ++t) {
        hoja.setText(FilaCabeceraEscudo + t, 2, Indice(t));
        hoja.setText(FilaCabeceraEscudo + t, 3, Patron("#0.0000", set.Vector_Escudo[static_cast<std::size_t>(t)]));
    }

    // What follows is for output only: LeePlanilla takes nothing from the general data, so edits
    // made there do not come back.
    if (!detalle) return;
    hoja.setText(214, ColumnaDatosGenerales, "Datos Generales");
    fila = 217;
    for (const auto& [etiqueta, control] : DatosGenerales) {
        hoja.setText(fila, ColumnaDatosGenerales, etiqueta);
        const std::string calculo = set.CalculoTIR == 0   ? "Por TIR Unica"
                                    : set.CalculoTIR == 1 ? "Por TIR / Duration"
                                                          : "";
        // An empty control name marks the calculation row, which shows the chosen item's text, or
        // nothing when CalculoTIR is -1.
        hoja.setText(fila, ColumnaDatosGenerales + 1, *control ? set.Valor(control) : calculo);
        ++fila;
    }
}

std::string LeePlanilla(const excel::Worksheet& hoja, const TParamPriv& actual, TParamPriv& nuevo)
{
    // Starting from a copy keeps what the sheet does not supply: the other single values, the
    // temporality codes and texts, the answers as read and the TIR choice. It also lets a caller
    // pass the same object as actual and nuevo.
    TParamPriv set = actual;
    try {
        // The loops below skip brackets above the count and shield periods above 60. Clearing
        // first leaves those at zero instead of keeping figures from the current set.
        for (const TBloqueRentab& bloque : BloquesRentab) (set.*bloque.valores).Limpia();
        set.Gasto = {};
        set.Vector_Escudo = {};

        // The bracket count: a whole number from 2 to 10 (empty or unreadable is 0).
        const int tramos = rtl::StrToIntDef(rtl::Trim(Texto(hoja, 3, 3)), 0);
        if (tramos < 2) return "Total Tramos no puede ser inferior a 2. Intente Nuevamente";
        if (tramos > Tramos) return "Total Tramos no puede ser mayor a 10. Intente Nuevamente";
        set.Total_Tramos_Rentab = tramos;
        set.Valores["CE_TotalTramos"] = std::to_string(tramos);
        // Both count edits and Total_Tramos_Rentab get the same number, so the set does not
        // disagree with itself about its brackets.
        set.Valores["CE_TotalTramosNuevos"] = std::to_string(tramos);

        // Discount rates, row by row in the order of the grid.
        int fila = FilaCabeceraTasas;
        // Rows are matched by position alone; the temporality text in J is not compared. A sheet
        // whose rows were sorted differently would give its rates to the wrong codes, and rows
        // beyond the set's own are ignored.
        for (TTasaDescuento& tasa : set.Tasas) {
            ++fila;
            // The rate is kept as the grid shows it, so 4.256 becomes "4.26" and an empty cell
            // "0.00".
            tasa.Vac = Patron("#0.00", Numero(hoja, fila, ColumnaTasas + 1));
            tasa.Nominal = Patron("#0.00", Numero(hoja, fila, ColumnaTasas + 2));
            tasa.Usd = Patron("#0.00", Numero(hoja, fila, ColumnaTasas + 3));
        }

        for (const TBloqueRentab& bloque : BloquesRentab) {
            TRentabilidades& valores = set.*bloque.valores;
            for (int b = 1; b <= Tramos; ++b) {
                const bool esperada = bloque.filaCaptura == BloquesRentab[0].filaCaptura;
                // This has to come before the skip below: with 3 brackets, durations 4 to 10
                // become "0" rather than keeping their old text. Bracket 1 needs no reset, since
                // the count is at least 2 and its duration is read each time.
                if (esperada && b >= 2) set.Valores[ControlDuracion(b)] = "0";
                if (b > tramos) continue;
                const int c = ColumnaTramo(b);
                // The duration stays a text, as its edit holds it; whether it is a number or
                // increases from bracket to bracket is not checked here.
                if (esperada) set.Valores[ControlDuracion(b)] = Texto(hoja, bloque.filaCaptura, c + 1);
                for (int y = 1; y <= AnnosFlujo; ++y)
                    for (int m = 1; m <= Monedas; ++m) valores(m, y, b) = Numero(hoja, bloque.filaCabecera + y, c + m);
            }
        }

        for (int i = 1; i <= AnnosGasto; ++i) {
            const std::size_t y = static_cast<std::size_t>(i);
            set.Gasto[y] = Numero(hoja, FilaCabeceraGasto + i, ColumnaVectores + 1);
            set.Inflacion[y] = Numero(hoja, FilaCabeceraGasto + i, ColumnaVectores + 2);
        }
        for (int m = 1; m <= MesesLibreRiesgo; ++m)
            for (std::size_t k = 0; k < 3; ++k)
                set.Descuento[static_cast<std::size_t>(m)][k] =
                    Numero(hoja, FilaCabeceraLibreRiesgo + m, ColumnaVectores + 1 + static_cast<int>(k));
        for (int t = 1; t <= PeriodosEscudoUsados; ++t)
            set.Vector_Escudo[static_cast<std::size_t>(t)] = Numero(hoja, FilaCabeceraEscudo + t, 3);
    } catch (const Rechazo& rechazo) {
        // The throw may come from any of the loops above; the half-filled copy is dropped and
        // nuevo stays as it was. Other exceptions pass on to the caller.
        return rechazo.mensaje;
    }
    // The only place where nuevo changes. The empty text returned next means success.
    nuevo = std::move(set);
    return {};
}

}  // namespace param_priv
