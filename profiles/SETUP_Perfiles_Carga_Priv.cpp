#include "SETUP_Perfiles_Carga_Priv.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_Perfiles_Carga_Priv* F_SETUP_Perfiles_Carga_Priv = nullptr;

using namespace SETUP_Perfiles_Priv;
using namespace perfiles;

namespace {

const std::string kFallaCarga =
    "Se han producido problemas en el proceso de carga de la información. Intente nuevamente";

// The code a lookup finds for the name in column `columna` of sheet row
// `fila` (trimmed); "" when none, or when the cell holds no typed value.
std::string Codigo(const excel::Worksheet& hoja, int fila, int columna, const std::string& consulta)
{
    const std::optional<std::string> nombre = TextoCelda(hoja, fila, columna);
    return nombre ? Celda00(consulta, {{"DESC_COD", *nombre}}) : std::string();
}

// True when `codigo` is not empty and one of the list's codes.
bool EnLista(const std::string& codigo, const std::vector<TCodigo>& lista)
{
    const std::vector<std::string> codigos = Codigos(lista);
    return !codigo.empty() && std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

// A name as the lookup compares it: blanks around and case not counted.
std::string NombreComparable(const std::string& nombre)
{
    std::string comparable = rtl::Trim(nombre);
    std::transform(comparable.begin(), comparable.end(), comparable.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return comparable;
}

// The code of the name in column `columna` among the codes of `lista`, the
// list that column names. The lookup answers one code for a name that
// several families share (a profile named as a currency); when that code is
// not one of the list's, the list's own entry of that name is taken.
std::string CodigoDeLista(const excel::Worksheet& hoja, int fila, int columna, const std::vector<TCodigo>& lista)
{
    const std::string codigo = Codigo(hoja, fila, columna, "Q_Recup_Codigo_Priv");
    if (codigo.empty() || EnLista(codigo, lista)) return codigo;
    const std::string nombre = NombreComparable(TextoCelda(hoja, fila, columna).value_or(""));
    for (const TCodigo& entrada : lista)
        if (NombreComparable(entrada.Descripcion) == nombre) return rtl::Trim(entrada.Codigo);
    return {};
}

// Returns and durations may not be below zero either: the server refuses
// them, so such a row is refused before anything is sent.
const std::vector<TControlNegativo> NegativosPrevios = {
    {{9, 10, 11}, "TIR de la Fila de Excel "},
    {{31, 32}, "TIR Duration de la Fila de Excel "},
};

// The value cells H .. AF of sheet row `fila`.
std::vector<TCeldaValor> CeldasValor(const excel::Worksheet& hoja, int fila)
{
    std::vector<TCeldaValor> celdas;
    for (int c = ReglasPriv.Primera; c <= ReglasPriv.Ultima; ++c) celdas.push_back(CeldaValor(hoja, fila, c));
    return celdas;
}

// Columns H .. AF in the order the profile save sends the values.
std::vector<std::string> ValoresEnOrden(const std::vector<double>& valores)
{
    std::vector<std::string> textos;
    for (double valor : valores) textos.push_back(TextoCarga(valor));
    return textos;
}

}  // namespace

TF_SETUP_Perfiles_Carga_Priv::TF_SETUP_Perfiles_Carga_Priv(QWidget* parent)
    : TFormaCargaPerfiles(parent, Nombre_Archivo)
{
    setObjectName("F_SETUP_Perfiles_Carga_Priv");
    // The longest texts of each line; a count has at most a workbook's 7 digits.
    Label1 = LineaAvance("Label1", {"(1) Calculando Total de Fila en Excel"});
    Label2 = LineaAvance("Label2", {"- Filas del archivo : Proceso Cancelado.  Perfil: ####### de #######",
                                    "- Filas del archivo en Proceso : ####### de #######"});
    Label3 = LineaAvance("Label3", {"- Grabación en Base de Datos : Terminado"});
}

void TF_SETUP_Perfiles_Carga_Priv::BB_AbrirArchivoClick()
{
    if (!ConfirmaCarga()) return;
    BB_AbrirArchivo->setEnabled(false);

    // Every message, the question of the row count included, shows once the
    // hourglass is gone.
    const std::string mensaje = [&]() -> std::string {
        std::optional<ui::BusyScope> ocupado(std::in_place, std::vector<QWidget*>{SB_Salir});
        excel::Application Excel;
        const excel::Worksheet* hoja = nullptr;
        try {
            hoja = &Excel.open(rtl::Trim(archivo_)).sheet(1);
        } catch (const std::exception&) {
            return kFallaCarga;
        }
        Label1->setVisible(true);
        Avance(Label1, "(1) Calculando Total de Fila en Excel");
        Label2->setVisible(true);
        int cantidad = 0;
        while (true) {
            // A cell without a typed value in column B ends no count: the load fails.
            const std::optional<std::string> perfil = TextoCelda(*hoja, cantidad + 3, 2);
            if (!perfil) return kFallaCarga;
            if (rtl::Trim(*perfil).empty()) break;
            ++cantidad;
            ui::ProcessMessages();
            Avance(Label2, "- Filas : " + std::to_string(cantidad));
        }
        TotalFilas_Perfiles = cantidad;
        ocupado.reset();
        if (!Pregunta("Total Filas de excel a carga :" + std::to_string(cantidad) + "     ¿Desea continuar?"))
            return {};
        ocupado.emplace(std::vector<QWidget*>{SB_Salir});

        auto cancela = [&](int fila, const std::string& rechazo) {
            Avance(Label2, "- Filas del archivo : Proceso Cancelado.  Perfil: " + std::to_string(fila) + " de " +
                               std::to_string(cantidad));
            return rechazo + "\r" + "Proceso Cancelado";
        };
        for (int previa = 1; previa <= cantidad; ++previa) {
            const std::string negativo =
                RevisaNegativos(NegativosPrevios, CeldasValor(*hoja, previa + 2), ReglasPriv.Primera, previa + 2);
            if (!negativo.empty()) {
                Excel.quit();
                return cancela(previa, negativo);
            }
        }

        int fila = 0;
        std::string rechazo;
        const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
            rechazo = CargaFilas(t, *hoja, cantidad, fila);
            if (!rechazo.empty()) t.Falla();
        });
        Excel.quit();
        if (!rechazo.empty()) return cancela(fila, rechazo);
        if (!resultado.error.empty()) return kFallaCarga;
        Avance(Label2, "- Filas del archivo : Terminado");
        Label3->setVisible(true);
        Avance(Label3, "- Grabación en Base de Datos : Terminado");
        return resultado.exito ? "Actualizacion de Perfiles se ha realizado con exito."
                               : "No se pudo actualizar la informacion. Intente nuevamente";
    }();
    if (!mensaje.empty()) Informa(mensaje);
}

