// The life-annuity parameter screen: saving a version ("Grabar") and
// starting the next month ("Insert. Mes").
#include <algorithm>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Rechazos.h"
#include "Param_RRVV_Celdas.h"
#include "SETUP_Param_RRVV.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace SETUP_Param_RRVV;
using rutinas::Informa;

namespace {

// RevisaParaGrabar hands both texts to TextoRechazos together with the refused fields, so one
// answer can cover fields that hold no number as well as numbers the field does not take.
const char* const NoEsNumeroParam =
    "Alguno de los datos ingresados no corresponde a un numero. Revise y vuelva a intentar";
// A number the field does not take: its sign, a fraction, its decimals or its range.
const char* const NoEsValidoParam = "Alguno de los datos ingresados no es valido. Revise y vuelva a intentar";

const char* const NombreMesLargo[] = {"Enero",   "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                      "Julio",   "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Months count from 1, so 1 gives Enero and 12 gives Diciembre. A value outside 1 to 12 gives an
// empty name instead of reading past the table.
std::string NombreDelMes(int mes)
{
    return mes >= 1 && mes <= 12 ? NombreMesLargo[mes - 1] : "";
}

// A grid cell read with the plain conversion; -1 for a text that is no number.
double Celda(const std::string& texto)
{
    // The -1 works because each range RevisaParaGrabar checks starts at 0: a text that is no
    // number falls below the minimum and is refused like a negative value. A range that admitted
    // -1 would need another signal.
    double valor = 0;
    return rtl::TryStrToFloat(texto, valor) ? valor : -1;
}

// There is no default here, unlike StrToIntDef in the id queries. BB_GrabarClick calls it inside
// its try block, where an exception ends the save before anything is written.
int Entero(const std::string& celda)
{
    return rtl::StrToInt(rtl::Trim(celda));
}

// A query with only fillers, answering its [0][0].
std::string Ultimo(const std::string& nombre)
{
    // T_Param_Query_Cliente has to pass through Inicializa_Params before use. Here no entry is set
    // afterwards, so the query gets no argument of its own.
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    T_ComboBox_line respuesta;
    Call_Query(nombre, Params, respuesta);
    return respuesta.at(0, 0);
}

// The ids and dates of one save.
struct TGrupos {
    // An id of 0 means that the block has no group. The final check of the save accepts 0 for
    // NoCotiz alone; the other five must have reached at least 1, either carried over from the
    // current version or newly numbered.
    int Rent = 0, Inflacion = 0, CPK = 0, AFP = 0, Param = 0, NoCotiz = 0;
};

}  // namespace

// Gives the text to send for an edit. An untouched edit sends the server's own value kept in
// valoresLeidos_, so digits that the display dropped are not lost; a changed one sends what
// LeeCampo reads.
std::string TF_SETUP_Param_RRVV::ValorAGrabar(const ui::TEdit* edit) const
{
    // A value the user typed in is the one typed, even when it reads as shown.
    const auto leido = valoresLeidos_.find(edit);
    // Three conditions must hold together: the edit was recorded at load, the user has not
    // modified it, and its text is still the one shown. The text comparison also catches a value
    // set by code, which can leave isModified false.
    if (leido != valoresLeidos_.end() && !edit->isModified() && edit->Text.get() == leido->second.mostrado)
        return leido->second.servidor;
    // Otherwise the one reading of the field, the value its check passed.
    const TLecturaNumero lectura = LeeCampo(edit);
    // With no value from LeeCampo the raw text goes through NumeroParaGrabar. For the edits that
    // RevisaParaGrabar reads this is the exception, since a refused reading stops the save
    // earlier.
    return lectura.Valor ? TextoNumero(*lectura.Valor) : NumeroParaGrabar(edit->Text);
}

// The grid counterpart of ValorAGrabar. It fills valor in both outcomes; the result tells whether
// the cell should have a row. It is false only for an unchanged cell whose loaded version had no
// row for it, so a caller that ignores the result still gets a text to use.
bool TF_SETUP_Param_RRVV::CeldaAGrabar(const ui::TStringGrid* grid, int col, int fila, std::string& valor) const
{
    const std::string texto = grid->Cell(col, fila);
    // A grid is never typed in: a cell that a workbook gave back with the
    // number the load showed is unchanged too.
    const auto leida = celdasLeidas_.find({grid, col, fila});
    // Equal text is enough; otherwise both texts are compared as numbers, so the same number
    // written another way still counts as unchanged. A conversion giving -99999 is kept out of the
    // numeric comparison, or two different texts that both convert to it would pass as equal.
    const auto igual = [&texto](const std::string& mostrado) {
        const double numero = Numero_StrtoFloat(texto);
        return texto == mostrado || (numero != -99999 && numero == Numero_StrtoFloat(mostrado));
    };
    // For an unchanged cell the stored server text goes back, not the shown one, which keeps its
    // full precision. hayFila passes on whether the loaded version had that row.
    if (leida != celdasLeidas_.end() && igual(leida->second.mostrado)) {
        valor = leida->second.servidor;
        return leida->second.hayFila;
    }
    // Every digit of the number goes, as an upload read it.
    const std::optional<double> numero = LeeNumero(texto);
    // A text that LeeNumero cannot read is not dropped: it goes on through NumeroParaGrabar, and
    // for the cells under a range check enRango then judges the result.
    valor = numero ? TextoExacto(*numero) : NumeroParaGrabar(texto);
    return true;
}

// Returns an empty string when the save may go on, otherwise the message to show. The checks run
// in a fixed order and the first failing group answers alone: result form, selectors, edits, the
// four CE_Tasa_PGar rates, the grids, and last the child age limit. It changes nothing on the
// screen and sends nothing.
std::string TF_SETUP_Param_RRVV::RevisaParaGrabar() const
{
    // Each edit is read through its kind; the value read is the one checked
    // and the one the save sends.
    auto enRango = [this](const ui::TStringGrid* grid, int primera, int ultima, std::initializer_list<int> columnas,
                          double minimo, double maximo) {
        bool bien = true;
        // Both row bounds are inclusive, and so are the limits: with 0 and 999, the values 0 and
        // 999 pass while 999.5 and -1 do not. Row 0 is left out by the callers, which start at 1.
        for (int fila = primera; fila <= ultima; ++fila)
            for (int col : columnas) {
                std::string valor;
                // The result is ignored on purpose of the check: a cell without a stored row is
                // still measured by the text in valor. What is tested is the same text the save
                // sends, not the shown one.
                CeldaAGrabar(grid, col, fila, valor);
                const double v = Celda(valor);
                if (v < minimo || v > maximo) bien = false;
            }
        return bien;
    };
    // Only the third and fourth items pass. An empty selection, with index -1, is refused here
    // too.
    if (TR_EERR->ItemIndex != 2 && TR_EERR->ItemIndex != 3)
        return "Forma Calculo estado de resultado solo puede ser Anual Nuevo o Mensual Nuevo. Revise y vuelva a "
               "intentar";
    // A selector that shows none (its stored value is none of its items)
    // would send a value the version never had.
    if (GrabarParam) {
        // Year and month become one month count so that periods compare as plain integers: March
        // 2024 is 2024 * 12 + 3 = 24291, and January 2025 (24301) follows December 2024 (24300)
        // directly. BB_GrabarClick uses the same comparison for GrabaConCpk, and the two must stay
        // alike.
        const bool conTasaCosto = Anno_Grabar * 12 + Mes_Grabar < PeriodoCorteCPK;
        const std::pair<const ui::TComboBox*, const char*> selectores[] = {
            {RXDBLK_FormaCalc, "Forma de Calculo"},
            {CB_CalculoReservas, "Forma Calculo Reservas"},
            {conTasaCosto ? CB_CalculoTasaCosto : nullptr, "Calculo Tasa de Costo"}};
        // From the cutoff period on, the third entry holds a null selector and is skipped, so its
        // choice is not demanded. The first selector without a choice ends the check.
        for (const auto& [selector, campo] : selectores)
            if (selector && selector->ItemIndex < 0)
                return std::string("Debe seleccionar ") + campo + ". Revise y vuelva a intentar";
    }
    // Every field to change is named at once, not one per attempt.
    if (const auto rechazados = LecturasRechazadas(ValoresRevisados()); !rechazados.empty()) {
        return TextoRechazos(rechazados, NoEsNumeroParam, NoEsValidoParam);
    }
    // These four rates are not part of ValoresRevisados. They are read in a second pass, reached
    // only when the first one refused nothing, and each gets its own text from RechazoCampo.
    if (const auto rechazados =
            LecturasRechazadas({CE_Tasa_PGar_Svac, CE_Tasa_PGar_USD, CE_Tasa_PGar_SAj, CE_Tasa_PGar_USDAj});
        !rechazados.empty()) {
        // The texts are joined with a carriage return between them, none before the first, and a
        // single closing request to revise follows the last.
        std::string mensaje;
        for (const auto& [e, lectura] : rechazados)
            mensaje.append(mensaje.empty() ? "" : "\r").append(RechazoCampo(e, lectura));
        return mensaje + " Revise y vuelva a intentar";
    }
    // Read here but judged last. The edit is also in ValoresRevisados, so a refused reading has
    // normally been answered already; the test for an empty optional guards the dereference.
    const std::optional<double> limiteHijos = LeeCampo(CE_LimiteHijo_1).Valor;
    bool rentas = true;
    for (const ui::TStringGrid* g : {SG_RI, SG_RI_MIN, SG_RI_MAX, SG_RI_Patrimonio})
        rentas = enRango(g, 1, 60, {2, 3, 4}, 0, 999) && rentas;
    // One message serves the four grids, so it does not say which of them holds the bad cell.
    if (!rentas)
        return "Verifique rentabilidades ingresadas. Una rentabilidad no puede ser negativa o superior al 999%.\r"
               "Puede que se haya ingresado como rentabilidad un caracter. Revise y vuelva a intentar";
    // Rows 1 to 20 of column 2 are exactly the ones the inflation block of the save writes.
    if (!enRango(SG_Inflacion, 1, 20, {2}, 0, 999))
        return "Verifique Inflaciones ingresadas. Una Inflacion no puede ser negativa o superior al 999%.\r"
               "Puede que se haya ingresado como inflacion un caracter. Revise y vuelva a intentar";
    if (!enRango(SG_Escudo, 1, 60, {2}, 0, 100))
        return "Verifique Escudo Tributario ingresado. Valor minimo 0 y valor maximo 100.\r"
               "Puede que se haya ingresado como escudo un caracter. Revise y vuelva a intentar";
    // The administration cost is a factor, not a percentage: 0.05 passes and 5 is refused.
    if (!enRango(SG_GastoAdmin, 1, 20, {2}, 0, 1))
        return "Verifique vector de Gasto de Administracion ingresado. Un factor no puede ser negativ0 o superior al "
               "1.\rPuede que se haya ingresado como vector de gasto de administracion un caracter. Revise y vuelva "
               "a intentar";
    // The limit itself is allowed: 18 passes and 17 does not.
    if (!limiteHijos || *limiteHijos < 18)
        return "Limite Grupo Hijo 1 no pueder inferior a 18 años. Revise y vuelva a intentar";
    return "";
}

// The edits whose refusals are reported together in one message. An edit added to the screen gets
// its number check in RevisaParaGrabar only if it is listed here or among the four rates read
// separately.
std::vector<ui::TEdit*> TF_SETUP_Param_RRVV::ValoresRevisados() const
{
    return {CE_TM_Soles,       CE_TM_USD,          CE_TM_SolesNom,     CE_TM_DolaresNom,   CE_TD_Soles,
            CE_TD_USD,         CE_TD_SolesNominales, CE_PM_Soles,      CE_PM_USD,          CE_PM_SolesAjustados,
            CE_PM_USDAjustados, CE_PM_SBS,         CE_TasaAncla_Sol,   CE_TasaAnc_USD,     CE_TasaAncla_SolNominales,
            CE_TasaAnc_USDAjust, CE_Tasaajuste_Sol, CE_Tasaajuste_Dol, CE_LimiteHijo_1,    CE_FactorRP,
            CE_GastosSep,      CE_PorcAprec,       CE_GastoMant,       CE_GastoContrib,    CE_Impuesto,
            CE_CICMinimo,      Tasa_Merc_Jub_VAC,  Tasa_Merc_Jub_Dol,  Tasa_Merc_Jub_PEN,  Tasa_Merc_Inv_VAC,
            Tasa_Merc_Inv_Dol, Tasa_Merc_Inv_PEN,  Tasa_Merc_Sob_VAC,  Tasa_Merc_Sob_Dol,  Tasa_Merc_Sob_PEN};
}

// Runs the whole save: confirmation, checks, reading the groups in force, one transaction for the
// writes, then the message or the reload. Each step returns early on failure, and until the
// transaction starts nothing is written. Blocks with their Grabar flag set get a new group id; the
// others keep the id in force, and a new version row ties all six together.
void TF_SETUP_Param_RRVV::BB_GrabarClick()
{
    // The same text is used again in the closing message of MuestraLoGrabado.
    const std::string periodo = NombreDelMes(Mes_Grabar) + " de " + std::to_string(Anno_Grabar);
    if (ui::MessageDlg("Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return;
    const std::string rechazo = RevisaParaGrabar();
    if (!rechazo.empty()) {
        Informa(this, rechazo);
        return;
    }

    // The comparison is strict, so the cutoff month itself is already saved without CPK: its CPK
    // rows go as 0, and so do the parameter fields marked ceroEnDisenoNuevo.
    const bool GrabaConCpk = Anno_Grabar * 12 + Mes_Grabar < PeriodoCorteCPK;
    const rtl::TDateTime Fecha_Comp = rtl::EncodeDate(Anno_Grabar, Mes_Grabar, 1);
    TGrupos grupos;
    // Stays 1 for a month that has no groups yet; otherwise it is replaced by the highest version
    // plus one.
    int VersionGrupos = 1;
    rtl::TDateTime FechaAct = Fecha_Comp;
    try {
        // The update date never falls before the first day of the saved month. Saving June on 20
        // May gives 1 June; saving May on that day gives the current time.
        FechaAct = std::max(NOWSYS(), Fecha_Comp);
        T_Param_Query_Cliente Params;
        Inicializa_Params(Params);
        Params[0] = {"PERIODO_MES", std::to_string(Mes_Grabar)};
        Params[1] = {"PERIODO_ANNO", std::to_string(Anno_Grabar)};
        T_ComboBox_line actual;
        Call_Query("Q_GruposValidos", Params, actual);
        // An empty first cell means the month has no groups in force. The ids then stay 0, so the
        // save can succeed only if the five required blocks are all flagged and get new ids.
        if (rtl::Trim(actual.at(0, 0)).empty()) {
            FechaAct = Fecha_Comp;
        } else {
            // The columns are taken by position, so these indexes depend on the column order of
            // Q_GruposValidos. The ids read here are what an unflagged block carries into the new
            // version row.
            grupos.CPK = Entero(actual.at(0, 3));
            grupos.Rent = Entero(actual.at(0, 4));
            grupos.Param = Entero(actual.at(0, 5));
            grupos.Inflacion = Entero(actual.at(0, 7));
            grupos.AFP = Entero(actual.at(0, 10));
            grupos.NoCotiz = Entero(actual.at(0, 12));
            T_ComboBox_line maximo;
            Call_Query("Q_Max_VersionGrupo", Params, maximo);
            // With versions 1 to 3 stored, the new one is 4. A failed conversion here leaves
            // through the catch below, still before any write.
            VersionGrupos = Entero(maximo.at(0, 0)) + 1;
        }
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
        return;
    }

    // Set inside the transaction and read after it, to tell an id problem from the other ways a
    // save can fail.
    bool idRechazado = false;
    bool versionEscrita = false;
    // Filled only from the parameter rows, where labels for the fields are at hand. If it is still
    // empty after a failure, it is filled from the refusals of the whole transaction.
    std::vector<std::string> rechazados;  // the fields the server's value rules refused, named
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado(Comandos());
        // The body only queues its outcome through t: an early return leaves the lambda, not the
        // click handler, and the result is judged below from error, exito and versionEscrita.
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            // A new group's id: the highest in use + 1; an answer of -1 ends the save.
            auto nuevoId = [&](const std::string& consulta, int& id) {
                // An empty or unreadable answer counts as 0 and gives id 1; 41 gives 42; -1 gives
                // 0, which is the refused case. The caller must return at once on false, or rows
                // would be written under id 0.
                id = rtl::StrToIntDef(rtl::Trim(Ultimo(consulta)), 0) + 1;
                if (id != 0) return true;
                idRechazado = true;
                t.Falla();
                return false;
            };
            auto fecha = [] { return rtl::FormatDateTime("dd/mm/yyyy", NOWSYS()); };
            auto usuario = std::to_string(UsuarioConectado);
            auto celda = [this](const ui::TStringGrid* grid, int col, int fila) {
                // Ignores the result of CeldaAGrabar, so blocks that use it write each row even
                // where the loaded version had none. The returns of the AFPs call CeldaAGrabar
                // directly because there a missing row must stay missing.
                std::string valor;
                CeldaAGrabar(grid, col, fila, valor);
                return valor;
            };
            T_Param_Query_Cliente P;

            if (GrabarRI) {
                if (!nuevoId("Q_UltimoIdGrupoRent", grupos.Rent)) return;
                // Tells for each currency code which grid and column hold the expected, minimum
                // and maximum return. The first three use the same column in three grids; PATRI
                // takes all three from one grid, with the minimum in column 2, the expected in 3
                // and the maximum in 4.
                struct Moneda {
                    const char* codigo;
                    ui::TStringGrid *esperada, *minima, *maxima;
                    int columnaEsperada, columnaMinima, columnaMaxima;
                };
                const Moneda monedas[] = {{"TMS/.", SG_RI, SG_RI_MIN, SG_RI_MAX, 2, 2, 2},
                                          {"TMUS$", SG_RI, SG_RI_MIN, SG_RI_MAX, 3, 3, 3},
                                          {"TMS/.Aj.", SG_RI, SG_RI_MIN, SG_RI_MAX, 4, 4, 4},
                                          {"PATRI", SG_RI_Patrimonio, SG_RI_Patrimonio, SG_RI_Patrimonio, 3, 2, 4}};
                // Row 0 is skipped and the row number itself is the year, so the grid must keep
                // its rows in year order. Each year writes four rows, one for each currency.
                for (int r = 1; r < SG_RI->RowCount; ++r) {
                    for (const Moneda& m : monedas) {
                        Inicializa_Params(P);
                        P[0] = {"ID_GRUPO_RENT", std::to_string(grupos.Rent)};
                        P[1] = {"ANNO", std::to_string(r)};
                        P[2] = {"ID_MONEDA", m.codigo};
                        P[3] = {"RENTAB", celda(m.esperada, m.columnaEsperada, r)};
                        P[4] = {"RENTAB_MIN", celda(m.minima, m.columnaMinima, r)};
                        P[5] = {"RENTAB_MAX", celda(m.maxima, m.columnaMaxima, r)};
                        t.Insert("Q_InsRentab", P);
                    }
                }
                // A version without a curve (every cell "-") writes none.
                if (TieneCurva()) {
                    // The discount curve has no id of its own: it is stored under the id just
                    // given to the returns, which is why it sits inside this block.
                    for (int m = 1; m < SG_TASA_DESC->RowCount; ++m) {
                        Inicializa_Params(P);
                        P[0] = {"ID_GRUPO_DESC", std::to_string(grupos.Rent)};
                        P[1] = {"ANNO", std::to_string(m)};
                        P[2] = {"SOLESVAC", celda(SG_TASA_DESC, 2, m)};
                        P[3] = {"DOL", celda(SG_TASA_DESC, 3, m)};
                        P[4] = {"SOLESNOMINALES", celda(SG_TASA_DESC, 4, m)};
                        t.Insert("Q_InsTasasDesc", P);
                    }
                }
            }

            if (GrabarInflacion) {
                if (!nuevoId("Q_UltimoIdGrupoInflacion", grupos.Inflacion)) return;
                // One row joins two grids: the inflation and the administration cost factor of the
                // same period, both from column 2.
                for (int r = 1; r <= 20; ++r) {
                    Inicializa_Params(P);
                    P[0] = {"ID_GRUPO_INFLACION", std::to_string(grupos.Inflacion)};
                    P[1] = {"PERIODO", std::to_string(r)};
                    P[2] = {"INFLACION", celda(SG_Inflacion, 2, r)};
                    P[3] = {"FACTOR_G_ADMIN", celda(SG_GastoAdmin, 2, r)};
                    t.Insert("Q_InsInflacion", P);
                }
                // The tax shield has 60 periods against 20 for inflation, so it goes in a loop and
                // a statement of its own, under the same group id.
                for (int r = 1; r <= 60; ++r) {
                    Inicializa_Params(P);
                    P[0] = {"ID_GRUPO_INFLACION", std::to_string(grupos.Inflacion)};
                    P[1] = {"PERIODO", std::to_string(r)};
                    P[2] = {"VECTOR", celda(SG_Escudo, 2, r)};
                    t.Insert("Q_InsEscudo", P);
                }
                // The group row closes the block once, after its detail rows, with the date and
                // the connected user.
                Inicializa_Params(P);
                P[0] = {"ID_GRUPO_INFLACION", std::to_string(grupos.Inflacion)};
                P[1] = {"FECHA_INICIO", fecha()};
                P[2] = {"ID_USUARIO", usuario};
                t.Insert("Q_InsGrupoInflacion", P);
            }

            if (GrabarCPK) {
                if (!nuevoId("Q_UltimoIdGrupoCPK", grupos.CPK)) return;
                // Pairs each currency code with its column in SG_CPK. The passes run currency by
                // currency, so each currency's periods are sent together.
                const std::pair<const char*, int> pasadas[] = {{"TMS/.", 2}, {"TMUS$", 3}, {"TMS/.Aj.", 4}};
                for (const auto& [moneda, columna] : pasadas) {
                    for (int r = 1; r < SG_CPK->RowCount; ++r) {
                        // The user cannot type a CPK: each goes as it was read (or
                        // as an upload set it), and a period the version lacked
                        // stays missing.
                        const std::string cpk = rtl::Trim(SG_CPK->Cell(columna, r));
                        // An empty cell is skipped only while the period still uses CPK. From the
                        // cutoff on, empty cells are written too, with 0.
                        if (GrabaConCpk && cpk.empty()) continue;
                        Inicializa_Params(P);
                        P[0] = {"ID_GRUPO_CPK", std::to_string(grupos.CPK)};
                        P[1] = {"ID_MONEDA", moneda};
                        // The period comes from column 1 of SG_RI, not from SG_CPK, so both grids
                        // have to match row by row.
                        P[2] = {"PERIODO", NumeroParaGrabar(SG_RI->Cell(1, r))};
                        P[3] = {"CPK", GrabaConCpk ? NumeroParaGrabar(cpk) : "0"};
                        t.Insert("Q_InsCPK", P);
                    }
                }
            }

            if (GrabarAFP) {
                if (!nuevoId("Q_Ult_GrupoTasaAFP", grupos.AFP)) return;
                for (int a = 1; a < SG_AFP->RowCount; ++a) {
                    Inicializa_Params(P);
                    P[0] = {"PERIODO_ANNO", std::to_string(Anno_Grabar)};
                    P[1] = {"PERIODO_MES", std::to_string(Mes_Grabar)};
                    t.Update("Q_ModTasaAFP", P);
                }
                for (int a = 1; a < SG_AFP->RowCount; ++a) {
                    // Column 3 holds the code of the AFP and column 2 its rate.
                    const std::string codigo = rtl::Trim(SG_AFP->Cell(3, a));
                    Inicializa_Params(P);
                    P[0] = {"ID_COD", codigo};
                    T_ComboBox_line existe;
                    Call_Query("Q_Verif_Codigo", P, existe);
                    // A code that the query does not find is left out entirely: neither its rate
                    // nor its ten returns are written, and the save goes on with the next row.
                    if (rtl::Trim(existe.at(0, 0)).empty()) continue;
                    Inicializa_Params(P);
                    P[0] = {"ID_AFP", codigo};
                    P[1] = {"PERIODO_MES", std::to_string(Mes_Grabar)};
                    P[2] = {"PERIODO_ANNO", std::to_string(Anno_Grabar)};
                    P[3] = {"TASA", celda(SG_AFP, 2, a)};
                    P[4] = {"ID_USUARIO", usuario};
                    P[5] = {"FECHA", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS())};
                    P[6] = {"ID_GRUPO_AFP", std::to_string(grupos.AFP)};
                    t.Insert("Q_InsTasaAFP", P);
                    for (int p = 1; p <= 10; ++p) {
                        // A period the loaded version lacked stays missing.
                        std::string rentabilidad;
                        // The grid of returns is turned: an AFP in row 1 of SG_AFP has its returns
                        // in column 2 here, and the rows 1 to 10 are the periods. The blank test
                        // comes first; a cell with text is still skipped when it is unchanged and
                        // the loaded version had no row for it.
                        if (rtl::Trim(SG_Rentabilidad_AFP->Cell(a + 1, p)).empty() ||
                            !CeldaAGrabar(SG_Rentabilidad_AFP, a + 1, p, rentabilidad))
                            continue;
                        Inicializa_Params(P);
                        // The returns share the id given to the rates of the AFPs, so both belong
                        // to the same group.
                        P[0] = {"ID_GRUPO_RENTAFP", std::to_string(grupos.AFP)};
                        P[1] = {"PERIODO", std::to_string(p)};
                        P[2] = {"ID_AFP", codigo};
                        P[3] = {"RENTABILIDAD", rentabilidad};
                        t.Insert("Q_ins_RentabAFP", P);
                    }
                }
            }

            // Writes the header row of a group. It reuses P, so whatever parameters were being
            // prepared there are gone after the call.
            auto filaDeGrupo = [&](const char* sentencia, const char* campo, int id) {
                Inicializa_Params(P);
                P[0] = {campo, std::to_string(id)};
                P[1] = {"FECHA_INICIO", fecha()};
                P[2] = {"ID_USUARIO", usuario};
                t.Insert(sentencia, P);
            };
            if (GrabarRI) filaDeGrupo("Q_InsGrupoRent", "ID_GRUPO_RENT", grupos.Rent);
            if (GrabarCPK) filaDeGrupo("Q_InsGrupoCPK", "ID_GRUPO_CPK", grupos.CPK);

            if (GrabarParam) {
                if (!nuevoId("Q_UltimoIdGrupoParam", grupos.Param)) return;
                filaDeGrupo("Q_InsGrupoParam", "ID_GRUPO_PARAM", grupos.Param);
                // One parameter row for each of the four currencies. A refused row does not stop
                // the loop, so the fields refused in the later rows are collected as well.
                for (int moneda = 0; moneda < 4; ++moneda) {
                    LlenaFilaParam(P, moneda, grupos.Param, GrabaConCpk);
                    // The last refusal belongs to the insert that has just failed. Its field names
                    // are turned into screen labels for this currency, and a label already listed
                    // by an earlier row is not repeated.
                    if (!t.Insert("Q_InsParam", P))
                        for (const std::string& campo :
                             CamposRechazados({t.rechazos().back()}, EtiquetasFilaParam(moneda)))
                            if (std::find(rechazados.begin(), rechazados.end(), campo) == rechazados.end())
                                rechazados.push_back(campo);
                }
            }

            if (GrabarNoCotiza) {
                // With no currency to list there is no group to write: the id becomes 0, replacing
                // the one carried over, and the final check admits that value.
                if (Total_NoCotiza <= 0) {
                    grupos.NoCotiz = 0;
                } else {
                    grupos.NoCotiz = rtl::StrToIntDef(rtl::Trim(Ultimo("Q_Max_NoCotiza")), 0) + 1;
                    // The count runs from 1 but this grid has no header row to skip: the first
                    // currency is read from row 0.
                    for (int i = 1; i <= Total_NoCotiza; ++i) {
                        Inicializa_Params(P);
                        P[0] = {"ID_NOCOTIZA", std::to_string(grupos.NoCotiz)};
                        P[1] = {"ID_MONEDA", rtl::Trim(SG_NoCotiza->Cell(1, i - 1))};
                        t.Insert("Q_InsNoCotiza", P);
                    }
                }
            }

            // If no block is flagged, no version row is written, versionEscrita stays false and
            // the user is told that nothing was updated.
            if (GrabarRI || GrabarCPK || GrabarAFP || GrabarParam || GrabarInflacion || GrabarNoCotiza) {
                Inicializa_Params(P);
                P[0] = {"ANNO", std::to_string(Anno_Grabar)};
                P[1] = {"MES", std::to_string(Mes_Grabar)};
                // This update goes before the insert of the new version row; in the reverse order
                // the new row would already be there for the same year and month when it runs.
                t.Update("Q_ModIdGrupos", P);
                Inicializa_Params(P);
                P[0] = {"PERIODO_MES", std::to_string(Mes_Grabar)};
                P[1] = {"PERIODO_ANNO", std::to_string(Anno_Grabar)};
                // Flagged blocks contribute the id numbered above, the rest the id read from the
                // groups in force, so the new version is complete even if a single block changed.
                P[2] = {"ID_GRUPO_CPK", std::to_string(grupos.CPK)};
                P[3] = {"ID_GRUPO_RENT", std::to_string(grupos.Rent)};
                P[4] = {"ID_GRUPO_PARAM", std::to_string(grupos.Param)};
                P[5] = {"ID_VIGENTE", "S"};
                P[6] = {"ID_GRUPO_INFLACION", std::to_string(grupos.Inflacion)};
                P[7] = {"ID_USUARIOACTUALIZ", usuario};
                // Uses the date worked out before the transaction, which can lie in the future,
                // while FECHA_EFECTIVA takes the current day.
                P[8] = {"FECHA_ACTUALIZ", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", FechaAct)};
                P[9] = {"ID_GRUPO_AFP", std::to_string(grupos.AFP)};
                P[10] = {"VERSION", std::to_string(VersionGrupos)};
                P[11] = {"ID_NOCOTIZA", std::to_string(grupos.NoCotiz)};
                P[12] = {"FECHA_EFECTIVA", fecha()};
                versionEscrita = t.Insert("Q_InsIdGrupos", P);
            }
            // Last guard for the version row: if a required block was neither carried over nor
            // saved now, its id is still 0 and the transaction is marked as failed.
            if (grupos.CPK < 1 || grupos.Rent < 1 || grupos.Param < 1 || grupos.Inflacion < 1 || grupos.AFP < 1 ||
                grupos.NoCotiz < 0)
                t.Falla();
        });
    }

