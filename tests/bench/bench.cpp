// The benchmark: not a test; run it with tests/bench/run.sh. It prints one
// table of every figure, its floor and the ratio.
#include <windows.h>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "tests/bench/bench.h"

namespace bench {

std::string Format(const char* fmt, ...) {
    va_list args, again;
    va_start(args, fmt);
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(&text[0], text.size() + 1, fmt, again);
    va_end(again);
    return text;
}

double NowUs() {
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(freq.QuadPart);
}

std::string Ratio(double value, double floor) { return floor > 0 ? Format("%.2f", value / floor) : "-"; }

}  // namespace bench

// Arguments: "scan", "idle", "lumo" (growth), "input" or "many" for one part only; "--quick" for a tenth of the steps.
int main(int argc, char** argv) {
    bool scan = true, idle = true, lumo = true, input = true, many = true;
    int divisor = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") divisor = 10;
        if (a == "scan") idle = lumo = input = many = false;
        if (a == "idle") scan = lumo = input = many = false;
        if (a == "lumo") scan = idle = input = many = false;
        if (a == "input") scan = idle = lumo = many = false;
        if (a == "many") scan = idle = lumo = input = false;
    }
    bench::Table table;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "first") {
            scan = idle = lumo = input = many = false;
            if (!bench::FirstPassRows(&table)) table.push_back({"first tick", "failed", "", "", ""});
        }
    bool ok = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "hidden") {  // "hidden [--before PATH]": only the desktop's shape
            scan = idle = lumo = input = many = false;
            const bool other = i + 2 < argc && std::string(argv[i + 1]) == "--before";
            if (!bench::HiddenIdleRows(&table, other ? argv[i + 2] : "")) ok = false;
        }
    if (scan && !bench::ScanRows(&table)) {
        ok = false;
        table.push_back({"scan tick", "failed", "", "", "the windows did not come up or turn translucent"});
    }
    if (idle && !bench::IdleRows(&table)) ok = false;
    if (lumo && !bench::GrowthRows(&table, divisor)) {
        ok = false;
        table.push_back({"growth", "failed", "", "", "lumo, the windows or a measurement did not come up"});
    }
    if (input && !bench::InputLatencyRows(&table)) {
        ok = false;
        table.push_back({"input latency", "failed", "", "", "lumo, the windows or a measurement did not come up"});
    }
    if (many && !bench::ResponsivenessRows(&table)) ok = false;
    std::printf("| %s | %s | %s | %s | %s |\n", "figure", "value", "floor", "ratio", "note");
    std::printf("|---|--:|--:|--:|---|\n");
    for (const bench::Row& r : table)
        std::printf("| %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.value.c_str(), r.floor.empty() ? "-" : r.floor.c_str(),
                    r.ratio.empty() ? "-" : r.ratio.c_str(), r.note.c_str());
    return ok ? 0 : 1;
}
