#pragma once

#include <QPixmap>
#include <QString>

// Images of the bundle's assets folder, named as the pages name them
// ("assets/images/logo5.png").
namespace AssetImage {

// The file behind an asset name: beside the running engine's assets, else
// under VANTREL_ASSETS_DIR (tests), else under the program's data folder.
QString path(const QString& asset);

// The image, or a null pixmap when the file is missing or unreadable.
QPixmap pixmap(const QString& asset);

} // namespace AssetImage