    // Tested first because a refused id also marks the transaction as failed, and the general
    // message below would hide the cause.
    if (idRechazado) {
        Informa(this, "Problemas para grabar la informacion. Vuelva a intentar");
        return;
    }
    if (!resultado.error.empty()) {
        // Flags and mode stay: the user can save again.
        ui::MessageDlg("No se pudo actualizar los parámetros", ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK}, this);
        return;
    }
    if (!resultado.exito) {
        // Each value the server's rules refused is named by its field.
        if (rechazados.empty()) rechazados = CamposRechazados(resultado.rechazos, {});
        // Each field goes on a line of its own below the general sentence; with no field known,
        // the sentence stands alone.
        std::string mensaje = "No se pudo actualizar la informacion.";
        for (const std::string& campo : rechazados) mensaje.append("\rCampo: ").append(campo);
        Informa(this, mensaje);
        return;
    }
    // A save that wrote no version row (no block had changed) is no update.
    if (!versionEscrita) {
        Informa(this, "No se pudo actualizar la informacion.");
        return;
    }
    MuestraLoGrabado(periodo);
}

// Runs after the save has succeeded. It refills the period lists, selects and loads the saved
// version, and leaves the screen in consultation mode. A failure here does not undo the save, so
// it is only added to the success message.
void TF_SETUP_Param_RRVV::MuestraLoGrabado(const std::string& periodo)
{
    std::string falla;
    try {
        ui::BusyScope ocupado;
        // Year, month and version are filled and selected in that order, each list being refilled
        // after the choice before it is set. PeriodoElegido needs all three.
        InicializacionAnno();
        RXDBLK_Anno->ItemIndex = ItemDeClave(Resultado_Anno, RXDBLK_Anno->Items.Count(), Anno_Grabar);
        InicializacionMes();
        RXDBLK_Mes->ItemIndex = ItemDeClave(Resultado_Mes, RXDBLK_Mes->Items.Count(), Mes_Grabar);
        InicializacionVersion();
        // Takes the first version in the list, or no selection when the list is empty.
        RXDBLK_Version->ItemIndex = RXDBLK_Version->Items.Count() > 0 ? 0 : -1;
        // Disabled before the load, so that it stays disabled even if the load throws.
        BB_Grabar->setEnabled(false);
        int anno = 0, mes = 0, version = 0;
        // Caught just below, which turns it into the text shown to the user. A load that returns
        // false without throwing leaves its own text in falla instead.
        if (!PeriodoElegido(anno, mes, version)) throw std::runtime_error("no se encontró la versión grabada");
        if (!CargaVersion(anno, mes, version)) falla = "la carga no se completó";
    } catch (const std::exception& error) {
        falla = error.what();
    }
    MuestraSelectores(true);
    // The saved version is consulted: nothing on the screen is open for typing.
    ModoConsulta();
    // Without a selected version there is nothing to consult or edit, so both buttons follow the
    // selection even after a failed reload.
    const bool elegida = RXDBLK_Version->ItemIndex >= 0;
    BB_Consultar->setEnabled(elegida);
    BB_Editar->setEnabled(elegida);
    if (falla.empty())
        Informa(this, "Se han actualizado los parámetros de " + periodo);
    else
        Informa(this, "Se han actualizado los parámetros de " + periodo + ", pero no se pudieron volver a mostrar: " +
                          falla);
    // Cleared even when the reload failed, because the blocks are already stored; flags left on
    // would make the next save number and write them again.
    GrabarRI = GrabarCPK = GrabarAFP = GrabarParam = GrabarInflacion = GrabarNoCotiza = false;
    MarkValuesRead();
    CierraSiCorresponde();
}

