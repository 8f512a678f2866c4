// HomeData: the home data, the notifications, the activity log and today's reading sheet.
#include "HomeData.h"

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "Model/RecordJson.h"
#include "Model/StudyMaterialsModel.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

using HomeScreenModel::HomeModel;
using HomeScreenModel::NotificationsModel;

HomeData::HomeData() = default;

HomeData::~HomeData() = default;

// Nothing is cleared up front: home() keeps giving the previous record while the request runs, and
// after a load that brings no usable reply. Only commit replaces it, as a whole.
QFuture<void> HomeData::loadHomeScreenDetails()
{
    const Api::Fields fields{
        {QStringLiteral("exam_category_id"), QString::number(Constant::examCategoryId)},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("device_type"), Constant::platformName},
        {QStringLiteral("device_ip"), Constant::deviceIp},
        {QStringLiteral("device_token"), Constant::deviceToken},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("device_name"), Constant::deviceName},
    };
    // With parseAside the parse step runs on a worker, so its lambda captures nothing and works on
    // the reply alone. Keep members of this object out of it; m_home is written in commit.
    return Api::load<HomeModel>(this, m_homeLoad,
                                {.path = QStringLiteral("/index-new"),
                                 .fields = fields,
                                 .parse = [](const Api::Reply& reply) { return HomeModel::fromJson(reply.json); },
                                 .commit = [this](HomeModel&& home) { m_home = std::move(home); },
                                 // Every list of the home record is built, read at sign-in: one of
                                 // thousands of rows is read on a worker, not while the window waits.
                                 .parseAside = true});
}

// Also the first step of loadNotificationsList, so listeners see an empty list before the new
// request is sent.
void HomeData::clearData()
{
    m_notifications.clear();
    notifyListeners();
}

// Asks for page 1 only, and commit replaces the whole list instead of appending to it.
QFuture<void> HomeData::loadNotificationsList()
{
    clearData();
    // Each load supersedes the ones before it, so overlapping replies never
    // add their entries twice.
    using List = std::vector<NotificationsModel>;
    return Api::load<List>(this, m_notificationsLoad,
                           {.path = QStringLiteral("/notifications"),
                            .fields = {{QStringLiteral("page"), QStringLiteral("1")}},
                            .parse =
                                [](const Api::Reply& reply) {
                                    // The reply itself must be the array. Without this check an
                                    // object would go on to the loop as if it were a list; the
                                    // throw ends the parse before commit has anything to store.
                                    if (!reply.json.is_array())
                                        throw RecordJson::RecordError("the notification list is not a list");
                                    List list;
                                    list.reserve(reply.json.size());
                                    // The list is built aside and moved in as a whole. If one
                                    // element makes fromJson throw, none of the entries reaches
                                    // m_notifications.
                                    for (const auto& element : reply.json)
                                        list.push_back(NotificationsModel::fromJson(element));
                                    return list;
                                },
                            .commit = [this](List&& list) { m_notifications = std::move(list); }});
}

// The id comes as a QVariant so that numbers and texts both fit: 42 and "42" are sent as the same
// text. The reply is only logged, so a caller learns nothing from it about whether the service
// accepted the entry.
QFuture<void> HomeData::recordActivityDetails(const QVariant& resourceId, const QString& type)
{
    const Api::Fields fields{
        {QStringLiteral("type"), type},
        {QStringLiteral("resource_id"), resourceId.toString()},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
    };
    return Api::send(
        this,
        {.path = QStringLiteral("/record-activity"),
         .fields = fields,
         .onReply = [](const Api::Reply& reply) { Api::logReply(QStringLiteral("MyUpdateData: "), reply.json); },
         .finally = [this] { notifyListeners(); }});
}

