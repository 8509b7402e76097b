#include "common/stopsignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "common/status.h"
#include "common/stop.h"

namespace vorm {

namespace detail {
volatile std::sig_atomic_t stop_signal_number = 0;
}

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int kSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

// The status file's text for a run stopped by each signal, made before any
// can come: the handler may not build a string.
struct StopText {
    char text[96];
    int size;
};
StopText stop_texts[kSignalCount];
volatile std::sig_atomic_t status_folder = -1;

volatile std::sig_atomic_t came[kSignalCount];
volatile std::sig_atomic_t stopping = 0;

int signal_index(int sig) {
    for (int k = 0; k < kSignalCount; ++k)
        if (kStopSignals[k] == sig) return k;
    return 0;
}

void write_stop_status(int first) {
    const int folder = status_folder;
    if (folder < 0) return;
    const StopText& t = stop_texts[signal_index(first)];
    const int fd =
        openat(folder, kStatusFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = write(fd, t.text, static_cast<std::size_t>(t.size));
    close(fd);
}

// The first signal is noted and the run stops at its next stop point; so is
// one of another kind that comes before the run has begun to stop.  A second
// of the same kind, or any once the run is stopping, ends the process at
// once by that signal's own default action, after the status file was given
// the line that names the first: a front end must not read " start" from a
// run that is gone.  (The others are blocked while this runs.)
void on_stop_signal(int sig) {
    const int k = signal_index(sig);
    const int first = detail::stop_signal_number;
    if (first == 0) detail::stop_signal_number = sig;
    if (first == 0 || (!stopping && !came[k])) {
        came[k] = 1;
        return;
    }
    write_stop_status(first);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);  // delivered once the handler returns
}

const char* signal_name(int sig) {
    switch (sig) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGQUIT:
            return "SIGQUIT";
        case SIGUSR1:
            return "SIGUSR1";
        case SIGUSR2:
            return "SIGUSR2";
        case SIGALRM:
            return "SIGALRM";
        default:
            return "A SIGNAL";
    }
}

}  // namespace

void catch_stop_signals() {
    for (int k = 0; k < kSignalCount; ++k) {
        const std::string line = signal_stop_line(kStopSignals[k]) + "\n";
        stop_texts[k].size = static_cast<int>(line.copy(stop_texts[k].text, sizeof stop_texts[k].text));
    }
    struct sigaction act {};
    act.sa_handler = on_stop_signal;
    sigemptyset(&act.sa_mask);
    for (int s : kStopSignals) sigaddset(&act.sa_mask, s);
    // No SA_RESTART: a console read that waits for the user returns at once,
    // and the dialogue ends there instead of waiting for a line.
    act.sa_flags = 0;
    for (int s : kStopSignals) {
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        sigaction(s, &act, nullptr);
    }
}

void stop_status_folder(int folder) { status_folder = folder; }

void release_stop_signals() { stopping = 1; }

std::string signal_stop_line(int sig) {
    return status_text(std::string(" THE RUN WAS STOPPED BY ") + signal_name(sig) + " BEFORE IT ENDED.");
}

void stop_on_signal() {
    release_stop_signals();
    throw EngineStop({signal_stop_line(stop_signal())});
}

}  // namespace vorm
