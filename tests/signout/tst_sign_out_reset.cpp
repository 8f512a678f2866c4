#include <map>
#include <set>
#include <typeindex>

#include "Model/TopicsDetailsModel.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/GetCartProvider.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MenusProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/OrderDetailsProvider.h"
#include "Provider/OrderListProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/StartTestProvider.h"
#include "Provider/StudyMateralsProveder.h"
#include "Provider/TestSeriesProveder.h"
#include "Provider/VocabularyTestProvider.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"

namespace {

using Loads = QList<QFuture<void>>;

// One state object: the loads that fill it as its pages do, and whether it
// holds anything of a student.
struct Row
{
    // Compared with the registry's registration order. A std::type_index can be copied and
    // ordered, which the set in everyRegisteredObjectHasARow() needs.
    std::type_index type;
    // Starts the loads and returns without waiting; an empty list means there is nothing to wait
    // for. One test run calls it up to three times: twice for A, once for B.
    std::function<Loads()> load;
    // Used in both directions: it must be true after A's first round, where that sent requests,
    // and false after the sign-out. A condition that could never be true would therefore fail the
    // first check.
    std::function<bool()> holdsAny;
};

// T has to be spelled out in each row, since it cannot be deduced from a lambda passed as a
// std::function. The typed functions are wrapped into ones without arguments, so that rows of
// different objects fit one map.
template <class T> Row row(std::function<Loads(T&)> load, std::function<bool(const T&)> holdsAny)
{
    // The object is fetched when a wrapper is called, not when the table is built. Both functions
    // are captured by copy because the parameters end with this call.
    return Row{typeid(T), [load] { return load(state<T>()); }, [holdsAny] { return holdsAny(state<T>()); }};
}

// Drops the result type so that a load with a result fits into Loads. The new future shares the
// state of the old one, so isFinished() follows the same load.
template <class T> QFuture<void> done(const QFuture<T>& future)
{
    return QFuture<void>(future);
}

// A row per registered state object; a new object needs a row here (checked below).
const std::map<QString, Row>& rows()
{
    // Built on the first call and kept until the program ends, so the Row reference a test takes
    // stays valid. The key names the test rows and gates; the coverage check goes by type alone.
    static const std::map<QString, Row> table{
        {"LectureProveder",
         row<LectureProveder>(
             [](LectureProveder& o) {
                 return Loads{o.loadTodayLecturesData(1),    o.loadUpcomingLecturesData(1),
                              o.loadPastLecturesData(1),     o.loadDemoLecturesData(1),
                              o.loadProgressReport(1),       o.loadExamSectionsList(1),
                              o.loadCounselingSessionData(), o.loadSectionsTopicList(13, QStringLiteral("Quant")),
                              o.loadTopicDetails(111, 1)};
             },
             [](const LectureProveder& o) {
                 // One leftover is enough to make this true. Demo videos and topic details are
                 // compared as JSON with a default-built model, so a difference in any value
                 // written out there counts.
                 return !o.live().todayLectures().isEmpty() || !o.live().upcomingLectures().isEmpty() ||
                        !o.live().pastLectures().isEmpty() || o.progress().has_value() ||
                        !o.examSections().isEmpty() || !o.sectionTopics().isEmpty() ||
                        !o.counsellingSessions().isEmpty() ||
                        o.demoVideos().toJson() != DemoVideoModel().toJson() ||
                        o.topicDetails().toJson() != TopicsDetailsModel().toJson();
             })},
        {"AllTestListProveder",
         row<AllTestListProveder>(
             [](AllTestListProveder& o) {
                 return Loads{o.loadGetExamData(), o.loadSectionTestList(5, QStringLiteral("Full Mock"), 0, 1)};
             },
             [](const AllTestListProveder& o) {
                 return !o.examList().isEmpty() || !o.tests().isEmpty() || o.selectedExamName().has_value();
             })},
        {"CoursesDetailsProveder",
         row<CoursesDetailsProveder>([](CoursesDetailsProveder& o) { return Loads{o.loadCoursesDetails(1)}; },
                                     [](const CoursesDetailsProveder& o) { return !o.coursesList().isEmpty(); })},
        {"TestSeriesProveder",
         row<TestSeriesProveder>([](TestSeriesProveder& o) { return Loads{o.loadMockSectionsList(2, 1)}; },
                                 [](const TestSeriesProveder& o) { return !o.sections().isEmpty(); })},
        {"GetCartProvider",
         row<GetCartProvider>([](GetCartProvider& o) { return Loads{o.loadCartDetails()}; },
                              [](const GetCartProvider& o) { return !o.cartList().isEmpty(); })},
        {"OrderDetailsProvider", row<OrderDetailsProvider>([](OrderDetailsProvider&) { return Loads{}; },
                                                           [](const OrderDetailsProvider&) { return false; })},
        {"OrderListProvider",
         row<OrderListProvider>([](OrderListProvider& o) { return Loads{o.loadAllOrderList()}; },
                                [](const OrderListProvider& o) { return !o.orders().isEmpty(); })},
        {"StartTestProveder", row<StartTestProveder>(
                                  [](StartTestProveder& o) {
                                      Constant::testTypeCode = 2; // a practice test: no sections
                                      return Loads{o.loadStartTestData(77)};
                                  },
                                  [](const StartTestProveder& o) {
                                      // The offline queue sits outside session(), so emptying the
                                      // session alone would not make this false.
                                      return !o.session().questions().isEmpty() ||
                                             !o.session().tests().isEmpty() || !o.session().results().isEmpty() ||
                                             !o.session().answers().isEmpty() ||
                                             !o.session().sections().isEmpty() || !o.offlineAnswerQueue().empty();
                                  })},
        {"HomeScreenProvider", row<HomeScreenProvider>(
                                   [](HomeScreenProvider& o) {
                                       return Loads{o.loadHomeScreenDetails(), o.loadNotificationsList()};
                                   },
                                   [](const HomeScreenProvider& o) {
                                       return o.data().home().purchase.has_value() ||
                                              !o.data().notifications().empty();
                                   })},
        {"MenusProveder",
         row<MenusProveder>([](MenusProveder&) { return Loads{}; }, [](const MenusProveder&) { return false; })},
        {"VocabularyTestProvider",
         row<VocabularyTestProvider>(
             [](VocabularyTestProvider& o) { return Loads{o.loadVocabularyQuations(true, 0, 0, 0, 2)}; },
             [](const VocabularyTestProvider& o) {
                 // A timer still running counts as a leftover even once the text and the choices
                 // are gone.
                 return !o.questionText().isEmpty() || !o.choices().isEmpty() || o.questionTimerRunning();
             })},
        {"SpeedMathTestProvider",
         row<SpeedMathTestProvider>(
             [](SpeedMathTestProvider& o) { return Loads{o.loadSpeedMethQuations(true, 0, 0, 0, 2)}; },
             [](const SpeedMathTestProvider& o) {
                 return !o.questionText().isEmpty() || !o.choices().isEmpty() || o.questionTimerRunning();
             })},
        {"MenueProveder", row<MenueProveder>(
                              [](MenueProveder& o) {
                                  // Changes the object directly and gives no future to wait for.
                                  // The second call, just before the sign-out, leaves the state
                                  // that the sign-out has to clear.
                                  o.updateScreen(QStringLiteral("Analysis"));
                                  return Loads{};
                              },
                              [](const MenueProveder& o) {
                                  return o.selectedMenu().has_value(); // the group; the page key is no one's
                              })},
        {"StudyMateralsProveder",
         row<StudyMateralsProveder>([](StudyMateralsProveder& o) { return Loads{o.loadStudyMaterals()}; },
                                    [](const StudyMateralsProveder& o) {
                                        return !o.materials().isEmpty() || o.pdfOpen() || !o.pdfUrl().isEmpty();
                                    })},
        {"SingleTestAnalysisProveder", row<SingleTestAnalysisProveder>(
                                           [](SingleTestAnalysisProveder& o) {
                                               return Loads{o.loadData(1501, QStringLiteral("stats")),
                                                            o.loadData(1501, QStringLiteral("leaderboard"))};
                                           },
                                           [](const SingleTestAnalysisProveder& o) {
                                               return !o.examWiseStats().isEmpty() || !o.topLeaders().isEmpty() ||
                                                      !o.sectionWiseStats().isEmpty();
                                           })},
        {"AllAnalysisProvider",
         row<AllAnalysisProvider>([](AllAnalysisProvider& o) { return Loads{o.loadData(0, 0)}; },
                                  [](const AllAnalysisProvider& o) {
                                      return !o.examStats().isEmpty() || !o.sections().isEmpty() ||
                                             !o.allExams().isEmpty();
                                  })},
        {"ExamQuestionAnswerProveder",
         row<ExamQuestionAnswerProveder>(
             [](ExamQuestionAnswerProveder& o) {
                 return Loads{o.loadData(1501, std::nullopt), done(o.loadSectionDataList(1501))};
             },
             [](const ExamQuestionAnswerProveder& o) {
                 return !o.questionAnswers().isEmpty() || !o.results().isEmpty();
             })},
        {"ResourcesController",
         row<ResourcesController>([](ResourcesController& o) { return Loads{o.loadResources()}; },
                                  [](const ResourcesController& o) { return !o.resources().isEmpty(); })},
        {"MyPrepsProvider", row<MyPrepsProvider>(
                                [](MyPrepsProvider& o) {
                                    return Loads{o.loadMyPreps(), o.loadExamSectionsList()};
                                },
                                [](const MyPrepsProvider& o) {
                                    const MyPrepModel& prep = o.myPrep();
                                    return prep.fastAndRight || prep.slowButRight || prep.fastButWrong ||
                                           prep.slowAndWrong || !o.examSections().isEmpty();
                                })},
    };
    return table;
}

bool allFinished(const Loads& loads)
{
    // Runs the event loop while waiting, so replies can be delivered on this thread. An empty list
    // is finished at once; otherwise the wait gives up after 10 seconds.
    return QTest::qWaitFor(
        [&] {
            // Finished does not mean successful: a load that ended in an error counts too, so the
            // round with dropped connections gets through this wait as well.
            return std::all_of(loads.begin(), loads.end(), [](const QFuture<void>& f) { return f.isFinished(); });
        },
        10000);
}

} // namespace

