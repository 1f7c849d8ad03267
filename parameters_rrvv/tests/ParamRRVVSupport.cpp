#include "ParamRRVVSupport.h"

#include <QtTest/QTest>

#include "SETUP_Param_RRVV.h"
#include "TestServer.h"
#include "ui/Grid.h"

namespace param_prueba {

namespace {

std::string N(double valor)
{
    std::string texto = std::to_string(valor);
    texto.erase(texto.find_last_not_of('0') + 1);
    if (texto.back() == '.') texto.pop_back();
    return texto;
}

}  // namespace

Filas VersionSimulada::Inflacion(int n)
{
    Filas filas;
    for (int y = 1; y <= n; ++y) filas.push_back({std::to_string(y), N(2.5 + 0.01 * y), "1", N(1 - 0.01 * y)});
    return filas;
}

void VersionSimulada::AFPs(int n)
{
    const char* codigos[] = {"AFHABI", "AFINTE", "AFPRIM", "AFPROF", "AFNUEV"};
    const char* nombres[] = {"AFP HABITAT", "AFP INTEGRA", "PRIMA AFP", "PROFUTURO AFP", "AFP NUEVA"};
    Filas tasas;
    for (int k = 0; k < n; ++k) {
        tasas.push_back({std::to_string(k + 1), codigos[k], "12", "2026", N(4.9 + 0.01 * k), "1", "01/12/2026", "1",
                         "S", nombres[k]});
        Filas rent;
        for (int p = 1; p <= 10; ++p) rent.push_back({std::to_string(p), N(6 + 0.1 * k + 0.01 * p)});
        filas[std::string("Q_RentAFP:") + codigos[k]] = rent;
    }
    filas["Q_SelTasaAFP"] = tasas;
}

VersionSimulada VersionSimulada::Completa()
{
    VersionSimulada v;
    v.filas["Q_FechaSystem"] = {{"17/12/2026 10:00:00"}};
    v.filas["Q_AnnosParam"] = {{"2026"}};
    v.filas["Q_MesesParam"] = {{"12", "Diciembre"}};
    v.filas["Q_VersionParam"] = {{"1", "Version 1 (Vigente)"}};
    v.filas["Q_GruposValidos"] = {{"1", "12", "2026", "1", "1", "1", "S", "1", "1", "", "1", "1", "1", ""}};
    v.filas["Q_Max_VersionGrupo"] = {{"1"}};
    v.filas["Q_Datos_GruposValidos"] = {{"1", "Administrador del Sistema", "1", "0", "1", "17/12/2026",
                                         "17/12/2026 09:15:00"}};
    v.filas["Q_NoCotiza"] = {{"1", "TMEUR", "Euros"}, {"1", "TMUS$Aj.", "Dolares Ajustados"}};
    Filas rentab, patri;
    for (int y = 1; y <= 60; ++y) {
        const std::string a = std::to_string(y);
        rentab.push_back({a, N(3 + 0.01 * y), N(2 + 0.01 * y), N(4 + 0.01 * y), "TMS/.", "1", N(5 + 0.01 * y),
                          N(4.5 + 0.01 * y), N(6 + 0.01 * y), "TMS/.Aj.", N(3.5 + 0.01 * y), N(2.5 + 0.01 * y),
                          N(4.25 + 0.01 * y)});
        patri.push_back({a, N(7 + 0.01 * y), N(6 + 0.01 * y), N(8 + 0.01 * y)});
    }
    v.filas["Q_SelRentab_New"] = rentab;
    v.filas["Q_SelRentabPatri_New"] = patri;
    // No curve: the stand-in answers a call in tens of milliseconds, and a
    // curve costs 1,332 of them (the real server's tests show curves).
    v.filas["Q_Sel_TasasReserva_Count"] = {{"0"}};
    Filas cpk, ajust;
    for (int p = 1; p <= 10; ++p) {
        cpk.push_back({std::to_string(p), "1", "TMS/.", N(6.5 + 0.1 * p), N(6 + 0.1 * p)});
        ajust.push_back({std::to_string(p), N(8.5 + 0.1 * p)});
    }
    v.filas["Q_SelCPK"] = cpk;
    v.filas["Q_CPK_Ajust"] = ajust;
    v.filas["Q_SelInflacion"] = Inflacion(20);
    Filas escudo;
    for (int y = 1; y <= 60; ++y) escudo.push_back({"1", std::to_string(y), N(29.5 - 0.25 * y)});
    v.filas["Q_SelEscudo"] = escudo;
    v.AFPs(4);
    v.filas["Q_SelParam"] = {{"1", "TMS/.", "4950", "1.5", "FC2", "0.000125", "2", "3.5", "500", "3.2", "60",
                              "1.25", "TMUS$", "0.000125", "2", "3", "150", "2.9", "60", "29.5", "415", "18", "3",
                              "1", "4", "2"}};
    v.filas["Q_SelParam_Adicionales:TMS/.Aj."] = {{"5.1", "10000", "0", "1", "520", "5.2"}};
    v.filas["Q_SelParam_Adicionales:TMUS$Aj."] = {{"2.95", "10000", "0.5", "1", "160", "2.75"}};
    v.filas["Q_SelParam_Adicionales:TMS/."] = {{"3.2", "10000", "1.5", "1", "500", "3.1"}};
    v.filas["Q_SelParam_Adicionales:TMUS$"] = {{"2.9", "10000", "1.25", "1", "150", "2.7"}};
    v.filas["Q_SelParamAdic:TMUS$Aj."] = {{"0.5", "2", "0", "160", "3.05", "3.11", "2.98"}};
    v.filas["Q_SelParamAdic:TMS/.Aj."] = {{"0.75", "2.1", "5.5", "520", "5.62", "5.71", "5.55"}};
    v.filas["Q_SelParamAdic:TMS/."] = {{"1.5", "0", "3.5", "500", "3.41", "3.52", "3.38"}};
    return v;
}

PeerAnswer VersionSimulada::responde(const RecordedCall& call) const
{
    if (call.method != "querie_in") return PeerAnswer::result("Exito");
    const std::string sentencia = Sentencia(call);
    for (const std::string& falla : fallan)
        if (falla == sentencia) return PeerAnswer::error("SQL la base de datos rechazó la sentencia");
    std::string clave = sentencia;
    std::string mes;
    for (const auto& [nombre, valor] : Parametros(call)) {
        if (nombre == "ID_MONEDA" || nombre == "ID_AFP") clave += ":" + valor;
        if (nombre == "ANNO") mes = valor;
    }
    if (sentencia == "Q_Sel_TasasReserva") {
        for (const auto& fila : curva)
            if (fila.at(0) == mes) return PeerAnswer::rows({fila});
        return PeerAnswer::rows({});
    }
    const auto it = filas.find(clave);
    return PeerAnswer::rows(it == filas.end() ? Filas{} : it->second);
}

std::vector<std::string> Secuencia(const RecordingPeer& peer)
{
    std::vector<std::string> secuencia;
    for (const std::string& s : peer.sequence())
        if (s != "Q_FechaSystem") secuencia.push_back(s);
    return secuencia;
}

void EligePeriodo(TF_SETUP_Param_RRVV& f, int anno, int mes, int version)
{
    using namespace SETUP_Param_RRVV;
    f.RXDBLK_Anno->Items.Clear();
    f.RXDBLK_Anno->Items.Add(std::to_string(anno));
    Resultado_Anno = {anno};
    f.RXDBLK_Anno->ItemIndex = 0;
    f.RXDBLK_Mes->Items.Clear();
    f.RXDBLK_Mes->Items.Add("Mes " + std::to_string(mes));
    Resultado_Mes = {mes};
    f.RXDBLK_Mes->ItemIndex = 0;
    f.RXDBLK_Version->Items.Clear();
    f.RXDBLK_Version->Items.Add("Version");
    Resultado_VersionParam = {version};
    f.RXDBLK_Version->ItemIndex = 0;
    f.RXDBLK_VersionChange();
}

void ClicFila(ui::TStringGrid* grid, int row)
{
    QWidget* ventana = grid->window();
    if (!ventana->isVisible()) ventana->show();
    grid->scrollToItem(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

std::string PeriodoDeHoy(const zoztest::TestServer& server)
{
    return server
        .query("SELECT NOMBRE || ' de ' || strftime('%Y', 'now', 'localtime') FROM meses "
               "WHERE MES = CAST(strftime('%m', 'now', 'localtime') AS INTEGER)")
        .at(0)
        .at(0);
}

}  // namespace param_prueba
