#include "UsuariosSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>

#include <cctype>

#include <nlohmann/json.hpp>

#include "COT_Login.h"

namespace usuarios_prueba {

std::string Filas(const std::vector<Textos>& filas)
{
    if (filas.empty()) return "vacio";
    nlohmann::ordered_json answer;
    answer["Limit"] = std::to_string(filas.size() - 1);
    answer["Limit_Fields"] = std::to_string(filas.front().size());
    for (std::size_t i = 0; i < filas.size(); ++i) answer[std::to_string(i)] = nlohmann::json(filas[i]).dump();
    return answer.dump();
}

namespace {

nlohmann::json Solicitud(const RecordedCall& call)
{
    if (call.arguments.empty()) return nlohmann::json();
    return nlohmann::json::parse(call.arguments.front(), nullptr, false);
}

}  // namespace

std::string Nombre(const RecordedCall& call)
{
    const nlohmann::json solicitud = Solicitud(call);
    if (solicitud.is_object())
        for (const char* clave : {"Nombre_qry", "Nombre_Insert", "Nombre_Update"})
            if (solicitud.contains(clave)) return solicitud[clave].get<std::string>();
    return call.method;
}

std::string Parametro(const RecordedCall& call, const std::string& nombre)
{
    const nlohmann::json solicitud = Solicitud(call);
    if (!solicitud.is_object() || !solicitud.contains("Parametros")) return {};
    const auto& nombres = solicitud["Parametros"];
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (nombres[i] == nombre) return solicitud["Valor_Parametros"][i].get<std::string>();
    return {};
}

Textos NombresParametros(const RecordedCall& call)
{
    Textos nombres;
    const nlohmann::json solicitud = Solicitud(call);
    if (!solicitud.is_object() || !solicitud.contains("Parametros")) return nombres;
    for (const auto& n : solicitud["Parametros"])
        if (n != "nnn") nombres.push_back(n.get<std::string>());
    return nombres;
}

ClientePeer::ClientePeer(const RecordingPeer& peer)
{
    datasnap::ConnectionParams params;
    params.HostName = "127.0.0.1";
    params.Port = std::to_string(peer.port());
    connection_ = std::make_unique<datasnap::Connection>(params);
    connection_->Open();
    proxy_ = std::make_unique<TServerMethods1Client>(connection_.get());
    anterior_ = V_ServerMethods1Client;
    V_ServerMethods1Client = proxy_.get();
}

ClientePeer::~ClientePeer()
{
    if (V_ServerMethods1Client == proxy_.get()) V_ServerMethods1Client = anterior_;
}

CarpetaPrueba::CarpetaPrueba()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = std::string("usuarios_") + info->test_suite_name() + "_" + info->name() + "_" +
                         std::to_string(getpid());
    for (char& c : nombre)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    path_ = std::filesystem::temp_directory_path() / nombre;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

CarpetaPrueba::~CarpetaPrueba()
{
    std::error_code ignorado;
    std::filesystem::remove_all(path_, ignorado);
}

std::map<std::string, std::string> LeeHoja(const std::filesystem::path& archivo)
{
    static const char* script =
        "import json, sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(json.dumps({c.coordinate: str(c.value) for row in ws.iter_rows() for c in row"
        " if c.value is not None}))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, QString::fromStdString(archivo.string())});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const nlohmann::json celdas = nlohmann::json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
    std::map<std::string, std::string> hoja;
    if (celdas.is_object())
        for (const auto& [celda, valor] : celdas.items()) hoja[celda] = valor.get<std::string>();
    return hoja;
}

}  // namespace usuarios_prueba
