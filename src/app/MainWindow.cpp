#include "MainWindow.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/StoreError.h"

#include <QMessageBox>

namespace {
const QString kCaption = QStringLiteral("Ведорин v 2.0.2 (60523)");
} // namespace

MainWindow::MainWindow(const QString &startFolder, QWidget *parent)
    : QMainWindow(parent), m_dialogue(std::make_unique<SilentDialogue>()),
      m_session(std::make_unique<Session>(startFolder, *m_dialogue))
{
    resize(1150, 753);
    setWindowTitle(kCaption + QStringLiteral(" - ") + m_session->state().organizac);
    try {
        m_session->NachUsl(QString());
    } catch (const StoreError &e) {
        QMessageBox::warning(this, kCaption, e.message());
    }
}

MainWindow::~MainWindow() = default;
