/*
 * Holds the fixed tables from which the access-profile screens are built, and the lookups over
 * them. The tab number joins the two tables: a module names its tab, and each panel names the tab
 * it belongs to. Tabs 1, 2 and 5 have panels here; 3, 4 and 6 have none. Both tables are built on
 * first use and live until the program ends, so references and pointers into them stay valid.
 */
#include "PerfilAccesoTablas.h"

const std::vector<TModuloAcceso>& ModulosAcceso()
{
    // Fields are given by position, in the order of TModuloAcceso. Blanks at the start or end of
    // some texts are part of the value and matter to code that compares them.
    static const std::vector<TModuloAcceso> modulos = {
        {"COTI_RRVV", "Modulo Cotizador RRVV", "Cotizador RRVV", " Modulo de Cotizaciones RRVV", 1,
         "Accesos Cotizador RRVV    "},
        {"COTI_PRIV", "Modulo Cotizador Renta Privada", "Cotizador Renta Privada",
         " Modulo de Cotizaciones Renta Privada", 2, "Accesos Cotizador Privada"},
        {"POL", "Modulo Polizas", "Polizas", " Modulo de Polizas", 3, "Polizas "},
        {"PENS", "Modulo Pensiones", "Pensiones", " Modulo de Pensiones", 4, "Pensiones "},
        {"SET", "Rezuva ZozIz", "SetUp", " Rezuva ZozIz", 5, "SetUp "},
        {"RES", "Modulo Reservas", "Reservas", " Modulo Reservas", 6, "Reservas"},
    };
    return modulos;
}

const TModuloAcceso* BuscaModulo(const std::string& codigo)
{
    // The comparison is exact: "POL" is found, while "pol" or "POL " answers nullptr, which the
    // caller must test for.
    for (const TModuloAcceso& modulo : ModulosAcceso())
        if (modulo.codigo == codigo) return &modulo;
    return nullptr;
}

const std::vector<TPanelDerechos>& PanelesDerechos()
{
    // A right's number is unique only within its tab: 1 is "Archivo Solicitudes" on tab 1, "Crear"
    // on tab 2 and "Tipo de Cambio" on tab 5. Titles repeat as well, so a right is identified by
    // tab and number together.
    static const std::vector<TPanelDerechos> paneles = {
        {1, "Meler",
         {{1, "Archivo Solicitudes"},
          {2, "Archivo Cotizaciones"},
          {3, "Archivo Resultados"},
          {4, "Archivo Confirmacion"},
          {5, "Buscar Solicitudes"},
          {6, "Cotizar Solicitudes"}}},
        {1, "Cotizacion Extraoficial", {{10, "Crear"}, {11, "Buscar"}}},
        {1, "Emision", {{20, "Edita Afil. y Benef."}, {21, "Recalculo Pension"}}},
        {1, "Reportes",
         {{30, "Carta AFP"},
          {31, "Rep. Cotizaciones"},
          {32, "Rep. Produccion"},
          {33, "Rep. en Proceso"},
          {34, "Rep. Resumen Extraoficial"},
          {35, "Rep. Resumen Solicitudes"},
          {36, "Rep. Tecnico Extraoficial"},
          {37, "Rep. Tecnico Solicitudes"},
          {38, "Reporte por Solicitudes"},
          {39, "Reporte por Persona"},
          {40, "Reporte de Parametros"},
          {41, "Reporte de Confirmacion"}}},
        {2, "Simulacion", {{1, "Crear"}, {2, "Buscar"}, {3, "Suscripcion"}}},
        {2, "Cotizacion", {{10, "Buscar"}, {11, "Recalculo"}}},
        {2, "Reportes",
         {{20, "Excel Simulacion"},
          {21, "Excel Cotizacion"},
          {22, "Excel Personas"},
          {23, "Tecnico Simulacion"},
          {24, "Tecnico Cotizacion"}}},
        {5, "General",
         {{1, "Tipo de Cambio"},
          {2, "IPC"},
          {3, "Sucursales"},
          {4, "Ubigeos"},
          {5, "AFP"},
          {6, "Localidad"},
          {7, "Versiones "}}},
        {5, "Rentas Vitalicias",
         {{10, "Perfiles"},
          {11, "Perfil Comercial"},
          {12, "Parametros"},
          {13, "Tablas de Mortalidad"},
          {14, "Prestaciones"},
          {15, "Ajustes Tablas de Mort."},
          {16, "Contrato Seg. Previsional"}}},
        {5, "Rentas Privadas",
         {{20, "Tablas de Mortalidad"},
          {21, "Factores Nivelacion"},
          {22, "Comisiones"},
          {23, "Perfiles"},
          {24, "Parametros"},
          {25, "Perfil Comercial"},
          {26, "Planes"},
          {27, "Opciones"},
          {28, "Masiva Opciones"}}},
        {5, "Administracion", {{30, "Rentas Vitalicias"}}},
        {5, "Usuarios", {{40, "Crea/Edita/Elim Usuarios"}, {41, "Administra Accesos"}}},
    };
    return paneles;
}

std::string NombreCasilla(int pestana, int derecho)
{
    // The underscore between the numbers keeps pairs apart: tab 1 with right 11 gives "CH_1_11",
    // tab 11 with right 1 would give "CH_11_1".
    return "CH_" + std::to_string(pestana) + "_" + std::to_string(derecho);
}
