/*
 * Loads a workbook of sales profiles into the database in two separate transactions. The first
 * rebuilds a verification table with one row per combination of group, currency, benefit, rent
 * type and bracket, each with a count of 0. The second retires the current profile rows, then
 * reads the workbook row by row, turns names and limit into codes, raises the matching count and
 * inserts the profile. A refusal at any row fails the whole second transaction, while the zero
 * counts of the first have already been settled. The bracket and selector lists must be filled
 * beforehand, because they fix how many rows are read.
 */
#include "SETUP_Perfiles_Carga.h"

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "SETUP_Perfiles.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_Perfiles_Carga* F_SETUP_Perfiles_Carga = nullptr;

using namespace SETUP_Perfiles;
using namespace perfiles;

namespace {

// Columns 1 to 4: the family their names belong to and the refusal's start.
struct TColumnaCodigo {
    const char* Familia;
    // Ends in a space because the Excel row number is appended directly, as in "Moneda de la Fila
    // de Excel 3 no tiene match...".
    const char* Texto;
};
// The order is fixed twice over: entry c - 1 serves Excel column c, and the codes found are later
// read by position, 0 group, 1 currency, 2 benefit, 3 rent type.
const TColumnaCodigo ColumnasCodigo[] = {{"GR", "Perfil de la Fila de Excel "},
                                         {"TM", "Moneda de la Fila de Excel "},
                                         {"PR", "Prestacion de la Fila de Excel "},
                                         {"TR", "Tipo de Renta de la Fila de Excel "}};

const std::string kFallaGrabacion = "No se pudo actualizar la informacion.";

// The key of the verification table, in the count query's order.
std::vector<std::pair<std::string, std::string>> ClaveVerificacion(const std::vector<std::string>& codigos,
                                                                   int tramo)
{
    // The rent type is codigos[3] but goes after the bracket here, so the list can't be filled in
    // the order of the columns.
    return {{"ID_PERFIL", codigos[0]},     {"ID_MONEDA", codigos[1]},     {"ID_PREST", codigos[2]},
            {"TRAMO", std::to_string(tramo)}, {"ID_TIPO_RENTA", codigos[3]}, {"ID_LOCALIDAD", "0"}};
}

void Pares(T_Param_Query_Cliente& Params1, const std::vector<std::pair<std::string, std::string>>& pares)
{
    // One parameter block serves successive statements of different length: a profile insert fills
    // 20 pairs and the next row's count update only 7. Starting afresh keeps the earlier pairs
    // out.
    Inicializa_Params(Params1);
    for (std::size_t k = 0; k < pares.size(); ++k) Params1[k] = {pares[k].first, pares[k].second};
}

}  // namespace

TF_SETUP_Perfiles_Carga::TF_SETUP_Perfiles_Carga(QWidget* parent)
    : TFormaCargaPerfiles(parent, Nombre_Archivo)
{
    setObjectName("F_SETUP_Perfiles_Carga");
    Label4 = new QLabel(GB1);
    Label4->setObjectName("Label4");
    datos_->addWidget(new QLabel("Total Filas :", GB1), 1, 0);
    datos_->addWidget(Label4, 1, 1);
    // The longest texts of each line; a count has at most a workbook's 7 digits.
    Label6 = LineaAvance("Label6", {"(1) Inicialización del Sistema : En Proceso (###.## %)",
                                    "(1) Inicialización del Sistema : Terminado."});
    Label1 = LineaAvance("Label1", {"(2) Verificación de  consistencia de la información "});
    Label2 = LineaAvance("Label2", {"- Filas del archivo : En Proceso de Verificación.  Perfil: ####### de #######",
                                    "- Filas del archivo : Proceso Cancelado.  Perfil: ####### de #######"});
    Label7 = LineaAvance("Label7", {"- Grabación en Base de Datos : Terminado"});
}

void TF_SETUP_Perfiles_Carga::FormShow()
{
    // The base form prepares itself first; the total is then written at each showing, since it
    // changes with the number of brackets.
    TFormaCargaPerfiles::FormShow();
    Label4->setText(QString::number(TotalFilas_Perfiles));
}

