// The values a statement accepts, declared in its header:
//
//     -- value: ID_TC integer              whole number (blanks around allowed)
//     -- value: DIA integer 1..31          ... within a range, both included
//     -- value: TC decimal >0 decimals:3   number with '.' as decimal mark,
//                                          above zero, at most 3 decimals;
//                                          "1.5E-6" as the client writes
//                                          tiny values is a number too
//     -- value: TASA decimal >0 <99.9 decimals:2
//     -- value: RENTAB decimal 0..999      from 0 to 999, both included;
//                                          also >=N, <=N, >N and <N alone
//                                          or together
//
// No decimal rule, ranged or not, accepts -99999: the number the screens
// send for a cell or edit that holds none.
//     -- value: FECHA_CREADO date          "dd/mm/yyyy", maybe " hh:mm:ss";
//                                          the day must exist
//     -- value: FECHA_INI date >=01/10/2013  ... and lie on or after that day
//                                          (also <=dd/mm/yyyy)
//     -- value: NOMBRE_SUCURSAL text 30    at most 30 characters
//
// A refused value is answered with the code word VALOR, and nothing runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zozsrv {

struct ValueRule {
    enum class Kind { Integer, Decimal, Date, Text };

    std::string parameter;
    Kind kind = Kind::Text;
    std::optional<long long> min, max;  // integer range, both included

    // A decimal's bound: the number, as written, and whether it is allowed.
    struct Bound {
        double value = 0;
        std::string text;
        bool included = false;
    };
    std::optional<Bound> low, high;  // decimal; date (value yyyymmdd)
    int decimals = -1;               // most decimals; -1: any
    std::size_t maxLength = 0;          // text, in characters
};

// Reads the text after "-- value:"; throws std::invalid_argument with a
// Spanish reason when it is not a rule.
ValueRule parseValueRule(std::string_view text);

// Empty when `value` follows the rule, else why not ("debe ser un número
// entero", ...), never repeating the value.
std::string valueProblem(const ValueRule& rule, std::string_view value);

}  // namespace zozsrv
