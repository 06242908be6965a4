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
    organizationField = new QLineEdit(this);
    organizationField->setObjectName(QStringLiteral("EditOrg"));
    organizationField->setGeometry(100, 12, 644, 24);
    organizationField->setEnabled(false);
    setOrganization = new QPushButton(QStringLiteral("Указать организацию…"), this);
    setOrganization->setObjectName(QStringLiteral("setOrganization"));
    setOrganization->adjustSize();
    setOrganization->setGeometry(752, 10, std::max(170, setOrganization->width()), 28);
    setOrganization->hide();

    kindsGroup = makeNameGroup(QStringLiteral("Вид меню"), QStringLiteral("GroupBoxRazd"), 8, kindsGrid, newKindField,
                               addKindButton, QStringLiteral("SGRazd"), QStringLiteral("EditRazdDob"),
                               QStringLiteral("Button8"));
    sectionsGroup = makeNameGroup(QStringLiteral("Раздел меню"), QStringLiteral("GroupBoxPodRazd"), 268, sectionsGrid,
                                  newSectionField, addSectionButton, QStringLiteral("SGPodRazd"),
                                  QStringLiteral("EditPodRazdDob"), QStringLiteral("Button7"));
    const WorkingState &state = m_window.session().state();
    kindsModel = new NameListModel(state, this);
    sectionsModel = new NameListModel(state, this);
    kindsGrid->setModel(kindsModel);
    sectionsGrid->setModel(sectionsModel);
    kindsMenu = ContextMenus::makeKindsMenu(this);
    kindsMenu->attachTo(kindsGrid);
    sectionsMenu = ContextMenus::makeSectionsMenu(this);
    sectionsMenu->attachTo(sectionsGrid);
    // The sections follow the selected kind, chosen by mouse or by keys.
    connect(kindsGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_window.run([this] { showSectionsOfKind(); }); });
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
    for (QLineEdit *field : {serverAddressField, serverPortField, serverUserField, serverPasswordField, codeField8,
                             codeField9, codeField10}) {
        connect(field, &QLineEdit::textEdited, this, [this, field] { storeSettingField(field); });
        TypingSteps::watch(field, m_window.session().history());
    }
    for (QComboBox *box : {moneyDecimalsBox, weightOneDecimalsBox, weightAllDecimalsBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { decimalsChange(box); });
}

void SettingsPage::flushPassword()
{
    m_server->flushPassword();
}

void SettingsPage::storeSettingField(QLineEdit *field)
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
    const D which = box == moneyDecimalsBox ? D::Money : box == weightOneDecimalsBox ? D::OnePortion : D::Portions;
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
    serverBox = new QCheckBox(QStringLiteral("Использовать сервер"), this);
    serverBox->setObjectName(QStringLiteral("CheckBoxSet2"));
    serverBox->setGeometry(536, 47, 280, 22);
    serverGroup = new QGroupBox(this);
    serverGroup->setObjectName(QStringLiteral("Rct_GB4"));
    serverGroup->setGeometry(528, 70, 300, 166);
    serverAddressField = settingField(QStringLiteral("EditSet3"), QStringLiteral("3"), serverGroup);
    serverPortField = settingField(QStringLiteral("EditSet4"), QStringLiteral("4"), serverGroup);
    serverUserField = settingField(QStringLiteral("EditSet5"), QStringLiteral("5"), serverGroup);
    serverPasswordField = settingField(QStringLiteral("EditSet6"), QStringLiteral("6"), serverGroup);
    serverPasswordField->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(serverGroup);
    form->setContentsMargins(10, 12, 10, 10);
    form->setVerticalSpacing(9);
    form->addRow(QStringLiteral("Адрес"), serverAddressField);
    form->addRow(QStringLiteral("Сервер"), serverPortField);
    form->addRow(QStringLiteral("Логин"), serverUserField);
    auto *password = new QWidget(serverGroup);
    auto *passwordRow = new QHBoxLayout(password);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    passwordRow->setSpacing(4);
    showPasswordButton = new QToolButton(password);
    showPasswordButton->setObjectName(QStringLiteral("Image4"));
    showPasswordButton->setIcon(Icons::get(QStringLiteral("eye")));
    showPasswordButton->setAutoRaise(true);
    serverPasswordField->setParent(password);
    passwordRow->addWidget(serverPasswordField, 1);
    passwordRow->addWidget(showPasswordButton);
    form->addRow(QStringLiteral("Пароль"), password);
}

