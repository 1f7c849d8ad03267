/*
 * Runs the AFP maintenance form around one list, Datos_AFP, whose order the selector copies.
 * RefrescarAFP loads it and leaves nothing picked; a pick fills the detail fields read-only,
 * Editar unlocks them, and Guardar checks and stores them. Saving an edit retires the picked row
 * by its id and inserts another with the same code, in one transaction. Adding, deleting and a
 * successful save end by reloading the list. Printing reads its own copy of the rows, kept apart
 * in filasListado_.
 */
#include "SETUP_AFP.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "SETUP_AgregarAFP.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

TF_SETUP_AFP* F_SETUP_AFP = nullptr;

namespace SETUP_AFP {
// AFPElegida hands out pointers into this vector, so reassigning it in RefrescarAFP leaves earlier
// pointers dangling.
std::vector<TDatoAFP> Datos_AFP;
int TotalAFP = 0;
}  // namespace SETUP_AFP

using namespace SETUP_AFP;

namespace {

// The current AFPs as "Q_SelAFP" answers them.
std::vector<TDatoAFP> LeeAFP()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query("Q_SelAFP", Params1, respuesta);
    std::vector<TDatoAFP> filas;
    // Columns are matched by position to the members of TDatoAFP, from Id at 0 to Cargo at 6. They
    // are all strings, so a changed order in the query or the struct would compile and put data in
    // the wrong field.
    for (int j = 0; j < catalogos::FilasRespuesta(respuesta); ++j)
        filas.push_back({respuesta[j][0], respuesta[j][1], respuesta[j][2], respuesta[j][3], respuesta[j][4],
                         respuesta[j][5], respuesta[j][6]});
    return filas;
}

// Counts UTF-16 units after decoding the text as UTF-8, so an accented letter counts once: "ÑABC"
// takes five bytes but gives 4. Counting bytes would refuse such a mnemonic.
int Caracteres(const std::string& texto)
{
    return static_cast<int>(QString::fromStdString(texto).size());
}

}  // namespace

TF_SETUP_AFP::TF_SETUP_AFP(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_AFP");
    Panel1 = PanelTitulo("Set-Up de AFP", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = createAFP();
    GroupBox2 = createInformacion();
    auto boton = [this](const char* nombre, const char* texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        return b;
    };
    BB_Agregar = boton("BB_Agregar", "&Agregar");
    BB_Editar = boton("BB_Editar", "Editar");
    BB_Guardar = boton("BB_Guardar", "Guardar");
    BB_Eliminar = boton("BB_Eliminar", "Eliminar");
    BB_Imprimir = boton("BB_Imprimir", "Imprimir");
    SB_Salir = boton("SB_Salir", "Salir");

    MarcoListado(frxReport1, Qt::AlignHCenter);
    frxReport1.title = "Listado de AFP";
    // The first name of a column is the key that frxUserDataSet1GetValue compares against;
    // renaming one here without changing it there leaves that column unfilled.
    frxReport1.columns = {{"IDAFP", "ID. AFP", 1}, {"NOMAFP", "NOMBRE", 2}, {"DIRAFP", "DIRECCION", 3},
                          {"RESPAFP", "RESPONSABLE", 2}};
    frxReport1.masterData = &frxUserDataSet1;
    frxUserDataSet1.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        frxUserDataSet1GetValue(VarName, Value);
    };

    // The form sees the keys first: Enter moves to the next control.
    EnterSiguienteControl(this);
    // Another pick in the middle of an edit would throw the typed values
    // away: it asks first, and No keeps them under the AFP they belong to.
    DiscardsTyped(CB_AFP);
    connect(CB_AFP, &ui::TComboBox::OnChange, this, &TF_SETUP_AFP::CB_AFPChange);
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_AFP::BB_AgregarClick);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_SETUP_AFP::BB_EditarClick);
    connect(BB_Guardar, &QPushButton::clicked, this, &TF_SETUP_AFP::BB_GuardarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_AFP::BB_EliminarClick);
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_SETUP_AFP::BB_ImprimirClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_AFP::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 6);
    layout->addWidget(GroupBox1, 1, 0, 1, 6);
    layout->addWidget(GroupBox2, 2, 0, 1, 6);
    layout->addWidget(BB_Agregar, 3, 0);
    layout->addWidget(BB_Editar, 3, 1);
    layout->addWidget(BB_Guardar, 3, 2);
    layout->addWidget(BB_Eliminar, 3, 3);
    layout->addWidget(BB_Imprimir, 3, 4);
    layout->addWidget(SB_Salir, 3, 5);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up AFP");
    // Comes last because it loads the list and sets button states, which needs the selector, the
    // fields and the buttons to exist.
    FormCreate();
}

