// The desktop's look of each kind of control, and the building of a described window.
#include "platform/window_builder.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "model/catalogue.h"
#include "model/language.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/page_control.h"
#include "platform/plot_image.h"
#include "platform/radio_group.h"
#include "platform/window.h"

namespace platform {

namespace {

using K = model::ControlKind;

QRect toQRect(const model::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

// A button glyph whose pure white shows the button face.
QIcon glyphIcon(const QString& path) {
    QPixmap pixmap(path);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 255, 255), Qt::MaskInColor));
    return QIcon(pixmap);
}

void paintButtonFace(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A picture's resource in the language of the texts: the pictures that carry words have their variants.
QString picturePath(std::string_view name) {
    const std::string file = model::pictureFile(std::string(name) + ".png", model::Catalogue::current().language());
    return QStringLiteral(":/") + QString::fromStdString(file);
}

}  // namespace

QString text(std::string_view id) {
    const std::string& t = model::text(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

void fitWidth(QLabel* l) {
    const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 1;
    if (needed > l->width()) l->resize(needed, l->height());
}

WindowBuilder::WindowBuilder(Form* form, const model::WindowDescription& d, QWidget* client,
                             const Settings& settings) {
    form->setObjectName(QString::fromUtf8(d.name.data(), qsizetype(d.name.size())));
    form->setWindowTitle(text(d.caption));
    if (client)
        client->resize(d.clientWidth, d.clientHeight);
    else
        form->setClientSize(d.clientWidth, d.clientHeight);
    form->setFont(sansFont(d.fontPixels));
    QWidget* root = client ? client : form;
    if (d.groundColour >= 0 || d.textColour >= 0) {
        QPalette p = root->palette();
        if (d.groundColour >= 0) {
            p.setColor(QPalette::Window, QColor::fromRgb(QRgb(d.groundColour)));
            p.setColor(QPalette::Button, QColor::fromRgb(QRgb(d.groundColour)));
            root->setAutoFillBackground(true);
        }
        if (d.textColour >= 0) p.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(d.textColour)));
        root->setPalette(p);
    }

    std::vector<std::pair<int, const model::ControlDescription*>> stops;
    for (const model::ControlDescription& c : d.controls) {
        QWidget* parent = c.parent.empty() ? root : widget(c.parent);
        const QString caption = !c.setting.empty() ? (settings ? settings(c.setting) : QString())
                                : !c.text.empty()  ? text(c.text)
                                                   : QString();
        QWidget* w = build(form, c, parent, caption);
        w->setObjectName(QString::fromUtf8(c.name.data(), qsizetype(c.name.size())));
        // A tab page's place is its page control's; a letter beside a picture takes the size its text needs.
        if (c.kind != K::TabPage) w->setGeometry(toQRect(c.rect));
        if (c.kind == K::PictureLetter) w->adjustSize();
        // A label with a room is fitted in its own font (fitLabels); a title's or a readout's room is the
        // window's to fit its changing text in.
        if (c.fontPixels > 0 || (c.room > 0 && c.kind == K::Label) || c.bold)
            w->setFont(sansFont(c.fontPixels > 0 ? c.fontPixels : d.fontPixels, c.bold));
        // A push button in a window of its own ground keeps the normal button face, its caption in the
        // window's text colour.
        if (c.kind == K::Button && d.groundColour >= 0) {
            QPalette p = w->palette();
            const QPalette normal = QApplication::palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                p.setBrush(group, QPalette::Button, normal.brush(group, QPalette::Button));
            if (d.textColour >= 0) p.setColor(QPalette::ButtonText, QColor::fromRgb(QRgb(d.textColour)));
            w->setPalette(p);
        }
        if (auto* label = qobject_cast<QLabel*>(w); label && c.kind == K::Label && c.room == 0) fitWidth(label);
        if (!c.accessibleName.empty()) w->setAccessibleName(text(c.accessibleName));
        if (!c.hint.empty()) setHint(w, text(c.hint), true);
        if (c.hidden) w->hide();
        if (c.disabled) w->setEnabled(false);
        m_widgets.emplace(std::string(c.name), w);
        if (c.tabOrder >= 0) stops.emplace_back(c.tabOrder, &c);
    }
    fitLabels(d);
    if (!d.cancelButton.empty()) form->setCancelButton(get<Button>(d.cancelButton));
    for (const model::ControlDescription& c : d.controls) {
        if (!c.buddy.empty()) get<QLabel>(c.name)->setBuddy(widget(c.buddy));
        if (c.raised) widget(c.name)->raise();
    }

    // The Tab key follows the designed order; a radio group is one stop, made of its items.
    std::sort(stops.begin(), stops.end());
    std::vector<QWidget*> chain;
    for (const auto& [order, c] : stops) {
        if (c->kind == K::RadioGroup) {
            auto* group = get<RadioGroup>(c->name);
            for (int i = 0; i < group->count(); ++i) chain.push_back(group->button(i));
        } else {
            chain.push_back(widget(c->name));
        }
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

// Labels with a room: each in its designed font when its text fits, else by the windows' one rule
// (fittingFont); the labels of a font group all in the one font in which the longest of their texts fits.
// A centred label then takes its text's size and stands centred on its designed box.
void WindowBuilder::fitLabels(const model::WindowDescription& d) {
    std::map<std::string_view, std::vector<const model::ControlDescription*>> groups;
    for (const model::ControlDescription& c : d.controls)
        if (c.kind == K::Label && c.room > 0) groups[c.fontGroup.empty() ? c.name : c.fontGroup].push_back(&c);
    for (const auto& [group, members] : groups) {
        QLabel* longest = nullptr;
        for (const model::ControlDescription* c : members) {
            auto* label = get<QLabel>(c->name);
            if (!longest || label->fontMetrics().horizontalAdvance(label->text()) >
                                longest->fontMetrics().horizontalAdvance(longest->text()))
                longest = label;
        }
        const QFont font = fittingFont(longest->font(), longest->text(), members.front()->room);
        for (const model::ControlDescription* c : members) {
            auto* label = get<QLabel>(c->name);
            label->setFont(font);
            if (!c->centred) continue;
            label->adjustSize();
            label->move(c->rect.left + c->rect.width / 2 - label->width() / 2, c->rect.top);
        }
    }
}

QWidget* WindowBuilder::widget(std::string_view name) const {
    const auto found = m_widgets.find(name);
    Q_ASSERT_X(found != m_widgets.end(), "WindowBuilder::widget", "no control of that name");
    return found == m_widgets.end() ? nullptr : found->second;
}

QWidget* WindowBuilder::build(Form* form, const model::ControlDescription& c, QWidget* parent,
                              const QString& caption) {
    switch (c.kind) {
        case K::Panel: {
            auto* panel = new QFrame(parent);
            paintButtonFace(panel);
            return panel;
        }
        case K::SunkenPanel: {
            auto* pane = new QFrame(parent);
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pane->setLineWidth(1);
            return pane;
        }
        case K::StatusBar: {
            auto* bar = new QStatusBar(parent);
            bar->setSizeGripEnabled(false);
            paintButtonFace(bar);
            return bar;
        }
        case K::GroupBox:
            return new QGroupBox(caption, parent);
        case K::RadioGroup: {
            QStringList items;
            for (const std::string_view item : c.items) items << text(item);
            // Items whose texts the model gives are made empty, as many as it says.
            if (c.items.empty())
                for (int i = 0; i < c.itemCount; ++i) items << QString();
            auto* group = new RadioGroup(caption, items, parent, c.columns);
            group->setItemIndex(c.itemIndex);  // no handler is attached yet: nothing runs
            return group;
        }
        case K::ComboBox: {
            auto* list = new QComboBox(parent);
            list->setEditable(false);
            return list;
        }
        case K::Label:
            return new QLabel(caption, parent);
        case K::Readout: {
            auto* readout = new QLabel(parent);
            readout->setAlignment(Qt::AlignCenter);
            readout->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            readout->setLineWidth(1);
            return readout;
        }
        case K::Button: {
            auto* button = new Button(caption, form, parent);
            button->setModalResult(c.modalResult);
            if (!c.picture.empty()) {
                button->setIcon(glyphIcon(picturePath(c.picture)));
                button->setIconSize(QSize(c.pictureWidth, c.pictureHeight));
            }
            return button;
        }
        case K::ScrollBar: {
            auto* bar = new QScrollBar(Qt::Horizontal, parent);
            bar->setRange(0, 0);
            bar->setSingleStep(1);
            bar->setPageStep(c.pageStep);
            return bar;
        }
        case K::TrackBar: {
            auto* track = new QSlider(Qt::Horizontal, parent);
            track->setRange(0, c.maximum);
            track->setSingleStep(1);
            track->setPageStep(c.pageStep);
            track->setTickPosition(QSlider::TicksBelow);
            track->setTickInterval(1);
            return track;
        }
        case K::Image:
            return new PlotImage(parent, toQRect(c.rect));
        case K::CaptionPicture: {
            auto* picture = new QLabel(parent);
            picture->setPixmap(QPixmap(picturePath(c.picture)));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return picture;
        }
        case K::Divider: {
            auto* strip = new QFrame(parent);
            strip->setCursor(Qt::ArrowCursor);
            paintButtonFace(strip);
            return strip;
        }
        case K::Bevel: {
            auto* bevel = new QFrame(parent);
            bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);  // a lowered frame line
            return bevel;
        }
        case K::Title: {
            auto* title = new QLabel(parent);
            title->setAlignment(Qt::AlignCenter);
            title->setAutoFillBackground(true);
            return title;
        }
        case K::PageControl:
            return new PageControl(parent);
        case K::TabPage: {
            // Its caption comes from the model, so the designed one never shows.
            auto* page = new QWidget;
            auto* pages = qobject_cast<PageControl*>(parent);
            Q_ASSERT_X(pages, "WindowBuilder::build", "a tab page outside a page control");
            if (pages) pages->addTab(page, QString());
            return page;
        }
        case K::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setReadOnly(true);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            QPalette palette = memo->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
            memo->setPalette(palette);
            return memo;
        }
        case K::PictureLetter:
            return new QLabel(caption, parent);
        case K::AnswerPicture: {
            // The picture in the language of the texts: the unit of the wavelength answers is a word.
            auto* picture = new QLabel(parent);
            picture->setPixmap(QPixmap(picturePath(c.picture)));
            return picture;
        }
        case K::Grid: {
            // Rows are selected whole, one at a time; the cells are the model's and cannot be edited.
            auto* grid = new QTableWidget(0, int(c.items.size()), parent);
            QStringList header;
            for (const std::string_view column : c.items) header << text(column);
            grid->setHorizontalHeaderLabels(header);
            grid->verticalHeader()->setVisible(false);
            grid->horizontalHeader()->setStretchLastSection(true);
            grid->setSelectionBehavior(QAbstractItemView::SelectRows);
            grid->setSelectionMode(QAbstractItemView::SingleSelection);
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            grid->setTabKeyNavigation(false);
            return grid;
        }
        case K::Edit: {
            auto* edit = new QLineEdit(parent);
            if (c.maximum > 0) edit->setMaxLength(c.maximum);
            return edit;
        }
    }
    return new QWidget(parent);
}

}  // namespace platform
