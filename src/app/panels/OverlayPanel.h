#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A panel laid over the window instead of a separate dialog window: a framed
// box with a heading strip, hidden until shown, centred over its parent and
// kept there when the window is resized. Panels lie outside the three areas
// that setAreasEnabled locks, so they stay usable while the rest is locked.
class OverlayPanel : public QFrame
{
    Q_OBJECT
public:
    OverlayPanel(const QString &objectName, const QString &heading, QSize size, QWidget *parent);

    void setHeading(const QString &text);
    QString heading() const;
    // Brings the panel to the front, centred, and shows it; its focus target
    // takes the keyboard, which goes back where it was when the panel hides.
    void popUp();

signals:
    // The close picture was clicked (panels that have one).
    void closeClicked();

protected:
    // The close picture at the right of the heading; `objectName` as the window names it.
    QToolButton *addClosePicture(const QString &objectName);
    // The body below the heading.
    QVBoxLayout *body() const { return m_body; }
    // The control that takes the focus when the panel pops up (its default button).
    void setFocusTarget(QWidget *target) { m_focusTarget = target; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void centre();
    void takeFocus();
    QLabel *m_heading;
    QWidget *m_headingStrip;
    QVBoxLayout *m_body;
    QPointer<QWidget> m_focusTarget;
    QPointer<QWidget> m_focusBefore;
};
