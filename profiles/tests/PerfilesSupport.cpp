/*
 * Helpers that turn a recording peer's calls into statements a test can compare, script the peer's
 * answers, and prepare workbooks and bracket tables. Peticiones filters the calls and Nombres
 * reduces them to their names, while Guion::responde works on the other side, choosing the answer
 * to each call. EditaLibro and DejaTramos work on real data instead, through a Python process and
 * a test server.
 */
#include "PerfilesSupport.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/Grid.h"

namespace perfiles_prueba {

// The first pair with that name wins. The marker returned for an absent parameter keeps it apart
// from one sent empty.
std::string Peticion::valor(const std::string& parametro) const
{
    for (const auto& [nombre, valor] : pares)
        if (nombre == parametro) return valor;
    return "<no enviado>";
}

std::vector<Peticion> Peticiones(const RecordingPeer& peer)
{
    std::vector<Peticion> peticiones;
    for (const RecordedCall& call : peer.calls()) {
        const std::string nombre = Sentencia(call);
        // rfind with position 0 is a prefix test. Calls with other names are dropped, except the
        // roll-back.
        if (nombre.rfind("Q_", 0) == 0 || nombre == "Rollback_Transaction")
            peticiones.push_back({nombre, Parametros(call)});
    }
    return peticiones;
}

std::vector<std::string> Nombres(const std::vector<Peticion>& peticiones)
{
    std::vector<std::string> nombres;
    for (const Peticion& p : peticiones) nombres.push_back(p.nombre);
    return nombres;
}

PeerAnswer Guion::responde(const RecordedCall& call)
{
    const std::string nombre = Sentencia(call);
    // A new name starts at 0, so the first call is number 1. Queries and writes are both counted,
    // per statement name.
    const int vez = ++veces[nombre];
    if (call.method == "querie_in") {
        if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"17/12/2026 10:00:00"}});
        const auto filas = consultas.find(nombre);
        return filas == consultas.end() ? PeerAnswer::result("vacio") : PeerAnswer::rows(filas->second);
    }
    // Calling an unset std::function throws, so a script without refusals must skip this step.
    if (rechaza) {
        const std::string rechazo = rechaza(nombre, vez);
        if (!rechazo.empty()) return PeerAnswer::result(rechazo);
    }
    return PeerAnswer::result("Exito");
}

void EditaLibro(const std::filesystem::path& origen, const std::filesystem::path& destino,
                const nlohmann::json& celdas)
{
    const std::string script =
        "import json, sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "ws = wb.worksheets[0]\n"
        "for celda, valor in json.loads(sys.stdin.read()).items():\n"
        "    ws[celda] = valor\n"
        "wb.save(sys.argv[2])\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(origen.string()),
                                      QString::fromStdString(destino.string())});
    python.write(QByteArray::fromStdString(celdas.dump()));
    // The script reads its input to the end, so without closing the channel it would wait until
    // the timeout.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

void DejaTramos(const zoztest::TestServer& server, const std::string& linea, const std::vector<int>& limites)
{
    server.exec("DELETE FROM tramos WHERE LINEA = '" + linea + "'");
    for (size_t i = 0; i < limites.size(); ++i)
        server.exec("INSERT INTO tramos (LINEA, CORR, Tramo, Limite, Vigente) VALUES ('" + linea + "', 1, " +
                    std::to_string(i + 1) + ", " + std::to_string(limites[i]) + ", 'S')");
    // Every bracket up to the open last one gets the factors of bracket 1.
    for (size_t tramo = 4; tramo <= limites.size() + 1; ++tramo) {
        // Read again on each pass because the previous insert raised both maxima. Adding them to
        // the ids of bracket 1 avoids repeats: with a maximum of 40, id 3 becomes 43.
        const auto maximos = server.query("SELECT MAX(Id_Ajuste), MAX(Id_grupo_ajuste) FROM ajustes WHERE LINEA = '" +
                                          linea + "'");
        server.exec("INSERT INTO ajustes (LINEA, Id_Ajuste, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, "
                    "Id_grupo_ajuste, TIPO_TABLA) SELECT LINEA, Id_Ajuste + " + maximos[0][0] + ", CLASE, " +
                    std::to_string(tramo) + ", TABLA, MES, AJUSTE, 'S', Id_grupo_ajuste + " + maximos[0][1] +
                    ", TIPO_TABLA FROM ajustes WHERE LINEA = '" + linea + "' AND TRAMO = 1 AND ID_VIGENTE = 'S'");
    }
}

}  // namespace perfiles_prueba
