#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "Widgets/LectureActions.h"

class KeptFocus;

class QBoxLayout;
class QVBoxLayout;
class ProgracePage;
class ResourcesController;
class StudyMateralsProveder;

// The desktop Learn page: the content area shows the sub-screen that
// LectureProveder::lectureScreen names ("NewLecture" the main view, "past"
// the past lectures, "TopicList" the syllabus topic list, anything else the
// topic details placeholder); the progress card stands beside it.
class DesktopLectureScreen final : public QWidget
{
    Q_OBJECT
public:
    DesktopLectureScreen(const LectureActions::States& lectures, StudyMateralsProveder& materials,
                         ResourcesController& resources, Navigator* navigator, QWidget* parent = nullptr);
    ~DesktopLectureScreen() override;

    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    QWidget* mainView();
    void fitToWidth();
    void followTheScreen();

    const LectureActions::States m_states;
    StudyMateralsProveder& m_materials;
    ResourcesController& m_resources;
    Navigator* m_navigator;
    QVBoxLayout* m_contentArea;
    QWidget* m_content = nullptr;
    QString m_shown;
    QWidget* m_progressColumn;
    QPointer<QWidget> m_header; // the main view's title row
    // The main view's control that opened the sub-screen shown, by keys: it
    // has the focus again when the main view comes back.
    std::unique_ptr<KeptFocus> m_opener;
};
