// What the tests of the month-based reference screens share: choosing a
// year, downloading a workbook as the user does, reading back a PDF file, a
// client session against a recording stand-in server, and the server's year.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "RecordingPeer.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace referencia_prueba {

// The user picks the year `anno` in the screen's year selector.
template <class Pantalla>
void EligeAnno(Pantalla& f, const std::string& anno)
{
    const int item = f.CB_Anno->Items.IndexOf(anno);
    ASSERT_GE(item, 0) << anno;
    f.CB_Anno->ItemIndex = item;
    f.CB_AnnoChange();
}

// The user downloads through the screen (`pulsa` clicks its command): Yes to
// the question, `libro` in the save dialog, then the success message. Answers
// the save dialog's expectation, to look at what it offered.
ui::Expectation& Descarga(ui::ScriptedHost& host, const std::filesystem::path& libro,
                          const std::function<void()>& pulsa);

// The text of a PDF file (pdftotext).
std::string TextoPdf(const std::filesystem::path& pdf);

// The program's server proxy talks to a recording stand-in server while this
// lives; the acting user is 7.
class SesionPeer : public ClientePeer {
public:
    explicit SesionPeer(const RecordingPeer& peer);
};

// The server's current year, as the database sees it.
int AnnoServidor(const zoztest::TestServer& server);

}  // namespace referencia_prueba