QGroupBox* TF_SETUP_AFP::createAFP()
{
    QGroupBox* grupo = catalogos::Grupo("GroupBox1", "AFP", this);
    Label1 = new QLabel("Nombre AFP :", grupo);
    CB_AFP = new ui::TComboBox(grupo);
    CB_AFP->setObjectName("CB_AFP");
    CB_AFP->OnKeyPress = BloqueaTeclas;

    DisponeCampos(new QGridLayout(grupo), {{Label1, CB_AFP}});
    return grupo;
}

QGroupBox* TF_SETUP_AFP::createInformacion()
{
    QGroupBox* grupo = catalogos::Grupo("GroupBox2", "Información AFP", this);
    auto edit = [grupo](const char* nombre, int largo) {
        auto* e = new ui::TEdit(grupo);
        e->setObjectName(nombre);
        e->MaxLength = largo;
        return e;
    };
    Label2 = new QLabel("Dirección AFP :", grupo);
    TE_DirAFP = edit("TE_DirAFP", 50);
    Label3 = new QLabel("Responsable AFP :", grupo);
    TE_RespAFP = edit("TE_RespAFP", 50);
    Label4 = new QLabel("Cargo del Responsable :", grupo);
    TE_CargoRepAFP = edit("TE_CargoRepAFP", 50);
    Label5 = new QLabel("Nemotécnico en Meler :", grupo);
    TE_NemoMelerAFP = edit("TE_NemoMelerAFP", 4);
    TE_NemoMelerAFP->ReadOnly = true;

    DisponeCampos(new QGridLayout(grupo),
                  {{Label2, TE_DirAFP}, {Label3, TE_RespAFP}, {Label4, TE_CargoRepAFP}, {Label5, TE_NemoMelerAFP}});
    return grupo;
}

void TF_SETUP_AFP::FormCreate()
{
    RefrescarAFP();
    BB_Agregar->setEnabled(true);
    BB_Imprimir->setEnabled(true);
}

void TF_SETUP_AFP::RefrescarAFP()
{
    LimpiarDatos();
    TotalAFP = 0;
    Datos_AFP = LeeAFP();
    TotalAFP = static_cast<int>(Datos_AFP.size());
    // Items are rebuilt in the order of Datos_AFP, since AFPElegida uses the item's position as
    // the index. AFPs with the same name are still told apart that way.
    CB_AFP->Items.Clear();
    for (const TDatoAFP& afp : Datos_AFP) CB_AFP->Items.Add(afp.Nombre);
    // With -1 AFPElegida answers nullptr, so the Editar, Guardar and Eliminar handlers return at
    // once even if reached.
    CB_AFP->ItemIndex = -1;

    // No AFP is picked now: the commands that act on one wait for a pick.
    BB_Editar->setEnabled(false);
    BB_Guardar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    DetalleSoloLectura(true);
    MarkValuesRead();
}

void TF_SETUP_AFP::LimpiarDatos()
{
    TE_DirAFP->Text = "";
    TE_RespAFP->Text = "";
    TE_CargoRepAFP->Text = "";
    TE_NemoMelerAFP->Text = "";
}

const TDatoAFP* TF_SETUP_AFP::AFPElegida() const
{
    const int item = CB_AFP->ItemIndex;
    if (item < 0 || item >= static_cast<int>(Datos_AFP.size())) return nullptr;
    return &Datos_AFP[item];
}

void TF_SETUP_AFP::DetalleSoloLectura(bool soloLectura)
{
    TE_DirAFP->ReadOnly = soloLectura;
    TE_RespAFP->ReadOnly = soloLectura;
    TE_CargoRepAFP->ReadOnly = soloLectura;
    // The mnemonic ignores the argument and stays read-only in both modes.
    TE_NemoMelerAFP->ReadOnly = true;
}

