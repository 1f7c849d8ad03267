// The checks of a user's fields and the generated password, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "COT_Usuarios_Comun.h"

namespace {

// Checks the helpers behind the user form, outside any window: whether an address is acceptable,
// which message a set of fields yields, and what shape a generated password has. The validation
// cases start from one complete form and spoil parts of it, so the expected text follows from
// those changes alone. Password generation is tested twice, statistically with its own source of
// numbers and exactly with a scripted one.
TEST(COT_Usuarios_Comun, EmailCheck)
{
    struct Caso {
        std::string mail;
        bool valido;
    };
    const std::vector<Caso> casos = {
        {"ANA@ZOZIZ.PE", true},
        {"ana.perez@zoziz.com.pe", true},
        {"a@b.c", true},
        {"mquispe+rrvv@zoziz.pe", true},
        {"", false},
        {"@zoziz.pe", false},             // begins with "@"
        {"ana@.zoziz.pe", false},         // "." right after the "@"
        {"ana@zoziz", false},             // no "." after the "@"
        {"ana.perez@zoziz", false},       // the "." comes before the "@" only
        {"ana@zoziz.pe.", false},         // ends with a "." after the "@"
        {"ana@zoziz@pe.com", false},      // two "@"
        {"anazoziz.pe", false},           // no "@"
        {"ana @zoziz.pe", false},         // a blank inside
        {" ana@zoziz.pe", false},         // a blank before (the address is taken as typed)
        {"ana@zoziz.pe ", false},         // a blank after
        {"ana(perez)@zoziz.pe", false},   // a character no address holds
        {"añá@zoziz.pe", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(EmailValido(c.mail), c.valido) << "\"" << c.mail << "\"";
}

TCamposUsuario Completo()
{
    TCamposUsuario c;
    // Creating makes the password mandatory; the case that clears both this flag and the password
    // expects no message.
    c.Crea = true;
    c.Nombre = "ANA";
    c.Apellido = "PEREZ";
    c.Login = "aperez";
    c.DNI = "41852367";
    c.CodigoTrabajador = "T0142";
    c.Password = "abCde1fg";
    c.Mail = "APEREZ@ZOZIZ.PE";
    c.ConSucursal = c.ConPerfil = c.ConLocalidad = true;
    return c;
}

TEST(COT_Usuarios_Comun, ValidationShowsTheLastFailingCheck)
{
    // Each case is a change applied to a complete form, so a field the lambda leaves alone cannot
    // be the cause of the message.
    struct Caso {
        std::string nombre;
        std::function<void(TCamposUsuario&)> cambia;
        std::string mensaje;
    };
    // Most pairs break two checks at once to fix their order: the later one replaces the earlier
    // message. With name and surname both empty, the surname text is expected. Locality comes
    // last, so the empty form reports it although other fields are missing too. Fields holding
    // only blanks count as not typed.
    const std::vector<Caso> casos = {
        {"everything typed and chosen", [](TCamposUsuario&) {}, ""},
        {"empty form", [](TCamposUsuario& c) { c = TCamposUsuario(); }, "Localidad No Ingresada. Intente Nuevamente"},
        {"only the name", [](TCamposUsuario& c) { c.Nombre = "  "; }, "Nombre Usuario No Ingresado. Intente Nuevamente"},
        {"name and surname", [](TCamposUsuario& c) { c.Nombre = c.Apellido = ""; },
         "Apellido Usuario No Ingresado. Intente Nuevamente"},
        {"surname and login", [](TCamposUsuario& c) { c.Apellido = c.Login = ""; },
         "Login Usuario No Ingresado. Intente Nuevamente"},
        {"login and DNI", [](TCamposUsuario& c) { c.Login = c.DNI = ""; }, "DNI Usuario No Ingresado. Intente Nuevamente"},
        {"DNI and worker code", [](TCamposUsuario& c) { c.DNI = c.CodigoTrabajador = " "; },
         "Codigo Trabajador No Ingresado. Intente Nuevamente"},
        {"worker code and password", [](TCamposUsuario& c) { c.CodigoTrabajador = c.Password = ""; },
         "Password No Ingresado. Intente Nuevamente"},
        {"no password when editing", [](TCamposUsuario& c) { c.Crea = false; c.Password = ""; }, ""},
        {"empty e-mail", [](TCamposUsuario& c) { c.Mail = ""; }, "email Ingresado no es valido. Intente Nuevamente"},
        {"malformed e-mail", [](TCamposUsuario& c) { c.Mail = "APEREZ@ZOZIZ"; },
         "email Ingresado no es valido. Intente Nuevamente"},
        {"password and e-mail", [](TCamposUsuario& c) { c.Password = ""; c.Mail = "X"; },
         "email Ingresado no es valido. Intente Nuevamente"},
        {"e-mail and branch", [](TCamposUsuario& c) { c.Mail = ""; c.ConSucursal = false; },
         "Sucursal No Ingresada. Intente Nuevamente"},
        {"branch and profile", [](TCamposUsuario& c) { c.ConSucursal = c.ConPerfil = false; },
         "Perfil No Ingresado. Intente Nuevamente"},
        {"name and locality", [](TCamposUsuario& c) { c.Nombre = ""; c.ConLocalidad = false; },
         "Localidad No Ingresada. Intente Nuevamente"},
    };
    for (const Caso& c : casos) {
        // A fresh complete form per case keeps one case's damage out of the next.
        TCamposUsuario campos = Completo();
        c.cambia(campos);
        EXPECT_EQ(MensajeValidacion(campos), c.mensaje) << c.nombre;
    }
}

// The password's shape, whatever the draws.
void CompruebaForma(const std::string& p)
{
    // A fatal assertion leaves only this helper, not the test that called it, which is why the
    // caller looks for failures itself.
    ASSERT_EQ(p.size(), 8u) << p;
    int digitos = 0, mayusculas = 0, minusculas = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            ++digitos;
            // Index 7 is the eighth and last character, so neither the digit nor the capital may
            // stand there: a password ends in a small letter.
            EXPECT_LT(i, 7u) << p;
        } else if (c >= 'A' && c <= 'Y') {
            ++mayusculas;
            EXPECT_LT(i, 7u) << p;
        } else {
            // Whatever is neither a digit nor A to Y must be a to y, so a "Z", a "z" or a symbol
            // fails here.
            EXPECT_TRUE(c >= 'a' && c <= 'y') << p;
            ++minusculas;
        }
    }
    EXPECT_EQ(digitos, 1) << p;
    EXPECT_EQ(mayusculas, 1) << p;
    EXPECT_EQ(minusculas, 6) << p;
}

TEST(COT_Usuarios_Comun, GeneratedPasswordsHaveTheirShapeOverManyDraws)
{
    std::set<char> letras, digitos;
    std::set<std::size_t> posicionesDigito, posicionesMayuscula;
    std::set<std::string> distintas;
    constexpr int draws = 20000;
    for (int n = 0; n < draws; ++n) {
        const std::string p = GeneraPassword();
        CompruebaForma(p);
        // Stops at the first malformed password instead of repeating the failure for up to 20000
        // draws.
        if (testing::Test::HasFailure()) return;
        distintas.insert(p);
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] >= '0' && p[i] <= '9') {
                digitos.insert(p[i]);
                posicionesDigito.insert(i + 1);
            } else {
                // Folding to small letters lets one set of 25 cover both cases. The cast is needed
                // because std::tolower is undefined for negative char values.
                letras.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(p[i]))));
                if (std::isupper(static_cast<unsigned char>(p[i]))) posicionesMayuscula.insert(i + 1);
            }
        }
    }
    EXPECT_EQ(letras.size(), 25u);   // a to y: never z
    EXPECT_EQ(letras.count('z'), 0u);
    EXPECT_EQ(digitos.size(), 10u);
    EXPECT_EQ(posicionesDigito, (std::set<std::size_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(posicionesMayuscula, (std::set<std::size_t>{1, 2, 3, 4, 5, 6, 7}));
    // At least 19801 of the 20000 must differ. With about 2.5 million million possible passwords,
    // chance repeats are practically absent, so falling below that means the source is cycling.
    EXPECT_GT(distintas.size(), std::size_t(draws * 99 / 100));  // no repeating source
}

TEST(COT_Usuarios_Comun, PasswordDrawsComeInTheirOrder)
{
    // a = 3 (capital at 3), d drawn 3 again then 6 (digit at 6), then one draw per position.
    std::deque<int> draws = {2, 2, 5, 0, 1, 24, 3, 4, 7, 10, 24};
    std::vector<int> bounds;
    // Stands in for the random source: it records the bound asked for and hands out the next
    // listed value. The eleven values match the eleven expected calls, and a leftover one shows up
    // in the final check.
    const std::string p = GeneraPassword([&](int n) {
        bounds.push_back(n);
        const int v = draws.front();
        draws.pop_front();
        return v;
    });
    // Draws 0 and 1 give "a" and "b", 24 gives the capital "Y" at position 3, 3 and 4 give "d" and
    // "e", 7 is the digit itself at position 6, then 10 and 24 give "k" and "y".
    EXPECT_EQ(p, "abYde7ky");
    // Three draws below 7 choose the two positions, the middle one being the repeat that is drawn
    // again. The single bound of 10 sits at the sixth character, where the digit goes.
    EXPECT_EQ(bounds, (std::vector<int>{7, 7, 7, 25, 25, 25, 25, 25, 10, 25, 25}));
    EXPECT_TRUE(draws.empty());
}

}  // namespace
