#include "PreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using nlohmann::ordered_json;

namespace {

// The folder that holds the preferences is readable by the user alone. One
// that already exists with a wider mode is narrowed, but only when it is the
// user's own and not a shared folder (sticky, like /tmp) or the home folder.
void keepFolderPrivate(const QString& folder)
{
#ifdef Q_OS_UNIX
    struct stat info;
    const QByteArray path = QFile::encodeName(folder);
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if ((info.st_mode & 077) == 0 || info.st_uid != ::geteuid() || (info.st_mode & S_ISVTX))
        return;
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(QDir::homePath()).canonicalFilePath())
        return;
    ::chmod(path.constData(), info.st_mode & 0700);
#else
    Q_UNUSED(folder)
#endif
}

} // namespace

PreferencesStore::PreferencesStore(QString filePath) : m_filePath(std::move(filePath))
{
    keepFolderPrivate(QFileInfo(m_filePath).absolutePath());
    load();
}

PreferencesStore::~PreferencesStore() = default;

PreferencesStore& PreferencesStore::instance()
{
    static PreferencesStore store(defaultFilePath());
    return store;
}

QString PreferencesStore::defaultFilePath()
{
    QString folder = qEnvironmentVariable("VANTREL_DATA_DIR");
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vantrel");
    return folder + QStringLiteral("/preferences.json");
}

bool PreferencesStore::contains(const QString& key) const
{
    return find(key) != nullptr;
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const
{
    const ordered_json* value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const
{
    const ordered_json* value = find(key);
    if (!value || !value->is_number_integer())
        return std::nullopt;
    return value->get<qint64>();
}

std::optional<QString> PreferencesStore::getString(const QString& key) const
{
    const ordered_json* value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

bool PreferencesStore::setBool(const QString& key, bool value)
{
    return set(key, value);
}

bool PreferencesStore::setInt(const QString& key, qint64 value)
{
    return set(key, value);
}

bool PreferencesStore::setString(const QString& key, const QString& value)
{
    return set(key, value.toStdString());
}

bool PreferencesStore::remove(const QString& key)
{
    if (m_values.erase(key.toStdString()) == 0)
        return true;
    return save();
}

bool PreferencesStore::clear()
{
    m_values = ordered_json::object();
    return save();
}

const ordered_json* PreferencesStore::find(const QString& key) const
{
    const auto it = m_values.find(key.toStdString());
    return it == m_values.end() ? nullptr : &*it;
}

bool PreferencesStore::set(const QString& key, ordered_json value)
{
    m_values[key.toStdString()] = std::move(value);
    return save();
}

void PreferencesStore::load()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    ordered_json parsed = ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object())
        m_values = std::move(parsed);
}

bool PreferencesStore::save() const
{
    const QFileInfo info(m_filePath);
    if (!info.absoluteDir().exists()) {
        QDir().mkpath(info.absolutePath());
        QFile::setPermissions(info.absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
        keepFolderPrivate(info.absolutePath());
    }
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before any content reaches the disk.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = m_values.dump(2);
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
