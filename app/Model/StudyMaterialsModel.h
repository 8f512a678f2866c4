#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// The records of the reading material: study materials (read inside the app)
// and downloadable resources (handed to the system's handler).
namespace StudyMaterialsModel {

using json = nlohmann::ordered_json;

// One study material ("Notes").
struct Data
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> name;
    std::optional<int> batchId;
    std::optional<QString> materials; // the PDF's path under the media base address
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static Data fromJson(const Api::JsonView& object);
    json toJson() const;
};

// One downloadable resource ("Downloads").
struct ResourcesListModel
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> title;
    std::optional<QString> resources; // the file's path under the media base address
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static ResourcesListModel fromJson(const Api::JsonView& object);
    json toJson() const;
};

// The media base, "/" and path, joined as given: no check of the path.
QString mediaUrl(const QString& path);
// The address of a file on the media storage: mediaUrl of the path; none for
// an absent or empty path or one that climbs out of the media folder, so such
// an item is never opened.
std::optional<QString> mediaAddress(const std::optional<QString>& path);
// A relative path that stays inside the media folder, read after decoding:
// no "." or ".." segment, no empty segment, no backslash, no separator sent
// encoded, no scheme and no leading "/".
bool isSafeMediaPath(const QString& path);

} // namespace StudyMaterialsModel

namespace StudyMaterialsModel {

// The list filter of the reading pages: an empty filter keeps everything;
// otherwise text, in lower case, contains the filter in lower case. An item
// without text matches no non-empty filter.
bool matchesFilter(const std::optional<QString>& text, const QString& filter);

} // namespace StudyMaterialsModel
