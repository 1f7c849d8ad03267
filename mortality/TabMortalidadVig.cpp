#include "TabMortalidadVig.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "MortalidadComun.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace {

const std::array<const char*, 6> kEtiquetasSlot = {"Tabla Afiliado Hombre ",     "Tabla Afiliado Mujer",
                                                   "Tabla Beneficiario Hombre ", "Tabla Beneficiario Mujer",
                                                   "Tabla Invalido Hombre ",     "Tabla Invalido Mujer"};

// The background of an editable field: the info colour while editing, the
// window's otherwise.
void Fondo(QWidget* campo, bool edicion)
{
    QPalette paleta = campo->palette();
    const QPalette normal = QApplication::palette(campo);
    paleta.setColor(QPalette::Base, edicion ? normal.color(QPalette::ToolTipBase) : normal.color(QPalette::Base));
    campo->setPalette(paleta);
}

}  // namespace

TF_TabMortalidadVig::TF_TabMortalidadVig(const TLineaMortalidad& linea, const int& idGrupoVer, QWidget* parent)
    : ui::TForm(parent), linea_(linea), ID_GRUPO_VER(idGrupoVer)
{
    Panel1 = PanelTitulo("Tablas de Mortalidad", this, TEstiloTitulo::VerdeAzulado);
    GroupBox3 = createGrupo();
    GroupBox2 = createSelectores("GroupBox2", linea.cajasGrupo[0], 0);
    GroupBox1 = createSelectores("GroupBox1", linea.cajasGrupo[1], 6);

    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    // Editing starts from an empty name: what a refused save left typed is asked about first.
    ConnectDiscarding(BB_Editar, [this] { BB_EditarClick(); });
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_TabMortalidadVig::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_TabMortalidadVig::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(GroupBox3, 1, 0);
    layout->addWidget(GroupBox2, 2, 0);
    layout->addWidget(GroupBox1, 3, 0);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BB_Editar, BB_Grabar, SB_Salir}) botones->addWidget(b);
    layout->addLayout(botones, 4, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Tablas de Mortalidad");
    FormCreate();
}

QGroupBox* TF_TabMortalidadVig::createGrupo()
{
    auto* grupo = new QGroupBox(" Grupo Tablas ", this);
    grupo->setObjectName("GroupBox3");
    auto edit = [grupo](const char* nombre) {
        auto* e = new ui::TEdit(grupo);
        e->setObjectName(nombre);
        return e;
    };
    TE_NombreGrupoTablas = edit("TE_NombreGrupoTablas");
    TE_NombreGrupoTablas->MaxLength = 49;
    TE_NombreGrupoTablas->setMinimumWidth(300);
    TE_ESTADO = edit("TE_ESTADO");
    TE_ESTADO->MaxLength = 49;
    TE_Usuario = edit("TE_Usuario");
    TE_Fecha = edit("TE_Fecha");
    // Filled by the screen and never saved: read-only (they look it, and a
    // click selects their text without typing into them).
    for (ui::TEdit* campo : {TE_ESTADO, TE_Usuario, TE_Fecha}) campo->ReadOnly = true;
    Label1 = new QLabel("Nombre Grupo de Tablas", grupo);
    Label2 = new QLabel("Estado", grupo);
    Label3 = new QLabel("Usuario Ingresó ", grupo);
    Label4 = new QLabel("Fecha Ingreso ", grupo);
    DisponeCampos(new QGridLayout(grupo), {{Label1, TE_NombreGrupoTablas}, {Label2, TE_ESTADO},
                                           {Label3, TE_Usuario}, {Label4, TE_Fecha}},
                  0, 2);
    // Hidden while editing, they keep their room: the window keeps its size.
    for (QWidget* campo : std::initializer_list<QWidget*>{TE_Usuario, TE_Fecha, Label3, Label4}) {
        QSizePolicy politica = campo->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        campo->setSizePolicy(politica);
    }
    return grupo;
}

QGroupBox* TF_TabMortalidadVig::createSelectores(const char* nombre, const std::string& titulo, int primero)
{
    auto* grupo = new QGroupBox(QString::fromStdString(titulo), this);
    grupo->setObjectName(nombre);
    auto* layout = new QGridLayout(grupo);
    // Men on the left, women on the right; each label above its selector.
    for (int i = 0; i < 6; ++i) {
        auto* selector = new ui::TComboBox(grupo);
        selector->setObjectName(QString("DBLK_Tabla%1").arg(primero + i + 1));
        selector->OnKeyPress = BloqueaTeclas;
        selector->setMinimumContentsLength(30);
        DBLK_Tabla[primero + i] = selector;
        layout->addWidget(new QLabel(kEtiquetasSlot[i], grupo), 2 * (i / 2), i % 2);
        layout->addWidget(selector, 2 * (i / 2) + 1, i % 2);
    }
    return grupo;
}

