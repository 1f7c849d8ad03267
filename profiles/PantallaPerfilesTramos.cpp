// The premium brackets of both profile screens: their display, the count
// edit and its rule, the limits as the save reads them and the neutral
// factors of new brackets.
#include "PantallaPerfiles.h"


#include <cmath>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

using namespace perfiles;

// Column 0 of each array index is the grid column, the second index the row. The bracket grid has
// a heading row and one row per limit; the profile grid has two heading rows and one row per
// bracket, so one more than there are limits. Each limit closes one bracket and opens the next.
// With limits 1000 and 2000 the profile rows 2 to 4 run 0 to 1000, 1000 to 2000 and 2000 to ">>",
// and the count is 3. With no limits a single bracket from "0" to ">>" remains.
int TPantallaPerfiles::MuestraTramos()
{
    const std::vector<std::string> limites = LeeLimites(linea_.SelTramos);
    // The raw server texts are kept because the grid shows two decimals only; LimitesDeGrilla
    // sends them back for limits nobody typed in.
    limitesLeidos_ = limites;
    limitesTecleados_.clear();
    const int L = static_cast<int>(limites.size());
    SG_Tramos->RowCount = L + 1;
    SG1->RowCount = L + 3;
    SG1->Cells[0][2] = "0";
    for (int i = 1; i <= L; ++i) {
        const std::string limite = DespliegueFloat(limites[i - 1], 2);
        SG_Tramos->Cells[1][i] = std::to_string(i);
        SG_Tramos->Cells[2][i] = limite;
        SG1->Cells[1][i + 1] = limite;
        SG1->Cells[0][i + 2] = limite;
    }
    SG1->Cells[1][L + 2] = ">>";
    CE_Tramos->Text = std::to_string(L + 1);
    TotalTramos_old = L + 1;
    return L + 1;
}

void TPantallaPerfiles::BB_tramosClick()
{
    if (!Pregunta("¿Desea modificar los tramos?")) return;
    CE_Tramos->setEnabled(true);
    CE_Tramos->ReadOnly = false;
    if (linea_.CantidadEnAqua) CE_Tramos->setStyleSheet("background-color: aqua;");
    BB_GuardarTramos->setEnabled(true);
    SG_Tramos->setEnabled(true);
}

void TPantallaPerfiles::CE_TramosClick()
{
    AplicaCantidad();
}

// Enlarging from 3 to 5 with limits 1000 and 2000 adds rows 3 and 4 with 3000 and 4000. A smaller
// count runs no fill loop: lowering RowCount simply cuts the last limits off.
std::optional<int> TPantallaPerfiles::AplicaCantidad()
{
    if (enReglaCantidad_) return std::nullopt;  // the rule's own message moves the focus
    enReglaCantidad_ = true;
    // The destructor frees the guard on every way out, exceptions included; a guard left set would
    // refuse each later count.
    struct Fin {
        bool& activo;
        ~Fin() { activo = false; }
    } fin{enReglaCantidad_};

    const std::optional<int> leida = LeeCantidad();
    if (!leida) {
        // Leaving the count: a refused one goes back to the count shown.
        CE_Tramos->Text = std::to_string(TotalTramos_old);
        return std::nullopt;
    }
    const int cantidad = *leida;

    // The new limits are worked out before the grid is touched, so an unreadable limit leaves rows
    // and count as they were. Only TotalTramos_old - 1 limits are read, since the last bracket has
    // no upper limit.
    std::vector<std::string> nuevos;
    if (cantidad > TotalTramos_old) {
        try {
            std::vector<std::string> mostrados;
            for (int r = 1; r <= TotalTramos_old - 1; ++r) mostrados.push_back(SG_Tramos->Cell(2, r));
            nuevos = LimitesNuevos(mostrados, TotalTramos_old, cantidad);
        } catch (const std::exception& error) {
            // An unreadable previous limit: the count is not taken.
            CE_Tramos->Text = std::to_string(TotalTramos_old);
            ui::host().ShowException(this, error);
            return std::nullopt;
        }
    }
    const int anterior = TotalTramos_old;
    SG_Tramos->RowCount = cantidad;
    for (int r = anterior; r <= cantidad - 1; ++r) {
        SG_Tramos->Cells[1][r] = std::to_string(r);
        SG_Tramos->Cells[2][r] = nuevos[r - anterior];
    }
    TotalTramos_old = cantidad;
    return cantidad;
}

std::optional<int> TPantallaPerfiles::LeeCantidad()
{
    // A whole number only: "0,4", "4.5" or "5 5" is refused, never read as 4, 45 or 55.
    const TLecturaNumero lectura = LeeCampo(CE_Tramos);
    if (!lectura) {
        // A number that was read but refused and is whole, such as 12, can only be out of range;
        // 4.5 or plain text gets the message about an invalid number.
        const bool fueraDeRango = lectura.Leido && *lectura.Leido == std::floor(*lectura.Leido);
        Informa(std::string(fueraDeRango ? "Total tramos no puede ser menor a 2 ni superior a 10"
                                         : "Cantidad de tramos debe ser numero Valido. Intente nuevamente") +
                "\r" + RechazoCampo(CE_Tramos, lectura));
        return std::nullopt;
    }
    return static_cast<int>(*lectura.Valor);
}

