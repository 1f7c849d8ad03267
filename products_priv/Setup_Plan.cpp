#include "Setup_Plan.h"

#include "COT_GENERALES.h"
#include "Comun_Priv.h"
#include "SETUP_PlanInicial.h"
#include "rtl/SysUtils.h"

namespace Setup_Plan {

TFilaPlan PLAN;
std::array<std::vector<opciones_priv::TOpcion>, opciones_priv::CantidadTipos> OpcionesPlan;
std::string Tipo_a_Agregar;

using SETUP_PlanInicial::NUMERO_PLAN;
using SETUP_PlanInicial::NUMERO_VERSION;
using productos_priv::Pares;

std::vector<opciones_priv::TOpcion>& ListaDelTipo(const std::string& tipo)
{
    return OpcionesPlan.at(static_cast<std::size_t>(opciones_priv::IndiceTipo(tipo)));
}

namespace {

// A highest-number query: its cell [0][0] plus one, 1 when empty; a cell that
// is no whole number raises.
int Siguiente(const char* consulta, const T_Param_Query_Cliente& params)
{
    T_ComboBox_line respuesta;
    Call_Query(consulta, params, respuesta);
    const std::string celda = rtl::Trim(respuesta[0][0]);
    return celda.empty() ? 1 : rtl::StrToInt(celda) + 1;
}

std::string Usuario()
{
    return std::to_string(UsuarioConectado);
}

void NoVigente(TTransaccion& t)
{
    t.Update("Q_NoVig_Plan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}}));
}

void CierraLog(TTransaccion& t)
{
    t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                         {"USUARIO_DESHAB", Usuario()},
                                         {"FECHA_DESHAB", productos_priv::MomentoServidor()}}));
}

void AbreLog(TTransaccion& t)
{
    const int log = Siguiente("Q_Max_Log", productos_priv::SinParametros());
    t.Insert("Q_Ins_PlanLog", Pares({{"ID_LOG", std::to_string(log)},
                                     {"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                     {"VERS", std::to_string(NUMERO_VERSION)},
                                     {"USUARIO_HAB", Usuario()},
                                     {"FECHA_HAB", productos_priv::MomentoServidor()},
                                     {"USUARIO_DESHAB", "1"},
                                     {"FECHA_DESHAB", "01/01/1899"}}));
}

}  // namespace

TResultadoTransaccion GrabaVersion(bool nuevo, bool edita)
{
    return EjecutaTransaccion([&](TTransaccion& t) {
        if (nuevo) NUMERO_PLAN = Siguiente("Q_Max_Plan", productos_priv::SinParametros());
        NUMERO_VERSION = Siguiente("Q_Max_VersionPlan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}}));
        NoVigente(t);
        if (edita) CierraLog(t);
        AbreLog(t);
        t.Insert("Q_Ins_Plan", ParametrosInsPlan(PLAN, NUMERO_PLAN, NUMERO_VERSION, productos_priv::MomentoServidor()));
        for (int i : opciones_priv::OrdenPestanas())
            for (const opciones_priv::TOpcion& opcion : OpcionesPlan[i])
                t.Insert("Q_Ins_PlanDet", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                                 {"VERS", std::to_string(NUMERO_VERSION)},
                                                 {"CODIGO", rtl::Trim(opcion.Codigo)}}));
    });
}

TResultadoTransaccion HabilitaVersion()
{
    return EjecutaTransaccion([](TTransaccion& t) {
        NoVigente(t);
        t.Update("Q_Habilita_Plan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                           {"VERS", std::to_string(NUMERO_VERSION)},
                                           {"ID_VIGENTE", "S"}}));
        AbreLog(t);
    });
}

TResultadoTransaccion DeshabilitaPlan()
{
    return EjecutaTransaccion([](TTransaccion& t) {
        NoVigente(t);
        CierraLog(t);
    });
}

}  // namespace Setup_Plan