std::string TF_SETUP_Perfiles_Carga_Priv::CargaFilas(TTransaccion& t, const excel::Worksheet& hoja, int cantidad,
                                                     int& fila)
{
    const int tramos = static_cast<int>(LeeLimites(LineaPriv.SelTramos).size()) + 1;
    const std::string fecha = rtl::FormatDateTime("dd/mm/yyyy", NOWSYS());
    std::vector<double> valores;
    for (fila = 1; fila <= cantidad; ++fila) {
        const int r = fila + 2;
        const std::string R = std::to_string(r);
        ui::ProcessMessages();
        Avance(Label2, "- Filas del archivo en Proceso : " + std::to_string(fila) + " de " + std::to_string(cantidad));

        // The lookup answers codes of every family: a profile must be one of
        // the screen's profiles, a currency one of its currencies.
        const std::string perfil = CodigoDeLista(hoja, r, 2, Agrupacion_Perfiles);
        if (perfil.empty()) return "Perfil de la Fila de Excel " + R + " no tiene match con la base de datos";
        const std::string moneda = CodigoDeLista(hoja, r, 3, Agrupacion_Monedas);
        if (moneda.empty()) return "Moneda de la Fila de Excel " + R + " no tiene match con la base de datos";
        const std::string calculo = rtl::Trim(TextoCelda(hoja, r, 4).value_or(""));
        if (calculo != "SIMULACION" && calculo != "COTIZACION")
            return "Calculo de la Fila de Excel " + R + " no tiene match con la base de datos";
        const std::string temporalidad = Codigo(hoja, r, 5, "Q_Recup_IDTemporal_Priv");
        if (temporalidad.empty())
            return "Temporalidad de la Fila de Excel " + R + " no tiene match con la base de datos";

        // A limit without a typed value, or a text that reads as no number
        // ("4,950"), fails the load.
        const TCeldaValor hasta = CeldaValor(hoja, r, 7);
        int tramo = tramos;
        if (!hasta.Escrita || rtl::Trim(hasta.Texto) != "Infinito") {
            if (!hasta.EsNumero) throw rtl::EConvertError("el tramo de la fila " + R + " no es un numero");
            tramo = Entero(Celda00("Q_RecuperaTramo_Priv", {{"LIMITE", TextoCarga(hasta.Valor)}}), 0);
        }
        if (tramo == 0) return "Tramo de la Fila de Excel " + R + " no posee 1 match con la base de datos";

        const std::string rechazo = RevisaFila(ReglasPriv, CeldasValor(hoja, r), r, valores);
        if (!rechazo.empty()) return rechazo;

        const std::string codigoCalculo = calculo == "SIMULACION" ? "S" : "C";
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_PERFIL", perfil};
        Params1[1] = {"ID_MONEDA", moneda};
        Params1[2] = {"TIPO_CALCULO", codigoCalculo};
        Params1[3] = {"ID_TEMPORALIDAD", temporalidad};
        Params1[4] = {"TRAMO", std::to_string(tramo)};
        Params1[5] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
        Params1[6] = {"FECHA_ELIM", fecha};
        t.Update("Q_NoVig_TIRTVCOM_Tramo_Priv", Params1);
        const int id = ConsultaEntero("Q_Max_TIRTVCOM_Priv");
        FilaPerfil(Params1, perfil, moneda, codigoCalculo, temporalidad, std::to_string(tramo),
                   ValoresEnOrden(valores), fecha, id);
        t.Insert("Q_InsTirTvCom_Priv", Params1);
    }
    fila = cantidad;
    return {};
}