// Shows the picked AFP from the loaded list without asking the server again. Fields go back to
// read-only, so picking during an edit drops that edit; with no pick the form is left as it was.
void TF_SETUP_AFP::CB_AFPChange()
{
    const TDatoAFP* afp = AFPElegida();
    if (!afp) return;
    TE_DirAFP->Text = afp->Direccion;
    TE_RespAFP->Text = afp->Responsable;
    TE_CargoRepAFP->Text = afp->Cargo;
    TE_NemoMelerAFP->Text = afp->Nemotecnico;
    DetalleSoloLectura(true);
    BB_Agregar->setEnabled(true);
    BB_Editar->setEnabled(true);
    BB_Guardar->setEnabled(false);  // an edit ends with the pick
    BB_Eliminar->setEnabled(true);
    BB_Imprimir->setEnabled(true);
    MarkValuesRead();
}

void TF_SETUP_AFP::BB_EditarClick()
{
    if (!AFPElegida()) return;
    DetalleSoloLectura(false);
    BB_Guardar->setEnabled(true);
    // Agregar and Eliminar end in RefrescarAFP, which empties the fields, so they stay off until
    // the edit is saved or another AFP is picked.
    BB_Eliminar->setEnabled(false);
    BB_Agregar->setEnabled(false);
    BB_Imprimir->setEnabled(false);
    TE_DirAFP->setFocus();
}

// Stops at the first failure, tells the user and puts the focus on that field. Blank-only text
// counts as missing because values are trimmed before the test.
bool TF_SETUP_AFP::DatosValidos()
{
    auto rechaza = [this](ui::TEdit* edit, const std::string& texto) {
        catalogos::Error(this, texto);
        edit->setFocus();
        return false;
    };
    if (rtl::Trim(TE_DirAFP->Text).empty()) return rechaza(TE_DirAFP, "Falta ingresar la Dirección de la AFP.");
    if (rtl::Trim(TE_RespAFP->Text).empty()) return rechaza(TE_RespAFP, "Falta ingresar el Responsable de la AFP.");
    if (rtl::Trim(TE_CargoRepAFP->Text).empty())
        return rechaza(TE_CargoRepAFP, "Falta ingresar el Cargo del Responsable de la AFP.");
    const std::string nemotecnico = rtl::Trim(TE_NemoMelerAFP->Text);
    if (nemotecnico.empty()) return rechaza(TE_NemoMelerAFP, "Falta ingresar el Nemotécnico en Meler.");
    // The mnemonic cannot be typed on this form, so this refuses a row that was loaded with one of
    // another length.
    if (Caracteres(nemotecnico) != 4)
        return rechaza(TE_NemoMelerAFP, "No se puede grabar esta AFP.\rEl nemotécnico en Meler es incorrecto.");
    return true;
}

void TF_SETUP_AFP::BB_GuardarClick()
{
    const TDatoAFP* elegida = AFPElegida();
    if (!elegida) return;
    if (!DatosValidos()) return;
    if (!catalogos::Pregunta(this, "¿Seguro desea Editar la AFP : " + CB_AFP->Text.get() + "?")) return;

    const TDatoAFP afp = *elegida;
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // The id names this one version; the code is shared with the row inserted below, so it
        // could not tell the two apart.
        Params1[0] = {"ID_COT_AFP", rtl::Trim(afp.Id)};
        t.Update("Q_ModAFP", Params1);

        // The new row keeps the AFP's own code, which its code row and its
        // rate and return rows carry.
        Inicializa_Params(Params1);
        Params1[0] = {"ID_AFP", rtl::Trim(afp.Codigo)};
        Params1[1] = {"NOMBRE_AFP", CB_AFP->Text};
        Params1[2] = {"MEMO_MELER_AFP", rtl::Trim(TE_NemoMelerAFP->Text)};
        Params1[3] = {"DIRECCION", TE_DirAFP->Text};
        Params1[4] = {"RESPONSABLE", TE_RespAFP->Text};
        Params1[5] = {"CARGO", TE_CargoRepAFP->Text};
        Params1[6] = {"FECHA_CREADO", catalogos::MomentoServidor()};
        Params1[7] = {"CREADO_POR", std::to_string(UsuarioConectado)};
        t.Insert("Q_InsAFP", Params1);
    });
    ResultadoInsert = resultado.exito;
    catalogos::Informa(this, catalogos::TextoResultado(resultado));
    // A refused save stays in the edit with what was typed, to be saved again.
    if (!resultado.exito) return;

    MarkValuesRead();  // stored
    DetalleSoloLectura(true);
    BB_Agregar->setEnabled(true);
    BB_Eliminar->setEnabled(true);
    BB_Imprimir->setEnabled(true);
    BB_Guardar->setEnabled(false);
    LimpiarDatos();
    // The stored edit is a new row. Without this reload Datos_AFP would keep the retired row's id,
    // and a second save would send it to Q_ModAFP.
    RefrescarAFP();
}

