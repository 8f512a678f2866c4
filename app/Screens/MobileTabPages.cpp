#include "MobileTabPages.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>

namespace MobileTabPages {

namespace {

const std::array<const char*, kCount> kNames = {"Home", "LectureHomePage", "MobileAllTestScreen", "AnalyzeScreen",
                                                "MyPrepMobile"};

QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> table;
    return table;
}

struct Pages
{
    QPointer<QWidget> keeper;
    std::array<QPointer<QWidget>, kCount> pages;
};

Pages& shared()
{
    static Pages pages;
    return pages;
}

} // namespace

void registerPage(const QString& name, Factory factory)
{
    factories().insert(name, std::move(factory));
}

QString pageName(int index)
{
    return index >= 0 && index < kCount ? QString::fromLatin1(kNames[static_cast<std::size_t>(index)]) : QString();
}

QWidget* keeper()
{
    return shared().keeper;
}

QWidget* page(int index, QWidget* window)
{
    if (index < 0 || index >= kCount)
        return nullptr;
    Pages& pages = shared();
    // Built once; again only if the window that kept them has gone (a test's window).
    if (!pages.keeper) {
        pages.keeper = new QWidget(window);
        pages.keeper->setObjectName(QStringLiteral("mobileTabPages"));
        pages.keeper->hide();
        for (int i = 0; i < kCount; ++i) {
            const Factory factory = factories().value(pageName(i));
            QWidget* built = factory ? factory() : nullptr;
            if (!built) {
                built = new QWidget;
                built->setObjectName(pageName(i));
            }
            built->setParent(pages.keeper);
            pages.pages[static_cast<std::size_t>(i)] = built;
        }
    }
    return pages.pages[static_cast<std::size_t>(index)];
}

} // namespace MobileTabPages
