#pragma once

#include "core/Dialogue.h"

#include <QStringList>
#include <QTemporaryDir>

// A temporary start folder for one test.
class TestFolder
{
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    // base/data.bcs: the shipped empty general base.
    void makeEmptyBase();
    // base/data.bcs with two kinds, a few sections, dishes and products:
    //   Завтрак: Каши (Каша овсяная, Каша манная), Напитки (Чай)
    //   Обед:    Супы (Борщ)
    //   products: Молоко, Крупа, Сахар, Чай (ids 1..4)
    void makeTinyBase();

private:
    QTemporaryDir m_dir;
};

// Records what the core said and answers questions from a script.
class ScriptedDialogue : public Dialogue
{
public:
    void message(const QString &text) override { messages << text; }
    bool ask(const QString &text) override
    {
        questions << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void progress(const QString &text) override { progressTexts << text; }

    QStringList messages;
    QStringList questions;
    QStringList progressTexts;
    QList<bool> answers;
};