void TF_TabMortalidadVig::FormCreate()
{
    ModoVista();
}

void TF_TabMortalidadVig::FormShow()
{
    // A group that cannot be shown leaves the editor in view mode, with the error said.
    try {
        const std::array<int, 12> elegidas = LeeGrupo(ID_GRUPO_VER);
        LlenaSelectores();
        EligeTablas(elegidas);
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
    }
    ModoVista();
}

std::array<int, 12> TF_TabMortalidadVig::LeeGrupo(int idGrupo)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_GRUPO", std::to_string(idGrupo)};
    T_ComboBox_line detalle;
    Call_Query(linea_.tablasGrupo, Params1, detalle);
    if (rtl::Trim(detalle[0][0]).empty())
        throw std::runtime_error("No se encontró el grupo de tablas " + std::to_string(idGrupo) + ".");
    TE_NombreGrupoTablas->Text = detalle[0][1];
    TE_Usuario->Text = detalle[0][18];
    TE_Fecha->Text = detalle[0][16];
    TE_ESTADO->Text = detalle[0][19];
    std::array<int, 12> elegidas{};
    for (int k = 0; k < 12; ++k) elegidas[k] = rtl::StrToInt(rtl::Trim(detalle[0][linea_.slotsGrupo[k].columna]));
    return elegidas;
}

void TF_TabMortalidadVig::LlenaSelectores()
{
    for (int k = 0; k < 12; ++k) {
        DBLK_Tabla[k]->Items.Clear();
        ID_TABLAS[k].clear();
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_TIPOTABLA", std::to_string(linea_.slotsGrupo[k].tipoTabla)};
        // Every table of the slot's code, page after page, newest first.
        const TLista tablas = LeeLista(linea_.nombreTablasDet, Params1, {TClave::NumeroDesc(1)});
        QStringList nombres;
        for (const TFilaLista& tabla : tablas) {
            if (rtl::Trim(tabla[0]).empty()) continue;
            ID_TABLAS[k].push_back(rtl::StrToInt(rtl::Trim(tabla[1])));
            nombres.append(QString::fromStdString(tabla[2]));
        }
        // All at once: the selector measures its items once, not once per table.
        DBLK_Tabla[k]->addItems(nombres);
    }
}

void TF_TabMortalidadVig::EligeTablas(const std::array<int, 12>& elegidas)
{
    // A slot whose table the list does not hold shows no table, never the
    // first one offered: a save then asks for it.
    for (int k = 0; k < 12; ++k) {
        const auto donde = std::find(ID_TABLAS[k].begin(), ID_TABLAS[k].end(), elegidas[k]);
        DBLK_Tabla[k]->ItemIndex = donde == ID_TABLAS[k].end() ? -1 : static_cast<int>(donde - ID_TABLAS[k].begin());
    }
}

void TF_TabMortalidadVig::ModoVista()
{
    for (ui::TComboBox* selector : DBLK_Tabla) Fondo(selector, false);
    Fondo(TE_NombreGrupoTablas, false);
    // The group's fields are shown read-only, their text can be copied; the
    // tables are only shown.
    TE_NombreGrupoTablas->ReadOnly = true;
    for (QGroupBox* grupo : {GroupBox2, GroupBox1}) grupo->setEnabled(false);
    BB_Grabar->setEnabled(false);
    for (QWidget* campo : std::initializer_list<QWidget*>{TE_Usuario, TE_Fecha, Label3, Label4}) campo->setVisible(true);
    QPalette paleta = TE_NombreGrupoTablas->palette();
    paleta.setColor(QPalette::Text, QApplication::palette(TE_NombreGrupoTablas).color(QPalette::ToolTipText));
    TE_NombreGrupoTablas->setPalette(paleta);
}

void TF_TabMortalidadVig::ModoEdicion()
{
    for (ui::TComboBox* selector : DBLK_Tabla) Fondo(selector, true);
    Fondo(TE_NombreGrupoTablas, true);
    for (QGroupBox* grupo : {GroupBox2, GroupBox1}) grupo->setEnabled(true);
    BB_Grabar->setEnabled(true);
    // The fields keep the width their texts gave them: emptied, the window
    // does not shrink.
    for (ui::TEdit* campo : {TE_NombreGrupoTablas, TE_Usuario, TE_Fecha})
        campo->setMinimumWidth(std::max(campo->minimumWidth(), campo->sizeHint().width()));
    TE_NombreGrupoTablas->ReadOnly = false;
    TE_NombreGrupoTablas->Text = "";
    TE_Usuario->Text = "";
    TE_Fecha->Text = "";
    for (QWidget* campo : std::initializer_list<QWidget*>{TE_Usuario, TE_Fecha, Label3, Label4}) campo->setVisible(false);
}

