#pragma once

#include <QFuture>

#include <QString>

class CoursesDetailsProveder;
class ExamQuestionAnswerProveder;
class HomeScreenProvider;
class LectureProveder;
class MenueProveder;
class Navigator;
class QObject;
class QWidget;
class SingleTestAnalysisProveder;
struct FoundationVideos;
struct RecordedListData;
struct SectionTestList;

namespace LiveLectureModel {
struct Data;
}

// What the taps of the Learn pages, the topic lists and the past-lecture
// lists ask for, once for the desktop and the mobile forms: the desktop form
// works in the shell and the video dialog, the mobile form pushes pages.
class LectureActions
{
public:
    // What the actions act on; the pages with lecture lists are handed these
    // and pass them on to their lists.
    struct States
    {
        LectureProveder& lectures;
        HomeScreenProvider& home;
        CoursesDetailsProveder& courses;
        MenueProveder& menu;
        ExamQuestionAnswerProveder& answers;
        SingleTestAnalysisProveder& analysis;
    };

    LectureActions(const States& states, Navigator* navigator);

    // JOIN of an upcoming lecture on the Learn pages.
    // Ends when the join has (at once for a refused one).
    QFuture<void> join(const LiveLectureModel::Data& lecture, QObject* context) const;
    // Missing course access: the course information page with its course list
    // loading, in mode 1 (the lecture invitation) for a refused live-lecture
    // join, else 0 (not in the student's package).
    void refuseCourse(int mode = 0) const;

    // PLAY of a past lecture.
    void playPast(const LiveLectureModel::Data& lecture, QWidget* from) const;
    // The play button of a topic's video.
    void playFoundation(const FoundationVideos& video, const QString& topicName, QWidget* from) const;
    void playRecorded(const RecordedListData& lecture, const QString& topicName, QWidget* from) const;

    // The buttons of a concept test row; advanced: a row of "amocks".
    void start(const SectionTestList& test, bool advanced, QWidget* from) const;
    void resume(const SectionTestList& test, bool advanced, QWidget* from) const;
    void review(const SectionTestList& test) const;
    void analyse(const SectionTestList& test) const;

    LectureProveder& lectures() const { return m_states.lectures; }
    Navigator* navigator() const { return m_navigator; }

private:
    States m_states;
    Navigator* m_navigator;
};
