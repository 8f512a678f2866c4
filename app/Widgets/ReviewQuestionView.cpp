/*
 * Builds the widgets for one reviewed question from the state object and replaces them at the next
 * refresh(). That call empties the layout, stops if there is no current question, and otherwise
 * picks an arrangement from the form, the passage and the stored window width. The build functions
 * read the current question again from the same object, so they may run only after that check.
 * Clicks change nothing here: they leave as signals, and a new state shows once refresh() is
 * called again.
 */
#include "ReviewQuestionView.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "ElevatedButtonWidget.h"
#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/KeptFocus.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "PillButton.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "ReviewColors.h"
#include "ReviewIcons.h"

namespace {

using namespace ExamQuestionAnswerModel;
namespace rc = ReviewColors;

// Writes the colour as #AARRGGBB, which Qt style sheets read, so a translucent colour keeps its
// alpha: opaque pure green becomes "#ff00ff00".
QString hex(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

// Revealed and Right share the green, so the colour alone doesn't tell them apart; borderName()
// does. Neutral, and a value without a case here, ends at the blue-grey below the switch.
QColor borderColor(OptionBorder border)
{
    switch (border) {
    case OptionBorder::Revealed:
    case OptionBorder::Right:
        return rc::kGreen;
    case OptionBorder::Wrong:
        return rc::kRed;
    case OptionBorder::Unanswered:
        return rc::kFaint;
    case OptionBorder::Neutral:
        break;
    }
    return rc::kBlueGrey;
}

const char* borderName(OptionBorder border)
{
    switch (border) {
    case OptionBorder::Revealed:
        return "revealed";
    case OptionBorder::Unanswered:
        return "unanswered";
    case OptionBorder::Right:
        return "right";
    case OptionBorder::Wrong:
        return "wrong";
    case OptionBorder::Neutral:
        break;
    }
    return "neutral";
}

// The colour goes through a copy of the label's own palette, so the other roles keep their values.
// Without a parent the label belongs to nobody until a layout takes it.
QLabel* label(const QString& text, const QFont& font, const QColor& color = Qt::black, QWidget* parent = nullptr)
{
    auto* shown = new QLabel(text, parent);
    shown->setFont(font);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, color);
    shown->setPalette(palette);
    return shown;
}

// A missing fragment becomes an empty string, so callers get a view to lay out in either case.
HtmlView* html(const std::optional<QString>& fragment, int pixelSize)
{
    auto* view = new HtmlView;
    view->setFont(AppFont::poppins(pixelSize));
    view->setBaseTextSize(pixelSize);
    view->setFragment(fragment.value_or(QString()));
    return view;
}

// The rule is tied to the object name, so the border lands on the frame itself and not on the
// labels inside, which are QFrames too. A card given another object name no longer matches the
// rule.
QFrame* card(const QColor& border, qreal width = 1)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("reviewCard"));
    frame->setStyleSheet(QStringLiteral("QFrame#reviewCard { background: white; border: %1px solid %2; "
                                        "border-radius: %3px; }")
                             .arg(width)
                             .arg(hex(border))
                             .arg(Theme::kRadiusButton));
    return frame;
}

// A read-only field of three to five lines with a coloured border.
QPlainTextEdit* answerField(const QString& text, const QColor& border, const QString& name)
{
    auto* field = new QPlainTextEdit(text);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFont(AppFont::body());
    field->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %2; background: white; border: 1.5px solid "
                                        "%1; border-radius: %3px; padding: 4px; }")
                             .arg(hex(border), Theme::css(Theme::kGreyText))
                             .arg(Theme::kRadiusExam));
    // Measured after setFont(), so the limits follow the body font: with a line spacing of 20 the
    // field is 76 to 116 pixels tall, and longer text scrolls.
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * 3 + 16);
    field->setMaximumHeight(line * 5 + 16);
    return field;
}

