/*
 * Runs what a card's buttons do: start, resume, locked start, review and analysis. The work
 * outside this class goes through one program-wide set of hooks, each of which may be empty, and
 * pages open through the registered navigator. Starting and reviewing wait for an answer and hold
 * m_pending meanwhile, so further presses on the same object are ignored. The flows also write
 * shared Constant values, namely the test title and the date gate, which therefore describe the
 * card used last.
 */
#include "TestCardFlows.h"

#include "Api/RequestLog.h"
#include "Constant.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "TickSource.h"

namespace {

TestCardFlows::Hooks& installedHooks()
{
    // Built on first use and kept until the program ends, so the references handed out stay valid;
    // setHooks() replaces the contents in place.
    static TestCardFlows::Hooks hooks;
    return hooks;
}

template <class Arguments> void push(const Routes::Page<Arguments>& page, const Arguments& arguments)
{
    // Without a registered navigator the page is silently not opened.
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->push(page, arguments);
}

} // namespace

void TestCardFlows::setHooks(Hooks hooks)
{
    installedHooks() = std::move(hooks);
}

const TestCardFlows::Hooks& TestCardFlows::hooks()
{
    return installedHooks();
}

TestCardFlows::TestCardFlows(Form form, QObject* parent) : QObject(parent), m_form(form) {}

TestCardFlows::~TestCardFlows() = default;

QString TestCardFlows::activityType(int testTypeCode)
{
    switch (testTypeCode) {
    case 2:
        return QStringLiteral("sectional_mock");
    case 4:
        return QStringLiteral("mini_mock");
    case 5:
        return QStringLiteral("full_mock");
    case 8:
        return QStringLiteral("advance_mock");
    // The empty text tells startOrResume() to record nothing, as for code 3.
    default:
        return {};
    }
}

void TestCardFlows::finish()
{
    m_pending = false;
}

void TestCardFlows::setDateAccessible(const TestCard& card)
{
    Constant::dateAccessible = card.dateAccessible(TickSource::current().now());
    if (m_form == Form::Mobile)
        Api::debugLine(QStringLiteral("canAccessPercentile: "),
                       Constant::dateAccessible ? QStringLiteral("true") : QStringLiteral("false"));
}

// Asks the access hook and passes its code on. Because this object is the context of the
// continuations, onCode does not run once it is destroyed. A cancelled answer releases the buttons
// without calling onCode.
QFuture<void> TestCardFlows::checkAccess(int testId, std::function<void(const QString& code)> onCode)
{
    const auto& check = hooks().accessTest;
    // Without the hook the answer is an empty code, which is not "0", so a start opens no page.
    QFuture<QString> answer = check ? check(testId) : QtFuture::makeReadyFuture(QString());
    m_pending = true;
    return answer
        .then(this,
              [this, onCode = std::move(onCode)](const QString& code) {
                  Api::debugLine(QStringLiteral("MyNewCheck: "), code);
                  // Released before onCode runs, so whatever it opens finds the flows free again.
                  finish();
                  if (onCode)
                      onCode(code);
              })
        .onCanceled(this, [this] { finish(); });
}

QFuture<void> TestCardFlows::start(const TestCard& card)
{
    return startOrResume(card, true);
}

QFuture<void> TestCardFlows::resume(const TestCard& card)
{
    return startOrResume(card, false);
}

QFuture<void> TestCardFlows::startOrResume(const TestCard& card, bool recordActivity)
{
    // An ignored press also returns a finished future, so callers cannot tell it from a completed
    // start.
    if (m_pending)
        return QtFuture::makeReadyFuture();
    const auto& record = hooks().recordActivity;
    // A listed test is recorded before access is checked, so the entry stands even when the answer
    // refuses the start. With type code 5 it is recorded as "full_mock".
    if (recordActivity && record && card.kind() == TestCard::Kind::Test && card.id()) {
        const QString type = activityType(Constant::testTypeCode);
        if (!type.isEmpty())
            record(*card.id(), type);
    }
    setDateAccessible(card);
    // An area test becomes a row here; one that does not read as a row cannot start.
    const std::optional<SectionTestList> row = card.row();
    // Stops before the access check, so m_pending was not raised and needs no release.
    if (!row || !row->id) {
        Api::debugLine(QStringLiteral("MyNewCheck: "), QStringLiteral("unreadable test"));
        return QtFuture::makeReadyFuture();
    }
    if (card.kind() == TestCard::Kind::Area) {
        // Area tests are recorded only here, once the object has proved readable and its id is
        // known.
        if (recordActivity && record)
            record(*row->id, QStringLiteral("area_mock"));
        if (m_form == Form::Mobile)
            Api::debugLine(QStringLiteral("testId: "), QString::number(*row->id));
    }
    // The callback runs after this function has returned, so it captures its own copy of the row.
    const SectionTestList test = *row;
    return checkAccess(*test.id, [test](const QString& code) {
        // Only the text "0" opens the instructions; after another code this flow does nothing
        // more.
        if (code == QLatin1String("0"))
            push(Routes::InstructionScreen, Routes::InstructionArguments{test});
    });
}

