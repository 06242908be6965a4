#pragma once

#include "app/panels/OverlayPanel.h"

class QEventLoop;
class QLabel;
class QPushButton;

// "Внимание!" with a text and the buttons "Да" (ButtonSoob1) and "Нет"
// (ButtonSoob2). ask() waits for the answer in a nested handling of the
// window's events, so the asking operation goes on only once it is answered.
// Escape answers "Нет".
class QuestionPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit QuestionPanel(QWidget *parent);

    // Shows the question and returns "Да" or "Нет".
    QString ask(const QString &s);
    // Answers the open question, as a click on the button would.
    void answer(const QString &a);
    bool isAsking() const { return m_loop != nullptr; }
    QString text() const;
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label;
    QPushButton *m_yes;
    QPushButton *m_no;
    QString m_answer;
    QEventLoop *m_loop = nullptr;
};
