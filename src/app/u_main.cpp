// The bench window: its fixed layout, pictures and fonts, and the bench model's outputs shown in its
// controls. Every handler hands its control's news to the model, which decides.
#include "app/u_main.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QStatusBar>
#include <string>
#include <tuple>

#include "platform/command_line.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/scroll_bar.h"

Tform_Main* form_Main = nullptr;

namespace {

// The designed font is a 10-pixel bitmap sans-serif; Liberation Sans at 11 pixels has its letter heights.
// The two texts that can outgrow their fixed boxes, the longest title and an E-form readout, are set
// smaller when they would not fit (setTitle, setReadout); labels grow to their text.
constexpr int kFontPixels = 11;

// A button glyph whose pure white shows the button face.
QIcon glyphIcon(const QString& path) {
    QPixmap pixmap(path);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 255, 255), Qt::MaskInColor));
    return QIcon(pixmap);
}

// The font in which `text` fits into `room` pixels: `f` itself, or else (narrow first, if allowed)
// the same family at smaller sizes.
QFont fittingFont(QFont f, const QString& text, int room, bool narrowFirst) {
    if (QFontMetrics(f).horizontalAdvance(text) <= room) return f;
    if (narrowFirst) f.setFamily(QStringLiteral("Liberation Sans Narrow"));
    while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Names, places and describes a control in one call: its object name, its designed geometry, and what a
// screen reader calls it (left to the control when `accessibleName` is empty).
template <typename Control>
Control* place(Control* control, const char* name, const QRect& geometry,
               const QString& accessibleName = {}) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    if (!accessibleName.isEmpty()) control->setAccessibleName(accessibleName);
    return control;
}

// A caption picture, drawn unscaled at the top-left corner of its control, above the plot.
QLabel* captionPicture(const char* name, const QString& path, QWidget* parent, const QRect& geometry,
                       const QString& accessibleName) {
    auto* label = place(new QLabel(parent), name, geometry, accessibleName);
    label->setPixmap(QPixmap(path));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    return label;
}

void fitWidth(QLabel* l) {
    const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 1;
    if (needed > l->width()) l->resize(needed, l->height());
}

// A label at its designed place; like a self-sizing label it grows to the right when its text needs it.
QLabel* label(const char* name, const QString& text, QWidget* parent, const QRect& geometry) {
    auto* l = place(new QLabel(text, parent), name, geometry);
    fitWidth(l);
    return l;
}

QGroupBox* groupBox(const char* name, const QString& caption, QWidget* parent, const QRect& geometry) {
    return place(new QGroupBox(caption, parent), name, geometry);
}

QScrollBar* scrollBar(const char* name, QWidget* parent, const QRect& geometry, const QString& accessibleName,
                      int pageStep) {
    auto* bar = place(new QScrollBar(Qt::Horizontal, parent), name, geometry, accessibleName);
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    bar->setEnabled(false);
    return bar;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// What a screen reader says for the readout: the quantity, its value and its unit.
QString readoutAccessibleName(const QString& value) {
    return QStringLiteral("Длина волны: %1 Ангстрем").arg(value);
}

}  // namespace

QString Tform_Main::unknownEntry() {
    return fromUtf8(model::BenchModel::kUnknownEntry);
}

QString Tform_Main::absorptionHint() {
    return fromUtf8(model::BenchModel::kAbsorptionHint);
}

QString Tform_Main::emissionHint() {
    return fromUtf8(model::BenchModel::kEmissionHint);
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
    // The readouts are written with the user's decimal separator.
    m_model.setDecimalSeparator(QLocale().decimalPoint().toStdString());

    createControls();
    FormCreate();
}

Tform_Main::~Tform_Main() {
    if (form_Main == this) form_Main = nullptr;
}

