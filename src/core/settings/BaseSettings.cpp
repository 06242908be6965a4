#include "core/settings/BaseSettings.h"

#include "core/store/NumberText.h"
#include "core/store/TableAccess.h"
#include "core/store/TableNames.h"

#include <algorithm>

namespace {
const QString kSet1 = QStringLiteral("set_1");
const QString kSet2 = QStringLiteral("set_2");

int decimals(TableAccess &tables, int row, int maximum)
{
    const int value = int(NumberText::toDouble(readSettingNumber(tables, kSet2, row)));
    return std::clamp(value, 0, maximum);
}
} // namespace

QString readSetting(TableAccess &tables, const QString &column, int row)
{
    return tables.readCell(TableName{TableNames::kSetting}, ColumnName{column}, QString::number(row));
}

QString readSettingNumber(TableAccess &tables, const QString &column, int row)
{
    return tables.readNumber(TableName{TableNames::kSetting}, ColumnName{column}, QString::number(row));
}

void writeSetting(TableAccess &tables, const QString &column, int row, const QString &value)
{
    // A base that lost the row still keeps what was typed.
    tables.writeOrInsert(TableName{TableNames::kSetting}, ColumnName{column}, QString::number(row), value);
}

BaseSettings BaseSettings::read(TableAccess &tables)
{
    BaseSettings s;
    auto flag = [&](int row) { return readSetting(tables, kSet1, row) == QLatin1String("1"); };
    s.pendingRecalc = flag(1);
    s.useServer = flag(2);
    s.host = readSetting(tables, kSet1, 3);
    s.portText = readSetting(tables, kSet1, 4);
    s.port = int(NumberText::toDouble(readSettingNumber(tables, kSet1, 4)));
    s.login = readSetting(tables, kSet1, 5);
    s.password = readSetting(tables, kSet1, 6);
    s.useLogo = flag(7);
    s.okudRequisition = readSetting(tables, kSet1, 8);
    s.okudCard = readSetting(tables, kSet1, 9);
    s.okpo = readSetting(tables, kSet1, 10);
    s.requisitionSortItem = readSetting(tables, kSet2, 1);
    s.requisitionSortDirection = readSetting(tables, kSet2, 2);
    s.gramSortItem = readSetting(tables, kSet2, 3);
    s.gramSortDirection = readSetting(tables, kSet2, 4);
    s.moneyDecimals = decimals(tables, 6, 2);
    s.weightOneDecimals = decimals(tables, 7, 8);
    s.weightAllDecimals = decimals(tables, 8, 8);
    return s;
}
