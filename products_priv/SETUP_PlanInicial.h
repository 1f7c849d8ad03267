// The private-annuity plan list: the versions of every plan, filtered by
// state, from which a version is opened in the plan editor or a new plan is
// created.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_PlanInicial {
// What the list hands to the plan editor.
extern int NUMERO_PLAN;            // 0 for a new plan
extern int NUMERO_VERSION;         // 0 for a new plan
extern std::string Origen;         // "CREA" or "VE"
extern std::string VigentePlan;    // the version's current flag; empty for a new plan
// Per list row (from 1; entry 0 unused): current flag, plan and version.
extern std::vector<std::string> Res_ID_Vigente;
extern std::vector<int> Res_ID_Plan;
extern std::vector<int> Res_Vers;
// Shows the plan editor modally, owned by the list, with the values above.
extern std::function<void(QWidget* owner)> AbreEditorPlan;
}  // namespace SETUP_PlanInicial

class TF_SETUP_PlanInicial : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_PlanInicial(QWidget* parent = nullptr);

    QLabel* Panel1;
    ui::TRadioGroup* RG_Estado;
    ui::TStringGrid* DBG_PLan;
    QPushButton* BB_Crea;
    QPushButton* BB_Abrir;
    QPushButton* SB_Salir;

    void FormShow() override;
    void RG_EstadoClick();
    void DBG_PLanMouseUp();
    void BB_AbrirClick();
    void BB_CreaClick();
    void SB_SalirClick();
    // Loads the list by the state filter.
    void Muestra();

private:
    // The list again, "Ver" off until the next click; a load that fails
    // leaves only the exit.
    void Recarga();
    void AbreEditor();
};

extern TF_SETUP_PlanInicial* F_SETUP_PlanInicial;
