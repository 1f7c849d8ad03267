/*
 * Drives the download dialogs, reads PDF text and opens a client session for the tests.
 * Expectations are queued on the host before the click that consumes them.
 */
#include "ReferenciaMensualSupport.h"

#include <QProcess>
#include <QStringList>

#include "COT_GENERALES.h"

namespace referencia_prueba {

ui::Expectation& Descarga(ui::ScriptedHost& host, const std::filesystem::path& libro,
                          const std::function<void()>& pulsa)
{
    host.expectMessage("¿Desea descargar la informacion a excel?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    ui::Expectation& guardar = host.expectSave().choose(libro);
    host.expectMessage("El archivo fue creado con exito.");
    // The dialogs open during this call, so their answers must already be queued.
    pulsa();
    host.verifyAllShown();
    return guardar;
}

std::string TextoPdf(const std::filesystem::path& pdf)
{
    QProcess process;
    process.start("/usr/bin/pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    // A timeout after 60 seconds or a nonzero exit comes back as text, so a failed comparison
    // shows the cause.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "pdftotext failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

SesionPeer::SesionPeer(const RecordingPeer& peer) : ClientePeer(peer)
{
    UsuarioConectado = 7;
}

int AnnoServidor(const zoztest::TestServer& server)
{
    return std::stoi(server.query("SELECT strftime('%Y', 'now', 'localtime')").at(0).at(0));
}

}  // namespace referencia_prueba
