// The About box: pale yellow, no title bar, closed with OK, Enter on OK, or Escape.
#include "app/dif_About.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QPainter>

#include "build_settings.h"
#include "model/catalogue.h"
#include "platform/fonts.h"

TAboutDlg* AboutDlg = nullptr;

namespace {

QString T(const char* id) {
    return QString::fromStdString(model::text(id));
}

const QColor kPaleYellow(255, 255, 225);
const QColor kNavy(0, 0, 128);
constexpr int kFrameWidth = 3;  // the dialog frame drawn around the client area
// The widest a centred line may be: inside the lowered frame, and inside the group box.
constexpr int kLineRoom = 536 - 2 * 8;
constexpr int kGroupRoom = 443 - 2 * 8;

QLabel* navyLabel(const QString& text, QWidget* parent, int pixelHeight, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(platform::sansFont(pixelHeight, bold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kNavy);
    label->setPalette(p);
    return label;
}

// A label that sizes itself to its text, centred on the horizontal centre of the designed box; a text
// longer than `room` pixels is set smaller (the windows' one rule, platform::fittingFont).
void centreOn(QLabel* label, int designedLeft, int designedWidth, int top, int room) {
    label->setFont(platform::fittingFont(label->font(), label->text(), room));
    label->adjustSize();
    const int centre = designedLeft + designedWidth / 2;
    label->move(centre - label->width() / 2, top);
}

}  // namespace

TAboutDlg::TAboutDlg(QWidget* parent)
    // No title bar, hence no window menu and no close box. A window manager draws no frame either for such
    // a window, so the box draws its own dialog frame around its client area (paintEvent).
    : platform::Form(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(T("about.caption"));

    m_client = new QWidget(this);
    m_client->setGeometry(kFrameWidth, kFrameWidth, 562, 325);
    m_client->setAutoFillBackground(true);
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, kPaleYellow);
    p.setColor(QPalette::Button, kPaleYellow);
    m_client->setPalette(p);

    Bevel1 = new QFrame(m_client);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setAccessibleName(T("about.Bevel1.name"));
    Bevel1->setGeometry(13, 13, 536, 299);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // a lowered frame line around the content

    // The institution's lines as the build set them for the language of the texts.
    const build_settings::AboutLines& lines = build_settings::aboutLines(model::Catalogue::current().language());
    const auto line = [](std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); };
    Label5 = navyLabel(line(lines.institution), m_client, 12, true);
    centreOn(Label5, 121, 323, 33, kLineRoom);
    Label6 = navyLabel(line(lines.faculty), m_client, 12, true);
    centreOn(Label6, 197, 172, 65, kLineRoom);
    Label1 = navyLabel(line(lines.departmentLine1), m_client, 12, false);
    Label1->setGeometry(343, 98, 158, 15);

    Label3 = navyLabel(line(lines.departmentLine2), m_client, 12, false);
    Label3->setGeometry(343, 114, 158, 15);
    // The department's two lines in one font: the one in which the longer line fits.
    const QString& longer = QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) >=
                                    QFontMetrics(Label3->font()).horizontalAdvance(Label3->text())
                                ? Label1->text()
                                : Label3->text();
    const QFont department = platform::fittingFont(Label1->font(), longer, Label1->width());
    Label1->setFont(department);
    Label3->setFont(department);

    GroupBox1 = new QGroupBox(T("about.GroupBox1.caption"), m_client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(60, 156, 443, 79);
    GroupBox1->setFont(platform::sansFont(12));
    GroupBox1->setPalette(Label1->palette());
    Label2 = navyLabel(T("about.Label2.text"), GroupBox1, 15, false);
    centreOn(Label2, 139, 157, 32, kGroupRoom);

    OKBtn = new platform::Button(T("about.OKBtn.text"), this, m_client);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(241, 267, 80, 21);
    OKBtn->setFont(platform::sansFont(12));
    // A push button draws its caption in the button-text colour, and its face in the normal button colour
    // rather than the box's pale yellow.
    QPalette okPalette = OKBtn->palette();
    const QPalette normal = QApplication::palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        okPalette.setBrush(group, QPalette::Button, normal.brush(group, QPalette::Button));
    okPalette.setColor(QPalette::ButtonText, kNavy);
    OKBtn->setPalette(okPalette);
    OKBtn->setModalResult(platform::ModalResult::OK);
    setCancelButton(OKBtn);  // Escape presses OK too
    OKBtn->setFocus();

    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2->setObjectName(QStringLiteral("Label2"));
    CreateForm();
}

void TAboutDlg::CreateForm() {
    // The title bar is gone (the window flags above); the client area keeps its designed 562 x 325 inside
    // the box's own frame.
    setFixedSize(562 + 2 * kFrameWidth, 325 + 2 * kFrameWidth);
}

void TAboutDlg::paintEvent(QPaintEvent* event) {
    platform::Form::paintEvent(event);
    QPainter painter(this);
    // A raised dialog frame: light outer edges top and left, dark ones bottom and right, button face inside.
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinPanel(&painter, rect(), palette(), false, &face);
}
