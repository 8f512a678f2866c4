#pragma once

#include <QFuture>

class CoursesDetailsProveder;
class HomeScreenProvider;
class LectureProveder;
class MenueProveder;
class Navigator;
class PreferencesStore;
class QObject;
class SpeedMathTestProvider;
class VocabularyTestProvider;
struct DemoVideo;

namespace LiveLectureModel {
struct Data;
}

// What the home pages' taps ask for, once for the desktop dashboard and the
// mobile home.
namespace HomeActions {

// A drill tile: ignored while the drill's score load runs; otherwise the
// score load with the question count of the student's purchases. The
// desktop START first logs the stored score.
// When the home details that give that count did not load, START says so
// and loads them again instead of running a guessed number of questions.
void startSpeedMath(SpeedMathTestProvider& drill, HomeScreenProvider& home, PreferencesStore& preferences,
                    QObject* context, bool logStoredScore);
void startVocabulary(VocabularyTestProvider& drill, HomeScreenProvider& home, PreferencesStore& preferences,
                     QObject* context, bool logStoredScore);
// A START while the home details are on their way waits for them in context
// and then goes ahead (or says it could not start); the tile shows busy
// meanwhile.
enum class Drill { SpeedMath, Vocabulary };
bool startWaiting(const QObject* context, Drill drill);
// "Daily RC": one load at a time, so repeated taps record one activity.
void startReadingSheet(HomeScreenProvider& home, QObject* context);

// What a JOIN acts on.
struct JoinStates
{
    LectureProveder& lectures;
    HomeScreenProvider& home;
    CoursesDetailsProveder& courses;
    MenueProveder& menu;
    Navigator* navigator;
};
// JOIN of a live card: with course access or a lecture open to all, the
// activity record and the join; otherwise the course page in its lecture
// invitation mode.
// Ends when the join has (at once for a refused one).
QFuture<void> join(const JoinStates& states, const LiveLectureModel::Data& lecture, QObject* context);
// PLAY of a demo card: the video dialog (desktop) or the video page (mobile);
// nothing without a video.
void play(const DemoVideo& demo, Navigator* navigator);
// Back to the shell already on the page stack, on its Home page or tab; a
// new shell only when none is there.
void returnHome(MenueProveder& menu, Navigator* navigator);

} // namespace HomeActions