// One cell other than "-" in columns 2 to 4 is enough. An empty cell also counts as different, so
// a curve is absent only when each cell really holds the dash.
bool TF_SETUP_Param_RRVV::TieneCurva() const
{
    for (int m = 1; m < SG_TASA_DESC->RowCount; ++m)
        for (int col = 2; col <= 4; ++col)
            if (rtl::Trim(SG_TASA_DESC->Cell(col, m)) != "-") return true;
    return false;
}

// Builds one parameter row from the CamposParam table: for each field, the table names the source
// for the given currency, and the source decides where the value comes from. EtiquetasFilaParam
// reads the same table, so the labels follow any change in the sources.
void TF_SETUP_Param_RRVV::LlenaFilaParam(T_Param_Query_Cliente& P, int moneda, int grupo, bool GrabaConCpk) const
{
    using namespace param_rrvv;
    Inicializa_Params(P);
    int i = 0;
    for (const TCampoParam& campo : CamposParam) {
        const std::string fuente = campo.fuente[moneda];
        // The order of the tests matters. The zero for periods without CPK wins over any source;
        // then come the group id, the currency and the selectors, then literals, and what is left
        // is taken as the name of an edit. Selector values go as their index, so reordering the
        // items of a list would change what is stored; the calculation form goes as FC2 for index
        // 1 and FC1 otherwise.
        std::string valor;
        if (campo.ceroEnDisenoNuevo && !GrabaConCpk) valor = "0";
        else if (fuente == IdGrupo) valor = std::to_string(grupo);
        else if (fuente == Moneda) valor = MonedasParam[moneda];
        else if (fuente == FormaCalc) valor = RXDBLK_FormaCalc->ItemIndex == 1 ? "FC2" : "FC1";
        else if (fuente == CalculoReservas) valor = std::to_string(CB_CalculoReservas->ItemIndex);
        else if (fuente == CalculoTasaCosto) valor = std::to_string(CB_CalculoTasaCosto->ItemIndex);
        else if (fuente == FormaEERR) valor = std::to_string(TR_EERR->ItemIndex);
        else if (EsLiteral(fuente.c_str())) valor = fuente;
        else valor = ValorAGrabar(Valor(fuente));
        // The fields fill P from position 0 in table order, over the fillers set at the start.
        P[i++] = {campo.campo, valor};
    }
}

