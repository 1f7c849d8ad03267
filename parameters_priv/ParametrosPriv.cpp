/*
 * Reads one version of a month's parameters into a TParamPriv, checks it, and writes it back as
 * the next version of a month. The read runs one query per section into a local set and hands it
 * over after the last section has succeeded. Controls are held as the text their edits show, with
 * the server's own text beside the rounded ones, so a save can keep decimals the screen does not
 * show. The checks return a refusal or nothing, and the save relies on them having passed. The
 * save sends its updates and inserts through a single transaction.
 */
#include "ParametrosPriv.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace param_priv {

using rutinas::FilasRespuesta;

namespace {

// A parameter block filled pair by pair: Bloque()("MES", "3")("ANNO", "2026").
// A number goes as the shortest text that reads back as the very same value,
// every digit it holds kept.
class Bloque {
public:
    // The slots start from Inicializa_Params because a block usually fills fewer of them than it
    // holds.
    Bloque() { Inicializa_Params(params_); }
    Bloque& operator()(const std::string& nombre, const std::string& valor)
    {
        // Pairs land in call order from slot 0 and n_ does not go back, so a block cannot be
        // reused for a second statement: the new pairs would follow the old ones.
        params_[static_cast<std::size_t>(n_++)] = {nombre, valor};
        return *this;
    }
    Bloque& operator()(const std::string& nombre, int valor) { return (*this)(nombre, std::to_string(valor)); }
    Bloque& operator()(const std::string& nombre, double valor) { return (*this)(nombre, TextoExacto(valor)); }
    const T_Param_Query_Cliente& params() const { return params_; }
    // Lets a chained block be passed straight to a query. The reference into a temporary block
    // lasts until the end of that call expression, so it must not be kept.
    operator const T_Param_Query_Cliente&() const { return params_; }

private:
    T_Param_Query_Cliente params_;
    int n_ = 0;
};

// The three pairs that identify a version, to which callers chain further pairs.
Bloque Version(int mes, int anno, int vers)
{
    // The chain yields a reference to a temporary, so its contents are moved into the returned
    // block before the temporary dies.
    return std::move(Bloque()("MES", mes)("ANNO", anno)("VERS", vers));
}

// Text that is no whole number counts as 0, which suits counts and a maximum that may come back
// blank.
int Entero(const std::string& texto)
{
    return rtl::StrToIntDef(texto, 0);
}

// For row keys, where a silent 0 would hide a bad answer: there is no fallback, and a conversion
// error ends the whole read.
int EnteroEstricto(const std::string& texto)
{
    return rtl::StrToInt(rtl::Trim(texto));
}

// Both the display and the comparison in ComoSeLeyo go through this one format. If they differed,
// an untouched value would look edited and lose its hidden decimals.
std::string DosDecimales(const std::string& celda)
{
    return DespliegueFloat(celda, 2);
}

bool EsIndefinido(double valor)
{
    return valor == Indefinido;
}

}  // namespace

// Zeroes brackets desde to the last for every currency and year: with 4, brackets 4 to 10 are
// cleared and 1 to 3 stay. A start below 1 counts as 1, and one past the last bracket clears
// nothing. Zeroed cells pass the range check in VerificaTramos, since 0 <= 0 <= 0.
void TRentabilidades::LimpiaTramosDesde(int desde)
{
    for (int c = 1; c <= Monedas; ++c)
        for (int y = 1; y <= AnnosFlujo; ++y)
            for (int b = std::max(desde, 1); b <= Tramos; ++b) (*this)(c, y, b) = 0;
}

// An unknown control gives empty text and, unlike operator[] on the map, adds no entry.
std::string TParamPriv::Valor(const std::string& control) const
{
    auto it = Valores.find(control);
    return it == Valores.end() ? std::string() : it->second;
}

