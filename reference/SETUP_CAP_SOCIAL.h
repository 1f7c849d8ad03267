// Capital stock ("Cap.Social") and equity ("Patrimonio"): two values per
// month, shown a year at a time, with "Insertar" for the first month without
// values, "Editar" and the Excel download. Twin of the price-index screen.
#pragma once

#include <string>

#include "SerieAnual.h"

// What the screen hands to its dialogs.
namespace SETUP_CAP_SOCIAL {

// The month being inserted or edited.
extern int Mes;
extern int Anno;
// Its grid label and, when edited, its current capital stock and equity as shown.
extern std::string MesInserta1;
extern std::string ValorEdita1;
extern std::string ValorEdita2;

extern const TSerieAnual Serie;

}  // namespace SETUP_CAP_SOCIAL

class TF_Setup_CAP_SOCIAL : public TF_SerieAnual {
    Q_OBJECT

public:
    explicit TF_Setup_CAP_SOCIAL(QWidget* parent = nullptr);

    ui::TStringGrid* SG_CapSocial;

    void SG_CapSocialMouseUp();
};

extern TF_Setup_CAP_SOCIAL* F_Setup_CAP_SOCIAL;
