/*
 * Gives the running test its own program folder, named with process id and test name so parallel
 * runs do not collide, and removes it afterwards.
 */
#include "CarpetaDePrueba.h"

#include "Form_IP_Server.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

CarpetaDePrueba::CarpetaDePrueba(const std::string& prefijo)
    : ruta_(std::filesystem::temp_directory_path()
            / (prefijo + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
{
    std::filesystem::create_directories(ruta_);
    FijaCarpetaPrograma(ruta_);
}

CarpetaDePrueba::~CarpetaDePrueba()
{
    FijaCarpetaPrograma({});
    // With an error code, remove_all reports failures without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(ruta_, ignored);
}

void CarpetaDePrueba::EscribeIni(const std::string& text) const
{
    std::ofstream(ruta_ / "R0102.ini", std::ios::binary) << text;
}

void CarpetaDePrueba::ApuntaA(int port) const
{
    EscribeIni("127.0.0.1\r\n" + std::to_string(port) + "\r\n");
}
