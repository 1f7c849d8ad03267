/*
 * Drives forms, busy scopes, the application's error handling and the Qt host through real
 * widgets. Most tests queue the dialogs they expect on a ScriptedHost and then trigger the code
 * that shows them. The tests of the Qt host's dialogs let real modal windows run, so they arm
 * whenModalShows before the call that blocks. TF_Prueba counts its own events, and the tests read
 * those counters once a show has ended. A QtHost installed with setHost is taken out again before
 * the test returns.
 */
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/QtHost.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::ScriptedHost;

// A form with an edit, an accept button, a plain command and an exit.
class TF_Prueba : public ui::TForm {
public:
    TF_Prueba()
    {
        E_Monto = new ui::TEdit(this);
        BB_Aceptar = new QPushButton("Aceptar", this);
        BB_Calcular = new QPushButton("Calcular", this);
        BB_Salir = new QPushButton("Salir", this);
        auto* layout = new QVBoxLayout(this);
        // The list names its element type because the edit and the buttons have different pointer
        // types, from which no common one would be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{E_Monto, BB_Aceptar, BB_Calcular, BB_Salir})
            layout->addWidget(w);
        // Accepting only sets a result; the modal show notices it and ends, so the handler has no
        // need to close the form.
        connect(BB_Aceptar, &QPushButton::clicked, this, [this] { ModalResult = ui::mrOk; });
        // Leaves ModalResult alone, so the form stays open and the counter tells whether the
        // button was reached.
        connect(BB_Calcular, &QPushButton::clicked, this, [this] { ++calculations; });
        connect(BB_Salir, &QPushButton::clicked, this, [this] { Close(); });
        setCaption("Prueba");
        // Called last, when the widgets and connections exist. The object is already a TF_Prueba
        // in this body, so the virtual call reaches the override below and creates becomes 1.
        FormCreate();
    }
    void FormCreate() override { ++creates; }
    void FormShow() override
    {
        ++shows;
        // The form must already be on screen when its show event handler runs; this is checked on
        // each show of each test.
        EXPECT_TRUE(isVisible());
        // Sets a result from inside the show itself, before a script or an event loop has had a
        // turn.
        if (closeOnShow) ModalResult = ui::mrAbort;
    }
    void FormClose() override { ++closes; }

    // Children of the form, which deletes them. They are public so that test drivers can click and
    // type into them.
    ui::TEdit* E_Monto;
    QPushButton* BB_Aceptar;
    QPushButton* BB_Calcular;
    QPushButton* BB_Salir;
    int creates = 0, shows = 0, closes = 0, calculations = 0;
    bool closeOnShow = false;
};

TEST(UiForm, AModalShowAnswersTheResultTheFormSet)
{
    ScriptedHost host;
    TF_Prueba form;
    // One expectation per ShowModal below, used in this order: accept, exit, and a show that
    // nobody acts on.
    host.expectModal<TF_Prueba>([](TF_Prueba& f) { f.BB_Aceptar->click(); });
    host.expectModal<TF_Prueba>([](TF_Prueba& f) { f.BB_Salir->click(); });
    host.expectModal<TF_Prueba>();

    EXPECT_EQ(form.ShowModal(), ui::mrOk);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ShowModal(), ui::mrCancel) << "Close() ends a modal show with mrCancel";
    EXPECT_EQ(form.ShowModal(), ui::mrCancel) << "nothing set a result";
    EXPECT_EQ(form.ModalResult, ui::mrCancel);
    // The same object is shown three times: it is created once, while the show and close handlers
    // run for each show.
    EXPECT_EQ(form.creates, 1);
    EXPECT_EQ(form.shows, 3);
    EXPECT_EQ(form.closes, 3);
}

TEST(UiForm, AResultSetWhileShowingEndsTheShowAtOnce)
{
    ScriptedHost host;
    TF_Prueba form;
    form.closeOnShow = true;
    bool driven = false;
    // The show still uses up this expectation, as one left over would fail when the host is
    // destroyed; only the driver is skipped.
    host.expectModal<TF_Prueba>([&](TF_Prueba&) { driven = true; });
    EXPECT_EQ(form.ShowModal(), ui::mrAbort);
    EXPECT_FALSE(driven);
    EXPECT_FALSE(form.isVisible());
}