PillButton* outlined(const QString& text, const QString& name)
{
    auto* button = new PillButton;
    button->setObjectName(name);
    button->setText(text);
    button->setBorder(rc::kOrange, 1.2);
    button->setTextColor(rc::kOrange);
    button->setFont(AppFont::footnote(QFont::Medium));
    button->setHeight(34);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Wraps the mark in a plain widget that fills its table cell, so the mark stays centred while
// place() can tint the whole cell behind it.
QWidget* tickOrCross(bool yes)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* mark = yes ? ElevatedButtonWidget::rightIcon(holder) : ElevatedButtonWidget::cancelIcon(holder);
    layout->addWidget(mark, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

ReviewQuestionView::ReviewQuestionView(Form form, QWidget* parent)
    : QWidget(parent), m_form(form), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(16, 12, 16, 16);
    m_layout->setSpacing(12);
}

ReviewQuestionView::~ReviewQuestionView() = default;

void ReviewQuestionView::setWindowWidth(int width)
{
    // Nothing is laid out again here: the new width counts from the next refresh() on. Until the
    // first call the header's 1280 applies.
    m_windowWidth = width;
}

void ReviewQuestionView::clear()
{
    // The old controls may be the sender of the signal that led here: they
    // leave the view at once and are deleted once control returns.
    LayoutTools::clear(m_layout, LayoutTools::Removal::LaterDetached);
}

void ReviewQuestionView::refresh(const ExamQuestionAnswerProveder& review)
{
    // "View Answer" pressed by a key is "Hide Answer" after the rebuild, and
    // keeps the focus.
    const KeptFocus kept(this);
    // Comes after kept is built, since the focused control leaves the view here.
    clear();
    // Without a current question the view stays empty. The build functions dereference this
    // pointer unchecked and rely on the test below.
    const QuestionAnswers* q = review.currentQuestion();
    if (!q)
        return;
    // Mobile ignores the window width: the passage, if there is one, stands above the question,
    // and neither has a heading.
    if (m_form == Form::Mobile) {
        if (q->hasParagraph())
            m_layout->addWidget(buildPassage(review));
        m_layout->addWidget(buildQuestionColumn(review, false));
        m_layout->addStretch(1);
        TabOrder::placeAt(this, this);
        return;
    }
    // A third of the window but at least 320 pixels: 1280 gives 426, while 900 gives 320 instead
    // of 300.
    const int third = std::max(320, m_windowWidth / 3);
    // Three desktop arrangements: without a passage one centred column that carries the heading
    // itself, from 1200 pixels two columns side by side, and below that the passage stacked over
    // the question.
    if (!q->hasParagraph()) {
        auto* column = buildQuestionColumn(review, true);
        column->setFixedWidth(third);
        m_layout->addWidget(column, 0, Qt::AlignHCenter);
    } else if (m_windowWidth >= 1200) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(12);
        auto* passage = buildPassage(review);
        passage->setFixedWidth(third);
        auto* line = new QFrame;
        line->setFrameShape(QFrame::VLine);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kGreyRule)));
        auto* column = buildQuestionColumn(review, false);
        column->setFixedWidth(third);
        rowLayout->addWidget(passage, 0, Qt::AlignTop);
        rowLayout->addWidget(line);
        rowLayout->addWidget(column, 0, Qt::AlignTop);
        // Takes up the spare width, so both columns stay at the left: at 1200 they need 400 each.
        rowLayout->addStretch(1);
        m_layout->addWidget(row);
    } else {
        m_layout->addWidget(buildPassage(review));
        m_layout->addWidget(buildQuestionColumn(review, false));
    }
    m_layout->addStretch(1);
    // Made anew for each question, after the page around it: Tab reaches the
    // question's controls where they stand, before the bookmark and the
    // palette beside them.
    TabOrder::placeAt(this, this);
}

// refresh() calls this only for a question that has a paragraph. The desktop heading stands here
// because the question column then goes without one; a missing display order reads as 0.
QWidget* ReviewQuestionView::buildPassage(const ExamQuestionAnswerProveder& review)
{
    const QuestionAnswers& q = *review.currentQuestion();
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("passagePanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_form == Form::Desktop) {
        auto* heading = label(QStringLiteral("Question No ") + QString::number(q.displayOrder.value_or(0)),
                              AppFont::bodyLarge(QFont::DemiBold));
        heading->setObjectName(QStringLiteral("passageHeading"));
        layout->addWidget(heading);
    }
    auto* passage = html(q.paragraph, 14);
    passage->setObjectName(QStringLiteral("passage"));
    layout->addWidget(passage);
    return panel;
}

