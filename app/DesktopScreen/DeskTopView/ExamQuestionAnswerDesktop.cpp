/*
 * Builds the widgets of the desktop solutions review and connects them to the review state. The
 * constructor nests two stacked layouts, loader or page outside and question content or load
 * status inside, then hands the widgets and three callbacks to ReviewScreenCore::start(). After
 * that the controls call the review object directly, and the core's loaded callback leads to
 * refreshLoaded(), which brings the grid, summary and selector in line with it. The widgets must
 * exist before start(), because the core receives them as plain pointers.
 */
#include "DesktopScreen/DeskTopView/ExamQuestionAnswerDesktop.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PillButton.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Screens/ReviewScreenCore.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/QuestionDialogKit.h"
#include "Widgets/ReviewColors.h"
#include "Widgets/ReviewIcons.h"
#include "Widgets/ReviewLoadStatus.h"
#include "Widgets/ReviewNumberGrid.h"
#include "Widgets/ReviewOverlay.h"
#include "Widgets/ReviewQuestionView.h"
#include "Widgets/ReviewSectionSelector.h"
#include "Widgets/ReviewSummary.h"
#include "Widgets/RoundBackButton.h"

namespace rc = ReviewColors;

namespace {

// The button is made without a parent and gets one when its row is added to the side column's
// layout. A caller that puts it in no layout has to delete it.
PillButton* orangeButton(const QString& text, const QString& name)
{
    auto* button = new PillButton;
    button->setObjectName(name);
    button->setText(text);
    button->setFill(rc::kOrange);
    button->setTextColor(Qt::white);
    button->setFont(AppFont::footnote(QFont::Medium));
    button->setHeight(36);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The initialisers depend on each other: m_review comes from m_core and the generation from
// m_review, so the members must stay declared in this order. The generation is stored beside the
// passed section list so that refreshLoaded() can tell when the review holds a newer one.
ExamQuestionAnswerDesktop::ExamQuestionAnswerDesktop(ExamQuestionAnswerProveder& review, Navigator* navigator,
                                                     const QList<ExamAnalysisModel::Sections>& sectionList,
                                                     QWidget* parent)
    : QWidget(parent), m_core(new ReviewScreenCore(review, navigator, ReviewScreenCore::Form::Desktop, this)),
      m_review(m_core->review()), m_sectionList(sectionList), m_sectionsGeneration(m_review.sectionsGeneration()),
      m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("ExamQuestionAnswerDesktop"));
    // A plain child QWidget paints its palette's window colour only with this set; without it the
    // page colour below would have no effect.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, rc::kPage);
    setPalette(palette);

    m_loader = new LoaderScreen(this);
    m_page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    // buildHeader() needs m_page as parent and sets m_back and m_title, which start() is given
    // further down.
    pageLayout->addWidget(buildHeader());
    auto* body = new QWidget(m_page);
    m_bodyStack = new QStackedLayout(body);
    pageLayout->addWidget(body, 1);

    m_content = new QWidget(body);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_mainScroll = new QScrollArea(m_content);
    // The question view follows the viewport's width. With the horizontal bar switched off,
    // anything wider would be cut with no bar to reach it.
    m_mainScroll->setWidgetResizable(true);
    m_mainScroll->setFrameShape(QFrame::NoFrame);
    m_mainScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_question = new ReviewQuestionView(ReviewQuestionView::Form::Desktop);
    m_mainScroll->setWidget(m_question);
    row->addWidget(m_mainScroll, 1);

    m_bookmark = new PillButton(m_content);
    m_bookmark->setObjectName(QStringLiteral("bookmarkButton"));
    m_bookmark->setShape(PillButton::Shape::Circle);
    m_bookmark->setHeight(40);
    m_bookmark->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_bookmark, 0, Qt::AlignTop);
    auto* line = new QFrame(m_content);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kGreyRule)));
    row->addWidget(line);
    // buildSideColumn() parents its widgets to m_content, so it can run only after that exists.
    row->addWidget(buildSideColumn());

    m_status = new ReviewLoadStatus(body);
    // A QStackedLayout shows the first widget added to it, so the order of these four calls makes
    // the body start on the content and the whole screen on the loader.
    m_bodyStack->addWidget(m_content);
    m_bodyStack->addWidget(m_status);
    m_stack->addWidget(m_loader);
    m_stack->addWidget(m_page);

    m_core->start(
        {
            .stack = m_stack,
            .loader = m_loader,
            .page = m_page,
            .body = m_bodyStack,
            .content = m_content,
            .status = m_status,
            .back = m_back,
            .title = m_title,
            .bookmark = m_bookmark,
            .bookmarkSize = 24,
            .question = m_question,
            .scroll = m_mainScroll,
        },
        {
            .loading =
                [this] {
                    // The panel holds the text of the question it was opened for, so it closes
                    // when a load begins. The pointer is null if no panel was opened or the last
                    // one is already deleted.
                    if (m_explanation)
                        m_explanation->close();
                },
            .loaded = [this](bool newData) { refreshLoaded(newData); },
            .textSolution = [this] { openTextSolution(); },
        });
}

