#pragma once

#include <QGroupBox>

class QComboBox;
class QFormLayout;
class WindowServices;

// "Метки для сайта": one box per section text of the open base's dish cards,
// giving the template label column B of the website file holds for it. The
// boxes start at the label the usual words give; "как есть" writes the text
// itself. A choice is stored at once in the general base, for the canteen.
class SiteLabelsGroup : public QGroupBox
{
    Q_OBJECT
public:
    SiteLabelsGroup(WindowServices &window, QWidget *parent = nullptr);

    static inline const QString kAsItStands = QStringLiteral("как есть");

    // The box of a card text; nullptr when the base has no such text.
    QComboBox *boxOf(const QString &text) const;
    // Rebuilds the boxes from the open base's dish cards.
    void reload();

private:
    void store(const QString &text, QComboBox *box);
    WindowServices &m_window;
    QFormLayout *m_form;
};
