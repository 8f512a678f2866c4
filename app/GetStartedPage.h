#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class ArrowBar;
class QLabel;
class TapLine;
class IntroPageView;
class Navigator;

// The mobile form's first page for a student who is not signed in: three
// introduction pages to swipe or step through, then the mobile sign-in page.
class GetStartedPage final : public QWidget
{
    Q_OBJECT
public:
    explicit GetStartedPage(Navigator* navigator, QWidget* parent = nullptr);
    ~GetStartedPage() override;

    // The introduction entries: maps with "image", "title" and "subtitle".
    const QList<QVariantMap>& introductionPages() const { return m_pages; }
    int currentIndex() const { return m_currentIndex; }

    // The horizontal page view; swiped with a mouse drag or touch, stepped
    // with the arrow keys or a sideways wheel.
    QWidget* pageView() const;
    // Where the view rests or is on its way, in pages (1.5 is half way
    // between the second and the third page).
    qreal viewPosition() const;

    ArrowBar* startButton() const { return m_start; }
    TapLine* signInLink() const { return m_signIn; }

private:
    void onPageChanged(int index);
    void showCurrentEntry();
    void nextPage();
    void openSignIn();

    Navigator* m_navigator;
    const QList<QVariantMap> m_pages;
    int m_currentIndex = 0;
    IntroPageView* m_view;
    QList<QWidget*> m_bars;
    QLabel* m_title;
    QLabel* m_subtitle;
    ArrowBar* m_start;
    TapLine* m_signIn;
};
