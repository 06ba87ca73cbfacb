// The About box: pale yellow, no title bar, closed with OK, Enter on OK, or Escape.
#include "dif_About.h"

#include "about_texts.h"
#include "fonts.h"

TAboutDlg* AboutDlg = nullptr;

namespace {

const QColor kPaleYellow(255, 255, 225);
const QColor kNavy(0, 0, 128);

QLabel* navyLabel(const QString& text, QWidget* parent, int pixelHeight, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(platform::sansFont(pixelHeight, bold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kNavy);
    label->setPalette(p);
    return label;
}

// A label that sizes itself to its text, centred on the horizontal centre of the designed box.
void centreOn(QLabel* label, int designedLeft, int designedWidth, int top) {
    label->adjustSize();
    const int centre = designedLeft + designedWidth / 2;
    label->move(centre - label->width() / 2, top);
}

}  // namespace

TAboutDlg::TAboutDlg(QWidget* parent)
    // A dialog frame without a title bar: no caption, no window menu, no close box.
    : platform::Form(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    setWindowTitle(QStringLiteral("О программе "));
    setClientSize(562, 325);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kPaleYellow);
    p.setColor(QPalette::Button, kPaleYellow);
    setPalette(p);

    setObjectName(QStringLiteral("AboutDlg"));
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setAccessibleName(QStringLiteral("Рамка"));
    Bevel1->setGeometry(13, 13, 536, 299);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // a lowered frame line around the content

    Label5 = navyLabel(QString::fromUtf8(about_texts::kInstitution), this, 12, true);
    centreOn(Label5, 121, 323, 33);
    Label6 = navyLabel(QString::fromUtf8(about_texts::kFaculty), this, 12, true);
    centreOn(Label6, 197, 172, 65);
    Label1 = navyLabel(QString::fromUtf8(about_texts::kDepartmentLine1), this, 12, false);
    Label1->setGeometry(343, 98, 158, 15);
    Label3 = navyLabel(QString::fromUtf8(about_texts::kDepartmentLine2), this, 12, false);
    Label3->setGeometry(343, 114, 158, 15);

    GroupBox1 = new QGroupBox(QStringLiteral("Лабораторная работа:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(60, 156, 443, 79);
    GroupBox1->setFont(platform::sansFont(12));
    GroupBox1->setPalette(Label1->palette());
    Label2 = navyLabel(QStringLiteral("Рентгеновские спектры"), GroupBox1, 15, false);
    centreOn(Label2, 139, 157, 32);

    OKBtn = new platform::Button(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(241, 267, 80, 21);
    OKBtn->setFont(platform::sansFont(12));
    OKBtn->setPalette(Label1->palette());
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
    // The title bar is already gone (the window flags above); the client area keeps its designed size.
    setFixedSize(562, 325);
}
