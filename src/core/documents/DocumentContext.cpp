/*
 * Collects, for the session's current kind and one date, what every document reads: names and
 * codes HTML-escaped, the logo switch, the three precisions and the kind's signature row.
 */
#include "core/documents/DocumentContext.h"

#include "core/Session.h"
#include "core/documents/HtmlText.h"
#include "core/settings/Signatures.h"

DocumentContext DocumentContext::of(Session &session, const QString &dateText)
{
    const WorkingState &state = session.state();
    const BaseSettings &settings = session.settings();
    DocumentContext c;
    c.dateText = dateText;
    c.kind = state.kind;
    c.kindId = state.kindId;
    c.organisation = htmlText(state.organizationName);
    c.okudRequisition = htmlText(settings.okudRequisition);
    c.okudCard = htmlText(settings.okudCard);
    c.okpo = htmlText(settings.okpo);
    c.useLogo = settings.useLogo;
    c.moneyDecimals = state.moneyDecimals;
    c.weightOneDecimals = state.weightOneDecimals;
    c.weightAllDecimals = state.weightAllDecimals;
    // The row is read by kind id and escaped text by text in order, so signatureField(k) returns
    // the k-th text.
    for (const QString &text : Signatures(session).readRow(state.kindId))
        c.m_signatureFields << htmlText(text);
    return c;
}
