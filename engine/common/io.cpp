/*
 * Holds the run's unit files either as files in a work folder or as string streams in memory,
 * indexed by Unit through the names in runfiles::kUnitFiles. A run may start in memory and move to
 * a folder later, carrying over what was already written. Every flush or close that fails throws
 * UnitWriteFailure with two status lines naming the file. It also tells whether a stat'ed entry is
 * one of the run's own files, so callers can refuse it.
 */
#include "common/io.h"

#include <sstream>
#include <stdexcept>

#include "common/filestream.h"
#include "common/runfiles.h"
#include "common/runlock.h"
#include "common/status.h"
#include "common/stop.h"
#include "common/workfolder.h"

namespace vorm {

namespace {
// The static_assert keeps one name per unit, so index(u) always falls inside kNames.
constexpr const auto& kNames = runfiles::kUnitFiles;
static_assert(kNames.size() == UNIT_COUNT);

int index(Unit u) { return static_cast<int>(u); }

[[noreturn]] void write_failure(const std::string& path) {
    throw UnitWriteFailure({status_text(" ERROR WRITING THE FILE " + path),
                            status_text(" THE DISK MAY BE FULL OR THE FILE NOT WRITABLE.  JOB IS ABORTING.")});
}
}  // namespace

const char* unit_file_name(Unit u) { return kNames[index(u)].data(); }

// Checks the status and lock files before the unit files, and returns the first name that
// is_work_file matches to st; empty when none matches.
std::string run_file_of(const std::string& wrkdir, const struct stat& st) {
    for (std::string_view name : {runfiles::kStatusFile, runfiles::kRunLockFile})
        if (is_work_file(wrkdir, name, st)) return std::string(name);
    for (std::string_view name : kNames)
        if (is_work_file(wrkdir, name, st)) return std::string(name);
    return {};
}

std::vector<std::string> own_file_refusal(const char* what, const std::string& given, const std::string& own) {
    const std::string w(what);
    return {" THE " + w + " " + given + " IS THE FILE " + own + " THAT THIS RUN WRITES IN ITS WORK FOLDER.",
            " RENAME THE " + w + " OR USE ANOTHER WORK FOLDER.  JOB IS ABORTING."};
}

UnitFiles::UnitFiles() = default;
UnitFiles::~UnitFiles() { close_all_unchecked(); }

// On failure, the files opened so far are dropped with the local array, and *failed, when given,
// reads "folder+name: reason".
bool UnitFiles::open_in_folder(const std::string& folder, std::string* failed) {
    // All or none: until every file is open, the units stay as they were.
    std::array<std::unique_ptr<std::iostream>, UNIT_COUNT> files;
    for (int k = 0; k < UNIT_COUNT; ++k) {
        std::string why;
        auto f = std::make_unique<FileStream>(open_work_file(folder, kNames[k], WorkFolder::Mode::Update, &why),
                                              std::ios::in | std::ios::out);
        if (!f->is_open()) {
            if (failed) *failed = folder + std::string(kNames[k]) + ": " + why;
            return false;
        }
        // Carries the text already written in memory into the new file, leaving its write position
        // at the end of that text.
        if (in_memory_ && units_[k]) *f << static_cast<std::stringstream*>(units_[k].get())->str();
        files[k] = std::move(f);
    }
    for (int k = 0; k < UNIT_COUNT; ++k) {
        units_[k] = std::move(files[k]);
        paths_[k] = folder + std::string(kNames[k]);
        closed_[k] = false;
    }
    // Cleared only after every unit has moved, because the copy above still reads the old string
    // streams.
    in_memory_ = false;
    return true;
}

void UnitFiles::open_in_memory() {
    in_memory_ = true;
    for (int k = 0; k < UNIT_COUNT; ++k) {
        units_[k] = std::make_unique<std::stringstream>();
        paths_[k] = kNames[k];
        closed_[k] = false;
    }
}

// Throws for a unit that was never opened or has already been finished.
std::iostream& UnitFiles::operator[](Unit u) {
    int k = index(u);
    if (!units_[k] || closed_[k])
        throw std::logic_error(std::string("the unit file ") + std::string(kNames[k]) +
                               " is used while it is not open");
    return *units_[k];
}

bool UnitFiles::is_open(Unit u) const { return units_[index(u)] != nullptr && !closed_[index(u)]; }

bool UnitFiles::finish(Unit u) {
    int k = index(u);
    auto& p = units_[k];
    if (!p || closed_[k]) return true;
    // Marked closed before flushing, so a second finish returns true without touching the stream.
    closed_[k] = true;
    bool ok = !p->flush().fail();
    if (in_memory_) return ok;  // keep the text readable by the test
    ok = static_cast<FileStream*>(p.get())->close() && ok;
    p.reset();
    return ok;
}

void UnitFiles::check(Unit u) {
    int k = index(u);
    if ((*this)[u].flush().fail()) write_failure(paths_[k]);
}

void UnitFiles::rewind(Unit u) {
    // Checking first reports a lost write before the unit is read again; clear() drops an earlier
    // end-of-file.
    check(u);
    std::iostream& s = (*this)[u];
    s.clear();
    s.seekg(0);
}

void UnitFiles::rewrite(Unit u) {
    check(u);
    const int k = index(u);
    if (in_memory_) {
        auto* s = static_cast<std::stringstream*>(units_[k].get());
        s->str(std::string());
        s->clear();
        return;
    }
    // empty() also fails when earlier writes were lost, not only when truncation fails.
    if (!static_cast<FileStream*>(units_[k].get())->empty()) write_failure(paths_[k]);
}

void UnitFiles::close(Unit u) {
    if (!finish(u)) write_failure(paths_[index(u)]);
}

void UnitFiles::close_all() {
    int failed = -1;
    // Every unit is finished even after a failure; only the first failing path is reported.
    for (int k = 0; k < UNIT_COUNT; ++k)
        if (!finish(static_cast<Unit>(k)) && failed < 0) failed = k;
    if (failed >= 0) write_failure(paths_[failed]);
}

void UnitFiles::close_all_unchecked() {
    for (int k = 0; k < UNIT_COUNT; ++k) finish(static_cast<Unit>(k));
}

std::string UnitFiles::contents(Unit u) const {
    // Gives an empty string for a unit held in a file or never opened.
    auto* s = dynamic_cast<std::stringstream*>(units_[index(u)].get());
    return s ? s->str() : std::string();
}

}  // namespace vorm
