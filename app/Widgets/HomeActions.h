#pragma once

class QObject;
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
void startSpeedMath(QObject* context, bool logStoredScore);
void startVocabulary(QObject* context, bool logStoredScore);
// "Daily RC": one load at a time, so repeated taps record one activity.
void startReadingSheet(QObject* context);
// JOIN of a live card: with course access or a lecture open to all, the
// activity record and the join; otherwise the course page in its lecture
// invitation mode.
void join(const LiveLectureModel::Data& lecture, QObject* context);
// PLAY of a demo card: the video dialog (desktop) or the video page (mobile);
// nothing without a video.
void play(const DemoVideo& demo);
// Back to the shell already on the page stack, on its Home page or tab; a
// new shell only when none is there.
void returnHome();

} // namespace HomeActions
