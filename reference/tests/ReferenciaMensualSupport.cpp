#include "ReferenciaMensualSupport.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "COT_GENERALES.h"

namespace referencia_prueba {

nlohmann::json LeeCeldas(const std::filesystem::path& libro)
{
    static const char* script =
        "import json, sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(json.dumps({c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None},"
        " default=str))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, QString::fromStdString(libro.string())});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString()
                                    << "\n(python3-openpyxl comes with scripts/install-deps)";
    return nlohmann::json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
}

std::string TextoPdf(const std::filesystem::path& pdf)
{
    QProcess process;
    process.start("/usr/bin/pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "pdftotext failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

std::string Respuesta(const std::vector<std::vector<std::string>>& filas)
{
    if (filas.empty()) return "vacio";
    nlohmann::ordered_json answer;
    answer["Limit"] = std::to_string(filas.size() - 1);
    answer["Limit_Fields"] = std::to_string(filas[0].size());
    for (std::size_t r = 0; r < filas.size(); ++r) answer[std::to_string(r)] = nlohmann::json(filas[r]).dump();
    return answer.dump();
}

std::string Sentencia(const RecordedCall& call)
{
    if (call.arguments.empty()) return call.method;
    const auto request = nlohmann::json::parse(call.arguments[0], nullptr, false);
    for (const char* key : {"Nombre_qry", "Nombre_Insert", "Nombre_Update"})
        if (request.is_object() && request.contains(key)) return request[key].get<std::string>();
    return call.method;
}

std::vector<std::pair<std::string, std::string>> Parametros(const RecordedCall& call)
{
    std::vector<std::pair<std::string, std::string>> pares;
    const auto request = nlohmann::json::parse(call.arguments.at(0));
    const auto& nombres = request["Parametros"];
    const auto& valores = request["Valor_Parametros"];
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (nombres[i] != "nnn") pares.emplace_back(nombres[i].get<std::string>(), valores[i].get<std::string>());
    return pares;
}

SesionPeer::SesionPeer(RecordingPeer& peer)
{
    datasnap::ConnectionParams params;
    params.HostName = "127.0.0.1";
    params.Port = std::to_string(peer.port());
    connection_ = std::make_unique<datasnap::Connection>(params);
    connection_->Open();
    proxy_ = std::make_unique<TServerMethods1Client>(connection_.get());
    V_ServerMethods1Client = proxy_.get();
    UsuarioConectado = 7;
}

SesionPeer::~SesionPeer()
{
    if (V_ServerMethods1Client == proxy_.get()) V_ServerMethods1Client = nullptr;
}

int AnnoServidor(const zoztest::TestServer& server)
{
    return std::stoi(server.query("SELECT strftime('%Y', 'now', 'localtime')").at(0).at(0));
}

}  // namespace referencia_prueba
