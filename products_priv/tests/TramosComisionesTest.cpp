// The labels of the commission brackets and the checks of a list of limits,
// without a window.
#include <gtest/gtest.h>

#include "TramosComisiones.h"

namespace {

using Textos = std::vector<std::string>;
using namespace comisiones_priv;

// Limits are upper bounds, so n limits give n + 1 labels. Each further bracket starts one cent
// above the previous limit: 50000 ends the first, the second opens at 50,000.01, and the last has
// no end. The blank after "Infinito" is part of the expected text.
TEST(TramosComisiones, EtiquetasDePrima)
{
    EXPECT_EQ(EtiquetasPrima({"50000", "150000"}),
              (Textos{"S/. 0.00  hasta  S/. 50,000.00", "S/. 50,000.01  hasta  S/. 150,000.00",
                      "S/. 150,000.01  hasta  Infinito "}));
    // Without limits the single bracket opens at 0.01, whereas a first bracket that has a limit
    // opens at 0.00.
    EXPECT_EQ(EtiquetasPrima({}), (Textos{"S/. 0.01  hasta  Infinito "}));
    EXPECT_EQ(EtiquetasPrima({"1"}), (Textos{"S/. 0.00  hasta  S/. 1.00", "S/. 1.01  hasta  Infinito "}));
}

TEST(TramosComisiones, EtiquetasDeTemporalidad)
{
    // Years step by one. A bracket that covers a single year shows that year alone: after limit 5,
    // limit 6 leaves just year 6, and the open bracket starts at 7.
    EXPECT_EQ(EtiquetasTemporalidad({"1", "5", "6"}),
              (Textos{"1 año", "2 años  hasta  5", "6 años", "7 años  hasta  Vitalicio "}));
    EXPECT_EQ(EtiquetasTemporalidad({}), (Textos{"1 años  hasta  Vitalicio "}));
    EXPECT_EQ(EtiquetasTemporalidad({"5", "10"}),
              (Textos{"1 año  hasta  5", "6 años  hasta  10", "11 años  hasta  Vitalicio "}));
}

TEST(TramosComisiones, RevisionDeLimites)
{
    // The cell at fault, and why.
    auto invalidos = [](int fila, bool prima, const std::string& motivo) {
        // Rows in a refusal count from 1, and the column heading depends on which of the two lists
        // is checked.
        return "Tramos inválidos. Revise. Fila " + std::to_string(fila) + ", columna \"" +
               (prima ? "Límite Superior (S/.)" : "Límite Superior Años") + "\" " + motivo + ".";
    };
    const std::string positivo = "debe ser mayor que 0", entero = "debe ser un numero entero";
    auto mayor = [](int fila) { return "debe ser mayor que el de la fila " + std::to_string(fila); };
    auto separado = [](int fila) { return "debe superar en al menos 0.02 al de la fila " + std::to_string(fila); };
    struct Caso {
        bool prima;
        std::vector<double> limites;
        std::string rechazo;
        std::vector<std::string> textos;
    };
    // The cases also fix which refusal wins. In {5000, 10000000, 9000} the order fault of row 3 is
    // reported, not the excessive premium of row 2, and a 0 after 5000 is called not positive
    // rather than out of order. The typed texts matter in one case, where "240,000" was read as 0
    // and the refusal adds how to write it.
    const std::vector<Caso> casos = {
        {true, {100.00, 100.01}, invalidos(2, true, separado(1)), {}},
        {true, {100.00, 100.02}, "", {}},
        {true, {5000, 4000}, invalidos(2, true, mayor(1)), {}},
        {true, {0, 4000}, invalidos(1, true, positivo), {}},
        {true, {5000, 0}, invalidos(2, true, positivo), {}},
        {true, {5000, 9999999.99}, "", {}},
        {true, {5000, 10000000},
         "Limite de prima no puede ser igual o superior a S/. 10.000.000. Fila 2, columna \"Límite Superior (S/.)\".", {}},
        {true, {5000, 10000000, 9000}, invalidos(3, true, mayor(2)), {}},
        {true, {-5000, 4000}, invalidos(1, true, positivo), {}},
        {true, {1000000, 0, 0}, invalidos(2, true, positivo) + " Escriba \"240000\" o \"240,000.00\" si son miles, o \"240.000\" si la coma es decimal.",
         {"1,000,000", "240,000", "4,950"}},
        {false, {5, 5.5}, invalidos(2, false, entero), {}},
        {false, {5.5}, invalidos(1, false, entero), {}},
        {false, {5, 5}, invalidos(2, false, mayor(1)), {}},
        {false, {5, 6}, "", {}},
        {false, {5, 99}, "", {}},
        {false, {5, 100},
         "Limite de temporalidad no puede ser igual o superior a 100. Fila 2, columna \"Límite Superior Años\".", {}},
    };
    for (const Caso& c : casos) {
        // All cases share one assertion, so the trace names the list that failed.
        SCOPED_TRACE(::testing::PrintToString(c.limites));
        EXPECT_EQ(RevisaLimites(c.prima ? ListaPrima() : ListaTemporalidad(), c.limites, c.textos), c.rechazo);
    }
}

// A text that cannot be read gives 0, which the check of limits then refuses as not positive. Two
// commas can just be thousands separators and "2,5" is a decimal, but "50,000" could be either and
// is refused.
TEST(TramosComisiones, UnLimiteSeLeeSinAdivinarLaComa)
{
    const TListaTramos& prima = ListaPrima();
    EXPECT_EQ(LeeLimite(prima, "151,000.00"), 151000);
    EXPECT_EQ(LeeLimite(prima, "1,000,000"), 1000000);
    EXPECT_EQ(LeeLimite(prima, "2,5"), 2.5);
    EXPECT_EQ(LeeLimite(prima, "50,000"), 0) << "a lone comma before three digits is no number";
    EXPECT_EQ(LeeLimite(prima, "200 000"), 0);
    EXPECT_EQ(LeeLimite(prima, "1e5"), 0) << "no one types an exponent";
    EXPECT_EQ(LeeLimite(ListaTemporalidad(), "1.2e1"), 0);
    EXPECT_EQ(LeeLimite(prima, "abc"), 0);
    EXPECT_EQ(LeeLimite(prima, ""), 0);
}

}  // namespace
