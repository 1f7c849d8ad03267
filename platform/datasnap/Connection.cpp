#include "datasnap/Connection.h"

#include "datasnap/JsonNesting.h"
#include "datasnap/JsonText.h"
#include "datasnap/PlainHttp.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include <curl/curl.h>
#include <simdjson.h>
#include <sodium.h>

namespace datasnap {

namespace {

// Both transports get the same three limits, so http and https give up after the same waits.
constexpr long kConnectTimeoutSeconds = 5;
constexpr long kReadTimeoutSeconds = 300;  // an answer silent for longer is given up
constexpr long kCallTimeoutSeconds = 600;  // and a call longer than this in all, however it trickles

// getenv returns null for an unset variable, and a std::string must not be built from null; unset
// and empty therefore look the same to the caller.
std::string envOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The session id from a "Pragma: dssession=<id>,dssessionexpires=<ms>" header.
std::string sessionFromPragma(const std::string& pragma)
{
    // The equals sign is part of the key so that "dssessionexpires=" cannot match. From
    // "dssession=12.34,dssessionexpires=1000" the result is "12.34".
    const std::string key = "dssession=";
    const auto start = pragma.find(key);
    if (start == std::string::npos) return {};
    const auto begin = start + key.size();
    // The line ends are in the set because libcurl hands over header lines with their CRLF. An id
    // with nothing after it runs to the end of the text.
    const auto end = pragma.find_first_of(",; \t\r\n", begin);
    return pragma.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// "Basic <base64 of user:password>", or "" without credentials.
std::string basicAuthorization(const ConnectionParams& params)
{
    // Only both being empty means no credentials; a user without a password is still sent.
    if (params.DSAuthenticationUser.empty() && params.DSAuthenticationPassword.empty()) return {};
    const std::string credentials = params.DSAuthenticationUser + ":" + params.DSAuthenticationPassword;
    // The macro's length includes the terminating zero, which is cut off below: "a:b" has 3 bytes
    // and needs 5, the 4 characters "YTpi" and the zero.
    std::string encoded(sodium_base64_ENCODED_LEN(credentials.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(credentials.data()),
                      credentials.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.find('\0'));
    return "Basic " + encoded;
}

// {"_parameters":[<the arguments as JSON strings>]}, refused before anything
// is sent when an argument is not valid UTF-8.
std::string envelopeOf(const std::vector<std::string>& arguments, const std::string& method)
{
    // An estimate to avoid regrowing: the fixed text takes 18 of the 20, and each argument gets
    // half its size again for escapes plus 3 for its quotes and comma. Text with more escapes
    // still fits, as the string grows.
    std::size_t size = 20;
    for (const std::string& argument : arguments) size += argument.size() + argument.size() / 2 + 3;
    std::string out;
    out.reserve(size);
    out += "{\"_parameters\":[";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& text = arguments[i];
        if (!simdjson::validate_utf8(text.data(), text.size()))
            throw DataSnapError("La llamada " + method + " lleva un texto que no es UTF-8 válido.");
        if (i > 0) out += ',';
        appendJsonString(out, text);
    }
    out += "]}";
    return out;
}

void initCurlOnce()
{
    // Connections may be opened from several threads; call_once makes the others wait until
    // libcurl's global setup is complete.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The parser of the answers' envelopes, kept so that its buffers are reused.
simdjson::dom::parser& envelopeParser()
{
    // One parser per thread, as a parser cannot be shared while in use. What it returns points
    // into its buffers and is lost at the next parse on that thread, so results are converted by
    // toJson before they leave call.
    thread_local simdjson::dom::parser parser;
    return parser;
}

// A parsed value as a nlohmann value; answers nest at most maxAnswerDepth.
nlohmann::json toJson(simdjson::dom::element value)
{
    // The value_unsafe calls below skip the error check, which is sound because each is reached
    // only for the type just tested. The function calls itself once per level, so its depth
    // depends on the nesting check made before parsing.
    switch (value.type()) {
    case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array items = value.get_array().value_unsafe();
        nlohmann::json array = nlohmann::json::array();
        for (const simdjson::dom::element item : items) array.push_back(toJson(item));
        return array;
    }
    case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object pairs = value.get_object().value_unsafe();
        nlohmann::json object = nlohmann::json::object();
        // If a key is repeated, its last value stays.
        for (const auto [key, item] : pairs) object[std::string(key)] = toJson(item);
        return object;
    }
    case simdjson::dom::element_type::STRING: {
        // With room for a parser's padding after it, so that an answer that
        // is itself JSON is parsed where it stands, not copied first.
        const std::string_view text = value.get_string().value_unsafe();
        std::string copy;
        copy.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        copy.assign(text);
        // Moved, not copied: a copy would be allocated to fit and lose the reserved room.
        return nlohmann::json(std::move(copy));
    }
    case simdjson::dom::element_type::INT64: return value.get_int64().value_unsafe();
    case simdjson::dom::element_type::UINT64: return value.get_uint64().value_unsafe();
    case simdjson::dom::element_type::DOUBLE: return value.get_double().value_unsafe();
    case simdjson::dom::element_type::BOOL: return value.get_bool().value_unsafe();
    case simdjson::dom::element_type::NULL_VALUE: break;
    }
    return nullptr;
}

}  // namespace

// One kept-alive HTTP/1.1 connection: plain HTTP on a socket of its own
// (PlainHttp), HTTPS through a libcurl easy handle, which reuses its
// connection from call to call.
struct Connection::Transport {
    // Set for http only; for https it stays null and curl is set instead, and call chooses the
    // path by this pointer.
    std::unique_ptr<PlainHttp> plain;
    CURL* curl = nullptr;
    curl_slist* fixedHeaders = nullptr;  // without the Pragma
    std::string baseUrl;                 // "https://host:port"
    std::string body;                    // the answer being read
    std::string pragma;                  // its Pragma header
    bool tooLarge = false;

