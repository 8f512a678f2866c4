/*
 * Keeps calls to the navigator and messenger in public lists, in call order, and opens nothing. A
 * test hands these objects to the code it runs and then reads the lists or the name helpers.
 */
#pragma once

#include <QStringList>
#include <QVariantMap>

#include <vector>

#include "Navigator.h"

// Stand-ins for the shell: they record what operations ask to open.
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
    }
    void pop() override { ++pops; }
    void showDialog(const QString& name, const QVariantMap& arguments = {}) override
    {
        dialogs.push_back({name, arguments});
    }
    // Closing leaves no trace, so dialogs lists what was shown, not what is still open.
    void closeTopDialog() override {}

    QStringList pageNames() const
    {
        QStringList names;
        for (const Opened& page : pages)
            names << page.name;
        return names;
    }
    QStringList dialogNames() const
    {
        QStringList names;
        for (const Opened& dialog : dialogs)
            names << dialog.name;
        return names;
    }
    // Forgets all three records together, so a test can check just what a later step opens.
    void clear()
    {
        pages.clear();
        dialogs.clear();
        pops = 0;
    }

    std::vector<Opened> pages;
    std::vector<Opened> dialogs;
    int pops = 0;
};

class RecordingMessenger final : public Messenger
{
public:
    void showMessage(const QString& text, Style style = Style::Info) override
    {
        // Both lists grow together: the text at index i was shown with the style at index i.
        messages << text;
        styles.push_back(style);
    }
    QStringList messages;
    std::vector<Style> styles;
};
