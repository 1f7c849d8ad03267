/*
 * Fills one constant description per line of business, from which the browse, creation, group and
 * history screens take their captions, statement names and slot layout. Each description is built
 * on the first call and shared by reference afterwards. The reserve description starts as a copy
 * of the life-annuity one, so asking for it first builds that one too. Slots, maximum-id queries
 * and row inserts are tied together by position: CodigoTabla gives a code from 1 to 12, and code -
 * 1 is the index into the statement arrays.
 */
#include "LineaMortalidad.h"

// The order is relied on by index: the six plain slots come first and each "_CIA" slot sits six
// places after its plain one. The descriptions copy these names when first built, so they must not
// be requested from another file's static initialiser, which could run before this array exists.
const std::array<std::string, 12> kCamposSlot = {"AF_H",     "AF_M",     "BENEF_H",     "BENEF_M",
                                                  "INV_H",    "INV_M",    "AF_H_CIA",    "AF_M_CIA",
                                                  "BENEF_H_CIA", "BENEF_M_CIA", "INV_H_CIA", "INV_M_CIA"};

namespace {

// Life annuities and reserves: selector k fills slot k, offers code k, and
// is read from detail column k + 1.
std::array<TSlotGrupo, 12> SlotsVida()
{
    std::array<TSlotGrupo, 12> lista;
    // Selector 1 gets AF_H, code 1, column 2; selector 12 gets INV_M_CIA, code 12, column 13. Here
    // the code alone tells official from company tables.
    for (int k = 1; k <= 12; ++k) lista[k - 1] = {kCamposSlot[k - 1], k, k + 1};
    return lista;
}

// Private annuities: the upper box (selectors 1 to 6) fills the company
// ("_CIA") slots, read from columns 20 to 25; the lower box (7 to 12) the
// slots without suffix, columns 2 to 7; both offer codes 1 to 6.
std::array<TSlotGrupo, 12> SlotsPrivados()
{
    std::array<TSlotGrupo, 12> lista;
    for (int k = 1; k <= 6; ++k) {
        // Upper box: k = 1 puts AF_H_CIA, code 1, column 20 in selector 1, and k = 6 puts
        // INV_M_CIA, code 6, column 25 in selector 6.
        lista[k - 1] = {kCamposSlot[k + 5], k, k + 19};
        // Lower box: k = 1 puts AF_H, code 1, column 2 in selector 7, and k = 6 puts INV_M, code
        // 6, column 7 in selector 12. The code repeats between the boxes, so only the field and
        // column tell the two slots apart.
        lista[k + 5] = {kCamposSlot[k - 1], k, k + 1};
    }
    return lista;
}

// Position + 1 is the kind passed to CodigoTabla, so reordering these captions would attach them
// to other tables.
const std::array<std::string, 6> kClasesVida = {
    "Tabla Afiliado Hombre",     "Tabla Afiliado Mujer",  "Tabla Beneficiario Hombre",
    "Tabla beneficiario Mujer", "Tabla Invalido Hombre", "Tabla Invalido Mujer"};

}  // namespace

const TLineaMortalidad& LineaMortalidadRRVV()
{
    static const TLineaMortalidad linea = [] {
        TLineaMortalidad l;
        l.titulo = "Tablas de Mortalidad Rentas Vitalicias";
        l.tituloCrear = "Tablas de Mortalidad";
        l.tipos = {"Tablas SBS", "Tablas Compañía"};
        l.clases = kClasesVida;
        l.annoBaseBusca = "Año Base :  ";
        l.annoBaseListado = "Año Base :  ";
        l.tituloListado = "Listado Tabla Mortalidad RRVV";
        // The year has no caption because listadoAnnoSolo stays false here: its value is the
        // label's text, which already begins with "Año Base :".
        l.cabeceraListado = {{"Tipo Tabla", "TIPTAB"}, {"Nombre Tabla", "NOMTAB"}, {"", "ANOBASE"}};
        l.nombreTablas = "Q_NombreTablas";
        l.tablaMortalidad = "Q_TablaMortalidad";
        l.nombreExiste = "Q_Nombretabla_existe";
        l.insTabla = "Q_Ins_Tabla";
        // Official tables take the first six places and company tables the last six, in the order
        // of kClasesVida. insFila must keep the same order, or an id taken from one table's
        // maximum would be used for a row of another.
        l.maxId = {"Q_Max_Afil_H_SBS",  "Q_Max_Afil_M_SBS",  "Q_Max_Benef_H_SBS", "Q_Max_Benef_M_SBS",
                   "Q_Max_Inv_H_SBS",   "Q_Max_Inv_M_SBS",   "Q_Max_Afil_H_CIA",  "Q_Max_Afil_M_CIA",
                   "Q_Max_Benef_H_CIA", "Q_Max_Benef_M_CIA", "Q_Max_Inv_H_CIA",   "Q_Max_Inv_M_CIA"};
        l.insFila = {"Q_Ins_AFil_H_SBS",  "Q_Ins_AFil_M_SBS",  "Q_Ins_Benef_H_SBS", "Q_Ins_Benef_M_SBS",
                     "Q_Ins_Inv_H_SBS",   "Q_Ins_Inv_M_SBS",   "Q_Ins_AFil_H_CIA",  "Q_Ins_AFil_M_CIA",
                     "Q_Ins_Benef_H_CIA", "Q_Ins_Benef_M_CIA", "Q_Ins_Inv_H_CIA",   "Q_Ins_Inv_M_CIA"};
        l.tituloGrupos = "Grupo Tablas de Mortalidad RRVV";
        l.cajasGrupo = {" Tablas Oficiales", " Tablas Compañía "};
        l.slotsGrupo = SlotsVida();
        l.grupoTablas = "Q_GrupoTablas";
        l.noVigGrupo = "Q_NoVig_GrupoTablas";
        l.vigGrupo = "Q_Vig_GrupoTablas";
        l.insGrupoDetalle = "Q_Ins_GrupoDetalle";
        l.detalleGrupos = "Q_detalle";
        l.tablasGrupo = "Q_Tablas";
        l.nombreTablasDet = "Q_NombreTablas_Det";
        l.nombreGrupoExiste = "Q_Nombregrupotabla_existe";
        l.maxGrupo = "Q_Max_Grupo";
        l.insGrupo = "Q_Ins_GrupoTablas";
        return l;
    }();
    return linea;
}