    ~Transport()
    {
        // The handle goes first because it still refers to the header list. Freeing a null list is
        // allowed, so a Transport used for plain HTTP needs no special case.
        if (curl) curl_easy_cleanup(curl);
        curl_slist_free_all(fixedHeaders);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self)
    {
        auto& transport = *static_cast<Transport*>(self);
        const size_t bytes = size * count;
        // Checked before appending, so the body never exceeds the limit. The short return makes
        // libcurl fail with a general write error, and the flag lets postCurl report the real
        // cause.
        if (transport.body.size() + bytes > maxAnswerBytes) {
            transport.tooLarge = true;
            return 0;  // ends the transfer
        }
        transport.body.append(data, bytes);
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& transport = *static_cast<Transport*>(self);
        const size_t bytes = size * count;
        // The data libcurl passes has no terminating zero, so it is read by its length alone.
        const std::string_view line(data, bytes);
        constexpr std::string_view name = "pragma:";
        if (line.size() > name.size()) {
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(line[i])) == name[i];
            if (same) transport.pragma.assign(line.substr(name.size()));
        }
        return bytes;
    }
};

ConnectionParams ConnectionParams::fromEnvironment()
{
    ConnectionParams params;
    params.DSAuthenticationUser = envOrEmpty("ZOZIZ_DS_USER");
    params.DSAuthenticationPassword = envOrEmpty("ZOZIZ_DS_PASSWORD");
    const std::string protocol = envOrEmpty("ZOZIZ_DS_PROTOCOL");
    // Without the variable, the default protocol of ConnectionParams stands.
    if (!protocol.empty()) params.Protocol = protocol;
    params.CaFile = envOrEmpty("ZOZIZ_DS_CA_FILE");
    return params;
}

Connection::Connection(ConnectionParams params) : Params(std::move(params)) {}

