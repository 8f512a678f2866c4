/*
 * Turns an asset name into a file under the data folder and loads its image, keeping it in Qt's
 * pixmap cache.
 */
#include "AssetImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>

#include "engine_app.h"

namespace AssetImage {

namespace {

// The folder that holds "assets/": the parent of the assets folder.
QString dataFolder()
{
    QString assets = engine::assetsPath();
    if (assets.isEmpty())
        assets = qEnvironmentVariable("VANTREL_ASSETS_DIR");
    if (assets.isEmpty())
        return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    return QFileInfo(assets).absolutePath();
}

} // namespace

QString path(const QString& asset)
{
    return QDir(dataFolder()).filePath(asset);
}

QPixmap pixmap(const QString& asset)
{
    QPixmap image;
    if (QPixmapCache::find(asset, &image))
        return image;
    // Only a loaded image is cached: a missing file is tried again on each call, and the result
    // stays null.
    if (image.load(path(asset)))
        QPixmapCache::insert(asset, image);
    return image;
}

} // namespace AssetImage
