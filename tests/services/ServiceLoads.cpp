/*
 * Builds a table of named loads so that the tests can start, await and inspect them all the same
 * way, without knowing which state object stands behind each name. A load's callbacks read the
 * state object live, so emptiness or failure asked after a reply reflects that reply. The other
 * two functions serve the same tests: one flattens a recorded request for comparison, the other
 * gives a body that parses as JSON but carries a bad value for the path. The path in a load ties
 * them together, since the tests use it to set replies and to look up requests.
 */
#include "ServiceLoads.h"

#include "Constant.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/GetCartProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/OrderListProvider.h"
#include "State/StateRegistry.h"

namespace ServiceLoads {

// Builds the table afresh on each call, and a QHash has no fixed order, so callers must not rely
// on the order of the names. Looking up an unknown name with value() gives a Load whose functions
// are empty, and calling one of those throws std::bad_function_call.
QHash<QString, Load> loads()
{
    // These locals are references, so the [&] lambdas below bind to the state objects themselves
    // and stay usable after the function returns, for as long as those objects live. A local held
    // by value could not be captured this way.
    auto& tests = state<AllTestListProveder>();
    auto& lectures = state<LectureProveder>();
    auto& analysis = state<AllAnalysisProvider>();
    auto& prep = state<MyPrepsProvider>();
    auto& orders = state<OrderListProvider>();
    auto& cart = state<GetCartProvider>();
    // Used by the exam list and the syllabus sections, for which a check that the load is no
    // longer busy therefore passes at any moment. It is copied into each Load, not captured by
    // reference.
    const auto never = [] { return false; };
    return {
        {"exam list",
         {[&] { return tests.loadGetExamData(); }, "/getExam", never, [&] { return tests.examList().isEmpty(); },
          [&] { return tests.examListFailed(); }}},
        {"test list",
         {[&] { return tests.loadSectionTestList(5, QStringLiteral("Full Mock"), 0, Constant::examId); },
          "/section-tests", [&] { return tests.isLoading() || tests.isLoadingMobile(); },
          [&] { return tests.tests().isEmpty(); }, [&] { return tests.listFailed(); }}},
        {"analysis",
         {[&] { return analysis.loadData(0, 0); }, "/analysis_new", [&] { return analysis.loading(); },
          [&] {
              // Empty only when all three lists are, so a single list left over from an earlier
              // reply counts as content.
              return analysis.examStats().isEmpty() && analysis.sections().isEmpty() &&
                     analysis.allExams().isEmpty();
          },
          [&] { return analysis.loadFailed(); }}},
        {"today lectures",
         {[&] { return lectures.loadTodayLecturesData(Constant::examId); }, "/upcoming_lectures",
          [&] { return lectures.live().todayLoading(); },
          [&] { return lectures.live().todayLectures().isEmpty() && !lectures.live().todayCourseAccess(); },
          [&] { return lectures.live().todayFailed(); }}},
        {"upcoming lectures",
         {[&] { return lectures.loadUpcomingLecturesData(Constant::examId); }, "/upcoming_lectures",
          [&] { return lectures.live().upcomingLoading(); },
          [&] { return lectures.live().upcomingLectures().isEmpty() && !lectures.live().upcomingCourseAccess(); },
          [&] { return lectures.live().upcomingFailed(); }}},
        {"demo lectures",
         {[&] { return lectures.loadDemoLecturesData(Constant::examId); }, "/demo_lectures",
          [&] { return lectures.demoLoading(); }, [&] { return !lectures.demoVideos().data.has_value(); },
          [&] { return lectures.demoFailed(); }}},
        {"progress report",
         {[&] { return lectures.loadProgressReport(Constant::examId); }, "/progress_report",
          [&] { return lectures.progressLoading(); }, [&] { return !lectures.progress().has_value(); },
          [&] { return lectures.progressFailed(); }}},
        {"syllabus sections",
         {[&] { return lectures.loadExamSectionsList(Constant::examId); }, "/exam_sections", never,
          [&] { return lectures.examSections().isEmpty(); }, [&] { return lectures.sectionsFailed(); }}},
        {"counselling",
         {[&] { return lectures.loadCounselingSessionData(); }, "/counsellings",
          [&] { return lectures.counsellingLoading(); }, [&] { return lectures.counsellingSessions().isEmpty(); },
          [&] { return lectures.counsellingFailed(); }}},
        {"my prep",
         {[&] { return prep.loadMyPreps(); }, "/my_prep", [&] { return prep.myPrepLoading(); },
          [&] { return !prep.myPrep().fastAndRight && !prep.myPrep().slowAndWrong; },
          [&] { return prep.myPrepFailed(); }}},
        {"my prep sections",
         {[&] { return prep.loadExamSectionsList(); }, "/exam_sections", [&] { return prep.sectionsLoading(); },
          [&] { return prep.examSections().isEmpty(); }}},
        {"orders",
         {[&] { return orders.loadAllOrderList(); }, "/my-orders", [&] { return orders.isLoading(); },
          [&] { return orders.orders().isEmpty(); }, [&] { return orders.loadFailed(); }}},
        {"cart",
         {[&] { return cart.loadCartDetails(); }, "/get-cart", [&] { return cart.isLoading(); },
          [&] { return cart.cartList().isEmpty() && cart.totalAmount() == 0; }}},
    };
}

// Keeps the order in which the request holds its fields, because the wire tests compare whole
// lists: the same fields in another order do not match.
QStringList fieldsOf(const devserver::Request& request)
{
    QStringList fields;
    for (const auto& [name, value] : request.fields)
        fields << QString::fromStdString(name + "=" + value);
    return fields;
}

// Chooses the body by path alone, so loads that share a path, such as today and upcoming lectures,
// get the same one.
std::string badElementReply(const std::string& path)
{
    if (path == "/section-tests")
        return R"({"mocks": [{"id": 1}, {"id": "2"}], "subsections": [], "course_access": 1})";
    if (path == "/analysis_new")
        return R"({"status": "Success", "exam_wise_stats": [{"marks": 10}, {"marks": "ten"}], "sections": []})";
    // The fraction 2.5 is a JSON number but not an integer, while both access values are well
    // formed, so the id alone is at odds.
    if (path == "/upcoming_lectures")
        return R"({"data": [{"id": 1}, {"id": 2.5}], "access": 1, "course_access": true})";
    if (path == "/demo_lectures")
        return R"({"success": true, "data": [{"id": 1}, {"id": "2"}], "course_access": 1})";
    if (path == "/progress_report")
        return R"([{"progress": {}}])";
    if (path == "/counsellings")
        return R"({"sessions": [{"counselling_id": 1}, {"counselling_id": "x"}]})";
    if (path == "/my_prep")
        return R"({"status": "Success", "fast_and_right": [{"question__sub_section_id": "4"}]})";
    // Prices are the reverse of ids: text such as "100" is the usual form in the cart tests, and
    // the bare number 50 is the odd one.
    if (path == "/get-cart")
        return R"([{"id": 1, "course": {"full_price": "100"}}, {"id": 2, "course": {"full_price": 50}}])";
    // Reached by the remaining bare-list paths: /getExam, /exam_sections and /my-orders.
    return R"([{"id": 1}, {"id": "2"}])";
}

} // namespace ServiceLoads
