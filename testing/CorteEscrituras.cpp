#include "CorteEscrituras.h"

#include "TestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zoztest {
namespace {

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Header names compare without regard to case. The casts matter: std::tolower is undefined for a
// negative char.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The Content-Length a request head states; 0 when it states none (the
// client never sends chunked bodies).
std::size_t contentLength(std::string_view head)
{
    while (!head.empty()) {
        const std::size_t end = head.find("\r\n");
        const std::string_view line = head.substr(0, end);
        // Steps over the line and its CRLF; the last line has no CRLF, since the head is passed
        // without its blank line, and empties the view so that the loop ends.
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !sameName(line.substr(0, colon), "Content-Length")) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        std::size_t length = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), length).ec != std::errc()) return 0;
        return length;
    }
    return 0;
}

// The length of the first whole request in `bytes` (head, blank line and
// body), or 0 while part of it has still to come; `headLength` is its head's.
std::size_t wholeRequest(const std::string& bytes, std::size_t& headLength)
{
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    headLength = end;
    // The 4 is the blank line's "\r\n\r\n". A head of 100 bytes that states 20 makes 124: with 110
    // bytes in hand the answer is 0, with 130 it is 124 and the other 6 belong to the next
    // request.
    const std::size_t length = end + 4 + contentLength(std::string_view(bytes).substr(0, end));
    return bytes.size() >= length ? length : 0;
}

// The statement a write call names: its request travels as the one string
// argument, {"_parameters":["{\"Nombre_Insert\":\"Q_...\",...}"]}. Empty
// when the body names none.
std::string statementOf(const std::string& body)
{
    // With exceptions off, a body that is not JSON gives a discarded value, which is no object and
    // so ends in the empty answer.
    const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("_parameters")) return {};
    const nlohmann::json& arguments = envelope["_parameters"];
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string()) return {};
    // The argument is JSON text inside a JSON string, hence the second parse.
    const nlohmann::json request = nlohmann::json::parse(arguments[0].get<std::string>(), nullptr, false);
    if (!request.is_object()) return {};
    for (const char* key : {"Nombre_Insert", "Nombre_Update"})
        if (request.contains(key) && request[key].is_string()) return request[key].get<std::string>();
    return {};
}

// Sends everything or returns false; one send may take only part of the data. MSG_NOSIGNAL turns a
// peer that has gone into an error, where SIGPIPE would end the whole test process.
bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Small pieces are passed on at once instead of waiting to be joined with later ones. The result
// is not checked, as a failure costs only time.
void noDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

// True for a call to Insert_in or Update_in, except the two statements that begin and commit a
// transaction. A body that names no statement gives an empty name, which differs from both, so it
// counts as a data step.
bool CorteEscrituras::esPasoDeDatos(const std::string& cabecera, const std::string& cuerpo)
{
    // "POST /datasnap/rest/TServerMethods1/%22Insert_in%22 HTTP/1.1"
    const std::string_view requestLine = std::string_view(cabecera).substr(0, cabecera.find("\r\n"));
    const std::size_t targetStart = requestLine.find(' ');
    if (targetStart == std::string_view::npos) return false;
    std::string_view target = requestLine.substr(targetStart + 1);
    target = target.substr(0, target.find(' '));
    // The query goes first, or the name would not be at the end of the target.
    target = target.substr(0, target.find('?'));
    if (!endsWith(target, "%22Insert_in%22") && !endsWith(target, "%22Update_in%22")) return false;
    const std::string statement = statementOf(cuerpo);
    return statement != "Q_Update_inicia" && statement != "Q_Update_Acepta";
}

CorteEscrituras::CorteEscrituras(std::string serverHost, int serverPort)
    : serverHost_(std::move(serverHost)), serverPort_(serverPort)
{
    // The destructor does not run when a constructor throws, so what has been opened so far is
    // closed here.
    const auto fail = [this](const char* what) {
        if (listener_ >= 0) ::close(listener_);
        for (int fd : despertar_)
            if (fd >= 0) ::close(fd);
        throw std::runtime_error(std::string("CorteEscrituras: ") + what);
    };
    if (::pipe2(despertar_, O_CLOEXEC) != 0) fail("no pipe");
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) fail("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 16) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        fail("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last: the thread uses the listener and the pipe as soon as it runs, and nothing
    // after it can throw and leave it unjoined.
    aceptador_ = std::thread(&CorteEscrituras::acepta, this);
}

CorteEscrituras::CorteEscrituras(const TestServer& server) : CorteEscrituras(server.host(), server.port()) {}