// Defined here because destroying the transport needs the full definition of Transport, which
// exists only in this source.
Connection::~Connection() = default;

std::string Connection::endpoint() const
{
    return Params.HostName + ":" + Params.Port;
}

std::string Connection::path(const std::string& serverClass, const std::string& method) const
{
    // Gives the context one slash at each end: "datasnap" becomes "/datasnap/", and an empty one
    // just "/". GetID of TServerMethods1 is then "/datasnap/rest/TServerMethods1/%22GetID%22". The
    // encoded quotes make DataSnap take the name as written; without them a POST looks for a
    // method with an "update" prefix.
    std::string context = Params.DSContext;
    if (context.empty() || context.front() != '/') context.insert(context.begin(), '/');
    if (context.back() != '/') context.push_back('/');
    return context + "rest/" + serverClass + "/%22" + method + "%22";
}

// Sets the options that hold for the life of the handle; postCurl adds those of each call. Nothing
// is sent here.
void Connection::openCurl(Transport& transport, int port) const
{
    initCurlOnce();
    transport.curl = curl_easy_init();
    if (!transport.curl) throw DataSnapError("No se pudo preparar la conexión con el servidor.");
    CURL* curl = transport.curl;
    const bool ipv6 = Params.HostName.find(':') != std::string::npos;
    transport.baseUrl = Params.Protocol + "://" + (ipv6 ? "[" + Params.HostName + "]" : Params.HostName) + ":"
                         + std::to_string(port);
    transport.fixedHeaders = curl_slist_append(transport.fixedHeaders, "Content-Type: application/json");
    transport.fixedHeaders = curl_slist_append(transport.fixedHeaders, "Expect:");  // no 100-continue pause

    // Keeps libcurl from using signals for its timeouts, which does not work well in a program
    // with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // These two work together: less than one byte per second over the whole read limit ends the
    // call as a timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kCallTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transport::onBody);
    // The handle keeps this address, so the Transport must not move. It lives on the heap, and
    // Open moves only the pointer to it.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transport);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transport::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transport);
    if (!Params.DSAuthenticationUser.empty() || !Params.DSAuthenticationPassword.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, Params.DSAuthenticationUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, Params.DSAuthenticationPassword.c_str());
    }
    if (Params.Protocol == "https" && !Params.CaFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, Params.CaFile.c_str());
}

void Connection::Open()
{
    // The old connection and its session go first, so parameters refused below also leave the
    // object closed.
    Close();
    int port = 0;
    const std::string& text = Params.Port;
    // At most five digits, so that stoi cannot overflow. "80a" leaves the port at 0 and "99999"
    // passes this test, and the range check refuses both.
    const bool digits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits) port = std::stoi(text);
    if (port <= 0 || port > 65535)
        throw DataSnapError("El puerto del servidor \"" + text + "\" no es válido.");
    if (Params.HostName.empty()) throw DataSnapError("No se indicó la dirección del servidor.");
    if (Params.Protocol != "http" && Params.Protocol != "https")
        throw DataSnapError("El protocolo \"" + Params.Protocol + "\" no es válido (http o https).");

    auto transport = std::make_unique<Transport>();
    if (Params.Protocol == "http")
        transport->plain = std::make_unique<PlainHttp>(Params.HostName, port, basicAuthorization(Params),
                                                       kConnectTimeoutSeconds, kReadTimeoutSeconds, kCallTimeoutSeconds,
                                                       maxAnswerBytes);
    else
        openCurl(*transport, port);

    // Has to be in place before GetID, which goes through call and needs transport_.
    transport_ = std::move(transport);
    try {
        // A first call made to prove that the server answers and accepts the credentials; a
        // session id sent with its answer is stored along the way.
        ServerMethodCommand getId(*this, "TServerMethods1.GetID");
        getId.execute({});
    } catch (...) {
        // A failed Open leaves no half-open object: Connected is false again and no session id
        // remains.
        Close();
        throw;
    }
}

