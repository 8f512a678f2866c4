// Every load that replaces an item on screen: while the new item loads, when
// its load fails, and when two loads of it overlap, what is held is the new
// item or its failure, never the item shown before.
#include "AnalysisFixture.h"
#include "Provider/LectureProveder.h"

#include <functional>

using json = nlohmann::ordered_json;

namespace {

// A reply of body; with a gate, held until the test opens it.
devserver::ScriptedReply replyOf(const std::string& body, const std::string& gate = {})
{
    devserver::ScriptedReply reply;
    reply.body = body;
    reply.gate = gate;
    return reply;
}

// The load gets no reply at all, unlike a refusal, which is a reply with content the load does not
// accept.
devserver::ScriptedReply dropped()
{
    devserver::ScriptedReply reply;
    reply.dropConnection = true;
    return reply;
}

// One kind of load: its path, a reply that carries an item named name, the
// load of item n, what is held (empty for nothing) and whether it failed.
struct Kind
{
    std::string path;
    // The name goes into the very field that shown reads back, so finding it there proves which
    // reply is held.
    std::function<std::string(const std::string& name)> body;
    // The item number is added to a base in each kind: item 2 is section 12, topic 102 or test
    // 1502. Different numbers therefore ask for different things.
    std::function<QFuture<void>(int item)> start;
    std::function<QString()> shown;
    std::function<bool()> failed;
    std::function<bool()> busy;
    // A reply that is no success for this load (the default: a dropped connection).
    std::optional<std::string> refusal;
};

// Waits up to ten seconds while events are still handled, which the replies need in order to
// arrive; a blocking wait would hold them up. It gives false when time runs out, so callers wrap
// it in QVERIFY.
template <class T> bool ended(const QFuture<T>& future)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, 10000);
}

} // namespace

class LoadReplacementTest : public AnalysisFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    // Runs before each row of the table. If settled() does not hold here, Qt Test fails the row
    // without running its body, so leftovers of one row are not blamed on the next.
    void init()
    {
        setUpEach();
        QVERIFY(settled());
    }

    // Four kinds times three outcomes give twelve rows. The kind names have to match those in
    // kindNamed, where any name not recognised is taken for the scorecard.
    void newItemOrItsFailureNeverTheOld_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("outcome");
        for (const char* kind : {"abc chip", "question table section", "topic details", "scorecard"}) {
            for (const char* outcome : {"fails", "arrives late", "arrives twice"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, outcome))) << kind << outcome;
        }
    }
    void newItemOrItsFailureNeverTheOld()
    {
        QFETCH(QString, kind);
        QFETCH(QString, outcome);
        const Kind load = kindNamed(kind);

        // The previous item is on show.
        m_service->scriptOnce(load.path, replyOf(load.body("old item")));
        // The first load has to succeed and be shown; otherwise finding nothing held later on
        // would prove nothing.
        QVERIFY(ended(load.start(1)));
        QCOMPARE(load.shown(), QStringLiteral("old item"));
        QVERIFY(!load.failed());

        if (outcome == QLatin1String("fails")) {
            // Kinds with a refusal get a reply they do not accept; the others, here only the abc
            // chip, get a dropped connection. The reply is set up before the load starts so that
            // it is there when the request comes.
            m_service->scriptOnce(load.path, load.refusal ? replyOf(*load.refusal) : dropped());
            const QFuture<void> next = load.start(2);
            // Checked before the event loop runs again, so the old item has to be let go within
            // the call that starts the load, not when the failure arrives.
            QCOMPARE(load.shown(), QString());
            QVERIFY(ended(next));
            QVERIFY(load.failed());
            QVERIFY(!load.busy());
            // Checked once more at the end, as a failing load might put the old item back or keep
            // part of the refused reply.
            QCOMPARE(load.shown(), QString());
        } else if (outcome == QLatin1String("arrives late")) {
            // The gate keeps the reply back, so the checks that follow see the time between
            // request and answer however fast the machine is.
            m_service->scriptOnce(load.path, replyOf(load.body("new item"), "new"));
            const QFuture<void> next = load.start(2);
            // While the new item loads, nothing of the old one is held.
            QVERIFY(load.busy());
            QCOMPARE(load.shown(), QString());
            QVERIFY(!load.failed());
            m_service->openGate("new");
            QVERIFY(ended(next));
            QCOMPARE(load.shown(), QStringLiteral("new item"));
            QVERIFY(!load.failed());
        } else {
            // The first of two loads answers last: its reply is dropped.
            m_service->scriptOnce(load.path, replyOf(load.body("superseded item"), "superseded"));
            // Two replies are lined up for one path: the first request is to get the gated one,
            // the second the one that answers at once.
            m_service->scriptOnce(load.path, replyOf(load.body("new item")));
            const std::size_t before = m_service->requests().size();
            const QFuture<void> first = load.start(3);
            // The second load may start only when the first request has reached the service.
            // Otherwise the second could arrive first and take the gated reply, and the roles
            // would be swapped.
            QTRY_VERIFY(m_service->requests().size() > before);
            const QFuture<void> second = load.start(2);
            // The newer load has to finish while the older one is still held back by its gate.
            QVERIFY(ended(second));
            QCOMPARE(load.shown(), QStringLiteral("new item"));
            m_service->openGate("superseded");
            // The older load's future has to finish too, so that nobody waits on it for good, but
            // its reply must change neither the item held nor the busy and failed flags.
            QVERIFY(ended(first));
            QCOMPARE(load.shown(), QStringLiteral("new item"));
            QVERIFY(!load.busy());
            QVERIFY(!load.failed());
        }
    }

