// A workbook a test wrote, read back with openpyxl (python3-openpyxl comes
// with scripts/install-deps). Header only, so that tests which do not link
// the screen-test support can read workbooks too.
#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace lee_libro {

// The cells of the first sheet that hold a value, {"A1": value, ...}; `valor`
// is the Python expression that gives a cell c's value.
inline nlohmann::json CeldasConPython(const std::filesystem::path& libro, const std::string& valor)
{
    const std::string script =
        "import json, sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(json.dumps({c.coordinate: " + valor + " for row in ws.iter_rows() for c in row if c.value is not None},"
        " default=str))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(libro.string())});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString()
                                    << "\n(python3-openpyxl comes with scripts/install-deps)";
    return nlohmann::json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
}

}  // namespace lee_libro

// The cells of a workbook's first sheet, {"A1": value, ...}: numbers as
// numbers, dates and whatever else JSON has no kind for as their text.
inline nlohmann::json LeeCeldas(const std::filesystem::path& libro)
{
    return lee_libro::CeldasConPython(libro, "c.value");
}

// The same cells with each value as Python's text of it: {"A1": "LOGIN",
// "C3": "41852367", ...}.
inline std::map<std::string, std::string> LeeHoja(const std::filesystem::path& libro)
{
    const nlohmann::json celdas = lee_libro::CeldasConPython(libro, "str(c.value)");
    std::map<std::string, std::string> hoja;
    if (celdas.is_object())
        for (const auto& [celda, valor] : celdas.items()) hoja[celda] = valor.get<std::string>();
    return hoja;
}