// Deleting is three updates in one transaction: the AFP row by its id, the code table's entry set
// to VIGENTE N, and Q_Elim_AFP for the code in the current year and month.
void TF_SETUP_AFP::BB_EliminarClick()
{
    const TDatoAFP* elegida = AFPElegida();
    if (!elegida) return;
    const TDatoAFP afp = *elegida;
    const std::string codigo = rtl::Trim(afp.Codigo);
    if (!catalogos::Pregunta(this, "¿Seguro desea eliminar la AFP : " + CB_AFP->Text.get() + "?")) return;

    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        int anno = 0, mes = 0, dia = 0;
        rtl::DecodeDate(NOWSYS(), anno, mes, dia);

        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_COT_AFP", rtl::Trim(afp.Id)};
        t.Update("Q_ModAFP", Params1);

        // The code table's code goes blank-padded to eight characters.
        Inicializa_Params(Params1);
        Params1[0] = {"VIGENTE", "N"};
        // A code such as "AFABCD" has six characters, "AF" and the four-character mnemonic, so two
        // blanks make the eight.
        Params1[1] = {"ID_COD", codigo + "  "};
        t.Update("Q_ModCodigos", Params1);

        Inicializa_Params(Params1);
        Params1[0] = {"ID_AFP", codigo};
        Params1[1] = {"PERIODO_ANNO", std::to_string(anno)};
        // Year and month come from NOWSYS and go as plain numbers: March is sent as "3", not "03".
        Params1[2] = {"PERIODO_MES", std::to_string(mes)};
        t.Update("Q_Elim_AFP", Params1);
    });
    ResultadoInsert = resultado.exito;
    catalogos::Informa(this, catalogos::TextoResultado(resultado));
    // Runs after a refusal too, so the pick is lost either way and the list shows what the server
    // answers now.
    RefrescarAFP();
}

void TF_SETUP_AFP::BB_AgregarClick()
{
    AbreDialogo(F_SETUP_AgregarAFP, this);
    RefrescarAFP();
}

void TF_SETUP_AFP::BB_ImprimirClick()
{
    ImprimeListado(this, frxReport1, frxUserDataSet1, [this] { return ActualizarReporte(); });
}

// Reads the rows anew and returns their count for ImprimeListado. Eliminar stays off afterwards
// until an AFP is picked again.
int TF_SETUP_AFP::ActualizarReporte()
{
    filasListado_ = LeeAFP();
    BB_Eliminar->setEnabled(false);
    return static_cast<int>(filasListado_.size());
}

void TF_SETUP_AFP::frxUserDataSet1GetValue(const std::string& VarName, std::string& Value)
{
    // RecNo is used as an index from 0. Outside the rows read, or for a name not listed below,
    // Value keeps what the caller passed.
    const int registro = frxUserDataSet1.RecNo();
    if (registro < 0 || registro >= static_cast<int>(filasListado_.size())) return;
    const TDatoAFP& afp = filasListado_[registro];
    if (VarName == "IDAFP") Value = afp.Codigo;
    if (VarName == "NOMAFP") Value = afp.Nombre;
    if (VarName == "DIRAFP") Value = afp.Direccion;
    if (VarName == "RESPAFP") Value = afp.Responsable;
}

void TF_SETUP_AFP::SB_SalirClick()
{
    Close();
}
