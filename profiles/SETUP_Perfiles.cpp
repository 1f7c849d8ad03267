#include "SETUP_Perfiles.h"

#include <QGridLayout>

#include <optional>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_Perfiles* F_SETUP_Perfiles = nullptr;

namespace SETUP_Perfiles {
std::vector<perfiles::TCodigo> Agrupacion_Perfiles;
std::vector<perfiles::TCodigo> Agrupacion_Monedas;
std::vector<perfiles::TCodigo> Agrupacion_Prestaciones;
int TotalPerfiles = 0, TotalMonedas = 0, TotalPrestaciones = 0;
int TotalTramos = 0, TramosGrabar = 0;
int TotalFilas_Perfiles = 0;
std::vector<std::vector<std::string>> DatosTIRTVCOM;
}  // namespace SETUP_Perfiles

using namespace SETUP_Perfiles;
using namespace perfiles;

namespace {

const char* const ValoresPerfil[] = {"PERDIDA", "TIR_MIN", "TIR_MAX", "TIR_DEF", "TV_MIN", "TV_MAX", "TV_DEF",
                                     "GASTO_MIN", "GASTO_MAX", "GASTO_DEF", "COM_MIN", "COM_MAX", "COM_DEF"};
constexpr int CantidadValores = 13;

}  // namespace

TF_SETUP_Perfiles::TF_SETUP_Perfiles(QWidget* parent) : TPantallaPerfiles(parent, LineaRRVV)
{
    setObjectName("F_SETUP_Perfiles");

    PC = new QTabWidget(this);
    PC->setObjectName("PC");
    TS2 = new QWidget(PC);
    TS2->setObjectName("TS2");
    auto* tramos = new QGridLayout(TS2);
    tramos->addWidget(GB1, 0, 0);
    PC->addTab(TS2, "Tramos de Prima   ");
    TabSheet1 = new QWidget(PC);
    TabSheet1->setObjectName("TabSheet1");
    PC->addTab(TabSheet1, QString::fromUtf8("Agrupación Perfiles  "));
    // The grouping comes with the profile workbooks.
    PC->setTabEnabled(1, false);

    RXDBLK_Perfil = Selector("RXDBLK_Perfil");
    RXDBLK_Moneda = Selector("RXDBLK_Moneda");
    RXDBLK_TipoJubi = Selector("RXDBLK_TipoJubi");
    C_TipoRenta = Selector("C_TipoRenta");
    C_TipoRenta->Items.Add("Actuarial");
    C_TipoRenta->Items.Add("Financiera");
    for (ui::TComboBox* selector : {RXDBLK_Perfil, RXDBLK_Moneda, RXDBLK_TipoJubi, C_TipoRenta})
        selector->OnKeyPress = BloqueaTeclas;

    connect(BB_Buscar, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_BuscarClick);
    connect(BB_GuardarTramos, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_GuardarTramosClick);
    connect(BB_Inicializa, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_InicializaClick);
    connect(BB_Verifica, &QPushButton::clicked, this, &TF_SETUP_Perfiles::BB_VerificaClick);

    DisponeCriterios({{"Perfil", RXDBLK_Perfil}, {"Moneda", RXDBLK_Moneda}, {"Tipo Jubilación", RXDBLK_TipoJubi},
                      {"Tipo Renta", C_TipoRenta}});
    DisponePantalla(new QWidgetItem(PC));

    setCaption("Set Up Perfiles");
}

void TF_SETUP_Perfiles::FormShow()
{
    PC->setCurrentWidget(TS2);
    SG_Tramos->setEnabled(false);
    BB_GuardarTramos->setEnabled(false);
    C_TipoRenta->ItemIndex = 0;
    MostrarTramos();
    MostrarAgrupacionPerfiles();

    Agrupacion_Monedas = LeeCodigos("Q_CodMonedaPerfiles");
    TotalMonedas = static_cast<int>(Agrupacion_Monedas.size());
    LlenaSelector(RXDBLK_Moneda, Agrupacion_Monedas, " ");
    Agrupacion_Prestaciones = LeeCodigos("Q_CodPrest");
    TotalPrestaciones = static_cast<int>(Agrupacion_Prestaciones.size());
    LlenaSelector(RXDBLK_TipoJubi, Agrupacion_Prestaciones, "");

    CalculaTotalFilas();
    CE_Tramos->ReadOnly = true;
}

