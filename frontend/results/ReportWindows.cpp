/*
 * Opens the text report viewers and the frequency chart over the work folder's output files, using
 * Services for every message and modal window. Each opener first calls warnOfIncompleteRun. It
 * then reads or loads its data and shows its window only when that step succeeded. One viewer is
 * built per kTextOutputs entry, and the chart is a single object kept for the life of this one.
 */
#include "ReportWindows.h"

#include "FormPlotFrequency.h"
#include "FormTextOutput.h"
#include "core/StatusPoll.h"
#include "platform/OutputFile.h"
#include "platform/Services.h"
#include "shell/TempOutputs.h"

namespace vormgui {

QString outputNotAvailable(const AppPaths& paths, const QString& unitFile) {
    return QStringLiteral("Output file %1 is not available.").arg(paths.workFile(unitFile));
}

// Ok moves the read bytes into the caller's buffer. Unreadable reports with the read's reason as
// the message title, and every other status goes through refusedFileText with no title. On false,
// `bytes` is left as it was.
bool readWorkOutput(Services& services, const AppPaths& paths, const QString& unitFile, QByteArray& bytes) {
    const QString path = paths.workFile(unitFile);
    OutputFileRead read = readOutputFile(path);
    switch (read.status) {
        case OutputFileRead::Status::Ok:
            bytes = std::move(read.bytes);
            return true;
        case OutputFileRead::Status::Unreadable:
            services.message(outputNotAvailable(paths, unitFile), read.reason, MsgIcon::Critical, MsgButtons::Ok);
            return false;
        default:
            services.message(refusedFileText(read, path), QString(), MsgIcon::Critical, MsgButtons::Ok);
            return false;
    }
}

void warnOfIncompleteRun(Services& services, const AppPaths& paths, const QString& files) {
    // Without any matching run output there is nothing to warn about, so the status file is not
    // even read.
    if (listRunOutputs(paths.workDir(), files).isEmpty()) return;
    if (const std::optional<QString> warning = incompleteRunWarning(paths.workFile(QStringLiteral("status"))))
        services.message(*warning, QStringLiteral("VORM2004"), MsgIcon::Exclamation, MsgButtons::Ok);
}

ReportWindows::ReportWindows(Services& services, const AppPaths& paths, QWidget* owner)
    : services_(services), paths_(paths), owner_(owner) {
    // viewers_ has four slots, so kTextOutputs must not have more than four entries.
    for (std::size_t k = 0; k < kTextOutputs.size(); ++k) viewers_[k] = newViewer(k);
    chart_ = std::make_unique<FormPlotFrequency>(services, paths, owner);
}

ReportWindows::~ReportWindows() = default;

std::unique_ptr<FormTextOutput> ReportWindows::newViewer(std::size_t k) const {
    return std::make_unique<FormTextOutput>(kTextOutputs[k], services_, paths_.helpDir(), owner_);
}

void ReportWindows::openText(std::size_t k) {
    FormTextOutput& viewer = *viewers_.at(k);
    // The name comes from the viewer's own kind, so a replacement viewer made by newViewer(k)
    // reads the same file.
    const QString unitFile = QString::fromLatin1(viewer.kind().unitFile);
    warnOfIncompleteRun(services_, paths_, unitFile);
    QByteArray bytes;
    if (!readWorkOutput(services_, paths_, unitFile, bytes)) return;
    viewer.setContent(bytes);
    services_.showModal(viewer);
    // Its close box destroys a viewer with all it remembered; the next
    // opening finds a new one.
    if (viewer.closedByCloseBox()) viewers_[k] = newViewer(k);
}

void ReportWindows::openFrequencyChart() {
    warnOfIncompleteRun(services_, paths_, QStringLiteral("FT06F001"));
    if (chart_->Form_Load()) services_.showModal(*chart_);
}

}  // namespace vormgui
