/*
 * Checks how a typed or stored text becomes the value of a number field, and how the field words a
 * refusal. The first tests call LeeNumeroTipo directly with a text and a kind and compare the
 * value, the reason and the hint. The later ones declare edits with DeclaraNumero and go through
 * the widgets, so the same kinds are exercised by typing, by showing stored values and by listing
 * the refused fields. The kinds declared below are shared constants that the case tables point to.
 * Messages are compared letter by letter, so a change of wording shows up here.
 */
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CampoNumero.h"
#include "ui/Controls.h"

namespace {

// Entero takes the lowest and highest value; Decimal takes the number of decimals first, then the
// same two limits.
const TTipoNumero kEdad = TTipoNumero::Entero(0, 120);
const TTipoNumero kMonto = TTipoNumero::Decimal(2, 0, 9999999.99);
const TTipoNumero kTasa = TTipoNumero::Decimal(4, -100, 100);
// Wide enough to hold -99999, which kEdad and kMonto refuse for its sign, so a case can show that
// the number itself is accepted.
const TTipoNumero kAmplio = TTipoNumero::Decimal(2, -1000000, 1000000);

struct Caso {
    const char* texto;
    // Points to one of the constants above, which outlive every table.
    const TTipoNumero* tipo;
    std::optional<double> valor;  // taken as this value, or refused for `motivo`
    const char* motivo;
};

TEST(CampoNumero, EachKindTakesItsOwnValuesAndNamesWhyNot)
{
    // A single comma followed by exactly three digits is ambiguous, so "1,000" is refused, while
    // the two commas of "1,000,000" can only separate thousands and "-2,5" can only be a decimal.
    // The sign is judged before the range: where the minimum is 0, -30 gets "no puede ser
    // negativo" and not the range message. "-0" counts as 0 and is taken.
    const std::vector<Caso> casos = {
        // A whole number may be written with zero decimals, either mark.
        {"12", &kEdad, 12, ""},
        {"12.0", &kEdad, 12, ""},
        {"12,0", &kEdad, 12, ""},
        {" 65.00 ", &kEdad, 65, ""},
        {"2.5", &kEdad, std::nullopt, "debe ser un numero entero"},
        {"0,5", &kEdad, std::nullopt, "debe ser un numero entero"},
        {"-5", &kEdad, std::nullopt, "no puede ser negativo"},
        {"-0", &kEdad, 0, ""},
        {"121", &kEdad, std::nullopt, "debe estar entre 0 y 120"},
        {"5 5", &kEdad, std::nullopt, "no corresponde a un numero"},
        {"", &kEdad, std::nullopt, "no fue ingresado"},
        // Decimals: no more than the field stores; trailing zeros are no decimals.
        {"1,000,000", &kMonto, 1000000, ""},
        {"1,234.50", &kMonto, 1234.5, ""},
        {"2.555", &kMonto, std::nullopt, "admite a lo mas 2 decimales"},
        {"2.550", &kMonto, 2.55, ""},
        {"-30", &kMonto, std::nullopt, "no puede ser negativo"},
        {"10,000,000", &kMonto, std::nullopt, "debe estar entre 0 y 9,999,999.99"},
        {"1,000", &kMonto, std::nullopt, "no corresponde a un numero"},
        // A field that may be negative takes a minus, within its range.
        {"-2,5", &kTasa, -2.5, ""},
        {"-100", &kTasa, -100, ""},
        {"-100.5", &kTasa, std::nullopt, "debe estar entre -100 y 100"},
        // -99999 is a number like any other.
        {"-99999", &kMonto, std::nullopt, "no puede ser negativo"},
        {"-99999", &kEdad, std::nullopt, "no puede ser negativo"},
        {"-99999", &kAmplio, -99999, ""},
        {"-99,999.00", &kAmplio, -99999, ""},
        // Decimals are counted as written, not on the double the text rounds to.
        {"1.0000000000000001", &kMonto, std::nullopt, "admite a lo mas 2 decimales"},
        {"1.0000000000000001", &kEdad, std::nullopt, "debe ser un numero entero"},
        {"1,0000000000000001", &kTasa, std::nullopt, "admite a lo mas 4 decimales"},
        {"1.00000000000000000", &kEdad, 1, ""},
        // No one types an exponent.
        {"1e1", &kMonto, std::nullopt, "no corresponde a un numero"},
        {"2E1", &kEdad, std::nullopt, "no corresponde a un numero"},
        {"1.2e1", &kTasa, std::nullopt, "no corresponde a un numero"},
        {"1e0", &kEdad, std::nullopt, "no corresponde a un numero"},
    };
    for (const Caso& c : casos) {
        const TLecturaNumero lectura = LeeNumeroTipo(c.texto, *c.tipo);
        EXPECT_EQ(lectura.Valor, c.valor) << c.texto;
        EXPECT_EQ(lectura.Motivo, c.motivo) << c.texto;
        // Accepting and having a value go together here because none of these kinds is optional;
        // the next test covers the blank that is accepted without a value.
        EXPECT_EQ(lectura.Acepta(), c.valor.has_value()) << c.texto;
    }
}

TEST(CampoNumero, ABlankIsNoValueWhereTheFieldMayBeLeftEmpty)
{
    // Blanks alone count as empty. The plain kEdad refuses an empty text with "no fue ingresado",
    // and only the kind returned by Opcional() lets it pass.
    const TLecturaNumero lectura = LeeNumeroTipo("  ", kEdad.Opcional());
    EXPECT_TRUE(lectura.Acepta());
    // A missing value does not by itself mean a refusal, so code that reads an optional field has
    // to ask Acepta() first.
    EXPECT_EQ(lectura.Valor, std::nullopt);
    // Being optional excuses only the blank; a text that is present is still held to the kind.
    EXPECT_EQ(LeeNumeroTipo("2.5", kEdad.Opcional()).Motivo, "debe ser un numero entero");
}

TEST(CampoNumero, TheHintOffersOnlyTheReadingsTheFieldTakes)
{
    const TTipoNumero indice = TTipoNumero::Decimal(3, 0, 9999999.999);
    const TTipoNumero capital = TTipoNumero::Entero(0, 9999999);
    struct Hint {
        const char* texto;
        const TTipoNumero* tipo;
        const char* sugerencia;
    };
    // Each hint begins with a space because it is appended straight after the full stop of the
    // refusal. For "1,000" in kMonto the decimal reading 1.000 has only trailing zeros, so it fits
    // two decimals and is offered; 3.815 needs three and is left out. "5 5" has no sensible
    // reading, so its hint is empty.
    const std::vector<Hint> casos = {
        // An index near 100 with three decimals could be either.
        {"100,000", &indice, " Escriba \"100000\" o \"100,000.00\" si son miles, o \"100.000\" si la coma es decimal."},
        // A whole field: 3.815 is no whole number, so only the thousands.
        {"3,815", &capital, " Escriba \"3815\" o \"3,815.00\" si son miles."},
        // 3.815 would not fit in two decimals either; 1000 would fit.
        {"1,000", &kMonto, " Escriba \"1000\" o \"1,000.00\" si son miles, o \"1.000\" si la coma es decimal."},
        {"3,815", &kMonto, " Escriba \"3815\" o \"3,815.00\" si son miles."},
        // Neither fits an age: both are offered rather than none.
        {"4,950", &kEdad, " Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la coma es decimal."},
        {"5 5", &kEdad, ""},
    };
    for (const Hint& c : casos) EXPECT_EQ(LeeNumeroTipo(c.texto, *c.tipo).Sugerencia, c.sugerencia) << c.texto;
}

TEST(CampoNumero, TheShownValueIsTheValueRead)
{
    // Dereferencing Valor is valid only for an accepted text, which these three are. The value is
    // written back without thousands separators and with a point, whatever marks were typed.
    EXPECT_EQ(TextoNumero(*LeeNumeroTipo("12,0", kEdad).Valor), "12");
    EXPECT_EQ(TextoNumero(*LeeNumeroTipo("1,000,000", kMonto).Valor), "1000000");
    EXPECT_EQ(TextoNumero(*LeeNumeroTipo("0,05", kMonto).Valor), "0.05");
}

TEST(CampoNumero, ADeclaredEditIsFoundFiltersItsKeysAndReadsAsItsKind)
{
    // The form is the parent of the edits and deletes them when it leaves scope.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edad = new ui::TEdit(&form);
    auto* monto = new ui::TEdit(&form);
    auto* nombre = new ui::TEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(edad), static_cast<QWidget*>(monto), static_cast<QWidget*>(nombre)})
        layout->addWidget(w);
    // The third edit, nombre, is left undeclared on purpose: it must be missing from CamposNumero
    // and give no kind.
    DeclaraNumero(edad, "Limite Edad Hijos", kEdad);
    DeclaraNumero(monto, "Gasto de Sepelio", kMonto);
    form.show();

    EXPECT_EQ(CamposNumero(&form), (std::vector<ui::TEdit*>{edad, monto}));
    EXPECT_EQ(CampoNumero(nombre), std::nullopt);
    EXPECT_EQ(CampoNumero(edad)->Nombre, "Limite Edad Hijos");

    // Real keys: a comma, a point and a minus stay as typed; a letter does not.
    QTest::keyClicks(edad, "18,5x");
    EXPECT_EQ(edad->text(), "18,5");
    // One digit after the comma makes it a decimal mark, so the text reads as 18.5 and fails as a
    // whole number.
    EXPECT_EQ(RechazoCampo(edad, LeeCampo(edad)), "Limite Edad Hijos debe ser un numero entero.");
    // Typed keys are inserted into what the edit already holds, so the refused text has to go
    // first.
    edad->clear();
    QTest::keyClicks(edad, "18,0");
    EXPECT_EQ(LeeCampo(edad).Valor, 18);

    QTest::keyClicks(monto, "4,955");
    // The refusal is built from the declared name, the reason, a full stop and the hint. 4955 is
    // within range, but 4.955 has three decimals, so only the thousands are offered.
    EXPECT_EQ(RechazoCampo(monto, LeeCampo(monto)),
              "Gasto de Sepelio no corresponde a un numero. Escriba \"4955\" o \"4,955.00\" si son miles.");
}