// Ties each control to its column in the single row of Q_RecuperaParam_Priv and to the way it is
// shown. A DosDecimales entry also gets its raw text kept in Leidos, so changing an entry's kind
// changes what a save sends.
const std::vector<TValorSimple>& ValoresSimples()
{
    static const std::vector<TValorSimple> valores = [] {
        std::vector<TValorSimple> v = {
            {"CE_TotalTramos", 4, TMuestra::ComoViene},
            {"CE_TotalTramosNuevos", 4, TMuestra::ComoViene},
            {"CE_GastoContrib", 5, TMuestra::DosDecimales},
            {"CE_PorcAprec", 6, TMuestra::DosDecimales},
            {"CE_GastoMant", 10, TMuestra::DosDecimales},
            {"CE_Impuesto", 11, TMuestra::DosDecimales},
            {"CE_Min_com", 12, TMuestra::ComoViene},
            {"CE_Max_com", 13, TMuestra::ComoViene},
            {"CE_Min_Aseg", 14, TMuestra::ComoViene},
            {"CE_Max_Aseg", 15, TMuestra::ComoViene},
            {"Suma_Min", 16, TMuestra::ComoViene},
            {"Suma_Max", 17, TMuestra::ComoViene},
        };
        static const char* const duraciones[Tramos] = {"CE_Dur_1", "CE_Dur_2", "CE_Dur_3", "CE_Dur_4", "CE_Dur_5",
                                                       "CE_Dur_6", "CE_Dur_7", "CE_Dur_8", "CE_Dur_9", "CE_Dur_10"};
        // The ten durations sit side by side: b = 0 is CE_Dur_1 in column 21 and b = 9 is
        // CE_Dur_10 in column 30, just before the user in 31.
        for (int b = 0; b < Tramos; ++b) v.push_back({duraciones[b], 21 + b, TMuestra::DosDecimales});
        v.insert(v.end(), {
            {"TE_Usuario", 31, TMuestra::ComoViene},
            {"TE_Fecha", 32, TMuestra::ComoViene},
            {"CE_VigenciaOpcion", 33, TMuestra::ComoViene},
            {"CE_VigenciaCotizacion", 34, TMuestra::ComoViene},
            {"CE_Porcent_Prima", 35, TMuestra::DosDecimales},
            {"CE_VigenciaSuscripcion", 37, TMuestra::ComoViene},
            {"CE_PrimaConvergencia", 38, TMuestra::DosDecimales},
            {"CE_Porcent_PrimaRecalculo", 39, TMuestra::DosDecimales},
            {"CE_Porcent_PrimaRecotiza", 40, TMuestra::DosDecimales},
            {"CE_Meses_MontoRiesgo", 41, TMuestra::ComoViene},
            {"CE_GS_MAX", 45, TMuestra::DosDecimales},
            {"CE_GastoMant2", 46, TMuestra::DosDecimales},
        });
        return v;
    }();
    return valores;
}

// Numbered from 1; the result must match the names listed in ValoresSimples, or Valor answers
// empty text.
std::string ControlDuracion(int b)
{
    return "CE_Dur_" + std::to_string(b);
}

