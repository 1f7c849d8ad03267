#include "CamposPrueba.h"

#include <QTest>

#include "ui/Controls.h"

const std::vector<std::string>& TecleosNumero()
{
    static const std::vector<std::string> tecleos = {"12", "12.0", "12,5", "-5", "1,000,000", "1,000", "0,5", "5 5", ""};
    return tecleos;
}

void Teclea(ui::TEdit* edit, const std::string& texto)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(texto));
}
