// What the user screens' tests share: answers of a stand-in server, the
// statements a recorded call carried, a client talking to a recording peer,
// a folder of the test's own and workbooks read back with openpyxl.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Proxi_DataSnap_Cliente.h"
#include "RecordingPeer.h"
#include "datasnap/Connection.h"

namespace usuarios_prueba {

using Textos = std::vector<std::string>;

// A query answer holding these rows ("vacio" for none).
std::string Filas(const std::vector<Textos>& filas);

// The statement a querie_in / Insert_in / Update_in call named; the method otherwise.
std::string Nombre(const RecordedCall& call);
// The value sent for a parameter of a statement call; "" when it was not sent.
std::string Parametro(const RecordedCall& call, const std::string& nombre);
// The parameter names sent with a statement call, fillers left out.
Textos NombresParametros(const RecordedCall& call);

// The program's server proxy talks to `peer` while this lives.
class ClientePeer {
public:
    explicit ClientePeer(const RecordingPeer& peer);
    ~ClientePeer();
    ClientePeer(const ClientePeer&) = delete;
    ClientePeer& operator=(const ClientePeer&) = delete;

private:
    std::unique_ptr<datasnap::Connection> connection_;
    std::unique_ptr<TServerMethods1Client> proxy_;
    TServerMethods1Client* anterior_ = nullptr;
};

// A folder of the running test's own, removed afterwards.
class CarpetaPrueba {
public:
    CarpetaPrueba();
    ~CarpetaPrueba();
    CarpetaPrueba(const CarpetaPrueba&) = delete;
    CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;
    std::filesystem::path operator/(const std::string& nombre) const { return path_ / nombre; }

private:
    std::filesystem::path path_;
};

// The cells of a workbook's first sheet as openpyxl reads them, each value
// as Python's text of it: {"A1": "LOGIN", "C3": "41852367", ...}.
std::map<std::string, std::string> LeeHoja(const std::filesystem::path& archivo);

}  // namespace usuarios_prueba
