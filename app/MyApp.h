#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

class AppNavigator;
class PageNavigator;
class StartTestProveder;

// The root of the app: the page stack, whose first page frames the splash.
class MyApp final : public QWidget
{
    Q_OBJECT
public:
    // session: the test whose unsent answers hold the close.
    explicit MyApp(StartTestProveder& session, QWidget* parent = nullptr);
    ~MyApp() override;

    static const char* title() { return "Vantrel Student"; }
    PageNavigator* pages() const { return m_pages; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Answers of a test that have not reached the service yet are not lost
    // without a word: the close asks first and offers to wait for them.
    void closeEvent(QCloseEvent* event) override;

private:
    StartTestProveder& m_session;
    PageNavigator* m_pages;
    AppNavigator* m_navigator;
    QPointer<QDialog> m_unsentDialog;
    bool m_closeAllowed = false;
};

// The first page: the brand colour with the splash centred in it.
class HomeFrame final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeFrame(QWidget* splash, QWidget* parent = nullptr);
    ~HomeFrame() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_splash;
};
