#pragma once

#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

#include "Api/Load.h"
#include "Model/MockSectionsModel.h"
#include "State/ChangeNotifier.h"

class QObject;

// The sections of the current area or sectional series and the selected one.
class TestSeriesProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    TestSeriesProveder();
    ~TestSeriesProveder() override;

    // The test list that a series fills: its load, and how many list loads
    // have started (a later one owns the list area). The app links them to
    // the catalogue's state; unlinked, no list loads.
    struct Links
    {
        std::function<quint64()> listGeneration;
        std::function<void(int kind, const QString& title, int section, std::optional<int> examId)> loadTestList;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    const QList<Mocks>& sections() const { return m_sections; }
    const std::optional<int>& mockType() const { return m_mockType; } // 1 area series, 2 sectional
    const std::optional<int>& categoryId() const { return m_categoryId; }
    // None while a series loads.
    const std::optional<int>& selectedSectionId() const { return m_selectedSectionId; }

    // Loads the sections of a series from "/mock-section" and then the first
    // section's tests. mockType 1 is the area series, 2 the sectional series.
    QFuture<void> loadMockSectionsList(int mockType, std::optional<int> categoryId);
    // Reloads the list last opened (after a test was paused).
    void getTypeTestData();
    // A section chip: selects the section and loads its tests.
    void chooseSection(const Mocks& section);
    // The list kind a section of this series loads: 1 for an area series, else 2.
    int sectionListType() const { return m_mockType == 1 ? 1 : 2; }

    // From the tap on a series until its first section's tests are asked for,
    // the list area is the series': it shows the sections loading, that they
    // did not come, or that there are none, never the list of the tab before.
    bool holdsListArea() const { return m_holdsFrom && listGeneration() == *m_holdsFrom; }
    bool sectionsLoading() const { return m_sectionsLoad.isBusy(); }
    bool sectionsFailed() const { return m_sectionsLoad.hasFailed(); }
    // Loads the sections of the last series again (a retry).
    QFuture<void> reloadSections() { return loadMockSectionsList(m_mockType.value_or(2), m_categoryId); }

private:
    quint64 listGeneration() const;
    void loadTestList(int kind, const QString& title, int section, std::optional<int> examId);

    Links m_links;
    QList<Mocks> m_sections;
    std::optional<int> m_mockType;
    std::optional<int> m_categoryId;
    std::optional<int> m_selectedSectionId;
    std::optional<quint64> m_holdsFrom; // the list generation when the series was asked for
    Api::Load m_sectionsLoad;
};
