#pragma once

#include <QHash>
#include <QObject>

#include <functional>

#include "Navigator.h"

class PageNavigator;
class QWidget;

// The Navigator that operations use, over the app's page stack. Screens
// register the pages and dialogs that operations may open by name.
class AppNavigator final : public QObject, public Navigator
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget*(const QVariantMap& arguments)>;

    AppNavigator(PageNavigator* pages, QObject* parent = nullptr);
    ~AppNavigator() override;

    static void registerPage(const QString& route, PageFactory factory);
    static void registerDialog(const QString& name, PageFactory factory);

    void push(const QString& route, const QVariantMap& arguments = {}) override;
    void pop() override;
    void showDialog(const QString& name, const QVariantMap& arguments = {}) override;
    void closeTopDialog() override;
    void closeDialogOf(QObject* handle) override;

private:
    PageNavigator* m_pages;
};
