/*
 * Keeps the name and kind of a number field as dynamic properties on its edit and judges typed
 * text against that kind. DeclaraNumero writes the properties, CampoNumero rebuilds the
 * declaration from them, and LeeCampo passes the edit's text with its kind to LeeNumeroTipo, which
 * separates blanks, texts that are no number and numbers outside the kind. One test, motivoValor,
 * serves typed values, hints and stored values alike, so they cannot disagree. Nothing is held
 * outside the edits: a field must be declared before LeeCampo reads it.
 */
#include "CampoNumero.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>
#include <stdexcept>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "rtl/SysUtils.h"
#include "ui/Controls.h"

namespace {

// Where a declaration is kept on its edit.
constexpr const char* kNombre = "zoziz.numero.nombre";
constexpr const char* kDecimales = "zoziz.numero.decimales";
constexpr const char* kMinimo = "zoziz.numero.minimo";
constexpr const char* kMaximo = "zoziz.numero.maximo";
constexpr const char* kNegativo = "zoziz.numero.negativo";
constexpr const char* kVacio = "zoziz.numero.vacio";

// The decimals `valor` really has: those of its shortest exact text.
int decimalesDe(double valor)
{
    const std::string texto = TextoExacto(valor);
    // No point means a whole value, 0 decimals. For "99.99" the point is at index 2 of 5
    // characters: 5 - 2 - 1 = 2.
    const auto punto = texto.find('.');
    return punto == std::string::npos ? 0 : static_cast<int>(texto.size() - punto - 1);
}

// The value as the bounds of a message write it: "0", "120", "99.99", "9,999,999.99".
std::string textoLimite(double valor, int decimales)
{
    // The smaller count wins: in a field of 2 decimals a bound of 120 is written with none and
    // 99.99 with both. A negative count is taken as 0.
    const int mostrados = std::min(decimalesDe(valor), std::max(decimales, 0));
    return DespliegueFloat(TextoExacto(valor), mostrados);
}

// Why `valor`, written with `decimales` decimals, is not of `tipo` ("" when it is).
std::string motivoValor(double valor, int decimales, const TTipoNumero& tipo)
{
    // The first reason that applies is the one given. The value alone is not enough here:
    // "1.0000000000000001" rounds to exactly 1 as a double and equals its floor, and only its 16
    // written decimals show that it was not whole.
    if (tipo.EsEntero() && (valor != std::floor(valor) || decimales > 0)) return "debe ser un numero entero";
    // Tested before the range, so that -3 in a field from 0 to 120 is refused for its sign and not
    // with the bounds.
    if (valor < 0 && !tipo.Negativo) return "no puede ser negativo";
    if (!tipo.EsEntero() && decimales > tipo.Decimales)
        return "admite a lo mas " + std::to_string(tipo.Decimales) + " decimales";
    if (valor < tipo.Minimo || valor > tipo.Maximo)
        return "debe estar entre " + textoLimite(tipo.Minimo, tipo.Decimales) + " y " +
               textoLimite(tipo.Maximo, tipo.Decimales);
    return {};
}

// The text as a number, with the decimals it is written with; none for a
// text that is no number, and for an exponent ("1e3"), which no one types
// into a field.
std::optional<std::pair<double, int>> numeroEscrito(const std::string& texto)
{
    if (texto.find_first_of("eE") != std::string::npos) return std::nullopt;
    const std::optional<double> valor = LeeNumero(texto);
    const std::optional<int> decimales = DecimalesEscritos(texto);
    if (!valor || !decimales) return std::nullopt;
    return std::pair{*valor, *decimales};
}

bool admite(const std::string& texto, const TTipoNumero& tipo)
{
    const auto numero = numeroEscrito(texto);
    return numero && motivoValor(numero->first, numero->second, tipo).empty();
}

}  // namespace

TTipoNumero TTipoNumero::Entero(double minimo, double maximo)
{
    TTipoNumero tipo;
    tipo.Decimales = 0;
    tipo.Negativo = minimo < 0;
    tipo.Minimo = minimo;
    tipo.Maximo = maximo;
    return tipo;
}