class SignOutResetTest : public SignedInFixture
{
    Q_OBJECT

    void signIn(int studentId, const QString& token, const QString& examName)
    {
        // Writes the identity straight into the globals without a request, so the service's log is
        // not changed by signing in. Both students get the same exam and category ids; they differ
        // in id, token and names.
        Constant::studentId = studentId;
        Constant::apiToken = token;
        Constant::firstName = examName == QLatin1String("CAT") ? QStringLiteral("Asha") : QStringLiteral("Ravi");
        Constant::examName = examName;
        Constant::examId = 1;
        Constant::examCategoryId = 1;
    }

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init()
    {
        // Qt Test calls init() before every data row, and the state objects outlive a row. What
        // the last row left is cleared before the next one is set up.
        SignOut::forgetStudent();
        setUpEach();
    }

    // A state object added later without a row here fails this test.
    void everyRegisteredObjectHasARow()
    {
        std::set<std::type_index> covered;
        for (const auto& [name, row] : rows())
            covered.insert(row.type);
        for (const std::type_index& type : StateRegistry::instance().registrationOrder())
            QVERIFY2(covered.count(type), type.name());
        // The loop shows that each registered type has a row; equal sizes add that no row stands
        // for an unregistered type. With 19 registered types and 20 covered, the loop would pass
        // and this would fail.
        QCOMPARE(covered.size(), StateRegistry::instance().registrationOrder().size());
    }

