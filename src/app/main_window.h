// The bench: the main window, in which the student chooses the spectrum type, the element and the tube
// voltage, obtains the full-range and the zoomed plot, moves their cursors and reads the wavelength.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "model/bench_model.h"
#include "model/startup.h"
#include "platform/plot_image.h"
#include "platform/radio_group.h"
#include "platform/window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QSlider;
class QStatusBar;
class Tform_Record;

namespace platform {
class HintStatus;
}

class Tform_Main : public platform::Form {
    Q_OBJECT
public:
    explicit Tform_Main(QWidget* parent = nullptr);

    // The controls, in the order of the design; the window owns them all.
    QStatusBar* sb_Main;
    QScrollBar* scbMain;
    platform::PlotImage* imGraphics;
    platform::RadioGroup* rg_Type;
    QGroupBox* GroupBox1;
    QComboBox* cbElements;
    QLabel* Label1;
    platform::Button* bbGo;
    QLabel* st_WaveLength;
    QLabel* Label2;
    QGroupBox* GroupBox3;
    QSlider* Voltage_Track;
    QLabel* Voltage_lb;
    platform::Button* bbZoom;
    QLabel* imY;
    QLabel* imX;
    QLabel* stTitle;
    platform::PlotImage* imZoom;
    QScrollBar* scbZoom;
    QLabel* imY2;

    // What the bench decides and shows: its state, its plots and its texts.
    const model::BenchModel& model() const { return m_model; }

    // What choosing a work writes into the window before it is shown (model::chooseWork): the type
    // selector's item, whose handler runs on a change, and the selector taken away for the rest of the run.
    void writeChoice(const model::WorkChoice& choice);

    // The keys of a focused cursor (see model::BenchModel::kCursorKeyShortcuts), on the cursor of `range`:
    // to the next or the previous place where its curve jumps or peaks, the sound on or off, the whole
    // plot heard.
    void nextPlace(model::PlotRange range);
    void previousPlace(model::PlotRange range);
    void toggleSound();
    void playSpectrum(model::PlotRange range);

    // The lab record (Insert at the bench): records the readout's reading in the record window, which opens
    // beside the bench the first time. The window, once made.
    void recordReading();
    Tform_Record* recordWindow() const { return m_recordWindow; }

public slots:
    void FormCreate();
    void bbGoClick();
    void scbMainScroll(int ScrollPos);
    void Voltage_TrackChange();
    void rg_TypeClick();
    void cbElementsChange();
    void bbZoomClick();
    void FormShow();
    void scbZoomScroll(int ScrollPos);

protected:
    void showEvent(QShowEvent* event) override;
    // The cursors' own keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    // Every handler's one way into the model: the action done on the model, then what it decided shown.
    void act(const std::function<void(model::BenchModel&)>& action);
    // Shows every output of the model in its control.
    void showModel();
    void setReadout(const QString& text, const QString& accessibleName);
    void setTitle(const QString& text, const QString& plotName);

    model::BenchModel m_model;
    Tform_Record* m_recordWindow = nullptr;
    platform::HintStatus* m_hintStatus = nullptr;
    bool m_shown = false;
    // While showModel sets the controls, the notifications they send back are its own echo.
    bool m_showingModel = false;
    long long m_graphicsRevision = -1;
    long long m_zoomRevision = -1;
    // The y axis's caption pictures, one for each the plot kinds name (imY, imY2).
    std::vector<QLabel*> m_yCaptions;
    // The widest the title's and the readout's texts may be, as the description gives them.
    int m_titleRoom = 0;
    int m_readoutRoom = 0;
};
