#pragma once

// A navigator and a messenger that open nothing: the benchmarks time the
// pages themselves, not what a tap would open.

#include "State/Navigator.h"
#include "State/StateRegistry.h"

class QuietNavigator final : public Navigator
{
public:
    void push(const QString&, const QVariantMap&) override {}
    void pop() override {}
    void showDialog(const QString&, const QVariantMap&) override {}
    void closeTopDialog() override {}
};

class QuietMessenger final : public Messenger
{
public:
    void showMessage(const QString&, Style) override {}
};

// Both, installed for the life of the benchmark.
struct QuietShell
{
    QuietShell()
    {
        StateRegistry::instance().setNavigator(&navigator);
        StateRegistry::instance().setMessenger(&messenger);
    }
    QuietNavigator navigator;
    QuietMessenger messenger;
};