TEST(UiForm, EscapeAndEnterInAnEditDoNotEndTheShow)
{
    ScriptedHost host;
    TF_Prueba form;
    host.expectModal<TF_Prueba>([](TF_Prueba& f) {
        // No default button has been chosen yet, so Enter must do nothing. Escape is tried both
        // through the edit and on the form itself, since the two take different paths.
        QTest::keyClick(f.E_Monto, Qt::Key_Return);
        QTest::keyClick(f.E_Monto, Qt::Key_Escape);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.calculations, 0) << "Enter clicked a button that is not the default one";
        // The same key in the same edit now has a target: calculations goes from 0 to 1, and the
        // form still stays open.
        f.BB_Calcular->setDefault(true);
        QTest::keyClick(f.E_Monto, Qt::Key_Return);
        EXPECT_EQ(f.calculations, 1) << "Enter clicks the default button";
        EXPECT_TRUE(f.isVisible());
    });
    // The driver set no result, so the show ends with mrCancel once the driver returns.
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
}

TEST(UiBusyScope, DisablesTheCommandsAndKeepsTheFormOpenUntilTheWorkEnds)
{
    ScriptedHost host;
    TF_Prueba form;
    // Shown without a modal loop, so the test can call close() itself and look at its answer.
    form.show();
    form.BB_Calcular->setEnabled(false);  // disabled before: stays so
    try {
        ui::BusyScope busy{form.BB_Aceptar, form.BB_Calcular, form.BB_Salir};
        EXPECT_FALSE(form.BB_Aceptar->isEnabled());
        EXPECT_FALSE(form.BB_Salir->isEnabled());
        EXPECT_EQ(host.hourglassDepth(), 1);
        EXPECT_FALSE(form.close()) << "the title bar's close is refused while busy";
        EXPECT_TRUE(form.isVisible());
        // Leaves the block by an exception, so the scope ends during unwinding. The checks after
        // the catch prove that the buttons and the hourglass come back without the work reaching
        // its normal end.
        throw std::runtime_error("falla en medio del trabajo");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(form.BB_Aceptar->isEnabled());
    EXPECT_TRUE(form.BB_Salir->isEnabled());
    // The scope restores the state it found instead of enabling every button it was given.
    EXPECT_FALSE(form.BB_Calcular->isEnabled());
    EXPECT_TRUE(host.hourglassBalanced());
    EXPECT_TRUE(form.close());
    // The close refused during the work did not reach FormClose; only the accepted one counts.
    EXPECT_EQ(form.closes, 1);
}

// A scripted host that also notes whether a button could be clicked while
// each message showed.
class HostQueMiraUnBoton : public ScriptedHost {
public:
    // The button is borrowed and must outlive the host's last message.
    explicit HostQueMiraUnBoton(QWidget* boton) : boton_(boton) {}
    int MessageDlg(QWidget* owner, const std::string& text, ui::MsgDlgType type,
                   const ui::MsgDlgButtons& buttons) override
    {
        // Noted before the base class answers, at the moment the user would see the message. Only
        // MessageDlg is overridden, so the later MessageBox adds no entry and the test expects a
        // single value.
        enabled.push_back(boton_->isEnabled());
        return ScriptedHost::MessageDlg(owner, text, type, buttons);
    }
    std::vector<bool> enabled;

private:
    QWidget* boton_;
};

TEST(UiBusyScope, AMessageShowsWithoutTheHourglassAndTheWorkTakesHoldAgainAfterIt)
{
    TF_Prueba form;
    form.show();
    // Declared after the form because it keeps a pointer to one of its buttons; it is destroyed
    // first.
    HostQueMiraUnBoton host(form.BB_Aceptar);
    host.expectMessage("Problemas de datos. Avise al Administrador");
    host.expectBox("Proceso terminado");
    {
        // Both scopes hold the accept button, and the inner one finds it already disabled. A
        // message has to lift both for the button to be usable, and then put both back, which
        // gives a depth of 2 again.
        ui::BusyScope exterior{form.BB_Aceptar, form.BB_Salir};
        ui::BusyScope interior{form.BB_Aceptar};
        ui::MessageDlg("Problemas de datos. Avise al Administrador", ui::MsgDlgType::Information,
                       {ui::MsgDlgBtn::OK}, &form);
        EXPECT_EQ(host.hourglassDepth(), 2) << "the work goes on under the hourglass";
        EXPECT_FALSE(form.BB_Aceptar->isEnabled());
        EXPECT_FALSE(form.BB_Salir->isEnabled());
        EXPECT_FALSE(form.close()) << "still busy";
        ui::MessageBox("Proceso terminado", "", ui::MB_OK, &form);
    }
    host.verifyAllShown();
    // Covers both dialogs: neither the message nor the box was recorded with the hourglass on.
    EXPECT_TRUE(host.shownUnderHourglass().empty());
    EXPECT_EQ(host.enabled, std::vector<bool>{true}) << "the command is back while the message shows";
    EXPECT_TRUE(form.BB_Aceptar->isEnabled());
    EXPECT_TRUE(host.hourglassBalanced());
}

TEST(UiApplication, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    // The test depends on the running application object being a ui::Application; otherwise it
    // stops here, before a handler throws.
    ASSERT_NE(dynamic_cast<ui::Application*>(QCoreApplication::instance()), nullptr);
    ScriptedHost host;
    QPushButton button("Grabar");
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw std::runtime_error("No se pudo grabar.");
    });
    host.expectError("No se pudo grabar.");
    host.expectError("No se pudo grabar.");
    // The click travels as mouse events through the application. A plain click() would run the
    // handler straight from the test, and the error would come back here. The second click proves
    // that events are still delivered after the first error.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(UiQtHost, FiltersBecomeQtNameFilters)
{
    struct Case {
        std::string filter;
        QStringList expected;
    };
    // Descriptions and patterns alternate between bars, and semicolons become spaces:
    // "Excel|*.xlsx;*.xls" gives "Excel (*.xlsx *.xls)". A description without a pattern gives no
    // filter at all.
    const std::vector<Case> cases = {
        {"Excel file|*.xlsx", {"Excel file (*.xlsx)"}},
        {"Excel|*.xlsx;*.xls|Todos|*.*", {"Excel (*.xlsx *.xls)", "Todos (*.*)"}},
        {"", {}},
        {"Sin patrón", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::QtNameFilters(c.filter), c.expected) << c.filter;
}

// Acts on the next modal window as soon as it shows (the Qt host's dialogs
// run their own event loop).
void whenModalShows(std::function<void(QWidget*)> act)
{
    // Arm this before the blocking call: the timer fires only once an event loop turns. If no
    // modal window is up by then, it arms itself again. The action is copied into the lambda
    // because it has to outlast this function's return.
    QTimer::singleShot(0, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            whenModalShows(act);
    });
}

QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    // The order of the buttons depends on the platform's style, so the texts are sorted before
    // they are compared.
    texts.sort();
    return texts;
}

TEST(UiQtHost, MessagesSpeakSpanishAndAnswerTheButtonPressed)
{
    ui::QtHost host;
    QString title;
    QStringList texts;
    // Capturing locals by reference works because MessageDlg does not return until the box has
    // been answered.
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Inside a lambda a failed assertion leaves only the lambda, not the test.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        texts = buttonTexts(box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "No") b->click();
    });
    EXPECT_EQ(host.MessageDlg(nullptr, "¿Desea grabar?", ui::MsgDlgType::Confirmation,
                              {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}),
              ui::mrNo);
    EXPECT_EQ(title, "Confirmación");
    EXPECT_EQ(texts, (QStringList{"No", "Sí"}));

    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        texts = buttonTexts(box);
        // Escape must count as the cancel button, so the box answers IDCANCEL without a click.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(host.MessageBox(nullptr, "¿Continuar?", "Aviso", ui::MB_OKCANCEL), ui::IDCANCEL);
    EXPECT_EQ(texts, (QStringList{"Aceptar", "Cancelar"}));
}

TEST(UiQtHost, AModalFormRunsItsOwnLoopUntilAResultIsSet)
{
    ui::QtHost host;
    // ShowModal finds its host through this registration, unlike the message test, which calls the
    // host directly.
    ui::setHost(&host);
    TF_Prueba form;
    whenModalShows([](QWidget* w) {
        auto* f = dynamic_cast<TF_Prueba*>(w);
        ASSERT_NE(f, nullptr);
        // FormShow has already run by the time the form's event loop turns.
        EXPECT_EQ(f->shows, 1);
        f->BB_Aceptar->click();
    });
    EXPECT_EQ(form.ShowModal(), ui::mrOk);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.closes, 1);

    // No action is armed for this second show, so a loop started here would have nobody to end it.
    form.closeOnShow = true;
    EXPECT_EQ(form.ShowModal(), ui::mrAbort) << "a result set while showing ends the show without a loop";
    // The host is a local, so its registration is withdrawn before it goes away.
    ui::setHost(nullptr);
}

