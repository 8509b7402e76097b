// A stage called in-process as the run driver calls it: the job settings and
// the store (one heap object each), the run's work areas taken from zeroed
// memory as the program takes them, a console that keeps what is printed, an
// empty console input, the unit files in memory, and a work folder of its own
// that the status file goes to.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/Store.h"
#include "common/io.h"
#include "common/stop.h"
#include "common/zeroed.h"
#include "driver/Workspace.h"
#include "test_support.h"

namespace vorm::test {

struct StageHarness {
    std::unique_ptr<JobSettings> job = std::make_unique<JobSettings>();
    std::unique_ptr<Store> st = std::make_unique<Store>();
    ZeroedBlock<Workspace> ws;
    std::ostringstream console;
    std::istringstream input;
    Io io{console, input};
    TempDir dir;

    StageHarness() {
        io.units.open_in_memory();
        job->WRKDIR = dir.folder();
        job->LWRK = static_cast<int>(job->WRKDIR.size());
    }

    std::string report() const { return io.units.contents(Unit::FT06); }
    std::string status() const { return read_file(dir.file("status")); }

    // Runs f; the status lines when it stopped the run, else nothing.
    template <class F>
    static std::vector<std::string> stops(F f) {
        try {
            f();
        } catch (const EngineStop& stop) {
            return stop.status_lines();
        }
        return {};
    }
};

}  // namespace vorm::test
