// What the user screens' tests share besides the recording stand-in
// (RecordingPeer.h): the parameters a recorded call carried, and a folder of
// the test's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "RecordingPeer.h"

namespace usuarios_prueba {

using Textos = std::vector<std::string>;

// The value sent for a parameter of a statement call; "" when it was not sent.
std::string Parametro(const RecordedCall& call, const std::string& nombre);
// The parameter names sent with a statement call, fillers left out.
Textos NombresParametros(const RecordedCall& call);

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

}  // namespace usuarios_prueba
