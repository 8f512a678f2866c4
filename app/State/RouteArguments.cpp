#include "RouteArguments.h"

#include <nlohmann/json.hpp>

#include "RecordJson.h"
#include "RequestLog.h"

namespace Routes {

namespace {

QString textOf(const QVariantMap& arguments, const char* key)
{
    return arguments.value(QString::fromLatin1(key)).toString();
}

int numberOf(const QVariantMap& arguments, const char* key)
{
    return arguments.value(QString::fromLatin1(key)).toInt();
}

} // namespace

QVariantMap VerificationArguments::toArguments() const
{
    return {{QStringLiteral("otp"), otp}, {QStringLiteral("email"), email}};
}

VerificationArguments VerificationArguments::fromArguments(const QVariantMap& arguments)
{
    return {arguments.value(QStringLiteral("otp")), textOf(arguments, "email")};
}

QVariantMap EmailArguments::toArguments() const
{
    return {{QStringLiteral("email"), email}};
}

EmailArguments EmailArguments::fromArguments(const QVariantMap& arguments)
{
    return {textOf(arguments, "email")};
}

QVariantMap TabArguments::toArguments() const
{
    return {{QStringLiteral("index"), index}};
}

TabArguments TabArguments::fromArguments(const QVariantMap& arguments)
{
    return {numberOf(arguments, "index")};
}

QVariantMap InstructionArguments::toArguments() const
{
    return {{QStringLiteral("test"), QVariant::fromValue(test)}};
}

InstructionArguments InstructionArguments::fromArguments(const QVariantMap& arguments)
{
    const QVariant value = arguments.value(QStringLiteral("test"));
    if (value.metaType() == QMetaType::fromType<SectionTestList>())
        return {value.value<SectionTestList>()};
    // The row as JSON text, as an older opener passed it.
    InstructionArguments read;
    const QByteArray text =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    const auto json =
        nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        try {
            read.test = SectionTestList::fromJson(json);
        } catch (const RecordJson::RecordError& error) {
            Api::debugLine(QStringLiteral("InstructionScreen: "), QString::fromUtf8(error.what()));
        }
    }
    return read;
}

QVariantMap AnalysisArguments::toArguments() const
{
    return {{QStringLiteral("fromSubmit"), fromSubmit}};
}

AnalysisArguments AnalysisArguments::fromArguments(const QVariantMap& arguments)
{
    return {numberOf(arguments, "fromSubmit")};
}

QVariantMap CourseDetailsArguments::toArguments() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("order"), QVariant::fromValue(order)}};
}

CourseDetailsArguments CourseDetailsArguments::fromArguments(const QVariantMap& arguments)
{
    const QVariant id = arguments.value(QStringLiteral("id"));
    return {id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt,
            arguments.value(QStringLiteral("order")).value<OrderListModel::MyOrdersCoursesModel>()};
}

QVariantMap VocabularyScoreArguments::toArguments() const
{
    return {{QStringLiteral("correctAnswers"), correctAnswers},
            {QStringLiteral("totalQuestions"), totalQuestions},
            {QStringLiteral("title"), title},
            {QStringLiteral("answerList"), answerList}};
}

VocabularyScoreArguments VocabularyScoreArguments::fromArguments(const QVariantMap& arguments)
{
    return {numberOf(arguments, "correctAnswers"), numberOf(arguments, "totalQuestions"),
            textOf(arguments, "title"), arguments.value(QStringLiteral("answerList")).toList()};
}

QVariantMap TitleArguments::toArguments() const
{
    return {{QStringLiteral("title"), title}};
}

TitleArguments TitleArguments::fromArguments(const QVariantMap& arguments)
{
    return {textOf(arguments, "title")};
}

QVariantMap PdfArguments::toArguments() const
{
    return {{QStringLiteral("url"), url}, {QStringLiteral("title"), title}};
}

PdfArguments PdfArguments::fromArguments(const QVariantMap& arguments)
{
    return {textOf(arguments, "url"), textOf(arguments, "title")};
}

QVariantMap LectureVideoArguments::toArguments() const
{
    return {
        {QStringLiteral("id"), id},       {QStringLiteral("url"), url},           {QStringLiteral("title"), title},
        {QStringLiteral("topic"), topic}, {QStringLiteral("tracking"), tracking}, {QStringLiteral("type"), type}};
}

LectureVideoArguments LectureVideoArguments::fromArguments(const QVariantMap& arguments)
{
    // "lectureId" is the id's older name.
    const QVariant id = arguments.contains(QStringLiteral("id")) ? arguments.value(QStringLiteral("id"))
                                                                 : arguments.value(QStringLiteral("lectureId"));
    return {id.toInt(),
            textOf(arguments, "url"),
            textOf(arguments, "title"),
            textOf(arguments, "topic"),
            numberOf(arguments, "tracking"),
            textOf(arguments, "type")};
}

QVariantMap ReviewArguments::toArguments() const
{
    QVariantMap arguments;
    if (sections.isValid())
        arguments.insert(QStringLiteral("sections"), sections);
    if (testId)
        arguments.insert(QStringLiteral("testId"), *testId);
    return arguments;
}

ReviewArguments ReviewArguments::fromArguments(const QVariantMap& arguments)
{
    const QVariant testId = arguments.value(QStringLiteral("testId"));
    return {arguments.value(QStringLiteral("sections")),
            testId.isValid() ? std::optional<int>(testId.toInt()) : std::nullopt};
}

QVariantMap SelectExamArguments::toArguments() const
{
    return {{QStringLiteral("dismissible"), dismissible}};
}

SelectExamArguments SelectExamArguments::fromArguments(const QVariantMap& arguments)
{
    return {arguments.value(QStringLiteral("dismissible"), false).toBool()};
}

QVariantMap UpdateArguments::toArguments() const
{
    return {{QStringLiteral("text_msg"), textMsg},
            {QStringLiteral("priority"), priority},
            {QStringLiteral("app_url"), appUrl}};
}

UpdateArguments UpdateArguments::fromArguments(const QVariantMap& arguments)
{
    return {textOf(arguments, "text_msg"), textOf(arguments, "priority"), textOf(arguments, "app_url")};
}

QVariantMap OtpArguments::toArguments() const
{
    return {{QStringLiteral("ref_id"), refId}};
}

OtpArguments OtpArguments::fromArguments(const QVariantMap& arguments)
{
    return {textOf(arguments, "ref_id")};
}

QVariantMap MessageArguments::toArguments() const
{
    return {{QStringLiteral("message"), message}};
}

MessageArguments MessageArguments::fromArguments(const QVariantMap& arguments)
{
    return {textOf(arguments, "message")};
}

} // namespace Routes
