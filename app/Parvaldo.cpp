// Start-up: the login form is created first and is the program's main form;
// the program ends when it closes.
#include "COT_Login.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    ui::Application Application(argc, argv);
    Application.setApplicationName("Rezuva ZozIz");

    F_COT_login = new TF_COT_login();
    F_COT_login->show();
    const int result = Application.exec();
    delete F_COT_login;
    return result;
}
