// The page control and its compact tabs.
#include "platform/page_control.h"

#include <QProxyStyle>
#include <QTabBar>

namespace platform {
namespace {

constexpr int kTabTextMargins = 12;  // both sides of a tab's caption together

// Tabs as wide as the caption plus small margins: the styles' wider tabs would not let nine "Вопрос N"
// tabs fit a 559-pixel window. The style both sizes and draws a tab with this metric.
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
}

void PageControl::setPageIndex(QWidget* page, int index) {
    const int from = indexOf(page);
    if (from < 0 || index < 0 || index >= count() || from == index) return;
    // The tab widget moves the page with its tab, and the current tab follows the move.
    tabBar()->moveTab(from, index);
}

}  // namespace platform
