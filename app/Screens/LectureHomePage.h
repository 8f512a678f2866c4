#pragma once

#include <QWidget>

#include "Widgets/LectureActions.h"

class ResourcesController;
class StudyMateralsProveder;

// The mobile Learn tab: upcoming lectures with JOIN, "Previous Lecture", the
// "Notes" and "Downloads" tiles and the syllabus sections; the past lectures,
// the topic list, study materials and resources open as pushed pages.
class LectureHomePage final : public QWidget
{
    Q_OBJECT
public:
    LectureHomePage(const LectureActions::States& lectures, StudyMateralsProveder& materials,
                    ResourcesController& resources, Navigator* navigator, QWidget* parent = nullptr);
    ~LectureHomePage() override;

private:
    LectureProveder& m_lectures;
    StudyMateralsProveder& m_materials;
    ResourcesController& m_resources;
    Navigator* m_navigator;
};
