// The files of xray-plot, through QSaveFile (temporary file, then rename) and QImage's PNG writer. Only
// Qt Gui's image classes are used: no application object, no window.
#include "plot/plot_files.h"

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <functional>
#include <system_error>

#include "plot/plot_job.h"
#include "spectra/svg_export.h"

namespace xrayplot {
namespace {

std::string failure(const std::string& path, const QString& reason) {
    return "не удалось записать «" + path + "»: " + reason.toStdString();
}

std::optional<std::string> writeThrough(const std::string& path,
                                        const std::function<bool(QSaveFile&)>& write) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
    if (!write(file)) {
        file.cancelWriting();
        return failure(path, file.errorString());
    }
    if (!file.commit()) return failure(path, file.errorString());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> writeWhole(const std::string& path, std::string_view bytes) {
    return writeThrough(path, [&](QSaveFile& file) {
        return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    });
}

std::optional<std::string> writePng(const spectra::Bitmap& bitmap, const std::string& path) {
    // The bitmap's 0xffRRGGBB words are the pixels of a QImage in RGB32 format, wrapped without a copy.
    const QImage image(reinterpret_cast<const uchar*>(bitmap.bits()), bitmap.width(), bitmap.height(),
                       bitmap.bytesPerLine(), QImage::Format_RGB32);
    return writeThrough(path, [&](QSaveFile& file) { return image.save(&file, "PNG"); });
}

std::optional<std::string> writePlot(const PlotRequest& request) {
    if (request.format == ImageFormat::Svg) {
        spectra::RecordingBitmap canvas(request.width, request.height);
        if (!drawPlot(request, canvas)) return "график не нарисован";
        return writeWhole(request.output, spectra::toSvg(canvas));
    }
    spectra::Bitmap canvas(request.width, request.height);
    if (!drawPlot(request, canvas)) return "график не нарисован";
    return writePng(canvas, request.output);
}

std::optional<std::string> writeAtlas(const AtlasRequest& request) {
    const std::filesystem::path folder(request.directory);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error) return "не удалось создать папку «" + request.directory + "»: " + error.message();

    for (int element = 1; element <= spectra::kElementCount; ++element) {
        for (const bool emission : {false, true}) {
            PlotRequest plot;
            plot.kind = emission ? PlotKind::Emission : PlotKind::Absorption;
            plot.element = std::uint8_t(element);
            plot.voltage = request.voltage;
            spectra::Bitmap canvas(plot.width, plot.height);
            if (!drawPlot(plot, canvas)) return "график не нарисован";
            if (auto failed = writePng(canvas, (folder / atlasFileName(element, emission)).string()))
                return failed;
        }
    }
    return writeWhole((folder / "index.html").string(), atlasIndexHtml(request.voltage));
}

}  // namespace xrayplot
