// Writing and reading a 50,000-cell workbook (5,000 rows x 10 columns, half
// numbers, half texts) with platform/excel, against the same work done by
// openpyxl through /usr/bin/python3. Prints:
//   xlsx-write-ms, xlsx-read-ms                  our mean times
//   xlsx-write-speedup-vs-openpyxl, ...-read-... openpyxl's mean time / ours
//   xlsx-read-peak-mib                           how far reading the workbook
//                                                raises this process's peak
//                                                resident memory
//   xlsx-<hostile book>-open-ms                  the time to open, or refuse,
//                                                a workbook built to keep the
//                                                reader busy (HostileBooks.h)
//   xlsx-<zip>-peak-mib                          what refusing a zip of
//                                                2,000,000 entries, or one
//                                                whose end records tell less
//                                                than its directory holds,
//                                                adds to the peak resident
//                                                memory
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Figures.h"
#include "HostileBooks.h"
#include "excel/Excel.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 5000;
constexpr int kColumns = 10;  // 1-5 numbers, 6-10 texts

fs::path workDir;

// The same work in openpyxl; each figure times only the write or the read,
// not the interpreter start-up, and is the mean of a few runs.
const char* const kOpenpyxl = R"PY(
import sys, time
from openpyxl import Workbook, load_workbook

rows, columns, path, runs = 5000, 10, sys.argv[1], 3
write_ms = read_ms = 0.0
for _ in range(runs):
    start = time.perf_counter()
    wb = Workbook()
    ws = wb.active
    for r in range(1, rows + 1):
        for c in range(1, columns // 2 + 1):
            ws.cell(row=r, column=c, value=r * 1.5 + c)
        for c in range(columns // 2 + 1, columns + 1):
            ws.cell(row=r, column=c, value="Cliente %d" % (r * 10 + c))
    wb.save(path)
    write_ms += (time.perf_counter() - start) * 1000

    start = time.perf_counter()
    ws = load_workbook(path).active
    total = 0
    for row in ws.iter_rows(min_row=1, max_row=rows, max_col=columns):
        for cell in row:
            total += 1 if cell.value is not None else 0
    read_ms += (time.perf_counter() - start) * 1000
    assert total == rows * columns
print(write_ms / runs, read_ms / runs)
)PY";

void writeBook(const fs::path& file)
{
    excel::Application app;
    excel::Workbook& book = app.addWorkbook();
    excel::Worksheet& sheet = book.sheet(1);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns / 2; ++c) sheet.setNumber(r, c, r * 1.5 + c);
        for (int c = kColumns / 2 + 1; c <= kColumns; ++c) sheet.setText(r, c, "Cliente " + std::to_string(r * 10 + c));
    }
    book.saveAs(file);
}

void BM_XlsxWrite(benchmark::State& state)
{
    for (auto _ : state) writeBook(workDir / "escrito.xlsx");
}
BENCHMARK(BM_XlsxWrite)->Unit(benchmark::kMillisecond);

void BM_XlsxRead(benchmark::State& state)
{
    writeBook(workDir / "leido.xlsx");
    for (auto _ : state) {
        excel::Application app;
        const excel::Worksheet& sheet = app.open(workDir / "leido.xlsx").sheet(1);
        int filled = 0;
        for (int r = 1; r <= sheet.lastRow(); ++r)
            for (int c = 1; c <= sheet.lastColumn(); ++c) filled += sheet.cell(r, c).isEmpty() ? 0 : 1;
        if (filled != kRows * kColumns) state.SkipWithError("the workbook read back is not the one written");
        benchmark::DoNotOptimize(filled);
    }
}
BENCHMARK(BM_XlsxRead)->Unit(benchmark::kMillisecond);

// The peak resident memory reading the workbook adds, in MiB.
double readPeakMiB()
{
    writeBook(workDir / "pico.xlsx");
    return peakAddedMiB([] {
        excel::Application app;
        const excel::Worksheet& sheet = app.open(workDir / "pico.xlsx").sheet(1);
        benchmark::DoNotOptimize(sheet.lastRow());
    });
}

// Runs the openpyxl script; false when python3 or openpyxl is missing.
bool openpyxlTimes(double& writeMs, double& readMs)
{
    const fs::path script = workDir / "openpyxl_bench.py";
    std::ofstream(script) << kOpenpyxl;
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + (workDir / "openpyxl.xlsx").string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    const bool read = std::fscanf(pipe, "%lf %lf", &writeMs, &readMs) == 2;
    return pclose(pipe) == 0 && read && writeMs > 0 && readMs > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    workDir = fs::temp_directory_path() / ("bench_xlsx_" + std::to_string(getpid()));
    fs::create_directories(workDir);
    const auto micros = zozbench::runAll(argc, argv);
    const double peakMiB = readPeakMiB();
    double openpyxlWriteMs = 0, openpyxlReadMs = 0;
    const bool compared = openpyxlTimes(openpyxlWriteMs, openpyxlReadMs);

    std::error_code ignored;
    if (!micros.count("BM_XlsxWrite") || !micros.count("BM_XlsxRead")) {
        fs::remove_all(workDir, ignored);
        std::fprintf(stderr, "the benchmarks did not run\n");
        return 1;
    }
    const double writeMs = micros.at("BM_XlsxWrite") / 1000;
    const double readMs = micros.at("BM_XlsxRead") / 1000;
    zozbench::print("xlsx-write-ms", writeMs);
    zozbench::print("xlsx-read-ms", readMs);
    if (peakMiB >= 0) zozbench::print("xlsx-read-peak-mib", peakMiB);
    const bool hostile = printHostileOpenTimes(workDir);
    fs::remove_all(workDir, ignored);
    if (!hostile) {
        std::fprintf(stderr, "the hostile workbooks could not be written with /usr/bin/python3\n");
        return 1;
    }
    if (!compared) {
        std::fprintf(stderr, "openpyxl could not run (/usr/bin/python3 with python3-openpyxl, see scripts/install-deps)\n");
        return 1;
    }
    zozbench::print("xlsx-write-speedup-vs-openpyxl", openpyxlWriteMs / writeMs);
    zozbench::print("xlsx-read-speedup-vs-openpyxl", openpyxlReadMs / readMs);
    return 0;
}
