#pragma once

#include <QGroupBox>
#include <QList>

class QToolButton;

// The group "Действия": 50 × 50 picture buttons, of which showActionButtons shows the
// ones of the mode side by side and sizes the group to them. Img9 "Файл для
// сайта" and Img10 "День цикла" come in day mode before the exit button.
class ActionButtons : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int kCount = 12;

    explicit ActionButtons(QWidget *parent = nullptr);

    // reg 1: general-base mode (Img1, Img2, and Img3 when the main date's day
    // base exists, then Img11 "Ведомость контроля за рационом" and Img12
    // "Папка food"); reg 2: day mode (Img4 … Img7, Img9, Img10, Img8).
    void showActionButtons(int reg, bool dayBaseExists);
    // Only the buttons `numbers`, side by side.
    void showOnly(const QList<int> &numbers);
    // Img1 … Img12 by number.
    QToolButton *button(int n) const { return m_buttons.value(n - 1); }
    QList<QToolButton *> shownButtons() const;

signals:
    void clicked(int n);

private:
    void placeShown(const QList<int> &numbers);
    QList<QToolButton *> m_buttons;
};
