#include "SETUP_PlanLog.h"

#include <QEvent>
#include <QGridLayout>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Comun_Priv.h"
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
        T_ComboBox_line respuesta;
        Call_Query("Q_LogPlan",
                   productos_priv::Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                          {"VERS", std::to_string(NUMERO_VERSION)}}),
                   respuesta);
        const int filas = productos_priv::FilasRespuesta(respuesta);
        DBG_PLanLog->RowCount = std::max(filas, 1) + 1;
        const rtl::TDateTime desde2000 = rtl::EncodeDate(2000, 1, 1);
        for (int i = 0; i < filas; ++i) {
            DBG_PLanLog->Cells[0][i + 1] = respuesta[i][0];
            DBG_PLanLog->Cells[1][i + 1] = respuesta[i][1];
            // The placeholder date of an open row shows as an empty cell.
            if (rtl::StrToDateTime(respuesta[i][3]) > desde2000) DBG_PLanLog->Cells[2][i + 1] = respuesta[i][3];
            DBG_PLanLog->Cells[3][i + 1] = respuesta[i][4];
        }
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
    }
    LB_Plan->setText(QString::fromStdString(" Plan : " + rtl::TrimRight(NombrePlan) + "  (" +
                                            std::to_string(NUMERO_PLAN) + " - " + std::to_string(NUMERO_VERSION) +
                                            " )"));
}

bool TF_SETUP_PlanLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBG_PLanLog && event->type() == QEvent::KeyPress) DBG_PLanLogKeyPress();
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