// Stacks the question card, the answer part, the solution controls and the table from top to
// bottom. withHeading is true only for the desktop column without a passage; elsewhere the number
// shows above the passage or on the page.
QWidget* ReviewQuestionView::buildQuestionColumn(const ExamQuestionAnswerProveder& review, bool withHeading)
{
    const QuestionAnswers& q = *review.currentQuestion();
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("questionColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    if (withHeading) {
        auto* heading = label(QStringLiteral("Question No. ") + QString::number(q.displayOrder.value_or(0)),
                              AppFont::bodyLarge(QFont::DemiBold));
        heading->setObjectName(QStringLiteral("questionHeading"));
        layout->addWidget(heading);
    }
    auto* questionCard = card(Theme::kReviewCardBorder);
    auto* cardLayout = new QVBoxLayout(questionCard);
    cardLayout->setContentsMargins(10, 8, 10, 8);
    auto* question = html(q.question, 14);
    question->setObjectName(QStringLiteral("question"));
    cardLayout->addWidget(question);
    layout->addWidget(questionCard);

    if (!q.isOneliner()) {
        const QStringList& options = review.options();
        for (int i = 0; i < options.size(); ++i) {
            // Option numbers start at 1 while the list starts at 0, so options[0] is judged as
            // option 1. The outcome also depends on whether the answer is revealed, which is why a
            // toggle needs a rebuild to show.
            const OptionBorder border = optionBorder(q, i + 1, review.revealedAnswer());
            auto* row = card(borderColor(border), 1.5);
            row->setObjectName(QStringLiteral("reviewCard"));
            row->setProperty("optionNumber", i + 1);
            row->setProperty("outcome", QString::fromLatin1(borderName(border)));
            row->setAccessibleName(QStringLiteral("optionRow"));
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(10, 6, 10, 6);
            auto* icon = new QLabel;
            // The icon is the same for every option; the border alone carries the outcome.
            icon->setPixmap(
                ReviewIcons::pixmap(ReviewIcons::Kind::CheckCircle, 20, rc::kBlueGrey, devicePixelRatioF()));
            rowLayout->addWidget(icon, 0, Qt::AlignTop);
            rowLayout->addWidget(html(options[i], 14), 1);
            layout->addWidget(row);
        }
    } else {
        const QColor mine = q.isRight() ? rc::kGreen : rc::kRed;
        layout->addWidget(answerField(q.answer.value_or(QString()), mine, QStringLiteral("studentAnswer")));
        // A missing verdict counts as 0, so the correct answer is then shown as well.
        if (q.right.value_or(0) == 0)
            layout->addWidget(
                answerField(q.correctAnswer.value_or(QString()), rc::kGreen, QStringLiteral("correctAnswer")));
    }
    layout->addWidget(buildSolutionControls(review));
    layout->addWidget(buildComparison(review));
    return column;
}

