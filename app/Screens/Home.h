#pragma once

#include <QWidget>

class DrillTile;
class LectureStrip;
class ProfileContainer;
class QLabel;
class QStackedLayout;

// The mobile home tab: a header with the greeting, the notification bell,
// the exam selector and the avatar, today's tiles and the lecture strips.
// Every time it is shown it runs the blocked-account and app-update checks
// and, two seconds later, asks for the exam when none is chosen.
class Home final : public QWidget
{
    Q_OBJECT
public:
    explicit Home(QWidget* parent = nullptr);
    ~Home() override;

    LectureStrip* liveStrip() const { return m_liveStrip; }
    LectureStrip* demoStrip() const { return m_demoStrip; }
    // The number on the bell; empty when there is no badge.
    QString badgeText() const;
    QString examSelectorText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshLive();
    void refreshDemo();
    void runChecks();

    QStackedLayout* m_body;
    QLabel* m_badge;
    QLabel* m_exam;
    QLabel* m_greeting;
    ProfileContainer* m_avatar;
    QList<DrillTile*> m_tiles;
    QStackedLayout* m_liveStack;
    LectureStrip* m_liveStrip;
    QStackedLayout* m_demoStack;
    LectureStrip* m_demoStrip;
    quint64 m_visit = 0;
};
