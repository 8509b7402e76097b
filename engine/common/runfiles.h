// The names of the files that an engine run writes in its work folder.
//
// The engine creates and empties them; the front end removes them before a
// run and when it ends, so that no earlier run's file passes for this one's.
// Both programs read the names from here alone: a name that one side writes
// and the other did not remove would be shown as a result of the next run,
// and a rule wider than the engine's would take a user's own files.
//
// Header only, with nothing but constant tables and inline tests, so the
// front end takes the names without linking any of the engine's code.
#pragma once

#include <array>
#include <string_view>

namespace vorm::runfiles {

// The unit files, in the order the engine creates them.
inline constexpr std::array<std::string_view, 9> kUnitFiles{"FT06F001", "FT15F001", "FT08F001", "FT13F001", "FT14F001",
                                                            "FT16F001", "FT17F001", "FT19F001", "FT18F001"};
// The one message that a front end polls.
inline constexpr std::string_view kStatusFile = "status";
// The file whose lock tells that an engine runs in the folder; it holds
// nothing and is never removed.
inline constexpr std::string_view kRunLockFile = "VORMCALC.lock";

// Whether `name` is one the plot stage writes: "PLOT" followed by digits,
// or PLOTEAP, PLOTLAT or PLOTLOC, with ".DAT" or ".SCR", all in upper case.
constexpr bool is_plot_file_name(std::string_view name) {
    if (name.size() < 9 || name.substr(0, 4) != "PLOT") return false;
    const std::string_view ext = name.substr(name.size() - 4);
    if (ext != ".DAT" && ext != ".SCR") return false;
    const std::string_view kind = name.substr(4, name.size() - 8);
    if (kind == "EAP" || kind == "LAT" || kind == "LOC") return true;
    return kind.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `name` is one of a run's results that the next run replaces: a
// unit file or the status file by its exact name, or a plot file.
constexpr bool is_run_output_name(std::string_view name) {
    if (name == kStatusFile || is_plot_file_name(name)) return true;
    for (std::string_view unit : kUnitFiles)
        if (name == unit) return true;
    return false;
}

}  // namespace vorm::runfiles