// The list order is the order in which VerificaNumeros reports fields. LeeValor also finds a
// field's kind here, so a control read through it needs an entry.
const std::vector<TCampoPriv>& CamposPriv()
{
    // Nothing here may be negative. Ages, days and months are whole numbers;
    // durations, percentages and amounts keep the two decimals shown.
    static const std::vector<TCampoPriv> campos = [] {
        const TTipoNumero edad = TTipoNumero::Entero(0, 120);
        const TTipoNumero dias = TTipoNumero::Entero(0, 9999);
        const TTipoNumero porcentaje = TTipoNumero::Decimal(2, 0, 100);
        const TTipoNumero monto = TTipoNumero::Decimal(2, 0, 999999999.99);
        std::vector<TCampoPriv> c;
        for (int b = 1; b <= Tramos; ++b)
            c.push_back({ControlDuracion(b), "Duration Tramo " + std::to_string(b), TTipoNumero::Decimal(2, 0, 999.99)});
        c.insert(c.end(), {{"CE_Min_com", "Edad Contratante (años) Min", edad},
                           {"CE_Max_com", "Edad Contratante (años) Max", edad},
                           {"CE_Min_Aseg", "Edad Asegurado (años) Min", edad},
                           {"CE_Max_Aseg", "Edad Asegurado (años) Max", edad},
                           {"Suma_Min", "Suma Por. Benef. Pension Min", TTipoNumero::Decimal(2, 0, 999.99)},
                           {"Suma_Max", "Suma Por. Benef. Pension Max", TTipoNumero::Decimal(2, 0, 999.99)},
                           {"CE_VigenciaOpcion", "Vigencia Opcion", dias},
                           {"CE_VigenciaCotizacion", "Vigencia Cotizacion", dias},
                           {"CE_GS_MAX", "GS Max como % Prima", porcentaje},
                           {"CE_VigenciaSuscripcion", "Vigencia Suscrip", dias},
                           {"CE_PrimaConvergencia", "Prima Converg.", monto},
                           {"CE_Porcent_PrimaRecalculo", "% Prima recalculo", porcentaje},
                           {"CE_Porcent_PrimaRecotiza", "% Prima recotiz", porcentaje},
                           {"CE_Meses_MontoRiesgo", "Periodo Monto en Riesgo", TTipoNumero::Entero(0, 9999)},
                           {"CE_PorcAprec", "% Apreciación Anual", porcentaje},
                           {"CE_GastoMant", "Gasto Mant. Anual Principal", monto},
                           {"CE_GastoMant2", "Gasto Mant. Anual Secundario", monto},
                           {"CE_GastoContrib", "% Gasto de Contribución", porcentaje},
                           {"CE_Impuesto", "% Impuesto", porcentaje},
                           {"CE_Porcent_Prima", "% Prima Gasto Administarción", porcentaje},
                           {"CE_TotalTramosNuevos", "Tramos Nuevos", TTipoNumero::Entero(0, 99)}});
        return c;
    }();
    return campos;
}

// The kind comes from CamposPriv. A control missing there is a programming error, not bad input,
// hence the exception; text the kind does not accept is reported in the returned reading instead.
TLecturaNumero LeeValor(const TParamPriv& set, const std::string& control)
{
    for (const TCampoPriv& campo : CamposPriv())
        if (campo.Control == control) return LeeNumeroTipo(set.Valor(control), campo.Tipo);
    throw std::logic_error("campo sin tipo de numero: " + control);
}

// Tells an untouched value from an edited one. If the server gave 1.2345 and the edit still shows
// 1.23, the answer is 1.2345; once the edit shows 1.30 the answer is empty and the caller uses the
// edit. Typing the same 1.23 again counts as untouched. Blank or undefined server text also gives
// empty.
std::string ComoSeLeyo(const std::string& mostrado, const std::string& leido)
{
    const std::string servidor = rtl::Trim(leido);
    if (servidor.empty() || mostrado != DosDecimales(servidor) || EsIndefinido(Numero_StrtoFloat(servidor))) return {};
    return servidor;
}