void Connection::Close()
{
    transport_.reset();
    sessionId_.clear();
}

bool Connection::Connected() const
{
    // Tells that Open succeeded and Close has not been called since. A connection lost later is
    // only noticed by the next call, which throws without closing.
    return transport_ != nullptr;
}

nlohmann::json Connection::call(const std::string& serverClass, const std::string& method,
                                const std::vector<std::string>& arguments)
{
    if (!transport_) throw DataSnapError("No hay conexión abierta con el servidor.");
    Transport& transport = *transport_;

    const std::string body = envelopeOf(arguments, method);
    const std::string target = path(serverClass, method);
    HttpAnswer answer;
    if (transport.plain)
        postPlain(target, body, method, answer);
    else
        postCurl(target, body, method, answer);

    // Read before the answer is judged, so an error answer can also bring a session. An answer
    // without an id leaves the current one in force.
    const std::string session = sessionFromPragma(answer.pragma);
    if (!session.empty()) sessionId_ = session;

    // Tested before the body is parsed, since a refusal of this kind need not carry JSON.
    if (answer.status == 401)
        throw DataSnapError("El servidor rechazó las credenciales de la conexión.");

    // Must come before the parse and toJson, whose recursion relies on this limit.
    if (!nestingWithin(answer.body, maxAnswerDepth))
        throw DataSnapError("Respuesta no válida del servidor a " + method + " (anida demasiados niveles).");
    // An answer as large as maxAnswerBytes is mostly one long string, which
    // simdjson unwraps at memory speed; only the envelope's values become
    // nlohmann values.
    simdjson::dom::object parsed;
    // get returns an error code, zero on success, hence the negation. A body that is not JSON and
    // one that is not an object both end up false here.
    const bool isObject = !envelopeParser().parse(answer.body).get_object().get(parsed);
    simdjson::dom::element error, result;
    // Looked at before the status so that the server's own words win: a 500 with {"error":"x"} is
    // reported with "x", not just with the number 500.
    if (isObject && !parsed["error"].get(error)) {
        std::string_view text;
        throw DataSnapError("Error del servidor en " + method + ": " +
                            (error.get_string().get(text) ? std::string("(sin descripción)") : std::string(text)));
    }
    if (answer.status != 200)
        throw DataSnapError("El servidor respondió " + std::to_string(answer.status) + " a " + method + ".");
    if (!isObject || parsed["result"].get(result) || !result.is_array())
        throw DataSnapError("Respuesta no válida del servidor a " + method + ".");
    // The copy must be made here, while the parsed elements still point into this thread's parser.
    return toJson(result);
}

void Connection::postPlain(const std::string& target, const std::string& body, const std::string& method,
                           HttpAnswer& answer)
{
    switch (transport_->plain->post(target, sessionId_.empty() ? std::string() : "dssession=" + sessionId_, body,
                                     answer)) {
    case PlainHttp::Failure::None:
        return;
    case PlainHttp::Failure::Connect:
        throw DataSnapError("No se pudo conectar con el servidor " + endpoint() + ".");
    case PlainHttp::Failure::Send:
        throw DataSnapError("Se perdió la conexión con el servidor " + endpoint() + ".");
    case PlainHttp::Failure::NoAnswer:
        throw DataSnapError("El servidor " + endpoint() + " no respondió a " + method +
                            " (conexión perdida o tiempo de espera agotado).");
    case PlainHttp::Failure::TooLarge:
        throw DataSnapError("La respuesta del servidor a " + method + " es demasiado grande.");
    // Leaves the switch for the throw below it, so no failure can return as if it were an answer.
    case PlainHttp::Failure::Malformed:
        break;
    }
    throw DataSnapError("Respuesta no válida del servidor a " + method + " (no es una respuesta HTTP).");
}