// Maps the field names of a parameter row to the labels the user knows, so that a refusal can name
// the place to correct. Fields fed by the group id, the currency or a literal get no label, as the
// user cannot type them.
std::map<std::string, std::string> TF_SETUP_Param_RRVV::EtiquetasFilaParam(int moneda) const
{
    using namespace param_rrvv;
    const std::map<std::string, std::string> selectores = {{FormaCalc, "Forma de Calculo"},
                                                           {CalculoReservas, "Forma Calculo Reservas"},
                                                           {CalculoTasaCosto, "Calculo Tasa de Costo"},
                                                           {FormaEERR, "Forma Calculo estado de resultado"}};
    std::map<std::string, std::string> etiquetas;
    for (const TCampoParam& campo : CamposParam) {
        const std::string fuente = campo.fuente[moneda];
        // Selectors are tried first; otherwise the source is looked up as the object name of an
        // edit, and it gets a label only if CampoNumero describes that edit.
        if (const auto selector = selectores.find(fuente); selector != selectores.end())
            etiquetas[campo.campo] = selector->second;
        else if (const ui::TEdit* edit = findChild<ui::TEdit*>(fuente.c_str()))
            if (const std::optional<TCampoNumero> numero = CampoNumero(edit))
                // A value the screen keeps without showing it is named with
                // where it comes from, so that the user can find it.
                etiquetas[campo.campo] = edit->isVisibleTo(this)
                                             ? numero->Nombre
                                             : numero->Nombre + " (no se muestra en esta pantalla: es el valor del "
                                                                "mes leído o del libro cargado)";
    }
    return etiquetas;
}

