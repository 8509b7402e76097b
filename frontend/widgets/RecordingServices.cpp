/*
 * Stands in for Services in tests. Each call appends a line to log, takes its answer from the
 * front of a scripted queue or from a public field, and leaves its effect in public fields for the
 * test to read. Tickers are RecordedTicker objects on real QTimers scaled by clockScale. Each one
 * registers in tickers_ for its lifetime, so fireTickers can emit ticks by hand. Engines exist
 * only as ids in runningEngines.
 */
#include "RecordingServices.h"

#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QTimer>
#include <cmath>

namespace vormgui {

namespace {

class RecordedTicker : public Ticker {
public:
    // Registered on construction and removed in the destructor, so tickers_ holds only tickers
    // that still exist.
    RecordedTicker(RecordingServices& rec, std::vector<Ticker*>& live) : rec_(rec), live_(live) {
        live_.push_back(this);
        connect(&timer_, &QTimer::timeout, this, &Ticker::tick);
        // Connected first, so the count stands before a window acts on the tick.
        connect(this, &Ticker::tick, this, [this] { ++rec_.ticksGiven; });
    }
    ~RecordedTicker() override { std::erase(live_, static_cast<Ticker*>(this)); }
    void start(int intervalMs) override {
        rec_.tickerStarts << intervalMs;
        // The asked interval is recorded unscaled, and the timer gets it scaled and rounded:
        // start(2000) with clockScale 0.01 records 2000 and runs a 20 ms timer.
        timer_.start(static_cast<int>(std::lround(intervalMs * rec_.clockScale)));
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    RecordingServices& rec_;
    std::vector<Ticker*>& live_;
};

}  // namespace

QStringList RecordingServices::messageTexts() const {
    QStringList texts;
    for (const Message& m : messages) texts << m.text;
    return texts;
}

void RecordingServices::fireTickers() {
    // A copy, because a tick's handlers may create or destroy tickers and so change tickers_
    // during the loop.
    const std::vector<Ticker*> running = tickers_;
    // Only started, unstopped tickers tick, as their timers would.
    for (Ticker* t : running)
        if (t->isActive()) emit t->tick();
}

MsgAnswer RecordingServices::message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) {
    log << QStringLiteral("message %1: %2").arg(title, text);
    messages.push_back({text, title, icon, buttons});
    // An Ok-only box takes no scripted answer: with answers holding {Yes}, an Ok message followed
    // by a Yes/No question gives the question Yes.
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return MsgAnswer::No;
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

bool RecordingServices::chooseFile(const char* kind, FileChoice& choice) {
    log << QString::fromLatin1(kind);
    // Recorded before a scripted name is written into it, so the entry shows what the window
    // offered.
    choicesOffered.push_back(choice);
    if (fileAnswers.empty()) return false;
    const QString name = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty scripted name is used up and cancels, leaving choice.fileName as it was offered.
    if (name.isEmpty()) return false;
    choice.fileName = name;
    return true;
}

bool RecordingServices::chooseOpenFile(FileChoice& choice) { return chooseFile("open-file", choice); }
bool RecordingServices::chooseSaveFile(FileChoice& choice) { return chooseFile("save-file", choice); }

bool RecordingServices::choosePrinter() {
    log << QStringLiteral("printer");
    return printerChosen;
}

bool RecordingServices::print(const QString& what, const PrintDrawing& draw) {
    log << QStringLiteral("print ") + what;
    // Without a target file, the drawing callback is never called.
    if (printToPdf.isEmpty()) return true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    return draw(printer);
}

int RecordingServices::showModal(QDialog& window) {
    log << QStringLiteral("modal ") + window.objectName();
    return onModal ? onModal(window) : 0;
}

bool RecordingServices::showHelp(const QString& pagePath, QString* error) {
    log << QStringLiteral("help ") + pagePath;
    // A page opens only when help works and the path names an existing file; either failure gives
    // the same error text.
    if (!helpWorks || !QFileInfo(pagePath).isFile()) {
        if (error) *error = QStringLiteral("File not found");
        return false;
    }
    return true;
}

qint64 RecordingServices::startEngine(const QString& program, const QStringList& arguments, const QString&) {
    log << (QStringList{QStringLiteral("start"), program} + arguments).join(QLatin1Char(' '));
    // A zero id is returned but never recorded as running.
    if (nextEnginePid != 0) runningEngines << nextEnginePid;
    return nextEnginePid;
}

bool RecordingServices::stopEngine(qint64 pid, const QString&) {
    log << QStringLiteral("stop %1").arg(pid);
    if (!runningEngines.contains(pid)) return false;
    // With enginesIgnoreStop, the stop still reports success, yet the id stays, so engineRunning
    // keeps answering true.
    if (!enginesIgnoreStop) runningEngines.removeAll(pid);
    return true;
}

bool RecordingServices::engineRunning(qint64 pid, const QString&) { return runningEngines.contains(pid); }

std::unique_ptr<Ticker> RecordingServices::newTicker() { return std::make_unique<RecordedTicker>(*this, tickers_); }

void RecordingServices::endProgram() { log << QStringLiteral("end"); }

}  // namespace vormgui
