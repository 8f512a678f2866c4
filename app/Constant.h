#pragma once

#include <QDateTime>
#include <QFuture>
#include <QMap>
#include <QString>

#include <optional>

// Process-wide session values and settings. Plain statics: every reader runs on
// the UI thread, after the entry, the splash or a sign-in has written them.
class Constant final
{
public:
    // Settings: supplied by the installation, never changed by the app.
    static QString baseUrl;
    static QString baseUrl2; // the activity log, past lectures and counselling; defaults to baseUrl
    static QString mediaBaseUrl;
    static QString deviceIp;
    static QString deviceName;
    // The service's contact data and links, by key ("website", "faq", "privacy",
    // "support_email", "phone", "phone_link", "chat", "address", "facebook",
    // "instagram", "youtube", "telegram", "linkedin", "twitter").
    static QMap<QString, QString> links;
    // Whether meeting links of the service may be plain http (a setting; off:
    // https only).
    static bool allowHttpMeetingLinks;

    // Session values.
    static std::optional<int> studentId;
    static QString apiToken;
    static QString userEmail;
    static QString firstName;
    static QString lastName;
    static QString mobile;
    static QString examName;
    static std::optional<int> examId;
    static int examCategoryId;
    static QString platformName;
    static QString deviceId;
    static QString deviceToken;
    static QString appVersion;
    static QString buildNumber;
    static double screenWidth;
    static bool startupChecksPending;

    // Feature values.
    static int testTypeCode;
    static QString currentTestTitle;
    static bool dateAccessible;
    static int myPrepType;
    static int courseListMode;

    // The desktop form: a desktop platform name, or a window wider than 1000.
    static bool isDesktop();

    // "student_id" and the other ids go out as decimal text; none as "0".
    static QString idText(const std::optional<int>& id);

    // Display helpers for cards and tables. The widget helpers (initials
    // avatar, exam chooser) live with the screens: ProfileContainer and
    // SelectExamDialog.
    static QString convertMinutesToHours(int minutes); // 45min, 1hr 30min
    static QString convertSecondsToTime(int seconds);  // 01:15, 01:02:05
    static QString addOrdinalSuffix(const QString& number);
    static std::optional<QString> formatToDoubleString(const QString& number);
    // Leaderboards open 72 hours after local midnight of date ("yyyy-MM-dd").
    static bool isDateAccessible(const QString& date);
    static bool isDateAccessible(const QString& date, const QDateTime& now);
    // Opens link in its external handler; failures only reach the debug output.
    static QFuture<void> launchUrlData(const QString& url);
    // Whether launchUrlData may hand url to the system.
    static bool isLaunchable(const QString& url);
    // Whether a live lecture's or a counselling session's meeting link may be
    // opened: https with a host, or http where allowHttpMeetingLinks is set.
    static bool isMeetingLink(const QString& url);
    // 16 URL-safe characters identifying one identity verification request.
    static QString generateStudentVerificationCode(const QString& studentId, const QString& firstName);
};
