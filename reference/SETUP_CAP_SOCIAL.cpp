/*
 * Sets up the shared yearly screen for a series with two values a month. Serie carries the texts,
 * query names, field names and dialog openers, and TF_SerieAnual works from it. The edit and
 * insert dialogs receive the same Serie, whose Seleccion points at the variables below, so screen
 * and dialogs share one selected month.
 */
#include "SETUP_CAP_SOCIAL.h"

#include "COT_Rutinas.h"
#include "SETUP_Editar_CapSocial.h"
#include "SETUP_Inserta_Cap_Social.h"

TF_Setup_CAP_SOCIAL* F_Setup_CAP_SOCIAL = nullptr;

namespace SETUP_CAP_SOCIAL {

int Mes = 0;
int Anno = 0;
std::string MesInserta1;
std::string ValorEdita1;
std::string ValorEdita2;

// Lists with one entry per value keep the same order, capital first and equity second; swapping
// one alone would pair a value with the wrong field. The openers name the dialog pointers inside
// lambdas, so these are read when a dialog opens.
const TSerieAnual Serie = {
    .Nombre = "F_Setup_CAP_SOCIAL",
    .Caption = "Set Up Cap. Social - Patrimonio",
    .Titulo = "Set-Up Cap. Social-Patrimonio",
    .NombreGrilla = "SG_CapSocial",
    .Cabeceras = {"Mes", "Cap.Social", "Patrimonio"},
    .Anchos = {120, 120, 120},
    .Q_Anno = "Q_Anno_CapSocial",
    .Q_Valores = "Q_CapSocial_Mes",
    .ErrorEditar = "Error: Para editar Cap.Social primero debe ser ingresado",
    .DescargaTitulo = "Descarga de CAP.SOCIAL",
    .DescargaNombre = "CAPITAL_SOCIAL",
    .CabecerasHoja = {"MES", "CAP.SOCIAL", "PATRIMONIO"},
    .NoEsNumero = "Uno de los valores ingresados no corresponde a un  numero.Intente nuevamente.",
    .NoEsPositivo = "Los valores ingresados deben ser mayores que cero.",
    .MasDe3Decimales = "Uno de los valores ingresados tiene mas de 3 decimales.Intente nuevamente.",
    .NombresCampos = {"Cap.Social", "Patrimonio"},
    .TextosNombranCampo = false,
    .Pregunta = "Grabara un nuevo valor de Cap.Social y Patrimonio para el mes de ",
    .Q_Retira = "Q_Update1_CapSocial",
    .Q_Max = "Q_Max_CapSocial",
    .Q_Ins = "Q_Ins_CapSocial",
    .CampoId = "ID_CAPITAL",
    .CamposValor = {"CAPITAL_SOCIAL", "PATRIMONIO"},
    .Seleccion = {&Mes, &Anno, &MesInserta1, {&ValorEdita1, &ValorEdita2}},
    .AbreInserta = [](QWidget* owner) { return AbreDialogo(F_SETUP_Inserta_CapSocial, owner); },
    .AbreEdita = [](QWidget* owner) { return AbreDialogo(F_SETUP_Editar_CapSocial, owner); },
};

}  // namespace SETUP_CAP_SOCIAL

TF_Setup_CAP_SOCIAL::TF_Setup_CAP_SOCIAL(QWidget* parent) : TF_SerieAnual(SETUP_CAP_SOCIAL::Serie, parent)
{
    // The base constructor has already run, so its grid exists and this is a second name for it.
    SG_CapSocial = Grilla;
    connect(SG_CapSocial, &ui::TStringGrid::OnClick, this, &TF_Setup_CAP_SOCIAL::SG_CapSocialMouseUp);
    FormCreate();
}

void TF_Setup_CAP_SOCIAL::SG_CapSocialMouseUp()
{
    GrillaMouseUp();
}
