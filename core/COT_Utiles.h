// The request layer: every read and write of every screen goes through here.
//
// A caller fills a parameter block (Inicializa_Params, then its pairs from
// index 0 up), and sends a named query, insert or update. Query answers come
// back in an answer matrix; write answers as the server's status text,
// "Exito" on success.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int Rango_Param = 150;

// 151 (name, value) pairs; [i][0] the name, [i][1] the value.
using T_Param_Query_Cliente = std::array<std::array<std::string, 2>, Rango_Param + 1>;

// The answer of a query: 201 rows of 151 cells, addressed [row][column].
// Rows and columns outside those bounds raise std::out_of_range.
class T_ComboBox_line {
public:
    static constexpr int Rows = 201;
    static constexpr int Columns = 151;

    class Row {
    public:
        std::string& operator[](int column) const;
    private:
        friend class T_ComboBox_line;
        Row(std::string* cells, int row, int& touchedRows) : cells_(cells), row_(row), touchedRows_(touchedRows) {}
        std::string* cells_;
        int row_;
        int& touchedRows_;
    };

    T_ComboBox_line();
    Row operator[](int row);
    const std::string& at(int row, int column) const;

    // Empties rows 0..50, columns 0..80; the rest keeps what it held.
    void clearWindow();

private:
    std::unique_ptr<std::string[]> cells_;
    int touchedRows_ = 0;  // rows below this may have been written since the last clearWindow()
};

struct TUser_Result {
    std::string FlagRespuesta;
    std::string UsuarioConectado;
    std::string MensajeRespuesta;
};

// A query answer the layer cannot take into the matrix (malformed, too large).
class EQueryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The last login answer.
extern TUser_Result User_Record1;

void Inicializa_Params(T_Param_Query_Cliente& Params);

void Call_Query(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, T_ComboBox_line& Resultado_Qry);
// Call_Query for one page of a list (Listas.h): answers how many rows the
// answer held (0 for "vacio") and sets `columnas` to its columns.
int Call_QueryPagina(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, T_ComboBox_line& Resultado_Qry,
                     int& columnas);
void Call_Insert(const std::string& Name_Ins, const T_Param_Query_Cliente& Params, int Ini, int fin, int N,
                 std::string& Result_Ins);
void Call_Update(const std::string& Name_Upd, const T_Param_Query_Cliente& Params, int Ini, int fin, int N,
                 std::string& Result_Upd);
void RollBack();

void Json_to_Matrix_Combobox(const std::string& Json_result, T_ComboBox_line& Arreglo_Combobox1);
void JSON_Triplet_to_Record(const std::string& JSON_String, TUser_Result& User_Record);

// The request texts, as they travel to the server.
std::string QueryRequestJson(const std::string& Name_Qry, const T_Param_Query_Cliente& Params);
std::string WriteRequestJson(const char* nameKey, const std::string& name, const T_Param_Query_Cliente& Params,
                             int Ini, int fin, int N);

// One server transaction: "Q_Update_inicia", the data steps, and
// "Q_Update_Acepta" only when every answer so far was "Exito".
class TTransaccion {
public:
    // A data step (N 1). The answer goes to `aux`; true when it is "Exito".
    bool Insert(const std::string& name, const T_Param_Query_Cliente& Params);
    bool Update(const std::string& name, const T_Param_Query_Cliente& Params);
    // Marks the transaction as failed without a server answer (a check of the screen's own).
    void Falla() { ok_ = false; }
    bool ok() const { return ok_; }
    // The first answer that was not "Exito" (empty when none).
    const std::string& rechazo() const { return rechazo_; }
    // Every answer that was not "Exito", in order.
    const std::vector<std::string>& rechazos() const { return rechazos_; }

private:
    bool note(const std::string& answer);
    bool ok_ = true;
    std::string rechazo_;
    std::vector<std::string> rechazos_;
};

struct TResultadoTransaccion {
    bool exito = false;      // committed: every answer, the commit's included, was "Exito"
    std::string error;       // text of an error raised on the way (empty when none)
    std::string rechazo;     // the first server answer that was not "Exito" (empty when none)
    std::vector<std::string> rechazos;  // every server answer that was not "Exito", in order
};

// Begins, runs `pasos`, and commits when every answer was "Exito"; otherwise,
// or when anything raises, rolls back. Never raises.
TResultadoTransaccion EjecutaTransaccion(const std::function<void(TTransaccion&)>& pasos);
