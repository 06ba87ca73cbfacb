// The bench window: fixed layout, the element rule, the two spectrum types and the cursor readouts.
#include "app/u_main.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QStatusBar>

#include "spectra/break_X.h"
#include "platform/command_line.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "spectra/random_source.h"
#include "spectra/readout.h"

Tform_Main* form_Main = nullptr;

namespace {

// The designed font is a 10-pixel bitmap sans-serif; Liberation Sans at 11 pixels has its letter heights.
// The two texts that can outgrow their fixed boxes, the longest title and an E-form readout, are set
// smaller when they would not fit (setTitle, setReadout); labels grow to their text.
constexpr int kFontPixels = 11;

constexpr int kFirstVoltage = 11000;  // V at track position 0
constexpr int kVoltageStep = 10400;   // V per track position
// The hidden samples are the rows of the element table after the named ones: elements 11..16.
constexpr int kHiddenSampleFirst = spectra::kNamedElementCount + 1;
constexpr int kHiddenSampleCount = spectra::kElementCount - spectra::kNamedElementCount;

// The zoom readout maps the zoom bar's range linearly onto the 0.2 angstrom of the zoomed plot.
constexpr long double kZoomWidth = 0.2L;
constexpr long double kZoomHalfWidth = 0.1L;

// A button glyph whose pure white shows the button face.
QIcon glyphIcon(const QString& path) {
    QPixmap pixmap(path);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 255, 255), Qt::MaskInColor));
    return QIcon(pixmap);
}

// The font in which `text` fits into `room` pixels: `base` itself, or else (narrow first, if allowed)
// the same family at smaller sizes.
QFont fittingFont(QFont f, const QString& text, int room, bool narrowFirst) {
    if (QFontMetrics(f).horizontalAdvance(text) <= room) return f;
    if (narrowFirst) f.setFamily(QStringLiteral("Liberation Sans Narrow"));
    while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// A caption picture, drawn unscaled at the top-left corner of its control, above the plot.
QLabel* captionPicture(const QString& path, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(path));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    label->hide();
    return label;
}

void fitWidth(QLabel* l) {
    const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 1;
    if (needed > l->width()) l->resize(needed, l->height());
}

// A label at its designed place; like a self-sizing label it grows to the right when its text needs it.
QLabel* label(const QString& text, QWidget* parent, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    fitWidth(l);
    return l;
}

QGroupBox* groupBox(const QString& caption, QWidget* parent, const QRect& geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}

// The list sorts as the designed one did: ignoring case, so Latin letters come before Cyrillic ones.
void addSorted(QComboBox* list, const QString& entry) {
    int at = 0;
    while (at < list->count() && QString::compare(list->itemText(at), entry, Qt::CaseInsensitive) <= 0) ++at;
    list->insertItem(at, entry);
}

// A scroll bar that takes the focus and moves with the keys as a system scroll bar does: the arrows by
// a step, the page keys by a page, Home and End to the ends. (Qt's own scroll-bar key handling runs the
// arrows backwards, since its controls are inverted for the wheel.)
class ScrollKeys : public QObject {
public:
    explicit ScrollKeys(QScrollBar* bar) : QObject(bar) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* bar = static_cast<QScrollBar*>(watched);
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                action = QAbstractSlider::SliderSingleStepSub;
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                action = QAbstractSlider::SliderSingleStepAdd;
                break;
            case Qt::Key_PageUp:
                action = QAbstractSlider::SliderPageStepSub;
                break;
            case Qt::Key_PageDown:
                action = QAbstractSlider::SliderPageStepAdd;
                break;
            case Qt::Key_Home:
                action = QAbstractSlider::SliderToMinimum;
                break;
            case Qt::Key_End:
                action = QAbstractSlider::SliderToMaximum;
                break;
            default:
                return false;
        }
        bar->triggerAction(action);
        return true;
    }
};

// Runs `handler` for every scroll notification of `bar` with the position it brings. A user's action
// (a step, a page, each step of a drag, the wheel, the keyboard) arrives through actionTriggered while
// the bar still stands at its old value; the value change that follows then brings the position that the
// handler has already taken, and is passed over. A value set from outside any action (a screen reader)
// still reaches the handler through valueChanged.
template <typename Handler, typename Current>
void connectScroll(QScrollBar* bar, QObject* context, Handler handler, Current current) {
    // Each drag step is reported as an action only while the bar tracks its thumb.
    bar->setTracking(true);
    new ScrollKeys(bar);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context,
                     [bar, handler](int) { handler(bar->sliderPosition()); });
    QObject::connect(bar, &QAbstractSlider::valueChanged, context, [handler, current](int value) {
        if (value != current()) handler(value);
    });
}

