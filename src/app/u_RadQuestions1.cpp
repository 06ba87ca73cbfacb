// The bremsstrahlung quiz dialog: its layout, letters and pictures; its questions, answers, key and the
// placing of the pictures are the quiz model's.
#include "app/u_RadQuestions1.h"

#include <QLabel>
#include <QPixmap>

#include "model/catalogue.h"
#include "model/language.h"

namespace {

constexpr int kWork = 1;
// "MS Sans Serif" 10 pixels in the design; the closest sans-serif stands in.
constexpr int kFontPixelHeight = 10;
constexpr QRect kMemo(20, 13, 514, 59);

// The question boxes and answer groups of questions 1..7, in pixels relative to the page; rg2 and rg3 have
// two columns.
const std::vector<QuizForm::PageLayout> kLayout = {
    {kMemo, {390, 98, 72, 143}},  {kMemo, {93, 98, 365, 111}, 2}, {kMemo, {97, 98, 359, 111}, 2},
    {kMemo, {101, 98, 352, 111}}, {kMemo, {101, 98, 352, 111}},   {kMemo, {390, 98, 72, 143}},
    {kMemo, {80, 98, 394, 111}},
};

constexpr std::array<QPoint, 4> kLabelsOnTs1 = {QPoint(26, 111), {228, 111}, {26, 156}, {228, 156}};
constexpr std::array<QPoint, 4> kLabelsOnTs6 = {QPoint(26, 111), {228, 111}, {26, 221}, {228, 221}};
// The top-left corners of the pictures at the answer positions 0..3.
constexpr std::array<QPoint, 4> kPicturesOnTs1 = {QPoint(45, 110), {245, 110}, {45, 150}, {245, 150}};
constexpr std::array<QPoint, 4> kPicturesOnTs6 = {QPoint(45, 110), {245, 110}, {45, 220}, {245, 220}};

QLabel* makeLabel(QWidget* page, const QString& name, const std::string& text, QPoint at) {
    auto* label = new QLabel(QString::fromStdString(text), page);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

// A picture control takes the size of its picture; a screen reader says what it shows.
QLabel* makePicture(QWidget* page, const QString& name, const std::string& shows) {
    auto* picture = new QLabel(page);
    picture->setObjectName(name);
    // The picture in the language of the texts: the unit of the wavelength answers is a word.
    const std::string file =
        model::pictureFile(name.toStdString() + ".png", model::Catalogue::current().language());
    const QPixmap pixmap(QStringLiteral(":/") + QString::fromStdString(file));
    picture->setPixmap(pixmap);
    picture->resize(pixmap.size());
    picture->setAccessibleName(QString::fromStdString(shows));
    return picture;
}

}  // namespace

Tform_RadQuestions::Tform_RadQuestions(QWidget* parent)
    : QuizForm(kWork, kLayout, kFontPixelHeight, ButtonOrder::OkFirst, parent) {
    setObjectName(QStringLiteral("form_RadQuestions"));
    const model::QuizDefinition& def = model::quizDefinition(kWork);
    const model::PictureQuestion& q1 = def.pictureQuestions.at(0);
    const model::PictureQuestion& q6 = def.pictureQuestions.at(1);
    for (std::size_t j = 0; j < 4; ++j) {
        const int n = int(j) + 1;
        // The letters at the answer positions 0..3 (the first is a Latin "a").
        const std::string& letter = model::text("quiz.position." + std::to_string(n));
        m_la1[j] = makeLabel(ts(1), QStringLiteral("la1_%1").arg(n), letter, kLabelsOnTs1[j]);
        m_la2[j] = makeLabel(ts(6), QStringLiteral("la2_%1").arg(n), letter, kLabelsOnTs6[j]);
        m_i1[j] = makePicture(ts(q1.question + 1), QStringLiteral("i1_%1").arg(n), q1.pictures[j]);
        m_i2[j] = makePicture(ts(q6.question + 1), QStringLiteral("i2_%1").arg(n), q6.pictures[j]);
    }
    FormCreate();
}

void Tform_RadQuestions::randomizeImages() {
    quizModel().randomizeImages();
    showQuiz();
}

void Tform_RadQuestions::showPictures() {
    const model::Quiz& q = quiz();
    for (std::size_t position = 0; position < 4; ++position) {
        const auto& pair = q.definition().pairs[std::size_t(q.pairAt(int(position)))];
        i1(pair[0] + 1)->move(kPicturesOnTs1[position]);
        i2(pair[1] + 1)->move(kPicturesOnTs6[position]);
    }
}