void TF_SETUP_Perfiles_Carga::BB_AbrirArchivoClick()
{
    // With an empty list no row can be stored: nothing is retired.
    for (const auto& [lista, nombre] : {std::pair{&Agrupacion_Perfiles, "perfiles"},
                                        std::pair{&Agrupacion_Monedas, "monedas"},
                                        std::pair{&Agrupacion_Prestaciones, "prestaciones"}}) {
        if (lista->empty()) {
            Informa(std::string("No existen ") + nombre + " en el sistema: la planilla no puede cargarse." + "\r" +
                    "Proceso Cancelado");
            return;
        }
    }
    if (!ConfirmaCarga()) return;
    const int N = TotalFilas_Perfiles;
    Label6->setVisible(true);
    Avance(Label6, "(1) Inicialización del Sistema : En Proceso.");
    // Disabled before the work starts because the row loop processes pending events, and a second
    // click there would start another load inside this one.
    BB_AbrirArchivo->setEnabled(false);

    std::string mensaje;
    {
        // Lives only to the end of this block, so the busy state is over before the final message
        // is shown.
        ui::BusyScope ocupado({SB_Salir});
        // Stage 1: every answer is examined at the end; the loop goes on.
        const TResultadoTransaccion etapa1 = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            t.Update("Q_Delete_COTTIRTVCOMVERIF", Params1);
            int k = 0;
            // The order of the lists is the order of clave: 3 is the rent type, 4 the bracket.
            // With 2 groups, 1 currency, 3 benefits, 2 rent types and 4 brackets there are 48
            // rows, and the 12th shows 25 %.
            RecorreCombinaciones({Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas),
                                  Codigos(Agrupacion_Prestaciones), {"TR1", "TR4"}, Numeros(1, TotalTramos)},
                                 [&](const std::vector<std::string>& clave) {
                                     ++k;
                                     Avance(Label6,
                                            "(1) Inicialización del Sistema : En Proceso (" +
                                                rtl::FormatFloat("#,##0.00", N > 0 ? k * 100.0 / N : 0.0) + " %)",
                                            true);
                                     Pares(Params1, {{"ID_PERFIL", clave[0]},
                                                     {"ID_MONEDA", clave[1]},
                                                     {"ID_PREST", clave[2]},
                                                     {"ID_TIPO_RENTA", clave[3]},
                                                     {"TRAMO", clave[4]},
                                                     {"CANTIDAD", "0"}});
                                     t.Insert("Q_Ins_VerifPerfil", Params1);
                                     return true;
                                 });
        });
        // Stage 2 needs the zero counts, so it runs only after this stage has succeeded. Without
        // an error text the general failure message is used.
        if (!etapa1.exito) {
            Label6->setText("");
            mensaje = etapa1.error.empty() ? kFallaGrabacion : "Problemas";
        } else {
            Avance(Label6, "(1) Inicialización del Sistema : Terminado.");
            int fila = 0;
            bool duplicado = false;
            bool todasLasFilas = false;  // every row written and every answer "Exito": only the commit remains
            std::string rechazo;
            const TResultadoTransaccion etapa2 =
                EjecutaTransaccion([&](TTransaccion& t) {
                    rechazo = CargaFilas(t, fila, duplicado);
                    // CargaFilas reports a refusal as a text, not as a failed statement, so the
                    // transaction has to be told; otherwise the rows before the refused one could
                    // be stored.
                    if (!rechazo.empty()) t.Falla();
                    todasLasFilas = t.ok();
                });
            // The refusal is tested first because it has its own message, and the transaction has
            // failed in that case too. For a duplicate the progress line keeps its last text.
            if (!rechazo.empty()) {
                if (!duplicado)
                    Avance(Label2, "- Filas del archivo : Proceso Cancelado.  Perfil: " + std::to_string(fila) +
                                       " de " + std::to_string(N));
                mensaje = rechazo + "\r" + "Proceso Cancelado";
            } else if (etapa2.exito) {
                Avance(Label2, "- Filas del archivo : Terminado");
                Label7->setVisible(true);
                Avance(Label7, "- Grabación en Base de Datos : Terminado");
                mensaje = "Actualizacion de Perfiles se ha realizado con exito.";
            } else if (!etapa2.error.empty()) {
                Label6->setText("");
                mensaje = "Problemas";
            } else {
                // A refused commit empties the stage line; a refused step leaves it.
                if (todasLasFilas) Label6->setText("");
                mensaje = kFallaGrabacion;
            }
        }
    }
    Informa(mensaje);
}