TEST(CampoNumero, AStoredValueTheKindDoesNotTakeShowsAsStored)
{
    QWidget form;
    auto* edad = new ui::TEdit(&form);
    auto* monto = new ui::TEdit(&form);
    DeclaraNumero(edad, "Limite Edad Hijos", kEdad);
    DeclaraNumero(monto, "Gasto de Sepelio", kMonto);
    // The display may round or replace what was stored: 18.5 is displayed as 19 and "abc" as
    // -99,999.00. For a value the kind refuses, the field must show the stored text, trimmed, so
    // the user sees what is really there. Two cases still use the display: a blank, and extra
    // decimals in a decimal kind.
    struct Guardado {
        ui::TEdit* campo;
        const char* guardado;
        const char* mostrado;  // the screen's display of it
        const char* texto;     // what the field shows
    };
    const Guardado casos[] = {
        {edad, "18", "18", "18"},
        {edad, "18.0", "18", "18"},
        {edad, " 18.5 ", "19", "18.5"},
        {edad, "121", "121", "121"},
        {edad, "-1", "-1", "-1"},
        {edad, "", "0", "0"},
        {monto, "4950.456", "4,950.46", "4,950.46"},  // decimals beyond the kind's go back as read
        {monto, "-5", "-5.00", "-5"},
        {monto, "10000000", "10,000,000.00", "10000000"},
        {monto, "abc", "-99,999.00", "abc"},
        {monto, "   ", "0.00", "0.00"},
    };
    for (const Guardado& c : casos)
        EXPECT_EQ(TextoGuardado(c.campo, c.guardado, c.mostrado), c.texto) << c.guardado;
}

TEST(CampoNumero, EveryRefusedFieldIsNamedAtOnce)
{
    QWidget form;
    auto* edad = new ui::TEdit(&form);
    auto* monto = new ui::TEdit(&form);
    auto* tasa = new ui::TEdit(&form);
    DeclaraNumero(edad, "Limite Edad Hijos", kEdad);
    DeclaraNumero(monto, "Gasto de Sepelio", kMonto);
    DeclaraNumero(tasa, "Tasa", kTasa);
    // setText puts the text in without key presses; only the reading is under test here.
    edad->setText("18.5");
    monto->setText("4950");
    tasa->setText("-101");
    std::vector<std::string> nombrados;
    // The refused fields come back in the order given, each with its reading, so the message needs
    // no second reading. The accepted monto is skipped.
    for (const auto& [campo, lectura] : LecturasRechazadas({edad, monto, tasa}))
        nombrados.push_back(RechazoCampo(campo, lectura));
    EXPECT_EQ(nombrados, (std::vector<std::string>{"Limite Edad Hijos debe ser un numero entero.",
                                                   "Tasa debe estar entre -100 y 100."}));
    // An empty list means that every field passed.
    EXPECT_TRUE(LecturasRechazadas({monto}).empty());
}

}  // namespace
