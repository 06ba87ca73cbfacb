// The lab record's window as a robot student uses it: readings recorded by the bench's key, relabelled,
// the report saved as PDF (its text read back with pdftotext), the CSV written, a failed write reported.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/record_window.h"
#include "main_window_support.h"

using namespace support;

class TestRecordWindow : public QObject {
    Q_OBJECT
private slots:
    void recordByKeySaveAndThePdfHoldsTheTable() {
        auto bench = makeBench();
        bench->w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bench->w));
        // Insert is the window's shortcut, which answers only while the window is the active one.
        bench->w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bench->w));
        // Nothing plotted: the key records nothing, but the window opens.
        QTest::keyClick(&bench->w, Qt::Key_Insert);
        Tform_Record* record = bench->w.recordWindow();
        QVERIFY(record);
        QCOMPARE(record->record().size(), 0);

        selectEntry(bench->w, "Pd");
        bench->w.bbGo->click();
        moveBar(bench->w.scbMain, 60);
        QTest::keyClick(&bench->w, Qt::Key_Insert);
        moveBar(bench->w.scbMain, 61);
        bench->w.activateWindow();
        QTest::keyClick(&bench->w, Qt::Key_Insert);
        QCOMPARE(record->record().size(), 2);
        QCOMPARE(record->grReadings->rowCount(), 2);
        QCOMPARE(record->grReadings->item(1, 1)->text(), bench->w.st_WaveLength->text());
        QCOMPARE(record->grReadings->item(1, 3)->text(), QString("Pd"));
        // The second reading selected: the student says it is the K edge.
        QVERIFY(record->cbFeature->isEnabled());
        record->cbFeature->setCurrentIndex(0);
        emit record->cbFeature->activated(0);
        QCOMPARE(record->record().readings()[1].feature, model::Feature::KEdge);
        QCOMPARE(record->grReadings->item(1, 6)->text(), QString("K-край"));
        // The record window lies beside the bench, which keeps its designed size.
        QCOMPARE(bench->w.size(), QSize(741, 392));

        // XRAY_RECORD_SHOT=FILE.png keeps a picture of the window, to look at.
        if (const QString shot = qEnvironmentVariable("XRAY_RECORD_SHOT"); !shot.isEmpty()) record->grab().save(shot);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        QVERIFY(!record->saveReport(pdf));
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(content.contains("Отчёт о лабораторной работе"), qPrintable(content));
        QVERIFY2(content.contains(bench->w.st_WaveLength->text()), qPrintable(content));
        QVERIFY2(content.contains("K-край") && content.contains("Pd"), qPrintable(content));
        QVERIFY2(content.contains("Элемент"), qPrintable(content));

        const QString csv = dir.filePath("record.csv");
        QVERIFY(!record->exportCsv(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string expected = model::recordCsv(record->record());
        QCOMPARE(file.readAll(), QByteArray(expected.data(), qsizetype(expected.size())));
        // A folder that does not exist: an error, and nothing claimed.
        QVERIFY(record->exportCsv(dir.filePath("none/record.csv")));
    }
};

QTEST_MAIN(TestRecordWindow)
#include "test_record_window.moc"