QFuture<void> HomeData::loadTodayRcData()
{
    // The previous sheet goes before the request starts, so a failed load leaves rcFile() empty
    // and not pointing at an older sheet.
    m_rcTitle.clear();
    m_rcFile.clear();
    m_rcLoading = true;
    notifyListeners();
    // This request has no Api::Load, so a counter marks the latest one. Two quick taps get, say, 1
    // and 2; the reply to the first then finds m_rcGeneration at 2 and changes nothing.
    const quint64 generation = ++m_rcGeneration;
    // What the tap came to: the sheet, no sheet today, or no usable reply.
    enum class Outcome { Failed, NoSheet, Opened };
    // Shared because onReply writes it and finally reads it, both after this function has
    // returned. It starts as Failed, so each early return in onReply, and a request without a
    // reply, counts as a failure.
    auto outcome = std::make_shared<Outcome>(Outcome::Failed);
    return Api::send(
        this,
        {.path = QStringLiteral("/todays_rc"),
         .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
         .onReply =
             [this, generation, outcome](const Api::Reply& reply) {
                 Api::logReply(QStringLiteral("requestBodyData: "), reply.json);
                 if (generation != m_rcGeneration || !reply.json.is_array())
                     return;
                 // An empty array is a proper answer meaning no sheet today, and gets other words
                 // than a failure. The check also has to come before front(), which needs at least
                 // one element.
                 if (reply.json.empty()) {
                     *outcome = Outcome::NoSheet;
                     return;
                 }
                 const Api::JsonView first = reply.json.front();
                 if (!first.is_object())
                     return;
                 const Api::JsonView resources = first["resources"];
                 // A sheet without a file would open an empty viewer.
                 if (!resources.is_string() || resources.get<std::string_view>().empty())
                     return;
                 // Unlike the file, the title may be missing: the sheet still opens, with an empty
                 // title.
                 const Api::JsonView title = first["title"];
                 m_rcFile = resources.get<QString>();
                 m_rcTitle = title.is_string() ? title.get<QString>() : QString();
                 *outcome = Outcome::Opened;
                 // Listeners get the file and title here while m_rcLoading is still true; finally
                 // lowers it.
                 notifyListeners();
                 // The returned future is dropped, so opening the sheet does not wait for the log
                 // entry. An id of 17 is passed on as "17", a missing one as empty text.
                 recordActivityDetails(HomeReplies::text(first, "id"), QStringLiteral("Daily RC"));
                 // The desktop page is opened by its key alone, so m_rcFile and m_rcTitle must be
                 // set before this point. The other platforms get the address and title as route
                 // arguments.
                 if (Constant::isDesktop()) {
                     openTodayRcScreen();
                 } else {
                     Navigator::openPage(Routes::PDFViewPage,
                                         Routes::PdfArguments{StudyMaterialsModel::mediaUrl(m_rcFile), m_rcTitle});
                 }
             },
         .finally =
             [this, generation, outcome] {
                 // A superseded load must not lower the flag: if the first of two taps ends while
                 // the second is running, m_rcLoading stays true. It shows no message either, and
                 // the same holds for a load overtaken by reset().
                 const bool current = generation == m_rcGeneration;
                 if (current)
                     m_rcLoading = false;
                 notifyListeners();
                 if (!current)
                     return;
                 // The tap ends in the sheet or in words.
                 if (*outcome == Outcome::NoSheet)
                     Messenger::show(QStringLiteral("There is no reading sheet for today."));
                 else if (*outcome == Outcome::Failed)
                     Messenger::show(
                         QStringLiteral("Today's reading sheet could not be loaded. Please try again."));
             }});
}

void HomeData::openTodayRcScreen()
{
    // Calling an empty std::function throws, so the link is tested first.
    if (m_links.showScreen)
        m_links.showScreen(QStringLiteral("TodayRcDataPage"));
}

void HomeData::reset()
{
    // Cancelling covers the two loads that have an Api::Load. The sheet request is disowned by
    // raising its generation, after which neither its reply nor its end touches the cleared
    // members. The links stay, as they belong to the app and not to the student.
    m_homeLoad.cancel();
    m_notificationsLoad.cancel();
    ++m_rcGeneration;
    m_home = HomeModel();
    m_notifications.clear();
    m_rcFile.clear();
    m_rcTitle.clear();
    m_rcLoading = false;
}