// RowCount equals the number of brackets, heading included, so it compares directly with the
// count. A count below it leaves the surplus rows in the grid; the caller must use the answered
// count, not the rows, to decide which limits to read.
std::optional<int> TPantallaPerfiles::CantidadAGrabar()
{
    const std::optional<int> cantidad = LeeCantidad();
    // A count typed and not yet applied to the grid (its edit kept the
    // focus) gets its new rows as on leaving the edit.
    if (cantidad && SG_Tramos->RowCount < *cantidad) return AplicaCantidad();
    return cantidad;
}

// An empty display text makes LeeValor read the cell as typed. It is passed for rows beyond the
// stored limits and for rows the user edited; untouched rows pass the stored limit's display, so
// rounding to two decimals does not alter what is saved.
std::vector<TLimiteTramo> TPantallaPerfiles::LimitesDeGrilla(int cantidad) const
{
    std::vector<TLimiteTramo> limites;
    for (int r = 1; r <= cantidad - 1; ++r) {
        const bool leido = r <= static_cast<int>(limitesLeidos_.size());
        const bool tecleado = limitesTecleados_.count({2, r}) > 0;
        const std::string servidor = leido ? limitesLeidos_[r - 1] : std::string();
        const std::string mostrado = SG_Tramos->Cell(2, r);
        limites.push_back({mostrado, LeeValor(mostrado, leido && !tecleado ? DespliegueFloat(servidor, 2) : std::string(),
                                              servidor, TipoLimite)});
    }
    return limites;
}

std::string TPantallaPerfiles::DatosValidos(int cantidad) const
{
    return RevisaLimites(LimitesDeGrilla(cantidad));
}

// The order of the pair matters: SiembraFactores unpacks the factor id first and the block id
// second.
std::pair<long long, long long> TPantallaPerfiles::MaximosAjuste() const
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line maximo;
    Call_Query(linea_.MaxAjuste, Params1, maximo);
    return {rtl::StrToInt(rtl::Trim(maximo[0][0])), rtl::StrToInt(rtl::Trim(maximo[0][1]))};
}

// Each bracket gets 6 tables x 10 classes x 111 months = 6660 rows per table kind, and 60 block
// ids, one per table and class. Ids are raised before use: with maxima 500 and 20 the first row is
// 501 in block 21. The inserts join the caller's transaction; nothing is committed here.
void TPantallaPerfiles::SiembraFactores(TTransaccion& t, int desde, int hasta,
                                        std::pair<long long, long long> maximos)
{
    auto [idAjuste, idGrupo] = maximos;
    T_Param_Query_Cliente Params1;

    // A line without table kinds gets one empty kind so that the innermost loop still runs once;
    // TIPO_TABLA is then not sent.
    const std::vector<std::string> tipos = linea_.TiposTabla.empty() ? std::vector<std::string>{""}
                                                                      : linea_.TiposTabla;
    for (int tramo = desde; tramo <= hasta; ++tramo) {
        Progreso("Agregando Tramo " + std::to_string(tramo));
        int agregados = 0;
        for (int tabla = 1; tabla <= 6; ++tabla)
            for (int clase = 1; clase <= 10; ++clase) {
                ++idGrupo;
                for (int mes = 0; mes <= 110; ++mes) {
                    // Counts months, not rows: with two table kinds the progress still ends at
                    // 6660 per bracket.
                    ++agregados;
                    Progreso("Agregando Tramo " + std::to_string(tramo) + "       " + std::to_string(agregados));
                    for (const std::string& tipo : tipos) {
                        ++idAjuste;
                        Inicializa_Params(Params1);
                        Params1[0] = {"Id_Ajuste", std::to_string(idAjuste)};
                        Params1[1] = {"CLASE", std::to_string(clase)};
                        Params1[2] = {"TRAMO", std::to_string(tramo)};
                        Params1[3] = {"TABLA", std::to_string(tabla)};
                        Params1[4] = {"MES", std::to_string(mes)};
                        Params1[5] = {"AJUSTE", "1"};
                        Params1[6] = {"ID_VIGENTE", "S"};
                        Params1[7] = {"Id_grupo_ajuste", std::to_string(idGrupo)};
                        if (!linea_.TiposTabla.empty()) Params1[8] = {"TIPO_TABLA", tipo};
                        t.Insert(linea_.InsAjuste, Params1);
                    }
                }
            }
    }
}

// Undoes the colour and the typing that BB_tramosClick allowed; the save button and the bracket
// grid keep their state.
void TPantallaPerfiles::BloqueaCantidad()
{
    CE_Tramos->setStyleSheet({});
    CE_Tramos->ReadOnly = true;
}
