#include "Request.h"

#include "Limits.h"
#include "Refusal.h"

#include <nlohmann/json.hpp>

#include <strings.h>

namespace zozsrv {
namespace {

using Json = nlohmann::json;

// Keeps the three names and the two lists of the top object; skips
// everything else the request may carry.
class Reader : public nlohmann::json_sax<Json> {
public:
    explicit Reader(StatementRequest& out) : out_(out) {}

    bool null() override { return value({}, true, false); }
    bool boolean(bool v) override { return value(v ? "true" : "false", false, false); }
    bool number_integer(number_integer_t v) override { return value(std::to_string(v), false, false); }
    bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v), false, false); }
    bool number_float(number_float_t, const string_t& text) override { return value(text, false, false); }
    bool string(string_t& v) override { return value(v, false, true); }
    bool binary(binary_t&) override { return fail(); }

    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t elements) override
    {
        if (depth_ == 1 && (slot_ == Slot::Names || slot_ == Slot::Values)) {
            if (elements != std::size_t(-1)) reserve(std::min(elements, maxParameterPairs));
            else reserve(160);
        }
        return open(true);
    }
    bool end_array() override { return close(); }

    bool key(string_t& k) override
    {
        if (depth_ != 1) return true;
        if (k == "Nombre_qry") slot_ = Slot::Query;
        else if (k == "Nombre_Insert") slot_ = Slot::Insert;
        else if (k == "Nombre_Update") slot_ = Slot::Update;
        else if (k == "Parametros") slot_ = Slot::Names;
        else if (k == "Valor_Parametros") slot_ = Slot::Values;
        else slot_ = Slot::Other;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return fail(); }

    bool failed = false;
    bool tooManyPairs = false;

private:
    enum class Slot { Other, Query, Insert, Update, Names, Values };

    bool open(bool array)
    {
        if (depth_ == 0 && array) return fail();  // the request is an object
        if (depth_ == 1 && (slot_ == Slot::Names || slot_ == Slot::Values) && !array) return fail();
        if (depth_ == 2 && inList_) return fail();  // lists hold plain values
        if (depth_ == 1 && array && (slot_ == Slot::Names || slot_ == Slot::Values)) inList_ = true;
        ++depth_;
        return true;
    }

    bool close()
    {
        --depth_;
        if (depth_ == 1) inList_ = false;
        return true;
    }

    bool value(std::string_view text, bool isNull, bool isString)
    {
        if (depth_ == 0) return fail();
        if (depth_ == 1) {
            if (slot_ == Slot::Names || slot_ == Slot::Values) return fail();
            if (isString && slot_ == Slot::Query) out_.names[StatementRequest::Query] = std::string(text);
            if (isString && slot_ == Slot::Insert) out_.names[StatementRequest::Insert] = std::string(text);
            if (isString && slot_ == Slot::Update) out_.names[StatementRequest::Update] = std::string(text);
        } else if (depth_ == 2 && inList_) {
            if ((slot_ == Slot::Names ? out_.parameterNames.size() : out_.parameterValues.size()) >= maxParameterPairs) {
                tooManyPairs = true;
                return fail();
            }
            if (slot_ == Slot::Names) out_.parameterNames.emplace_back(isString ? text : std::string_view());
            else out_.parameterValues.push_back({std::string(text), isNull});
        }
        return true;
    }

    void reserve(std::size_t n)
    {
        if (slot_ == Slot::Names) out_.parameterNames.reserve(n);
        else out_.parameterValues.reserve(n);
    }

    bool fail()
    {
        failed = true;
        return false;
    }

    StatementRequest& out_;
    int depth_ = 0;
    Slot slot_ = Slot::Other;
    bool inList_ = false;
};

}  // namespace

const std::string* StatementRequest::statementName(NameKey preferred) const
{
    if (names[preferred]) return &*names[preferred];
    for (const auto& name : names)
        if (name) return &*name;
    return nullptr;
}

const RequestValue* StatementRequest::find(std::string_view name) const
{
    const size_t count = std::min(parameterNames.size(), parameterValues.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& candidate = parameterNames[i];
        if (candidate.size() == name.size() && strncasecmp(candidate.data(), name.data(), name.size()) == 0
            && candidate != "nnn")
            return &parameterValues[i];
    }
    return nullptr;
}

StatementRequest readStatementRequest(std::string_view json)
{
    checkJsonDepth(json);
    StatementRequest request;
    Reader reader(request);
    const bool ok = Json::sax_parse(json.begin(), json.end(), &reader);
    if (reader.tooManyPairs)
        throw Refusal("PARAMETROS", "La solicitud trae más de " + std::to_string(maxParameterPairs) + " parámetros.");
    if (!ok || reader.failed)
        throw Refusal("JSON", "La solicitud no es un objeto JSON con las listas \"Parametros\" y \"Valor_Parametros\".");
    return request;
}

}  // namespace zozsrv