// Prepares the month after the last one stored: finds that month, asks for confirmation, loads its
// values as a starting point and opens the screen for editing. Nothing is written here; the rows
// are created by the next save, under Mes_Grabar and Anno_Grabar.
void TF_SETUP_Param_RRVV::BB_ManualClick()
{
    int m = 0, y = 0, v = 0;
    std::string nombre;
    try {
        T_Param_Query_Cliente Params;
        Inicializa_Params(Params);
        T_ComboBox_line ultimo;
        Call_Query("Q_Max_MesParam", Params, ultimo);
        // Month, year and version of the last stored parameters. These conversions sit inside the
        // try block, so an empty answer ends with the message instead of creating a month from
        // zeros.
        m = rtl::StrToInt(rtl::Trim(ultimo.at(0, 0)));
        y = rtl::StrToInt(rtl::Trim(ultimo.at(0, 1)));
        v = rtl::StrToInt(rtl::Trim(ultimo.at(0, 2)));
        Inicializa_Params(Params);
        Params[0] = {"Mes", std::to_string(m % 12 + 1)};
        T_ComboBox_line mes;
        Call_Query("Q_MesIPC", Params, mes);
        nombre = mes.at(0, 1);
    } catch (const std::exception&) {
        Informa(this, "Problemas en la recuperacion de la Informacion. Avise al Administrador");
        return;
    }
    // December wraps round: 12 % 12 + 1 is 1, while 5 gives 6. The year moves only in that case,
    // so 12 of 2023 leads to 1 of 2024.
    const int mesNuevo = m % 12 + 1;
    const int annoNuevo = m == 12 ? y + 1 : y;
    if (ui::MessageDlg("Generará los paramétros del mes " + nombre + " " + std::to_string(annoNuevo) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return;
    // The month before replaces what is shown: typed values go only when the user agrees.
    const bool tecleados = HasTypedValues();
    if (!ConfirmDiscard()) return;
    // Only a Yes names the month that the next save writes. A load that
    // fails gives the screen back exactly as it was.
    const TPantalla antes = Pantalla();
    Mes_Grabar = mesNuevo;
    Anno_Grabar = annoNuevo;
    NombreMes = nombre;
    Informa(this, "Se mostrarán los datos del mes anterior.");

    bool completa = false;
    {
        ui::BusyScope ocupado;
        // The layout follows the new month while the data loaded below are those of the month
        // before, so a month that crosses the CPK cutoff already appears in its own design.
        DisenoDelPeriodo(annoNuevo, mesNuevo);
        RX_Monedas->setEnabled(true);
        LB10->setText(QString::fromStdString("Creando Mes de : " + NombreMes + " " + std::to_string(annoNuevo)));
        // The grids and parameters are emptied before the load, so that no value of the version
        // shown earlier remains where the loaded one has none.
        for (ui::TStringGrid* g : {SG_RI, SG_CPK, SG_AFP, SG_Inflacion, SG_GastoAdmin}) LimpiarGrilla(g);
        LimpiarParametros();
        // Loads the last stored month with the old y, m and v; only the target of the save has
        // moved on.
        completa = CargaVersion(y, m, v);
    }
    if (!completa) {
        Informa(this, "Problemas en la recuperacion de la Informacion. Avise al Administrador");
        Restituye(antes);
        if (tecleados) MarkValuesTyped();
        CierraSiCorresponde();
        return;
    }
    // The loaded values become the baseline, so they do not count as typed by the user.
    MarkValuesRead();
    BB_Grabar->setEnabled(true);
    // All blocks are flagged, even if the user changes nothing: the new month has no groups in
    // force to carry over, and the save fails if a required id is still 0.
    GrabarRI = GrabarCPK = GrabarAFP = GrabarParam = GrabarInflacion = GrabarNoCotiza = true;
    BB_Manual->setEnabled(false);
    TE_Usuario->Text = "";
    TE_Fecha->Text = "";
    BB_Imprimir->setEnabled(false);
    ConsEdit = 2;
    TR_EERR->setEnabled(true);
    // The edits opened here and in the lists below are a subset of those checked on saving.
    // CE_PM_SBS and CE_CICMinimo, for instance, are checked but not opened by this method.
    for (ui::TEdit* e : {CE_TM_Soles, CE_TD_Soles, CE_TD_SolesNominales, CE_PM_Soles, CE_TasaAncla_Sol, CE_TM_USD,
                         CE_TD_USD, CE_PM_USD, CE_PM_SolesAjustados, CE_PM_USDAjustados, CE_TasaAnc_USD, CE_GastosSep,
                         CE_PorcAprec, CE_GastoMant, CE_GastoContrib})
        e->ReadOnly = false;
    RXDBLK_FormaCalc->setEnabled(true);
    for (ui::TEdit* e : {Tasa_Merc_Jub_VAC, Tasa_Merc_Jub_PEN, Tasa_Merc_Jub_Dol, Tasa_Merc_Sob_VAC, Tasa_Merc_Sob_PEN,
                         Tasa_Merc_Sob_Dol, Tasa_Merc_Inv_VAC, Tasa_Merc_Inv_PEN, Tasa_Merc_Inv_Dol, CE_Impuesto})
        e->ReadOnly = false;
    GB5->setEnabled(true);
    for (ui::TEdit* e : {CE_TM_SolesNom, CE_Tasaajuste_Sol, CE_Tasaajuste_Dol}) e->ReadOnly = false;
    BB_Actualizar->setEnabled(true);
    BB_Descargar->setEnabled(false);
    for (ui::TEdit* e : {CE_LimiteHijo_1, CE_FactorRP, TE_DescuentoSalud, CE_Tasa_PGar_Svac, CE_Tasa_PGar_USD,
                         CE_Tasa_PGar_SAj, CE_Tasa_PGar_USDAj})
        e->ReadOnly = false;
    TE_ModalidadTrabajo->Text = "  Editar";
    // Index 0 moves to 1, but RevisaParaGrabar takes only 2 or 3, so in that case the user still
    // has to choose another form before saving.
    if (TR_EERR->ItemIndex == 0) TR_EERR->ItemIndex = 1;
    // Hides the selectors that MuestraLoGrabado shows again after the save, since the month being
    // created is not yet among the stored periods.
    MuestraSelectores(false);
    Informa(this, "Modifique y luego Grabe los Parametros.");
    CierraSiCorresponde();
}