// Returns the refusal's text, or an empty string when no row was refused. Empty doesn't mean
// stored: a failed statement also ends with it, so the caller must look at the transaction's
// result. On a refusal fila holds the profile number reached.
std::string TF_SETUP_Perfiles_Carga::CargaFilas(TTransaccion& t, int& fila, bool& duplicado)
{
    const int N = TotalFilas_Perfiles;
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    // Part of the same transaction as the inserts, so a refused workbook also drops this
    // retirement and the earlier profiles stay in force.
    t.Update("Q_NoVig_TIRTVCOM", Params1);

    excel::Application Excel;
    const excel::Worksheet& hoja = Excel.open(rtl::Trim(archivo_)).sheet(1);
    Label1->setVisible(true);
    Label2->setVisible(true);
    Avance(Label1, "(2) Verificación de  consistencia de la información ");
    // Taken once before the loop so that all rows of one load carry the same date and time.
    const std::string fecha = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());

    std::vector<TCeldaValor> celdas;
    std::vector<double> valores;
    for (fila = 1; fila <= N; ++fila) {
        // The first two sheet rows are skipped: profile 1 is in Excel row 3, profile 6 in row 8.
        // Refusals name the Excel row, the progress line the profile number.
        const int r = fila + 2;
        const std::string R = std::to_string(r);
        ui::ProcessMessages();
        Avance(Label2, "- Filas del archivo : En Proceso de Verificación.  Perfil: " + std::to_string(fila) + " de " +
                           std::to_string(N));

        // A name cell without a typed value matches no code.
        std::vector<std::string> codigos;
        // Each name is searched within its column's family, so an equal name in another family
        // doesn't match. The first column without a code ends the load.
        for (int c = 1; c <= 4; ++c) {
            const TColumnaCodigo& columna = ColumnasCodigo[c - 1];
            const std::optional<std::string> nombre = TextoCelda(hoja, r, c);
            codigos.push_back(nombre ? Celda00("Q_Busca_Codigo", {{"DESC_COD", *nombre}, {"COD", columna.Familia}})
                                     : std::string());
            if (codigos.back().empty()) return columna.Texto + R + " no tiene match con la base de datos";
        }

        // The open last bracket has no number as its limit (">>"); a cell
        // without a typed value is no limit at all, and neither is a text
        // with digits that reads as no number ("4,950").
        const TCeldaValor hasta = CeldaValor(hoja, r, 7);
        const bool conDigitos = hasta.Texto.find_first_of("0123456789") != std::string::npos;
        if (!hasta.Escrita || (!hasta.EsNumero && conDigitos))
            return "Tramo de la Fila de Excel " + R + " no posee 1 match con la base de datos";
        // -1 marks the open bracket. It stays for a text without digits such as ">>", and a cell
        // holding the number -10 is treated the same way; 4950 is searched as it is.
        double limite = -1;
        if (hasta.EsNumero && hasta.Valor != -10) limite = hasta.Valor;
        const std::string respuesta = Celda00("Q_RecuperaTramo", {{"LIMITE", TextoCarga(limite)}});
        // For the open bracket the query's answer is ignored and the last bracket number taken.
        // For other limits an empty answer becomes 0, which is refused below.
        const int tramo = limite == -1 ? TotalTramos : (respuesta.empty() ? 0 : rtl::StrToInt(respuesta));
        if (tramo == 0) return "Tramo de la Fila de Excel " + R + " no posee 1 match con la base de datos";

        auto clave = ClaveVerificacion(codigos, tramo);
        // Stage 1 left 0 for each combination. The first row with a key finds 0 and writes 1; a
        // second row with that key finds 1 and is refused. As exactly N rows are read, a load
        // without duplicates covers N different combinations.
        const int cantidad = rtl::StrToInt(Celda00("Q_COT_VERIF_TIRTVCOM", clave));
        if (cantidad == 1) {
            duplicado = true;
            return "Datos de la Fila de Excel " + R + " estan duplicados";
        }
        // The key doubles as the update's parameters once the new count is appended, so it can't
        // serve as a plain key afterwards.
        clave.push_back({"CANTIDAD", std::to_string(cantidad + 1)});
        Pares(Params1, clave);
        t.Update("Q_Update_verifTIRTVCOM", Params1);

        celdas.clear();
        for (int c = ReglasRRVV.Primera; c <= ReglasRRVV.Ultima; ++c) celdas.push_back(CeldaValor(hoja, r, c));
        // An accepted row must leave at least 13 numbers in valores, in the order of
        // ValoresPerfil, because the loop below pairs them by position.
        const std::string rechazo = RevisaFila(ReglasRRVV, celdas, r, valores);
        if (!rechazo.empty()) return rechazo;

        std::vector<std::pair<std::string, std::string>> fila_ = {
            {"ID_PERFIL", codigos[0]}, {"ID_MONEDA", codigos[1]}, {"ID_PREST", codigos[2]},
            {"ID_TIPO_RENTA", codigos[3]}, {"TRAMO", std::to_string(tramo)},
            {"ID_USUARIO", std::to_string(UsuarioConectado)}, {"FECHA", fecha}};
        for (int v = 0; v < CantidadValores; ++v) fila_.push_back({ValoresPerfil[v], TextoCarga(valores[v])});
        Pares(Params1, fila_);
        t.Insert("Q_InsTirTvCom", Params1);
        // Also catches a failure of the count update above or, in the first row, of the
        // retirement. Further rows would be wasted work in a transaction that can't succeed.
        if (!t.ok()) return {};
    }
    // The finished loop leaves the counter at N + 1; this sets it back to the last profile read.
    fila = N;
    return {};
}
