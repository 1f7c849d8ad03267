#include "XlsxPackage.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "ZipSource.h"

namespace excel::xlsx {

namespace {

constexpr std::size_t kStep = 64 * 1024;

// The longest piece of markup (a tag with its attributes, a comment) a part
// may hold: far more than a spreadsheet's longest tag, a list of ranges of a
// few kilobytes.
constexpr XML_Index kMaxMarkup = XML_Index(1) << 20;

// The deepest nesting of elements a part may have (a sheet needs 7); expat
// keeps every open element.
constexpr int kMaxDepth = 256;

}  // namespace

void refuse(const std::string& reason) { throw Refused{reason}; }

namespace {

// A DOCTYPE is how a small part declares entities that expand into huge
// ones, or defaults that add attributes to every element: no workbook part
// has one.
[[noreturn]] void refuseDoctype(const std::string& part)
{
    refuse(part + " tiene una declaración DOCTYPE, que un libro no usa");
}

std::string tooLongMarkup(const std::string& part)
{
    return "el libro es demasiado grande: " + part + " tiene una marca XML de más de "
           + std::to_string(kMaxMarkup >> 20) + " MB";
}

}  // namespace

void Budget::tooMuchContent()
{
    refuse("el libro es demasiado grande: su contenido pasa de " + std::to_string(kMaxInflated >> 20)
           + " MB, más de lo que este programa puede cargar");
}

void Budget::tooManyCells()
{
    refuse("el libro es demasiado grande: tiene más de " + std::to_string(kMaxCells)
           + " celdas, más de lo que este programa puede cargar");
}

void Budget::tooManyPieces()
{
    refuse("el libro es demasiado grande: sus partes tienen más de " + std::to_string(kMaxPieces)
           + " elementos y textos, más de lo que este programa puede cargar");
}

void Budget::tooMuchLongMarkup()
{
    refuse("el libro es demasiado grande: sus marcas XML de más de " + std::to_string(kLongPiece >> 10)
           + " KB suman más de " + std::to_string(kMaxLongMarkup >> 20) + " MB");
}

void Budget::tooManyValues()
{
    refuse("el libro es demasiado grande: sus celdas y textos ocupan más de " + std::to_string(kMaxHeld >> 20)
           + " MB en memoria, más de lo que este programa puede cargar");
}

const char* localName(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

const char* attribute(const char** attributes, const char* name)
{
    for (const char** a = attributes; *a; a += 2)
        if (std::strcmp(*a, name) == 0) return a[1];
    return nullptr;
}

// --- The zip ---------------------------------------------------------------

namespace {

// Compares part names as Open Packaging does, ignoring the case of ASCII
// letters: <0, 0 or >0.
int compareFolded(const char* a, const char* b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(static_cast<unsigned char>(c)); };
    for (;; ++a, ++b) {
        const int difference = fold(*a) - fold(*b);
        if (difference != 0 || *a == '\0') return difference;
    }
}

}  // namespace

Package::Package(const std::filesystem::path& file, Budget& budget) : budget_(budget)
{
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) refuse("es una carpeta, no un libro");
    zip_ = openZip(file);
    // What the entries declare is checked up front for a quick answer;
    // what they really hold is counted while inflating. Names are looked up
    // ignoring case, so two that differ only in case leave which part is
    // meant a guess.
    zip_uint64_t declared = 0;
    const zip_int64_t entries = zip_get_num_entries(zip_, 0);
    std::vector<const char*> names;
    for (zip_int64_t i = 0; i < entries; ++i) {
        if (const char* name = zip_get_name(zip_, zip_uint64_t(i), 0)) names.push_back(name);
        zip_stat_t st;
        if (zip_stat_index(zip_, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            declared += std::min<zip_uint64_t>(st.size, Budget::kMaxInflated + 1);
            if (declared > Budget::kMaxInflated) {
                zip_discard(zip_);
                zip_ = nullptr;
                Budget::tooMuchContent();
            }
        }
    }
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return compareFolded(a, b) < 0; });
    const auto twice = std::adjacent_find(names.begin(), names.end(),
                                          [](const char* a, const char* b) { return compareFolded(a, b) == 0; });
    if (twice != names.end()) {
        const std::string reason = "tiene dos partes del mismo nombre (" + std::string(twice[0]) + " y "
                                   + std::string(twice[1]) + "), y no se sabe cuál leer";
        zip_discard(zip_);
        zip_ = nullptr;
        refuse(reason);
    }
}

Package::~Package()
{
    if (zip_) zip_discard(zip_);
}

bool Package::has(const std::string& part) const
{
    return zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
}

zip_file_t* Package::open(const std::string& part)
{
    const zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0) refuse("falta la parte " + part);
    if (!read_.insert(zip_uint64_t(index)).second) refuse("la parte " + part + " se usa más de una vez");
    zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
    if (!f) refuse("no se puede leer la parte " + part + ": " + zipProblem(zip_error_code_zip(zip_get_error(zip_))));
    return f;
}

