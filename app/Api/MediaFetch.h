#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

class QObject;

namespace Api {

// A file of the media storage, read whole into memory.
struct MediaFile
{
    bool ok = false;
    QByteArray data;
    QString error; // why not, for the student and the debug output
};

// Fetches url (http or https only, at most 64 MiB, within the request
// time-out). Resolves on context's thread; never fails or throws.
QFuture<MediaFile> fetchMedia(QObject* context, const QString& url);

} // namespace Api
