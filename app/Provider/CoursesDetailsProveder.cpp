/*
 * Loads the courses of one exam category and holds them for listeners. A load first empties the
 * list, then parses the reply and commits the result in separate steps.
 */
#include "CoursesDetailsProveder.h"

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Model/RecordJson.h"

CoursesDetailsProveder::CoursesDetailsProveder() = default;

CoursesDetailsProveder::~CoursesDetailsProveder() = default;

void CoursesDetailsProveder::clearData()
{
    m_coursesList.clear();
    notifyListeners();
}

QFuture<void> CoursesDetailsProveder::loadCoursesDetails(int examCategoryId)
{
    // Emptying first keeps the previous category's courses from showing while the new ones load.
    clearData();
    const QString path = QStringLiteral("/get-courses");
    Api::debugLine(Api::url(path), QString::number(examCategoryId));
    // Only the category: the course list is the same for every student.
    const Api::Fields fields{{QStringLiteral("category_id"), QString::number(examCategoryId)}};
    return Api::load<QList<CoursesListModel>>(
        this, m_load,
        {.path = path,
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 // Parsing only returns a list and touches no member, leaving the change of
                 // m_coursesList to commit.
                 Api::logReply(QStringLiteral("requestBodyData: "), reply.json);
                 return RecordJson::elements<CoursesListModel>(reply.json, "/get-courses");
             },
         .commit =
             [this](QList<CoursesListModel>&& courses) {
                 m_coursesList = std::move(courses);
                 Api::debugLine(QStringLiteral("coursesList: "), QString::number(m_coursesList.size()));
             }});
}

void CoursesDetailsProveder::resetStudentData()
{
    // Cancelled before the list is cleared, since a load still running could otherwise fill it
    // again.
    m_load.cancel();
    m_coursesList.clear();
    notifyListeners();
}