namespace {

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Inflates the next step of the part into `buffer`; 0 at the end.
std::size_t inflateStep(zip_file_t* f, char* buffer, Budget& budget, const std::string& part)
{
    const zip_int64_t n = zip_fread(f, buffer, kStep);
    if (n < 0 || (n == 0 && zip_error_code_zip(zip_file_get_error(f)) != ZIP_ER_OK))
        refuse("la parte " + part + " está dañada");
    budget.inflated(zip_uint64_t(n));
    return std::size_t(n);
}

}  // namespace

// --- Streaming with expat --------------------------------------------------

namespace {

// What expat allocates for the part being streamed, drawn from the
// workbook's budget: its buffer, and the names it keeps for the life of the
// part (every distinct element and attribute name it meets). expat's
// allocator takes no context, so the part's accounts are those of the
// thread while it is streamed; each block notes whose it is.
struct ParserMemory {
    Budget& budget;
    bool exhausted = false;  // an allocation was refused
    bool ownLimit = false;   // by kMaxParser rather than by what is held
};

thread_local ParserMemory* streamedPart = nullptr;

struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
    ParserMemory* owner;
};

void* parserAllocate(ParserMemory* memory, std::size_t size)
{
    if (!memory->budget.parserTakes(size)) {
        memory->exhausted = true;
        memory->ownLimit = memory->budget.parserAtItsLimit(size);
        return nullptr;
    }
    void* block = std::malloc(sizeof(BlockHeader) + size);
    if (!block) {
        memory->budget.parserGives(size);
        return nullptr;
    }
    return new (block) BlockHeader{size, memory} + 1;
}

void* parserMalloc(std::size_t size) { return streamedPart ? parserAllocate(streamedPart, size) : nullptr; }

void parserFree(void* p)
{
    if (!p) return;
    BlockHeader* header = static_cast<BlockHeader*>(p) - 1;
    header->owner->budget.parserGives(header->size);
    std::free(header);
}

void* parserRealloc(void* p, std::size_t size)
{
    if (!p) return parserMalloc(size);
    BlockHeader* header = static_cast<BlockHeader*>(p) - 1;
    ParserMemory* memory = header->owner;
    void* grown = parserAllocate(memory, size);
    if (!grown) return nullptr;
    std::memcpy(grown, p, std::min(size, header->size));
    parserFree(p);
    return grown;
}

const XML_Memory_Handling_Suite kParserMemory = {&parserMalloc, &parserRealloc, &parserFree};

// The part's accounts while it is streamed on this thread.
class StreamedPart {
public:
    explicit StreamedPart(ParserMemory& memory) : previous_(streamedPart) { streamedPart = &memory; }
    ~StreamedPart() { streamedPart = previous_; }
    StreamedPart(const StreamedPart&) = delete;
    StreamedPart& operator=(const StreamedPart&) = delete;

private:
    ParserMemory* previous_;
};

// Carries the handler's refusal out of expat's callbacks, which must not be
// unwound through: the first one stops the parser and is raised once
// XML_Parse has returned. Every piece of markup expat hands over is counted
// against the budget, and noted where it ends.
struct Stream {
    Stream(XML_Parser parser, XmlHandler& handler, const std::string& part, Budget& budget)
        : parser(parser), handler(handler), part(part), budget(budget)
    {
    }

    XML_Parser parser;
    XmlHandler& handler;
    const std::string& part;
    Budget& budget;
    std::string failure;
    bool failed = false;
    XML_Index consumed = 0;  // where the markup handed over so far ends
    int depth = 0;

    // How a piece counts: a tag or a comment by its length too; a text,
    // handed over as it comes, as one piece; a closing tag by its length
    // only (it is one piece with its opening tag).
    enum class Counted { ByLength, Once, Closing, No };

    template <class F>
    void guarded(Counted counted, F&& f)
    {
        if (failed) return;
        const int length = XML_GetCurrentByteCount(parser);
        consumed = XML_GetCurrentByteIndex(parser) + length;
        // A tag or comment that came whole within one feed is measured here
        // (a text is handed over in parts, however long).
        const bool measured = counted == Counted::ByLength || counted == Counted::Closing;
        if (measured && length > kMaxMarkup) return fail(tooLongMarkup(part));
        try {
            if (counted == Counted::Closing) budget.closingTag(std::uint64_t(length));
            else if (counted != Counted::No) budget.piece(counted == Counted::ByLength ? std::uint64_t(length) : 0);
            f();
        } catch (const Refused& refused) {
            fail(refused.reason);
        } catch (const std::bad_alloc&) {
            fail("no hay memoria suficiente para leerlo");
        }
    }
    void fail(std::string reason)
    {
        if (failed) return;
        failed = true;
        failure = std::move(reason);
        XML_StopParser(parser, XML_FALSE);
    }

    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto* s = static_cast<Stream*>(self);
        if (++s->depth > kMaxDepth) s->fail(s->part + " anida más de " + std::to_string(kMaxDepth) + " elementos");
        s->guarded(Counted::ByLength, [&] { s->handler.start(localName(name), attributes); });
    }
    static void onEnd(void* self, const XML_Char* name)
    {
        auto* s = static_cast<Stream*>(self);
        --s->depth;
        s->guarded(Counted::Closing, [&] { s->handler.end(localName(name)); });
    }
    static void onText(void* self, const XML_Char* data, int length)
    {
        auto* s = static_cast<Stream*>(self);
        s->guarded(Counted::Once, [&] { s->handler.text(data, length); });
    }
    // Comments, processing instructions, the declaration: only counted.
    static void onOther(void* self, const XML_Char*, int)
    {
        auto* s = static_cast<Stream*>(self);
        s->guarded(Counted::ByLength, [] {});
    }
    // Stops the parser before it reads any declaration of the DOCTYPE.
    static void onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        auto* s = static_cast<Stream*>(self);
        s->guarded(Counted::No, [&] { refuseDoctype(s->part); });
    }
};

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

