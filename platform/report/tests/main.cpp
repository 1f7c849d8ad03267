#include <QApplication>

#include <gtest/gtest.h>

// Fonts, printers and widgets need an application object.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
