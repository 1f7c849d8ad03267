// Feeds arbitrary bytes to the request layer's answer parsers (a query
// answer and a login answer). Any refusal is fine; a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "COT_Utiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static T_ComboBox_line matrix;
    try {
        Json_to_Matrix_Combobox(text, matrix);
    } catch (const std::exception&) {
    }
    TUser_Result record;
    try {
        JSON_Triplet_to_Record(text, record);
    } catch (const std::exception&) {
    }
    return 0;
}