// Fills a local set and replaces destino at the very end, so a failed read leaves the caller's
// values as they were.
TLectura RecuperaDatos(int MES_RECU, int ANNO_RECU, int VERS_RECU, TParamPriv& destino,
                       const std::function<void(const std::string&)>& avance)
{
    auto muestra = [&](const std::string& texto) {
        // The progress callback is optional; calling an empty std::function would throw.
        if (avance) avance(texto);
    };
    TParamPriv set;
    // Declared outside the try so the failure message can end with the row reached: a failure at
    // risk-free month 57 ends in 57.
    int contador = 0;
    try {
        // Discount rates.
        {
            T_ComboBox_line respuesta;
            Call_Query("Q_Tasas_Descuent_Priv", Version(MES_RECU, ANNO_RECU, VERS_RECU)("TEMPORAL", "TODOS"), respuesta);
            // A blank first cell means the version has no discount rates, which is refused
            // outright rather than loaded as an empty table.
            if (rtl::Trim(respuesta[0][0]).empty())
                return {false, "Problemas para recuperar Tasas de Descuento. Proceso cancelado."};
            const int n = FilasRespuesta(respuesta);
            for (contador = 0; contador < n; ++contador) {
                const std::string codigo = rtl::Trim(respuesta[contador][0]);
                // Code TP is labelled "Vitalicio"; another code takes its years from column 5, so
                // a 10 there reads "10 años".
                set.Tasas.push_back({codigo, codigo == "TP" ? "Vitalicio" : respuesta[contador][5] + " años",
                                     DosDecimales(respuesta[contador][1]), DosDecimales(respuesta[contador][2]),
                                     DosDecimales(respuesta[contador][3])});
                // Pushed in step with Tasas, so the same index finds a row's raw texts when
                // saving. The order is VAC, nominal, USD, as GrabaMes expects.
                set.TasasLeidas.push_back({respuesta[contador][1], respuesta[contador][2], respuesta[contador][3]});
            }
        }

        // Single values.
        {
            T_ComboBox_line respuesta;
            Call_Query("Q_RecuperaParam_Priv", Version(MES_RECU, ANNO_RECU, VERS_RECU), respuesta);
            for (const TValorSimple& valor : ValoresSimples()) {
                const std::string& celda = respuesta[0][valor.Columna];
                set.Valores[valor.Control] = valor.Muestra == TMuestra::DosDecimales ? DosDecimales(celda) : celda;
                // The raw text is kept just for values shown rounded; the others are already held
                // as they came.
                if (valor.Muestra == TMuestra::DosDecimales) set.Leidos[valor.Control] = celda;
            }
            // -1 stands for a cell without a whole number; VerificaNumeros refuses a negative
            // CalculoTIR as a choice not made.
            set.CalculoTIR = rtl::StrToIntDef(respuesta[0][47], -1);
            set.EERR = rtl::StrToIntDef(respuesta[0][48], -1);
            // The bracket count to be checked comes from CE_TotalTramosNuevos, while the number of
            // brackets read below comes from CE_TotalTramos.
            set.Total_Tramos_Rentab = Entero(set.Valor("CE_TotalTramosNuevos"));
        }

        // Returns: at most ten brackets are stored.
        const int tramos = std::clamp(Entero(set.Valor("CE_TotalTramos")), 0, Tramos);
        // Counts year and bracket pairs from here: with 3 brackets, year 2 starts at 4.
        contador = 0;
        T_ComboBox_line respuesta;
        for (int y = 1; y <= AnnosFlujo; ++y) {
            for (int b = 1; b <= tramos; ++b) {
                ++contador;
                muestra("Recupera Rentabilidad Inversiones : " + std::to_string(contador));
                Call_Query("Q_Recupera_Rentan_Priv", Version(MES_RECU, ANNO_RECU, VERS_RECU)("ANNO_FLUJO", y)("TRAMO", b),
                           respuesta);
                // Columns of the expected return for currencies 1 to 4, in the order VAC, USD,
                // NOMINAL, PATRI used when saving; the answer has NOMINAL before USD. The minimum
                // lies 4 columns on and the maximum 8, so USD is read from 7, 11 and 15.
                static constexpr int esperada[Monedas] = {5, 7, 6, 8};
                for (int c = 1; c <= Monedas; ++c) {
                    set.Rentab(c, y, b) = Numero_StrtoFloat(respuesta[0][esperada[c - 1]]);
                    set.Rentab_Min(c, y, b) = Numero_StrtoFloat(respuesta[0][esperada[c - 1] + 4]);
                    set.Rentab_Max(c, y, b) = Numero_StrtoFloat(respuesta[0][esperada[c - 1] + 8]);
                }
            }
        }

        // Expense and inflation; a year outside 1..20 is no row of the set.
        {
            T_ComboBox_line gastos;
            Call_Query("Q_Recupera_Gasto_Priv", Version(MES_RECU, ANNO_RECU, VERS_RECU), gastos);
            const int n = FilasRespuesta(gastos);
            for (contador = 0; contador < n; ++contador) {
                // The year in the row decides the slot, not the row's position, so rows may come
                // in any order and gaps keep the slot's starting value.
                const int y = EnteroEstricto(gastos[contador][3]);
                if (y < 1 || y > AnnosGasto) continue;
                set.Gasto[static_cast<std::size_t>(y)] = Numero_StrtoFloat(gastos[contador][4]);
                set.Inflacion[static_cast<std::size_t>(y)] = Numero_StrtoFloat(gastos[contador][5]);
            }
        }

        // Tax shield; a period outside 1..110 is no row of the set.
        {
            T_ComboBox_line escudo;
            Call_Query("Q_Recupera_Escudo_Priv", Version(MES_RECU, ANNO_RECU, VERS_RECU), escudo);
            const int n = FilasRespuesta(escudo);
            for (contador = 0; contador < n; ++contador) {
                const int t = EnteroEstricto(escudo[contador][4]);
                if (t < 1 || t > PeriodosEscudo) continue;
                set.Vector_Escudo[static_cast<std::size_t>(t)] = Numero_StrtoFloat(escudo[contador][3]);
            }
        }

        // Risk-free rates; a month outside 1..1332 is no row of the set.
        for (contador = 1; contador <= MesesLibreRiesgo; ++contador) {
            muestra("Recupera Tasas Libre de Riesgo : " + std::to_string(contador));
            Call_Query("Q_Recupera_Descuento_Priv", Version(MES_RECU, ANNO_RECU, VERS_RECU)("ANNO_TASA", contador),
                       respuesta);
            // No row for this month: its slot keeps the starting value and the read goes on.
            if (rtl::Trim(respuesta[0][0]).empty()) continue;
            // The rate is filed under the month the answer names, not the one asked for.
            const int k = EnteroEstricto(respuesta[0][3]);
            if (k < 1 || k > MesesLibreRiesgo) continue;
            for (int componente = 0; componente < 3; ++componente)
                set.Descuento[static_cast<std::size_t>(k)][static_cast<std::size_t>(componente)] =
                    Numero_StrtoFloat(respuesta[0][4 + componente]);
        }
    } catch (const std::exception&) {
        muestra(" ");
        return {false, "Problemas para recuperar datos. Intenta nuevamente." + std::to_string(contador)};
    }
    muestra(" ");
    // Nothing may fail after this point, since destino is replaced here.
    destino = std::move(set);
    return {true, {}};
}

