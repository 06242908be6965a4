#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QLineEdit;
class QToolButton;

// The group "   Подписи вида меню": the signature kind selector
// ComboBoxPodpisi, the copy picture Image6 ("Копировать") and the fourteen
// fields pol_1 … pol_14 in two columns (mas_podpisi: field k is pol(k)).
class SignaturesGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit SignaturesGroup(QWidget *parent = nullptr);

    QComboBox *ComboBoxPodpisi;
    QToolButton *Image6;
    // pol_k for k = 1 … 14.
    QLineEdit *pol(int k) const { return m_fields.value(k - 1); }

    static const QStringList &labels();

private:
    QList<QLineEdit *> m_fields;
};
