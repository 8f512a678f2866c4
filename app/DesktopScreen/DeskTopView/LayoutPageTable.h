#pragma once

#include <QString>

#include <functional>

class QWidget;

// The desktop shell's page table. Screen keys map to page names (the pages'
// class names) here, once; each area's route file registers the factory for its
// name when it lands, so a key whose page is not built yet shows no page:
//   LayoutPageTable::registerPage("Dashboard", [] { return new Dashboard; });
// "SingleTestAnalyze" is the single-test analysis opened with fromSubmit 0.
namespace LayoutPageTable {

using Factory = std::function<QWidget*()>;

void registerPage(const QString& pageName, Factory factory);
bool isRegistered(const QString& pageName);

// The page a key shows; "Test" depends on MenueProveder::testType. Empty
// when the key has no page. Keys compare exactly, with case.
QString pageFor(const QString& screenKey, const QString& testType);

// A new page for the name, or null when none is registered.
QWidget* create(const QString& pageName);

} // namespace LayoutPageTable
