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

bool isSafeMediaPath(const QString& path)
{
    // Decoded until nothing changes, so "%252e%252e" is read as ".." too; a
    // separator that was sent encoded, at any depth, is refused.
    QString decoded = path;
    for (int depth = 0; depth < 8; ++depth) {
        if (decoded.contains(QLatin1String("%2f"), Qt::CaseInsensitive) ||
            decoded.contains(QLatin1String("%5c"), Qt::CaseInsensitive))
            return false;
        const QString next = QUrl::fromPercentEncoding(decoded.toUtf8());
        if (next == decoded)
            break;
        decoded = next;
    }
    if (decoded.contains(QLatin1Char('%')) && QUrl::fromPercentEncoding(decoded.toUtf8()) != decoded)
        return false;
    if (decoded.contains(QLatin1Char('\\')) || decoded.contains(QLatin1String("://")) ||
        decoded.startsWith(QLatin1Char('/')))
        return false;
    for (const QString& segment : decoded.split(QLatin1Char('/'))) {
        const QString trimmed = segment.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
            return false;
        for (const QChar c : segment) {
            if (c.category() == QChar::Other_Control)
                return false;
        }
    }
    return true;
}

QString mediaUrl(const QString& path)
{
    return Constant::mediaBaseUrl + QLatin1Char('/') + path;
}

std::optional<QString> mediaAddress(const std::optional<QString>& path)
{
    if (!path || path->trimmed().isEmpty())
        return std::nullopt;
    const QString address = mediaUrl(*path);
    const QUrl url(address, QUrl::StrictMode);
    const QUrl base(Constant::mediaBaseUrl, QUrl::StrictMode);
    if (!url.isValid() || !base.isValid())
        return std::nullopt;
    // The same scheme and host as the media base, and no ".." segment that
    // would lead out of the media folder.
    if (url.scheme() != base.scheme() || url.host() != base.host() || url.port() != base.port())
        return std::nullopt;
    if (!isSafeMediaPath(*path))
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
