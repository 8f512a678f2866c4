#pragma once

#include <QString>

#include <functional>

class QWidget;

// The mobile shell's five tab pages, in tab order: "Home", "LectureHomePage",
// "MobileAllTestScreen", "AnalyzeScreen", "MyPrepMobile". Each area's
// route file registers the factory for its page; the pages are built when a
// shell first shows, and every shell page shares them until the student signs
// out: the next shell builds them anew for the next student. A tab whose page
// is not registered shows an empty page.
namespace MobileTabPages {

using Factory = std::function<QWidget*()>;

constexpr int kCount = 5;

void registerPage(const QString& pageName, Factory factory);
QString pageName(int index);

// The shared page of the tab; builds all five on the first call. The pages
// live under keeper (the app's window) from then on.
QWidget* page(int index, QWidget* keeper);

// The widget that holds the pages while no shell shows them.
QWidget* keeper();

// Lets the pages go (deleted once control returns to the event loop); the
// next call of page() builds new ones. Every sign-out calls it.
void discard();

} // namespace MobileTabPages
