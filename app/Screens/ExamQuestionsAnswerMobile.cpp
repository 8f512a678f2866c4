/*
 * Lays out the mobile solutions review and hands its widgets to ReviewScreenCore. The constructor
 * builds two nested stacks: the outer one holds the loader and the page, the inner one the
 * question content and the load status, so the top bar stays in place when the body changes. Taps
 * go to m_review, the state object taken from the core, and callbacks passed to the core bring
 * loading and loaded states back to this screen. The drawer and the explanation sheet are overlays
 * made anew on each opening and held by QPointer, so the pointers turn null once an overlay is
 * destroyed.
 */
#include "Screens/ExamQuestionsAnswerMobile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PillButton.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Screens/ReviewScreenCore.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/ProfileContainer.h"
#include "Widgets/ReviewColors.h"
#include "Widgets/ReviewExplanationPanel.h"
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

// The top bar and the strip both take their text from here while the screen is being built; a
// later change of the test title does not reach labels already made.
QString pageTitle()
{
    return ServiceText::clamp(Constant::currentTestTitle, 200) + QStringLiteral(" - Solution");
}

void paint(QWidget* widget, const QColor& color)
{
    // A child widget lets its parent show through unless it fills its own background, so the
    // palette colour alone would not be seen.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// Returns the label it was given, so a label can be made, styled and handed on in one expression,
// as whiteTitle() does.
QLabel* paintWhite(QLabel* label, const QFont& font)
{
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// A title that does not fit ends in "…"; its tooltip is the whole title.
QLabel* whiteTitle(const QString& text, const QFont& font, QWidget* parent)
{
    return paintWhite(new ElidedLabel(text, parent), font);
}

// The button is 14 taller than its icon, so an icon of 20 gives a button 34 high. The ratio is the
// caller's device pixel ratio, passed on to the painting of the pixmap.
PillButton* iconButton(ReviewIcons::Kind kind, const QColor& color, int size, qreal ratio, QWidget* parent)
{
    auto* button = new PillButton(parent);
    button->setShape(PillButton::Shape::Circle);
    button->setImage(ReviewIcons::pixmap(kind, size, color, ratio), size);
    button->setHeight(size + 14);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Calls onTap when the widget is clicked.
class TapFilter final : public QObject
{
public:
    // The filter becomes a child of its target and is destroyed with it, so callers create one
    // without keeping the pointer.
    TapFilter(QWidget* target, std::function<void()> onTap) : QObject(target), m_onTap(std::move(onTap))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_onTap();
            // Returning true ends the release here: neither the target nor its parents receive it.
            return true;
        }
        // A target that Tab stops at acts on Enter or Space as on a tap.
        if (event->type() == QEvent::KeyPress && FocusRing::tapByKey(static_cast<QKeyEvent*>(event), m_onTap))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Member order matters: m_review comes out of m_core, and m_sectionsGeneration out of m_review, so
// the header must keep declaring them in that order. The body has an order too: buildTopBar()
// parents its bar to m_page, and buildStrip() and buildBottomBar() parent theirs to m_content, so
// those two widgets must exist before the calls.
ExamQuestionsAnswerMobile::ExamQuestionsAnswerMobile(ExamQuestionAnswerProveder& review, Navigator* navigator,
                                                     const QList<ExamAnalysisModel::Sections>& sectionList,
                                                     QWidget* parent)
    : QWidget(parent), m_navigator(navigator),
      m_core(new ReviewScreenCore(review, navigator, ReviewScreenCore::Form::Mobile, this)),
      m_review(m_core->review()), m_sectionList(sectionList), m_sectionsGeneration(m_review.sectionsGeneration()),
      m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("ExamQuestionsAnswerMobile"));
    paint(this, Qt::white);
    m_loader = new LoaderScreen(this);
    m_page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(buildTopBar());
    auto* body = new QWidget(m_page);
    m_bodyStack = new QStackedLayout(body);
    pageLayout->addWidget(body, 1);

    m_content = new QWidget(body);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(buildStrip());

    auto* numberRow = new QHBoxLayout;
    numberRow->setContentsMargins(16, 8, 12, 4);
    m_number = new QLabel(m_content);
    m_number->setObjectName(QStringLiteral("questionNumber"));
    m_number->setFont(AppFont::bodyLarge(QFont::DemiBold));
    numberRow->addWidget(m_number, 1);
    m_bookmark = new PillButton(m_content);
    m_bookmark->setObjectName(QStringLiteral("bookmarkButton"));
    m_bookmark->setShape(PillButton::Shape::Circle);
    m_bookmark->setFill(Theme::kAccentDeepGlow);
    m_bookmark->setHeight(38);
    m_bookmark->setCursor(Qt::PointingHandCursor);
    numberRow->addWidget(m_bookmark);
    content->addLayout(numberRow);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() takes ownership. As the scroll area resizes its
    // widget, the view follows the width of the viewport, which matters with the horizontal scroll
    // bar turned off.
    m_question = new ReviewQuestionView(ReviewQuestionView::Form::Mobile);
    m_scroll->setWidget(m_question);
    content->addWidget(m_scroll, 1);
    auto* divider = new QFrame(m_content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kGreyRule)));
    content->addWidget(divider);
    content->addWidget(buildBottomBar());

    m_status = new ReviewLoadStatus(body);
    // The first widget added to a stack becomes its current one, so the content here and the
    // loader in the outer stack come up first until something switches them.
    m_bodyStack->addWidget(m_content);
    m_bodyStack->addWidget(m_status);
    m_stack->addWidget(m_loader);
    m_stack->addWidget(m_page);

    // Called last, since the core receives plain pointers to the widgets built above, m_back from
    // buildTopBar() among them; called earlier, it would be given members not yet set.
    m_core->start(
        {
            .stack = m_stack,
            .loader = m_loader,
            .page = m_page,
            .body = m_bodyStack,
            .content = m_content,
            .status = m_status,
            .back = m_back,
            .bookmark = m_bookmark,
            .bookmarkSize = 22,
            .question = m_question,
            .scroll = m_scroll,
        },
        {
            .loading =
                [this] {
                    // An open drawer or sheet was filled from the state before this load, so both
                    // close as loading begins. Either pointer may be null, when nothing was opened
                    // or the overlay is already destroyed.
                    if (m_drawer)
                        m_drawer->close();
                    if (m_sheet)
                        m_sheet->close();
                },
            .loaded =
                [this](bool) {
                    // A Retry that loaded the section list again brings the selector its entries.
                    if (m_review.sectionsGeneration() != m_sectionsGeneration) {
                        // The drawer panel reads m_sectionList at each opening, so replacing the
                        // list here is enough for the next one. Remembering the generation avoids
                        // copying the list again on loads that leave it unchanged.
                        m_sectionsGeneration = m_review.sectionsGeneration();
                        m_sectionList = m_review.sections();
                    }
                    const auto* q = m_review.currentQuestion();
                    // With no current question, or one without a display order, the label reads
                    // "Question No. 0".
                    m_number->setText(QStringLiteral("Question No. ") +
                                      QString::number(q ? q->displayOrder.value_or(0) : 0));
                },
            .textSolution = [this] { openTextSolution(); },
        });
}

