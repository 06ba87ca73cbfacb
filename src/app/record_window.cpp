// The lab record's window: the face of model/lab_record.h and model/lab_fit.h.
#include "app/record_window.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTableWidget>
#include <QTextDocument>

#include "model/catalogue.h"
#include "model/windows.h"
#include "model/works.h"
#include "platform/message_box.h"
#include "platform/window_builder.h"

namespace {

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The decimal separator of the user's numbers, as the bench's readout has it.
std::string separatorOf(const model::BenchModel& bench) {
    return bench.view().readout.find(',') != std::string::npos ? "," : QLocale().decimalPoint().toStdString();
}

std::string_view workTitle(int spectrumType) {
    for (const model::LaboratoryWork& w : model::laboratoryWorks())
        if (w.spectrumType == spectrumType) return w.title;
    return {};
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fromUtf8(model::format("record.write.failed",
                                      {{"file", path.toStdString()}, {"error", file.errorString().toStdString()}}));
    return std::nullopt;
}

}  // namespace

Tform_Record::Tform_Record(const model::BenchModel& bench, QWidget* parent)
    : platform::Form(parent, Qt::Window), m_bench(bench) {
    const platform::WindowBuilder built(this, model::windowDescription("form_Record"));
    grReadings = built.get<QTableWidget>("grReadings");
    cbFeature = built.get<QComboBox>("cbFeature");
    edNote = built.get<QLineEdit>("edNote");
    bRecord = built.get<platform::Button>("bRecord");
    bDelete = built.get<platform::Button>("bDelete");
    bClear = built.get<platform::Button>("bClear");
    bCsv = built.get<platform::Button>("bCsv");
    bSave = built.get<platform::Button>("bSave");
    bPrint = built.get<platform::Button>("bPrint");
    imLaw = built.get<platform::PlotImage>("imLaw");
    mmFit = built.get<QPlainTextEdit>("mmFit");
    setModal(false);

    bRecord->setShortcut(Qt::Key_Insert);
    bRecord->setOnClick([this] { recordReading(); });
    bDelete->setOnClick([this] {
        if (m_record.remove(selectedRow())) showRecord();
    });
    bClear->setOnClick([this] {
        if (m_record.empty()) return;
        if (platform::showMessageBox(model::clearRecordBox(), {}, this) != model::ModalResult::OK) return;
        m_record.clear();
        showRecord();
    });
    bCsv->setOnClick([this] {
        const QString path = QFileDialog::getSaveFileName(this, bCsv->text(), QString(),
                                                          platform::text("record.csv.filter"));
        if (path.isEmpty()) return;
        if (const auto failed = exportCsv(path)) platform::showMessageBox(model::errorBox(), *failed, this);
    });
    bSave->setOnClick([this] {
        const QString path = QFileDialog::getSaveFileName(this, bSave->text(), QString(),
                                                          platform::text("record.save.filter"));
        if (path.isEmpty()) return;
        if (const auto failed = saveReport(path)) platform::showMessageBox(model::errorBox(), *failed, this);
    });
    bPrint->setOnClick([this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted) paintReport(printer);
    });
    connect(grReadings, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_showing) showSelection();
    });
    connect(cbFeature, &QComboBox::activated, this, [this](int item) {
        const int row = selectedRow();
        if (row < 0) return;
        const auto& features = model::featuresFor(m_record.readings()[std::size_t(row)].spectrumType);
        if (item >= 0 && item < int(features.size()) && m_record.relabel(row, features[std::size_t(item)]))
            showRecord();
    });
    connect(edNote, &QLineEdit::textEdited, this, [this](const QString& note) {
        const int row = selectedRow();
        if (row < 0 || !m_record.setNote(row, note.toStdString())) return;
        m_showing = true;
        grReadings->item(row, int(model::recordColumns().size()) - 1)
            ->setText(fromUtf8(m_record.readings()[std::size_t(row)].note));
        m_showing = false;
    });
    showRecord();
}

bool Tform_Record::recordReading() {
    const std::optional<model::Reading> reading = model::readingFromBench(m_bench);
    if (!reading || !m_record.add(*reading)) {
        QApplication::beep();
        return false;
    }
    showRecord();
    grReadings->selectRow(m_record.size() - 1);
    return true;
}

