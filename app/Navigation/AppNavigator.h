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

protected:
    // On the mobile form, Esc (or the back key) that no page took goes back
    // from a page pushed over another, as the system back action does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageNavigator* m_pages;
};
