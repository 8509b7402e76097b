/*
 * Ten plot windows share one dialog design, picked by a row of kPlotKinds: a fixed-size window
 * with a picture box, Save As, Print and, for some kinds, Previous and Next. open lists the run's
 * files that match the row's pattern, draws the first one that can be drawn, reports the rest, and
 * shows the window modally. Each drawing goes from setListIndex through FileListPlot_Click and
 * drawPlot to the renderer. A failed drawing is marked in failed_ and brings back the earlier
 * index and picture, and Next and Previous step over marked files. The quiet_ flag holds back the
 * renderer's own messages while later files are tried.
 */
#include "PlotViewer.h"

#include <QPushButton>
#include <stdexcept>

#include "mGnuPlot.h"
#include "mPrintControl.h"
#include "shell/TempOutputs.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"

namespace vormgui {

namespace {
// Short aliases that keep the table's rows on one or two lines.
constexpr auto S = Navigation::Shown;
constexpr auto H = Navigation::Hidden;
constexpr auto N = Navigation::None;
constexpr auto C = MsgIcon::Critical;
}  // namespace

// Rows whose pattern ends in * match one file per item and show Previous and Next. Rows that name
// a single file either create no navigation buttons (None) or create them hidden (Hidden). Only
// the Test Information Curve row reports a missing file without an icon.
const std::array<PlotKind, 10> kPlotKinds{{
    {"FormPlotFit", "Plot Fit", "PLOT1*.DAT", S, 8070, 6960, 7815, 6255, 6480, 5760, 6960, "PLOT1*", C},
    {"FormPlotExp", "Item Expected Value", "PLOT3*.DAT", S, 8070, 6960, 7815, 6255, 6480, 5760, 6960, "PLOT3*", C},
    {"FormPlotInfo", "Item Information Curve", "PLOT5*.DAT", S, 8055, 6960, 7815, 6255, 6480, 5760, 6960, "PLOT5*", C},
    {"FormPlotTestChar", "Test Characteristic Curve", "PLOT4.DAT", N, 8055, 6960, 7815, 6255, 6480, 5760, 6960, "PLOT4",
     C},
    {"FormPlotTestInfo", "Test Information Curve", "PLOT6.DAT", N, 8085, 6960, 7815, 6255, 6480, 5760, 6960, "PLOT6",
     MsgIcon::None},
    {"FormPlotExpectedObservedResponse", "Expected/Observed Grouped Average Responses", "PLOT7.DAT", N, 8685, 8520,
     8415, 7815, 8040, 6360, 7560, "PLOT7.DAT", C},
    {"FormPlotEAPEstimate", "EAP Estimate Distribution", "PLOTEAP.DAT", H, 9615, 6960, 9375, 6255, 6480, 7440, 8520,
     "PLOTEAP.DAT", C},
    {"FormPlotLatentTrait", "Latent Trait Distribution", "PLOTLAT.DAT", H, 8070, 6960, 7815, 6255, 6480, 5760, 6960,
     "PLOTLAT.DAT", C},
    {"FormPlotLocationEstimates", "Item Location Estimates", "PLOTLOC.DAT", H, 8070, 2970, 7815, 2295, 2520, 5760, 6960,
     "PLOTLOC.DAT", C},
    {"FormPlotProb", "Category Probability Curves", "PLOT2*.DAT", S, 8670, 6960, 8415, 6255, 6480, 6360, 7560, "PLOT2*",
     C},
}};

// A linear search by objectName that throws std::out_of_range for a name not in the table, so
// callers must pass a form listed there.
const PlotKind& plotKind(const QString& form) {
    for (const PlotKind& kind : kPlotKinds)
        if (form == QLatin1String(kind.form)) return kind;
    throw std::out_of_range("no plot window " + form.toStdString());
}

PlotViewer::PlotViewer(const PlotKind& kind, Services& services, mGnuPlot& renderer, QWidget* parent)
    : QDialog(parent), services_(services), kind_(kind), renderer_(renderer) {
    setObjectName(QLatin1String(kind.form));
    setWindowTitle(QLatin1String(kind.caption));
    setFixedSize(twips(*this, kind.clientWidth), twips(*this, kind.clientHeight));

    PicturePlot = new PictureBox(kind.pictureWidth, kind.pictureHeight, this);
    PicturePlot->setObjectName(QStringLiteral("PicturePlot"));
    PicturePlot->setGeometry(twips(*this, 120), twips(*this, 120), twips(*this, kind.pictureWidth),
                             twips(*this, kind.pictureHeight));

    auto button = [this](const char* name, const char* caption, int x) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setGeometry(twips(*this, x), twips(*this, kind_.buttonY), twips(*this, 975), twips(*this, 375));
        return b;
    };
    // With None, CommandPrevious and CommandNext are never created here, so code that uses them
    // must check the kind's navigation first.
    if (kind.navigation != Navigation::None) {
        CommandPrevious = button("CommandPrevious", "Previous", 120);
        CommandNext = button("CommandNext", "Next", 1320);
        CommandPrevious->setVisible(kind.navigation == Navigation::Shown);
        CommandNext->setVisible(kind.navigation == Navigation::Shown);
        connect(CommandPrevious, &QPushButton::clicked, this, &PlotViewer::CommandPrevious_Click);
        connect(CommandNext, &QPushButton::clicked, this, &PlotViewer::CommandNext_Click);
    }
    CommandSaveAs = button("CommandSaveAs", "Save As", kind.saveAsX);
    CommandPrint = button("CommandPrint", "Print", kind.printX);
    connect(CommandSaveAs, &QPushButton::clicked, this, &PlotViewer::CommandSaveAs_Click);
    connect(CommandPrint, &QPushButton::clicked, this, &PlotViewer::CommandPrint_Click);
}