// One part read by expat: fed in pieces, its markup handed to the handler.
class PartParser {
public:
    PartParser(const std::string& part, XmlHandler& handler, Budget& budget)
        : part_(part),
          memory_{budget},
          streamed_(memory_),
          parser_(XML_ParserCreate_MM(nullptr, &kParserMemory, nullptr)),
          stream_(parser_.get(), handler, part, budget)
    {
        if (!parser_) {
            if (memory_.exhausted) exhausted();
            throw std::bad_alloc();
        }
        XML_SetUserData(parser_.get(), &stream_);
        XML_SetElementHandler(parser_.get(), &Stream::onStart, &Stream::onEnd);
        XML_SetCharacterDataHandler(parser_.get(), &Stream::onText);
        XML_SetDefaultHandlerExpand(parser_.get(), &Stream::onOther);
        XML_SetStartDoctypeDeclHandler(parser_.get(), &Stream::onDoctype);
    }

    // Hands the next bytes of the part over (`last`: the part ends there);
    // refuses the part when they show it is not one.
    void feed(const char* data, std::size_t size, bool last)
    {
        const XML_Status status = XML_Parse(parser_.get(), data, int(size), last);
        if (stream_.failed) refuse(stream_.failure);
        if (memory_.exhausted) exhausted();
        if (status != XML_STATUS_OK)
            refuse("el XML de " + part_ + " está mal formado (" + XML_ErrorString(XML_GetErrorCode(parser_.get()))
                   + ", línea " + std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ")");
        fed_ += XML_Index(size);
        if (pending() > std::size_t(kMaxMarkup)) refuse(tooLongMarkup(part_));
    }

    // What expat holds of the bytes fed: a piece of markup it has not finished.
    std::size_t pending() const { return std::size_t(fed_ - stream_.consumed); }

private:
    [[noreturn]] void exhausted() const
    {
        if (!memory_.ownLimit) Budget::tooManyValues();
        refuse("el libro es demasiado grande: leer el XML de " + part_ + " ocupa más de "
               + std::to_string(Budget::kMaxParser >> 20) + " MB (demasiados nombres de elementos o atributos)");
    }

    const std::string& part_;
    ParserMemory memory_;
    const StreamedPart streamed_;
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser_;
    Stream stream_;
    XML_Index fed_ = 0;
};

}  // namespace

void Package::parse(const std::string& part, XmlHandler& handler)
{
    std::string data;
    {
        const ZipFile f(open(part));
        for (;;) {
            const std::size_t at = data.size();
            data.resize(at + kStep);
            const std::size_t n = inflateStep(f.get(), data.data() + at, budget_, part);
            data.resize(at + n);
            if (n == 0) break;
            if (data.size() > kMaxSmallPart)
                refuse("el libro es demasiado grande: la parte " + part + " pasa de "
                       + std::to_string(kMaxSmallPart >> 20) + " MB");
        }
    }
    PartParser parser(part, handler, budget_);
    parser.feed(data.data(), data.size(), true);
}

void Package::stream(const std::string& part, XmlHandler& handler)
{
    const ZipFile f(open(part));
    PartParser parser(part, handler, budget_);
    // While expat holds a piece of markup it has not finished, every feed
    // makes it read that piece again from its start: it is fed at least as
    // much again as it holds, so that no byte is read more than a few times.
    std::vector<char> buffer;
    for (bool last = false; !last;) {
        const std::size_t wanted = std::max(kStep, parser.pending());
        buffer.clear();
        while (buffer.size() < wanted) {
            const std::size_t at = buffer.size();
            buffer.resize(at + kStep);
            const std::size_t n = inflateStep(f.get(), buffer.data() + at, budget_, part);
            buffer.resize(at + n);
            if (n == 0) {
                last = true;
                break;
            }
        }
        parser.feed(buffer.data(), buffer.size(), last);
    }
}

}  // namespace excel::xlsx
