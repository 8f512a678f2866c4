#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariantMap>

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Navigator.h"

// Records what operations open, in place of the app's page stack.
class RecordingNavigator final : public Navigator
{
public:
    void push(const QString& route, const QVariantMap& arguments = {}) override
    {
        pushes.push_back({route, arguments});
    }
    void pop() override { ++pops; }
    void showDialog(const QString& name, const QVariantMap& = {}) override { dialogs << name; }
    void closeTopDialog() override {}

    QStringList routes() const
    {
        QStringList names;
        for (const auto& push : pushes)
            names << push.first;
        return names;
    }

    std::vector<std::pair<QString, QVariantMap>> pushes;
    QStringList dialogs;
    int pops = 0;
};

// Records the message bar's texts.
class RecordingMessenger final : public Messenger
{
public:
    void showMessage(const QString& text, Style style = Style::Info) override
    {
        messages.push_back({text, style});
    }

    QStringList texts() const
    {
        QStringList list;
        for (const auto& message : messages)
            list << message.first;
        return list;
    }

    std::vector<std::pair<QString, Style>> messages;
};

// Captures what the process writes to standard output (the debug lines)
// while it lives.
class StdoutCapture final
{
public:
    StdoutCapture()
    {
        m_file.open();
        std::fflush(stdout);
        m_saved = dup(fileno(stdout));
        dup2(m_file.handle(), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }

    QString text()
    {
        restore();
        QFile file(m_file.fileName());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
