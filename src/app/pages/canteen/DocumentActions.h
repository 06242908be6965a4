#pragma once

#include <QObject>

class CanteenPage;

// The paper forms from the canteen page: "Создать печатную форму" (Img4) for
// the day being edited, and the three commands of the dish list's submenu
// "Калькуляционная карточка". The documents themselves are the core's; this
// class locks the window around them and shows what followed.
class DocumentActions : public QObject
{
    Q_OBJECT
public:
    explicit DocumentActions(CanteenPage &page);

    void makeDayDocuments();
    // "Выделенного блюда", "Всех отмеченных", "Всех блюд".
    void writeSelectedCard();
    void writeChosenCards();
    void writeAllCards();

private:
    // The date text of the date box: the cards go under that day.
    QString dateText() const;
    CanteenPage &m_page;
};
