// The page control and its compact tabs.
#include "platform/page_control.h"

#include <QProxyStyle>
#include <QTabBar>

#include "platform/fit_texts.h"
#include "platform/fonts.h"

namespace platform {
namespace {

constexpr int kTabTextMargins = 12;  // both sides of a tab's caption together

// Tabs as wide as the caption plus small margins: the styles' wider tabs would not let nine question tabs
// fit a 559-pixel window. The style both sizes and draws a tab with this metric.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return kTabTextMargins;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* style = new CompactTabStyle;
    style->setParent(tabBar());
    tabBar()->setStyle(style);
    // A page is laid out when it is first shown: its texts are fitted then.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (QWidget* page = currentWidget(); page && page->isVisible()) fitTexts(page);
    });
}

void PageControl::setPageIndex(QWidget* page, int index) {
    const int from = indexOf(page);
    if (from < 0 || index < 0 || index >= count() || from == index) return;
    // The tab widget moves the page with its tab, and the current tab follows the move.
    tabBar()->moveTab(from, index);
}

void PageControl::setPageCaption(int index, const QString& caption) {
    setTabText(index, caption);
    fitTabs();
}

void PageControl::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    fitTabs();
}

void PageControl::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    fitTabs();
}

void PageControl::fitTabs() {
    if (!m_designedFontKnown) {
        m_designedFont = tabBar()->font();
        m_designedFontKnown = true;
    }
    if (width() <= 0 || count() == 0) return;
    // The tab bar measured as the style sizes it, in the designed font, then in the narrow cut, then at
    // smaller sizes of it, down to 7 pixels: the windows' one rule, for the row of tabs as one text.
    const auto fits = [&](const QFont& font) {
        if (tabBar()->font() != font) tabBar()->setFont(font);
        return tabBar()->sizeHint().width() <= width();
    };
    if (fits(m_designedFont)) return;
    QFont font = m_designedFont;
    font.setFamily(QString::fromLatin1(kNarrowFamily));
    while (!fits(font) && font.pixelSize() > kSmallestPixelSize) font.setPixelSize(font.pixelSize() - 1);
}

}  // namespace platform
