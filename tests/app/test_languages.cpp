// Every window in every shipped language and in the pseudo-language (every text 40 % longer, accented):
// no text is wider than its room in the font the window gives it (measured with the real fonts), and no
// two texts of one parent overlap that do not overlap in Russian. Also: the pictures that carry words
// and the About box's lines follow the language. (The pseudo-language's word for the hidden sample sorts
// first, which no shipped language's does.)
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <set>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/quiz_dialog.h"
#include "app/work_chooser.h"
#include "build_settings.h"
#include "model/catalogue.h"
#include "model/pseudo_language.h"
#include "model/random_source.h"
#include "model/windows.h"
#include "platform/command_line.h"
#include "platform/fit_texts.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "platform/window_builder.h"
#include "support/scripted_random.h"

namespace {

QString where(const QWidget* w) {
    QString path;
    for (const QWidget* p = w; p; p = p->parentWidget())
        path = (p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName()) +
               (path.isEmpty() ? QString() : QStringLiteral("/") + path);
    return path;
}

// The problems of a window as it shows now: texts wider than their room, tabs beyond the tab bar.
QStringList clipped(QWidget* window) {
    QStringList problems;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (const QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        if (const auto room = platform::textRoom(w); room && room->needed > room->room)
            problems << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where(w), room->text).arg(room->needed).arg(room->room);
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w); tabs && tabs->tabBar()->sizeHint().width() > tabs->width())
            problems << QStringLiteral("%1: the tabs need %2 px, have %3").arg(where(w)).arg(tabs->tabBar()->sizeHint().width()).arg(tabs->width());
    }
    return problems;
}

// The pairs of texts of one parent that overlap, by their objects' paths.
std::set<QString> overlaps(QWidget* window) {
    std::set<QString> pairs;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* a : widgets) {
        if (!a->isVisible() || !platform::textRoom(a)) continue;
        for (const QWidget* b : widgets) {
            if (a >= b || b->parentWidget() != a->parentWidget() || !b->isVisible() || !platform::textRoom(b)) continue;
            if (a->geometry().intersects(b->geometry())) pairs.insert(where(a) + QStringLiteral(" × ") + where(b));
        }
    }
    return pairs;
}

// Every state a student reaches, one window at a time: check(window, state) for each.
template <typename Check>
void everyWindow(Check check) {
    {
        TAboutDlg about;
        about.show();
        check(&about, QStringLiteral("about"));
    }
    {
        Tform_WorkType chooser;
        chooser.show();
        check(&chooser, QStringLiteral("chooser"));
    }
    const auto quiz = [&](auto& dialog, const QString& name) {
        dialog.show();
        for (int i = 0; i < dialog.pcQuestions->count(); ++i) {
            dialog.pcQuestions->setCurrentIndex(i);
            check(&dialog, name + QStringLiteral(" page %1").arg(i + 1));
        }
    };
    {
        support::ScriptedRandomSource source(11);
        model::ScopedRandomSource scoped(source);
        QuizForm q(0);
        quiz(q, QStringLiteral("quiz 0"));
    }
    {
        support::ScriptedRandomSource source(11);
        model::ScopedRandomSource scoped(source);
        QuizForm q(1);
        quiz(q, QStringLiteral("quiz 1"));
    }
    for (const int type : {0, 1}) {
        support::ScriptedRandomSource source(7);
        model::ScopedRandomSource scoped(source);
        platform::ScopedStartupArguments args({});
        Tform_Main bench;
        bench.rg_Type->setItemIndex(type);
        bench.show();
        bench.bbGo->click();
        bench.scbMain->setSliderPosition(70);
        bench.bbZoom->click();
        check(&bench, QStringLiteral("bench, type %1").arg(type));
    }
}

