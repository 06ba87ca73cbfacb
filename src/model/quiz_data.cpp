// The questions, answers, keys and pictures of both admission quizzes.
#include "model/quiz_data.h"

#include <stdexcept>

namespace model {

namespace {

QuizDefinition characteristicQuiz() {
    QuizDefinition q;
    q.work = 0;
    q.questions = {
        {"Тормозное излучение возникает в результате ...",
         {"Излучательной рекомбинации", "Замедления электронов, внедряющихся в вещество",
          "Выбивания внутренних электронов из атомов", "Выбивания внешних электронов из атомов"}},
        {"Чему равно максимальное количество электронов в М-слое?", {"8", "16", "18", "32"}},
        {"Поглощение рентгеновских фотонов с энергией меньше 1МэВ происходит за счёт :",
         {"Дифракции", "Рассеивания", "Образования пар", "Фотоионизации"}},
        {"С каким законом сохранения связано главное квантовое число?",
         {"С законом сохранения энергии", "С законом сохранения импульса", "С законом сохранения заряда",
          "С законом сохранения момента импульса"}},
        {"Какие электроны образуют оболочку?",
         {"С одинаковым значением главного квантового числа",
          "С одинаковым значением орбитального квантового числа",
          "С одинаковыми значениями как главного, так и орбитального квантовых чисел",
          "С одинаковыми значениями как главного, так и магнитного орбитального квантовых чисел"}},
        {"Какие значения может принимать квантовое число полного момента электрона в состоянии 4f ?",
         {"3/2, 5/2, 7/2", "5/2, 7/2", "5/2, 7/2, 9/2", "3, 4"}},
        {"Какой процесс приводит к образованию характеристического рентгеновского излучения?",
         {"Свободно-свободные излучательные переходы", "Переходы между стационарными состояниями атомов",
          "Перестройка электронных оболочек при выбивании внешнего электрона",
          "Перестройка электронных оболочек при выбивании внутреннего электрона"}},
        {"С каким законом сохранения связано магнитное квантовое число?",
         {"С законом сохранения магнитного заряда",
          "С законом сохранения проекции орбитального момента импульса",
          "С законом сохранения полного момента импульса", "С законом сохранения энергии"}},
        {"Какие электроны образуют слой?",
         {"С одинаковым значением главного квантового числа",
          "С одинаковым значением орбитального квантового числа",
          "С одинаковым значением главного и орбитального квантовых чисел",
          "С одинаковым значением главного и магнитного орбитального квантововых чисел"}},
    };
    q.shuffledQuestions = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    q.textKey = {
        {0, "Замедления электронов, внедряющихся в вещество"},
        {1, "18"},
        {2, "Фотоионизации"},
        {3, "С законом сохранения энергии"},
        {4, "С одинаковыми значениями как главного, так и орбитального квантовых чисел"},
        {5, "5/2, 7/2"},
        {6, "Перестройка электронных оболочек при выбивании внутреннего электрона"},
        {7, "С законом сохранения проекции орбитального момента импульса"},
        {8, "С одинаковым значением главного квантового числа"},
    };
    return q;
}

QuizDefinition bremsstrahlungQuiz() {
    // The letters of a picture question's answer group are Cyrillic.
    const std::array<std::string, kAnswersPerQuestion> letters = {"а)", "б)", "в)", "г)"};
    QuizDefinition q;
    q.work = 1;
    q.questions = {
        {"Каков порядок длины волны рентгеновского излучения?", letters},
        {"Какой физический процесс используется для регистрации рентгеновских лучей?",
         {"Поглощение", "Рассеяние", "Ионизация", "Возбуждение"}},
        {"Кокой диспергирующий элемент используется в рентгеновских спектральных приборах?",
         {"Монокристалл", "Поликристалл", "Дифракционная решетка", "Призма"}},
        {"Какой вид имеет спектр тормозного рентгеновского излучения?",
         {"Линейчатый", "Полосатый", "Сплошной с резкой длинноволновой границей",
          "Сплошной с резкой коротковолновой границей"}},
        {"Что влияет на коротковолновую границу тормозного рентгеновского спектра?",
         {"Работа выхода материала анода", "Ускоряющее напряжение на рентгеновской трубке", "Атомный номер",
          "Атомный вес"}},
        // The P and the w are Latin letters.
        {"Чему равна мощность излучения P заряженной частицы, движущейся с ускорением w?", letters},
        {"Как влияет на тормозной спектр вещество анода рентгеновской трубки?",
         {"Изменяет величину коротковолновой границы", "Изменяет положение максимума спектральной плотности",
          "Изменяет интегральную интенсивность", "Никак не влияет"}},
    };
    q.shuffledQuestions = {1, 2, 3, 4, 6};
    q.textKey = {
        {1, "Ионизация"},
        {2, "Монокристалл"},
        {3, "Сплошной с резкой коротковолновой границей"},
        {4, "Ускоряющее напряжение на рентгеновской трубке"},
        {6, "Изменяет интегральную интенсивность"},
    };
    q.pictureQuestions = {
        {0, {"10⁻⁴ – 10⁻⁶ м", "10⁻⁹ – 10⁻¹¹ м", "10⁻¹² – 10⁻¹⁴ м", "10⁻¹⁴ – 10⁻¹⁶ м"}, 1},
        // The right one is the Larmor formula.
        {5,
         {"P = k · 2e²/(3c³) · w²", "P = k · 2e²/(3c³) · w", "P = k · 3c³/(2e²) · w³",
          "P = k · 3e²/(2c²) · w²"},
         0},
    };
    q.pairs = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
    return q;
}

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;  // UTF-8 passes unchanged
        }
    }
    out += '"';
}

}  // namespace

