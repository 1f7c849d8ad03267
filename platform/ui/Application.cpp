#include "ui/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QtDebug>

#include <clocale>
#include <stdexcept>

#include "ui/Host.h"
#include "ui/WheelGuard.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt has set the C library's locale from the environment; the program's
    // own number and date forms come from FormatSettings, and the libraries
    // that print or read numbers (workbooks, listings) must not see a decimal
    // comma.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own texts and names (calendars, standard and print dialogs) in
    // the Spanish of Peru, whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Peru));
    InstalaTraduccionesQt();
    InstallWheelGuard(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        host().ShowException(activeWindow(), error);
    } catch (...) {
        host().ShowException(activeWindow(), std::runtime_error("Error desconocido."));
    }
    return false;
}

bool InstalaTraduccionesQt()
{
    static QPointer<QTranslator> instalado;
    if (instalado) return true;
    auto* traductor = new QTranslator(QCoreApplication::instance());
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traductor->load(QLocale(QLocale::Spanish), "qtbase", "_", carpeta) ||
        !QCoreApplication::installTranslator(traductor)) {
        qWarning("No se encontraron las traducciones de Qt al castellano (qtbase_es.qm) en %s",
                 qPrintable(carpeta));
        delete traductor;
        return false;
    }
    instalado = traductor;
    return true;
}

}  // namespace ui
