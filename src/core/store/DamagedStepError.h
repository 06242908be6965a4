#pragma once

#include "core/store/StoreError.h"

// A step of the history whose record cannot be read back whole (a changeset
// cut short): the step is at fault, never the base.
class DamagedStepError : public StoreError
{
public:
    DamagedStepError() : StoreError(QStringLiteral("Запись этого шага в истории изменений повреждена.")) {}
};
