#pragma once

#include <QFuture>
#include <QList>

#include <optional>

#include "ChangeNotifier.h"
#include "ExamSectionsModel.h"
#include "Load.h"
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

    // The section and the area the question lists are filtered by (none: all).
    void selectSection(std::optional<int> section);
    void selectArea(std::optional<int> area);

    const MyPrepModel& myPrep() const { return m_myPrep; }
    std::optional<int> selectedSection() const { return m_selectedSection; }
    bool myPrepLoading() const { return m_myPrepLoad.isBusy(); }
    const QList<ExamSectionsList>& examSections() const { return m_examSections; }
    bool sectionsLoading() const { return m_sectionsLoad.isBusy(); }
    std::optional<int> selectedArea() const { return m_selectedArea; }

private:
    MyPrepModel m_myPrep;
    std::optional<int> m_selectedSection;
    QList<ExamSectionsList> m_examSections;
    std::optional<int> m_selectedArea;
    Api::Load m_myPrepLoad;
    Api::Load m_sectionsLoad;
};
