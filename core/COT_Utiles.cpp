#include "COT_Utiles.h"

#include <nlohmann/json.hpp>

#include "COT_GENERALES.h"
#include "COT_Login.h"
#include "rtl/SysUtils.h"

TUser_Result User_Record1;

namespace {

constexpr int kClearRows = 51;     // rows 0..50
constexpr int kClearColumns = 81;  // columns 0..80

TServerMethods1Client& proxy()
{
    if (!V_ServerMethods1Client) throw datasnap::DataSnapError("No hay conexión con el servidor.");
    return *V_ServerMethods1Client;
}

// Reads the cells of one answer row (the text of a flat JSON array) into
// the matrix row; numbers keep their literal text, null is empty.
class RowReader : public nlohmann::json_sax<nlohmann::json> {
public:
    RowReader(T_ComboBox_line::Row row, int fields) : row_(row), fields_(fields) {}
    int count() const { return count_; }

    bool null() override { return add(std::string()); }
    bool boolean(bool value) override { return add(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return add(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return add(text); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return false; }
    bool key(string_t&) override { return false; }
    bool end_object() override { return false; }
    bool start_array(std::size_t) override { return ++depth_ == 1; }
    bool end_array() override { --depth_; return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool add(std::string value)
    {
        if (depth_ != 1) return false;
        if (count_ < fields_) row_[count_] = std::move(value);
        ++count_;
        return true;
    }

    T_ComboBox_line::Row row_;
    int fields_;
    int count_ = 0;
    int depth_ = 0;
};

int wholeNumber(const nlohmann::json& value, const char* key)
{
    int number = 0;
    if (value.is_string() && rtl::TryStrToInt(value.get<std::string>(), number)) return number;
    if (value.is_number_integer()) {
        const long long n = value.get<long long>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
    }
    throw EQueryError(std::string("\"") + key + "\" no es un número entero");
}

std::string cellText(const nlohmann::json& value)
{
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

nlohmann::ordered_json requestBase(const char* nameKey, const std::string& name, const T_Param_Query_Cliente& Params)
{
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& pair : Params) {
        names.push_back(pair[0]);
        values.push_back(pair[1]);
    }
    nlohmann::ordered_json request;
    request[nameKey] = name;
    request["Parametros"] = std::move(names);
    request["Valor_Parametros"] = std::move(values);
    return request;
}

}  // namespace

std::string& T_ComboBox_line::Row::operator[](int column) const
{
    if (column < 0 || column >= Columns) throw std::out_of_range("columna fuera de la matriz de respuesta");
    return cells_[column];
}

T_ComboBox_line::T_ComboBox_line() : cells_(new std::string[Rows * Columns]) {}

T_ComboBox_line::Row T_ComboBox_line::operator[](int row)
{
    if (row < 0 || row >= Rows) throw std::out_of_range("fila fuera de la matriz de respuesta");
    return Row(&cells_[static_cast<std::size_t>(row) * Columns]);
}

const std::string& T_ComboBox_line::at(int row, int column) const
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        throw std::out_of_range("celda fuera de la matriz de respuesta");
    return cells_[static_cast<std::size_t>(row) * Columns + column];
}

void T_ComboBox_line::clearWindow()
{
    for (int row = 0; row < kClearRows; ++row)
        for (int column = 0; column < kClearColumns; ++column)
            cells_[static_cast<std::size_t>(row) * Columns + column].clear();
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
    return requestBase("Nombre_qry", Name_Qry, Params).dump();
}

std::string WriteRequestJson(const char* nameKey, const std::string& name, const T_Param_Query_Cliente& Params,
                             int Ini, int fin, int N)
{
    nlohmann::ordered_json request = requestBase(nameKey, name, Params);
    request["Inicio"] = std::to_string(Ini);
    request["Fin"] = std::to_string(fin);
    request["N"] = std::to_string(N);
    return request.dump();
}

void Call_Query(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, T_ComboBox_line& Resultado_Qry)
{
    Resultado_Qry.clearWindow();
    const std::string answer = proxy().querie_in(QueryRequestJson(Name_Qry, Params));
    if (answer == "vacio") return;
    try {
        Json_to_Matrix_Combobox(answer, Resultado_Qry);
    } catch (const std::exception& e) {
        throw EQueryError("Respuesta no válida del servidor a " + Name_Qry + ": " + e.what() + ".");
    }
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

void Json_to_Matrix_Combobox(const std::string& Json_result, T_ComboBox_line& Arreglo_Combobox1)
{
    const nlohmann::json answer = nlohmann::json::parse(Json_result, nullptr, false);
    if (!answer.is_object()) throw EQueryError("la respuesta no es un objeto JSON");
    if (!answer.contains("Limit") || !answer.contains("Limit_Fields"))
        throw EQueryError("faltan \"Limit\" o \"Limit_Fields\"");
    const int limit = wholeNumber(answer["Limit"], "Limit");
    const int fields = wholeNumber(answer["Limit_Fields"], "Limit_Fields");
    if (limit >= T_ComboBox_line::Rows)
        throw EQueryError("la respuesta trae " + std::to_string(limit + 1) + " filas, más de las " +
                          std::to_string(T_ComboBox_line::Rows) + " que admite");
    if (fields < 0 || fields > T_ComboBox_line::Columns)
        throw EQueryError("la respuesta trae " + std::to_string(fields) + " campos; se admiten hasta " +
                          std::to_string(T_ComboBox_line::Columns));

    for (int row = 0; row <= limit; ++row) {
        const auto pair = answer.find(std::to_string(row));
        if (pair == answer.end()) throw EQueryError("falta la fila " + std::to_string(row));
        if (!pair->is_string()) throw EQueryError("la fila " + std::to_string(row) + " no es un texto");
        RowReader reader(Arreglo_Combobox1[row], fields);
        if (!nlohmann::json::sax_parse(pair->get_ref<const std::string&>(), &reader))
            throw EQueryError("la fila " + std::to_string(row) + " no es un arreglo JSON de valores");
        if (reader.count() < fields)
            throw EQueryError("la fila " + std::to_string(row) + " trae " + std::to_string(reader.count()) +
                              " campos de " + std::to_string(fields));
    }
}

void JSON_Triplet_to_Record(const std::string& JSON_String, TUser_Result& User_Record)
{
    const nlohmann::json answer = nlohmann::json::parse(JSON_String, nullptr, false);
    if (!answer.is_object() || !answer.contains("FlagRespuesta") || !answer.contains("UsuarioConectado") ||
        !answer.contains("MensajeRespuesta"))
        throw EQueryError("Respuesta de ingreso no válida del servidor.");
    User_Record.FlagRespuesta = cellText(answer["FlagRespuesta"]);
    User_Record.UsuarioConectado = cellText(answer["UsuarioConectado"]);
    User_Record.MensajeRespuesta = cellText(answer["MensajeRespuesta"]);
}

bool TTransaccion::note(const std::string& answer)
{
    const bool exito = rtl::Trim(answer) == "Exito";
    if (!exito && ok_) rechazo_ = answer;
    if (!exito) ok_ = false;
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
        } else {
            TTransaccion transaccion;
            pasos(transaccion);
            resultado.rechazo = transaccion.rechazo();
            if (transaccion.ok()) {
                Call_Update("Q_Update_Acepta", fillers, 0, 2, 2, aux);
                resultado.exito = rtl::Trim(aux) == "Exito";
                if (resultado.exito) return resultado;
                resultado.rechazo = aux;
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