    void nothingOfTheFirstStudentRemains_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("failing");
        // Gives two runs per object, such as "GetCartProvider, B slow" and "GetCartProvider, B
        // failing".
        for (const auto& [name, row] : rows()) {
            QTest::newRow(qPrintable(name + QStringLiteral(", B slow"))) << name << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", B failing"))) << name << true;
        }
    }
    // A fills the object, loads again and signs out while those replies are
    // on their way; B signs in against replies that are slow or fail. Neither
    // A's late replies nor B's own loads bring anything of A back.
    void nothingOfTheFirstStudentRemains()
    {
        QFETCH(QString, object);
        QFETCH(bool, failing);
        const Row& row = rows().at(object);

        signIn(101, QStringLiteral("demo-token-101"), QStringLiteral("CAT"));
        // The first round has to be over before the requests are counted, or the counts below
        // would be too low.
        QVERIFY(allFinished(row.load()));
        std::map<std::string, int> paths; // path -> requests A sent
        for (const auto& request : m_service->requests())
            ++paths[request.path];
        // Objects that send nothing are let through, as some of their rows hold a condition that
        // is constantly false.
        QVERIFY2(paths.empty() || row.holdsAny(), "the first student's data did not load");

        // A's second round is held at the service until after B has signed in.
        // A request that waits for a held reply is never sent, so the round is
        // in when every path has had its requests again or the client waits
        // on held replies alone.
        const std::string gateA = "A " + object.toStdString() + (failing ? " failing" : " slow");
        const std::string gateB = "B " + object.toStdString() + (failing ? " failing" : " slow");
        // Marks where the second round begins in the log, which still holds the first.
        const std::size_t before = m_service->requests().size();
        // The holds must be in place before the loads start, or a quick reply could land before
        // the sign-out.
        for (const auto& [path, count] : paths)
            m_service->holdRoute(path, gateA);
        const Loads late = row.load();
        QVERIFY(QTest::qWaitFor(
            [&] {
                const bool allAgain = std::all_of(paths.begin(), paths.end(), [&](const auto& sent) {
                    // The log covers both rounds, hence twice the count: a path with 2 requests in
                    // round one is complete at 4. With no paths at all this is true at once.
                    return int(m_service->requestsTo(sent.first).size()) >= 2 * sent.second;
                });
                // Copied once, so that begin and end belong to the same list while the service
                // goes on recording.
                const auto all = m_service->requests();
                const auto arrived = std::count_if(all.begin() + before, all.end(),
                                                   [&](const auto& request) { return paths.count(request.path); });
                // Say round one sent 3 requests and the third needs the second's reply: now 2
                // arrive, both are held, and 2 == 2 ends the wait. Without arrived > 0, the wait
                // could end at 0 == 0 before anything was sent.
                return allAgain || (arrived > 0 && m_service->heldAt(gateA) == arrived);
            },
            5000));
        SignOut::forgetStudent();
        QVERIFY(!row.holdsAny());

        signIn(202, QStringLiteral("demo-token-202"), QStringLiteral("XAT"));
        // A's held replies land once B is in; A's requests that were still
        // queued in the client go through the open gate.
        m_service->openGate(gateA);
        // A's round must be over before the paths are scripted anew, so that the drops and the
        // second gate meet B's requests only.
        QVERIFY(allFinished(late));
        for (const auto& [path, count] : paths) {
            if (failing)
                m_service->drop(path);
            else
                m_service->holdRoute(path, gateB);
        }
        QVERIFY2(!row.holdsAny(), "a late reply of the first student was taken");
        if (paths.empty())
            return; // nothing on the wire: B's own page switch is B's

        const Loads second = row.load();
        // No event loop runs between the call and this check, so no reply of B can have been
        // handled yet. Whatever shows here was there before or was put back by starting the load.
        QVERIFY2(!row.holdsAny(), "B's loads show the first student's data");
        m_service->openGate(gateB);
        QVERIFY(allFinished(second));
        // Checked for failing replies only: after slow ones the object rightly holds B's own data.
        if (failing)
            QVERIFY2(!row.holdsAny(), "a failed load of B shows the first student's data");
    }

    // A's start-up checks end with A: B's first visit to Home asks whether B
    // is blocked, and A's update check, still on its way at the sign-out,
    // neither counts as B's nor shows its offer to B.
    void startupChecksStartOverAtSignOut()
    {
        HomeScreenProvider& home = state<HomeScreenProvider>();
        signIn(101, QStringLiteral("demo-token-101"), QStringLiteral("CAT"));
        m_service->reply("/block-student", 200, R"({"id":101})");
        m_service->reply("/check-aadhar", 200, R"({"status":"success"})");
        home.checks().askDueChecks();
        QVERIFY(requestsSettled());
        // The reply carries an offer on purpose: were it taken after the sign-out, NewUpdateDialog
        // would appear and the check below would catch it.
        m_service->hold("/app-update", "A update", 200,
                        "{\"status\":\"error\",\"update\":[{\"text_msg\":\"New\",\"priority\":\"Urgent\","
                        "\"app_url\":\"https://x.test\"}]}");
        const QFuture<void> late = home.updateDetails();
        // Waits until the request has reached the service, so that it is truly under way at the
        // sign-out.
        QTRY_COMPARE(m_service->heldAt("A update"), 1);
        home.checks().askDueChecks(); // answered: not asked again
        QCOMPARE(m_service->requestsTo("/block-student").size(), std::size_t(1));

        SignOut::forgetStudent();
        // A's reply is still held here, so the sign-out itself has to end the checking state.
        QVERIFY(!home.checks().isChecking());
        signIn(202, QStringLiteral("demo-token-202"), QStringLiteral("XAT"));
        m_service->reply("/block-student", 200, "[]");
        home.checks().askDueChecks();
        // The log keeps A's request, so B's makes it two, and back() below is B's.
        QTRY_COMPARE(m_service->requestsTo("/block-student").size(), std::size_t(2));
        QCOMPARE(fieldValue(m_service->requestsTo("/block-student").back(), "student_id"), QStringLiteral("202"));
        // A second gate on the same path lets A's reply go while B's stays held.
        m_service->hold("/app-update", "B update", 200, R"({"status":"success"})");
        const QFuture<void> own = home.updateDetails();
        QTRY_COMPARE(m_service->heldAt("B update"), 1);
        m_service->openGate("A update");
        QVERIFY(waitFor(late));
        QVERIFY(home.checks().isChecking()); // B's own check still runs
        // Comes after the wait for A's future, so A's reply has already been dealt with.
        QVERIFY(!m_navigator.dialogNames().contains(QStringLiteral("NewUpdateDialog")));
        m_service->openGate("B update");
        QVERIFY(waitFor(own));
        QVERIFY(!home.checks().isChecking());
        QTRY_VERIFY(m_navigator.dialogNames().contains(QStringLiteral("AccessBlockedDialog")));
    }
};

// Starts a QCoreApplication without a GUI, so dialogs are judged by the names the navigator
// recorded, not by windows.
QTEST_GUILESS_MAIN(SignOutResetTest)
#include "tst_sign_out_reset.moc"