const TLineaMortalidad& LineaMortalidadPriv()
{
    static const TLineaMortalidad linea = [] {
        TLineaMortalidad l;
        l.titulo = "Tablas de Mortalidad Rentas Privadas";
        l.tituloCrear = "Tablas de Mortalidad Privada";
        l.tipos = {"Tablas Oficiales", "Tablas Compañía"};
        // Same order of kinds as kClasesVida; only the captions of kinds 5 and 6 differ.
        l.clases = {"Tabla Afiliado Hombre",     "Tabla Afiliado Mujer",      "Tabla Beneficiario Hombre",
                    "Tabla beneficiario Mujer", "Tabla Inv./Fumador Hombre", "Tabla Inv./Fumador Mujer"};
        // With the type fixed to the first one, CodigoTabla can only give codes 1 to 6 for a
        // chosen kind; codes 7 to 12 are reached through tablaDoble.
        l.tipoVisible = false;
        l.annoBaseBusca = "Año Base : ";
        l.annoBaseListado = "Año Base :  ";
        l.tituloListado = "Listado Tabla Mortalidad Rentas Privadas";
        l.cabeceraListado = {{"Tabla", "TAB"}, {"Nombre Tabla", "NOMTAB"}, {"Año Base", "ANOBASE"}};
        // The header line for ANOBASE has its own caption, so the value must be the bare year or
        // "Año Base" would be printed twice.
        l.listadoAnnoSolo = true;
        // A table of kind 3 is written as code 3 and again as code 9 with the same id, so both
        // halves of maxId and insFila are needed although the type selector is hidden.
        l.tablaDoble = true;
        l.nombreTablas = "Q_NombreTablas_Priv";
        l.tablaMortalidad = "Q_TablaMortalidad_Priv";
        l.nombreExiste = "Q_Nombretabla_existe_Priv";
        l.insTabla = "Q_Ins_Tabla_Priv";
        l.maxId = {"Q_Max_Afil_H_SBS_Priv",  "Q_Max_Afil_M_SBS_Priv",  "Q_Max_Benef_H_SBS_Priv",
                   "Q_Max_Benef_M_SBS_Priv", "Q_Max_Inv_H_SBS_Priv",   "Q_Max_Inv_M_SBS_Priv",
                   "Q_Max_Afil_H_CIA_Priv",  "Q_Max_Afil_M_CIA_Priv",  "Q_Max_Benef_H_CIA_Priv",
                   "Q_Max_Benef_M_CIA_Priv", "Q_Max_Inv_H_CIA_Priv",   "Q_Max_Inv_M_CIA_Priv"};
        l.insFila = {"Q_Ins_AFil_H_SBS_Priv",  "Q_Ins_AFil_M_SBS_Priv",  "Q_Ins_Benef_H_SBS_Priv",
                     "Q_Ins_Benef_M_SBS_Priv", "Q_Ins_Inv_H_SBS_Priv",   "Q_Ins_Inv_M_SBS_Priv",
                     "Q_Ins_AFil_H_CIA_Priv",  "Q_Ins_AFil_M_CIA_Priv",  "Q_Ins_Benef_H_CIA_Priv",
                     "Q_Ins_Benef_M_CIA_Priv", "Q_Ins_Inv_H_CIA_Priv",   "Q_Ins_Inv_M_CIA_Priv"};
        l.tituloGrupos = "Grupo Tablas de Mortalidad Privada";
        // The upper caption goes with the "_CIA" slots and the lower one with the plain slots, as
        // SlotsPrivados lays them out; swap the captions and slots together or not at all.
        l.cajasGrupo = {" Tablas Vida", " Tablas Pensiones "};
        l.slotsGrupo = SlotsPrivados();
        l.grupoTablas = "Q_GrupoTablas_Priv";
        l.noVigGrupo = "Q_NoVig_GrupoTablas_Priv";
        l.vigGrupo = "Q_Vig_GrupoTablas_Priv";
        l.insGrupoDetalle = "Q_Ins_GrupoDetalle_Priv";
        l.detalleGrupos = "Q_detalle_Priv";
        l.tablasGrupo = "Q_Tablas_Priv";
        l.nombreTablasDet = "Q_NombreTablas_Det_Priv";
        l.nombreGrupoExiste = "Q_Nombregrupotabla_existe_Priv";
        l.maxGrupo = "Q_Max_Grupo_Priv";
        l.insGrupo = "Q_Ins_GrupoTablas_Priv";
        return l;
    }();
    return linea;
}

