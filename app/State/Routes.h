#pragma once

#include <QString>
#include <QVariantMap>

// The pages and dialogs that Navigator opens, each a constant that carries
// its name and the type of its arguments (NoArguments, or a struct of
// RouteArguments.h). A page cannot be opened as a dialog nor with another
// route's arguments; the name is the page's class name, and the one the
// registration uses.
namespace Routes {

struct NoArguments
{
    QVariantMap toArguments() const { return {}; }
};

template <class Arguments = NoArguments> struct Page
{
    const char* name;
    QString id() const { return QString::fromLatin1(name); }
};

template <class Arguments = NoArguments> struct Dialog
{
    const char* name;
    QString id() const { return QString::fromLatin1(name); }
};

struct VerificationArguments;
struct EmailArguments;
struct TabArguments;
struct InstructionArguments;
struct AnalysisArguments;
struct CourseDetailsArguments;
struct VocabularyScoreArguments;
struct TitleArguments;
struct PdfArguments;
struct LectureVideoArguments;
struct ReviewArguments;
struct SelectExamArguments;
struct UpdateArguments;
struct OtpArguments;
struct MessageArguments;

// Sign-in, sign-up and the password pages.
inline constexpr Page<> GetStartedPage{"GetStartedPage"};
inline constexpr Page<> NewLoginScreen{"NewLoginScreen"};
inline constexpr Page<> LoginScreen{"LoginScreen"};
inline constexpr Page<> NewSignUpScreen{"NewSignUpScreen"};
inline constexpr Page<> RegisterScreen{"RegisterScreen"};
inline constexpr Page<> NewForgetPassword{"NewForgetPassword"};
inline constexpr Page<> ForegtPasswordScreen{"ForegtPasswordScreen"};
inline constexpr Page<VerificationArguments> NewVerificationScreen{"NewVerificationScreen"};
inline constexpr Page<VerificationArguments> VerificationScreen{"VerificationScreen"};
inline constexpr Page<EmailArguments> ChangePasswordScreen{"ChangePasswordScreen"};
inline constexpr Page<EmailArguments> NewPasswordScreen{"NewPasswordScreen"};

// The shells and the account pages.
inline constexpr Page<> LayoutScreen{"LayoutScreen"};
inline constexpr Page<TabArguments> MyBottomBarPage{"MyBottomBarPage"};
inline constexpr Page<> HelpScreen{"HelpScreen"};
inline constexpr Page<> NotificationScreen{"NotificationScreen"};
inline constexpr Page<> MyAccountPage{"MyAccountPage"};
inline constexpr Page<> EditProfileScreen{"EditProfileScreen"};

// Tests, their review and analysis.
inline constexpr Page<InstructionArguments> InstructionScreen{"InstructionScreen"};
inline constexpr Page<> StartExamScreen{"StartExamScreen"};
inline constexpr Page<> QuestionsPage{"QuestionsPage"};
inline constexpr Page<ReviewArguments> ExamQuestionAnswerDesktop{"ExamQuestionAnswerDesktop"};
inline constexpr Page<ReviewArguments> ExamQuestionsAnswerMobile{"ExamQuestionsAnswerMobile"};
inline constexpr Page<AnalysisArguments> SingleTestAnalyze{"SingleTestAnalyze"};

// Courses and orders.
inline constexpr Page<> CoursesScreen{"CoursesScreen"};
inline constexpr Page<> OrderList{"OrderList"};
inline constexpr Page<CourseDetailsArguments> PopularCouresDetails{"PopularCouresDetails"};

// Drills.
inline constexpr Page<> SpeedMathTestScreen{"SpeedMathTestScreen"};
inline constexpr Page<> VocabularyTestScreen{"VocabularyTestScreen"};
inline constexpr Page<VocabularyScoreArguments> VocabularyScoreScreen{"VocabularyScoreScreen"};

// Lectures, the syllabus, study materials and documents.
inline constexpr Page<> MobilePastLectureScreen{"MobilePastLectureScreen"};
inline constexpr Page<TitleArguments> LectureSyllabusTopicList{"LectureSyllabusTopicList"};
inline constexpr Page<> ResourcesPage{"ResourcesPage"};
inline constexpr Page<> StudyMateralsPage{"StudyMateralsPage"};
inline constexpr Page<PdfArguments> PDFViewPage{"PDFViewPage"};
inline constexpr Page<LectureVideoArguments> LectureSyllabusTopicVideo{"LectureSyllabusTopicVideo"};

// Dialogs.
inline constexpr Dialog<SelectExamArguments> SelectExamDialog{"SelectExamDialog"};
inline constexpr Dialog<> AccessBlockedDialog{"AccessBlockedDialog"};
inline constexpr Dialog<UpdateArguments> NewUpdateDialog{"NewUpdateDialog"};
inline constexpr Dialog<> ProfileStepperPage{"ProfileStepperPage"};
inline constexpr Dialog<> AadhaarPopup{"AadhaarPopup"};
inline constexpr Dialog<OtpArguments> OtpPopup{"OtpPopup"};
inline constexpr Dialog<MessageArguments> IdentitySuccessDialog{"IdentitySuccessDialog"};
inline constexpr Dialog<> InstructionsDialog{"InstructionsDialog"};
inline constexpr Dialog<> QuestionPaperDialog{"QuestionPaperDialog"};
inline constexpr Dialog<> NetworkErrorDialog{"NetworkErrorDialog"};
inline constexpr Dialog<LectureVideoArguments> CustomAlertDialog{"CustomAlertDialog"};
inline constexpr Dialog<MessageArguments> AccessVideoDialog{"AccessVideoDialog"};

} // namespace Routes
