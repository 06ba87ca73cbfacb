// The admission quiz that both quiz dialogs share: question pages in a tab widget, answer groups, the
// shuffle of pages and answers, the check against the key, the attempt counter and giving up.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/modal_form.h"
#include "platform/page_control.h"

class QPlainTextEdit;

namespace platform {
class RadioGroup;
}

class QuizForm : public platform::Form {
    Q_OBJECT
public:
    // One question as designed: its text, its four answers in designed order, and where its question box
    // and answer group stand on the page.
    struct Question {
        const char* text;
        std::array<const char*, 4> answers;
        QRect memo;
        QRect group;
        int columns = 1;
    };
    enum class ButtonOrder { QuitFirst, OkFirst };

    // The designed question `k` (1-based, as in ts1, m1, rg1): its page, question box and answer group.
    QWidget* ts(int k) const { return m_pages.at(std::size_t(k - 1)); }
    QPlainTextEdit* m(int k) const { return m_memos.at(std::size_t(k - 1)); }
    platform::RadioGroup* rg(int k) const { return m_groups.at(std::size_t(k - 1)); }
    int pageCount() const { return int(m_pages.size()); }
    // The number of the attempt in progress: 1 after creation, one more after each failed attempt.
    quint16 attemptNo() const { return m_attemptNo; }

    void FormCreate();
    // Reshuffles pages and answers (after the dialog's own first step) and numbers the tabs 1..N.
    void randomizeQuestions();
    // Exchanges the positions of pages A and B; their tabs move with them.
    void changeTabSheets(QWidget* A, QWidget* B);
    // True when every question is answered and every answer is right.
    bool allCorrect() const;
    void bOkClick();
    void bQuitClick();

    platform::PageControl* pcQuestions;
    platform::Button* bOk;
    platform::Button* bQuit;

protected:
    // `attemptNo` is the dialog unit's own counter; the dialog's constructor ends with FormCreate().
    QuizForm(quint16& attemptNo, const std::vector<Question>& questions, int fontPixelHeight,
             ButtonOrder tabOrder, QWidget* parent);

    // The answer groups whose items each pass of a reshuffle exchanges, in the order they draw.
    void setShuffledGroups(const QList<platform::RadioGroup*>& groups) { m_shuffledGroups = groups; }
    // The groups compared by the selected text, in the order they are compared, with their keys.
    void setTextKey(const QList<platform::RadioGroup*>& groups, const QStringList& key);

    // The dialog's own first step of a reshuffle, right after the reseeding.
    virtual void beforePageSwaps() {}
    // The dialog's own checks by selected position, made before the texts are compared.
    virtual bool positionsCorrect() const { return true; }

private:
    void clearSelections();

    quint16& m_attemptNo;
    std::vector<QWidget*> m_pages;
    std::vector<QPlainTextEdit*> m_memos;
    std::vector<platform::RadioGroup*> m_groups;
    QList<platform::RadioGroup*> m_shuffledGroups;
    QList<platform::RadioGroup*> m_keyGroups;
    QStringList m_key;
};
