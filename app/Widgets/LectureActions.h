#pragma once

#include <QString>

class QObject;
class QWidget;
struct FoundationVideos;
struct RecordedListData;
struct SectionTestList;

namespace LiveLectureModel {
struct Data;
}

// What the taps of the Learn pages, the topic lists and the past-lecture
// lists ask for, once for the desktop and the mobile forms: the desktop form
// works in the shell and the video dialog, the mobile form pushes pages.
namespace LectureActions {

// JOIN of an upcoming lecture on the Learn pages.
void join(const LiveLectureModel::Data& lecture, QObject* context);
// Missing course access: the course information page with its course list
// loading, in mode 1 (the lecture invitation) for a refused live-lecture
// join, else 0 (not in the student's package).
void refuseCourse(int mode = 0);

// PLAY of a past lecture.
void playPast(const LiveLectureModel::Data& lecture, QWidget* from);
// The play button of a topic's video.
void playFoundation(const FoundationVideos& video, const QString& topicName, QWidget* from);
void playRecorded(const RecordedListData& lecture, const QString& topicName, QWidget* from);

// The buttons of a concept test row; advanced: a row of "amocks".
void start(const SectionTestList& test, bool advanced, QWidget* from);
void resume(const SectionTestList& test, bool advanced, QWidget* from);
void review(const SectionTestList& test);
void analyse(const SectionTestList& test);

} // namespace LectureActions
