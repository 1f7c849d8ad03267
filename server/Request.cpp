/*
 * Turns the text of a request into a StatementRequest and answers lookups in it. The text goes
 * first through simdjson's document; when that pass declines it, a SAX handler reads it again from
 * the start, using the nesting depth and the latest top-level key to tell what to keep. Both
 * passes fill the same three optional statement names and two lists, which are paired by position.
 * The first pass may stop with its output half filled, so the second has to begin with an empty
 * request.
 */
#include "Request.h"

#include "BoundedJson.h"
#include "Limits.h"
#include "Refusal.h"

#include <nlohmann/json.hpp>

#include <strings.h>

#include <algorithm>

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
    // The text is a temporary that lives until value returns, so value has to copy whatever it
    // keeps.
    bool number_integer(number_integer_t v) override { return value(std::to_string(v), false, false); }
    bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v), false, false); }
    // Takes the number as it was written: 1.50 stays "1.50" instead of being formatted anew from
    // the double.
    bool number_float(number_float_t, const string_t& text) override { return value(text, false, false); }
    bool string(string_t& v) override { return value(v, false, true); }
    bool binary(binary_t&) override { return fail(); }

    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t elements) override
    {
        if (depth_ == 1 && (slot_ == Slot::Names || slot_ == Slot::Values)) {
            // For JSON text the parser does not know the length in advance and passes -1, so a
            // fixed guess is reserved; a known length is capped so that it cannot ask for more
            // than a list may hold.
            if (elements != std::size_t(-1)) reserve(std::min(elements, maxParameterPairs));
            else reserve(160);
        }
        return open(true);
    }
    bool end_array() override { return close(); }

    bool key(string_t& k) override
    {
        // Keys inside skipped objects do not count, even when they carry one of these names; the
        // slot stays in force until the next key of the top object.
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

    // Checks a container against the depth it opens at, before counting it. In
    // {"Parametros":["A"]} the object opens at depth 0 and the list at depth 1, which sets
    // inList_, so "A" arrives at depth 2. Containers under other keys only move the depth.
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

    // Takes every plain value and decides by depth: a bare value as the whole request fails, and
    // so does one where a list belongs, such as "Parametros": null. A name that is not a string is
    // kept as an empty one to hold its place: ["A", 5, "B"] gives "A", "", "B", so "B" still pairs
    // with the third value.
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

void tooManyPairs()
{
    throw Refusal("PARAMETROS", "La solicitud trae más de " + std::to_string(maxParameterPairs) + " parámetros.");
}

// Reads a request of the usual shape (names as texts, lists of texts, whole
// numbers, Booleans and nulls) from simdjson's document, the quick way.
// False leaves everything else (numbers with a fraction, whose text the
// document does not keep; nested values in a list; a request simdjson
// refuses) to the Reader, so both ways give the same request.
bool readUsualRequest(std::string_view json, StatementRequest& out)
{
    // Kept per thread so that its buffers are reused between requests. The document's strings live
    // in the parser until its next parse, so everything kept is copied into `out`.
    thread_local simdjson::dom::parser parser = boundedParser();
    simdjson::dom::element document;
    const simdjson::error_code error = parser.parse(json.data(), json.size()).get(document);
    if (error == simdjson::DEPTH_ERROR) refuseJsonDepth();
    simdjson::dom::object top;
    if (error != simdjson::SUCCESS || document.get(top) != simdjson::SUCCESS) return false;
    for (const simdjson::dom::key_value_pair field : top) {
        const std::string_view key = field.key;
        if (key == "Nombre_qry" || key == "Nombre_Insert" || key == "Nombre_Update") {
            if (field.value.is_string())
                out.names[key == "Nombre_qry"      ? StatementRequest::Query
                          : key == "Nombre_Insert" ? StatementRequest::Insert
                                                   : StatementRequest::Update] =
                    std::string(field.value.get_string().value_unsafe());
            continue;
        }
        const bool names = key == "Parametros";
        if (!names && key != "Valor_Parametros") continue;
        simdjson::dom::array list;
        if (field.value.get_array().get(list) != simdjson::SUCCESS) return false;
        const std::size_t expected = std::min(list.size(), maxParameterPairs);
        // Counted from the present size because a key that appears twice appends to the same list,
        // as it does in the Reader.
        if (names) out.parameterNames.reserve(out.parameterNames.size() + expected);
        else out.parameterValues.reserve(out.parameterValues.size() + expected);
        for (const simdjson::dom::element item : list) {
            if ((names ? out.parameterNames.size() : out.parameterValues.size()) >= maxParameterPairs) tooManyPairs();
            RequestValue value;
            switch (item.type()) {
            case simdjson::dom::element_type::STRING:
                value.text = item.get_string().value_unsafe();
                break;
            case simdjson::dom::element_type::INT64:
                value.text = std::to_string(item.get_int64().value_unsafe());
                break;
            // Only whole numbers above the signed 64-bit range arrive here, such as
            // 9223372036854775808. Those beyond 64 bits make simdjson refuse the request, and the
            // Reader then keeps their digits as text.
            case simdjson::dom::element_type::UINT64:
                value.text = std::to_string(item.get_uint64().value_unsafe());
                break;
            case simdjson::dom::element_type::BOOL:
                value.text = item.get_bool().value_unsafe() ? "true" : "false";
                break;
            case simdjson::dom::element_type::NULL_VALUE:
                value.null = true;
                break;
            default:
                return false;
            }
            if (!names) out.parameterValues.push_back(std::move(value));
            else if (item.is_string()) out.parameterNames.push_back(std::move(value.text));
            else out.parameterNames.emplace_back();
        }
    }
    return true;
}

}  // namespace

// Falls back in the order Query, Insert, Update, so a request with only "Nombre_Insert" still
// answers when Update is preferred. The pointer leads into this request and is null when it
// carries no name.
const std::string* StatementRequest::statementName(NameKey preferred) const
{
    if (names[preferred]) return &*names[preferred];
    for (const auto& name : names)
        if (name) return &*name;
    return nullptr;
}

const RequestValue* StatementRequest::find(std::string_view name) const
{
    // Lists of unequal length are cut to the shorter one, so an unpaired name is not found and an
    // unpaired value is ignored.
    const size_t count = std::min(parameterNames.size(), parameterValues.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& candidate = parameterNames[i];
        // Sizes are compared first because strncasecmp looks at name.size() characters only:
        // "DESDE_1" would otherwise match "DESDE_10". The filler test is case-sensitive, unlike
        // the name match.
        if (candidate.size() == name.size() && strncasecmp(candidate.data(), name.data(), name.size()) == 0
            && candidate != "nnn")
            return &parameterValues[i];
    }
    return nullptr;
}

StatementRequest readStatementRequest(std::string_view json)
{
    StatementRequest request;
    if (readUsualRequest(json, request)) return request;
    checkJsonDepth(json);  // before a parser that does not guard its nesting
    // Drops what the quick pass had already stored; the Reader appends, so the first pairs would
    // otherwise stand in the lists twice.
    request = StatementRequest();
    Reader reader(request);
    const bool ok = Json::sax_parse(json.begin(), json.end(), &reader);
    // Tested before the general failure, since too many pairs also sets `failed` and would be
    // answered as JSON instead of PARAMETROS.
    if (reader.tooManyPairs) tooManyPairs();
    if (!ok || reader.failed)
        throw Refusal("JSON", "La solicitud no es un objeto JSON con las listas \"Parametros\" y \"Valor_Parametros\".");
    return request;
}

}  // namespace zozsrv