ExamQuestionsAnswerMobile::~ExamQuestionsAnswerMobile() = default;

// Null until a text solution is first opened, and again once that overlay is destroyed, so callers
// should check it each time.
ReviewOverlay* ExamQuestionsAnswerMobile::explanationSheet() const
{
    return m_sheet;
}

// Null under the same conditions as explanationSheet(), here for the overlay made by openDrawer().
ReviewOverlay* ExamQuestionsAnswerMobile::drawer() const
{
    return m_drawer;
}

// Also sets m_back, which the constructor later passes to the core; no click handler is connected
// to it here. The grid button, in contrast, is wired directly to openDrawer().
QWidget* ExamQuestionsAnswerMobile::buildTopBar()
{
    auto* bar = new QWidget(m_page);
    bar->setObjectName(QStringLiteral("reviewTopBar"));
    paint(bar, rc::kPurple);
    bar->setFixedHeight(Theme::kBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 6, 10, 6);
    m_back = new RoundBackButton(RoundBackButton::Look::OnReviewSmall, bar);
    layout->addWidget(m_back);
    auto* title = whiteTitle(pageTitle(), AppFont::lead(QFont::Bold), bar);
    title->setObjectName(QStringLiteral("reviewTitle"));
    layout->addWidget(title, 1);
    auto* grid = iconButton(ReviewIcons::Kind::Grid, Qt::white, 20, devicePixelRatioF(), bar);
    grid->setObjectName(QStringLiteral("drawerButton"));
    connect(grid, &PillButton::clicked, this, &ExamQuestionsAnswerMobile::openDrawer);
    layout->addWidget(grid);
    return bar;
}

QWidget* ExamQuestionsAnswerMobile::buildStrip()
{
    auto* strip = new QWidget(m_content);
    strip->setObjectName(QStringLiteral("reviewStrip"));
    paint(strip, rc::kPurple.lighter(115));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(16, 6, 12, 8);
    auto* title = whiteTitle(pageTitle(), AppFont::body(QFont::Medium), strip);
    title->setObjectName(QStringLiteral("stripTitle"));
    layout->addWidget(title, 1);
    auto* avatar = new ProfileContainer(12, 32, 32, strip);
    avatar->setObjectName(QStringLiteral("avatar"));
    auto* arrow = new QLabel(strip);
    arrow->setPixmap(PaintedIcon::pixmap(PaintedIcon::Kind::ArrowDown, 14, Qt::white, devicePixelRatioF()));
    layout->addWidget(avatar);
    layout->addWidget(arrow);
    // Captures the navigator pointer rather than the screen; when it is null a tap does nothing.
    const auto openAccount = [navigator = m_navigator] {
        if (navigator)
            navigator->push(Routes::MyAccountPage);
    };
    // The avatar is the strip's Tab stop; the arrow beside it is for taps.
    avatar->setFocusPolicy(Qt::StrongFocus);
    // Each target gets its own filter with its own copy of openAccount.
    new TapFilter(avatar, openAccount);
    new TapFilter(arrow, openAccount);
    return strip;
}

