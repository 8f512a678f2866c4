#include "RouteArguments.h"

#include <nlohmann/json.hpp>
#include <tuple>
#include <type_traits>

#include "Api/RequestLog.h"
#include "Model/RecordJson.h"

namespace Routes {

namespace {

// One argument of a route: its key in the map and the member it fills. The
// kind of the value follows from the member's type:
//   QString, int, bool, QVariantList  converted with QVariant's toString()…
//   QVariant                          kept as given; left out when invalid
//   std::optional<int>                left out when absent; absent when the key is
//   any other type                    carried in the QVariant as itself
// olderKey is read when the key is missing (a name an older opener used);
// read, when given, reads the value instead of the conversion above.
template <class Arguments, class T> struct Argument
{
    const char* key;
    T Arguments::*member;
    const char* olderKey = nullptr;
    T (*read)(const QVariant&) = nullptr;
};

template <class Arguments, class T>
constexpr Argument<Arguments, T> argument(const char* key, T Arguments::*member, const char* olderKey = nullptr)
{
    return {key, member, olderKey};
}

template <class Arguments, class T>
constexpr Argument<Arguments, T> argument(const char* key, T Arguments::*member, T (*read)(const QVariant&))
{
    return {key, member, nullptr, read};
}

template <class T> T fromVariant(const QVariant& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value.toString();
    else if constexpr (std::is_same_v<T, int>)
        return value.toInt();
    else if constexpr (std::is_same_v<T, bool>)
        return value.toBool();
    else if constexpr (std::is_same_v<T, QVariantList>)
        return value.toList();
    else if constexpr (std::is_same_v<T, QVariant>)
        return value;
    else if constexpr (std::is_same_v<T, std::optional<int>>)
        return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
    else
        return value.template value<T>();
}

// The value as the map carries it; invalid when the argument is left out.
template <class T> QVariant toVariant(const T& value)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return value;
    else if constexpr (std::is_same_v<T, std::optional<int>>)
        return value ? QVariant(*value) : QVariant();
    else
        return QVariant::fromValue(value);
}

template <class Arguments, class... Members>
QVariantMap writeArguments(const Arguments& arguments, const std::tuple<Argument<Arguments, Members>...>& fields)
{
    QVariantMap map;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const QVariant value = toVariant(arguments.*field.member);
                    if (value.isValid())
                        map.insert(QString::fromLatin1(field.key), value);
                }(),
                ...);
        },
        fields);
    return map;
}

template <class Arguments, class... Members>
Arguments readArguments(const QVariantMap& map, const std::tuple<Argument<Arguments, Members>...>& fields)
{
    Arguments arguments;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using T = std::remove_cvref_t<decltype(arguments.*field.member)>;
                    const QString key = QString::fromLatin1(field.key);
                    const QVariant value = field.olderKey && !map.contains(key)
                                               ? map.value(QString::fromLatin1(field.olderKey))
                                               : map.value(key);
                    arguments.*field.member = field.read ? field.read(value) : fromVariant<T>(value);
                }(),
                ...);
        },
        fields);
    return arguments;
}

// The chosen row, or the row as JSON text, as an older opener passed it.
SectionTestList testRow(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<SectionTestList>())
        return value.value<SectionTestList>();
    const QByteArray text =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    const auto json =
        nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        try {
            return SectionTestList::fromJson(json);
        } catch (const RecordJson::RecordError& error) {
            Api::debugLine(QStringLiteral("InstructionScreen: "), QString::fromUtf8(error.what()));
        }
    }
    return {};
}

// The table of each route's arguments: the one place their keys are spelled.
constexpr auto kVerification =
    std::tuple{argument("otp", &VerificationArguments::otp), argument("email", &VerificationArguments::email)};
constexpr auto kEmail = std::tuple{argument("email", &EmailArguments::email)};
constexpr auto kTab = std::tuple{argument("index", &TabArguments::index)};
constexpr auto kInstruction = std::tuple{argument("test", &InstructionArguments::test, &testRow)};
constexpr auto kAnalysis = std::tuple{argument("fromSubmit", &AnalysisArguments::fromSubmit)};
constexpr auto kCourseDetails =
    std::tuple{argument("id", &CourseDetailsArguments::id), argument("order", &CourseDetailsArguments::order)};
constexpr auto kVocabularyScore = std::tuple{argument("correctAnswers", &VocabularyScoreArguments::correctAnswers),
                                             argument("totalQuestions", &VocabularyScoreArguments::totalQuestions),
                                             argument("title", &VocabularyScoreArguments::title),
                                             argument("answerList", &VocabularyScoreArguments::answerList)};
