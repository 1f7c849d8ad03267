#include "COT_Utiles.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "datasnap/Connection.h"
#include "datasnap/JsonText.h"
#include "rtl/SysUtils.h"

TUser_Result User_Record1;

namespace {

constexpr int kClearRows = 51;     // rows 0..50
constexpr int kClearColumns = 81;  // columns 0..80
// Answers nest one level (an object of texts, a row is a flat array); deeper
// texts are refused by the parser itself, before anything walks them.
constexpr std::size_t kMaxDepth = 8;

TServerMethods1Client& proxy()
{
    if (!V_ServerMethods1Client) throw datasnap::DataSnapError("No hay conexión con el servidor.");
    return *V_ServerMethods1Client;
}

void appendKey(std::string& out, const char* key)
{
    out += '"';
    out += key;
    out += "\":";
}

// {"<nameKey>":"name","Parametros":[151 names],"Valor_Parametros":[151 values]
// without the closing brace.
std::string requestBase(const char* nameKey, const std::string& name, const T_Param_Query_Cliente& Params)
{
    std::size_t size = name.size() + 80;
    for (const auto& pair : Params) size += pair[0].size() + pair[1].size() + 6;
    std::string out;
    out.reserve(size);
    out += '{';
    appendKey(out, nameKey);
    datasnap::appendJsonString(out, name);
    for (int column : {0, 1}) {
        out += ',';
        appendKey(out, column == 0 ? "Parametros" : "Valor_Parametros");
        out += '[';
        for (std::size_t i = 0; i < Params.size(); ++i) {
            if (i > 0) out += ',';
            datasnap::appendJsonString(out, Params[i][static_cast<std::size_t>(column)]);
        }
        out += ']';
    }
    // Escaping leaves every byte above 0x7F as it was: the texts were valid
    // UTF-8 exactly when the request is.
    if (!simdjson::validate_utf8(out.data(), out.size()))
        throw EQueryError("La sentencia " + name + " lleva un texto que no es UTF-8 válido.");
    return out;
}

// A parser that refuses nesting deeper than kMaxDepth.
simdjson::dom::parser shallowParser(std::size_t capacity)
{
    simdjson::dom::parser parser;
    if (parser.allocate(capacity, kMaxDepth) != simdjson::SUCCESS) throw std::bad_alloc();
    return parser;
}

// The parsers are kept between answers so that their buffers are reused: one
// for the answer, one for the row texts inside it.
simdjson::dom::parser& answerParser()
{
    thread_local simdjson::dom::parser parser = shallowParser(1 << 16);
    return parser;
}

simdjson::dom::parser& rowParser()
{
    thread_local simdjson::dom::parser parser = shallowParser(1 << 14);
    return parser;
}

// Parsed where it stands when the text leaves room for the parser's padding
// after it (as the request layer's answers do).
simdjson::dom::element parseAnswer(const std::string& text, const char* what)
{
    simdjson::dom::element root;
    const auto error = answerParser().parse(text).get(root);
    if (error == simdjson::DEPTH_ERROR) throw EQueryError(std::string(what) + " anida demasiados niveles");
    if (error) throw EQueryError(std::string(what) + " no es JSON válido");
    return root;
}

int wholeNumber(simdjson::dom::element value, const char* key)
{
    int number = 0;
    std::string_view text;
    if (!value.get_string().get(text) && rtl::TryStrToInt(std::string(text), number)) return number;
    int64_t n = 0;
    if (value.is_int64() && !value.get_int64().get(n) && n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    throw EQueryError(std::string("\"") + key + "\" no es un número entero");
}

// The text of a value: a string's content, a number as written, empty for
// null. Values nest at most kMaxDepth levels, so writing one out is bounded.
std::string cellText(simdjson::dom::element value)
{
    std::string_view text;
    if (!value.get_string().get(text)) return std::string(text);
    if (value.is_null()) return {};
    return simdjson::minify(value);
}

// "0", "1", ... "200": the row a key names, or -1.
int rowIndex(std::string_view key)
{
    if (key.empty() || key.size() > 3 || (key.size() > 1 && key[0] == '0')) return -1;
    int index = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index < T_ComboBox_line::Rows ? index : -1;
}

// The literal text of every value of a flat JSON array that the parser has
// already validated, in order: the parser keeps a number's value, not how it
// was written.
std::vector<std::string_view> literals(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t at = text.find('[') + 1;
    while (at < text.size()) {
        at = text.find_first_not_of(" \t\r\n,", at);
        if (at == std::string_view::npos || text[at] == ']') break;
        std::size_t end = at + 1;
        if (text[at] == '"') {
            while (text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            ++end;
        } else {
            end = text.find_first_of(" \t\r\n,]", at);
        }
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

// Reads the cells of one answer row (the text of a flat JSON array) into the
// matrix row; numbers keep their literal text, null is empty. Answers the
// count of values in the array, or -1 when the text is not such an array.
int readRow(std::string_view text, T_ComboBox_line::Row row, int fields)
{
    thread_local std::string buffer;
    buffer.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    buffer.assign(text);
    simdjson::dom::element root;
    if (rowParser().parse(buffer.data(), buffer.size(), false).get(root)) return -1;
    simdjson::dom::array array;
    if (root.get_array().get(array)) return -1;
    std::vector<std::string_view> written;  // filled at the first real number
    int count = 0;
    for (const simdjson::dom::element value : array) {
        if (count < fields) {
            std::string& cell = row[count];
            switch (value.type()) {
            case simdjson::dom::element_type::STRING: cell = value.get_string().value_unsafe(); break;
            case simdjson::dom::element_type::INT64: cell = std::to_string(value.get_int64().value_unsafe()); break;
            case simdjson::dom::element_type::UINT64: cell = std::to_string(value.get_uint64().value_unsafe()); break;
            case simdjson::dom::element_type::DOUBLE:
                if (written.empty()) written = literals(text);
                cell = written.at(static_cast<std::size_t>(count));
                break;
            case simdjson::dom::element_type::BOOL: cell = value.get_bool().value_unsafe() ? "true" : "false"; break;
            case simdjson::dom::element_type::NULL_VALUE: cell.clear(); break;
            default: return -1;  // arrays and objects are no cell values
            }
        } else if (value.is_array() || value.is_object()) {
            return -1;
        }
        ++count;
    }
    return count;
}

}  // namespace

std::string& T_ComboBox_line::Row::operator[](int column) const
{
    if (column < 0 || column >= Columns) throw std::out_of_range("columna fuera de la matriz de respuesta");
    if (touchedRows_ <= row_) touchedRows_ = row_ + 1;
    return cells_[column];
}

T_ComboBox_line::T_ComboBox_line() : cells_(new std::string[Rows * Columns]) {}

T_ComboBox_line::Row T_ComboBox_line::operator[](int row)
{
    if (row < 0 || row >= Rows) throw std::out_of_range("fila fuera de la matriz de respuesta");
    return Row(&cells_[static_cast<std::size_t>(row) * Columns], row, touchedRows_);
}

const std::string& T_ComboBox_line::at(int row, int column) const
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        throw std::out_of_range("celda fuera de la matriz de respuesta");
    return cells_[static_cast<std::size_t>(row) * Columns + column];
}

void T_ComboBox_line::clearWindow()
{
    // Only rows written since the last clearing can hold anything: a small
    // answer leaves a few rows to clear, not the whole window.
    const int rows = std::min(touchedRows_, kClearRows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kClearColumns; ++column)
            cells_[static_cast<std::size_t>(row) * Columns + column].clear();
    touchedRows_ = 0;
}

void Inicializa_Params(T_Param_Query_Cliente& Params)
{
    for (auto& pair : Params) {
        pair[0] = "nnn";
        pair[1] = "nnn";
    }
}

std::string QueryRequestJson(const std::string& Name_Qry, const T_Param_Query_Cliente& Params)
{
    std::string request = requestBase("Nombre_qry", Name_Qry, Params);
    request += '}';
    return request;
}

std::string WriteRequestJson(const char* nameKey, const std::string& name, const T_Param_Query_Cliente& Params,
                             int Ini, int fin, int N)
{
    std::string request = requestBase(nameKey, name, Params);
    const std::pair<const char*, int> counts[] = {{"Inicio", Ini}, {"Fin", fin}, {"N", N}};
    for (const auto& [key, value] : counts) {
        request += ',';
        appendKey(request, key);
        datasnap::appendJsonString(request, std::to_string(value));
    }
    request += '}';
    return request;
}

void Call_Query(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, T_ComboBox_line& Resultado_Qry)
{
    int columnas = 0;
    Call_QueryPagina(Name_Qry, Params, Resultado_Qry, columnas);
}

void Call_Insert(const std::string& Name_Ins, const T_Param_Query_Cliente& Params, int Ini, int fin, int N,
                 std::string& Result_Ins)
{
    Result_Ins = proxy().Insert_in(WriteRequestJson("Nombre_Insert", Name_Ins, Params, Ini, fin, N));
}

void Call_Update(const std::string& Name_Upd, const T_Param_Query_Cliente& Params, int Ini, int fin, int N,
                 std::string& Result_Upd)
{
    Result_Upd = proxy().Update_in(WriteRequestJson("Nombre_Update", Name_Upd, Params, Ini, fin, N));
}

void RollBack()
{
    proxy().Rollback_Transaction();
}

namespace {

// Fills the matrix from a list answer; answers its rows and columns.
std::pair<int, int> answerToMatrix(const std::string& Json_result, T_ComboBox_line& Arreglo_Combobox1)
{
    const simdjson::dom::element root = parseAnswer(Json_result, "la respuesta");
    simdjson::dom::object answer;
    if (root.get_object().get(answer)) throw EQueryError("la respuesta no es un objeto JSON");

    // One pass over the pairs; a repeated key counts with its last value.
    simdjson::dom::element limitValue, fieldsValue;
    bool hasLimit = false, hasFields = false;
    std::vector<simdjson::dom::element> rows(T_ComboBox_line::Rows);
    std::vector<bool> present(T_ComboBox_line::Rows, false);
    for (const auto [key, value] : answer) {
        if (key == "Limit") {
            limitValue = value;
            hasLimit = true;
        } else if (key == "Limit_Fields") {
            fieldsValue = value;
            hasFields = true;
        } else if (const int index = rowIndex(key); index >= 0) {
            rows[static_cast<std::size_t>(index)] = value;
            present[static_cast<std::size_t>(index)] = true;
        }
    }
    if (!hasLimit || !hasFields) throw EQueryError("faltan \"Limit\" o \"Limit_Fields\"");
    const int limit = wholeNumber(limitValue, "Limit");
    const int fields = wholeNumber(fieldsValue, "Limit_Fields");
    // "Limit" is the last row's index: -1 for none, at most 200.
    if (limit < -1 || limit >= T_ComboBox_line::Rows)
        throw EQueryError("\"Limit\" " + std::to_string(limit) + " no es el índice de una fila; se admiten de -1 a " +
                          std::to_string(T_ComboBox_line::Rows - 1));
    if (fields < 0 || fields > T_ComboBox_line::Columns)
        throw EQueryError("la respuesta trae " + std::to_string(fields) + " campos; se admiten hasta " +
                          std::to_string(T_ComboBox_line::Columns));

    for (int row = 0; row <= limit; ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (!present[index]) throw EQueryError("falta la fila " + std::to_string(row));
        std::string_view text;
        if (rows[index].get_string().get(text)) throw EQueryError("la fila " + std::to_string(row) + " no es un texto");
        const int count = readRow(text, Arreglo_Combobox1[row], fields);
        if (count < 0) throw EQueryError("la fila " + std::to_string(row) + " no es un arreglo JSON de valores");
        if (count < fields)
            throw EQueryError("la fila " + std::to_string(row) + " trae " + std::to_string(count) + " campos de " +
                              std::to_string(fields));
    }
    return {limit + 1, fields};
}

}  // namespace

void Json_to_Matrix_Combobox(const std::string& Json_result, T_ComboBox_line& Arreglo_Combobox1)
{
    answerToMatrix(Json_result, Arreglo_Combobox1);
}

int Call_QueryPagina(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, T_ComboBox_line& Resultado_Qry,
                     int& columnas)
{
    Resultado_Qry.clearWindow();
    columnas = 0;
    const std::string answer = proxy().querie_in(QueryRequestJson(Name_Qry, Params));
    if (answer == "vacio") return 0;
    try {
        const auto [filas, campos] = answerToMatrix(answer, Resultado_Qry);
        columnas = campos;
        return filas;
    } catch (const std::exception& e) {
        throw EQueryError("Respuesta no válida del servidor a " + Name_Qry + ": " + e.what() + ".");
    }
}

void JSON_Triplet_to_Record(const std::string& JSON_String, TUser_Result& User_Record)
{
    simdjson::dom::object answer;
    simdjson::dom::element flag, usuario, mensaje;
    try {
        if (parseAnswer(JSON_String, "la respuesta de ingreso").get_object().get(answer) ||
            answer["FlagRespuesta"].get(flag) || answer["UsuarioConectado"].get(usuario) ||
            answer["MensajeRespuesta"].get(mensaje))
            throw EQueryError("faltan sus datos");
    } catch (const EQueryError&) {
        throw EQueryError("Respuesta de ingreso no válida del servidor.");
    }
    User_Record.FlagRespuesta = cellText(flag);
    User_Record.UsuarioConectado = cellText(usuario);
    User_Record.MensajeRespuesta = cellText(mensaje);
}

bool TTransaccion::note(const std::string& answer)
{
    const bool exito = rtl::Trim(answer) == "Exito";
    if (!exito && ok_) rechazo_ = answer;
    if (!exito) {
        ok_ = false;
        rechazos_.push_back(answer);
    }
    return exito;
}

bool TTransaccion::Insert(const std::string& name, const T_Param_Query_Cliente& Params)
{
    Call_Insert(name, Params, 0, 2, 1, aux);
    return note(aux);
}

bool TTransaccion::Update(const std::string& name, const T_Param_Query_Cliente& Params)
{
    Call_Update(name, Params, 0, 2, 1, aux);
    return note(aux);
}

TResultadoTransaccion EjecutaTransaccion(const std::function<void(TTransaccion&)>& pasos)
{
    TResultadoTransaccion resultado;
    T_Param_Query_Cliente fillers;
    Inicializa_Params(fillers);
    try {
        Call_Update("Q_Update_inicia", fillers, 0, 2, 0, aux);
        if (rtl::Trim(aux) != "Exito") {
            resultado.rechazo = aux;
            resultado.rechazos = {aux};
        } else {
            TTransaccion transaccion;
            pasos(transaccion);
            resultado.rechazo = transaccion.rechazo();
            resultado.rechazos = transaccion.rechazos();
            if (transaccion.ok()) {
                Call_Update("Q_Update_Acepta", fillers, 0, 2, 2, aux);
                resultado.exito = rtl::Trim(aux) == "Exito";
                if (resultado.exito) return resultado;
                resultado.rechazo = aux;
                resultado.rechazos = {aux};
            }
        }
    } catch (const std::exception& e) {
        resultado.error = e.what();
    }
    try {
        RollBack();
    } catch (const std::exception&) {
        // The server drops an abandoned transaction on its own; the first
        // failure is the one worth reporting.
    }
    return resultado;
}