void TF_SETUP_Perfiles::MostrarAgrupacionPerfiles()
{
    Agrupacion_Perfiles = LeeCodigos("Q_Agrupacion_de_Perfiles1");
    TotalPerfiles = static_cast<int>(Agrupacion_Perfiles.size());
    LlenaSelector(RXDBLK_Perfil, Agrupacion_Perfiles, "");
}

void TF_SETUP_Perfiles::MostrarTramos()
{
    TotalTramos = MuestraTramos();
    TramosGrabar = TotalTramos;
}

void TF_SETUP_Perfiles::LimpiarGrilla()
{
    LimpiaValores();
}

void TF_SETUP_Perfiles::CalculaTotalFilas()
{
    TotalFilas_Perfiles = TotalPerfiles * 2 * TotalMonedas * TotalPrestaciones * TotalTramos;
}

void TF_SETUP_Perfiles::BB_BuscarClick()
{
    if (RXDBLK_Perfil->ItemIndex < 1 || RXDBLK_Moneda->ItemIndex < 1 || RXDBLK_TipoJubi->ItemIndex < 1) {
        Informa("Búsqueda inválida. Revise los criterios de búsqueda.");
        SG1->setEnabled(false);
        return;
    }

    // Every search starts from empty cells: a bracket the answer lacks shows nothing.
    DatosTIRTVCOM.assign(CantidadValores, std::vector<std::string>(TotalTramos));
    LimpiarGrilla();
    {
        ui::BusyScope reloj;
        try {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_PERFIL", CodigoElegido(RXDBLK_Perfil, Agrupacion_Perfiles)};
            Params1[1] = {"ID_MONEDA", CodigoElegido(RXDBLK_Moneda, Agrupacion_Monedas)};
            Params1[2] = {"ID_PREST", CodigoElegido(RXDBLK_TipoJubi, Agrupacion_Prestaciones)};
            Params1[3] = {"ID_TIPO_RENTA", C_TipoRenta->ItemIndex == 1 ? "TR4" : "TR1"};
            T_ComboBox_line respuesta;
            Call_Query("Q_SelTirTvCom", Params1, respuesta);
            for (int j = 0; j < TotalTramos && j < T_ComboBox_line::Rows; ++j) {
                if (rtl::Trim(respuesta[j][0]).empty()) continue;
                if (Entero(respuesta[j][5], -1) != j + 1) {
                    Informa("Problemas al recuperar la informacion. Intente nuevamente");
                    SG1->setEnabled(false);
                    return;
                }
                for (int c = 0; c < CantidadValores; ++c) DatosTIRTVCOM[c][j] = DespliegueFloat(respuesta[j][7 + c], 2);
            }
        } catch (const std::exception&) {
            Informa("Problemas");
        }
    }
    for (int b = 1; b <= TotalTramos; ++b)
        for (int c = 1; c <= CantidadValores; ++c) SG1->Cells[c + 1][b + 1] = DatosTIRTVCOM[c - 1][b - 1];
    SG1->setEnabled(true);
    BB_Buscar->setEnabled(true);
}

void TF_SETUP_Perfiles::InicializaPerfiles(TTransaccion& t, int tramos)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    t.Update("Q_NoVig_TIRTVCOM", Params1);
    if (!t.ok()) return;

    const std::string fecha = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
    int cuenta = 0;
    RecorreCombinaciones(
        {Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas), Codigos(Agrupacion_Prestaciones),
         {"TR1", "TR4"}, Numeros(1, tramos)},
        [&](const std::vector<std::string>& clave) {
            ++cuenta;
            Progreso("Inicializando Perfiles: " + std::to_string(cuenta), true);
            Inicializa_Params(Params1);
            Params1[0] = {"ID_PERFIL", clave[0]};
            Params1[1] = {"ID_MONEDA", clave[1]};
            Params1[2] = {"ID_PREST", clave[2]};
            Params1[3] = {"ID_TIPO_RENTA", clave[3]};
            Params1[4] = {"TRAMO", clave[4]};
            Params1[5] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
            Params1[6] = {"FECHA", fecha};
            for (int v = 0; v < CantidadValores; ++v) Params1[7 + v] = {ValoresPerfil[v], "0"};
            if (t.Insert("Q_InsTirTvCom", Params1)) return true;
            Progreso("");
            return false;
        });
    Progreso("");
}

