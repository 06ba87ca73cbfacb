// The bench window: built from its description in the model, and the bench model's outputs shown in its
// controls. Every handler hands its control's news to the model, which decides.
#include "app/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSlider>
#include <QStatusBar>
#include <string>
#include <tuple>

#include "app/record_window.h"
#include "model/catalogue.h"
#include "model/plot_kinds.h"
#include "model/windows.h"
#include "platform/command_line.h"
#include "platform/fit_texts.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/scroll_bar.h"
#include "platform/tone_player.h"
#include "platform/window_builder.h"

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

Tform_Main::Tform_Main(QWidget* parent)
    // A fixed window with window menu, minimise and close box, and no maximise box.
    : platform::Form(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                 Qt::WindowCloseButtonHint) {
    QIcon icon;
    for (const char* size : {"32", "64", "128"}) icon.addFile(QStringLiteral(":/icon%1.png").arg(size));
    setWindowIcon(icon);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The readouts are written with the user's decimal separator.
    m_model.setDecimalSeparator(QLocale().decimalPoint().toStdString());

    createControls();
    FormCreate();
    // The lab record's key; the window itself stays as designed.
    auto* record = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connect(record, &QShortcut::activated, this, &Tform_Main::recordReading);
}

void Tform_Main::recordReading() {
    if (!m_recordWindow) {
        m_recordWindow = new Tform_Record(m_model, this);
        m_recordWindow->move(frameGeometry().right() + 1, frameGeometry().top());
    }
    m_recordWindow->recordReading();
    m_recordWindow->show();
}

void Tform_Main::createControls() {
    const model::WindowDescription& description = model::windowDescription("form_Main");
    const platform::WindowBuilder built(this, description);
    m_titleRoom = description.control("stTitle").room;
    m_readoutRoom = description.control("st_WaveLength").room;
    sb_Main = built.get<QStatusBar>("sb_Main");
    scbMain = built.get<QScrollBar>("scbMain");
    imGraphics = built.get<platform::PlotImage>("imGraphics");
    rg_Type = built.get<platform::RadioGroup>("rg_Type");
    GroupBox1 = built.get<QGroupBox>("GroupBox1");
    cbElements = built.get<QComboBox>("cbElements");
    Label1 = built.get<QLabel>("Label1");
    bbGo = built.get<platform::Button>("bbGo");
    st_WaveLength = built.get<QLabel>("st_WaveLength");
    Label2 = built.get<QLabel>("Label2");
    GroupBox3 = built.get<QGroupBox>("GroupBox3");
    Voltage_Track = built.get<QSlider>("Voltage_Track");
    Voltage_lb = built.get<QLabel>("Voltage_lb");
    bbZoom = built.get<platform::Button>("bbZoom");
    imY = built.get<QLabel>("imY");
    imX = built.get<QLabel>("imX");
    stTitle = built.get<QLabel>("stTitle");
    imZoom = built.get<platform::PlotImage>("imZoom");
    scbZoom = built.get<QScrollBar>("scbZoom");
    imY2 = built.get<QLabel>("imY2");
    for (const std::string_view caption : model::captionPictures())
        m_yCaptions.push_back(built.get<QLabel>(caption));

    m_hintStatus = new platform::HintStatus(this, sb_Main);
    connectHandlers();
}

void Tform_Main::connectHandlers() {
    rg_Type->setOnClick([this] { rg_TypeClick(); });
    connect(cbElements, &QComboBox::activated, this, [this] { cbElementsChange(); });
    // The list's selection set by code, which runs no handler: the model's list follows it.
    connect(cbElements, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showingModel) act([index](model::BenchModel& bench) { bench.selectEntry(index); });
    });
    bbGo->setOnClick([this] { bbGoClick(); });
    bbZoom->setOnClick([this] { bbZoomClick(); });
    connect(Voltage_Track, &QSlider::valueChanged, this, [this] { Voltage_TrackChange(); });
    platform::connectScroll(
        scbMain, this, [this](int p) { scbMainScroll(p); }, [this] { return int(m_model.CursorX()); });
    platform::connectScroll(
        scbZoom, this, [this](int p) { scbZoomScroll(p); }, [this] { return int(m_model.ZoomCursorX()); });
    scbMain->installEventFilter(this);
    scbZoom->installEventFilter(this);
}

