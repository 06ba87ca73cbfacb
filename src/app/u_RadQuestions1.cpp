// The bremsstrahlung quiz: its questions, answers, pictures and key, and the placing of the pictures; the
// rest of the mechanism is QuizForm's.
#include "app/u_RadQuestions1.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>

#include "platform/radio_group.h"
#include "spectra/random_source.h"

namespace {

// "MS Sans Serif" 10 pixels in the design; the closest sans-serif stands in.
constexpr int kFontPixelHeight = 10;
constexpr QRect kMemo(20, 13, 514, 59);
// The position groups of the picture questions hold the Cyrillic letters.
constexpr std::array<const char*, 4> kLetters = {"а)", "б)", "в)", "г)"};

// The questions with their items in designed order; the answer groups in pixels, relative to the page.
const std::vector<QuizForm::Question>& questions() {
    static const std::vector<QuizForm::Question> table = {
        {"Каков порядок длины волны рентгеновского излучения?", kLetters, kMemo, {390, 98, 72, 143}},
        {"Какой физический процесс используется для регистрации рентгеновских лучей?",
         {"Поглощение", "Рассеяние", "Ионизация", "Возбуждение"},
         kMemo,
         {93, 98, 365, 111},
         2},
        {"Кокой диспергирующий элемент используется в рентгеновских спектральных приборах?",
         {"Монокристалл", "Поликристалл", "Дифракционная решетка", "Призма"},
         kMemo,
         {97, 98, 359, 111},
         2},
        {"Какой вид имеет спектр тормозного рентгеновского излучения?",
         {"Линейчатый", "Полосатый", "Сплошной с резкой длинноволновой границей",
          "Сплошной с резкой коротковолновой границей"},
         kMemo,
         {101, 98, 352, 111}},
        {"Что влияет на коротковолновую границу тормозного рентгеновского спектра?",
         {"Работа выхода материала анода", "Ускоряющее напряжение на рентгеновской трубке", "Атомный номер",
          "Атомный вес"},
         kMemo,
         {101, 98, 352, 111}},
        // The P and the w are Latin letters.
        {"Чему равна мощность излучения P заряженной частицы, движущейся с ускорением w?",
         kLetters,
         kMemo,
         {390, 98, 72, 143}},
        {"Как влияет на тормозной спектр вещество анода рентгеновской трубки?",
         {"Изменяет величину коротковолновой границы", "Изменяет положение максимума спектральной плотности",
          "Изменяет интегральную интенсивность", "Никак не влияет"},
         kMemo,
         {80, 98, 394, 111}},
    };
    return table;
}

// The right answers of questions 2, 3, 4, 5 and 7, compared by text with rg2, rg3, rg4, rg5 and rg7.
const QStringList kKey = {
    "Ионизация",
    "Монокристалл",
    "Сплошной с резкой коротковолновой границей",
    "Ускоряющее напряжение на рентгеновской трубке",
    "Изменяет интегральную интенсивность",
};

// The letters at the answer positions 0..3; the first is a Latin "a".
constexpr std::array<const char*, 4> kPositionLabels = {"a)", "б)", "в)", "г)"};
constexpr std::array<QPoint, 4> kLabelsOnTs1 = {QPoint(26, 111), {228, 111}, {26, 156}, {228, 156}};
constexpr std::array<QPoint, 4> kLabelsOnTs6 = {QPoint(26, 111), {228, 111}, {26, 221}, {228, 221}};
// The top-left corners of the pictures at the answer positions 0..3.
constexpr std::array<QPoint, 4> kPicturesOnTs1 = {QPoint(45, 110), {245, 110}, {45, 150}, {245, 150}};
constexpr std::array<QPoint, 4> kPicturesOnTs6 = {QPoint(45, 110), {245, 110}, {45, 220}, {245, 220}};

// The pictures move in pairs, one of question 1 with one of question 6 (numbers j of i1_j and i2_j).
struct PicturePair {
    int question1;
    int question6;
};
constexpr std::array<PicturePair, 4> kPairs = {PicturePair{1, 4}, {2, 3}, {3, 2}, {4, 1}};
constexpr int kPairOfRightImage1 = 1;  // i1_2: 10⁻⁹ – 10⁻¹¹ м
constexpr int kPairOfRightImage6 = 3;  // i2_1: P = k·2e²/(3c³)·w², the Larmor formula

// What each picture shows, for screen readers.
constexpr std::array<const char*, 4> kPictureTexts1 = {"10⁻⁴ – 10⁻⁶ м", "10⁻⁹ – 10⁻¹¹ м", "10⁻¹² – 10⁻¹⁴ м",
                                                       "10⁻¹⁴ – 10⁻¹⁶ м"};
constexpr std::array<const char*, 4> kPictureTexts6 = {"P = k · 2e²/(3c³) · w²", "P = k · 2e²/(3c³) · w",
                                                       "P = k · 3c³/(2e²) · w³", "P = k · 3e²/(2c²) · w²"};

QLabel* makeLabel(QWidget* page, const QString& name, const char* text, QPoint at) {
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel* makePicture(QWidget* page, const QString& name, const char* text) {
    auto* picture = new QLabel(page);
    picture->setObjectName(name);
    const QPixmap pixmap(QStringLiteral(":/%1.png").arg(name));
    picture->setPixmap(pixmap);
    picture->resize(pixmap.size());
    picture->setAccessibleName(QString::fromUtf8(text));
    return picture;
}

}  // namespace

Tform_RadQuestions::Tform_RadQuestions(QWidget* parent)
    : QuizForm(AttemptNo, questions(), kFontPixelHeight, ButtonOrder::OkFirst, parent) {
    setObjectName(QStringLiteral("form_RadQuestions"));
    for (std::size_t j = 0; j < 4; ++j) {
        const int n = int(j) + 1;
        m_la1[j] = makeLabel(ts(1), QStringLiteral("la1_%1").arg(n), kPositionLabels[j], kLabelsOnTs1[j]);
        m_la2[j] = makeLabel(ts(6), QStringLiteral("la2_%1").arg(n), kPositionLabels[j], kLabelsOnTs6[j]);
        m_i1[j] = makePicture(ts(1), QStringLiteral("i1_%1").arg(n), kPictureTexts1[j]);
        m_i2[j] = makePicture(ts(6), QStringLiteral("i2_%1").arg(n), kPictureTexts6[j]);
    }
    const QList<platform::RadioGroup*> byText = {rg(2), rg(3), rg(4), rg(5), rg(7)};
    setShuffledGroups(byText);
    setTextKey(byText, kKey);
    FormCreate();
}

void Tform_RadQuestions::randomizeImages() {
    spectra::RandomSource& random = spectra::randomSource();
    std::array<int, 4> placed{};
    for (int position = 0; position < 4; ++position) {
        // Drawn again until it hits a pair not yet placed.
        int pair;
        do pair = int(random.below(4));
        while (std::find(placed.begin(), placed.begin() + position, pair) != placed.begin() + position);
        placed[std::size_t(position)] = pair;
        placePair(pair, position);
    }
}

void Tform_RadQuestions::placePair(int pair, int position) {
    const PicturePair& p = kPairs[std::size_t(pair)];
    i1(p.question1)->move(kPicturesOnTs1[std::size_t(position)]);
    i2(p.question6)->move(kPicturesOnTs6[std::size_t(position)]);
    if (pair == kPairOfRightImage1) CorrectImage1 = quint8(position);
    if (pair == kPairOfRightImage6) CorrectImage6 = quint8(position);
}

bool Tform_RadQuestions::positionsCorrect() const {
    return rg(1)->itemIndex() == CorrectImage1 && rg(6)->itemIndex() == CorrectImage6;
}
