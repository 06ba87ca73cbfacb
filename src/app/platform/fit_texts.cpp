// The one rule for every text of a window.
#include "platform/fit_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/fonts.h"

namespace platform {

namespace {

constexpr char kDesignedFont[] = "xrayDesignedFont";  // the font a widget had before the rule first changed it
constexpr int kGroupCaptionMargins = 2 * 8;  // a group caption's indent and the room kept right of it

// What a widget draws on its text's line beside the text.
int besideText(const QWidget* widget) {
    const QStyle* style = widget->style();
    if (qobject_cast<const QRadioButton*>(widget))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget) + 2;
    if (qobject_cast<const QCheckBox*>(widget))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget) + 2;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const int icon = button && !button->icon().isNull() ? button->iconSize().width() + 4 : 0;
    return icon + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
}

}  // namespace

std::optional<TextRoom> textRoom(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) return std::nullopt;
        if (label->text().contains(QLatin1Char('\n'))) return std::nullopt;
        return TextRoom{label->text(), label->fontMetrics().horizontalAdvance(label->text()),
                        label->contentsRect().width()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) return std::nullopt;
        return TextRoom{button->text(), button->fontMetrics().horizontalAdvance(button->text()),
                        button->width() - besideText(button)};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty()) return std::nullopt;
        return TextRoom{group->title(), group->fontMetrics().horizontalAdvance(group->title()),
                        group->width() - kGroupCaptionMargins};
    }
    return std::nullopt;
}

void fitTexts(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // A hidden widget may not have its final size yet (a page not shown so far): it is fitted when shown.
        if (!widget->isVisible()) continue;
        const std::optional<TextRoom> room = textRoom(widget);
        if (!room) continue;
        const QVariant saved = widget->property(kDesignedFont);
        const QFont designed = saved.isValid() ? saved.value<QFont>() : widget->font();
        const QFont fitting = fittingFont(designed, room->text, room->room);
        if (fitting == widget->font()) continue;
        if (!saved.isValid()) widget->setProperty(kDesignedFont, designed);
        widget->setFont(fitting);
    }
}

}  // namespace platform
