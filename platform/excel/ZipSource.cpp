/*
 * Opens a workbook's zip for reading once checkZipDirectory has accepted it, and turns libzip
 * error codes into Spanish messages for the reader. openZip puts the file's descriptor and its
 * ZipView in a ViewedFile, which libzip then drives through the viewedFile callback. While the zip
 * is being opened, reads blank the listed signatures and end at the view's length; afterwards the
 * list is emptied and part data arrives unchanged. The descriptor lives as long as the libzip
 * source.
 */
#include "ZipSource.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "XlsxPackage.h"
#include "ZipDirectory.h"

namespace excel::xlsx {

std::string zipProblem(int code)
{
    switch (code) {
    case ZIP_ER_COMPNOTSUPP: return "usa un método de compresión que este programa no sabe leer";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return "sus datos están cifrados con contraseña";
    case ZIP_ER_MULTIDISK: return "el zip está repartido en varios archivos";
    case ZIP_ER_MEMORY: return "no hay memoria suficiente";
    case ZIP_ER_NOENT: return "el archivo no existe";
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return "no se pudo leer el archivo";
    case ZIP_ER_NOZIP: return "no es un libro de Excel .xlsx o está dañado";
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE: return "no se pudo escribir el archivo";
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA: return "el archivo está dañado o incompleto";
    default: return "falló la biblioteca zip (error " + std::to_string(code) + ")";
    }
}

namespace {

// The file as the zip library is shown it (ZipView) while it opens the zip,
// and as it is once it reads parts: a source of its own over the file's
// descriptor.
struct ViewedFile {
    ViewedFile(int descriptor, ZipView view) : descriptor(descriptor), view(std::move(view)) { zip_error_init(&error); }
    // Runs on ZIP_SOURCE_FREE, or from openZip when no source could be made; copying is disabled
    // because a copy would close the same descriptor again.
    ~ViewedFile()
    {
        zip_error_fini(&error);
        ::close(descriptor);
    }
    ViewedFile(const ViewedFile&) = delete;
    ViewedFile& operator=(const ViewedFile&) = delete;

    // Reads up to `count` bytes at the current place, blanking the
    // signatures the view hides.
    zip_int64_t read(unsigned char* data, zip_uint64_t count)
    {
        // `at` stays within the view's length, so the subtraction cannot wrap; at the end count
        // becomes 0, and the returned 0 tells libzip the data is over.
        count = std::min(count, view.length - at);
        zip_uint64_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(descriptor, data + done, count - done, off_t(at + done));
            if (n < 0 && errno == EINTR) continue;
            // A result of 0 means the file now ends before the view does; that is an error too,
            // and `at` stays where it was.
            if (n <= 0) {
                zip_error_set(&error, ZIP_ER_READ, n < 0 ? errno : 0);
                return -1;
            }
            done += zip_uint64_t(n);
        }
        // With `at` 100 and count 50, signatures at 90, 120 and 150 lead to data[20] alone being
        // zeroed. One split between two reads is still broken, as its first byte falls in the
        // earlier read.
        for (auto p = std::lower_bound(view.blanked.begin(), view.blanked.end(), at);
             p != view.blanked.end() && *p < at + count; ++p)
            data[*p - at] = 0;
        at += count;
        return zip_int64_t(count);
    }

    int descriptor;
    ZipView view;
    zip_uint64_t at = 0;
    zip_error_t error;
};

zip_int64_t viewedFile(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* file = static_cast<ViewedFile*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: file->at = 0; return 0;
    case ZIP_SOURCE_READ: return file->read(static_cast<unsigned char*>(data), length);
    // The descriptor stays open, since libzip may open the source again; ZIP_SOURCE_FREE releases
    // it.
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &file->error);
        if (!st) return -1;
        zip_stat_init(st);
        st->size = file->view.length;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&file->error, data, length);
    case ZIP_SOURCE_FREE: delete file; return 0;
    case ZIP_SOURCE_SEEK: {
        // Offsets from the end count from the view's length, not the file's, and a target outside
        // the view is an error.
        const zip_int64_t to = zip_source_seek_compute_offset(file->at, file->view.length, data, length, &file->error);
        if (to < 0) return -1;
        file->at = zip_uint64_t(to);
        return 0;
    }
    case ZIP_SOURCE_TELL: return zip_int64_t(file->at);
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default: zip_error_set(&file->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

[[noreturn]] void refuseOpening(int code) { refuse(zipProblem(code)); }

}  // namespace

::zip* openZip(const std::filesystem::path& file)
{
    // The zip library trusts the zip's directory: it is checked first.
    std::optional<ZipView> view = checkZipDirectory(file);
    const int descriptor = view ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (descriptor < 0) {
        // Unreadable: the zip library names why.
        int code = ZIP_ER_OK;
        if (zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &code)) return zip;
        refuseOpening(code);
    }
    zip_error_t error;
    zip_error_init(&error);
    auto* viewed = new ViewedFile(descriptor, std::move(*view));
    // Until this succeeds openZip must delete `viewed` itself; afterwards the source owns it.
    zip_source_t* source = zip_source_function_create(&viewedFile, viewed, &error);
    if (!source) {
        delete viewed;
        zip_error_fini(&error);
        refuseOpening(ZIP_ER_MEMORY);
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!zip) {
        // A failed open leaves the source with the caller; freeing it also deletes `viewed`.
        zip_source_free(source);
        refuseOpening(code);
    }
    // The library has its directory: from here on it reads parts, whose
    // bytes it gets as they are.
    viewed->view.blanked.clear();
    return zip;
}

}  // namespace excel::xlsx
