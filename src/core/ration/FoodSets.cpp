#include "FoodSets.h"

#include <QRegularExpression>

namespace FoodSets {

namespace {

// A rule fits when every stem begins some word of the name. Rules are tried
// in order, so the narrower come first: "курага" and "яйцо куриное" before
// poultry's "кур", juice before the fruit it is made of, bread before "пшен"
// of the cereals.
struct Rule
{
    const char *group;
    QList<const char *> stems;
};

const QList<Rule> &rules()
{
    static const QList<Rule> list = {
        {"Масло сливочное", {"масл", "слив"}},
        {"Масло растительное", {"масл", "раст"}},
        {"Масло растительное", {"масл", "подсолн"}},
        {"Масло растительное", {"масл", "оливк"}},
        {"Хлеб ржаной", {"ржан"}},
        {"Хлеб ржаной", {"бородин"}},
        {"Хлеб пшеничный", {"хлеб"}},
        {"Хлеб пшеничный", {"батон"}},
        {"Хлеб пшеничный", {"булк"}},
        {"Мука", {"мука"}},
        {"Соки", {"сок"}},
        {"Сухофрукты", {"сухофрукт"}},
        {"Сухофрукты", {"кураг"}},
        {"Сухофрукты", {"изюм"}},
        {"Сухофрукты", {"чернослив"}},
        {"Кисломолочная продукция", {"кефир"}},
        {"Кисломолочная продукция", {"ряженк"}},
        {"Кисломолочная продукция", {"йогурт"}},
        {"Кисломолочная продукция", {"простокваш"}},
        {"Кисломолочная продукция", {"снежок"}},
        {"Кисломолочная продукция", {"варенец"}},
        {"Кисломолочная продукция", {"бифидок"}},
        {"Творог", {"творог"}},
        {"Творог", {"творож"}},
        {"Сметана", {"сметан"}},
        {"Сыр", {"сыр"}},
        {"Молоко", {"молок"}},
        {"Яйцо, шт", {"яйц"}},
        {"Птица", {"птиц"}},
        {"Птица", {"кур"}},
        {"Птица", {"цыпл"}},
        {"Птица", {"индейк"}},
        {"Птица", {"индюш"}},
        {"Мясо", {"мяс"}},
        {"Мясо", {"говяд"}},
        {"Мясо", {"свин"}},
        {"Мясо", {"телят"}},
        {"Мясо", {"баранин"}},
        {"Рыба", {"рыб"}},
        {"Рыба", {"минтай"}},
        {"Рыба", {"треск"}},
        {"Рыба", {"хек"}},
        {"Рыба", {"горбуш"}},
        {"Рыба", {"лосос"}},
        {"Рыба", {"сельд"}},
        {"Рыба", {"скумбри"}},
        {"Рыба", {"пикш"}},
        {"Картофель", {"картоф"}},
        {"Овощи", {"горошек"}},
        {"Крупы, бобовые", {"круп"}},
        {"Крупы, бобовые", {"рис"}},
        {"Крупы, бобовые", {"греч"}},
        {"Крупы, бобовые", {"пшен"}},
        {"Крупы, бобовые", {"овсян"}},
        {"Крупы, бобовые", {"геркулес"}},
        {"Крупы, бобовые", {"манн"}},
        {"Крупы, бобовые", {"перлов"}},
        {"Крупы, бобовые", {"ячнев"}},
        {"Крупы, бобовые", {"горох"}},
        {"Крупы, бобовые", {"фасол"}},
        {"Крупы, бобовые", {"чечевиц"}},
        {"Макаронные изделия", {"макарон"}},
        {"Макаронные изделия", {"вермишел"}},
        {"Макаронные изделия", {"лапш"}},
        {"Макаронные изделия", {"спагетти"}},
        {"Овощи", {"овощ"}},
        {"Овощи", {"морков"}},
        {"Овощи", {"капуст"}},
        {"Овощи", {"свекл"}},
        {"Овощи", {"лук"}},
        {"Овощи", {"огур"}},
        {"Овощи", {"помидор"}},
        {"Овощи", {"томат"}},
        {"Овощи", {"кабач"}},
        {"Овощи", {"чеснок"}},
        {"Овощи", {"зелень"}},
        {"Овощи", {"петрушк"}},
        {"Овощи", {"укроп"}},
        {"Фрукты", {"фрукт"}},
        {"Фрукты", {"яблок"}},
        {"Фрукты", {"груш"}},
        {"Фрукты", {"апельсин"}},
        {"Фрукты", {"мандарин"}},
        {"Фрукты", {"банан"}},
        {"Фрукты", {"лимон"}},
        {"Фрукты", {"киви"}},
        {"Фрукты", {"ягод"}},
        {"Сахар", {"сахар"}},
        {"Кондитерские изделия", {"конд"}},
        {"Кондитерские изделия", {"печенье"}},
        {"Кондитерские изделия", {"пряник"}},
        {"Кондитерские изделия", {"вафл"}},
        {"Кондитерские изделия", {"зефир"}},
        {"Кондитерские изделия", {"мармелад"}},
        {"Кондитерские изделия", {"пастил"}},
        {"Кондитерские изделия", {"конфет"}},
        {"Соль", {"соль"}},
    };
    return list;
}

bool fits(const Rule &rule, const QStringList &words)
{
    for (const char *stem : rule.stems) {
        const QString s = QString::fromUtf8(stem);
        if (std::none_of(words.begin(), words.end(), [&s](const QString &w) { return w.startsWith(s); }))
            return false;
    }
    return true;
}

} // namespace

QString noGroupText()
{
    return QStringLiteral("без группы");
}

QString text(int group)
{
    return QString::fromUtf8(kFoodSets[group].text);
}

double norm(int group, NutritionNorms::Age age)
{
    return age == NutritionNorms::Age::From12 ? kFoodSets[group].from12 : kFoodSets[group].from7To11;
}

QStringList texts()
{
    QStringList list;
    for (const FoodSet &set : kFoodSets)
        list << QString::fromUtf8(set.text);
    return list;
}

std::optional<int> fromText(const QString &text)
{
    for (int g = 0; g < kCount; ++g)
        if (text == QString::fromUtf8(kFoodSets[g].text))
            return g;
    return std::nullopt;
}

std::optional<int> recognise(const QString &productName)
{
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString name = productName.toLower();
    name.replace(QChar(0x0451), QChar(0x0435)); // ё reads as е
    const QStringList words = name.split(separators, Qt::SkipEmptyParts);
    for (const Rule &rule : rules())
        if (fits(rule, words))
            return fromText(QString::fromUtf8(rule.group));
    return std::nullopt;
}

double dayShare(const QList<NutritionNorms::Meal> &meals)
{
    double percent = 0;
    for (const NutritionNorms::Meal meal : meals) {
        const NutritionNorms::MealShare &share = NutritionNorms::share(meal);
        percent += (share.lowPercent + share.highPercent) / 2.0;
    }
    return std::min(percent, 100.0) / 100.0;
}

} // namespace FoodSets
