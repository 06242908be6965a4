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
    c.kind = state.razd;
    c.kindId = state.id_rzd;
    c.organisation = htmlText(state.organizac);
    c.okudRequisition = htmlText(settings.okudRequisition);
    c.okudCard = htmlText(settings.okudCard);
    c.okpo = htmlText(settings.okpo);
    c.useLogo = settings.useLogo;
    c.tochDeng = state.toch_deng;
    c.tochVes1p = state.toch_ves1p;
    c.tochVesNp = state.toch_vesNp;
    for (const QString &text : Signatures(session).readRow(state.id_rzd))
        c.m_pol << htmlText(text);
    return c;
}
