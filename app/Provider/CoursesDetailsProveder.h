#pragma once

#include <QFuture>
#include <QList>

#include "Api/Load.h"
#include "Model/CoursesListModel.h"
#include "State/ChangeNotifier.h"

// The courses of an exam category, loaded whenever the service refuses the
// student some content and the course information page opens. No page lists
// them; the pages only follow the notifications.
class CoursesDetailsProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    CoursesDetailsProveder();
    ~CoursesDetailsProveder() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // Empties coursesList, then refills it from "/get-courses" for the
    // category. A failed or unreadable reply leaves it empty; a reply of a
    // load that a later one superseded is dropped.
    QFuture<void> loadCoursesDetails(int examCategoryId);
    // Empties coursesList and notifies.
    void clearData();

    const QList<CoursesListModel>& coursesList() const { return m_coursesList; }
    bool isLoading() const { return m_load.isBusy(); }

private:
    QList<CoursesListModel> m_coursesList;
    Api::Load m_load;
};
