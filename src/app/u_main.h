// The bench: the main window, in which the student chooses the spectrum type, the element and the tube
// voltage, obtains the full-range and the zoomed plot, moves their cursors and reads the wavelength.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/image_control.h"
#include "platform/modal_form.h"
#include "platform/radio_group.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QScrollBar;
class QSlider;
class QStatusBar;

namespace platform {
class HintStatus;
}

class Tform_Main : public platform::Form {
    Q_OBJECT
public:
    explicit Tform_Main(QWidget* parent = nullptr);
    ~Tform_Main() override;

    // The controls, in the order of the design; the window owns them all.
    QStatusBar* sb_Main;
    QFrame* Panel1;
    QFrame* Panel2;
    QScrollBar* scbMain;
    platform::ImageControl* imGraphics;
    platform::RadioGroup* rg_Type;
    QGroupBox* GroupBox1;
    QComboBox* cbElements;
    QLabel* Label1;
    platform::Button* bbGo;
    QGroupBox* GroupBox2;
    QLabel* st_WaveLength;
    QLabel* Label2;
    QGroupBox* GroupBox3;
    QSlider* Voltage_Track;
    QLabel* Voltage_lb;
    platform::Button* bbZoom;
    QLabel* imY;
    QLabel* imX;
    QLabel* stTitle;
    platform::ImageControl* imZoom;
    QScrollBar* scbZoom;
    QFrame* spl;
    QLabel* imY2;

    // The bench's state. CursorX and ZoomCursorX are the cursors' offsets in pixels from the plots' origin
    // and always equal the positions of scbMain and scbZoom; UnknownElement is the element index 11..16
    // of the hidden sample (0 until the student first selects it); Voltage is the tube voltage in V.
    std::uint16_t CursorX = 0;
    std::uint16_t ZoomCursorX = 0;
    std::uint8_t UnknownElement = 0;
    std::int32_t Voltage = 0;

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

public:
    // The title of the list entry for the hidden sample.
    static QString unknownEntry();
    // The plot hints of the two spectrum types.
    static QString absorptionHint();
    static QString emissionHint();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    bool emissionSelected() const { return rg_Type->itemIndex() != 0; }
    std::uint8_t currentElement() const;
    // The wavelength in angstrom under the main cursor, by the formula of the selected spectrum type
    // and the scale of the last full-range plot.
    long double cursorWavelength() const;
    QString readoutText(long double wavelength, int significantDigits) const;
    void setReadout(const QString& text);
    void setTitle(const QString& text);

    platform::HintStatus* m_hintStatus = nullptr;
    bool m_shown = false;
};

// The main window, set as soon as it is being created; the work chooser writes into it through this.
extern Tform_Main* form_Main;
