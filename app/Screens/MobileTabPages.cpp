#include "MobileTabPages.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>

#include "Session/SignOut.h"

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
    // Built once per student; again after a sign-out, or if the window that
    // kept them has gone (a test's window).
    if (!pages.keeper) {
        static const bool forgetsStudent = [] {
            SignOut::addForgetHook(&discard);
            return true;
        }();
        Q_UNUSED(forgetsStudent);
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

void discard()
{
    Pages& pages = shared();
    // A shell still holds the page it shows; the others sit in the keeper.
    // Deleted later: the sign-out may come from a click on one of them.
    for (QPointer<QWidget>& page : pages.pages) {
        if (page)
            page->deleteLater();
        page = nullptr;
    }
    if (pages.keeper)
        pages.keeper->deleteLater();
    pages.keeper = nullptr;
}

} // namespace MobileTabPages