// What a screen reader says for the readout: the quantity, its value and its unit.
QString readoutAccessibleName(const QString& value) {
    return QStringLiteral("Длина волны: %1 Ангстрем").arg(value);
}

}  // namespace

QString Tform_Main::unknownEntry() {
    return QStringLiteral("Неизвестный");
}

QString Tform_Main::absorptionHint() {
    return QStringLiteral("Спектр | Зависимость коэффициента поглощения от длины волны");
}

QString Tform_Main::emissionHint() {
    return QStringLiteral("Спектр | Зависимость спектральной плотности интенсивности от длины волны");
}

Tform_Main::Tform_Main(QWidget* parent)
    // A fixed window with window menu, minimise and close box, and no maximise box.
    : platform::Form(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                 Qt::WindowCloseButtonHint) {
    // The start-up sequence reaches the window through this from its creation on.
    form_Main = this;
    setObjectName(QStringLiteral("form_Main"));
    setWindowTitle(QStringLiteral("Моделирование спектров излучения и поглощения"));
    QIcon icon;
    for (const char* size : {"32", "64", "128"}) icon.addFile(QStringLiteral(":/icon%1.png").arg(size));
    setWindowIcon(icon);
    setClientSize(741, 392);
    setFont(platform::sansFont(kFontPixels));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    createControls();
    FormCreate();
}

Tform_Main::~Tform_Main() {
    if (form_Main == this) form_Main = nullptr;
}