// Lays the buttons out in one row: on mobile they share the full width, on desktop they keep their
// own size between two stretches that centre them. Each click is passed straight on as a signal of
// the view.
QWidget* ReviewQuestionView::buildSolutionControls(const ExamQuestionAnswerProveder& review)
{
    const QuestionAnswers& q = *review.currentQuestion();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("solutionControls"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    const bool mobile = m_form == Form::Mobile;
    const int share = mobile ? 1 : 0;
    if (!mobile)
        layout->addStretch(1);
    // A question answered right has nothing to reveal, so the button is left out. Its text is read
    // from the state now and changes with the next rebuild.
    if (!q.isRight()) {
        auto* reveal =
            outlined(review.revealedAnswer() ? QStringLiteral("Hide Answer") : QStringLiteral("View Answer"),
                     QStringLiteral("revealButton"));
        connect(reveal, &PillButton::clicked, this, &ReviewQuestionView::answerToggleRequested);
        layout->addWidget(reveal, share);
    }
    auto* text = outlined(QStringLiteral("Text Solution"), QStringLiteral("textSolutionButton"));
    connect(text, &PillButton::clicked, this, &ReviewQuestionView::textSolutionRequested);
    layout->addWidget(text, share);
    // An empty address leaves out the button, so videoSolutionRequested() comes only for a
    // question that has one.
    if (!q.videoAddress().isEmpty()) {
        auto* video = outlined(mobile ? QStringLiteral("Video Solution") : QStringLiteral("Video solution"),
                               QStringLiteral("videoSolutionButton"));
        connect(video, &PillButton::clicked, this, &ReviewQuestionView::videoSolutionRequested);
        layout->addWidget(video, share);
    }
    if (mobile) {
        // Runs once all buttons are in the row, as findChildren() sees only those the layout has
        // already given to it. With Expanding they fill the shares that their equal stretch
        // factors allot.
        for (auto* button : row->findChildren<PillButton*>())
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        layout->addStretch(1);
    }
    return row;
}

// Sets the student's figures against the toppers' and the overall ones. Column 0 holds the
// captions, column 1 the student, 2 the toppers and 3 the overall values; the object name of a
// text figure tells which one it is.
QWidget* ReviewQuestionView::buildComparison(const ExamQuestionAnswerProveder& review)
{
    const QuestionAnswers& q = *review.currentQuestion();
    auto* table = card(Theme::kReviewCardBorder);
    table->setObjectName(QStringLiteral("reviewCard"));
    table->setAccessibleName(QStringLiteral("comparisonTable"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const QFont headFont = AppFont::footnote(QFont::DemiBold);
    const QFont cellFont = AppFont::footnote();
    // Puts a cell into the grid and tints it if it belongs to the student's column.
    // autoFillBackground is needed, as a plain child widget doesn't paint its Window colour
    // otherwise. With the grid's spacing at 0 the tinted cells join into one band.
    auto place = [grid](QWidget* cell, int row, int column, bool you) {
        cell->setMinimumHeight(34);
        if (you) {
            cell->setAutoFillBackground(true);
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Window, rc::kYouTint);
            cell->setPalette(palette);
        }
        grid->addWidget(cell, row, column);
    };
    auto text = [](const QString& value, const QFont& font, const QString& name = {}) {
        auto* cell = label(value, font);
        cell->setAlignment(Qt::AlignCenter);
        cell->setObjectName(name);
        return cell;
    };
    place(text(QString(), headFont), 0, 0, false);
    auto* you = new QWidget;
    auto* youLayout = new QHBoxLayout(you);
    youLayout->setContentsMargins(0, 0, 0, 0);
    youLayout->setSpacing(4);
    youLayout->addStretch(1);
    auto* person = new QLabel;
    person->setPixmap(ReviewIcons::pixmap(ReviewIcons::Kind::Person, 16, Qt::black, devicePixelRatioF()));
    youLayout->addWidget(person);
    youLayout->addWidget(label(QStringLiteral("You"), headFont));
    youLayout->addStretch(1);
    place(you, 0, 1, true);
    place(text(QStringLiteral("Topper"), headFont), 0, 2, false);
    place(text(QStringLiteral("Overall"), headFont), 0, 3, false);

    place(text(QStringLiteral("Time"), headFont), 1, 0, false);
    place(text(timeText(q.studentTimeTaken), cellFont, QStringLiteral("youTime")), 1, 1, true);
    place(text(timeText(q.toppersTimeTakenAvg), cellFont, QStringLiteral("topperTime")), 1, 2, false);
    place(text(timeText(q.overallTimeTakenAvg), cellFont, QStringLiteral("overallTime")), 1, 3, false);

    place(text(QStringLiteral("Attempt"), headFont), 2, 0, false);
    // Only an attempted value of 1 gives a tick; a missing one gives a cross.
    place(tickOrCross(q.attempted.value_or(0) == 1), 2, 1, true);
    place(text(percentText(q.toppersAttemptPercent), cellFont, QStringLiteral("topperAttempt")), 2, 2, false);
    place(text(percentText(q.overallAttemptPercent), cellFont, QStringLiteral("overallAttempt")), 2, 3, false);

    place(text(QStringLiteral("Accuracy"), headFont), 3, 0, false);
    place(tickOrCross(q.isRight()), 3, 1, true);
    place(text(percentText(q.toppersAccuracyPercent), cellFont, QStringLiteral("topperAccuracy")), 3, 2, false);
    place(text(percentText(q.overallAccuracyPercent), cellFont, QStringLiteral("overallAccuracy")), 3, 3, false);
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    return table;
}