constexpr auto kTitle = std::tuple{argument("title", &TitleArguments::title)};
constexpr auto kPdf = std::tuple{argument("url", &PdfArguments::url), argument("title", &PdfArguments::title)};
constexpr auto kLectureVideo = std::tuple{
    argument("id", &LectureVideoArguments::id, "lectureId"), argument("url", &LectureVideoArguments::url),
    argument("title", &LectureVideoArguments::title),        argument("topic", &LectureVideoArguments::topic),
    argument("tracking", &LectureVideoArguments::tracking),  argument("type", &LectureVideoArguments::type)};
constexpr auto kReview =
    std::tuple{argument("sections", &ReviewArguments::sections), argument("testId", &ReviewArguments::testId)};
constexpr auto kSelectExam = std::tuple{argument("dismissible", &SelectExamArguments::dismissible)};
constexpr auto kUpdate =
    std::tuple{argument("text_msg", &UpdateArguments::textMsg), argument("priority", &UpdateArguments::priority),
               argument("app_url", &UpdateArguments::appUrl)};
constexpr auto kOtp = std::tuple{argument("ref_id", &OtpArguments::refId)};
constexpr auto kMessage = std::tuple{argument("message", &MessageArguments::message)};

} // namespace

QVariantMap VerificationArguments::toArguments() const
{
    return writeArguments(*this, kVerification);
}

VerificationArguments VerificationArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<VerificationArguments>(arguments, kVerification);
}

QVariantMap EmailArguments::toArguments() const
{
    return writeArguments(*this, kEmail);
}

EmailArguments EmailArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<EmailArguments>(arguments, kEmail);
}

QVariantMap TabArguments::toArguments() const
{
    return writeArguments(*this, kTab);
}

TabArguments TabArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<TabArguments>(arguments, kTab);
}

QVariantMap InstructionArguments::toArguments() const
{
    return writeArguments(*this, kInstruction);
}

InstructionArguments InstructionArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<InstructionArguments>(arguments, kInstruction);
}

QVariantMap AnalysisArguments::toArguments() const
{
    return writeArguments(*this, kAnalysis);
}

AnalysisArguments AnalysisArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<AnalysisArguments>(arguments, kAnalysis);
}

QVariantMap CourseDetailsArguments::toArguments() const
{
    return writeArguments(*this, kCourseDetails);
}

CourseDetailsArguments CourseDetailsArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<CourseDetailsArguments>(arguments, kCourseDetails);
}

QVariantMap VocabularyScoreArguments::toArguments() const
{
    return writeArguments(*this, kVocabularyScore);
}

VocabularyScoreArguments VocabularyScoreArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<VocabularyScoreArguments>(arguments, kVocabularyScore);
}

QVariantMap TitleArguments::toArguments() const
{
    return writeArguments(*this, kTitle);
}

TitleArguments TitleArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<TitleArguments>(arguments, kTitle);
}

QVariantMap PdfArguments::toArguments() const
{
    return writeArguments(*this, kPdf);
}

PdfArguments PdfArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<PdfArguments>(arguments, kPdf);
}

QVariantMap LectureVideoArguments::toArguments() const
{
    return writeArguments(*this, kLectureVideo);
}

LectureVideoArguments LectureVideoArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<LectureVideoArguments>(arguments, kLectureVideo);
}

QVariantMap ReviewArguments::toArguments() const
{
    return writeArguments(*this, kReview);
}

ReviewArguments ReviewArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<ReviewArguments>(arguments, kReview);
}

QVariantMap SelectExamArguments::toArguments() const
{
    return writeArguments(*this, kSelectExam);
}

SelectExamArguments SelectExamArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<SelectExamArguments>(arguments, kSelectExam);
}

QVariantMap UpdateArguments::toArguments() const
{
    return writeArguments(*this, kUpdate);
}

UpdateArguments UpdateArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<UpdateArguments>(arguments, kUpdate);
}

QVariantMap OtpArguments::toArguments() const
{
    return writeArguments(*this, kOtp);
}

OtpArguments OtpArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<OtpArguments>(arguments, kOtp);
}

QVariantMap MessageArguments::toArguments() const
{
    return writeArguments(*this, kMessage);
}

MessageArguments MessageArguments::fromArguments(const QVariantMap& arguments)
{
    return readArguments<MessageArguments>(arguments, kMessage);
}

} // namespace Routes
