#include "TodayRcDataPage.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Model/StudyMaterialsModel.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Widgets/PdfDocumentView.h"

TodayRcDataPage::TodayRcDataPage(HomeScreenProvider& home, MenueProveder& menu, QWidget* parent)
    : QWidget(parent), m_home(home), m_menu(menu), m_stack(new QStackedLayout), m_busy(new BusyIndicator(this)),
      m_document(new PdfDocumentView(PdfDocumentView::Toolbar::Floating, this))
{
    setObjectName(QStringLiteral("TodayRcDataPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(m_stack);
    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    m_stack->addWidget(busyPage);
    m_stack->addWidget(m_document);
    connect(m_document, &PdfDocumentView::backRequested, this, [&menu = m_menu] {
        // Back to the dashboard with no menu group highlighted.
        menu.updateScreenAndClearGroup(QStringLiteral("Home"));
    });
    connect(&m_home, &ChangeNotifier::changed, this, &TodayRcDataPage::refresh);
    refresh();
}

TodayRcDataPage::~TodayRcDataPage() = default;

void TodayRcDataPage::refresh()
{
    if (m_home.data().rcLoading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (!m_opened || m_shownFile != m_home.data().rcFile()) {
        m_opened = true;
        m_shownFile = m_home.data().rcFile();
        m_document->open(StudyMaterialsModel::mediaUrl(m_home.data().rcFile()), m_home.data().rcTitle());
    }
    m_stack->setCurrentWidget(m_document);
}