void Tform_Main::createControls() {
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    auto paintButtonFace = [&](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, buttonFace);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };

    sb_Main = new QStatusBar(this);
    sb_Main->setObjectName(QStringLiteral("sb_Main"));
    sb_Main->setAccessibleName(QStringLiteral("Подсказка"));
    sb_Main->setSizeGripEnabled(false);
    sb_Main->setGeometry(0, 373, 741, 19);
    paintButtonFace(sb_Main);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Параметры спектра"));
    Panel1->setGeometry(0, 0, 170, 373);
    paintButtonFace(Panel1);

    // The plot pane: white, with a lowered bevel one pixel wide around its children.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAccessibleName(QStringLiteral("График"));
    Panel2->setGeometry(170, 0, 389, 373);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);

    scbMain = new QScrollBar(Qt::Horizontal, Panel2);
    scbMain->setObjectName(QStringLiteral("scbMain"));
    scbMain->setAccessibleName(QStringLiteral("Курсор спектра"));
    scbMain->setGeometry(1, 356, 387, 16);
    scbMain->setRange(0, 0);
    scbMain->setSingleStep(1);
    scbMain->setPageStep(10);
    scbMain->setEnabled(false);
    platform::setHint(scbMain, QStringLiteral("Измерение длины волны."), true);

    imGraphics = new platform::ImageControl(Panel2, QRect(1, 1, 384, 355));
    imGraphics->setObjectName(QStringLiteral("imGraphics"));
    imGraphics->setAccessibleName(QStringLiteral("Спектр"));
    platform::setHint(imGraphics, absorptionHint(), true);

    rg_Type = new platform::RadioGroup(
        QStringLiteral("Тип спектра"),
        {QStringLiteral("Спектр поглощения"), QStringLiteral("Спектр излучения")}, Panel1);
    rg_Type->setObjectName(QStringLiteral("rg_Type"));
    rg_Type->setGeometry(3, 7, 164, 65);
    rg_Type->setItemIndex(0);  // before the handler is attached: nothing runs

    GroupBox1 = groupBox(QStringLiteral("Получить спектр"), Panel1, QRect(3, 85, 164, 137));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    cbElements = new QComboBox(GroupBox1);
    cbElements->setObjectName(QStringLiteral("cbElements"));
    cbElements->setAccessibleName(QStringLiteral("Элемент"));
    cbElements->setEditable(false);
    cbElements->setGeometry(16, 33, 131, 21);
    platform::setHint(cbElements, QStringLiteral("Элемент"), true);

    Label1 = label(QStringLiteral("Элемент"), GroupBox1, QRect(16, 20, 44, 13));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(cbElements);

    bbGo = new platform::Button(QStringLiteral("Получить"), this, GroupBox1);
    bbGo->setObjectName(QStringLiteral("bbGo"));
    bbGo->setGeometry(28, 72, 107, 20);
    bbGo->setIcon(glyphIcon(QStringLiteral(":/bbGo.png")));
    bbGo->setIconSize(QSize(30, 19));
    platform::setHint(bbGo, QStringLiteral("Получить спектр"), true);

    GroupBox2 = groupBox(QStringLiteral("Длина волны"), Panel1, QRect(3, 234, 164, 46));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));

    st_WaveLength = label(QStringLiteral("0"), GroupBox2, QRect(27, 19, 48, 16));
    st_WaveLength->setObjectName(QStringLiteral("st_WaveLength"));
    st_WaveLength->setAccessibleName(readoutAccessibleName(st_WaveLength->text()));
    st_WaveLength->setAlignment(Qt::AlignCenter);
    st_WaveLength->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    st_WaveLength->setLineWidth(1);

    Label2 = label(QStringLiteral("Ангстрем"), GroupBox2, QRect(80, 20, 49, 13));
    Label2->setObjectName(QStringLiteral("Label2"));

    GroupBox3 = groupBox(QStringLiteral("Напряжение"), Panel1, QRect(3, 293, 164, 72));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->hide();

    Voltage_Track = new QSlider(Qt::Horizontal, GroupBox3);
    Voltage_Track->setObjectName(QStringLiteral("Voltage_Track"));
    Voltage_Track->setAccessibleName(QStringLiteral("Напряжение"));
    Voltage_Track->setGeometry(20, 39, 121, 27);
    Voltage_Track->setRange(0, 10);
    Voltage_Track->setSingleStep(1);
    Voltage_Track->setPageStep(2);
    Voltage_Track->setTickPosition(QSlider::TicksBelow);
    Voltage_Track->setTickInterval(1);
    platform::setHint(Voltage_Track, QStringLiteral("Напряжение"), true);

    Voltage_lb = label(QStringLiteral("V = 11000 В"), GroupBox3, QRect(26, 20, 59, 13));
    Voltage_lb->setObjectName(QStringLiteral("Voltage_lb"));

    bbZoom = new platform::Button(QStringLiteral("Увеличить"), this, GroupBox1);
    bbZoom->setObjectName(QStringLiteral("bbZoom"));
    bbZoom->setGeometry(28, 104, 107, 20);
    bbZoom->setIcon(glyphIcon(QStringLiteral(":/bbZoom.png")));
    bbZoom->setIconSize(QSize(20, 20));
    bbZoom->setEnabled(false);
    platform::setHint(bbZoom, QStringLiteral("Показать увеличенный спектр"), true);

    imY = captionPicture(QStringLiteral(":/imY.png"), Panel2, QRect(24, 26, 43, 42));
    imY->setObjectName(QStringLiteral("imY"));
    imY->setAccessibleName(QStringLiteral("Ось ординат: k, коэффициент поглощения"));
    imX = captionPicture(QStringLiteral(":/imX.png"), Panel2, QRect(352, 296, 32, 30));
    imX->setObjectName(QStringLiteral("imX"));
    imX->setAccessibleName(QStringLiteral("Ось абсцисс: λ, длина волны"));

    stTitle = new QLabel(this);
    stTitle->setObjectName(QStringLiteral("stTitle"));
    stTitle->setAccessibleName(QStringLiteral("Заголовок графика"));
    stTitle->setGeometry(171, 0, 571, 20);
    stTitle->setAlignment(Qt::AlignCenter);
    stTitle->setAutoFillBackground(true);

    imZoom = new platform::ImageControl(this, QRect(560, 0, 181, 355));
    imZoom->setObjectName(QStringLiteral("imZoom"));
    imZoom->setAccessibleName(QStringLiteral("Увеличенный спектр"));

    scbZoom = new QScrollBar(Qt::Horizontal, this);
    scbZoom->setObjectName(QStringLiteral("scbZoom"));
    scbZoom->setAccessibleName(QStringLiteral("Курсор увеличенного спектра"));
    scbZoom->setGeometry(560, 356, 181, 16);
    scbZoom->setRange(0, 0);
    scbZoom->setSingleStep(1);
    scbZoom->setPageStep(1);
    scbZoom->setEnabled(false);

    // A divider strip that resizes nothing.
    spl = new QFrame(Panel2);
    spl->setObjectName(QStringLiteral("spl"));
    spl->setAccessibleName(QStringLiteral("Разделитель"));
    spl->setGeometry(385, 1, 3, 355);
    spl->setCursor(Qt::ArrowCursor);
    paintButtonFace(spl);

    imY2 = captionPicture(QStringLiteral(":/imY2.png"), Panel2, QRect(24, 26, 43, 42));
    imY2->setObjectName(QStringLiteral("imY2"));
    imY2->setAccessibleName(QStringLiteral("Ось ординат: Iλ, спектральная плотность интенсивности"));

    // The title lies over the top rows of both plot panes.
    stTitle->raise();

    m_hintStatus = new platform::HintStatus(this, sb_Main);

    rg_Type->setOnClick([this] { rg_TypeClick(); });
    connect(cbElements, &QComboBox::activated, this, [this] { cbElementsChange(); });
    bbGo->setOnClick([this] { bbGoClick(); });
    bbZoom->setOnClick([this] { bbZoomClick(); });
    connect(Voltage_Track, &QSlider::valueChanged, this, [this] { Voltage_TrackChange(); });
    connectScroll(
        scbMain, this, [this](int p) { scbMainScroll(p); }, [this] { return int(CursorX); });
    connectScroll(
        scbZoom, this, [this](int p) { scbZoomScroll(p); }, [this] { return int(ZoomCursorX); });

    // Once every control takes the focus it should (the scroll bars above): the Tab key follows the controls
    // panel from top to bottom, then the two cursors' bars. A radio group is one stop, at its selected item.
    QWidget* tabOrder[] = {
        rg_Type->button(0), rg_Type->button(1), cbElements, bbGo, bbZoom, Voltage_Track, scbMain, scbZoom};
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

