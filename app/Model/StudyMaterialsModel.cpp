/*
 * Maps study materials and downloadable resources to and from JSON, builds the addresses of their
 * files and filters their lists by text. A path from a record becomes an address through
 * mediaAddress, which joins it to the media base, compares the result with that base and then asks
 * isSafeMediaPath about the path itself. mediaUrl alone only joins, so code that opens a file
 * needs mediaAddress.
 */
#include "StudyMaterialsModel.h"

#include <QUrl>

#include "Constant.h"
#include "RecordFields.h"
#include "ServiceText.h"

using namespace RecordJson;

namespace StudyMaterialsModel {

namespace {

constexpr int kNameChars = 2000;

constexpr auto kDataFields = std::tuple{
    field("id", &Data::id),
    field("is_deleted", &Data::isDeleted),
    field("name", &Data::name),
    field("batch_id", &Data::batchId),
    field("materials", &Data::materials),
    field("created_at", &Data::createdAt),
    field("updated_at", &Data::updatedAt),
};

constexpr auto kResourcesListModelFields = std::tuple{
    field("id", &ResourcesListModel::id),
    field("is_deleted", &ResourcesListModel::isDeleted),
    field("title", &ResourcesListModel::title),
    field("resources", &ResourcesListModel::resources),
    field("created_at", &ResourcesListModel::createdAt),
    field("updated_at", &ResourcesListModel::updatedAt),
};

} // namespace

Data Data::fromJson(const Api::JsonView& object)
{
    Data data = readFields<Data>(object, "study material", kDataFields);
    // The cards show a few lines of a title: a megabyte of it is not kept.
    if (data.name)
        data.name = ServiceText::clamp(*data.name, kNameChars);
    return data;
}

json Data::toJson() const
{
    return writeFields(*this, kDataFields);
}

ResourcesListModel ResourcesListModel::fromJson(const Api::JsonView& object)
{
    return readFields<ResourcesListModel>(object, "resource", kResourcesListModelFields);
}

json ResourcesListModel::toJson() const
{
    return writeFields(*this, kResourcesListModelFields);
}

bool isSafeMediaPath(const QString& path)
{
    // Decoded until nothing changes, so "%252e%252e" is read as ".." too; a
    // separator that was sent encoded, at any depth, is refused.
    QString decoded = path;
    // Each round undoes one layer: "%252e%252e" becomes "%2e%2e", then "..", and the third round
    // finds no change and stops. The limit of 8 bounds the work on deeply nested input.
    for (int depth = 0; depth < 8; ++depth) {
        // Has to run before each decoding, since afterwards an encoded separator looks like a
        // plain one: "a%252Fb" passes the first round, becomes "a%2Fb" and is refused in the
        // second.
        if (decoded.contains(QLatin1String("%2f"), Qt::CaseInsensitive) ||
            decoded.contains(QLatin1String("%5c"), Qt::CaseInsensitive))
            return false;
        const QString next = QUrl::fromPercentEncoding(decoded.toUtf8());
        if (next == decoded)
            break;
        decoded = next;
    }
    // Refuses a path that would still change after the last round; a percent sign that decodes to
    // itself, as in "50%", is accepted.
    if (decoded.contains(QLatin1Char('%')) && QUrl::fromPercentEncoding(decoded.toUtf8()) != decoded)
        return false;
    if (decoded.contains(QLatin1Char('\\')) || decoded.contains(QLatin1String("://")) ||
        decoded.startsWith(QLatin1Char('/')))
        return false;
    // split keeps empty parts, so "a//b", "a/" and an empty path are all refused.
    for (const QString& segment : decoded.split(QLatin1Char('/'))) {
        const QString trimmed = segment.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
            return false;
        // Looks at the untrimmed segment, because trimming would hide a line break or tab at its
        // ends.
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
    // StrictMode reports a malformed address as invalid instead of repairing it.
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
    // The path goes out as it was given; the decoded form serves only for the check.
    return address;
}

} // namespace StudyMaterialsModel

namespace StudyMaterialsModel {

bool matchesFilter(const std::optional<QString>& text, const QString& filter)
{
    if (filter.isEmpty())
        return true;
    // Lower-casing both sides makes "ALG" match "Linear Algebra".
    return text && text->toLower().contains(filter.toLower());
}

} // namespace StudyMaterialsModel