bool Tform_Main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != scbMain && watched != scbZoom))
        return platform::Form::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const model::PlotRange range = watched == scbMain ? model::PlotRange::Full : model::PlotRange::Zoom;
    // By the key's character, and under a Russian layout by the letter on the same key (Qt names a letter
    // key by its capital's code point: Ъ, Х, Э).
    constexpr int kHardSign = 0x042A, kHa = 0x0425, kE = 0x042D;
    switch (key->key()) {
        case Qt::Key_BracketRight:
        case kHardSign:
            nextPlace(range);
            return true;
        case Qt::Key_BracketLeft:
        case kHa:
            previousPlace(range);
            return true;
        case Qt::Key_Backslash:
            toggleSound();
            return true;
        case Qt::Key_Apostrophe:
        case kE:
            playSpectrum(range);
            return true;
        default:
            return false;
    }
}

void Tform_Main::showModel() {
    const model::BenchView& v = m_model.view();
    m_showingModel = true;

    rg_Type->setItemIndex(v.typeIndex);
    rg_Type->setVisible(v.typeSelectorVisible);

    if (cbElements->count() != int(v.entries.size())) {
        cbElements->clear();
        for (const std::string& entry : v.entries) cbElements->addItem(QString::fromStdString(entry));
    }
    cbElements->setCurrentIndex(v.entry);  // the list's handler runs for the user's selections only

    bbZoom->setEnabled(v.zoomEnabled);

    GroupBox3->setVisible(v.voltageGroupVisible);
    Voltage_Track->setValue(v.voltagePosition);
    const QString voltageLabel = fromUtf8(v.voltageLabel);
    if (Voltage_lb->text() != voltageLabel) {
        Voltage_lb->setText(voltageLabel);
        platform::fitWidth(Voltage_lb);
    }

    const QString readout = fromUtf8(v.readout);
    if (st_WaveLength->text() != readout) setReadout(readout, fromUtf8(v.readoutName));
    const QString title = fromUtf8(v.title);
    if (stTitle->text() != title) setTitle(title, fromUtf8(v.plotName));
    const QString hint = fromUtf8(v.plotHint);
    if (platform::hintOf(imGraphics) != hint) platform::setHint(imGraphics, hint, true);

    for (auto [bar, maximum, position, enabled] :
         {std::tuple{scbMain, v.mainBarMaximum, v.mainBarPosition, v.mainBarEnabled},
          std::tuple{scbZoom, v.zoomBarMaximum, v.zoomBarPosition, v.zoomBarEnabled}}) {
        bar->setMaximum(maximum);
        if (bar->value() != position) bar->setValue(position);
        bar->setEnabled(enabled);
    }

    // What a screen reader says of each cursor: the reading and the curve under it, then its keys.
    for (auto [bar, valueText] : {std::pair{scbMain, &v.mainCursorText}, std::pair{scbZoom, &v.zoomCursorText}}) {
        const QString keys = fromUtf8(model::BenchModel::cursorKeys());
        const QString description = valueText->empty() ? keys : fromUtf8(*valueText) + ". " + keys;
        if (bar->accessibleDescription() != description) bar->setAccessibleDescription(description);
    }
    const QString zoomName = fromUtf8(v.zoomName.empty() ? model::text("bench.zoom_spectrum.name") : v.zoomName);
    if (imZoom->accessibleName() != zoomName) imZoom->setAccessibleName(zoomName);
    for (auto [image, description] : {std::pair{imGraphics, &v.plotDescription}, std::pair{imZoom, &v.zoomDescription}})
        if (image->accessibleDescription() != fromUtf8(*description)) image->setAccessibleDescription(fromUtf8(*description));
    // With the sound on, the tones of what was just done.
    const std::vector<model::Tone> tones = m_model.takeTones();
    if (!tones.empty())
        if (platform::TonePlayer* player = platform::tonePlayer()) player->play(tones);

    imX->setVisible(v.xCaptionVisible);
    // The y axis's caption that the plot shown names; the others stay hidden.
    for (QLabel* caption : m_yCaptions) caption->setVisible(fromUtf8(v.yCaption) == caption->objectName());

    // Only an image whose bitmap has changed is painted again: a cursor move repaints its own plot alone.
    if (m_model.graphics().revision() != m_graphicsRevision) {
        m_graphicsRevision = m_model.graphics().revision();
        imGraphics->update();
    }
    if (m_model.zoom().revision() != m_zoomRevision) {
        m_zoomRevision = m_model.zoom().revision();
        imZoom->update();
    }
    platform::fitTexts(this);
    m_showingModel = false;
}