void Tform_Main::FormCreate() {
    spectra::randomSource().reseedFromClock();

    // The cursors run over the plots' x axes: from the y axis to 20 pixels short of the right edge.
    scbMain->setMaximum(imGraphics->width() - 20);
    scbZoom->setMaximum(imZoom->width() - 20);

    const QStringList symbols =
        QString::fromStdString(spectra::GetElementNames()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& symbol : symbols) addSorted(cbElements, symbol);
    addSorted(cbElements, unknownEntry());
    cbElements->setCurrentIndex(0);  // the handler runs for the user's selections only

    // The two bitmaps were made white at the size of their image controls (384 x 355 and 181 x 355).
    Voltage = kFirstVoltage;
    CursorX = 0;
    ZoomCursorX = 0;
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
    // The command line has the last word over the work chosen at start-up.
    const QString first = platform::firstStartupArgument();
    if (first == QStringLiteral("-1")) {
        rg_Type->setItemIndex(1);
        rg_Type->hide();
    } else if (first == QStringLiteral("-12")) {
        rg_Type->setItemIndex(0);
    }
}

std::uint8_t Tform_Main::currentElement() const {
    const QString entry = cbElements->currentText();
    if (entry == unknownEntry()) return UnknownElement;
    return spectra::FindElement(entry.left(2).toStdString());
}

long double Tform_Main::cursorWavelength() const {
    // The formula of the type selected now, on the scale of the last full-range plot.
    return spectra::CursorWavelength(
        emissionSelected() ? spectra::SpectrumType::Emission : spectra::SpectrumType::Absorption, CursorX);
}

QString Tform_Main::readoutText(long double wavelength, int significantDigits) const {
    const std::string separator = QLocale().decimalPoint().toStdString();
    return QString::fromStdString(spectra::FormatReadout(wavelength, significantDigits, separator));
}

void Tform_Main::setReadout(const QString& text) {
    // The readout box keeps its designed size. The only readings too wide for it are the E-forms that
    // one type's formula gives on the other type's plot (1.25E007); those are written narrower, not cut.
    st_WaveLength->setFont(fittingFont(font(), text, st_WaveLength->contentsRect().width() - 2, true));
    st_WaveLength->setText(text);
    st_WaveLength->setAccessibleName(readoutAccessibleName(text));
}

