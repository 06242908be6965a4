#pragma once

#include "core/WorkingState.h"
#include "core/publish/MemorySecretStore.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/ServerPassword.h"
#include "core/store/BaseLock.h"
#include "core/store/ChangeRecorder.h"
#include "core/store/Database.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"
#include "core/store/TableAccess.h"
#include "core/store/UndoHistory.h"

#include <QStringList>
#include <functional>

class Dialogue;

// One open base, the working state and the dialogue with the user: what every
// core operation works on. The window and the command line each own one.
class Session
{
public:
    Session(const QString &startFolder, Dialogue &dialogue);

    // Opens the general base (empty `dateText`) or the day base of the date
    // text `dateText`, reads its settings into the working state and resets the
    // current kind and section. Throws StoreError with a clear message when
    // the base is missing or is not a base.
    // A day base left as "data.bcs.new" by an interrupted replacement is taken
    // up when "data.bcs" is missing and the copy is sound, else deleted.
    void openBase(const QString &dateText);
    // Opens the base file `path` itself (a base being built: no history).
    void openBaseFile(const QString &path);
    void close();

    // The recalculation the opened base asked for (set_1 row 1 = "1").
    bool pendingRecalculation() const { return m_settings.pendingRecalc; }
    void clearPendingRecalculation();
    // Kinds or sections changed: the canteen page recalculates the whole base
    // when shown again (structureChanged), and the base keeps asking for it (set_1
    // row 1) until then, so closing the program first loses nothing.
    void requireWholeRecalculation();

    // Kinds of `Razdel` in table order; sections of a kind in table order.
    QStringList kinds();
    QStringList sections(const QString &kind);
    // Makes `kind` current (razd, kindId); empty clears it.
    void selectKind(const QString &kind);
    void selectSection(const QString &section);

    // Rereads the Setting rows (after the settings page changed them). The
    // server password comes from the secret store; one still held by the base
    // moves there first.
    void reloadSettings();

    // The store of the server password: an in-memory one until the program
    // gives the desktop's.
    void setSecretStore(SecretStore &store) { m_password.setStore(store); }
    ServerPassword &serverPassword() { return m_password; }

    // The steps of the open base that can be undone and done again.
    UndoHistory &history() { return m_history; }

    Paths &paths() { return m_paths; }
    Database &db() { return m_db; }
    TableAccess &tables() { return m_tables; }
    WorkingState &state() { return m_state; }
    const WorkingState &state() const { return m_state; }
    BaseSettings &settings() { return m_settings; }
    Dialogue &dialogue() { return m_dialogue; }

    // Tells the user through the dialogue that a busy base is waited for.
    std::function<void(bool waiting)> busyNotice();

private:
    enum class History { Kept, None };
    void open(const QString &path, const QString &dateText, History history);
    void holdLock(const QString &path);
    static StoreError missingBase(const QString &path, const QString &dateText);

    Paths m_paths;
    Database m_db;
    ChangeRecorder m_recorder{m_db};
    UndoHistory m_history;
    BaseLock m_lock;
    TableAccess m_tables;
    WorkingState m_state;
    BaseSettings m_settings;
    Dialogue &m_dialogue;
    // Until the program gives the desktop's store: memory only, so a
    // password a base holds stays in the base.
    MemorySecretStore m_memorySecrets{false};
    ServerPassword m_password{m_memorySecrets};
};
