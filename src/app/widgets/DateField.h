#pragma once

class QDateEdit;
class QString;
class QWidget;

// A date field as the window uses them: dd.mm.yyyy with a Russian calendar popup.
namespace DateField {

QDateEdit *make(const QString &objectName, QWidget *parent);

} // namespace DateField