void Tform_Main::setTitle(const QString& text) {
    // The longest title (emission, hidden sample, 115000 V) is a little wider than the title bar.
    stTitle->setFont(fittingFont(font(), text, stTitle->width() - 4, false));
    stTitle->setText(text);
    stTitle->setAccessibleName(text);
    // A screen reader names the plot by what it shows.
    imGraphics->setAccessibleName(QStringLiteral("Спектр: ") + text);
}

void Tform_Main::cbElementsChange() {
    bbZoom->setEnabled(false);
    // Each selection of the hidden sample draws it anew; the plots, the title and the readout stay.
    if (cbElements->currentText() == unknownEntry())
        UnknownElement = std::uint8_t(kHiddenSampleFirst + spectra::randomSource().below(kHiddenSampleCount));
}

void Tform_Main::bbGoClick() {
    // "Увеличить" is enabled for the element and type now selected, even if the plot then fails.
    bbZoom->setEnabled(true);
    const bool emission = emissionSelected();
    platform::ImageBitmap& bitmap = imGraphics->bitmap();
    const bool drawn = emission
                           ? spectra::DrawEmissionGraphic(currentElement(), std::uint32_t(Voltage), bitmap)
                           : spectra::DrawAbsorptionGraphic(currentElement(), bitmap);
    if (!drawn) return;

    setReadout(readoutText(cursorWavelength(), 3));
    const QString entry = cbElements->currentText();
    if (emission) {
        setTitle(QStringLiteral("Зависимость спектральной плотности интенсивности от длины волны для %1 "
                                "при напряжении %2В")
                     .arg(entry)
                     .arg(Voltage));
    } else {
        setTitle(QStringLiteral("Зависимость коэффициента поглощения от длины волны для %1").arg(entry));
    }
    imY->setVisible(!emission);
    imY2->setVisible(emission);
    // The new plot has wiped the cursor: put it back where the scroll bar keeps it.
    spectra::DrawCursor(bitmap, CursorX);
    imGraphics->update();
    scbMain->setEnabled(true);
    imX->show();
}

void Tform_Main::scbMainScroll(int ScrollPos) {
    // The cursor line is drawn in XOR: drawing it again at the old offset erases it, so no plot is redrawn.
    platform::ImageBitmap& bitmap = imGraphics->bitmap();
    spectra::DrawCursor(bitmap, CursorX);
    CursorX = std::uint16_t(ScrollPos);
    spectra::DrawCursor(bitmap, CursorX);
    imGraphics->update();
    setReadout(readoutText(cursorWavelength(), 3));
}

void Tform_Main::bbZoomClick() {
    const spectra::single centre = spectra::single(cursorWavelength());
    platform::ImageBitmap& bitmap = imZoom->bitmap();
    const bool drawn =
        emissionSelected()
            ? spectra::DrawZoomedEmissionGraphic(currentElement(), std::uint32_t(Voltage), bitmap, centre)
            : spectra::DrawZoomedAbsorptionGraphic(currentElement(), bitmap, centre);
    if (!drawn) return;
    spectra::DrawCursor(bitmap, ZoomCursorX);
    imZoom->update();
    scbZoom->setEnabled(true);
}

void Tform_Main::scbZoomScroll(int ScrollPos) {
    platform::ImageBitmap& bitmap = imZoom->bitmap();
    spectra::DrawCursor(bitmap, ZoomCursorX);
    ZoomCursorX = std::uint16_t(ScrollPos);
    spectra::DrawCursor(bitmap, ZoomCursorX);
    imZoom->update();
    // The zoom bar's range spans the 0.2 angstrom around the main cursor's present wavelength.
    const long double wavelength =
        cursorWavelength() + (kZoomWidth / scbZoom->maximum()) * ZoomCursorX - kZoomHalfWidth;
    setReadout(readoutText(wavelength, 5));
}

void Tform_Main::rg_TypeClick() {
    const bool emission = emissionSelected();
    GroupBox3->setVisible(emission);
    platform::setHint(imGraphics, emission ? emissionHint() : absorptionHint(), true);
    // The plots, title, captions and cursors stay until the next plot; only the zoom must wait for one.
    bbZoom->setEnabled(false);
}

void Tform_Main::Voltage_TrackChange() {
    // The new voltage is used by the next plot; the plots shown keep theirs.
    Voltage = kFirstVoltage + kVoltageStep * Voltage_Track->value();
    Voltage_lb->setText(QStringLiteral("V = %1 В").arg(Voltage));
    fitWidth(Voltage_lb);
}