QFuture<void> TestCardFlows::lockedStart(const TestCard& card)
{
    if (m_pending || !card.id())
        return QtFuture::makeReadyFuture();
    // Whatever the code, nothing opens here: the access check shows its own pages.
    return checkAccess(*card.id(), {});
}

QFuture<void> TestCardFlows::review(const TestCard& card)
{
    if (m_pending || !card.id())
        return QtFuture::makeReadyFuture();
    const int testId = *card.id();
    const QString title = card.title();
    // On mobile, and for area cards, the title is set before the load; for a listed test on
    // desktop it changes only after the review page is pushed.
    const bool titleFirst = m_form == Form::Mobile || card.kind() == TestCard::Kind::Area;
    if (titleFirst)
        Constant::currentTestTitle = title;

    const auto& load = hooks().loadSectionDataList;
    // Without a loader the review goes on at once with an empty section list.
    QFuture<ReviewSections> sections = load ? load(testId) : QtFuture::makeReadyFuture(ReviewSections{});
    m_pending = true;
    const Form form = m_form;
    return sections
        .then(this,
              [this, testId, title, titleFirst, form](const ReviewSections& list) {
                  finish();
                  Api::debugLine(QStringLiteral("My NewUpdate Data: "), QString::number(list.count));
                  // A review that opens on its failure gets no later change that would show the title.
                  if (list.failed)
                      Constant::currentTestTitle = title;
                  const int code = Constant::testTypeCode;
                  // Codes 5 and 8 start at the first section: with a first id of 31 the data is
                  // loaded for 31, or for 0 when there is none. With code 2 it is 0 whatever the
                  // list holds.
                  const int sectionId = code == 5 || code == 8 ? list.firstSectionId.value_or(0) : 0;
                  if (const auto& loadData = hooks().loadReviewData; loadData && !list.failed)
                      loadData(testId, sectionId);
                  // The page opens after a failed load too, only without the data request above.
                  push(form == Form::Desktop ? Routes::ExamQuestionAnswerDesktop
                                             : Routes::ExamQuestionsAnswerMobile,
                       Routes::ReviewArguments{list.list, testId});
                  if (!titleFirst)
                      Constant::currentTestTitle = title;
              })
        .onCanceled(this, [this] { finish(); });
}

void TestCardFlows::analyse(const TestCard& card)
{
    if (m_pending || !card.id())
        return;
    // No answer is awaited from here on, so m_pending is tested but not raised.
    const int testId = *card.id();
    setDateAccessible(card);
    Constant::currentTestTitle = card.title();
    const Hooks& h = hooks();
    // Desktop switches its screen before the loads are requested, whereas mobile pushes its page
    // after them.
    if (m_form == Form::Desktop && h.showScreen)
        h.showScreen(QStringLiteral("SingleTestAnalyze"));

    if (h.loadAnalysis)
        h.loadAnalysis(testId, QStringLiteral("stats"));
    const int code = Constant::testTypeCode;
    // A listed test with code 5 or 8 asks for the leaderboard and the percentile data. An area
    // card takes the other branch even under those codes and asks for two section analyses with 0
    // as first argument.
    if (card.kind() == TestCard::Kind::Test && (code == 5 || code == 8)) {
        if (h.loadAnalysis) {
            h.loadAnalysis(testId, QStringLiteral("leaderboard"));
            h.loadAnalysis(testId, QStringLiteral("percentile_mapper"));
        }
    } else if (h.loadSectionAnalysis) {
        h.loadSectionAnalysis(0, testId, QStringLiteral("difficulty_wise_stats"));
        h.loadSectionAnalysis(0, testId, QStringLiteral("question_wise_stats"));
    }
    if (m_form == Form::Mobile)
        push(Routes::SingleTestAnalyze, Routes::AnalysisArguments{0});
}