ExamQuestionAnswerDesktop::~ExamQuestionAnswerDesktop() = default;

// Null when no panel exists: the QPointer clears itself once the panel is deleted, so callers must
// check the result.
ReviewOverlay* ExamQuestionAnswerDesktop::explanationOverlay() const
{
    return m_explanation;
}

QWidget* ExamQuestionAnswerDesktop::buildHeader()
{
    auto* header = new QWidget(m_page);
    header->setObjectName(QStringLiteral("reviewHeader"));
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, rc::kPurple);
    header->setPalette(palette);
    header->setFixedHeight(60);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(12);
    m_back = new RoundBackButton(RoundBackButton::Look::OnReview, header);
    layout->addWidget(m_back);
    m_title = new ElidedLabel(ServiceText::clamp(Constant::currentTestTitle, 200), header);
    m_title->setObjectName(QStringLiteral("reviewTitle"));
    m_title->setFont(AppFont::poppins(17, QFont::Bold));
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(titlePalette);
    // A long title ends in "…" at the bar's end, not made wider than the window.
    layout->addWidget(m_title, 1);
    return header;
}

// Creates the summary, selector and grid that refreshLoaded() later updates. The selector is made
// only for test type codes 5 and 8 and stays null otherwise, so its users test it first.
QWidget* ExamQuestionAnswerDesktop::buildSideColumn()
{
    auto* side = new QWidget(m_content);
    side->setFixedWidth(300);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    m_summary = new ReviewSummary(side);
    layout->addWidget(m_summary);
    if (Constant::testTypeCode == 5 || Constant::testTypeCode == 8) {
        m_selector = new ReviewSectionSelector(m_sectionList, side);
        connect(m_selector, &ReviewSectionSelector::sectionChosen, this,
                [this](qint64 id) { m_review.chooseSection(id); });
        layout->addWidget(m_selector);
    }
    auto* gridScroll = new QScrollArea(side);
    gridScroll->setObjectName(QStringLiteral("gridScroll"));
    gridScroll->setWidgetResizable(true);
    gridScroll->setFrameShape(QFrame::NoFrame);
    gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid = new ReviewNumberGrid(5);
    // The cell's index is passed on unchanged, so the grid and the review must count questions in
    // the same way.
    connect(m_grid, &ReviewNumberGrid::cellChosen, this, [this](int index) { m_review.showQuestion(index); });
    gridScroll->setWidget(m_grid);
    // The grid takes the height left over and scrolls inside it, which keeps the two buttons at
    // the bottom in view however many questions there are.
    layout->addWidget(gridScroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* previous = orangeButton(QStringLiteral("< Previous"), QStringLiteral("previousButton"));
    auto* next = orangeButton(QStringLiteral("Next"), QStringLiteral("nextButton"));
    connect(previous, &PillButton::clicked, this, [this] { m_review.previousQuestion(); });
    connect(next, &PillButton::clicked, this, [this] { m_review.nextQuestion(); });
    buttons->addWidget(previous);
    buttons->addWidget(next);
    layout->addLayout(buttons);
    return side;
}

void ExamQuestionAnswerDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The question columns take their width from the window.
    m_question->setWindowWidth(window() ? window()->width() : width());
    // Without a current question, or during a load, there is nothing settled to lay out; only the
    // width is stored then.
    if (m_review.currentQuestion() && !m_review.isLoading())
        m_question->refresh(m_review);
}

// Runs from the core's loaded callback. The summary is refreshed on each call, while the grid is
// rebuilt only when the core reports new data.
void ExamQuestionAnswerDesktop::refreshLoaded(bool newData)
{
    if (newData)
        m_grid->rebuild(m_review);
    m_summary->refresh(m_review);
    // A Retry that loaded the section list again brings the selector its entries.
    if (m_review.sectionsGeneration() != m_sectionsGeneration) {
        // If the stored generation is 1 and the review now reports 2, the list is copied and the
        // selector refilled once; the next call finds 2 on both sides and skips this block.
        m_sectionsGeneration = m_review.sectionsGeneration();
        m_sectionList = m_review.sections();
        if (m_selector)
            m_selector->setSections(m_sectionList);
    }
    // This comes after setSections(), so the current section is looked up among the new entries.
    if (m_selector)
        m_selector->showSection(m_review.sectionId());
    m_question->setWindowWidth(window() ? window()->width() : width());
}

void ExamQuestionAnswerDesktop::openTextSolution()
{
    const auto* q = m_review.currentQuestion();
    if (!q)
        return;
    // Closing the earlier panel first keeps a second tap from stacking one panel on another.
    if (m_explanation)
        m_explanation->close();
    // A question without an explanation opens the panel with empty text. The panel gets half of
    // this screen's width as it is now, for example 600 of 1200.
    m_explanation = QuestionDialogKit::openExplanation(this, q->explanation.value_or(QString()), width() / 2);
}
