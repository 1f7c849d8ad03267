// Consumer price index ("IPC"): one value per month, shown a year at a time,
// with "Insertar" for the first month without a value, "Editar", the Excel
// download and the printed listing of the year.
#pragma once

#include <string>
#include <vector>

#include "SerieAnual.h"
#include "report/Report.h"

// What the screen hands to its dialogs, and the rows of its listing.
namespace SETUP_IPC {

// The month being inserted or edited.
extern int Mes;
extern int Anno;
// Its grid label and, when edited, its current value as shown.
extern std::string MesInserta;
extern std::string ValorEdita;

// A printed row: month label, value, year.
struct TDatoIPC {
    std::string Mes;
    std::string Valor;
    std::string Anno;
};
// The months of the printed year that have a value, January first.
extern std::vector<TDatoIPC> Datos_IPC;
extern int TotalIPC;

extern const TSerieAnual Serie;

}  // namespace SETUP_IPC

class TF_Setup_IPC : public TF_SerieAnual {
    Q_OBJECT

public:
    explicit TF_Setup_IPC(QWidget* parent = nullptr);

    ui::TStringGrid* SG_Ipc;
    QPushButton* BB_Imprimir;
    report::Report frxReport1;
    report::UserDataSet frxUserDataSet1;  // "MESIPC", "VALORIPC", "ANOIPC" of each printed row
    report::UserDataSet frxCabecera;      // the page header's "ANOIPC"

    void SG_IpcMouseUp();
    void BB_ImprimirClick();
    int ActualizarReporte();
    void frxUserDataSet1GetValue(const std::string& VarName, std::string& Value);

private:
    std::string annoListado_;
};

extern TF_Setup_IPC* F_Setup_IPC;