namespace {

void paintButtonFace(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

void Tform_Main::createControls() {
    sb_Main = place(new QStatusBar(this), "sb_Main", {0, 373, 741, 19}, QStringLiteral("Подсказка"));
    sb_Main->setSizeGripEnabled(false);
    paintButtonFace(sb_Main);

    Panel1 = place(new QFrame(this), "Panel1", {0, 0, 170, 373}, QStringLiteral("Параметры спектра"));
    paintButtonFace(Panel1);

    // The plot pane: white, with a lowered bevel one pixel wide around its children.
    Panel2 = place(new QFrame(this), "Panel2", {170, 0, 389, 373}, QStringLiteral("График"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);

    createPlotPane();
    createParameterPanel();
    createZoomPane();

    m_hintStatus = new platform::HintStatus(this, sb_Main);
    connectHandlers();
}

// The left panel: the spectrum type, the element with its two buttons, the readout and the voltage.
void Tform_Main::createParameterPanel() {
    rg_Type = new platform::RadioGroup(
        QStringLiteral("Тип спектра"),
        {QStringLiteral("Спектр поглощения"), QStringLiteral("Спектр излучения")}, Panel1);
    place(rg_Type, "rg_Type", {3, 7, 164, 65});
    rg_Type->setItemIndex(0);  // before the handler is attached: nothing runs

    GroupBox1 = groupBox("GroupBox1", QStringLiteral("Получить спектр"), Panel1, {3, 85, 164, 137});

    cbElements = place(new QComboBox(GroupBox1), "cbElements", {16, 33, 131, 21}, QStringLiteral("Элемент"));
    cbElements->setEditable(false);
    platform::setHint(cbElements, QStringLiteral("Элемент"), true);

    Label1 = label("Label1", QStringLiteral("Элемент"), GroupBox1, {16, 20, 44, 13});
    Label1->setBuddy(cbElements);

    bbGo =
        place(new platform::Button(QStringLiteral("Получить"), this, GroupBox1), "bbGo", {28, 72, 107, 20});
    bbGo->setIcon(glyphIcon(QStringLiteral(":/bbGo.png")));
    bbGo->setIconSize(QSize(30, 19));
    platform::setHint(bbGo, QStringLiteral("Получить спектр"), true);

    GroupBox2 = groupBox("GroupBox2", QStringLiteral("Длина волны"), Panel1, {3, 234, 164, 46});

    st_WaveLength = label("st_WaveLength", QStringLiteral("0"), GroupBox2, {27, 19, 48, 16});
    st_WaveLength->setAccessibleName(readoutAccessibleName(st_WaveLength->text()));
    st_WaveLength->setAlignment(Qt::AlignCenter);
    st_WaveLength->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    st_WaveLength->setLineWidth(1);

    Label2 = label("Label2", QStringLiteral("Ангстрем"), GroupBox2, {80, 20, 49, 13});

    GroupBox3 = groupBox("GroupBox3", QStringLiteral("Напряжение"), Panel1, {3, 293, 164, 72});
    GroupBox3->hide();

    Voltage_Track = place(new QSlider(Qt::Horizontal, GroupBox3), "Voltage_Track", {20, 39, 121, 27},
                          QStringLiteral("Напряжение"));
    Voltage_Track->setRange(0, model::BenchModel::kVoltagePositions - 1);
    Voltage_Track->setSingleStep(1);
    Voltage_Track->setPageStep(2);
    Voltage_Track->setTickPosition(QSlider::TicksBelow);
    Voltage_Track->setTickInterval(1);
    platform::setHint(Voltage_Track, QStringLiteral("Напряжение"), true);

    Voltage_lb = label("Voltage_lb", fromUtf8(m_model.view().voltageLabel), GroupBox3, {26, 20, 59, 13});

    bbZoom = place(new platform::Button(QStringLiteral("Увеличить"), this, GroupBox1), "bbZoom",
                   {28, 104, 107, 20});
    bbZoom->setIcon(glyphIcon(QStringLiteral(":/bbZoom.png")));
    bbZoom->setIconSize(QSize(20, 20));
    bbZoom->setEnabled(false);
    platform::setHint(bbZoom, QStringLiteral("Показать увеличенный спектр"), true);
}

// The plot pane: the main plot with its cursor bar, the axis captions over it, and the divider strip.
void Tform_Main::createPlotPane() {
    scbMain = scrollBar("scbMain", Panel2, {1, 356, 387, 16}, QStringLiteral("Курсор спектра"), 10);
    platform::setHint(scbMain, QStringLiteral("Измерение длины волны."), true);

    imGraphics = place(new platform::ImageControl(Panel2, {1, 1, 384, 355}), "imGraphics", {1, 1, 384, 355},
                       QStringLiteral("Спектр"));
    platform::setHint(imGraphics, absorptionHint(), true);

    imY = captionPicture("imY", QStringLiteral(":/imY.png"), Panel2, {24, 26, 43, 42},
                         QStringLiteral("Ось ординат: k, коэффициент поглощения"));
    imX = captionPicture("imX", QStringLiteral(":/imX.png"), Panel2, {352, 296, 32, 30},
                         QStringLiteral("Ось абсцисс: λ, длина волны"));

    // A divider strip that resizes nothing.
    spl = place(new QFrame(Panel2), "spl", {385, 1, 3, 355}, QStringLiteral("Разделитель"));
    spl->setCursor(Qt::ArrowCursor);
    paintButtonFace(spl);

    imY2 = captionPicture("imY2", QStringLiteral(":/imY2.png"), Panel2, {24, 26, 43, 42},
                          QStringLiteral("Ось ординат: Iλ, спектральная плотность интенсивности"));
}

// The right-hand column: the title over both panes, the zoomed plot and its cursor bar.
void Tform_Main::createZoomPane() {
    stTitle = place(new QLabel(this), "stTitle", {171, 0, 571, 20}, QStringLiteral("Заголовок графика"));
    stTitle->setAlignment(Qt::AlignCenter);
    stTitle->setAutoFillBackground(true);

    imZoom = place(new platform::ImageControl(this, {560, 0, 181, 355}), "imZoom", {560, 0, 181, 355},
                   QStringLiteral("Увеличенный спектр"));

    scbZoom =
        scrollBar("scbZoom", this, {560, 356, 181, 16}, QStringLiteral("Курсор увеличенного спектра"), 1);

    // The title lies over the top rows of both plot panes.
    stTitle->raise();
}

void Tform_Main::connectHandlers() {
    rg_Type->setOnClick([this] { rg_TypeClick(); });
    connect(cbElements, &QComboBox::activated, this, [this] { cbElementsChange(); });
    bbGo->setOnClick([this] { bbGoClick(); });
    bbZoom->setOnClick([this] { bbZoomClick(); });
    connect(Voltage_Track, &QSlider::valueChanged, this, [this] { Voltage_TrackChange(); });
    platform::connectScroll(
        scbMain, this, [this](int p) { scbMainScroll(p); }, [this] { return int(m_model.CursorX()); });
    platform::connectScroll(
        scbZoom, this, [this](int p) { scbZoomScroll(p); }, [this] { return int(m_model.ZoomCursorX()); });

    // Once every control takes the focus it should (the scroll bars above): the Tab key follows the controls
    // panel from top to bottom, then the two cursors' bars. A radio group is one stop, at its selected item.
    QWidget* tabOrder[] = {
        rg_Type->button(0), rg_Type->button(1), cbElements, bbGo, bbZoom, Voltage_Track, scbMain, scbZoom};
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);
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
        fitWidth(Voltage_lb);
    }

    const QString readout = fromUtf8(v.readout);
    if (st_WaveLength->text() != readout) setReadout(readout);
    const QString title = fromUtf8(v.title);
    if (stTitle->text() != title) setTitle(title);
    const QString hint = fromUtf8(v.plotHint);
    if (platform::hintOf(imGraphics) != hint) platform::setHint(imGraphics, hint, true);

    for (auto [bar, maximum, position, enabled] :
         {std::tuple{scbMain, v.mainBarMaximum, v.mainBarPosition, v.mainBarEnabled},
          std::tuple{scbZoom, v.zoomBarMaximum, v.zoomBarPosition, v.zoomBarEnabled}}) {
        bar->setMaximum(maximum);
        if (bar->value() != position) bar->setValue(position);
        bar->setEnabled(enabled);
    }

    imX->setVisible(v.xCaptionVisible);
    imY->setVisible(v.absorptionCaptionVisible);
    imY2->setVisible(v.emissionCaptionVisible);

    // Only an image whose bitmap has changed is painted again: a cursor move repaints its own plot alone.
    if (m_model.graphics().revision() != m_graphicsRevision) {
        m_graphicsRevision = m_model.graphics().revision();
        imGraphics->update();
    }
    if (m_model.zoom().revision() != m_zoomRevision) {
        m_zoomRevision = m_model.zoom().revision();
        imZoom->update();
    }
    m_showingModel = false;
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
    m_model.FormShow(platform::firstStartupArgument().toStdString());
    showModel();
}

void Tform_Main::hideTypeSelector() {
    m_model.hideTypeSelector();
    showModel();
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
    m_model.cbElementsChange(cbElements->currentIndex());
    showModel();
}

void Tform_Main::bbGoClick() {
    // The list's selection may have been set by code, which the list reports to no one.
    m_model.selectEntry(cbElements->currentIndex());
    m_model.bbGoClick();
    showModel();
}

void Tform_Main::scbMainScroll(int ScrollPos) {
    m_model.scbMainScroll(ScrollPos);
    showModel();
}

void Tform_Main::bbZoomClick() {
    m_model.selectEntry(cbElements->currentIndex());
    m_model.bbZoomClick();
    showModel();
}

void Tform_Main::scbZoomScroll(int ScrollPos) {
    m_model.scbZoomScroll(ScrollPos);
    showModel();
}

void Tform_Main::rg_TypeClick() {
    if (m_showingModel) return;
    m_model.setTypeIndex(rg_Type->itemIndex());
    showModel();
}

void Tform_Main::Voltage_TrackChange() {
    if (m_showingModel) return;
    m_model.Voltage_TrackChange(Voltage_Track->value());
    showModel();
}