private:
    // Gives the paths, replies and accessors for one kind. The values in each return follow the
    // order of the fields in Kind. The lambdas hold plain pointers to the providers, so a Kind may
    // be used only while those live, here within one test.
    Kind kindNamed(const QString& name)
    {
        SingleTestAnalysisProveder* a = &analysis();
        LectureProveder* lectures = &state<LectureProveder>();
        if (name == QLatin1String("abc chip")) {
            return {"/abc_analysis_new",
                    [](const std::string& item) {
                        return json{{"status", "Success"},
                                    {"a_topics", json::array({{{"question__topic__topic_name", item}}})}}
                            .dump();
                    },
                    [a](int section) { return a->loadAbcAnalysis(10 + section, 1501); },
                    [a] {
                        // All names are joined, so a list where the old topic stayed beside the
                        // new one would read "old item,new item" and fail the comparison.
                        QStringList names;
                        for (const auto& topic : a->abcAnalysis().aTopics.value_or(QList<TopicsData>()))
                            names << topic.questionTopicTopicName.value_or(QString());
                        return names.join(QLatin1Char(','));
                    },
                    [a] { return a->abcFailed(); },
                    [a] { return a->abcLoading(); },
                    std::nullopt};
        }
        if (name == QLatin1String("question table section")) {
            return {"/exam_section_analysis_new",
                    [](const std::string& item) {
                        return json{{"status", "Success"},
                                    {"total_questions", 30},
                                    {"question_wise_stats",
                                     json::array({{{"question_id", 1}, {"question__question", item}}})}}
                            .dump();
                    },
                    [a](int section) {
                        // Item 1 asks for section 11 of test 1501; the test and the kind of data
                        // stay the same, so only the section changes between loads.
                        return a->loadExamSectionAnalysis(10 + section, 1501,
                                                          QStringLiteral("question_wise_stats"));
                    },
                    [a] {
                        // No list, an empty list and a first row without text all count as nothing
                        // shown.
                        const auto& rows = a->questionStats().questionWiseStats;
                        return rows && !rows->isEmpty() ? rows->first().questionQuestion.value_or(QString())
                                                        : QString();
                    },
                    [a] { return a->questionsFailed(); }, [a] { return a->questionsLoading(); },
                    // A status other than "Success" fails a first page.
                    json{{"status", "success"}, {"question_wise_stats", json::array()}}.dump()};
        }
        if (name == QLatin1String("topic details")) {
            return {"/topic_data",
                    [](const std::string& item) {
                        return json{{"success", true},
                                    {"access", 1},
                                    {"course_access", true},
                                    {"foundation_videos",
                                     json::array({{{"id", 1}, {"video_title", item}, {"video_file", "v.mp4"}}})}}
                            .dump();
                    },
                    [lectures](int topic) { return lectures->loadTopicDetails(100 + topic, 1); },
                    [lectures] {
                        // Titles alone are not enough here: if the videos were cleared but the
                        // course access of the old topic stayed, the list would be empty and look
                        // right. The marker text added below makes that case fail.
                        QStringList titles;
                        for (const auto& video :
                             lectures->topicDetails().foundationVideos.value_or(QList<FoundationVideos>()))
                            titles << video.videoTitle.value_or(QString());
                        // The rights of the topic held count as what is shown.
                        if (lectures->topicDetails().courseAccess && titles.isEmpty())
                            titles << QStringLiteral("<course access of another topic>");
                        return titles.join(QLatin1Char(','));
                    },
                    [lectures] { return lectures->topicDetailsFailed(); },
                    [lectures] { return lectures->topicDetailsLoading(); },
                    "not json"};
        }
        // The last kind, the scorecard, is returned without a check of the name.
        return {"/exam-analysis-new",
                [](const std::string& item) {
                    return json{{"status", "Success"},
                                {"exam_wise_stats", json::array({{{"mock_test__mock_title", item},
                                                                  {"total_question", 20},
                                                                  {"right", 12},
                                                                  {"wrong", 3},
                                                                  {"marks", 33},
                                                                  {"percentile", 88.0},
                                                                  {"marks_per_minute", 0.6}}})},
                                {"section_wise_stats",
                                 json::array({{{"section_id", 11}, {"section__section_name", item}}})}}
                        .dump();
                },
                [a](int test) { return a->loadData(1500 + test, QStringLiteral("stats")); },
                [a] {
                    // The title of the first exam stands for the whole scorecard. The refused
                    // reply below has a row titled "lower-case item", so taking rows from a
                    // refused reply would show that title where nothing is expected.
                    const auto& exams = a->examWiseStats();
                    return exams.isEmpty() ? QString() : exams.first().mockTestMockTitle.value_or(QString());
                },
                [a] { return a->statsFailed(); }, [a] { return a->statsLoading(); },
                // The service's lower-case "success" is no success.
                json{{"status", "success"},
                     {"exam_wise_stats", json::array({{{"mock_test__mock_title", "lower-case item"}}})},
                     {"section_wise_stats", json::array()}}
                    .dump()};
    }
};

QTEST_MAIN(LoadReplacementTest)
#include "tst_load_replacement.moc"
