#include "ResourcesController.h"

#include "Api/RequestLog.h"
#include "Constant.h"
#include "LinkLauncher.h"
#include "Model/RecordJson.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"

using StudyMaterialsModel::ResourcesListModel;

ResourcesController::ResourcesController() = default;

ResourcesController::~ResourcesController() = default;

QFuture<void> ResourcesController::loadResources()
{
    m_resources.clear();
    notifyListeners();
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("category_id"), QString::number(Constant::examCategoryId)},
    };
    using List = QList<ResourcesListModel>;
    // The reply is the list itself.
    return Api::load<List>(this, m_load,
                           {.path = QStringLiteral("/resources"),
                            .fields = fields,
                            .parse =
                                [](const Api::Reply& reply) {
                                    return RecordJson::elements<ResourcesListModel>(reply.json, "/resources");
                                },
                            .commit = [this](List&& list) { m_resources = std::move(list); }});
}

bool ResourcesController::launchURL(const QString& url)
{
    Api::debugLine(QStringLiteral("url: "), url);
    // Only files of the media storage: the same scheme and host as its base
    // address, nothing above its folder.
    const QString base = StudyMaterialsModel::mediaUrl(QString());
    const auto address =
        url.startsWith(base) ? StudyMaterialsModel::mediaAddress(url.mid(base.size())) : std::optional<QString>();
    if (!address || !LinkLauncher::launch(*address)) {
        Api::debugLine(QStringLiteral("Could not launch "), url);
        return false;
    }
    Messenger::show(QStringLiteral("Downloading"));
    return true;
}

bool ResourcesController::openResource(const ResourcesListModel& resource)
{
    // The activity is recorded even when the file then cannot be opened.
    if (m_links.recordActivity)
        m_links.recordActivity(resource.id ? QVariant(*resource.id) : QVariant(), QStringLiteral("downloads"));
    const auto address = StudyMaterialsModel::mediaAddress(resource.resources);
    if (!address) {
        Api::debugLine(QStringLiteral("Could not launch "), QStringLiteral("a resource without a file"));
        return false;
    }
    return launchURL(*address);
}

void ResourcesController::resetStudentData()
{
    m_load.cancel();
    m_resources.clear();
    notifyListeners();
}