void TF_TabMortalidadVig::BB_EditarClick()
{
    if (!Pregunta(this, "Editará las tablas vigentes . ¿Desea continuar?")) return;
    ModoEdicion();
}

void TF_TabMortalidadVig::BB_GrabarClick()
{
    if (rtl::Trim(TE_NombreGrupoTablas->Text).empty()) {
        AvisoMortalidad(this, "Debe ingresar nombre de Grupo de Tablas. Proceso cancelado.");
        return;
    }
    for (int k = 0; k < 12; ++k) {
        const int item = DBLK_Tabla[k]->ItemIndex;
        if (item < 0 || item >= static_cast<int>(ID_TABLAS[k].size())) {
            AvisoMortalidad(this, "Debe escoger todas las tablas del grupo. Proceso cancelado.");
            return;
        }
    }
    if (!Pregunta(this, "Modificará las tablas vigentes . ¿Desea continuar?")) return;
    if (!Pregunta(this, "¿ Esta seguro de modificar tablas vigentes ?")) return;
    GrabaGrupo();
}

void TF_TabMortalidadVig::GrabaGrupo()
{
    try {
        TResultadoTransaccion resultado;
        {
            std::optional<ui::BusyScope> ocupado(
                std::in_place, std::vector<QWidget*>{GroupBox3, GroupBox2, GroupBox1, BB_Editar, BB_Grabar, SB_Salir});
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"NOMBRE", TE_NombreGrupoTablas->Text};
            T_ComboBox_line existe;
            Call_Query(linea_.nombreGrupoExiste, Params1, existe);
            if (!rtl::Trim(existe[0][0]).empty()) {
                // Said once the hourglass is gone; the screen stays in edit mode.
                ocupado.reset();
                Informa(this, "Nombre de tabla ya existe. Intente nuevamente");
                return;
            }
            Inicializa_Params(Params1);
            T_ComboBox_line maximo;
            Call_Query(linea_.maxGrupo, Params1, maximo);
            // An unreadable highest id, or one with no id after it, raises:
            // nothing has been written yet.
            const int mayor = rtl::StrToInt(rtl::Trim(maximo[0][0]));
            if (mayor >= std::numeric_limits<int>::max())
                throw std::out_of_range("No queda un id de grupo después de " + std::to_string(mayor) + ".");
            Id_Max = mayor + 1;

            resultado = EjecutaTransaccion([&](TTransaccion& t) {
                Inicializa_Params(Params1);
                Params1[0] = {"VIGENTE", "N"};
                t.Update(linea_.noVigGrupo, Params1);

                Inicializa_Params(Params1);
                int n = 0;
                Params1[n++] = {"ID_GRUPO", std::to_string(Id_Max)};
                Params1[n++] = {"NOMBRE", TE_NombreGrupoTablas->Text};
                for (const std::string& campo : kCamposSlot)
                    for (int k = 0; k < 12; ++k)
                        if (linea_.slotsGrupo[k].campo == campo)
                            Params1[n++] = {campo, std::to_string(ID_TABLAS[k].at(DBLK_Tabla[k]->ItemIndex))};
                Params1[n++] = {"RP", "0"};
                Params1[n++] = {"VIGENTE", "S"};
                Params1[n++] = {"ID_USUARIO_ING", std::to_string(UsuarioConectado)};
                Params1[n++] = {"FECHA_ING", MomentoServidor()};
                t.Insert(linea_.insGrupo, Params1);

                Inicializa_Params(Params1);
                Params1[0] = {"ID_GRUPO", std::to_string(Id_Max)};
                Params1[1] = {"ID_USUARIO_ING", std::to_string(UsuarioConectado)};
                Params1[2] = {"FECHA_ING", MomentoServidor()};
                t.Insert(linea_.insGrupoDetalle, Params1);
            });
        }
        if (!resultado.error.empty()) throw std::runtime_error(resultado.error);
        if (!resultado.exito) {
            // Refused and rolled back: edit mode stays with the typed name and
            // the picked tables, to be saved again.
            Informa(this, "No se pudo actualizar la informacion.");
            return;
        }
        ModoVista();
    } catch (const std::exception&) {
        AvisoMortalidad(this, "Problemas para terminar el proceso. Intente nuevamente.");
        return;
    }
    // The editor shows the group as it was stored: its name, state, who and
    // when, and its tables. Reading it back cannot undo the save.
    std::string sinMostrar;
    try {
        EligeTablas(LeeGrupo(Id_Max));
    } catch (const std::exception& error) {
        sinMostrar = error.what();
    }
    MarkValuesRead();
    AvisoMortalidad(this, "Proceso terminado con exito.");
    if (!sinMostrar.empty()) ui::host().ShowException(this, std::runtime_error(sinMostrar));
}

void TF_TabMortalidadVig::SB_SalirClick()
{
    Close();
}