// Returns nothing when the numbers are acceptable. Unreadable fields are collected into one
// refusal, and the later rules run when there are none.
std::optional<TRechazo> VerificaNumeros(const TParamPriv& set)
{
    // Each number edit read through its kind, in the order they are checked;
    // the refusal names every field to change at once, each with why, and
    // how to write a lone comma before three digits.
    std::vector<TCampoRechazado> rechazados;
    for (const TCampoPriv& campo : CamposPriv()) {
        // The new bracket count is judged by VerificaTramos, through Total_Tramos_Rentab, with its
        // own messages.
        if (campo.Control == "CE_TotalTramosNuevos") continue;
        TLecturaNumero lectura = LeeNumeroTipo(set.Valor(campo.Control), campo.Tipo);
        if (!lectura) rechazados.push_back({campo.Nombre, std::move(lectura)});
    }
    // A number the field does not take is no "non-number".
    if (!rechazados.empty())
        return TRechazo{{}, TextoRechazos(rechazados,
                                          "Al menos un dato no corresponde a un numero valido. Intente nuevamente.",
                                          "Al menos un dato no es valido. Intente nuevamente.")};
    // A stored choice that is none of the selector's items shows none.
    if (set.CalculoTIR < 0)
        return TRechazo{{}, "Debe seleccionar Calculo Por TIR. Intente nuevamente."};
    // Reading the value without a test relies on the loop above having already refused an
    // unreadable field. The field's kind allows 0 to 9999, so 0 and 121 get this far and are
    // refused by the narrower range of 1 to 120.
    const int meses = static_cast<int>(*LeeValor(set, "CE_Meses_MontoRiesgo").Valor);
    if (meses < 1) return TRechazo{{}, "Meses para monto en riesgo no es valido. Intente nuevamente."};
    if (meses > 120) return TRechazo{{}, "Meses para monto en riesgo no puede ser superior a 120. Intente nuevamente."};
    return std::nullopt;
}

