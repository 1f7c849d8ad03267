/*
 * Builds the whole stamped line in memory before a single write to stderr.
 */
#include "Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace zozsrv {

void logLine(std::string_view text)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // Fills this call's own tm, so parallel callers share no time buffer.
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);

    std::string line;
    line.reserve(text.size() + 32);
    line.append(stamp);
    char fraction[8];
    // Zero padding keeps the value right: 7 ms becomes ".007 ", where ".7 " would read as 700.
    std::snprintf(fraction, sizeof fraction, ".%03d ", static_cast<int>(millis));
    line.append(fraction);
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);  // one write: lines of parallel calls never mix
}

}  // namespace zozsrv
