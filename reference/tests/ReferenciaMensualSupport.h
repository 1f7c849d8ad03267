// What the tests of the month-based reference screens share: reading back
// workbooks and PDF files, a client session against a recording stand-in
// server, and the answers that stand-in gives.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "COT_Login.h"
#include "RecordingPeer.h"
#include "TestServer.h"

namespace referencia_prueba {

// The first sheet of a workbook, read with openpyxl: {"A1": value, ...}.
nlohmann::json LeeCeldas(const std::filesystem::path& libro);
// The text of a PDF file (pdftotext).
std::string TextoPdf(const std::filesystem::path& pdf);

// A query answer of the given rows, as the server sends it.
std::string Respuesta(const std::vector<std::vector<std::string>>& filas);

// The statement a recorded call ran ("Q_Ins_TC"), or the method's name.
std::string Sentencia(const RecordedCall& call);
// The named parameters of a recorded insert or update (fillers left out).
std::vector<std::pair<std::string, std::string>> Parametros(const RecordedCall& call);

// A client connection to a recording stand-in server, installed as the
// program's server proxy while it lives; the acting user is 7.
class SesionPeer {
public:
    explicit SesionPeer(RecordingPeer& peer);
    ~SesionPeer();
    SesionPeer(const SesionPeer&) = delete;
    SesionPeer& operator=(const SesionPeer&) = delete;

private:
    std::unique_ptr<datasnap::Connection> connection_;
    std::unique_ptr<TServerMethods1Client> proxy_;
};

// The server's current year, as the database sees it.
int AnnoServidor(const zoztest::TestServer& server);

}  // namespace referencia_prueba
