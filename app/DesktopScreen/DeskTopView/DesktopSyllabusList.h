#pragma once

#include <QWidget>

#include "Widgets/LectureActions.h"

class LearnHeader;

// The Learn page's syllabus topic list ("TopicList"): a back button and the
// section's name over the section's topic cards.
class DesktopSyllabusList final : public QWidget
{
    Q_OBJECT
public:
    DesktopSyllabusList(const LectureActions::States& lectures, Navigator* navigator, QWidget* parent = nullptr);
    ~DesktopSyllabusList() override;

private:
    void refresh();

    LectureProveder& m_lectures;
    LearnHeader* m_header;
};
