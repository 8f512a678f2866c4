#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// The key-value preferences store: bool, integer and text values in one JSON
// file in the user's data folder, readable by the user alone. Every change is
// written at once and atomically, so a crash leaves the old or the new file,
// never a broken one.
class PreferencesStore final
{
public:
    explicit PreferencesStore(QString filePath);
    ~PreferencesStore();

    // The store of the signed-in user, in the user's data folder.
    static PreferencesStore& instance();
    static QString defaultFilePath();

    bool contains(const QString& key) const;
    // Each getter answers only for a value of its own type.
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;

    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setString(const QString& key, const QString& value);
    bool remove(const QString& key);
    bool clear();

    const QString& filePath() const { return m_filePath; }

private:
    const nlohmann::ordered_json* find(const QString& key) const;
    bool set(const QString& key, nlohmann::ordered_json value);
    void load();
    bool save() const;

    QString m_filePath;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};