void SettingsPage::makeCodesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Коды"), this);
    group->setObjectName(QStringLiteral("GroupBoxKody"));
    group->setGeometry(840, 47, 302, 110);
    codeField8 = settingField(QStringLiteral("EditSet8"), QStringLiteral("8"), group);
    codeField9 = settingField(QStringLiteral("EditSet9"), QStringLiteral("9"), group);
    codeField10 = settingField(QStringLiteral("EditSet10"), QStringLiteral("10"), group);
    auto *form = new QFormLayout(group);
    form->setContentsMargins(10, 8, 10, 8);
    form->setVerticalSpacing(5);
    form->addRow(QStringLiteral("ОКУД (требование-накладная)"), codeField8);
    form->addRow(QStringLiteral("ОКУД (калькуляция)"), codeField9);
    form->addRow(QStringLiteral("ОКПО"), codeField10);
}

void SettingsPage::makeLogoGroup()
{
    logoBox = new QCheckBox(QStringLiteral("Вставлять лого в меню"), this);
    logoBox->setObjectName(QStringLiteral("CheckBoxSet7"));
    logoBox->setGeometry(848, 160, 280, 22);
    logoGroup = new QGroupBox(this);
    logoGroup->setObjectName(QStringLiteral("Rct_GB5"));
    logoGroup->setGeometry(840, 182, 302, 54);
    auto *frame = new QLabel(logoGroup);
    frame->setObjectName(QStringLiteral("logoFrame"));
    frame->setGeometry(8, 2, 54, 50);
    logoPicture = new QLabel(frame);
    logoPicture->setObjectName(QStringLiteral("Image3"));
    logoPicture->setGeometry(2, 0, 50, 50);
    logoPicture->setScaledContents(true);
    auto *size = new QLabel(QStringLiteral("50x50"), logoGroup);
    size->setGeometry(70, 16, 50, 22);
    logoBrowseButton = new QPushButton(QStringLiteral("Обзор ..."), logoGroup);
    logoBrowseButton->setObjectName(QStringLiteral("Button6"));
    logoBrowseButton->setGeometry(194, 13, 98, 28);
}

void SettingsPage::makeDecimalsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Количество знаков после запятой"), this);
    group->setObjectName(QStringLiteral("GroupBoxZnaki"));
    group->setGeometry(888, 246, 254, 140);
    moneyDecimalsBox = decimalsBox(QStringLiteral("ComboBDemgi"), 2, group);
    weightOneDecimalsBox = decimalsBox(QStringLiteral("ComboBVes1p"), 8, group);
    weightAllDecimalsBox = decimalsBox(QStringLiteral("ComboBVesNp"), 8, group);
    auto *form = new QFormLayout(group);
    form->setContentsMargins(10, 10, 10, 8);
    form->setVerticalSpacing(6);
    form->addRow(QStringLiteral("Деньги"), moneyDecimalsBox);
    form->addRow(QStringLiteral("Вес 1 порции"), weightOneDecimalsBox);
    auto *many = new QLabel(QStringLiteral("Вес несколь- ких порций"), group);
    many->setWordWrap(true);
    many->setFixedWidth(90);
    form->addRow(many, weightAllDecimalsBox);
}

void SettingsPage::makeCleanupGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Удалить старое меню"), this);
    group->setObjectName(QStringLiteral("GroupBoxUdalit"));
    group->setGeometry(888, 394, 254, 101);
    auto *label = new QLabel(QStringLiteral("до даты ..."), group);
    label->setGeometry(10, 28, 80, 24);
    purgeDateField = DateField::make(QStringLiteral("DateEdit4"), group);
    purgeDateField->setGeometry(96, 28, 148, 26);
    purgeButton = new QPushButton(QStringLiteral("Выполнить"), group);
    purgeButton->setObjectName(QStringLiteral("Button12"));
    purgeButton->setGeometry(96, 62, 148, 28);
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
    const QSignalBlocker b1(moneyDecimalsBox), b2(weightOneDecimalsBox), b3(weightAllDecimalsBox);
    moneyDecimalsBox->setCurrentIndex(s.moneyDecimals);
    weightOneDecimalsBox->setCurrentIndex(s.weightOneDecimals);
    weightAllDecimalsBox->setCurrentIndex(s.weightAllDecimals);
    codeField8->setText(s.okudRequisition);
    codeField9->setText(s.okudCard);
    codeField10->setText(s.okpo);
    siteFolder->reload();
    nutrition->reload();
    productGroups->reload();
    mealCalendar->reload();
    foodIndex->reload();
}

void SettingsPage::fillKindBox(QComboBox *box)
{
    signatures->fillKindBox(box);
}

void SettingsPage::reloadKinds(int row)
{
    kindsModel->setRows(GridLoader(m_window.session().db(), m_window.session().state()).kinds());
    nutrition->reload();
    if (kindsModel->rowCount() > 0)
        fillKindBox(signatures->signatureKindBox);
    else
        signatures->hide();
    if (kindsModel->rowCount() > 0) {
        kindsGrid->selectRow(row >= 0 && row < kindsModel->rowCount() ? row : 0);
        showSectionsOfKind();
    } else {
        sectionsModel->clear();
    }
}

void SettingsPage::showSectionsOfKind()
{
    const int selected = kindsGrid->selectedRow();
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