struct LanguageGuard {
    std::string before = model::Catalogue::current().language();
    ~LanguageGuard() { model::Catalogue::choose(before); }
};

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void noTextClippedNorOverlapping_data() {
        QTest::addColumn<QString>("language");
        for (const std::string& language : model::Catalogue::languages())
            QTest::addRow("%s", language.c_str()) << QString::fromStdString(language);
        QTest::addRow("pseudo-language") << QString::fromLatin1(model::kPseudoLanguage.data());
    }
    void noTextClippedNorOverlapping() {
        QFETCH(QString, language);
        LanguageGuard guard;
        // The overlaps the design has (in Russian) are allowed.
        std::map<QString, std::set<QString>> designed;
        everyWindow([&](QWidget* window, const QString& state) { designed[state] = overlaps(window); });
        QVERIFY(model::Catalogue::choose(language.toStdString()));
        QStringList problems;
        // Nothing goes wrong either: a language whose word for the hidden sample sorts first opens the list
        // on it, and "Получить" plots it.
        platform::ScopedErrorBoxInterceptor noErrors(
            [&](const QString& text) { problems << QStringLiteral("an error box: ") + text; });
        everyWindow([&](QWidget* window, const QString& state) {
            for (const QString& problem : clipped(window)) problems << state + QStringLiteral(": ") + problem;
            for (const QString& pair : overlaps(window))
                if (!designed[state].count(pair)) problems << state + QStringLiteral(": overlapping ") + pair;
        });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The About box's centred lines, the institution and the faculty (a laboratory's own settings), keep the
    // bevel's inner margins, 8 px on either side, however long a laboratory makes them: from the language's
    // own line (the pseudo-language's made of the Russian and the English ones, as it makes its texts) to
    // lines longer than the bevel, one character at a time, measured in the real fonts.
    void theAboutLinesKeepTheBevelsMargins_data() { noTextClippedNorOverlapping_data(); }
    void theAboutLinesKeepTheBevelsMargins() {
        QFETCH(QString, language);
        LanguageGuard guard;
        QVERIFY(model::Catalogue::choose(language.toStdString()));
        using build_settings::AboutLines;
        const AboutLines& lines = build_settings::aboutLines(language.toStdString());
        const auto qt = [](std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); };
        const auto line = [&](std::string_view AboutLines::*which) {
            if (language.toStdString() != model::kPseudoLanguage) return qt(lines.*which);
            return QString::fromStdString(model::pseudoText(build_settings::aboutLines("ru").*which,
                                                            build_settings::aboutLines("en").*which));
        };
        const QString own = line(&AboutLines::institution);
        QString longest = own + QLatin1Char(' ') + line(&AboutLines::faculty);
        const QFontMetrics designed(platform::sansFont(12, true));
        const model::WindowDescription& about = model::windowDescription("AboutDlg");
        while (designed.horizontalAdvance(longest) <= about.control("Bevel1").rect.width)
            longest += QLatin1Char(' ') + longest;
        QStringList problems;
        for (qsizetype n = own.size(); n <= longest.size(); ++n) {
            const QString text = longest.left(n);
            if (text.endsWith(QLatin1Char(' '))) continue;
            platform::Form form;
            const platform::WindowBuilder built(&form, about, nullptr,
                                                [&](std::string_view name) {
                                                    if (name == "institution" || name == "faculty") return text;
                                                    return qt(*build_settings::aboutLine(lines, name));
                                                });
            const QRect inner = built.widget("Bevel1")->geometry().adjusted(8, 0, -8, 0);
            for (const char* name : {"Label5", "Label6"}) {
                // The line as its label draws it: from the label's left, as wide as the text.
                const auto* label = built.get<QLabel>(name);
                const QRect drawn(label->pos(), QSize(label->fontMetrics().horizontalAdvance(text), label->height()));
                if (drawn.left() < inner.left() || drawn.right() > inner.right() || drawn.width() > label->width())
                    problems << QStringLiteral("%1, %2 px (%3 px in the designed font) in %4: x %5 to %6, "
                                               "inside %7 to %8")
                                    .arg(QString::fromLatin1(name))
                                    .arg(drawn.width())
                                    .arg(designed.horizontalAdvance(text))
                                    .arg(label->font().toString())
                                    .arg(drawn.left())
                                    .arg(drawn.right())
                                    .arg(inner.left())
                                    .arg(inner.right());
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void theStartButtonAndTheAboutLinesFollowTheLanguage() {
        LanguageGuard guard;
        const auto startGlyph = [] {
            Tform_Main bench;
            return bench.bbGo->icon().pixmap(QSize(30, 19)).toImage();
        };
        const QImage russian = startGlyph();
        QVERIFY(model::Catalogue::choose("en"));
        QVERIFY(startGlyph() != russian);
        TAboutDlg about;
        QCOMPARE(about.Label6->text().toStdString(), std::string(build_settings::aboutLines("en").faculty));
    }

    // The wavelength answers' pictures carry the unit's word: the quiz dialog shows the language's own.
    void theQuizPicturesFollowTheLanguage() {
        LanguageGuard guard;
        const auto picture = [] {
            QuizForm quiz(1);
            const auto* label = quiz.findChild<QLabel*>(QStringLiteral("i1_1"));
            return label ? label->pixmap().toImage() : QImage();
        };
        const QImage russian = picture();
        QVERIFY(!russian.isNull());
        QVERIFY(model::Catalogue::choose("en"));
        const QImage english = picture();
        QVERIFY(!english.isNull());
        QVERIFY(english != russian);
    }
};

}  // namespace

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