std::optional<TRechazo> VerificaTasas(const TParamPriv& set, int codigos)
{
    // One rate is expected per code plus one more: 3 codes need 4 rates.
    if (static_cast<int>(set.Tasas.size()) != codigos + 1)
        return TRechazo{{}, "Problemas en Tasas de Descuento. Intente nuevamente."};
    return std::nullopt;
}

// The count is checked first because it bounds the duration loop, whose control names stop at
// bracket 10.
std::optional<TRechazo> VerificaTramos(const TParamPriv& set)
{
    if (set.Total_Tramos_Rentab < 2) return TRechazo{{}, "Total Tramos no puede ser inferior a 2. Intente Nuevamente"};
    if (set.Total_Tramos_Rentab > Tramos)
        return TRechazo{{}, "Total Tramos no puede ser mayor a 10. Intente Nuevamente"};

    bool crecientes = true;
    // Compares neighbours within the brackets in use: with 3 brackets, 1 with 2 and 2 with 3.
    // Durations must strictly increase, so 2.50 followed by 2.50 is refused, as is a missing
    // value.
    for (int b = 1; b < set.Total_Tramos_Rentab; ++b) {
        const std::optional<double> actual = LeeValor(set, ControlDuracion(b)).Valor;
        const std::optional<double> siguiente = LeeValor(set, ControlDuracion(b + 1)).Valor;
        if (!actual || !siguiente || !(*siguiente > *actual)) crecientes = false;
    }
    if (!crecientes) return TRechazo{{}, "Valores de duration mal ingresados. Intente nuevamente."};

    // Covers all ten brackets, not just those in use, because GrabaMes writes all ten. The first
    // cell that fails is the one reported.
    for (int c = 1; c <= Monedas; ++c)
        for (int y = 1; y <= AnnosFlujo; ++y)
            for (int b = 1; b <= Tramos; ++b) {
                const double esperada = set.Rentab(c, y, b);
                const double minima = set.Rentab_Min(c, y, b);
                const double maxima = set.Rentab_Max(c, y, b);
                // Tested apart from the range, since three undefined markers are equal and would
                // satisfy minimum <= expected <= maximum.
                const bool definidas = !EsIndefinido(esperada) && !EsIndefinido(minima) && !EsIndefinido(maxima);
                if (definidas && minima <= esperada && esperada <= maxima) continue;
                return TRechazo{{"i :" + std::to_string(c), "j :" + std::to_string(y), "k :" + std::to_string(b),
                                 "Rentab[i,j,k] :" + rtl::FloatToStr(esperada),
                                 "Rentab_Max[i,j,k] :" + rtl::FloatToStr(maxima),
                                 "Rentab_Min[i,j,k] :" + rtl::FloatToStr(minima)},
                                "Valores de Rentabilidades mal ingresados. Intente nuevamente."};
            }
    return std::nullopt;
}

// The query takes no parameters; the result is the number of rows it answers.
int CodigosTemporales()
{
    T_ComboBox_line respuesta;
    Call_Query("Q_Cod_Temporal_Opc_Priv", Bloque(), respuesta);
    return FilasRespuesta(respuesta);
}

