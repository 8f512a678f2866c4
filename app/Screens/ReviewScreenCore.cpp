/*
 * Keeps a review screen's widgets in step with the review provider. The screen hands its widgets
 * and hooks to start(), which turns taps into calls on the provider and ties the provider's change
 * notification to refresh(). That method rereads the state and chooses what shows on two levels:
 * loader or page, then status or content. Only a loaded review gets as far as the bookmark and the
 * question.
 */
#include "ReviewScreenCore.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QWidget>

#include "Constant.h"
#include "Model/ServiceText.h"
#include "PillButton.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/ReviewColors.h"
#include "Widgets/ReviewIcons.h"
#include "Widgets/ReviewLoadStatus.h"
#include "Widgets/ReviewQuestionView.h"

// The screen becomes the QObject parent, so the core is deleted along with it.
ReviewScreenCore::ReviewScreenCore(ExamQuestionAnswerProveder& review, Navigator* navigator, Form form,
                                   QWidget* screen)
    : QObject(screen), m_form(form), m_screen(screen), m_review(review), m_navigator(navigator)
{}

ReviewScreenCore::~ReviewScreenCore() = default;

// Meant to be called once: a second call with the same widgets would connect them again, and a tap
// would then toggle twice. Apart from the title, the parts are used without a null check, and the
// hooks must all be set, as calling an empty std::function throws.
void ReviewScreenCore::start(const Parts& parts, Hooks hooks)
{
    m_parts = parts;
    m_hooks = std::move(hooks);
    connect(m_parts.back, &QAbstractButton::clicked, this, [navigator = m_navigator] {
        if (navigator)
            navigator->pop();
    });
    connect(m_parts.question, &ReviewQuestionView::answerToggleRequested, this,
            [this] { m_review.toggleAnswer(); });
    connect(m_parts.question, &ReviewQuestionView::textSolutionRequested, this,
            [this] { m_hooks.textSolution(); });
    connect(m_parts.question, &ReviewQuestionView::videoSolutionRequested, this,
            &ReviewScreenCore::openVideoSolution);
    connect(m_parts.bookmark, &PillButton::clicked, this, [this] { m_review.toggleSaved(); });
    connect(m_parts.status, &ReviewLoadStatus::retryRequested, this, [this] { m_review.retry(); });
    connect(&m_review, &ChangeNotifier::changed, this, &ReviewScreenCore::refresh);
    refresh();
}

void ReviewScreenCore::refresh()
{
    if (m_parts.title)
        m_parts.title->setFullText(ServiceText::clamp(Constant::currentTestTitle, 200));
    // Returning here leaves the remembered generation alone, so the first refresh() after the load
    // can still tell that the data is new. The failure and empty cases below do the same.
    if (m_review.isLoading()) {
        m_parts.stack->setCurrentWidget(m_parts.loader);
        m_hooks.loading();
        return;
    }
    m_parts.stack->setCurrentWidget(m_parts.page);
    switch (m_review.loadOutcome()) {
    // No outcome while nothing is loading is shown as a failure too.
    case ExamQuestionAnswerProveder::LoadOutcome::Failed:
    case ExamQuestionAnswerProveder::LoadOutcome::None:
        if (m_review.sectionsFailed())
            m_parts.status->showSectionsFailure();
        else
            m_parts.status->showFailure();
        m_parts.body->setCurrentWidget(m_parts.status);
        return;
    case ExamQuestionAnswerProveder::LoadOutcome::Empty:
        m_parts.status->showEmpty();
        m_parts.body->setCurrentWidget(m_parts.status);
        return;
    case ExamQuestionAnswerProveder::LoadOutcome::Loaded:
        break;
    }
    m_parts.body->setCurrentWidget(m_parts.content);
    // Worked out before the hook runs and kept in a local, so the hook and the scroll reset below
    // act on the same answer.
    const bool newData = m_shownGeneration != m_review.dataGeneration();
    m_hooks.loaded(newData);

    const auto* q = m_review.currentQuestion();
    // No current question, or one without a saved value, counts as not saved.
    const bool saved = q && q->saved.value_or(0) == 1;
    m_parts.bookmark->setProperty("saved", saved);
    m_parts.bookmark->setImage(
        ReviewIcons::pixmap(saved ? ReviewIcons::Kind::Bookmark : ReviewIcons::Kind::BookmarkOutline,
                            m_parts.bookmarkSize, ReviewColors::kOrange, m_screen->devicePixelRatioF()),
        m_parts.bookmarkSize);
    m_parts.question->refresh(m_review);
    // A change that keeps the same question, such as its bookmark, leaves the reader's scroll
    // position alone. The index is not enough by itself: a new load may show index 0 where index 0
    // stood before.
    if (newData || m_shownIndex != m_review.currentIndex()) {
        m_shownGeneration = m_review.dataGeneration();
        m_shownIndex = m_review.currentIndex();
        m_parts.scroll->verticalScrollBar()->setValue(0);
    }
}

// Does nothing without a current question, a video address or a navigator. Both forms pass on the
// same arguments and differ only in how the video is opened.
void ReviewScreenCore::openVideoSolution()
{
    const auto* q = m_review.currentQuestion();
    Navigator* navigator = m_navigator;
    if (!q || q->videoAddress().isEmpty() || !navigator)
        return;
    const Routes::LectureVideoArguments video{
        .id = 0,
        .url = q->videoAddress(),
        .title = QStringLiteral("Solution"),
        .topic = QStringLiteral("Video"),
        .tracking = 0,
        .type = QStringLiteral("lecture"),
    };
    // The desktop plays it in the lecture video dialog, closed only by its own
    // control; the mobile form opens the video page.
    if (m_form == Form::Desktop)
        navigator->showDialog(Routes::CustomAlertDialog, video);
    else
        navigator->push(Routes::LectureSyllabusTopicVideo, video);
}
