// What is typed in the profile screens, without widgets beyond the grid
// watched: the one reading of a value shown for editing, the cells typed in,
// and the bracket count and limit rules.
#include "PantallaPerfiles.h"

#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>

#include "COT_GENERALES.h"
#include "rtl/SysUtils.h"

namespace perfiles {

TValorLeido LeeValor(const std::string& mostrado, const std::string& desplegado, const std::string& servidor,
                     const TTipoNumero& tipo)
{
    // A cell typed in has no display to compare with: what it shows, even
    // emptied, is what is read.
    if (!desplegado.empty() && mostrado == desplegado)
        if (const std::optional<double> valor = LeeNumero(servidor)) {
            TValorLeido leido;
            leido.Lectura.Valor = *valor;
            leido.Lectura.Leido = *valor;
            leido.Envio = servidor;
            return leido;
        }
    TValorLeido leido{LeeNumeroTipo(mostrado, tipo), {}};
    if (leido.Lectura.Valor) leido.Envio = TextoNumero(*leido.Lectura.Valor);
    return leido;
}

namespace {

// Watches the editors a grid opens: a key typed in one marks its cell.
class VigiaEditores : public QObject {
public:
    VigiaEditores(ui::TStringGrid* grid, TCeldas& celdas) : QObject(grid), grid_(grid), celdas_(celdas) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished) return false;
        auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
        if (editor == nullptr || editor->property("zoziz_vigilado").toBool()) return false;
        editor->setProperty("zoziz_vigilado", true);
        connect(editor, &QLineEdit::textEdited, this,
                [this] { celdas_.insert({grid_->currentColumn(), grid_->currentRow()}); });
        return false;
    }

private:
    ui::TStringGrid* grid_;
    TCeldas& celdas_;
};

}  // namespace

void SigueTecleo(ui::TStringGrid* grid, TCeldas& celdas)
{
    grid->viewport()->installEventFilter(new VigiaEditores(grid, celdas));
}

std::vector<std::string> LimitesNuevos(const std::vector<std::string>& limites, int anterior, int nueva)
{
    std::vector<std::string> nuevos;
    std::string previo = anterior >= 2 && anterior - 2 < static_cast<int>(limites.size()) ? limites[anterior - 2] : "";
    for (int r = anterior; r <= nueva - 1; ++r) {
        double valor = 0;
        if (r != 1) {
            // A limit shown or typed, read as the limit check reads it.
            const std::optional<double> leido = LeeNumeroTipo(previo, TipoLimite).Leido;
            if (!leido) throw rtl::EConvertError("'" + previo + "' no es un número válido");
            valor = *leido;
        }
        previo = rtl::FormatFloat("#,##0.00", valor + 1000);
        nuevos.push_back(previo);
    }
    return nuevos;
}

std::string RevisaLimites(const std::vector<TLimiteTramo>& limites)
{
    // Every limit at fault is named at once, each with why; a limit is held
    // to the nearest one above it that passed.
    std::string rechazo;
    double anterior = 0;
    int filaAnterior = 0;
    for (std::size_t k = 0; k < limites.size(); ++k) {
        const std::string& mostrado = limites[k].Mostrado;
        const TLecturaNumero& lectura = limites[k].Leido.Lectura;
        const std::optional<double> numero = lectura.Valor ? lectura.Valor : lectura.Leido;
        std::string motivo;
        if (rtl::Trim(mostrado).empty() && !lectura.Valor)
            motivo = "falta el límite.";
        else if (!numero)
            motivo = "\"" + mostrado + "\" no es un número." + lectura.Sugerencia;
        else if (*numero <= 0)
            motivo = "el límite debe ser mayor que cero.";
        else if (!lectura)
            motivo = lectura.Motivo + ".";
        else if (filaAnterior > 0 && *numero <= anterior)
            motivo = "el límite debe ser mayor que el de la fila " + std::to_string(filaAnterior) + ".";
        if (!motivo.empty())
            rechazo += "\rFila " + std::to_string(k + 1) + ", columna Límite Superior (S/.): " + motivo;
        if (motivo.empty()) {
            anterior = *numero;
            filaAnterior = static_cast<int>(k + 1);
        }
    }
    return rechazo.empty() ? std::string() : "Tramos inválidos. Revise." + rechazo;
}

bool LimitesValidos(const std::vector<std::string>& limites)
{
    std::vector<TLimiteTramo> leidos;
    for (const std::string& limite : limites) leidos.push_back({limite, LeeValor(limite, {}, {}, TipoLimite)});
    return RevisaLimites(leidos).empty();
}

}  // namespace perfiles
