/*
 * Drives the top bar's kind and section combo boxes. Filling the kind box with index -1 and then
 * setting index 0 fires kindChanged, which selects the kind in the session and fills the section
 * box. Setting the section index then fires sectionChanged, which makes the section current and
 * loads the page. Refills run under a QSignalBlocker, so clearing and adding items raises no
 * change signal; only the explicit setCurrentIndex afterwards does. A base without kinds, a
 * missing section table or a kind without sections hides the controls that depend on them.
 */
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
    connect(m_page.topBar->kindBox, &QComboBox::currentIndexChanged, this, &KindSelector::kindChanged);
    connect(m_page.topBar->sectionBox, &QComboBox::currentIndexChanged, this, &KindSelector::sectionChanged);
}

// setKinds leaves index -1, so the later setCurrentIndex(0) is always a real change and emits
// currentIndexChanged, even when the first kind was already selected before.
void KindSelector::fillKindSelector()
{
    Session &session = m_page.window().session();
    const QStringList kinds = session.kinds();
    setKinds(kinds, -1);
    // A base without kinds clears the session's kind, hides both boxes and the whole page, and
    // tells listeners there is nothing to show.
    if (kinds.isEmpty()) {
        session.selectKind(QString());
        m_page.topBar->kindBox->hide();
        m_page.topBar->sectionBox->hide();
        m_page.hide();
        emit kindsListed(false);
        return;
    }
    showKinds();
    m_page.topBar->kindBox->setCurrentIndex(0); // kindChanged
}

// Unlike fillKindSelector, the known kind is set while signals are blocked, so kindChanged does
// not run and the kind is not selected in the session again; only the section box is refilled,
// with `section` preferred.
void KindSelector::showAgain(const QString &kind, const QString &section)
{
    const QStringList kinds = m_page.window().session().kinds();
    // An empty or vanished kind falls back to the full refill, starting at the first kind.
    if (kind.isEmpty() || !kinds.contains(kind)) {
        fillKindSelector();
        return;
    }
    setKinds(kinds, int(kinds.indexOf(kind)));
    showKinds();
    fillSectionBox(section);
}

void KindSelector::setKinds(const QStringList &kinds, int current)
{
    QComboBox *box = m_page.topBar->kindBox;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(kinds);
    box->setCurrentIndex(current);
}

void KindSelector::showKinds()
{
    m_page.topBar->kindBox->show();
    m_page.show();
    emit kindsListed(true);
}

void KindSelector::hideKindControls()
{
    TopBar *bar = m_page.topBar;
    // The kind box is not in this list, so another kind can still be chosen.
    for (QWidget *w : {static_cast<QWidget *>(bar->sectionBox), static_cast<QWidget *>(m_page.dishBase),
                       static_cast<QWidget *>(m_page.requisition), static_cast<QWidget *>(m_page.areaTabBar),
                       static_cast<QWidget *>(bar->dateGroup), static_cast<QWidget *>(bar->actions),
                       static_cast<QWidget *>(bar->requisitionSortGroup), static_cast<QWidget *>(bar->gramSortGroup)})
        w->hide();
    // A day is left from here whatever its kind holds.
    if (m_page.window().session().state().isDayMode()) {
        bar->actions->showOnly({8});
        bar->actions->show();
    }
}

void KindSelector::kindChanged()
{
    // A cleared selection hides the controls instead of selecting a kind named by empty text.
    if (m_page.topBar->kindBox->currentIndex() < 0) {
        hideKindControls();
        return;
    }
    WindowServices &window = m_page.window();
    window.run([this, &window] {
        // The areas are disabled before the switch, and unlockUnlessHeld is the last step inside
        // the same run.
        window.setAreasEnabled(false);
        window.session().selectKind(m_page.topBar->kindBox->currentText());
        fillSectionBox();
        window.unlockUnlessHeld();
    });
}

void KindSelector::fillSectionBox(const QString &preferred)
{
    Session &session = m_page.window().session();
    // A kind without a section table hides the section controls, and the session's section is left
    // as it was.
    if (!session.db().tableExists(TableNames::sectionTable(session.state().kind))) {
        hideKindControls();
        return;
    }
    const QStringList sections = session.sections(session.state().kind);
    TopBar *bar = m_page.topBar;
    QComboBox *box = bar->sectionBox;
    {
        // The blocker lives only in this block, so the setCurrentIndex at the end of the method,
        // outside the block, does emit sectionChanged.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(sections);
        box->setCurrentIndex(-1);
    }
    // The print menu offers the requisition, every section and the menu.
    QMenu *print = bar->printMenu->entry(QStringLiteral("Печатать"))->menu();
    // The print submenu is rebuilt before the empty check, so a kind without sections still gets
    // whatever printMenuItems makes for an empty list.
    print->clear();
    for (const QString &item : MenuStructure::printMenuItems(sections))
        print->addAction(item);
    if (sections.isEmpty()) {
        session.selectSection(QString());
        hideKindControls();
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(bar->dateGroup),
                       static_cast<QWidget *>(bar->actions), static_cast<QWidget *>(m_page.areaTabBar)})
        w->show();
    m_page.showActionButtons(session.state().isDayMode() ? 2 : 1);
    // indexOf gives -1 for a missing or empty preferred section, and max turns that into 0. For
    // example, "Обед" in {"Завтрак","Обед"} selects 1, and an absent name selects 0. The box was
    // set to -1 above, so either index fires sectionChanged.
    box->setCurrentIndex(std::max(0, int(sections.indexOf(preferred)))); // sectionChanged
}

void KindSelector::sectionChanged()
{
    QComboBox *box = m_page.topBar->sectionBox;
    if (box->currentIndex() < 0)
        return;
    // The same section again (the page shown again) keeps its shown dish.
    Session &session = m_page.window().session();
    if (box->currentText() != session.state().section)
        session.selectSection(box->currentText());
    // The page loads again whether or not the section changed.
    m_page.loadArea();
}
