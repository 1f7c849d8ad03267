// Reserve parameters per month: market rates per benefit and currency basis
// and three single values. Consults a month, creates the month after the
// latest one, and corrects the latest month unless it is closed; each save
// is one transaction.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"

namespace SETUP_RES_Param {

// The screen is creating the next month / correcting the latest month.
extern bool VienedeInsert;
extern bool VienedeEditar;

}  // namespace SETUP_RES_Param

class TF_SETUP_RES_Param : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_RES_Param(QWidget* parent = nullptr);

    QLabel* Panel1;
    ui::TEdit* E_ANNO;
    ui::TEdit* E_MES;
    ui::TEdit* Tasa_Merc_Jub_VAC;
    ui::TEdit* Tasa_Merc_Inv_VAC;
    ui::TEdit* Tasa_Merc_Sob_VAC;
    ui::TEdit* Tasa_Merc_Jub_Dol;
    ui::TEdit* Tasa_Merc_Inv_Dol;
    ui::TEdit* Tasa_Merc_Sob_Dol;
    ui::TEdit* Tasa_Merc_Jub_PEN;
    ui::TEdit* Tasa_Merc_Inv_PEN;
    ui::TEdit* Tasa_Merc_Sob_PEN;
    ui::TEdit* CE_GastosSep;
    ui::TEdit* CE_LimiteHijo_1;
    ui::TEdit* CE_Tas_Aj;
    QPushButton* BB_Consultar;
    QPushButton* BB_Insert;
    QPushButton* Btn_Editar;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void BB_ConsultarClick();
    // A month or year typed anew: nothing read for another month stays.
    void OlvidaMesMostrado();
    void BB_InsertClick();
    void Btn_EditarClick();
    void BB_GrabarClick();
    void SB_SalirClick();

    // The edit's caption on the form ("Invalidez En USD", "Tasa de Ajuste"),
    // as a refusal names it.
    std::string NombreCampo(const ui::TEdit* edit) const;

private:
    // The twelve value edits, rates first (column by column), then the single values.
    std::vector<ui::TEdit*> valores() const;
    void ValoresEditables(bool editables);
    // The latest period into the period edits.
    void MuestraUltimoPeriodo();
    // The values of the period in the period edits, all twelve edits emptied first.
    void Consulta();
    // Writes the month (new or corrected) in one transaction, each value as
    // given for its edit; true when committed.
    // False when nothing was stored; `rechazados` then names each field whose
    // value the server's rules refused ("<label> <problem>.").
    bool Graba(const std::map<const ui::TEdit*, std::string>& valor, std::vector<std::string>& rechazados);
    // The twelve values as the last read showed them.
    void MuestraLeidos();
    std::vector<std::string> leidos_;
};

extern TF_SETUP_RES_Param* F_SETUP_RES_Param;