// Stores the set as a new version of the target month, which need not be the month it was read
// from. Run the checks first: this method does not repeat them. The optional version receives the
// new number.
TResultadoTransaccion GrabaMes(const TParamPriv& set, int MesAgrega, int AnnoAgrega, int* version)
{
    // A single value as the number its edit shows, or as the server gave it
    // while the edit still shows it rounded as read.
    auto numero = [&set](const std::string& control) {
        // A control without raw text, such as an age, passes an empty string and so falls through
        // to the reading below.
        auto leido = set.Leidos.find(control);
        const std::string servidor = ComoSeLeyo(set.Valor(control), leido == set.Leidos.end() ? "" : leido->second);
        if (!servidor.empty()) return servidor;
        // Otherwise the value the checks read, through the field's kind (the
        // bracket count, which only its rule sets, goes as it shows).
        if (control == "CE_TotalTramos") return NumeroParaGrabar(set.Valor(control));
        // CE_TotalTramos has to be handled before this line: it has no entry in CamposPriv, so
        // LeeValor would throw.
        const TLecturaNumero lectura = LeeValor(set, control);
        return lectura.Valor ? TextoNumero(*lectura.Valor) : NumeroParaGrabar(set.Valor(control));
    };
    return EjecutaTransaccion([&](TTransaccion& t) {
        int vers = 0;
        {
            T_ComboBox_line respuesta;
            Call_Query("Q_Max_VersionParam_Mes_Priv", Bloque()("MES", MesAgrega)("ANNO", AnnoAgrega), respuesta);
            // A month without versions answers blank, which counts as 0 and gives version 1; a
            // maximum of 4 gives 5.
            vers = Entero(rtl::Trim(respuesta[0][0])) + 1;
        }
        // Set before the writes run, so it means a stored version only when the transaction
        // succeeds.
        if (version) *version = vers;
        // This block names the month and year but no version, so it cannot tell the new row from
        // older ones and must run before the insert.
        t.Update("Q_No_Vig_Param_Priv", Bloque()("MES", MesAgrega)("ANNO", AnnoAgrega));

        // In this format nn is minutes and mm is the month.
        const std::string ingresa = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
        const std::string desde = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
        Bloque param = Version(MesAgrega, AnnoAgrega, vers);
        // The three TD values go as a fixed 0 here; the rates themselves go in rows of their own,
        // one per term.
        param("ID_VIGENTE", "S")
             ("TRAMOS_DURATION", numero("CE_TotalTramos"))
             ("GC", numero("CE_GastoContrib"))
             ("APRE", numero("CE_PorcAprec"))
             ("TD_VAC", "0")("TD_NOMINALES", "0")("TD_USD", "0")
             ("GM", numero("CE_GastoMant"))
             ("IMPUESTO", numero("CE_Impuesto"))
             ("EDAD_MIN_CON", numero("CE_Min_com"))
             ("EDAD_MAX_CON", numero("CE_Max_com"))
             ("EDAD_MIN_ASEG", numero("CE_Min_Aseg"))
             ("EDAD_MAX_ASEG", numero("CE_Max_Aseg"))
             ("SUMA_MIN_BENEF", numero("Suma_Min"))
             ("SUMA_MAX_BENEF", numero("Suma_Max"))
             ("USUARIO_INGRESA", UsuarioConectado)
             ("FECHA_INGRESA", ingresa)
             ("DESDE_CUANDO", desde);
        // Sends TRAMO1 to TRAMO10 whatever the bracket count, which is why VerificaNumeros reads
        // all ten durations.
        for (int b = 1; b <= Tramos; ++b)
            param("TRAMO" + std::to_string(b), numero(ControlDuracion(b)));
        param("VIGENCIA_OPCION", numero("CE_VigenciaOpcion"))
             ("VIGENCIA_COTIZACION", numero("CE_VigenciaCotizacion"))
             ("PORCENT_PRIMA", numero("CE_Porcent_Prima"))
             ("FALLEC_O_SUPERV", "-1")
             ("VIGENCIA_SUSCRIPCION", numero("CE_VigenciaSuscripcion"))
             ("PRIMA_CONVERGENCIA", numero("CE_PrimaConvergencia"))
             ("PORCENT_PRIM_RECAL", numero("CE_Porcent_PrimaRecalculo"))
             ("PORCENT_PRIM_RECOTIZ", numero("CE_Porcent_PrimaRecotiza"))
             ("MESES_MONTORIESGO", numero("CE_Meses_MontoRiesgo"))
             ("PORC_GASTOEMISION", "0")
             ("GS_MAX", numero("CE_GS_MAX"))
             ("GM2", numero("CE_GastoMant2"))
             ("FORMA_CALC_TIR", set.CalculoTIR)
             ("FORMA_EERR", set.EERR);
        t.Insert("Q_Ins_Param_Priv", param);

        for (std::size_t i = 0; i < set.Tasas.size(); ++i) {
            const TTasaDescuento& tasa = set.Tasas[i];
            // A rate goes with the grid's two decimals, or as the server gave it.
            auto tasaAGrabar = [&](const std::string& mostrada, std::size_t k) {
                // A rate without a raw counterpart, as when TasasLeidas is shorter, counts as
                // edited. A server rate of 3.4567 still shown as 3.46 goes as 3.4567; changed to
                // 3.5 it goes as 3.50.
                const std::string servidor = ComoSeLeyo(mostrada, i < set.TasasLeidas.size() ? set.TasasLeidas[i][k] : "");
                return servidor.empty() ? rtl::FormatFloat("#0.00", Numero_StrtoFloat(mostrada)) : servidor;
            };
            t.Insert("Q_Ins_TasaDescuento_Priv", Version(MesAgrega, AnnoAgrega, vers)("ID_TEMPORAL", rtl::Trim(tasa.Codigo))(
                                                     "TD_VAC", tasaAGrabar(tasa.Vac, 0))(
                                                     "TD_NOMINALES", tasaAGrabar(tasa.Nominal, 1))(
                                                     "TD_USD", tasaAGrabar(tasa.Usd, 2)));
        }

        // Every bracket and year gets a row, including brackets beyond the count in use.
        for (int b = 1; b <= Tramos; ++b)
            for (int y = 1; y <= AnnosFlujo; ++y) {
                // A fresh block for each row, because pairs accumulate.
                Bloque rentab = Version(MesAgrega, AnnoAgrega, vers);
                rentab("ANNO_FLUJO", y)("TRAMO", b);
                // Must stay in the order of the currency index used when reading: index 2 is USD
                // and index 3 NOMINAL.
                const char* const monedas[Monedas] = {"VAC", "USD", "NOMINAL", "PATRI"};
                // The returns go as doubles, so their full digits are sent and not a rounded text.
                for (int c = 1; c <= Monedas; ++c) rentab(std::string("RENT_") + monedas[c - 1], set.Rentab(c, y, b));
                for (int c = 1; c <= Monedas; ++c)
                    rentab(std::string("RENT_") + monedas[c - 1] + "_MIN", set.Rentab_Min(c, y, b));
                for (int c = 1; c <= Monedas; ++c)
                    rentab(std::string("RENT_") + monedas[c - 1] + "_MAX", set.Rentab_Max(c, y, b));
                t.Insert("Q_Ins_Rentab_Priv", rentab);
            }

        // Slot 0 is unused in these vectors; years count from 1.
        for (std::size_t y = 1; y <= AnnosGasto; ++y)
            t.Insert("Q_Ins_Gasto_Priv", Version(MesAgrega, AnnoAgrega, vers)("ANNO_VECTOR", static_cast<int>(y))(
                                             "VECTOR", set.Gasto[y])("INFLACION", set.Inflacion[y]));

        // Months that had no row when read are written too, with the value their slot holds, so
        // the new version has a row for each month.
        for (std::size_t m = 1; m <= MesesLibreRiesgo; ++m)
            t.Insert("Q_Ins_Descuento_Priv", Version(MesAgrega, AnnoAgrega, vers)("ANNO_TASA", static_cast<int>(m))(
                                                 "DOL", set.Descuento[m][0])("SOLESNOMINALES", set.Descuento[m][1])(
                                                 "SOLESVAC", set.Descuento[m][2]));

        // Writes up to PeriodosEscudoUsados, whereas the read accepts periods up to
        // PeriodosEscudo.
        for (std::size_t p = 1; p <= PeriodosEscudoUsados; ++p)
            t.Insert("Q_InsEscudo_Priv",
                     Version(MesAgrega, AnnoAgrega, vers)("PERIODO", static_cast<int>(p))("VECTOR", set.Vector_Escudo[p]));
    });
}

}  // namespace param_priv
