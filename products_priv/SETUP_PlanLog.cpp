/*
 * Shows the log of one plan version, the one held in the plan list's NUMERO_PLAN and
 * NUMERO_VERSION, which must be set before the form is shown. The constructor takes the plan's
 * name from the editor when that is its parent; FormShow then reads the log, fills the grid and
 * writes the label above it. An event filter on the grid turns row selection on at each key press.
 */
#include "SETUP_PlanLog.h"

#include <QEvent>
#include <QGridLayout>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "Listas.h"
#include "SETUP_PlanInicial.h"
#include "Setup_Plan.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_PlanLog* F_SETUP_PlanLog = nullptr;

using SETUP_PlanInicial::NUMERO_PLAN;
using SETUP_PlanInicial::NUMERO_VERSION;

TF_SETUP_PlanLog::TF_SETUP_PlanLog(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_PlanLog");
    Panel1 = PanelTitulo("Set-Up Planes", this, TEstiloTitulo::RelieveGrande);
    LB_Plan = new QLabel("Plan : ", this);
    LB_Plan->setObjectName("LB_Plan");
    DBG_PLanLog = new ui::TStringGrid(this);
    DBG_PLanLog->setObjectName("DBG_PLanLog");
    PreparaGrilla(DBG_PLanLog,
                  {{"Fecha Habilita", 128}, {"Usuario Habilita", 239}, {"Fecha Deshabilita", 128},
                   {"Usuario Deshabilita", 239}});
    DBG_PLanLog->setMinimumHeight(200);
    DBG_PLanLog->installEventFilter(this);
    // A click selects the whole row, as in every other list.
    SeleccionaFila(DBG_PLanLog);
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_PlanLog::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(LB_Plan, 1, 0, 1, 2);
    layout->addWidget(DBG_PLanLog, 2, 0, 1, 2);
    layout->addWidget(SB_Salir, 3, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Plan");
    // Opened from the plan editor, it names the plan as the editor shows it.
    if (auto* editor = qobject_cast<TF_Setup_Plan*>(parent)) NombrePlan = editor->TE_NombrePlan->Text;
}

void TF_SETUP_PlanLog::FormShow()
{
    try {
        // Every row of the log, page after page (the key: the log number).
        const TLista lista = LeeLista("Q_LogPlan",
                                      productos_priv::Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                                             {"VERS", std::to_string(NUMERO_VERSION)}}),
                                      {TClave::Numero(5)});
        std::vector<const TFilaLista*> filas;
        for (const TFilaLista& fila : lista)
            if (!rtl::Trim(fila[0]).empty()) filas.push_back(&fila);
        // One heading row plus at least one data row: 3 entries give 4 rows, and no entries still
        // give 2.
        DBG_PLanLog->RowCount = std::max(static_cast<int>(filas.size()), 1) + 1;
        // The comparison below is strict, so a date up to and including 2000-01-01 00:00 counts as
        // the placeholder.
        const rtl::TDateTime desde2000 = rtl::EncodeDate(2000, 1, 1);
        for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
            const TFilaLista& fila = *filas[static_cast<std::size_t>(i)];
            DBG_PLanLog->Cells[0][i + 1] = fila[0];
            DBG_PLanLog->Cells[1][i + 1] = fila[1];
            // The placeholder date of an open row shows as an empty cell.
            if (rtl::StrToDateTime(fila[3]) > desde2000) DBG_PLanLog->Cells[2][i + 1] = fila[3];
            DBG_PLanLog->Cells[3][i + 1] = fila[4];
        }
    } catch (const std::exception& error) {
        // StrToDateTime can fail on a row midway; the rows copied before it stay in the grid.
        ui::host().ShowException(this, error);
    }
    // Outside the try, so the label names the version even when the read failed. Plan 12, version
    // 3, named "Renta" gives " Plan : Renta  (12 - 3 )".
    LB_Plan->setText(QString::fromStdString(" Plan : " + rtl::TrimRight(NombrePlan) + "  (" +
                                            std::to_string(NUMERO_PLAN) + " - " + std::to_string(NUMERO_VERSION) +
                                            " )"));
}

bool TF_SETUP_PlanLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBG_PLanLog && event->type() == QEvent::KeyPress) DBG_PLanLogKeyPress();
    // The event still goes to the base class and its answer is returned; returning true here would
    // keep the key from reaching the grid.
    return ui::TForm::eventFilter(watched, event);
}

void TF_SETUP_PlanLog::DBG_PLanLogKeyPress()
{
    DBG_PLanLog->Options = DBG_PLanLog->Options << ui::goRowSelect;
}

void TF_SETUP_PlanLog::SB_SalirClick()
{
    Close();
}
