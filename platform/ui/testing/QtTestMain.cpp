// The main of every test executable that needs widgets: an offscreen
// application with the error safety net, then every test.
//
// Code that replaces a value the user typed, without a question answered
// Yes, fails the test that runs it, in every test executable.
//
// The offscreen screen is a laptop's: 1,366 x 768, all of it available, at
// 96 dpi; every form must fit it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ui/Application.h"
#include "ui/Forms.h"

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && dir.isValid()) {
        const QString config = dir.filePath("screen.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "Portatil", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                       R"( "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        }
    }
    ui::Application app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    ui::TForm::SetOverwriteReport([](const std::string& what) { ADD_FAILURE() << "Valor ingresado perdido: " << what; });
    return RUN_ALL_TESTS();
}
