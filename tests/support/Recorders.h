#pragma once

// Stand-ins for the shell, shared by every suite: they record what the code
// under test asks to open, close and show, and show nothing.
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <vector>

#include "State/Navigator.h"

struct Opened
{
    QString name;
    QVariantMap arguments;
};

class RecordingNavigator final : public Navigator
{
public:
    void push(const QString& route, const QVariantMap& arguments = {}) override
    {
        pages.push_back({route, arguments});
        events << QStringLiteral("push:") + route;
    }
    void pop() override
    {
        ++pops;
        events << QStringLiteral("pop");
    }
    void showDialog(const QString& name, const QVariantMap& arguments = {}) override
    {
        dialogs.push_back({name, arguments});
        events << QStringLiteral("open:") + name;
    }
    void closeTopDialog() override
    {
        ++closedDialogs;
        events << QStringLiteral("close");
    }
    void closeDialogOf(QObject* handle) override
    {
        closedHandles << handle;
        events << QStringLiteral("close:") + (handle ? handle->objectName() : QString());
        if (closesWidgets) {
            if (auto* widget = qobject_cast<QWidget*>(handle))
                widget->close();
        }
    }

    QStringList pageNames() const { return names(pages); }
    QStringList dialogNames() const { return names(dialogs); }
    QVariantMap lastPageArguments() const { return pages.empty() ? QVariantMap() : pages.back().arguments; }
    QVariantMap lastDialogArguments() const { return dialogs.empty() ? QVariantMap() : dialogs.back().arguments; }
    void clear()
    {
        pages.clear();
        dialogs.clear();
        events.clear();
        closedHandles.clear();
        pops = 0;
        closedDialogs = 0;
    }

    std::vector<Opened> pages;
    std::vector<Opened> dialogs;
    // Every call in order: "push:<route>", "pop", "open:<dialog>", "close"
    // (the top dialog) and "close:<object name>" (the dialog of a handle).
    QStringList events;
    QList<QObject*> closedHandles;
    int pops = 0;
    int closedDialogs = 0;
    // Whether closing the dialog of a handle closes that widget, as the shell does.
    bool closesWidgets = false;

private:
    static QStringList names(const std::vector<Opened>& opened)
    {
        QStringList list;
        for (const Opened& item : opened)
            list << item.name;
        return list;
    }
};

class RecordingMessenger final : public Messenger
{
public:
    void showMessage(const QString& text, Style style = Style::Info) override
    {
        messages << text;
        styles.push_back(style);
    }
    // Keyed messages are recorded as shown, and the latest text of each key
    // stays in current until withdrawn.
    void showKeyed(const QString& key, const QString& text, bool kept, Style style = Style::Info) override
    {
        showMessage(text, style);
        current.insert(key, text);
        keptKeys.insert(key, kept);
    }
    void withdraw(const QString& key) override { current.remove(key); }
    void clear()
    {
        messages.clear();
        styles.clear();
        current.clear();
        keptKeys.clear();
    }

    QStringList messages;
    std::vector<Style> styles;
    QMap<QString, QString> current;
    QMap<QString, bool> keptKeys;
};