const TLineaMortalidad& LineaMortalidadRES()
{
    static const TLineaMortalidad linea = [] {
        // Copied by value, so the overrides below leave the life-annuity description untouched.
        // Titles, types, kinds and listing header come from the copy. A statement name added to
        // the struct must also be overridden here, or reserves would use the life-annuity
        // statement.
        TLineaMortalidad l = LineaMortalidadRRVV();
        l.nombreTablas = "Q_NombreTablas_RES";
        l.tablaMortalidad = "Q_TablaMortalidad_RES";
        l.nombreExiste = "Q_Nombretabla_existe_RES";
        l.insTabla = "Q_Ins_Tabla_RES";
        l.maxId = {"Q_Max_Afil_H_SBS_RES",  "Q_Max_Afil_M_SBS_RES",  "Q_Max_Benef_H_SBS_RES",
                   "Q_Max_Benef_M_SBS_RES", "Q_Max_Inv_H_SBS_RES",   "Q_Max_Inv_M_SBS_RES",
                   "Q_Max_Afil_H_CIA_RES",  "Q_Max_Afil_M_CIA_RES",  "Q_Max_Benef_H_CIA_RES",
                   "Q_Max_Benef_M_CIA_RES", "Q_Max_Inv_H_CIA_RES",   "Q_Max_Inv_M_CIA_RES"};
        l.insFila = {"Q_Ins_AFil_H_SBS_RES",  "Q_Ins_AFil_M_SBS_RES",  "Q_Ins_Benef_H_SBS_RES",
                     "Q_Ins_Benef_M_SBS_RES", "Q_Ins_Inv_H_SBS_RES",   "Q_Ins_Inv_M_SBS_RES",
                     "Q_Ins_AFil_H_CIA_RES",  "Q_Ins_AFil_M_CIA_RES",  "Q_Ins_Benef_H_CIA_RES",
                     "Q_Ins_Benef_M_CIA_RES", "Q_Ins_Inv_H_CIA_RES",   "Q_Ins_Inv_M_CIA_RES"};
        // The group title, box captions and slots repeat the values already copied, so a later
        // change to them in LineaMortalidadRRVV does not reach reserves.
        l.tituloGrupos = "Grupo Tablas de Mortalidad RRVV";
        l.cajasGrupo = {" Tablas Oficiales", " Tablas Compañía "};
        l.slotsGrupo = SlotsVida();
        l.grupoTablas = "Q_GrupoTablas_RES";
        l.noVigGrupo = "Q_NoVig_GrupoTablas_RES";
        l.vigGrupo = "Q_Vig_GrupoTablas_RES";
        l.insGrupoDetalle = "Q_Ins_GrupoDetalle_RES";
        l.detalleGrupos = "Q_detalle_RES";
        l.tablasGrupo = "Q_Tablas_RES";
        l.nombreTablasDet = "Q_NombreTablas_Det_RES";
        l.nombreGrupoExiste = "Q_Nombregrupotabla_existe_RES";
        l.maxGrupo = "Q_Max_Grupo_RES";
        l.insGrupo = "Q_Ins_GrupoTablas_RES";
        return l;
    }();
    return linea;
}

int CodigoTabla(int tipo, int clase)
{
    // Without this test, type 2 with no kind would give 6, the code of a real table.
    if (clase <= 0) return 0;
    // Type 2 with kind 3 gives 3 + 6 = 9, found at index 8 of maxId as "Q_Max_Benef_H_CIA". Type 0
    // with kind 1 gives -5, so a caller must check that the code is positive before indexing with
    // code - 1.
    return clase + 6 * (tipo - 1);
}
