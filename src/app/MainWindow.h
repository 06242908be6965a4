#pragma once

#include <QMainWindow>
#include <memory>

class Session;
class Dialogue;

// The one window of the menu editor.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const QString &startFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    Session &session() { return *m_session; }

private:
    std::unique_ptr<Dialogue> m_dialogue;
    std::unique_ptr<Session> m_session;
};