void Connection::postCurl(const std::string& target, const std::string& body, const std::string& method,
                          HttpAnswer& answer)
{
    Transport& transport = *transport_;
    CURL* curl = transport.curl;
    const std::string url = transport.baseUrl + target;
    curl_slist* headers = transport.fixedHeaders;
    // A list node on the stack, linked in front of the fixed headers, adds the session to this one
    // call without an allocation. It must never be passed to curl_slist_free_all.
    curl_slist pragmaHeader{};
    std::string pragmaLine;
    if (!sessionId_.empty()) {
        pragmaLine = "Pragma: dssession=" + sessionId_;
        pragmaHeader.data = pragmaLine.data();
        pragmaHeader.next = transport.fixedHeaders;
        headers = &pragmaHeader;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the data, so the body has to live until the
    // transfer ends. The size is given explicitly, so no terminating zero is looked for.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // The previous call moved these strings out, so they are reset before the callbacks append to
    // them.
    transport.body.clear();
    transport.pragma.clear();
    transport.tooLarge = false;

    const CURLcode code = curl_easy_perform(curl);
    // Done before any throw, so that the handle is never left pointing at a list node of a
    // finished call.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transport.fixedHeaders);  // the stack list ends here
    if (code != CURLE_OK) {
        if (transport.tooLarge)
            throw DataSnapError("La respuesta del servidor a " + method + " es demasiado grande.");
        // libcurl reports a timeout with the same code whether it was connecting or waiting for
        // the answer. A port of 0 means no connection was made, which chooses between the two
        // messages.
        long connected = 0;
        curl_easy_getinfo(curl, CURLINFO_PRIMARY_PORT, &connected);
        switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
            throw DataSnapError("No se pudo conectar con el servidor " + endpoint() + ".");
        case CURLE_OPERATION_TIMEDOUT:
            if (connected == 0) throw DataSnapError("No se pudo conectar con el servidor " + endpoint() + ".");
            [[fallthrough]];
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            throw DataSnapError("El servidor " + endpoint() + " no respondió a " + method +
                                " (conexión perdida o tiempo de espera agotado).");
        case CURLE_SEND_ERROR:
            throw DataSnapError("Se perdió la conexión con el servidor " + endpoint() + ".");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            throw DataSnapError("No se pudo establecer una conexión segura con el servidor " + endpoint() + ": " +
                                curl_easy_strerror(code) + ".");
        default:
            throw DataSnapError("Falló la llamada " + method + " al servidor " + endpoint() + ": " +
                                curl_easy_strerror(code) + ".");
        }
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.pragma = std::move(transport.pragma);
    // Moved because an answer can be as large as maxAnswerBytes.
    answer.body = std::move(transport.body);
}

// Keeps a reference to the connection, which must therefore outlive the command.
ServerMethodCommand::ServerMethodCommand(Connection& connection, std::string text)
    : connection_(connection), text_(std::move(text))
{
    // Split at the first dot: "TServerMethods1.GetID" gives the class and "GetID". Without a dot
    // the whole text is the class and the method is empty.
    const auto dot = text_.find('.');
    serverClass_ = text_.substr(0, dot);
    method_ = dot == std::string::npos ? std::string() : text_.substr(dot + 1);
}

nlohmann::json ServerMethodCommand::execute(const std::vector<std::string>& arguments)
{
    return connection_.call(serverClass_, method_, arguments);
}

std::string ServerMethodCommand::executeString(const std::vector<std::string>& arguments)
{
    nlohmann::json result = execute(arguments);
    // Only the first value of the result is used; an empty array or a value of another type is
    // refused, not converted.
    if (result.empty() || !result[0].is_string())
        throw DataSnapError("Respuesta no válida del servidor a " + method_ + ".");
    // Moves the text out of the JSON value, which saves copying a large answer and keeps the spare
    // room toJson reserved behind it.
    return std::move(result[0].get_ref<std::string&>());
}

}  // namespace datasnap
