/*
 * Shows past assignments of table groups in a read-only list. The constructor takes the query that
 * supplies the records, which lets several lines use the same form, and FormShow runs it and fills
 * the grid each time the form is shown. A failed read ends in a message, with the form still open.
 */
#include "HistoricoGrupos.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "MortalidadComun.h"
#include "rtl/SysUtils.h"

namespace {

// Used by the constructor and by FormShow, so the headings and widths are kept in one place.
void PreparaGrillaHistorico(ui::TStringGrid* grid)
{
    PreparaGrilla(grid, {{"Nombre Grupo Tablas", 411}, {"Usuario ", 246}, {"Fecha ", 177}});
}

}  // namespace

// The query is taken by value and moved into the form, so the caller's string need not live on.
TF_HistoricoGrupos::TF_HistoricoGrupos(std::string detalle, QWidget* parent)
    : ui::TForm(parent), detalle_(std::move(detalle))
{
    Panel1 = PanelTitulo("Detalle Historico de Asignacion de Grupos de Tablas de Mortalidad", this,
                         TEstiloTitulo::VerdeAzulado);
    GroupBox1 = new QGroupBox(" Detalle ", this);
    GroupBox1->setObjectName("GroupBox1");
    DBG_Grupos = new ui::TStringGrid(GroupBox1);
    DBG_Grupos->setObjectName("DBG_Grupos");
    DBG_Grupos->RowCount = 31;
    PreparaGrillaHistorico(DBG_Grupos);
    DBG_Grupos->setMinimumSize(860, 400);
    auto* caja = new QGridLayout(GroupBox1);
    caja->addWidget(DBG_Grupos, 0, 0);
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    SeleccionaFila(DBG_Grupos);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_HistoricoGrupos::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(GroupBox1, 1, 0);
    layout->addWidget(SB_Salir, 2, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCaption("Set Up Tablas de Mortalidad");
}

void TF_HistoricoGrupos::FormShow()
{
    PreparaGrillaHistorico(DBG_Grupos);
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // Every record, page after page, newest first; the key of a page is
        // the stored stamp and the record id (columns 4 and 5).
        const TLista registros = LeeLista(detalle_, Params1, {TClave::TextoDesc(4), TClave::NumeroDesc(5)});
        // Reached only when the whole list has been read, since a failure in LeeLista goes
        // straight to the catch.
        LimpiarGrilla(DBG_Grupos);
        int n = 0;
        for (const TFilaLista& registro : registros) {
            // `n` counts only the records kept, so a blank one leaves no gap: with the second of
            // three blank, the others fill rows 1 and 2.
            if (rtl::Trim(registro[0]).empty()) continue;
            ++n;
            DBG_Grupos->RowCount = n + 1;
            DBG_Grupos->Cells[0][n] = registro[0];
            // The fields are not in grid order: the user is field 3 and the date field 1.
            DBG_Grupos->Cells[1][n] = registro[3];
            DBG_Grupos->Cells[2][n] = registro[1];
        }
    } catch (const std::exception& error) {
        AvisoMortalidad(this,
                        MensajeFallaLectura("problemas para recuperar la informacion. Intente nuevamente.", error));
    }
}

void TF_HistoricoGrupos::SB_SalirClick()
{
    Close();
}
