#include "app/pages/SettingsPage.h"

#include "app/Icons.h"
#include "app/WindowServices.h"
#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/history/TypingSteps.h"
#include "app/pages/settings/FoodIndexGroup.h"
#include "app/pages/settings/KindSectionCommands.h"
#include "app/pages/settings/LogoSettings.h"
#include "app/pages/settings/MealCalendarGroup.h"
#include "app/pages/settings/NutritionGroup.h"
#include "app/pages/settings/ProductGroupsGroup.h"
#include "app/pages/settings/ServerSettings.h"
#include "app/pages/settings/SignaturesGroup.h"
#include "app/pages/settings/SiteFolderGroup.h"
#include "app/pages/settings/SiteLabelsGroup.h"
#include "app/panels/NameDialogPanel.h"
#include "app/widgets/ContextMenus.h"
#include "app/widgets/DateField.h"
#include "app/widgets/PopupMenu.h"
#include "core/Session.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/GridLoader.h"
#include "core/store/StoreError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
QLineEdit *settingField(const QString &name, const QString &row, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // The shared key handler finds the Setting row from the field; the hint
    // itself is not for the user, so it is kept as a property, not a tooltip.
    e->setProperty("settingRow", row);
    return e;
}

QComboBox *decimalsBox(const QString &name, int max, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i <= max; ++i)
        box->addItem(QString::number(i));
    return box;
}
} // namespace

SettingsPage::SettingsPage(WindowServices &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("Rct_Nastrojki"));
    auto *orgLabel = new QLabel(QStringLiteral("Организация"), this);
    orgLabel->setGeometry(8, 12, 90, 24);
    EditOrg = new QLineEdit(this);
    EditOrg->setObjectName(QStringLiteral("EditOrg"));
    EditOrg->setGeometry(100, 12, 644, 24);
    EditOrg->setEnabled(false);
    setOrganization = new QPushButton(QStringLiteral("Указать организацию…"), this);
    setOrganization->setObjectName(QStringLiteral("setOrganization"));
    setOrganization->adjustSize();
    setOrganization->setGeometry(752, 10, std::max(170, setOrganization->width()), 28);
    setOrganization->hide();

    GroupBoxRazd =
        makeNameGroup(QStringLiteral("Вид меню"), QStringLiteral("GroupBoxRazd"), 8, SGRazd, EditRazdDob, Button8,
                      QStringLiteral("SGRazd"), QStringLiteral("EditRazdDob"), QStringLiteral("Button8"));
    GroupBoxPodRazd = makeNameGroup(QStringLiteral("Раздел меню"), QStringLiteral("GroupBoxPodRazd"), 268, SGPodRazd,
                                    EditPodRazdDob, Button7, QStringLiteral("SGPodRazd"),
                                    QStringLiteral("EditPodRazdDob"), QStringLiteral("Button7"));
    const WorkingState &state = m_window.session().state();
    kindsModel = new NameListModel(state, this);
    sectionsModel = new NameListModel(state, this);
    SGRazd->setModel(kindsModel);
    SGPodRazd->setModel(sectionsModel);
    PMRazd = ContextMenus::makePMRazd(this);
    PMRazd->attachTo(SGRazd);
    PMPodRazd = ContextMenus::makePMPodRazd(this);
    PMPodRazd->attachTo(SGPodRazd);
    // SGRazdCellClick: the sections follow the selected kind, chosen by mouse or by keys.
    connect(SGRazd->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_window.run([this] { ZapolnSGPodRazd(); }); });
    commands = new KindSectionCommands(*this, m_window);

    makeServerGroup();
    makeCodesGroup();
    makeLogoGroup();
    signatures = new SignaturesGroup(m_window, this);
    signatures->move(8, 246);
    makeDecimalsGroup();
    makeCleanupGroup();
    nutrition = new NutritionGroup(m_window, this);
    nutrition->setGeometry(8, 503, 430, 118);
    siteFolder = new SiteFolderGroup(m_window, this);
    siteFolder->setGeometry(448, 503, 430, 118);
    siteLabels = new SiteLabelsGroup(m_window, this);
    siteLabels->setGeometry(888, 503, 254, 118);
    productGroups = new ProductGroupsGroup(m_window, this);
    productGroups->setGeometry(8, 627, 430, 56);
    mealCalendar = new MealCalendarGroup(m_window, this);
    mealCalendar->setGeometry(8, 689, 430, 236);
    foodIndex = new FoodIndexGroup(m_window, this);
    foodIndex->setGeometry(448, 627, 430, 298);
    makeLinkLine();
    // Every group and the link line under them; a shorter window scrolls the page.
    setMinimumSize(1150, mealCalendar->geometry().bottom() + 6 + 30);
    connectSettings();
    m_server = new ServerSettings(*this, m_window);
    m_logo = new LogoSettings(*this, m_window);
}