// A form owned by a window at the screen's corner, whose show fills in a
// content that makes it wider.
class TF_Crece : public ui::TForm {
public:
    TF_Crece(QWidget* owner, int anchoAlMostrar) : ui::TForm(owner), anchoAlMostrar(anchoAlMostrar)
    {
        Contenido = new QLabel("Códigos de beneficio", this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Contenido);
        layout->addWidget(new QPushButton("Salir", this));
    }
    void FormShow() override
    {
        // Widens the content during the show, after the form was built; a width of 0 leaves the
        // form at its natural size.
        if (anchoAlMostrar > 0) Contenido->setMinimumWidth(anchoAlMostrar);
    }
    QLabel* Contenido;
    int anchoAlMostrar;
};

TEST(UiQtHost, AFormOpensCentredOnTheScreenOnceFilledIn)
{
    ui::QtHost host;
    ui::setHost(&host);
    QWidget menu;
    // The owner's centre lies near (160, 100), close to the corner, so a form centred on its owner
    // would not pass for one centred on the screen.
    menu.setGeometry(0, 0, 320, 200);
    menu.show();
    // 0 covers a form that keeps its size, 700 one that grows in FormShow and must be centred by
    // its final width.
    for (int ancho : {0, 700}) {
        TF_Crece form(&menu, ancho);
        QRect visto;
        QRect pantalla;
        whenModalShows([&](QWidget* w) {
            // Lets pending resizes and moves take effect before the geometry is read.
            QTest::qWait(50);
            visto = w->frameGeometry();
            pantalla = w->screen()->availableGeometry();
            static_cast<ui::TForm*>(w)->ModalResult = ui::mrOk;
        });
        form.ShowModal();
        EXPECT_GE(visto.width(), ancho);
        // Centres are whole pixels, so an odd difference in size may put them one pixel apart.
        EXPECT_LE(std::abs(visto.center().x() - pantalla.center().x()), 1) << "width " << ancho;
        EXPECT_LE(std::abs(visto.center().y() - pantalla.center().y()), 1) << "width " << ancho;
    }
    ui::setHost(nullptr);
}

TEST(UiQtHost, TheSaveDialogAddsTheDefaultExtension)
{
    ui::QtHost host;
    QTemporaryDir dir;
    ui::FileDialog dialog{"Grabar", dir.path().toStdString(), "Excel file|*.xlsx", ".xlsx", "Tipo Cambio", 1};
    QStringList filters;
    whenModalShows([&](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        filters = chooser->nameFilters();
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    ASSERT_TRUE(host.ExecuteSave(nullptr, dialog));
    // The offered name has no extension: "Tipo Cambio" comes back as "Tipo Cambio.xlsx" inside the
    // initial folder.
    EXPECT_EQ(dialog.FileName, (dir.path() + "/Tipo Cambio.xlsx").toStdString());
    EXPECT_EQ(filters, QStringList{"Excel file (*.xlsx)"});
    EXPECT_FALSE(QFile::exists(dir.path() + "/Tipo Cambio.xlsx")) << "choosing a name writes nothing";
}

}  // namespace
