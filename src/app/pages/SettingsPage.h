#pragma once

#include <QWidget>
#include <functional>

class GridView;
class KindSectionCommands;
class LogoSettings;
class NameDialogPanel;
class NameListModel;
class NutritionGroup;
class PopupMenu;
class ProductGroupsGroup;
class MealCalendarGroup;
class FoodIndexGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ServerSettings;
class SignatureCopyPanel;
class SiteFolderGroup;
class SiteLabelsGroup;
class SignaturesGroup;
class WindowServices;
struct BaseSettings;

// The settings page "Настройки": the organisation, the kinds
// and sections grids with their add fields, the server, codes and logo
// groups, the signatures, the decimals, the clean-up of old menus and the
// maker's link at the foot. Every field and
// box writes its Setting row of the open base at once, through the core. The
// page lays the controls out; the groups with more to do than store a value
// are wired by their units in settings/.
class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    SettingsPage(WindowServices &window, QWidget *parent = nullptr);

    // The window's name dialog and signature copy panel, which the kinds and
    // sections commands and the signatures group open.
    void attachPanels(NameDialogPanel *nameDialog, SignatureCopyPanel *signatureCopy);
    // "Обзор ...": asks for the picture to take as the logo (empty: none
    // chosen). The system's file dialog unless a test puts its own choice here.
    std::function<QString()> chooseLogoFile;

    QLineEdit *organizationField;
    // "Указать организацию…": offered while no organisation is set.
    QPushButton *setOrganization;
    // "Вид меню" and "Раздел меню".
    QGroupBox *kindsGroup;
    GridView *kindsGrid;
    QLineEdit *newKindField;
    QPushButton *addKindButton;
    QGroupBox *sectionsGroup;
    GridView *sectionsGrid;
    QLineEdit *newSectionField;
    QPushButton *addSectionButton;
    PopupMenu *kindsMenu;
    PopupMenu *sectionsMenu;
    NameListModel *kindsModel;
    NameListModel *sectionsModel;
    // Server.
    QCheckBox *serverBox;
    QGroupBox *serverGroup;
    QLineEdit *serverAddressField, *serverPortField, *serverUserField, *serverPasswordField;
    QToolButton *showPasswordButton;
    // "Коды".
    QLineEdit *codeField8, *codeField9, *codeField10;
    // Logo.
    QCheckBox *logoBox;
    QGroupBox *logoGroup;
    QLabel *logoPicture;
    QPushButton *logoBrowseButton;
    // Signatures.
    SignaturesGroup *signatures;
    KindSectionCommands *commands;
    // "Количество знаков после запятой".
    QComboBox *moneyDecimalsBox, *weightOneDecimalsBox, *weightAllDecimalsBox;
    // "Нормы питания" per kind and the folder of "Файл для сайта".
    NutritionGroup *nutrition;
    SiteFolderGroup *siteFolder;
    SiteLabelsGroup *siteLabels;
    ProductGroupsGroup *productGroups;
    // "Календарь питания" and "Раздел «Питание» на сайте".
    MealCalendarGroup *mealCalendar;
    FoodIndexGroup *foodIndex;
    // "Удалить старое меню".
    QDateEdit *purgeDateField;
    QPushButton *purgeButton;
    // The maker's web address.
    QLabel *makerAddressLabel;

    // The Setting rows of the open base into the controls, when a base opens.
    void showSettings(const BaseSettings &settings);
    // The kinds into a kind box; the signatures group
    // shows only when there is at least one kind.
    void fillKindBox(QComboBox *box);
    // Reloads the kinds grid from Razdel (and, through it, the sections grid
    // of the kind in row `row`, or the first, and the signature kind selector).
    void reloadKinds(int row = 0);
    // The sections of the kind selected in the kinds grid.
    void showSectionsOfKind();
    // Closes the two grids (leaving the page).
    void clearGrids();

    // Handlers of the typed Setting fields and the decimals boxes.
    void storeSettingField(QLineEdit *field);
    void decimalsChange(QComboBox *box);
    // What was typed into the server fields goes to the secret store.
    void flushPassword();

signals:
    void linkActivated();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *makeNameGroup(const QString &title, const QString &name, int x, GridView *&grid, QLineEdit *&edit,
                             QPushButton *&button, const QString &gridName, const QString &editName,
                             const QString &buttonName);
    void makeServerGroup();
    void makeCodesGroup();
    void makeLogoGroup();
    void makeDecimalsGroup();
    void makeCleanupGroup();
    void makeLinkLine();
    void connectSettings();

    WindowServices &m_window;
    ServerSettings *m_server;
    LogoSettings *m_logo;
};