void SettingsPage::attachPanels(NameDialogPanel *nameDialog, SignatureCopyPanel *signatureCopy)
{
    commands->setNameDialog(nameDialog);
    signatures->setCopyPanel(signatureCopy);
}

void SettingsPage::connectSettings()
{
    for (QLineEdit *field : {EditSet3, EditSet4, EditSet5, EditSet6, EditSet8, EditSet9, EditSet10}) {
        connect(field, &QLineEdit::textEdited, this, [this, field] { EditSet3KeyUp(field); });
        TypingSteps::watch(field, m_window.session().history());
    }
    for (QComboBox *box : {ComboBDemgi, ComboBVes1p, ComboBVesNp})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { decimalsChange(box); });
}

void SettingsPage::flushPassword()
{
    m_server->flushPassword();
}

void SettingsPage::EditSet3KeyUp(QLineEdit *field)
{
    const auto row = SettingsEditor::Text(field->property("settingRow").toInt());
    const QString text = field->text();
    bool written = false;
    m_window.run([&] { written = SettingsEditor(m_window.session()).setText(row, text); });
    if (!written) {
        // Refused (a port that is no port): the field shows what the base holds.
        const BaseSettings &s = m_window.session().settings();
        using T = SettingsEditor::Text;
        field->setText(row == T::Address           ? s.host
                       : row == T::Port            ? s.portText
                       : row == T::Login           ? s.login
                       : row == T::Password        ? s.password
                       : row == T::OkudRequisition ? s.okudRequisition
                       : row == T::OkudCard        ? s.okudCard
                                                   : s.okpo);
    }
}

void SettingsPage::decimalsChange(QComboBox *box)
{
    using D = SettingsEditor::Decimals;
    const D which = box == ComboBDemgi ? D::Money : box == ComboBVes1p ? D::OnePortion : D::Portions;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    m_window.run([&] { SettingsEditor(m_window.session()).setDecimals(which, index); });
}

QGroupBox *SettingsPage::makeNameGroup(const QString &title, const QString &name, int x, GridView *&grid,
                                       QLineEdit *&edit, QPushButton *&button, const QString &gridName,
                                       const QString &editName, const QString &buttonName)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(name);
    group->setGeometry(x, 47, 248, 189);
    grid = new GridView(GridView::Scrolling::Plain, group);
    grid->setObjectName(gridName);
    grid->setGeometry(8, 22, 232, 120);
    edit = new QLineEdit(group);
    edit->setObjectName(editName);
    edit->setGeometry(8, 152, 140, 26);
    button = new QPushButton(QStringLiteral("Добавить"), group);
    button->setObjectName(buttonName);
    button->setGeometry(154, 151, 86, 28);
    return group;
}