QWidget* ExamQuestionsAnswerMobile::buildBottomBar()
{
    auto* bar = new QWidget(m_content);
    paint(bar, Qt::white);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 16, 10);
    // iconButton() makes a circle, so the shape is set again here to give both arrows a bordered
    // pill.
    auto arrow = [this, bar](ReviewIcons::Kind kind, const QString& name) {
        auto* button = iconButton(kind, Qt::black, 20, devicePixelRatioF(), bar);
        button->setShape(PillButton::Shape::Pill);
        button->setBorder(Theme::kGreyRule, 1);
        button->setObjectName(name);
        return button;
    };
    auto* previous = arrow(ReviewIcons::Kind::ArrowLeft, QStringLiteral("previousButton"));
    auto* next = arrow(ReviewIcons::Kind::ArrowRight, QStringLiteral("nextButton"));
    // The arrows change m_review and touch no widget themselves; the number label is rewritten in
    // the loaded callback given to the core.
    connect(previous, &PillButton::clicked, this, [this] { m_review.previousQuestion(); });
    connect(next, &PillButton::clicked, this, [this] { m_review.nextQuestion(); });
    layout->addWidget(previous);
    layout->addStretch(1);
    layout->addWidget(next);
    return bar;
}

// Has no parent yet, as openDrawer() passes it to the overlay's setPanel(). The panel is a
// snapshot: the summary, the selected section and the grid are filled from m_review once, and
// nothing here refreshes them while the drawer is open.
QWidget* ExamQuestionsAnswerMobile::buildDrawerPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("reviewDrawer"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->setSpacing(12);
    auto* box = new QFrame(panel);
    box->setObjectName(QStringLiteral("summaryBox"));
    // The selector names this one frame. A bare QFrame rule would also put the border on frames
    // and labels inside the box, since QLabel derives from QFrame.
    box->setStyleSheet(QStringLiteral("QFrame#summaryBox { border: 1px solid %1; border-radius: %2px; }")
                           .arg(Theme::css(Theme::kGreyBorder))
                           .arg(Theme::kRadiusExam));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* summary = new ReviewSummary(box);
    summary->refresh(m_review);
    boxLayout->addWidget(summary);
    layout->addWidget(box);
    // These are the same two type codes that ExamScreenCore::sectioned() tests, so the selector
    // appears for the sectioned tests and is left out for others.
    if (Constant::testTypeCode == 5 || Constant::testTypeCode == 8) {
        auto* selector = new ReviewSectionSelector(m_sectionList, panel);
        selector->showSection(m_review.sectionId());
        connect(selector, &ReviewSectionSelector::sectionChosen, this, [this](qint64 id) {
            // The panel was built for the section being left, so the drawer is closed before the
            // choice is passed on.
            if (m_drawer)
                m_drawer->close();
            m_review.chooseSection(id);
        });
        layout->addWidget(selector);
    }
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new ReviewNumberGrid(5);
    grid->rebuild(m_review);
    connect(grid, &ReviewNumberGrid::cellChosen, this, [this](int index) {
        m_review.showQuestion(index);
        if (m_drawer)
            m_drawer->close();
    });
    // The grid was made without a parent; the scroll area owns it from here.
    scroll->setWidget(grid);
    layout->addWidget(scroll, 1);
    return panel;
}

void ExamQuestionsAnswerMobile::openDrawer()
{
    // Nothing to choose from while the review shows that its sections did not come.
    if (m_review.isLoading() || m_review.sectionsFailed())
        return;
    // Close the earlier overlay while its pointer is still held; after the assignment below this
    // screen could no longer reach it.
    if (m_drawer)
        m_drawer->close();
    // The drawer takes 85 percent of the width, up to 320: a screen 360 wide gives 306, while one
    // 400 wide would give 340 and is held at 320. Multiplying before dividing matters, since 85 /
    // 100 in integers is 0.
    m_drawer = new ReviewOverlay(this, ReviewOverlay::Edge::Right, std::min(320, width() * 85 / 100));
    m_drawer->setPanel(buildDrawerPanel());
    m_drawer->open();
}

// Does nothing without a current question. A question without an explanation still opens the
// sheet, with an empty text.
void ExamQuestionsAnswerMobile::openTextSolution()
{
    const auto* q = m_review.currentQuestion();
    if (!q)
        return;
    if (m_sheet)
        m_sheet->close();
    const int screenHeight = window() ? window()->height() : height();
    // Two thirds of the window's height, with the fraction cut off: 800 / 1.5 becomes 533. The
    // height is that of the whole window, not just of this screen.
    m_sheet = new ReviewOverlay(this, ReviewOverlay::Edge::Bottom, static_cast<int>(screenHeight / 1.5));
    auto* panel = new ReviewExplanationPanel(q->explanation.value_or(QString()));
    // The panel only asks to be closed; the connection turns that request into closing the overlay
    // around it.
    connect(panel, &ReviewExplanationPanel::closeRequested, m_sheet.data(), &QWidget::close);
    m_sheet->setPanel(panel);
    m_sheet->open();
}