const QuizDefinition& quizDefinition(int work) {
    static const QuizDefinition quizzes[kQuizCount] = {characteristicQuiz(), bremsstrahlungQuiz()};
    if (work < 0 || work >= kQuizCount) throw std::out_of_range("no quiz for work " + std::to_string(work));
    return quizzes[work];
}

std::string rightAnswerText(const QuizDefinition& quiz, int question) {
    for (const PictureQuestion& p : quiz.pictureQuestions)
        if (p.question == question) return p.pictures[std::size_t(p.rightPicture)];
    for (const QuizDefinition::TextKey& k : quiz.textKey)
        if (k.question == question) return k.right;
    throw std::out_of_range("no key for question " + std::to_string(question));
}

std::string quizKeyJson() {
    // {"0": [{"question": ..., "answers": [...], "right": ..., "pictures": [...]}, ...], "1": [...]}
    std::string out = "{";
    for (int work = 0; work < kQuizCount; ++work) {
        const QuizDefinition& quiz = quizDefinition(work);
        out += work ? ",\n" : "\n";
        out += "  \"" + std::to_string(work) + "\": [";
        for (std::size_t q = 0; q < quiz.questions.size(); ++q) {
            out += q ? ",\n    {" : "\n    {";
            out += "\"question\": ";
            appendJsonString(out, quiz.questions[q].text);
            out += ", \"answers\": [";
            for (std::size_t i = 0; i < quiz.questions[q].items.size(); ++i) {
                if (i) out += ", ";
                appendJsonString(out, quiz.questions[q].items[i]);
            }
            out += "], \"right\": ";
            appendJsonString(out, rightAnswerText(quiz, int(q)));
            for (const PictureQuestion& p : quiz.pictureQuestions) {
                if (p.question != int(q)) continue;
                out += ", \"pictures\": [";
                for (std::size_t i = 0; i < p.pictures.size(); ++i) {
                    if (i) out += ", ";
                    appendJsonString(out, p.pictures[i]);
                }
                out += "]";
            }
            out += "}";
        }
        out += "\n  ]";
    }
    out += "\n}\n";
    return out;
}

}  // namespace model