void SettingsPage::makeServerGroup()
{
    CheckBoxSet2 = new QCheckBox(QStringLiteral("Использовать сервер"), this);
    CheckBoxSet2->setObjectName(QStringLiteral("CheckBoxSet2"));
    CheckBoxSet2->setGeometry(536, 47, 280, 22);
    Rct_GB4 = new QGroupBox(this);
    Rct_GB4->setObjectName(QStringLiteral("Rct_GB4"));
    Rct_GB4->setGeometry(528, 70, 300, 166);
    EditSet3 = settingField(QStringLiteral("EditSet3"), QStringLiteral("3"), Rct_GB4);
    EditSet4 = settingField(QStringLiteral("EditSet4"), QStringLiteral("4"), Rct_GB4);
    EditSet5 = settingField(QStringLiteral("EditSet5"), QStringLiteral("5"), Rct_GB4);
    EditSet6 = settingField(QStringLiteral("EditSet6"), QStringLiteral("6"), Rct_GB4);
    EditSet6->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(Rct_GB4);
    form->setContentsMargins(10, 12, 10, 10);
    form->setVerticalSpacing(9);
    form->addRow(QStringLiteral("Адрес"), EditSet3);
    form->addRow(QStringLiteral("Сервер"), EditSet4);
    form->addRow(QStringLiteral("Логин"), EditSet5);
    auto *password = new QWidget(Rct_GB4);
    auto *passwordRow = new QHBoxLayout(password);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    passwordRow->setSpacing(4);
    Image4 = new QToolButton(password);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setIcon(Icons::get(QStringLiteral("eye")));
    Image4->setAutoRaise(true);
    EditSet6->setParent(password);
    passwordRow->addWidget(EditSet6, 1);
    passwordRow->addWidget(Image4);
    form->addRow(QStringLiteral("Пароль"), password);
}

void SettingsPage::makeCodesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Коды"), this);
    group->setObjectName(QStringLiteral("GroupBoxKody"));
    group->setGeometry(840, 47, 302, 110);
    EditSet8 = settingField(QStringLiteral("EditSet8"), QStringLiteral("8"), group);
    EditSet9 = settingField(QStringLiteral("EditSet9"), QStringLiteral("9"), group);
    EditSet10 = settingField(QStringLiteral("EditSet10"), QStringLiteral("10"), group);
    auto *form = new QFormLayout(group);
    form->setContentsMargins(10, 8, 10, 8);
    form->setVerticalSpacing(5);
    form->addRow(QStringLiteral("ОКУД (требование-накладная)"), EditSet8);
    form->addRow(QStringLiteral("ОКУД (калькуляция)"), EditSet9);
    form->addRow(QStringLiteral("ОКПО"), EditSet10);
}

void SettingsPage::makeLogoGroup()
{
    CheckBoxSet7 = new QCheckBox(QStringLiteral("Вставлять лого в меню"), this);
    CheckBoxSet7->setObjectName(QStringLiteral("CheckBoxSet7"));
    CheckBoxSet7->setGeometry(848, 160, 280, 22);
    Rct_GB5 = new QGroupBox(this);
    Rct_GB5->setObjectName(QStringLiteral("Rct_GB5"));
    Rct_GB5->setGeometry(840, 182, 302, 54);
    auto *frame = new QLabel(Rct_GB5);
    frame->setObjectName(QStringLiteral("logoFrame"));
    frame->setGeometry(8, 2, 54, 50);
    Image3 = new QLabel(frame);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(2, 0, 50, 50);
    Image3->setScaledContents(true);
    auto *size = new QLabel(QStringLiteral("50x50"), Rct_GB5);
    size->setGeometry(70, 16, 50, 22);
    Button6 = new QPushButton(QStringLiteral("Обзор ..."), Rct_GB5);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setGeometry(194, 13, 98, 28);
}

void SettingsPage::makeDecimalsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Количество знаков после запятой"), this);
    group->setObjectName(QStringLiteral("GroupBoxZnaki"));
    group->setGeometry(888, 246, 254, 140);
    ComboBDemgi = decimalsBox(QStringLiteral("ComboBDemgi"), 2, group);
    ComboBVes1p = decimalsBox(QStringLiteral("ComboBVes1p"), 8, group);
    ComboBVesNp = decimalsBox(QStringLiteral("ComboBVesNp"), 8, group);
    auto *form = new QFormLayout(group);
    form->setContentsMargins(10, 10, 10, 8);
    form->setVerticalSpacing(6);
    form->addRow(QStringLiteral("Деньги"), ComboBDemgi);
    form->addRow(QStringLiteral("Вес 1 порции"), ComboBVes1p);
    auto *many = new QLabel(QStringLiteral("Вес несколь- ких порций"), group);
    many->setWordWrap(true);
    many->setFixedWidth(90);
    form->addRow(many, ComboBVesNp);
}