TTipoNumero TTipoNumero::Decimal(int decimales, double minimo, double maximo)
{
    // Starting from Entero keeps one rule for the sign. With `decimales` 0 the result is a whole
    // kind, since EsEntero looks at Decimales alone.
    TTipoNumero tipo = Entero(minimo, maximo);
    tipo.Decimales = decimales;
    return tipo;
}

TTipoNumero TTipoNumero::Opcional() const
{
    // Works on a copy, so a kind shared by several fields stays mandatory for the others.
    TTipoNumero tipo = *this;
    tipo.PuedeVacio = true;
    return tipo;
}

TLecturaNumero LeeNumeroTipo(const std::string& texto, const TTipoNumero& tipo)
{
    TLecturaNumero lectura;
    // Blanks are settled before any parsing. In an optional field the reading is accepted yet has
    // no Valor, so a caller must check Valor itself before using it.
    if (rtl::Trim(texto).empty()) {
        if (!tipo.PuedeVacio) lectura.Motivo = "no fue ingresado";
        return lectura;
    }
    const auto numero = numeroEscrito(texto);
    if (!numero) {
        // A lone comma before three digits: only the readings this field takes.
        if (const std::optional<TLecturasComa> lecturas = LecturasComaSola(texto)) {
            // Each reading is tried against the kind: for "3,815" a whole field up to 9999 takes
            // 3815 but not 3.815. When neither fits, the hint is built without regard to the kind.
            const bool miles = admite(lecturas->Miles, tipo);
            const bool decimal = admite(lecturas->Decimal, tipo);
            lectura.Sugerencia = miles || decimal ? ComoEscribirNumero(texto, miles, decimal) : ComoEscribirNumero(texto);
        }
        lectura.Motivo = "no corresponde a un numero";
        return lectura;
    }
    const double valor = numero->first == 0 ? 0.0 : numero->first;  // never "-0"
    // Set before the judgement, so a refused number is still recorded; TextoRechazos chooses its
    // heading by it.
    lectura.Leido = valor;
    lectura.Motivo = motivoValor(valor, numero->second, tipo);
    if (lectura.Motivo.empty()) lectura.Valor = valor;
    return lectura;
}

std::string TextoNumero(double valor)
{
    return TextoExacto(valor);
}

void DeclaraNumero(ui::TEdit* edit, const std::string& nombre, const TTipoNumero& tipo)
{
    edit->OnKeyPress = tipo.EsEntero() ? FiltraTeclaEntero : FiltraTeclaDecimal;
    // The range check judges a long text whole: no key is dropped for length.
    edit->TakeAnyLength();
    // CampoNumero reads these properties back one by one: a member added to TTipoNumero must be
    // written here and read there, or it comes back with its default.
    edit->setProperty(kNombre, QString::fromStdString(nombre));
    edit->setProperty(kDecimales, tipo.Decimales);
    edit->setProperty(kMinimo, tipo.Minimo);
    edit->setProperty(kMaximo, tipo.Maximo);
    edit->setProperty(kNegativo, tipo.Negativo);
    edit->setProperty(kVacio, tipo.PuedeVacio);
}

std::optional<TCampoNumero> CampoNumero(const QObject* control)
{
    if (!control) return std::nullopt;
    const QVariant nombre = control->property(kNombre);
    // The name property marks a declared field. Even an empty name is a valid QVariant, so only a
    // control without the property answers none.
    if (!nombre.isValid()) return std::nullopt;
    TCampoNumero campo;
    campo.Nombre = nombre.toString().toStdString();
    campo.Tipo.Decimales = control->property(kDecimales).toInt();
    campo.Tipo.Minimo = control->property(kMinimo).toDouble();
    campo.Tipo.Maximo = control->property(kMaximo).toDouble();
    campo.Tipo.Negativo = control->property(kNegativo).toBool();
    campo.Tipo.PuedeVacio = control->property(kVacio).toBool();
    return campo;
}

