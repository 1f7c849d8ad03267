// The kind of a number field, declared once where its screen builds it, and
// the one reading of what was typed in it.
//
//     DeclaraNumero(CE_LimiteHijo_1, "Limite Edad Hijos", TTipoNumero::Entero(0, 120));
//     const TLecturaNumero edad = LeeCampo(CE_LimiteHijo_1);
//     if (!edad) return refusal("Limite Edad Hijos " + edad.Motivo);
//     ... every later step uses *edad.Valor, never the text again ...
//
// "12", "12.0" and "12,0" are the whole number 12. A fraction in a whole
// field, a minus in a field that cannot be negative, more decimals than the
// field stores or a value out of its range is refused with a reason the
// screen puts after the field's name.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QObject;
class QWidget;

namespace ui {
class TEdit;
}

struct TTipoNumero {
    int Decimales = 0;        // the decimals the field stores; 0 for a whole number
    bool Negativo = false;    // may be below zero
    double Minimo = 0;        // the range, both ends included
    double Maximo = 0;
    bool PuedeVacio = false;  // a blank text is no value, and no refusal either

    // A whole number from `minimo` to `maximo` (negative only when minimo < 0).
    static TTipoNumero Entero(double minimo, double maximo);
    // A decimal of at most `decimales` decimals from `minimo` to `maximo`.
    static TTipoNumero Decimal(int decimales, double minimo, double maximo);
    // The same kind, a blank text allowed.
    TTipoNumero Opcional() const;

    bool EsEntero() const { return Decimales == 0; }
};

// What a typed text is as a value of a kind: the value, or why it is none.
struct TLecturaNumero {
    std::optional<double> Valor;  // empty for a blank text a field may leave blank, and for a refusal
    std::optional<double> Leido;  // the number the text is, also when the kind refuses it; empty for no number
    std::string Motivo;           // "" when taken; else a reason that follows the field's name
    std::string Sugerencia;       // for a lone comma before three digits: ` Escriba "3815" o ...`

    bool Acepta() const { return Motivo.empty(); }
    explicit operator bool() const { return Acepta(); }
};

// Reads `texto` as every typed number is read (LeeNumero), then holds
// it to `tipo`. An exponent ("1e3") is no number here: no one types one.
// Decimals are counted as written ("1.0000000000000001" has 16), and
// "-99999" is the number it is. The reasons, in the words of the screens:
//   "no corresponde a un numero" (with, in Sugerencia, how to write a lone
//   comma before three digits in the readings the field takes),
//   "debe ser un numero entero", "no puede ser negativo",
//   "admite a lo mas 2 decimales", "debe estar entre 0 y 120", "no fue ingresado".
TLecturaNumero LeeNumeroTipo(const std::string& texto, const TTipoNumero& tipo);

// The value as the field shows, confirms and sends it: the whole number in
// plain digits ("12"), a decimal in the shortest form that reads back the
// same ("2.5", "0.000001").
std::string TextoNumero(double valor);

// A number field: its name in messages and its kind.
struct TCampoNumero {
    std::string Nombre;
    TTipoNumero Tipo;
};

// Declares `edit` a number field: sets the key filter of its kind, lifts
// any maximum length for good (a text beyond the range is refused by the
// range check, never cut) and records name and kind on the edit, where
// LeeCampo and CamposNumero find them. Declaring again replaces the
// declaration.
void DeclaraNumero(ui::TEdit* edit, const std::string& nombre, const TTipoNumero& tipo);
// The declaration of a control; none when it is no declared number field.
std::optional<TCampoNumero> CampoNumero(const QObject* control);
// Every declared number field under `raiz`, in creation order.
std::vector<ui::TEdit*> CamposNumero(const QWidget* raiz);
// The one reading of a declared field's text.
TLecturaNumero LeeCampo(const ui::TEdit* edit);
// "<name> <reason>.<hint>": the field named, for the screens whose messages name it so.
std::string RechazoCampo(const ui::TEdit* edit, const TLecturaNumero& lectura);

// The text a declared field shows for the value the server holds for it
// (`guardado`, a cell of an answer), given the screen's display of it
// (`mostrado`, e.g. "19" or "4.13"): the display when the field's kind
// takes the stored value, or the cell is blank; otherwise the value as
// stored ("18.5" in a whole field, "-3" in one that cannot be negative, a
// text that is no number), never rounded to the kind, so that the refusal
// naming the field names what the user sees. More decimals than the field
// stores are no reason: an untouched value goes back exactly as it was read.
std::string TextoGuardado(const ui::TEdit* edit, const std::string& guardado, const std::string& mostrado);
// The same for a grid cell whose column holds values of kind `tipo`.
std::string TextoGuardado(const TTipoNumero& tipo, const std::string& guardado, const std::string& mostrado);

// Every field of `campos` whose text its kind refuses, in order, with its
// reading: a save names them all at once, not one per attempt.
std::vector<std::pair<const ui::TEdit*, TLecturaNumero>> LecturasRechazadas(const std::vector<ui::TEdit*>& campos);

// A value a save refuses, named as its screen names it.
struct TCampoRechazado {
    std::string Nombre;
    TLecturaNumero Lectura;
};

// The refusal of a save that names every refused value at once, each with
// its own reason: `noEsNumero` heads it when none of them is a number at
// all (or was given), `noEsValido` otherwise, so that a heading never calls
// a value out of range or with too many decimals "no number"; then a line
// each: `prefijo` and "<name> <reason>.<hint>".
std::string TextoRechazos(const std::vector<TCampoRechazado>& rechazados, const std::string& noEsNumero,
                          const std::string& noEsValido, const std::string& prefijo = "\rCampo: ");
// The same for declared fields, as LecturasRechazadas answers them.
std::string TextoRechazos(const std::vector<std::pair<const ui::TEdit*, TLecturaNumero>>& rechazados,
                          const std::string& noEsNumero, const std::string& noEsValido,
                          const std::string& prefijo = "\rCampo: ");