void SettingsPage::makeCleanupGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Удалить старое меню"), this);
    group->setObjectName(QStringLiteral("GroupBoxUdalit"));
    group->setGeometry(888, 394, 254, 101);
    auto *label = new QLabel(QStringLiteral("до даты ..."), group);
    label->setGeometry(10, 28, 80, 24);
    DateEdit4 = DateField::make(QStringLiteral("DateEdit4"), group);
    DateEdit4->setGeometry(96, 28, 148, 26);
    Button12 = new QPushButton(QStringLiteral("Выполнить"), group);
    Button12->setObjectName(QStringLiteral("Button12"));
    Button12->setGeometry(96, 62, 148, 28);
}

void SettingsPage::makeLinkLine()
{
    makerAddressLabel = new QLabel(this);
    makerAddressLabel->setObjectName(QStringLiteral("Label84"));
    makerAddressLabel->setAlignment(Qt::AlignCenter);
    makerAddressLabel->setCursor(Qt::PointingHandCursor);
    makerAddressLabel->setTextFormat(Qt::RichText);
    // The click is handled here (not by the label's own link opening) so the
    // window decides how the address is opened.
    makerAddressLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    makerAddressLabel->setOpenExternalLinks(false);
    connect(makerAddressLabel, &QLabel::linkActivated, this, &SettingsPage::linkActivated);
}

void SettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The link line runs along the foot of the page, full width.
    makerAddressLabel->setGeometry(0, height() - 30, width(), 30);
    // The labels take what is left down to the link line.
    siteLabels->resize(siteLabels->width(), qMax(118, height() - 30 - 6 - siteLabels->y()));
}

void SettingsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The card texts change on the canteen page: the labels follow them here.
    siteLabels->reload();
}

void SettingsPage::showSettings(const BaseSettings &s)
{
    m_server->show(s);
    m_logo->show(s.useLogo);
    // Filling the controls from the base writes nothing back.
    const QSignalBlocker b1(ComboBDemgi), b2(ComboBVes1p), b3(ComboBVesNp);
    ComboBDemgi->setCurrentIndex(s.moneyDecimals);
    ComboBVes1p->setCurrentIndex(s.weightOneDecimals);
    ComboBVesNp->setCurrentIndex(s.weightAllDecimals);
    EditSet8->setText(s.okudRequisition);
    EditSet9->setText(s.okudCard);
    EditSet10->setText(s.okpo);
    siteFolder->reload();
    nutrition->reload();
    productGroups->reload();
    mealCalendar->reload();
    foodIndex->reload();
}

void SettingsPage::ZapolnComboBoxPodpisi(QComboBox *box)
{
    signatures->ZapolnComboBoxPodpisi(box);
}

void SettingsPage::reloadKinds(int row)
{
    kindsModel->setRows(GridLoader(m_window.session().db(), m_window.session().state()).kinds());
    nutrition->reload();
    if (kindsModel->rowCount() > 0)
        ZapolnComboBoxPodpisi(signatures->ComboBoxPodpisi);
    else
        signatures->hide();
    if (kindsModel->rowCount() > 0) {
        SGRazd->selectRow(row >= 0 && row < kindsModel->rowCount() ? row : 0);
        ZapolnSGPodRazd();
    } else {
        sectionsModel->clear();
    }
}

void SettingsPage::ZapolnSGPodRazd()
{
    const int selected = SGRazd->selectedRow();
    if (kindsModel->rowCount() == 0) {
        sectionsModel->clear();
        return;
    }
    if (selected < 0)
        return;
    try {
        sectionsModel->setRows(
            GridLoader(m_window.session().db(), m_window.session().state()).sections(kindsModel->name(selected)));
    } catch (const StoreError &) {
        // A kind whose section table is missing shows no sections.
        sectionsModel->clear();
    }
}

void SettingsPage::clearGrids()
{
    kindsModel->clear();
    sectionsModel->clear();
}