std::vector<ui::TEdit*> CamposNumero(const QWidget* raiz)
{
    std::vector<ui::TEdit*> campos;
    // findChildren searches recursively, so edits nested in inner containers are found too.
    for (ui::TEdit* edit : raiz->findChildren<ui::TEdit*>())
        if (CampoNumero(edit)) campos.push_back(edit);
    return campos;
}

TLecturaNumero LeeCampo(const ui::TEdit* edit)
{
    const std::optional<TCampoNumero> campo = CampoNumero(edit);
    // Without a kind there is nothing to judge by, so an undeclared edit raises instead of passing
    // as a refusal; LecturasRechazadas lets the exception through.
    if (!campo) throw std::logic_error("campo sin tipo de numero: " + edit->objectName().toStdString());
    return LeeNumeroTipo(edit->text().toStdString(), campo->Tipo);
}

std::string RechazoCampo(const ui::TEdit* edit, const TLecturaNumero& lectura)
{
    const std::optional<TCampoNumero> campo = CampoNumero(edit);
    // Wording a message needs no kind, so an undeclared edit is named by its object name here.
    return (campo ? campo->Nombre : edit->objectName().toStdString()) + " " + lectura.Motivo + "." + lectura.Sugerencia;
}

std::string TextoGuardado(const ui::TEdit* edit, const std::string& guardado, const std::string& mostrado)
{
    const std::optional<TCampoNumero> campo = CampoNumero(edit);
    return campo ? TextoGuardado(campo->Tipo, guardado, mostrado) : mostrado;
}

std::string TextoGuardado(const TTipoNumero& tipo, const std::string& guardado, const std::string& mostrado)
{
    const std::string texto = rtl::Trim(guardado);
    if (texto.empty()) return mostrado;
    // In a whole field 18.5 fails the test and is returned as stored; in a field of 2 decimals
    // 4.125 passes, because its decimals are given as 0, and the display is kept.
    const std::optional<double> guardadoLeido = LeeNumero(texto);
    // Decimals beyond the kind's do not count (0): they go back as read.
    if (guardadoLeido && motivoValor(*guardadoLeido, 0, tipo).empty()) return mostrado;
    return texto;
}

std::vector<std::pair<const ui::TEdit*, TLecturaNumero>> LecturasRechazadas(const std::vector<ui::TEdit*>& campos)
{
    std::vector<std::pair<const ui::TEdit*, TLecturaNumero>> rechazados;
    // The condition is the reading's Acepta(), so a blank optional field is not listed.
    for (const ui::TEdit* edit : campos)
        if (TLecturaNumero lectura = LeeCampo(edit); !lectura) rechazados.emplace_back(edit, std::move(lectura));
    return rechazados;
}

std::string TextoRechazos(const std::vector<TCampoRechazado>& rechazados, const std::string& noEsNumero,
                          const std::string& noEsValido, const std::string& prefijo)
{
    // One value with a Leido is enough to change the heading. For an empty list none_of is true
    // and the result is `noEsNumero` alone.
    const bool ningunNumero = std::none_of(rechazados.begin(), rechazados.end(),
                                           [](const TCampoRechazado& r) { return r.Lectura.Leido.has_value(); });
    std::string texto = ningunNumero ? noEsNumero : noEsValido;
    for (const TCampoRechazado& r : rechazados)
        texto.append(prefijo).append(r.Nombre).append(" ").append(r.Lectura.Motivo).append(".").append(
            r.Lectura.Sugerencia);
    return texto;
}

std::string TextoRechazos(const std::vector<std::pair<const ui::TEdit*, TLecturaNumero>>& rechazados,
                          const std::string& noEsNumero, const std::string& noEsValido, const std::string& prefijo)
{
    std::vector<TCampoRechazado> campos;
    for (const auto& [edit, lectura] : rechazados) {
        const std::optional<TCampoNumero> campo = CampoNumero(edit);
        // The edits are consulted for their names, so they must still exist when the text is
        // built.
        campos.push_back({campo ? campo->Nombre : edit->objectName().toStdString(), lectura});
    }
    return TextoRechazos(campos, noEsNumero, noEsValido, prefijo);
}
