#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

#include "Model/OrderListModel.h"
#include "Model/SectionTestModel.h"
#include "Routes.h"

// The arguments of the routes that take any. toArguments gives what Navigator
// carries, fromArguments what the page or dialog reads back; both come from
// one table of keys and members per route (RouteArguments.cpp), the one place
// the keys are spelled. A key that is missing reads as the default; an absent
// optional or an invalid QVariant is left out of the map.
namespace Routes {

// The code-entry pages: the code the service sent back and the address.
struct VerificationArguments
{
    QVariant otp; // a number or a text, as the service sent it
    QString email;
    QVariantMap toArguments() const;
    static VerificationArguments fromArguments(const QVariantMap& arguments);
};

// The new-password pages.
struct EmailArguments
{
    QString email;
    QVariantMap toArguments() const;
    static EmailArguments fromArguments(const QVariantMap& arguments);
};

// The mobile shell, opened on one of its tabs.
struct TabArguments
{
    int index = 0;
    QVariantMap toArguments() const;
    static TabArguments fromArguments(const QVariantMap& arguments);
};

// The instruction screen: the chosen row of a test list.
struct InstructionArguments
{
    SectionTestList test;
    QVariantMap toArguments() const;
    static InstructionArguments fromArguments(const QVariantMap& arguments);
};

// The single-test analysis: 1 right after a submit, 0 otherwise.
struct AnalysisArguments
{
    int fromSubmit = 0;
    QVariantMap toArguments() const;
    static AnalysisArguments fromArguments(const QVariantMap& arguments);
};

// An order's details.
struct CourseDetailsArguments
{
    std::optional<int> id;
    OrderListModel::MyOrdersCoursesModel order;
    QVariantMap toArguments() const;
    static CourseDetailsArguments fromArguments(const QVariantMap& arguments);
};

// The result of a drill.
struct VocabularyScoreArguments
{
    int correctAnswers = 0;
    int totalQuestions = 0;
    QString title;
    QVariantList answerList; // one map per answered question
    QVariantMap toArguments() const;
    static VocabularyScoreArguments fromArguments(const QVariantMap& arguments);
};

// A page headed by a title (a syllabus section's topics).
struct TitleArguments
{
    QString title;
    QVariantMap toArguments() const;
    static TitleArguments fromArguments(const QVariantMap& arguments);
};

// A PDF document and its title.
struct PdfArguments
{
    QString url;
    QString title;
    QVariantMap toArguments() const;
    static PdfArguments fromArguments(const QVariantMap& arguments);
};

// A lecture video: the desktop dialog and the mobile page take the same.
struct LectureVideoArguments
{
    int id = 0;
    QString url;
    QString title;
    QString topic;
    int tracking = 0; // 1: the watch is reported to the service
    QString type;
    QVariantMap toArguments() const;
    static LectureVideoArguments fromArguments(const QVariantMap& arguments);
};

// The solutions review. sections holds a QList<ExamAnalysisModel::Sections>
// as the section list's load gave it; both are left out when not given.
struct ReviewArguments
{
    QVariant sections;
    std::optional<int> testId;
    QVariantMap toArguments() const;
    static ReviewArguments fromArguments(const QVariantMap& arguments);
};

// The exam chooser; dismissible lets the student close it without a choice.
struct SelectExamArguments
{
    bool dismissible = false;
    QVariantMap toArguments() const;
    static SelectExamArguments fromArguments(const QVariantMap& arguments);
};

// The update notice, with the service's texts.
struct UpdateArguments
{
    QString textMsg;
    QString priority;
    QString appUrl;
    QVariantMap toArguments() const;
    static UpdateArguments fromArguments(const QVariantMap& arguments);
};

// The identity code entry: the reference of the code sent.
struct OtpArguments
{
    QString refId;
    QVariantMap toArguments() const;
    static OtpArguments fromArguments(const QVariantMap& arguments);
};

// A dialog that shows one message.
struct MessageArguments
{
    QString message;
    QVariantMap toArguments() const;
    static MessageArguments fromArguments(const QVariantMap& arguments);
};

} // namespace Routes
