/*
 * Looks up what a recorded call sent by parameter name, and ties a temporary folder to the
 * lifetime of a CarpetaPrueba object.
 */
#include "UsuariosSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>

namespace usuarios_prueba {

std::string Parametro(const RecordedCall& call, const std::string& nombre)
{
    for (const auto& [enviado, valor] : Parametros(call))
        if (enviado == nombre) return valor;
    return {};
}

Textos NombresParametros(const RecordedCall& call)
{
    Textos nombres;
    for (const auto& par : Parametros(call)) nombres.push_back(par.first);
    return nombres;
}

CarpetaPrueba::CarpetaPrueba()
{
    // GoogleTest gives no current test outside a running one, so build this object inside a test.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = std::string("usuarios_") + info->test_suite_name() + "_" + info->name() + "_" +
                         std::to_string(getpid());
    // A parameterized test's name contains "/", which would otherwise split the path into nested
    // folders.
    for (char& c : nombre)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    path_ = std::filesystem::temp_directory_path() / nombre;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

CarpetaPrueba::~CarpetaPrueba()
{
    // With an error_code the removal reports failure instead of throwing, which would end the
    // process from a destructor.
    std::error_code ignorado;
    std::filesystem::remove_all(path_, ignorado);
}

}  // namespace usuarios_prueba
