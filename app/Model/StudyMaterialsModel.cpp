#include "StudyMaterialsModel.h"

#include <QUrl>

#include "Constant.h"
#include "RecordJson.h"

using namespace RecordJson;

namespace StudyMaterialsModel {

Data Data::fromJson(const json& object)
{
    requireObject(object, "study material");
    Data data;
    data.id = integer(object, "id");
    data.isDeleted = boolean(object, "is_deleted");
    data.name = text(object, "name");
    data.batchId = integer(object, "batch_id");
    data.materials = text(object, "materials");
    data.createdAt = text(object, "created_at");
    data.updatedAt = text(object, "updated_at");
    return data;
}

json Data::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["name"] = value(name);
    object["batch_id"] = value(batchId);
    object["materials"] = value(materials);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

ResourcesListModel ResourcesListModel::fromJson(const json& object)
{
    requireObject(object, "resource");
    ResourcesListModel resource;
    resource.id = integer(object, "id");
    resource.isDeleted = boolean(object, "is_deleted");
    resource.title = text(object, "title");
    resource.resources = text(object, "resources");
    resource.createdAt = text(object, "created_at");
    resource.updatedAt = text(object, "updated_at");
    return resource;
}

json ResourcesListModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["title"] = value(title);
    object["resources"] = value(resources);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

std::optional<QString> mediaAddress(const std::optional<QString>& path)
{
    if (!path || path->trimmed().isEmpty())
        return std::nullopt;
    const QString address = Constant::mediaBaseUrl + QLatin1Char('/') + *path;
    const QUrl url(address, QUrl::StrictMode);
    const QUrl base(Constant::mediaBaseUrl, QUrl::StrictMode);
    if (!url.isValid() || !base.isValid())
        return std::nullopt;
    // The same scheme and host as the media base, and no ".." segment that
    // would lead out of the media folder.
    if (url.scheme() != base.scheme() || url.host() != base.host() || url.port() != base.port())
        return std::nullopt;
    const QStringList segments = path->split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == QLatin1String("..") || decoded.contains(QLatin1Char('\\')))
            return std::nullopt;
    }
    if (path->contains(QLatin1String("://")) || path->startsWith(QLatin1Char('/')))
        return std::nullopt;
    return address;
}

} // namespace StudyMaterialsModel

namespace StudyMaterialsModel {

bool matchesFilter(const std::optional<QString>& text, const QString& filter)
{
    if (filter.isEmpty())
        return true;
    return text && text->toLower().contains(filter.toLower());
}

} // namespace StudyMaterialsModel
