#pragma once

#include <QFuture>
#include <QList>

#include <optional>

#include "ChangeNotifier.h"
#include "ExamSectionsModel.h"
#include "MyPrepModel.h"

// My Prep: the speed-and-accuracy insight groups and the section filter of
// the question lists.
class MyPrepsProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    MyPrepsProvider();
    ~MyPrepsProvider() override;

    // "/my_prep": keeps the insight groups of a reply whose "status" is "Success".
    QFuture<void> loadMyPreps();
    // "/exam_sections": the choices of the section filter; clears the chosen area.
    QFuture<void> loadExamSectionsList();

    MyPrepModel myPrep;
    std::optional<int> selectedSection; // written by the pages
    bool myPrepLoading = false;
    QList<ExamSectionsList> examSections;
    bool sectionsLoading = false;
    std::optional<int> selectedArea; // written by the pages

private:
    // A reply of a load that a later load of the same data has replaced is dropped.
    quint64 m_myPrepGeneration = 0;
    quint64 m_sectionsGeneration = 0;
};