CorteEscrituras::~CorteEscrituras()
{
    {
        // Flag and shutdowns go under one lock: a descriptor is either in the list by now, and
        // shut down, or finds the flag set and is not added.
        std::lock_guard lock(mutex_);
        parando_ = true;
        // Ends the sends and reads under way; each connection closes its own.
        for (int fd : abiertos_) ::shutdown(fd, SHUT_RDWR);
    }
    // Nobody reads this byte, so the pipe stays readable and the one write wakes the acceptor and
    // every connection.
    const char byte = 0;
    while (::write(despertar_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    aceptador_.join();
    // The acceptor has ended: no connection is added any more.
    for (std::thread& conexion : conexiones_) conexion.join();
    ::close(listener_);
    ::close(despertar_[0]);
    ::close(despertar_[1]);
}

void CorteEscrituras::acepta()
{
    for (;;) {
        pollfd ready[2] = {{listener_, POLLIN, 0}, {despertar_[0], POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (ready[1].revents != 0) return;
        if (ready[0].revents == 0) continue;
        const int cliente = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0) {
            // A client that gave up before it was accepted is no reason to stop accepting.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        noDelay(cliente);
        std::lock_guard lock(mutex_);
        // The stop may have come between the poll and the lock. From here to the end of the block
        // the lock is held, so the descriptor is listed and its thread stored before that thread
        // can close it.
        if (parando_) {
            ::close(cliente);
            return;
        }
        abiertos_.push_back(cliente);
        conexiones_.emplace_back(&CorteEscrituras::atiende, this, cliente);
    }
}

int CorteEscrituras::conectaServidor() const
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(serverPort_));
    // Only a numeric IPv4 address is understood; a host name gives -1, and the client's connection
    // is then closed.
    if (::inet_pton(AF_INET, serverHost_.c_str(), &address.sin_addr) != 1) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    noDelay(fd);
    return fd;
}

// On false the descriptor is not listed and still belongs to the caller, who closes it directly
// and not through cierra.
bool CorteEscrituras::registra(int fd)
{
    std::lock_guard lock(mutex_);
    if (parando_) return false;
    abiertos_.push_back(fd);
    return true;
}

void CorteEscrituras::cierra(int fd)
{
    // Under the lock, so that the stop never shuts down a number reused since.
    std::lock_guard lock(mutex_);
    abiertos_.erase(std::remove(abiertos_.begin(), abiertos_.end(), fd), abiertos_.end());
    ::close(fd);
}

// Runs one connection to its end on its own thread and closes both descriptors. The client's is
// already listed by acepta; the server's is listed here.
void CorteEscrituras::atiende(int cliente)
{
    const int servidor = conectaServidor();
    if (servidor < 0 || !registra(servidor)) {
        if (servidor >= 0) ::close(servidor);
        cierra(cliente);
        return;
    }
    // The client's bytes not passed on yet: requests go on whole, each once
    // it is known whether it is to be cut.
    std::string pedidos;
    char bloque[64 * 1024];
    bool abierta = true;
    while (abierta) {
        pollfd ready[3] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}, {despertar_[0], POLLIN, 0}};
        if (::poll(ready, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready[2].revents != 0) break;
        if (ready[1].revents != 0) {
            const ssize_t n = ::recv(servidor, bloque, sizeof bloque, 0);
            // The end of either side ends both: there is no half-closed state.
            if (n <= 0 || !sendAll(cliente, bloque, static_cast<std::size_t>(n))) break;
        }
        if (ready[0].revents != 0) {
            const ssize_t n = ::recv(cliente, bloque, sizeof bloque, 0);
            if (n <= 0) break;
            pedidos.append(bloque, static_cast<std::size_t>(n));
            std::size_t cabecera = 0;
            // One read may bring several requests or only part of one. Whole ones are handled in
            // order, and what is left waits in `pedidos` for the next read.
            for (std::size_t largo; abierta && (largo = wholeRequest(pedidos, cabecera)) > 0;) {
                // Looked at for each request, so a connection opened before the arming can be cut
                // too; while not armed, bodies are not parsed.
                if (armado_ && esPasoDeDatos(pedidos.substr(0, cabecera),
                                             pedidos.substr(cabecera + 4, largo - cabecera - 4))) {
                    // Nothing of this request has been sent on: the client sees its connection end
                    // without an answer, and the server never gets the write.
                    ++cortes_;  // counted before the client can see the end
                    abierta = false;
                } else {
                    abierta = sendAll(servidor, pedidos.data(), largo);
                    pedidos.erase(0, largo);
                }
            }
        }
    }
    cierra(servidor);
    cierra(cliente);
}

}  // namespace zoztest
