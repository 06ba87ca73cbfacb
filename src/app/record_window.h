// The lab record's window (form_Record), beside the bench: the numbered table of readings, what the
// selected one is and its note, the law worked up from them with its plot, the CSV, the PDF report and the
// printout. Built from the model's description; the record and every decision are the model's.
#pragma once

#include <QString>

#include "model/bench_model.h"
#include "model/lab_fit.h"
#include "model/lab_record.h"
#include "platform/plot_image.h"
#include "platform/window.h"
#include "spectra/canvas.h"

class QComboBox;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QTableWidget;

class Tform_Record : public platform::Form {
    Q_OBJECT
public:
    // The record of the readings of `bench`, which outlives the window.
    explicit Tform_Record(const model::BenchModel& bench, QWidget* parent = nullptr);

    QTableWidget* grReadings;
    QComboBox* cbFeature;
    QLineEdit* edNote;
    platform::Button* bRecord;
    platform::Button* bDelete;
    platform::Button* bClear;
    platform::Button* bCsv;
    platform::Button* bSave;
    platform::Button* bPrint;
    platform::PlotImage* imLaw;
    QPlainTextEdit* mmFit;

    const model::LabRecord& record() const { return m_record; }
    // Records the bench's readout now; false (and a beep) before any plot.
    bool recordReading();
    // Writes the CSV, or the report as PDF, to `path`; an existing file is replaced only by a whole new one.
    // The error's text when it fails.
    std::optional<QString> exportCsv(const QString& path) const;
    std::optional<QString> saveReport(const QString& path) const;

private:
    void showRecord();
    void showSelection();
    int selectedRow() const;
    void paintReport(QPagedPaintDevice& device) const;
    QString reportHtml() const;

    const model::BenchModel& m_bench;
    model::LabRecord m_record;
    spectra::Bitmap m_law{model::kLawPlotWidth, model::kLawPlotHeight};
    bool m_showing = false;
};