void TF_SETUP_Perfiles::BB_InicializaClick()
{
    if (!ConfirmaInicializacion()) return;

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado(Comandos());
        resultado = EjecutaTransaccion([this](TTransaccion& t) { InicializaPerfiles(t, TotalTramos); });
        Progreso("");
    }
    if (resultado.exito)
        Informa("Se ha actualizado exitosamente la informacion");
    else
        Informa(resultado.error.empty() ? "No se pudo actualizar la informacion." : "Problemas");
}

void TF_SETUP_Perfiles::BB_VerificaClick()
{
    CalculaTotalFilas();
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line respuesta;
        Call_Query("Q_TotalPerfiles", Params1, respuesta);
        const int grabados = rtl::StrToInt(rtl::Trim(respuesta[0][0]));
        Informa("Perfiles actualmente grabados: " + std::to_string(grabados) + "\r" +
                "Total Perfiles que deberian existir: " + std::to_string(TotalFilas_Perfiles));
    } catch (const std::exception&) {
        Informa("Problemas");
    }
}

void TF_SETUP_Perfiles::BB_GuardarTramosClick()
{
    if (!Pregunta("¿Desea Guardar los nuevos tramos?")) return;
    Progreso("Grabando !!");
    GuardarTramos();
    MostrarTramos();
    LimpiarGrilla();
    Progreso(" ");
    CalculaTotalFilas();
    CE_Tramos->ReadOnly = true;
}

void TF_SETUP_Perfiles::GuardarTramos()
{
    TramosGrabar = rtl::StrToIntDef(rtl::Trim(CE_Tramos->Text), 0);
    if (!DatosValidos()) {
        Informa("Tramos inválidos. Revise.");
        return;
    }
    const std::vector<std::string> limites = LimitesDeGrilla(TramosGrabar);

    int vigente = 0;
    std::optional<ui::BusyScope> ocupado(std::in_place, Comandos());
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        t.Update("Q_NoVig_Tramos", Params1);

        T_ComboBox_line maximo;
        Call_Query("Q_Max_Tramos", Params1, maximo);
        const int version = rtl::StrToInt(rtl::Trim(maximo[0][0])) + 1;
        for (int r = 1; r <= TramosGrabar - 1; ++r) {
            Inicializa_Params(Params1);
            Params1[0] = {"CORR", std::to_string(version)};
            Params1[1] = {"Tramo", std::to_string(r)};
            Params1[2] = {"Limite", limites[r - 1]};
            Params1[3] = {"Vigente", "S"};
            t.Insert("Q_Ins_Tramos", Params1);
        }

        Inicializa_Params(Params1);
        Params1[0] = {"TRAMO", std::to_string(TramosGrabar)};
        t.Update("Q_Delete_Tramos", Params1);
        t.Update("Q_Delete_TramosAjust", Params1);

        Inicializa_Params(Params1);
        T_ComboBox_line tramoVigente;
        Call_Query("Q_Max_TramoVigente", Params1, tramoVigente);
        vigente = rtl::StrToInt(rtl::Trim(tramoVigente[0][0]));

        SiembraFactores(t, vigente + 1, TramosGrabar);
        // A new count needs the profile rows of every bracket anew.
        if (TramosGrabar != vigente) InicializaPerfiles(t, TramosGrabar);
    });
    ocupado.reset();

    if (resultado.exito)
        Informa("Se ha actualizado exitosamente la informacion" +
                std::string(TramosGrabar != vigente ? "\rDebe cargar los perfiles nuevamente." : ""));
    else
        Informa(resultado.error.empty() ? "No se pudo actualizar la informacion." : "Problemas");

    BloqueaCantidad();
    TotalTramos = TotalTramos_old = TramosGrabar;
    SG_Tramos->setEnabled(false);
}
