/*
 * Checks the values entered for a new option and builds the T_OPCION record from them.
 * RevisaValores returns the first refusal that applies, or an empty text when the entry is
 * accepted. ArmaOpcion repeats none of those checks, so it relies on them having passed.
 */
#include "NuevaOpcion.h"

#include "rtl/SysUtils.h"

namespace opciones_priv {

namespace {

struct TMoneda {
    const char* Codigo;
    const char* Prefijo;
};
// The position is the currency number used by CodigoMoneda and TextoSepelio. Both test it against
// a literal 3, which must change along with the table.
constexpr TMoneda Monedas[] = {{"TMS/.", "S/. VAC "}, {"TMS/.Aj.", "S/. PEN "}, {"TMUS$Aj.", "US$ "}};

// The types whose value is a whole number of years.
bool EsPeriodo(const std::string& tipo)
{
    return tipo == "PG" || tipo == "TP" || tipo == "DB";
}

std::string Formato(const char* patron, double valor)
{
    return rtl::FormatFloat(patron, valor);
}

}  // namespace

const char* CodigoMoneda(int moneda)
{
    return moneda >= 0 && moneda < 3 ? Monedas[moneda].Codigo : "";
}

// Currency 2 with 1500 and 2.5 gives "US$ 1,500.00 ( 2.50 % )"; a number outside the table gives
// no prefix.
std::string TextoSepelio(int moneda, double monto, double ajuste)
{
    const std::string prefijo = moneda >= 0 && moneda < 3 ? Monedas[moneda].Prefijo : "";
    return prefijo + Formato("#,##0.00", monto) + " " + "( " + Formato("#,##0.00", ajuste) + " %" + " )";
}

std::string RevisaValores(const TEntradaOpcion& e)
{
    const std::string& t = e.Tipo;
    // An empty or unreadable field reads as -99999: it would make "PG-99999"
    // or pass as a refund or amount below zero ("4,950" is no number).
    const std::string valido = "Debe ingresar un valor valido. Proceso Cancelado.";
    constexpr double Ilegible = -99999;
    // Also catches the unreadable value, being negative, so the later tests on Valor see zero or
    // more.
    if ((EsPeriodo(t) || t == "AJ") && e.Valor < 0) return valido;
    if (t == "DV" && e.Devolucion == Ilegible) return valido;
    if (EsPeriodo(t) && e.Valor > 99) return "Periodo no puede ser superior a 99 años. Proceso Cancelado.";
    if (EsPeriodo(t) && e.Valor == 0) return "Periodo no puede ser 0 años. Proceso Cancelado.";
    if (t == "AJ" && e.Valor >= 100) return "Tasa no puede ser igual o mayor a 100%. Proceso Cancelado.";
    if (t == "DV" && e.Devolucion <= 0) return "Devolucion de prima no puede ser menor a 0%. Proceso Cancelado.";
    if (t == "DV" && e.Devolucion > 100) return "Devolucion de prima no puede ser mayor a 100%. Proceso Cancelado.";
    if (t == "GS" && e.Moneda < 0) return "Debe seleccionar una moneda. Proceso Cancelado.";
    // Must precede the tests for zero or less, or an unreadable amount would be refused as too
    // small.
    if (t == "GS" && (e.Monto == Ilegible || e.Ajuste == Ilegible)) return valido;
    if (t == "GS" && e.Monto <= 0) return "Monto debe ser mayor a cero. Proceso Cancelado.";
    if (t == "GS" && e.Monto > 9999999) return "Monto no puede ser superior a 9,999,999. Proceso Cancelado.";
    if (t == "GS" && e.Ajuste < 0) return "Ajuste no puede ser inferior a 0%. Proceso Cancelado.";
    if (t == "GS" && e.Ajuste >= 100) return "Ajuste no puede ser igual o mayor a 100%. Proceso Cancelado.";
    return "";
}

// An unknown type leaves the record with just COD set.
T_OPCION ArmaOpcion(const TEntradaOpcion& e, int totalGS)
{
    const double v = e.Valor;
    const double r = e.Devolucion;
    T_OPCION o;
    o.COD = e.Tipo;
    // Shared by the three period types; the branches below differ in padding. For 5 years, PG and
    // TP put "05" in MOD_POR and DB puts "5", while MEMO_MELER is "05", "5 años" and "05".
    if (EsPeriodo(e.Tipo)) {
        o.ID_COD = e.Tipo + Formato("#0", v);
        o.DESC_COD = Formato("#0", v);
        o.ITEM_COD = Formato("#0", v);
        o.VALOR = " años ";
    }
    if (e.Tipo == "PG") {
        o.MEMO_MELER = Formato("00", v);
        o.MOD_POR = Formato("00", v);
    } else if (e.Tipo == "TP") {
        o.MEMO_MELER = Formato("#0", v) + " años";
        o.MOD_POR = (v < 10 ? "0" : "") + Formato("#0", v);
    } else if (e.Tipo == "DB") {
        o.MEMO_MELER = Formato("00", v);
        o.MOD_POR = Formato("#0", v);
    } else if (e.Tipo == "AJ") {
        o.ID_COD = "AJ" + Formato("#0.00", v);
        o.DESC_COD = Formato("#0.00", v);
        o.ITEM_COD = Formato("#0.00", v);
        o.VALOR = "S";
        o.MEMO_MELER = Formato("00.00", v);
        o.MOD_POR = Formato("00.00", v);
    } else if (e.Tipo == "DV") {
        // Padded to three whole digits, so 50 gives "DV050.00", which MOD_POR repeats.
        o.ID_COD = "DV" + Formato("000.00", r);
        o.DESC_COD = Formato("#0.00", r);
        o.ITEM_COD = Formato("#0.00", r);
        o.VALOR = "S";
        o.MEMO_MELER = Formato("00.00", r);
        o.MOD_POR = o.ID_COD;
    } else if (e.Tipo == "GS") {
        // Numbered after the existing ones: a totalGS of 4 gives "GS005".
        o.ID_COD = "GS" + Formato("000", totalGS + 1);
        o.DESC_COD = CodigoMoneda(e.Moneda);
        o.ITEM_COD = Formato("000", totalGS + 1);
        o.VALOR = Formato("#0.00", e.Monto);
        o.MEMO_MELER = Formato("00.00", e.Ajuste);
        o.MOD_POR = TextoSepelio(e.Moneda, e.Monto, e.Ajuste);
    }
    return o;
}

}  // namespace opciones_priv
