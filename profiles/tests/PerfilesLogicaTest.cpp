// The bracket editor's rules and the walk over profile keys, without a window.
#include <gtest/gtest.h>

#include "PantallaPerfiles.h"
#include "rtl/SysUtils.h"

using namespace perfiles;
using Texts = std::vector<std::string>;

// The numbers are the old and new bracket counts. Going from 4 to 6 brackets means from 3 limits
// to 5, so two are added: 5,000 + 1,000 = 6,000, then 7,000.
TEST(ReglaCantidadTramos, LosTramosNuevosSumanMilAlLimiteAnterior)
{
    EXPECT_EQ(LimitesNuevos({"1,000.00", "2,000.00", "5,000.00"}, 4, 6), (Texts{"6,000.00", "7,000.00"}));
    EXPECT_EQ(LimitesNuevos({"1,000.00", "2,000.00"}, 3, 5), (Texts{"3,000.00", "4,000.00"}));
    EXPECT_EQ(LimitesNuevos({"1,000.00", "2,000.00"}, 3, 3), Texts{});
    EXPECT_EQ(LimitesNuevos({}, 1, 3), (Texts{"1,000.00", "2,000.00"})) << "no stored limit: from 0";
    // An unreadable last limit raises an error instead of being counted as 0, which would give a
    // new limit below the earlier ones.
    EXPECT_THROW(LimitesNuevos({"1,000.00", "dos mil"}, 3, 4), rtl::EConvertError);
    // A previous limit is read as a typed number.
    EXPECT_EQ(LimitesNuevos({"1,000,000", "1500,5"}, 3, 4), (Texts{"2,500.50"}));
    EXPECT_THROW(LimitesNuevos({"1,000.00", "4,950"}, 3, 4), rtl::EConvertError);
}

// The arguments are the cell's text now, the text first displayed and the server's value. If the
// first two match and the server gave a value, that value is sent with its full precision: 0.9876,
// not the rounded 0.99. Otherwise the text is parsed.
TEST(LeeValor, LoNoTocadoVuelveComoLoDioElServidorYLoEscritoComoElNumeroQueSeLee)
{
    struct Caso {
        std::string mostrado, desplegado, servidor, enviado;
    };
    const std::vector<Caso> casos = {
        {"0.99", "0.99", "0.9876", "0.9876"},  // untouched: the server's own text
        {"0.98", "0.99", "0.9876", "0.98"},    // changed
        {"1,500.00", "1,500.00", "1500", "1500"},
        {"1,500", "1,500.00", "1500", ""},     // ".00" deleted: a lone comma before three digits
        {"4,950", "", "", ""},
        {"5 5", "", "", ""},
        {"3,8", "", "", "3.8"},
        {"1,000,000", "", "", "1000000"},
        {"0.00", "0.00", "", "0"},             // nothing stored yet: the number shown
        {"", "0.00", "0", ""},
        {"", "", "100000.125", ""},            // a typed-in cell emptied: blank, never the stored value
        {"100,000.13", "", "100000.125", "100000.13"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mostrado + " / " + caso.servidor);
        // An empty Envio covers both a blank cell and text that cannot be read; the next test
        // tells reasons apart through Lectura.Motivo.
        EXPECT_EQ(LeeValor(caso.mostrado, caso.desplegado, caso.servidor, TipoMonto).Envio, caso.enviado);
    }
}

// Decimals and range are checked only on typed text, so 0.9876 passes untouched although it was
// displayed with two decimals. A negative percentage gets its own reason instead of the range one.
TEST(LeeValor, LoEscritoSeLeeSegunElTipoDeSuColumnaYLoNoTocadoNo)
{
    struct Caso {
        std::string mostrado, desplegado, servidor;
        const TTipoNumero* tipo;
        std::string enviado, motivo;
    };
    const std::vector<Caso> casos = {
        {"12,0", "", "", &TipoPorcentaje, "12", ""},
        {"100.5", "", "", &TipoPorcentaje, "", "debe estar entre 0 y 100"},
        {"-5", "", "", &TipoPorcentaje, "", "no puede ser negativo"},
        {"2.555", "", "", &TipoMonto, "", "admite a lo mas 2 decimales"},
        {"1,000,000", "", "", &TipoMonto, "1000000", ""},
        {"1,000,000", "", "", &TipoPorcentaje, "", "debe estar entre 0 y 100"},
        // Shown as read: the server's value, whatever its decimals.
        {"0.99", "0.99", "0.9876", &TipoPorcentaje, "0.9876", ""},
        {"0,5", "", "", &TipoDuration, "0.5", ""},
        {"0", "", "", &TipoDuration, "", "debe estar entre 0.01 y 99.99"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mostrado);
        const TValorLeido leido = LeeValor(caso.mostrado, caso.desplegado, caso.servidor, *caso.tipo);
        EXPECT_EQ(leido.Envio, caso.enviado);
        EXPECT_EQ(leido.Lectura.Motivo, caso.motivo);
    }
}

// Limits are compared as numbers, not as text, so "1,000,000" and "2000000,5" form a rising pair
// although they are written differently. Equal neighbours fail.
TEST(ReglaLimitesTramos, CadaLimiteEsUnNumeroDistintoDeCeroYMayorQueElAnterior)
{
    struct Caso {
        Texts limites;
        bool valido;
    };
    const std::vector<Caso> casos = {
        {{"1,000.00", "2,000.00", "5,000.00"}, true},
        {{"1,000.00", "1,000.00"}, false},  // equal
        {{"2,000.00", "1,000.00"}, false},  // falling
        {{"0", "2,000.00"}, false},         // zero
        {{"1,000.00", "abc"}, false},       // unreadable
        {{"1,500.50"}, true},               // two brackets: the single limit is checked too
        {{""}, false},
        {{"0"}, false},
        {{"mil"}, false},
        {{"4,950", "10,000.00"}, false},  // a lone comma before three digits is no number
        {{"1 000", "10,000.00"}, false},  // nor a blank between digits
        {{"1,000,000", "2000000,5"}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(::testing::PrintToString(caso.limites));
        // Only the verdict is checked here; the texts that name the row and the fault belong to
        // the screen's tests.
        EXPECT_EQ(LimitesValidos(caso.limites), caso.valido);
    }
}

// The walk behaves like nested loops with the last list changing fastest, and its result tells
// whether it reached the end.
TEST(RecorreCombinaciones, ElPrimerNivelEsElMasExternoYUnPasoFalsoDetiene)
{
    Texts vistos;
    EXPECT_TRUE(RecorreCombinaciones({{"a", "b"}, {"1", "2", "3"}}, [&](const Texts& clave) {
        vistos.push_back(clave[0] + clave[1]);
        return true;
    }));
    EXPECT_EQ(vistos, (Texts{"a1", "a2", "a3", "b1", "b2", "b3"}));

    vistos.clear();
    EXPECT_FALSE(RecorreCombinaciones({{"a", "b"}, {"1", "2", "3"}}, [&](const Texts& clave) {
        vistos.push_back(clave[0] + clave[1]);
        // The key is stored before the step answers, so the fourth one, "b1", is still recorded
        // when the step returns false. The two keys left are not visited.
        return vistos.size() < 4;
    }));
    EXPECT_EQ(vistos.size(), 4u);

    int pasos = 0;
    // This step returns true each time it runs, so only the empty second list can keep the counter
    // at 0.
    RecorreCombinaciones({{"a"}, {}}, [&](const Texts&) { return ++pasos > 0; });
    EXPECT_EQ(pasos, 0) << "an empty list walks nothing";
}
