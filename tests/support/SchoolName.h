#pragma once

#include "core/Session.h"
#include "core/settings/Organization.h"

// The organisation's name written for the start folder and taken into the
// open session, as the window does once it is set.
inline void nameSchool(Session &session, const QString &name)
{
    Organization::setName(session.paths(), name);
    session.state().organizationName = Organization::name(session.paths());
}
