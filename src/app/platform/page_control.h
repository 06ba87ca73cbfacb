// A page control: pages under tabs that are only as wide as their captions need, as the program's windows
// were designed for, and pages that can be moved to another position together with their tabs.
#pragma once

#include <QTabWidget>

namespace platform {

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent);

    // The position of `page`, 0-based from the left; -1 when it is not a page of this control.
    int pageIndex(QWidget* page) const { return indexOf(page); }
    // Moves `page` to `index`; the pages in between shift by one. The shown page stays shown.
    void setPageIndex(QWidget* page, int index);
    // Sets a tab's caption; when the tabs no longer fit the control's width, their font follows the
    // windows' one rule (platform::fittingFont), the same for every tab.
    void setPageCaption(int index, const QString& caption);

protected:
    void tabInserted(int index) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTabs();
    QFont m_designedFont;
    bool m_designedFontKnown = false;
};

}  // namespace platform
