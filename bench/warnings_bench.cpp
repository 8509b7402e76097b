// A tiny job whose estimation meets a singular matrix in thousands of scoring
// steps (25 respondents, 9 items of 6 categories, model 7): the run gives a
// handful of distinct warnings thousands of times.  The whole run is timed in
// process, in turns into a folder on disk and into one in memory, and the
// medians and the median of the pairs' ratios are printed.  The status file
// is written once per distinct warning, so the disk should cost the run next
// to nothing: a ratio near 1.  Both runs must end " end" with the same
// status lines, warnings among them, else the benchmark fails (exit status 1):
// it would not be timing the storm.
//
// Arguments: the folder on disk (default: the current folder) and the folder
// in memory (default: /dev/shm).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/io.h"
#include "driver/Vormrun.h"
#include "fresh_folders.h"
#include "run_state.h"
#include "text_file.h"

using namespace vorm;
namespace fs = std::filesystem;

namespace {

constexpr int kPairs = 7;

// Responses that peak sharply on a few neighbouring items, with several
// categories left empty: the discriminations run off and the delta/alpha
// systems turn singular cycle after cycle.
const char* const kData =
    "    1 044100000\n    2 000035101\n    3 000153000\n    4 001000114\n    5 000014410\n"
    "    6 001530000\n    7 010252001\n    8 010024210\n    9 010014201\n   10 015300000\n"
    "   11 000000441\n   12 000001430\n   13 000101530\n   14 015310000\n   15 000014300\n"
    "   16 025200100\n   17 000000341\n   18 001342000\n   19 000002520\n   20 002510000\n"
    "   21 000044100\n   22 000153100\n   23 001341000\n   24 410000000\n   25 000000002\n";

fs::path write_job(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "STORM.DAT", std::ios::binary) << kData;
    const fs::path job = dir / "STORM.CMD";
    std::ofstream out(job, std::ios::binary);
    const std::vector<std::string> lines{"7",           "N",  "N",  "30", (dir / "STORM.DAT").string(),
                                         "(I5,1X,9I1)", "9",  "Y",  "6",  "N",
                                         "Y",           "1",  "N",  "N",  "N",
                                         "50",          "10", "10", "10", "0.001",
                                         "N",           "N"};
    for (const std::string& line : lines) out << line << "\r\n";
    return job;
}

// One run into a new folder below `dir`: its seconds, and its status file.
double run(const fs::path& job, const fs::path& dir, int rep, std::string* status) {
    const fs::path folder = dir / ("run_" + std::to_string(rep));
    fs::create_directories(folder);
    bench::RunState r;
    Io io(r.con, r.in);
    const auto t0 = std::chrono::steady_clock::now();
    const int code = VORMRUN({"VORMCALC", job.string(), folder.string() + "/"}, io, *r.job, *r.st, *r.ws);
    const double t = bench::seconds_since(t0);
    *status = bench::read_file(folder / "status");
    if (code != 0 || !status->starts_with(" end\n") || status->size() == 5) {
        std::printf("the run did not end with its warnings:\n%s%s", status->c_str(), r.con.str().c_str());
        std::exit(1);
    }
    fs::remove_all(folder);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path disk = fs::path(argc > 1 ? argv[1] : ".") / "vorm_warnings_bench";
    const fs::path memory = fs::path(argc > 2 ? argv[2] : "/dev/shm") / "vorm_warnings_bench";
    fs::remove_all(disk);
    fs::remove_all(memory);
    const fs::path job_disk = write_job(disk), job_memory = write_job(memory);
    std::vector<double> on_disk, in_memory, ratios;
    for (int rep = 0; rep < kPairs; ++rep) {
        std::string a, b;
        on_disk.push_back(run(job_disk, disk, rep, &a));
        in_memory.push_back(run(job_memory, memory, rep, &b));
        ratios.push_back(on_disk.back() / in_memory.back());
        if (a != b) {
            std::printf("the status files differ:\n%s---\n%s", a.c_str(), b.c_str());
            return 1;
        }
        if (rep == 0) std::printf("status of each run:\n%s", a.c_str());
    }
    std::printf("warning storm (25 x 9, model 7), whole run in process, medians of %d:\n", kPairs);
    std::printf("  on disk   %s: %.3f s\n", disk.string().c_str(), bench::median(on_disk));
    std::printf("  in memory %s: %.3f s\n", memory.string().c_str(), bench::median(in_memory));
    std::printf("  disk / memory: %.2f (median of the pairs' ratios)\n", bench::median(ratios));
    fs::remove_all(disk);
    fs::remove_all(memory);
    return 0;
}
