// The request argument of querie_in / Insert_in / Update_in:
//
//     {"Nombre_qry": name, "Parametros": [151 names], "Valor_Parametros": [151 values], ...}
//
// (or "Nombre_Insert" / "Nombre_Update"). It is read in one pass without
// building a document: a request carries some 300 short texts per call.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zozsrv {

struct RequestValue {
    std::string text;  // numbers and Booleans as their JSON text
    bool null = false;
};

struct StatementRequest {
    enum NameKey { Query, Insert, Update };
    // The texts under "Nombre_qry", "Nombre_Insert", "Nombre_Update".
    std::array<std::optional<std::string>, 3> names;
    std::vector<std::string> parameterNames;
    std::vector<RequestValue> parameterValues;

    // The statement name: under `preferred`, else under one of the others.
    const std::string* statementName(NameKey preferred) const;
    // The value of the first pair named `name` (compared without regard to
    // case), or null. "nnn" pairs are fillers; a name without a value counts
    // as missing.
    const RequestValue* find(std::string_view name) const;
};

// Throws Refusal: ANIDAMIENTO when `json` nests too deep, PARAMETROS when a
// list holds more than maxParameterPairs entries, JSON when it is not an
// object, the two lists are not lists, or a list holds something other than
// plain values.
StatementRequest readStatementRequest(std::string_view json);

}  // namespace zozsrv
