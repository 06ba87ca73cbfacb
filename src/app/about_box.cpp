// The About box: pale yellow, no title bar, closed with OK, Enter on OK, or Escape (as described).
#include "app/about_box.h"

#include <qdrawutil.h>

#include <QPainter>

#include "build_settings.h"
#include "model/catalogue.h"
#include "model/windows.h"
#include "platform/window_builder.h"

namespace {

constexpr int kFrameWidth = 3;  // the dialog frame drawn around the client area

}  // namespace

TAboutDlg::TAboutDlg(QWidget* parent)
    // No title bar, hence no window menu and no close box. A window manager draws no frame either for such
    // a window, so the box draws its own dialog frame around its client area (paintEvent).
    : platform::Form(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    m_client = new QWidget(this);
    m_client->move(kFrameWidth, kFrameWidth);
    // The institution's lines as the build set them for the language of the texts.
    const build_settings::AboutLines& lines = build_settings::aboutLines(model::Catalogue::current().language());
    const platform::WindowBuilder built(this, model::windowDescription("AboutDlg"), m_client,
                                        [&lines](std::string_view name) {
                                            const std::string_view* line = build_settings::aboutLine(lines, name);
                                            return line ? QString::fromUtf8(line->data(), qsizetype(line->size()))
                                                        : QString();
                                        });
    Bevel1 = built.get<QFrame>("Bevel1");
    Label5 = built.get<QLabel>("Label5");
    Label6 = built.get<QLabel>("Label6");
    Label1 = built.get<QLabel>("Label1");
    Label3 = built.get<QLabel>("Label3");
    GroupBox1 = built.get<QGroupBox>("GroupBox1");
    Label2 = built.get<QLabel>("Label2");
    OKBtn = built.get<platform::Button>("OKBtn");
    OKBtn->setFocus();
    CreateForm();
}

void TAboutDlg::CreateForm() {
    // The title bar is gone (the window flags above); the client area keeps its designed size inside the
    // box's own frame.
    setFixedSize(m_client->width() + 2 * kFrameWidth, m_client->height() + 2 * kFrameWidth);
}

void TAboutDlg::paintEvent(QPaintEvent* event) {
    platform::Form::paintEvent(event);
    QPainter painter(this);
    // A raised dialog frame: light outer edges top and left, dark ones bottom and right, button face inside.
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinPanel(&painter, rect(), palette(), false, &face);
}
