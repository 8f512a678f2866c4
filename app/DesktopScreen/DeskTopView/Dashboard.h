#pragma once

#include <QWidget>

class CoursesDetailsProveder;
class HomeScreenProvider;
class LectureProveder;
class LectureStrip;
class MenueProveder;
class Navigator;
class PreferencesStore;
class SpeedMathTestProvider;
class VocabularyTestProvider;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class DrillTile;

// The desktop home page ("Home"): today's drill and reading-sheet tiles, the
// strips of today's live lectures and of the demo lectures, and the progress
// report. The first dashboard after a start or a sign-in runs the start-up
// checks, and one second later asks for the exam when none is chosen.
class Dashboard final : public QWidget
{
    Q_OBJECT
public:
    struct States
    {
        HomeScreenProvider& home;
        SpeedMathTestProvider& speedMath;
        VocabularyTestProvider& vocabulary;
        LectureProveder& lectures;
        CoursesDetailsProveder& courses;
        MenueProveder& menu;
        PreferencesStore& preferences;
    };

    Dashboard(const States& states, Navigator* navigator, QWidget* parent = nullptr);
    ~Dashboard() override;

    LectureStrip* liveStrip() const { return m_liveStrip; }
    LectureStrip* demoStrip() const { return m_demoStrip; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshTiles();
    void refreshLive();
    void refreshDemo();

    HomeScreenProvider& m_home;
    SpeedMathTestProvider& m_speedMath;
    VocabularyTestProvider& m_vocabulary;
    LectureProveder& m_lectures;
    PreferencesStore& m_preferences;
    QList<DrillTile*> m_tiles;
    QWidget* m_liveArea;
    QStackedLayout* m_liveStack;
    LectureStrip* m_liveStrip;
    QWidget* m_demoArea;
    QStackedLayout* m_demoStack;
    LectureStrip* m_demoStrip;
    QWidget* m_rightColumn;
};
