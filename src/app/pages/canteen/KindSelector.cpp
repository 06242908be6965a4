#include "app/pages/canteen/KindSelector.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/PopupMenu.h"
#include "app/widgets/TabBar.h"
#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/store/TableNames.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <algorithm>

KindSelector::KindSelector(CanteenPage &page) : QObject(&page), m_page(page)
{
    connect(m_page.topBar->ComboBoxRazdel, &QComboBox::currentIndexChanged, this, &KindSelector::ComboBoxRazdelChange);
    connect(m_page.topBar->ComboBoxPodRazdel, &QComboBox::currentIndexChanged, this,
            &KindSelector::ComboBoxPodRazdelChange);
}

void KindSelector::ZapolnComboBoxRazdel()
{
    Session &session = m_page.window().session();
    const QStringList kinds = session.kinds();
    setKinds(kinds, -1);
    if (kinds.isEmpty()) {
        session.selectKind(QString());
        m_page.topBar->ComboBoxRazdel->hide();
        m_page.topBar->ComboBoxPodRazdel->hide();
        m_page.hide();
        emit kindsListed(false);
        return;
    }
    showKinds();
    m_page.topBar->ComboBoxRazdel->setCurrentIndex(0); // ComboBoxRazdelChange
}

void KindSelector::showAgain(const QString &kind, const QString &section)
{
    const QStringList kinds = m_page.window().session().kinds();
    if (kind.isEmpty() || !kinds.contains(kind)) {
        ZapolnComboBoxRazdel();
        return;
    }
    setKinds(kinds, int(kinds.indexOf(kind)));
    showKinds();
    ZapolnComboBoxPodRazdel(section);
}

void KindSelector::setKinds(const QStringList &kinds, int current)
{
    QComboBox *box = m_page.topBar->ComboBoxRazdel;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(kinds);
    box->setCurrentIndex(current);
}

void KindSelector::showKinds()
{
    m_page.topBar->ComboBoxRazdel->show();
    m_page.show();
    emit kindsListed(true);
}

void KindSelector::hideKindControls()
{
    TopBar *bar = m_page.topBar;
    for (QWidget *w : {static_cast<QWidget *>(bar->ComboBoxPodRazdel), static_cast<QWidget *>(m_page.dishBase),
                       static_cast<QWidget *>(m_page.requisition), static_cast<QWidget *>(m_page.Rct_Dop_menu),
                       static_cast<QWidget *>(bar->GroupBox1), static_cast<QWidget *>(bar->actions),
                       static_cast<QWidget *>(bar->GroupBSortNakl), static_cast<QWidget *>(bar->GroupBSortGram)})
        w->hide();
    // A day is left from here whatever its kind holds.
    if (m_page.window().session().state().isDayMode()) {
        bar->actions->showOnly({8});
        bar->actions->show();
    }
}

void KindSelector::ComboBoxRazdelChange()
{
    if (m_page.topBar->ComboBoxRazdel->currentIndex() < 0) {
        hideKindControls();
        return;
    }
    WindowServices &window = m_page.window();
    window.run([this, &window] {
        window.FormEnable(false);
        window.session().selectKind(m_page.topBar->ComboBoxRazdel->currentText());
        ZapolnComboBoxPodRazdel();
        window.unlockUnlessHeld();
    });
}

void KindSelector::ZapolnComboBoxPodRazdel(const QString &preferred)
{
    Session &session = m_page.window().session();
    if (!session.db().tableExists(TableNames::sectionTable(session.state().kind))) {
        hideKindControls();
        return;
    }
    const QStringList sections = session.sections(session.state().kind);
    TopBar *bar = m_page.topBar;
    QComboBox *box = bar->ComboBoxPodRazdel;
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(sections);
        box->setCurrentIndex(-1);
    }
    // The print menu offers the requisition, every section and the menu.
    QMenu *print = bar->PMPrint->entry(QStringLiteral("Печатать"))->menu();
    print->clear();
    for (const QString &item : MenuStructure::printMenuItems(sections))
        print->addAction(item);
    if (sections.isEmpty()) {
        session.selectSection(QString());
        hideKindControls();
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(bar->GroupBox1),
                       static_cast<QWidget *>(bar->actions), static_cast<QWidget *>(m_page.Rct_Dop_menu)})
        w->show();
    m_page.KnopPokaz(session.state().isDayMode() ? 2 : 1);
    box->setCurrentIndex(std::max(0, int(sections.indexOf(preferred)))); // ComboBoxPodRazdelChange
}

void KindSelector::ComboBoxPodRazdelChange()
{
    QComboBox *box = m_page.topBar->ComboBoxPodRazdel;
    if (box->currentIndex() < 0)
        return;
    // The same section again (the page shown again) keeps its shown dish.
    Session &session = m_page.window().session();
    if (box->currentText() != session.state().section)
        session.selectSection(box->currentText());
    m_page.Zagruz_tabl_stolov();
}
