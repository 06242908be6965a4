#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CanteenPage;

// The top bar's kind and section selectors ("Меню"): filled from the open
// base; choosing a kind lists its sections, choosing a section makes it
// current and loads the page. Whatever needs a kind or a section hides while
// there is none; a base without kinds hides the page.
class KindSelector : public QObject
{
    Q_OBJECT
public:
    explicit KindSelector(CanteenPage &page);

    // Refills the kind selector; selecting the first
    // kind selects its first section, which loads the page.
    void fillKindSelector();
    // The kinds listed again with `kind` and its `section` selected where
    // they still exist, else the first of them.
    void showAgain(const QString &kind, const QString &section);

signals:
    // The kind selector was refilled; `any` is false for a base without kinds.
    void kindsListed(bool any);

private:
    // Lists `kinds` in the selector with row `current` selected, quietly.
    void setKinds(const QStringList &kinds, int current);
    // The selector and the page shown, with kinds to choose from.
    void showKinds();
    void kindChanged();
    // `preferred`: the section to select when the kind still has it, else the first.
    void fillSectionBox(const QString &preferred = QString());
    void sectionChanged();
    void hideKindControls();

    CanteenPage &m_page;
};
