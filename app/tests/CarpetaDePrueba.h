// A folder of its own for the running test, made the program's folder
// while the object lives (where "R0102.ini" is read and written), and
// removed with it.
#pragma once

#include <filesystem>
#include <string>

class CarpetaDePrueba {
public:
    // Named `prefijo`, the process and the running test.
    explicit CarpetaDePrueba(const std::string& prefijo);
    ~CarpetaDePrueba();
    CarpetaDePrueba(const CarpetaDePrueba&) = delete;
    CarpetaDePrueba& operator=(const CarpetaDePrueba&) = delete;

    const std::filesystem::path& Ruta() const { return ruta_; }
    // "R0102.ini" with `text`, as it is, or naming a server on loopback at `port`.
    void EscribeIni(const std::string& text) const;
    void ApuntaA(int port) const;

private:
    std::filesystem::path ruta_;
};