void Tform_Main::act(const std::function<void(model::BenchModel&)>& action) {
    action(m_model);
    showModel();
}

void Tform_Main::FormCreate() {
    m_model.FormCreate({imGraphics->width(), imGraphics->height()}, {imZoom->width(), imZoom->height()});
    imGraphics->setBitmap(&m_model.graphics());
    imZoom->setBitmap(&m_model.zoom());
    showModel();
}

void Tform_Main::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    // The window is shown once, at the end of the start-up sequence; restoring it from the task bar is
    // not a new showing.
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void Tform_Main::FormShow() {
    act([](model::BenchModel& bench) {
        bench.setSoundOption(platform::startupOption("sound").toStdString());
        bench.FormShow(platform::firstStartupArgument().toStdString());
    });
}

void Tform_Main::writeChoice(const model::WorkChoice& choice) {
    act([&choice](model::BenchModel& bench) { bench.writeChoice(choice); });
}

void Tform_Main::setReadout(const QString& text, const QString& accessibleName) {
    // The readout box keeps its designed size. The only readings too wide for it are the E-forms that
    // one type's formula gives on the other type's plot (1.25E007); those are written narrower, not cut.
    st_WaveLength->setFont(platform::fittingFont(font(), text, m_readoutRoom, true));
    st_WaveLength->setText(text);
    st_WaveLength->setAccessibleName(accessibleName);
}

void Tform_Main::setTitle(const QString& text, const QString& plotName) {
    // The longest title (emission, hidden sample, 115000 V) is a little wider than the title bar.
    stTitle->setFont(platform::fittingFont(font(), text, m_titleRoom, false));
    stTitle->setText(text);
    stTitle->setAccessibleName(text);
    // A screen reader names the plot by what it shows.
    imGraphics->setAccessibleName(plotName);
}

void Tform_Main::cbElementsChange() {
    act([index = cbElements->currentIndex()](model::BenchModel& bench) { bench.cbElementsChange(index); });
}

void Tform_Main::bbGoClick() {
    act([](model::BenchModel& bench) { bench.bbGoClick(); });
}

void Tform_Main::scbMainScroll(int ScrollPos) {
    act([ScrollPos](model::BenchModel& bench) { bench.scbMainScroll(ScrollPos); });
}

void Tform_Main::bbZoomClick() {
    act([](model::BenchModel& bench) { bench.bbZoomClick(); });
}

void Tform_Main::scbZoomScroll(int ScrollPos) {
    act([ScrollPos](model::BenchModel& bench) { bench.scbZoomScroll(ScrollPos); });
}

void Tform_Main::rg_TypeClick() {
    if (m_showingModel) return;
    // The radio group runs its handler for code's writes as well, as the designed one did: setTypeIndex.
    act([index = rg_Type->itemIndex()](model::BenchModel& bench) { bench.setTypeIndex(index); });
}

void Tform_Main::nextPlace(model::PlotRange range) {
    act([range](model::BenchModel& bench) { bench.nextPlace(range); });
}

void Tform_Main::previousPlace(model::PlotRange range) {
    act([range](model::BenchModel& bench) { bench.previousPlace(range); });
}

void Tform_Main::toggleSound() {
    act([](model::BenchModel& bench) { bench.toggleSound(); });
}

void Tform_Main::playSpectrum(model::PlotRange range) {
    act([range](model::BenchModel& bench) { bench.playSpectrum(range); });
}

void Tform_Main::Voltage_TrackChange() {
    if (m_showingModel) return;
    act([position = Voltage_Track->value()](model::BenchModel& bench) {
        bench.Voltage_TrackChange(position);
    });
}
