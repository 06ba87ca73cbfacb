// The files of xray-plot, through QSaveFile (temporary file, then rename) and QImage's PNG writer. Only
// Qt Gui's image classes are used: no application object, no window.
#include "plot/plot_files.h"

#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/catalogue.h"
#include "plot/plot_job.h"
#include "plot/svg_export.h"

namespace xrayplot {
namespace {

std::string failure(const std::string& path, const QString& reason) {
    return model::format("plot.error.cannot_write",
                         {{"value", inQuotes(path)}, {"reason", oneLine(reason.toStdString())}});
}

}  // namespace

// The bytes go through QSaveFile: written into an unnamed or temporary file beside the target, which
// replaces the target only on commit. They are written straight to its descriptor, so a failed write
// is told by its own errno (QFileDevice reports a short write as "Unknown error"), and the write is
// cancelled on any error: the old file stays and no cut file is left.
std::optional<std::string> writeWhole(const std::string& path, std::string_view bytes) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
    const int fd = file.handle();
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of none of the bytes with no errno set (it is not done by POSIX) is a full disk.
            const QString reason = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
            file.cancelWriting();
            return failure(path, reason);
        }
        bytes.remove_prefix(std::size_t(written));
    }
    if (!file.commit()) return failure(path, file.errorString());
    return std::nullopt;
}

std::optional<std::string> writePng(const spectra::Bitmap& bitmap, const std::string& path) {
    // The bitmap's 0xffRRGGBB words are the pixels of a QImage in RGB32 format, wrapped without a copy.
    // The PNG is made in memory and then written like any other file: the encoder never meets a failing
    // disk, so the one line of the program is the only word about it (libpng would add its own).
    const QImage image(reinterpret_cast<const uchar*>(bitmap.bits()), bitmap.width(), bitmap.height(),
                       bitmap.bytesPerLine(), QImage::Format_RGB32);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return model::format("plot.error.cannot_write",
                             {{"value", inQuotes(path)}, {"reason", model::text("plot.error.png_failed")}});
    return writeWhole(path, std::string_view(png.constData(), std::size_t(png.size())));
}

std::optional<std::string> writePlot(const PlotRequest& request) {
    if (request.format == ImageFormat::Svg) {
        spectra::RecordingBitmap canvas(request.width, request.height);
        if (!drawPlot(request, canvas)) return model::text("plot.error.not_drawn");
        return writeWhole(request.output, toSvg(canvas));
    }
    spectra::Bitmap canvas(request.width, request.height);
    if (!drawPlot(request, canvas)) return model::text("plot.error.not_drawn");
    return writePng(canvas, request.output);
}

std::optional<std::string> writeAtlas(const AtlasRequest& request) {
    const std::filesystem::path folder(request.directory);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error)
        return model::format("plot.error.cannot_make_folder",
                             {{"value", inQuotes(request.directory)}, {"reason", oneLine(error.message())}});

    for (int element = 1; element <= spectra::kElementCount; ++element) {
        for (const model::PlotKind* kind : atlasKinds()) {
            PlotRequest plot;
            plot.kind = kind;
            plot.element = std::uint8_t(element);
            plot.voltage = request.voltage;
            spectra::Bitmap canvas(plot.width, plot.height);
            if (!drawPlot(plot, canvas)) return model::text("plot.error.not_drawn");
            if (auto failed = writePng(canvas, (folder / atlasFileName(element, *kind)).string()))
                return failed;
        }
    }
    return writeWhole((folder / "index.html").string(), atlasIndexHtml(request.voltage));
}

}  // namespace xrayplot