PlotViewer::~PlotViewer() = default;

void PlotViewer::open(const QString& workFolder) {
    // A listIndex of -1 means nothing has been drawn yet.
    FileListPlot = FileList{workFolder, QLatin1String(kind_.pattern), listRunOutputs(workFolder, kind_.pattern), -1};
    // With no matching file, the folder and the row's missing name are reported and the window is
    // not shown.
    if (FileListPlot.names.isEmpty()) {
        services_.message(
            QStringLiteral("Plot data file %1%2 are not available.").arg(workFolder, QLatin1String(kind_.missing)),
            QString(), kind_.missingIcon, MsgButtons::Ok);
        return;
    }
    // The save dialog's memory starts empty at each opening.
    CommonDialogPlot = FileChoice{};
    failed_.assign(static_cast<std::size_t>(FileListPlot.names.size()), false);
    // One plot that cannot be drawn must not hide the others: the first
    // failure is told with its reason, the rest are named in one message.
    QStringList passed;
    int shown = 0;
    // After the first failure, quiet_ keeps the renderer silent. With A, B and C where A and B
    // fail, A's reason is shown by the renderer and then one message says "A, B could not be
    // drawn; the window shows C."
    for (; shown < FileListPlot.names.size(); ++shown) {
        quiet_ = !passed.isEmpty();
        const bool drawn = setListIndex(shown);
        quiet_ = false;
        if (drawn) break;
        passed << FileListPlot.names.at(shown);
    }
    const QString list = passed.join(QStringLiteral(", "));
    // If exactly one file was tried and it failed, neither branch speaks, because the renderer
    // already gave the reason for it.
    if (shown < FileListPlot.names.size() && !passed.isEmpty())
        services_.message(
            QStringLiteral("%1 could not be drawn; the window shows %2.").arg(list, FileListPlot.names.at(shown)),
            QString(), MsgIcon::Exclamation, MsgButtons::Ok);
    else if (passed.size() > 1)
        services_.message(QStringLiteral("%1 could not be drawn.").arg(list), QString(), MsgIcon::Exclamation,
                          MsgButtons::Ok);
    // If no file drew, the window is not shown.
    if (shown == FileListPlot.names.size()) return;
    services_.showModal(*this);
}

// An index outside the list returns false and changes nothing.
bool PlotViewer::setListIndex(int index) {
    if (index < 0 || index >= FileListPlot.names.size()) return false;
    const int shown = FileListPlot.listIndex;
    const PictureBox::Drawn kept = PicturePlot->drawn();
    // The plot on show stays on the screen behind the renderer's message.
    PicturePlot->setUpdatesEnabled(false);
    FileListPlot.listIndex = index;
    const bool drawn = FileListPlot_Click();
    if (!drawn) {
        // The resize keeps failed_ the same length as the list before the failed entry is marked.
        failed_.resize(static_cast<std::size_t>(FileListPlot.names.size()), false);
        failed_[static_cast<std::size_t>(index)] = true;
        FileListPlot.listIndex = shown;
        PicturePlot->restore(kept);
    }
    PicturePlot->setUpdatesEnabled(true);
    PicturePlot->update();
    return drawn;
}

bool PlotViewer::FileListPlot_Click() {
    if (FileListPlot.listIndex < 0 || FileListPlot.listIndex >= FileListPlot.names.size()) return false;
    const QString& folder = FileListPlot.path;
    const QString name = FileListPlot.names.at(FileListPlot.listIndex);
    // The engine names a plot's script as its data file, with ".SCR".
    return drawPlot(folder + name.chopped(3) + QStringLiteral("SCR"), folder + name);
}

bool PlotViewer::drawPlot(const QString& scriptPath, const QString& dataPath) {
    // showsMessages goes back to true after every call, so quiet_ affects only this one drawing.
    renderer_.showsMessages = !quiet_;
    const bool drawn = renderer_.plotScriptFile(PicturePlot->canvas(), scriptPath, dataPath);
    renderer_.showsMessages = true;
    return drawn;
}

// Walks from index by step (+1 or -1) and returns the first entry not marked as failed, or -1 when
// it walks off either end of the list. An index beyond failed_'s length counts as drawable.
int PlotViewer::drawableFrom(int index, int step) const {
    for (; index >= 0 && index < FileListPlot.names.size(); index += step)
        if (static_cast<std::size_t>(index) >= failed_.size() || !failed_[static_cast<std::size_t>(index)])
            return index;
    return -1;
}

void PlotViewer::CommandNext_Click() {
    const int next = drawableFrom(FileListPlot.listIndex + 1, 1);
    if (next >= 0) {
        // If this drawing fails, the entry is marked and the current index stays where it was, so
        // the next click steps over that entry.
        setListIndex(next);
        return;
    }
    services_.message(QStringLiteral("You are at the last item in the list. There are no further items."), QString(),
                      MsgIcon::Exclamation, MsgButtons::Ok);
}

void PlotViewer::CommandPrevious_Click() {
    // At index 0, or -1 before any drawing, there is nothing earlier to reach.
    const int previous = FileListPlot.listIndex > 0 ? drawableFrom(FileListPlot.listIndex - 1, -1) : -1;
    if (previous >= 0) {
        setListIndex(previous);
        return;
    }
    services_.message(QStringLiteral("You are at the first item in the list. There are no previous items."), QString(),
                      MsgIcon::Exclamation, MsgButtons::Ok);
}

void PlotViewer::CommandPrint_Click() { printPicture(services_, *PicturePlot); }

// CommonDialogPlot is passed so that the save dialog remembers the last choice until the window is
// opened again.
void PlotViewer::CommandSaveAs_Click() { renderer_.savePlotAsBitmap(PicturePlot->image(), CommonDialogPlot); }

}  // namespace vormgui