int Tform_Record::selectedRow() const {
    const QList<QTableWidgetItem*> items = grReadings->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

void Tform_Record::showRecord() {
    m_showing = true;
    const int selected = selectedRow();
    const auto rows = model::recordRows(m_record, separatorOf(m_bench));
    grReadings->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c)
            grReadings->setItem(r, c, new QTableWidgetItem(fromUtf8(rows[std::size_t(r)][std::size_t(c)])));
    grReadings->resizeColumnsToContents();
    if (selected >= 0 && selected < int(rows.size())) grReadings->selectRow(selected);
    else grReadings->clearSelection();

    const model::LawFit fit = model::lawFit(m_record, model::lawOfSpectrum(m_bench.view().typeIndex));
    const std::string separator = separatorOf(m_bench);
    m_law = spectra::Bitmap(model::kLawPlotWidth, model::kLawPlotHeight);
    model::drawLaw(fit, m_law);
    imLaw->setBitmap(&m_law);
    imLaw->setAccessibleDescription(fromUtf8(model::lawPlotText(fit, separator)));
    mmFit->setPlainText(fromUtf8(model::lawText(fit, separator)));
    m_showing = false;
    showSelection();
}

void Tform_Record::showSelection() {
    const int row = selectedRow();
    bDelete->setEnabled(row >= 0);
    cbFeature->setEnabled(row >= 0);
    edNote->setEnabled(row >= 0);
    cbFeature->clear();
    if (row < 0) {
        edNote->clear();
        return;
    }
    const model::Reading& r = m_record.readings()[std::size_t(row)];
    const auto& features = model::featuresFor(r.spectrumType);
    for (model::Feature f : features) cbFeature->addItem(fromUtf8(model::text(model::featureTextId(f))));
    cbFeature->setCurrentIndex(int(std::find(features.begin(), features.end(), r.feature) - features.begin()));
    edNote->setText(fromUtf8(r.note));
}

std::optional<QString> Tform_Record::exportCsv(const QString& path) const {
    const std::string csv = model::recordCsv(m_record);
    return writeWhole(path, QByteArray(csv.data(), qsizetype(csv.size())));
}

QString Tform_Record::reportHtml() const {
    const std::string separator = separatorOf(m_bench);
    const model::LawFit fit = model::lawFit(m_record, model::lawOfSpectrum(m_bench.view().typeIndex));
    QString html = "<html><body><h2>" + platform::text("record.report.title").toHtmlEscaped() + "</h2><p>";
    html += fromUtf8(model::format("record.report.date", {{"date", QDate::currentDate().toString(Qt::ISODate).toStdString()}}))
                .toHtmlEscaped();
    html += "<br>" + fromUtf8(model::format("record.report.work",
                                            {{"work", model::text(workTitle(m_bench.view().typeIndex))}}))
                         .toHtmlEscaped();
    html += "</p><h3>" + platform::text("record.report.readings").toHtmlEscaped() +
            "</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
    for (std::string_view column : model::recordColumns()) html += "<th>" + platform::text(column).toHtmlEscaped() + "</th>";
    html += "</tr>";
    for (const auto& row : model::recordRows(m_record, separator)) {
        html += "<tr>";
        for (const std::string& cell : row) html += "<td>" + fromUtf8(cell).toHtmlEscaped() + "</td>";
        html += "</tr>";
    }
    html += "</table><h3>" + platform::text("record.report.results").toHtmlEscaped() + "</h3>";
    html += "<p><img src=\"law.png\" alt=\"" + fromUtf8(model::lawPlotText(fit, separator)).toHtmlEscaped() + "\"></p><p>";
    html += fromUtf8(model::lawText(fit, separator)).toHtmlEscaped().replace("\n", "<br>");
    html += "</p><p>" + fromUtf8(model::lawPlotText(fit, separator)).toHtmlEscaped() + "</p></body></html>";
    return html;
}

void Tform_Record::paintReport(QPagedPaintDevice& device) const {
    QTextDocument document;
    const QImage law(reinterpret_cast<const uchar*>(m_law.bits()), m_law.width(), m_law.height(),
                     m_law.bytesPerLine(), QImage::Format_RGB32);
    document.addResource(QTextDocument::ImageResource, QUrl("law.png"), law.copy());
    document.setHtml(reportHtml());
    document.setPageSize(device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    document.print(&device);
}

std::optional<QString> Tform_Record::saveReport(const QString& path) const {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(platform::text("record.report.title"));
        paintReport(writer);
    }
    return writeWhole(path, bytes);
}
