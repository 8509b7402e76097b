/*
 * Draws a plot from a script and data file pair onto a Canvas, and saves a picture as a BMP file.
 * plotScriptFile reads both files with readPlotPair, copies any range the script gives into the
 * public range fields, then lays the plot out with those fields and paints it. savePlotAsBitmap
 * asks through Services for a name and for consent to overwrite, then writes through QSaveFile.
 * Every plot failure passes through fail, so the showsMessages switch silences all of them at
 * once.
 */
#include "mGnuPlot.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "core/PlotLayout.h"
#include "core/readPlotPair.h"
#include "platform/Services.h"

namespace vormgui {

QString overflowText() {
    return QStringLiteral("More than %1 records!! Please check your data file.").arg(plot::kMaxRecords);
}

mGnuPlot::mGnuPlot(Services& services, const QString& title) : services_(services), title_(title) {}

// Always false, so a caller can return its result directly.
bool mGnuPlot::fail(const QString& text, const QString& title) {
    if (showsMessages) services_.message(text, title, MsgIcon::Critical, MsgButtons::Ok);
    return false;
}

bool mGnuPlot::plotScriptFile(Canvas& picture, const QString& scriptPath, const QString& dataPath) {
    const QString generalText = QStringLiteral("Error when opening the file for plot. Please check file name.");
    const QString generalTitle = QStringLiteral("Error as plotting!");
    picture.clear();

    const plot::PairRead pair = plot::readPlotPair(scriptPath, dataPath);
    // Overflow and refusal end the call before the ranges are touched, so the previous plot's
    // ranges stay.
    if (pair.failure == plot::PairFailure::Overflow) return fail(overflowText(), QStringLiteral("Overflow!"));
    if (pair.failure == plot::PairFailure::Refused) return fail(pair.refusal, generalTitle);
    // Range lines read before a failing script line have taken effect already.
    if (pair.script.xRange) plotXMin = pair.script.xRange->min, plotXMax = pair.script.xRange->max;
    if (pair.script.yRange) plotYMin = pair.script.yRange->min, plotYMax = pair.script.yRange->max;
    if (pair.failure != plot::PairFailure::None) return fail(generalText, generalTitle);

    // The layout uses the stored ranges, which are this script's where it gave them and otherwise
    // those of an earlier call.
    const plot::Layout layout =
        plot::layoutPlot(pair.table, pair.script, {plotXMin, plotXMax}, {plotYMin, plotYMax}, picture);
    // Painted before completeness is checked, so an incomplete layout still leaves its items on
    // the picture.
    plot::paint(layout.items, picture);
    if (!layout.complete) return fail(generalText, generalTitle);
    return true;
}

void mGnuPlot::savePlotAsBitmap(const QImage& picture, FileChoice& dialog) {
    dialog.filter = QStringLiteral("*.bmp");
    if (!services_.chooseSaveFile(dialog) || dialog.fileName.isEmpty()) return;
    QString name = dialog.fileName;
    // Compared without regard to case: "plot.bmp" stays as it is, while "plot" becomes "plot.BMP"
    // and "plot.png" becomes "plot.png.BMP".
    if (name.right(4).toUpper() != QLatin1String(".BMP")) name += QStringLiteral(".BMP");
    if (QFileInfo::exists(name) &&
        services_.message(QStringLiteral("File  '%1' exists! Do you want to overwrite it?").arg(name), title_,
                          MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // Through a temporary file where the folder allows one, so that a failed
    // save leaves an existing file of that name as it was.
    QSaveFile file(name);
    file.setDirectWriteFallback(true);
    QImageWriter writer(&file, "BMP");
    QString why;
    // Each step runs only if the one before it succeeded, and `why` keeps the first failure's
    // text. When commit is never reached, the temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly))
        why = file.errorString();
    else if (!writer.write(picture))
        why = writer.errorString();
    else if (!file.commit())
        why = file.errorString();
    if (!why.isEmpty())
        services_.message(QStringLiteral("The picture was not saved: %1 could not be written.").arg(name), why,
                          MsgIcon::Critical, MsgButtons::Ok);
}

}  // namespace vormgui
