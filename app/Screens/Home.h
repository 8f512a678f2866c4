#pragma once

#include <QWidget>

class AllTestListProveder;
class CoursesDetailsProveder;
class DrillTile;
class HomeScreenProvider;
class LectureProveder;
class LectureStrip;
class MenueProveder;
class Navigator;
class PreferencesStore;
class ProfileContainer;
class QLabel;
class QStackedLayout;
class SpeedMathTestProvider;
class VocabularyTestProvider;

// The mobile home tab: a header with the greeting, the notification bell,
// the exam selector and the avatar, today's tiles and the lecture strips.
// Every time it is shown it runs the app-update check and the blocked-account
// and identity checks that are due (StartupChecks::askDueChecks) and, two
// seconds later, asks for the exam when none is chosen.
class Home final : public QWidget
{
    Q_OBJECT
public:
    struct States
    {
        HomeScreenProvider& home;
        AllTestListProveder& lists;
        SpeedMathTestProvider& speedMath;
        VocabularyTestProvider& vocabulary;
        LectureProveder& lectures;
        CoursesDetailsProveder& courses;
        MenueProveder& menu;
        PreferencesStore& preferences;
    };

    Home(const States& states, Navigator* navigator, QWidget* parent = nullptr);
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

    const States m_states;
    Navigator* m_navigator;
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
