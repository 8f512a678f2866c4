#include "ExamGate.h"

#include <QStringList>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Navigator.h"
#include "RouteArguments.h"
#include "Routes.h"

namespace ExamGate {

bool examChosen()
{
    return Constant::examId.value_or(0) != 0;
}

bool admit()
{
    if (examChosen())
        return true;
    Api::debugLine(QStringLiteral("No exam chosen: "), QStringLiteral("the exam chooser first"));
    Navigator::openDialog(Routes::SelectExamDialog, Routes::SelectExamArguments{false});
    return false;
}

bool screenNeedsExam(const QString& screenKey)
{
    // Learn, Test, Analysis, My Prep, the counselling sessions, a test's and
    // a lecture's analysis, and the two drills.
    static const QStringList keys{
        QStringLiteral("NewLecture"),
        QStringLiteral("Test"),
        QStringLiteral("Analysis"),
        QStringLiteral("MyPrepDesktop"),
        QStringLiteral("Counselling"),
        QStringLiteral("SingleTestAnalyze"),
        QStringLiteral("DesktopLectuerAnalyis"),
        QStringLiteral("speed-math"),
        QStringLiteral("vocabulary-questions"),
    };
    return keys.contains(screenKey);
}

bool routeNeedsExam(const QString& route)
{
    static const QStringList routes{
        Routes::InstructionScreen.id(),       Routes::StartExamScreen.id(),
        Routes::QuestionsPage.id(),           Routes::SingleTestAnalyze.id(),
        Routes::SpeedMathTestScreen.id(),     Routes::VocabularyTestScreen.id(),
        Routes::MobilePastLectureScreen.id(), Routes::LectureSyllabusTopicList.id(),
    };
    return routes.contains(route);
}

} // namespace ExamGate
