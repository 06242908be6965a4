#include "core/ration/FoodSets.h"

#include <QRegularExpression>

namespace FoodSets {

namespace {

// The figures of Appendix 7 for schoolchildren (g or ml net a day; eggs in
// pieces), in the appendix's order. The primary text was not at hand; each
// figure is taken from a public reproduction of the table:
//   Karelia     — a 2021 regional act reproducing the table, columns "7 - 11
//                 лет" and "12 - 18 лет", in kg (kodeks.karelia.ru/api/table/
//                 407110913/P0068); its rows 1–22 are shown, row 23 (fish)
//                 is cut off after its name;
//   Krasnoyarsk — the Krasnoyarsk norms as amended 14.10.2021 № 730-п,
//                 columns "7 - 11 лет" and "12 лет и старше", in g or ml
//                 (docs.cntd.ru/document/423905229), whose preschool columns
//                 equal the appendix's preschool table.
// Fish and the rows the preschool table of the same appendix has after it
// (tea, cocoa, coffee drink, yeast, starch, salt) were found in no school
// reproduction: they are groups without a norm, shown as such on the sheet.
constexpr FoodSet kFoodSets[] = {
    {"Хлеб ржаной", 80, 120, false, Source::Karelia},
    {"Хлеб пшеничный", 150, 200, false, Source::Karelia},
    {"Мука", 15, 20, false, Source::Karelia, "мука пшеничная"},
    {"Крупы, бобовые", 45, 50, false, Source::Karelia},
    {"Макаронные изделия", 15, 20, false, Source::Karelia},
    {"Овощи", 280, 320, false, Source::Karelia,
     "свежие и мороженые, включая соленые и квашеные (не более 10 % от общего количества овощей), в том числе "
     "томат-пюре и зелень"},
    {"Картофель", 187, 187, false, Source::Karelia},
    {"Фрукты", 185, 185, false, Source::Karelia, "фрукты свежие"},
    {"Сухофрукты", 15, 20, false, Source::Karelia},
    {"Соки", 200, 200, false, Source::Karelia, "соки плодоовощные, напитки витаминизированные"},
    {"Мясо", 70, 78, false, Source::Karelia, "мясо 1-й категории"},
    {"Птица", 35, 53, false, Source::Karelia, "цыплята-бройлеры потрошеные 1-й категории"},
    {"Субпродукты", 30, 40, false, Source::Karelia, "печень, язык, сердце"},
    {"Кондитерские изделия", 10, 15, false, Source::Karelia},
    {"Сахар", 30, 35, false, Source::Karelia,
     "в том числе для приготовления блюд и напитков; при пищевой продукции промышленного выпуска, содержащей "
     "сахар, выдача сахара уменьшается на его количество в ней"},
    {"Масло сливочное", 30, 35, false, Source::Karelia},
    {"Масло растительное", 15, 18, false, Source::Karelia},
    {"Яйцо, шт", 1, 1, true, Source::Karelia},
    {"Молоко", 300, 350, false, Source::KareliaAndKrasnoyarsk},
    {"Кисломолочная продукция", 150, 180, false, Source::KareliaAndKrasnoyarsk},
    {"Творог", 50, 60, false, Source::KareliaAndKrasnoyarsk, "массовая доля жира 5–9 %"},
    {"Сметана", 10, 10, false, Source::KareliaAndKrasnoyarsk},
    {"Рыба", 0, 0, false, Source::NotFound},
    {"Сыр", 10, 15, false, Source::Krasnoyarsk},
    {"Чай", 0, 0, false, Source::NotFound},
    {"Какао-порошок", 0, 0, false, Source::NotFound},
    {"Кофейный напиток", 0, 0, false, Source::NotFound},
    {"Дрожжи", 0, 0, false, Source::NotFound},
    {"Крахмал", 0, 0, false, Source::NotFound},
    {"Соль", 0, 0, false, Source::NotFound},
};

// A rule fits when each of its word patterns matches a whole word of the
// name. A pattern lists the word's forms, "|" between them; a form ending in
// "*" takes any ending. Forms are whole words so that a stem never matches
// inside another word: "сыр" is not "сырой", "кур" not "куркума", "лимон"
// not "лимонад". Rules are tried in order, so the more specific one comes
// first: biscuits before sugar, pasta and starch before flour, juice before
// the fruit it is made of, dried fruit before fresh, green beans before
// beans, eggs before poultry. A rule without a group stops the search: the
// product has no group (a sauce, an acid, a spice, flour of another grain).
struct Rule
{
    const char *group;
    QList<const char *> words;
};

const QList<Rule> &rules()
{
    static const QList<Rule> list = {
        {nullptr, {"соус*"}},
        {nullptr, {"кислот*"}},
        {nullptr, {"перец|перца|перцем", "черн*|душист*|молот*"}},
        {"Кондитерские изделия", {"кондитер*"}},
        {"Кондитерские изделия", {"печенье|печенья|печеньем"}},
        {"Кондитерские изделия", {"пряник*|пряничн*"}},
        {"Кондитерские изделия", {"вафл*|вафел*"}},
        {"Кондитерские изделия", {"зефир*"}},
        {"Кондитерские изделия", {"мармелад*"}},
        {"Кондитерские изделия", {"пастил*"}},
        {"Кондитерские изделия", {"конфет*"}},
        {"Кондитерские изделия", {"шоколад*"}},
        {"Крахмал", {"крахмал*"}},
        {"Крахмал", {"мука|муки|муку|мукой", "картоф*"}},
        {"Макаронные изделия", {"макарон*"}},
        {"Макаронные изделия", {"вермишел*"}},
        {"Макаронные изделия", {"лапш*"}},
        {"Макаронные изделия", {"спагетти"}},
        // The appendix's row is wheat flour.
        {nullptr, {"мука|муки|муку|мукой", "ржан*|кукуруз*|рисов*|гречн*|овсян*|гороховая|гороховой"}},
        {"Мука", {"мука|муки|муку|мукой"}},
        {"Масло сливочное", {"масло|масла|маслом", "сливочн*"}},
        {"Масло растительное", {"масло|масла|маслом", "растит*|подсолнечн*|оливков*|кукурузн*|рапсов*"}},
        {"Хлеб ржаной", {"хлеб*", "ржан*"}},
        {"Хлеб ржаной", {"бородин*"}},
        {"Хлеб пшеничный", {"хлеб*"}},
        {"Хлеб пшеничный", {"батон*"}},
        {"Хлеб пшеничный", {"булк*|булочк*"}},
        {"Соки", {"сок|сока|соку|соком|соки|соков"}},
        {"Соки", {"нектар*"}},
        {"Соки", {"напит*", "витамин*"}},
        {"Кофейный напиток", {"кофе*"}},
        {"Чай", {"чай|чая|чаю|чаем"}},
        {"Какао-порошок", {"какао"}},
        {"Сухофрукты", {"сухофрукт*"}},
        {"Сухофрукты", {"кураг*"}},
        {"Сухофрукты", {"изюм*"}},
        {"Сухофрукты", {"чернослив*"}},
        {"Сухофрукты", {"шиповник*"}},
        {"Сухофрукты", {"яблок*|яблоч*|груш*|фрукт*|абрикос*|вишн*|слив|сливы", "сушен*|сух|сухие|сухих"}},
        {"Кисломолочная продукция", {"кефир*"}},
        {"Кисломолочная продукция", {"ряженк*"}},
        {"Кисломолочная продукция", {"йогурт*"}},
        {"Кисломолочная продукция", {"простокваш*"}},
        {"Кисломолочная продукция", {"снежок"}},
        {"Кисломолочная продукция", {"варенец*"}},
        {"Кисломолочная продукция", {"бифидок*"}},
        {"Кисломолочная продукция", {"ацидофил*"}},
        {"Творог", {"творог|творога|творогу|творогом|творож*"}},
        {"Творог", {"сырок|сырки|сырка|сырков"}},
        {"Сметана", {"сметан*"}},
        {"Яйцо, шт", {"яйцо|яйца|яиц|яйцом|яйцами|яичн*"}},
        {"Сыр", {"сыр|сыра|сыру|сыром|сыре|сыры|сыров"}},
        {"Молоко", {"молоко|молока|молоку|молоком"}},
        {"Субпродукты", {"субпродукт*"}},
        {"Субпродукты", {"печень|печени|печенью|печенк*"}},
        {"Субпродукты", {"язык*"}},
        {"Субпродукты", {"сердц*|сердечк*"}},
        {"Птица", {"птиц*"}},
        {"Птица", {"кура|куры|куру|курой|куриц*|курин*|курятин*"}},
        {"Птица", {"цыпл*"}},
        {"Птица", {"индейк*|индюш*"}},
        {"Мясо", {"мясо|мяса|мясом|мясн*"}},
        {"Мясо", {"говядин*|говяж*"}},
        {"Мясо", {"свин*"}},
        {"Мясо", {"телятин*|теляч*"}},
        {"Мясо", {"баранин*"}},
        {"Рыба", {"рыба|рыбы|рыбу|рыбой|рыбн*"}},
        {"Рыба", {"минтай*"}},
        {"Рыба", {"треск*"}},
        {"Рыба", {"хек|хека|хеком"}},
        {"Рыба", {"горбуш*"}},
        {"Рыба", {"лосос*"}},
        {"Рыба", {"сельд*"}},
        {"Рыба", {"скумбри*"}},
        {"Рыба", {"пикш*"}},
        {"Рыба", {"судак*"}},
        {"Картофель", {"картофел*|картош*"}},
        {"Овощи", {"горошек|горошка|горошком"}},
        {"Овощи", {"фасол*", "стручк*"}},
        {"Крупы, бобовые", {"круп*"}},
        {"Крупы, бобовые", {"хлопья|хлопьев"}},
        {"Крупы, бобовые", {"рис|риса|рисом|рисов*"}},
        {"Крупы, бобовые", {"греч*"}},
        {"Крупы, бобовые", {"пшено|пшена|пшеном|пшенн*"}},
        {"Крупы, бобовые", {"овсян*"}},
        {"Крупы, бобовые", {"геркулес*"}},
        {"Крупы, бобовые", {"манн*"}},
        {"Крупы, бобовые", {"перлов*"}},
        {"Крупы, бобовые", {"ячнев*"}},
        {"Крупы, бобовые", {"горох*"}},
        {"Крупы, бобовые", {"фасол*"}},
        {"Крупы, бобовые", {"чечевиц*"}},
        {"Овощи", {"овощ*"}},
        {"Овощи", {"морков*"}},
        {"Овощи", {"капуст*"}},
        {"Овощи", {"свекл*"}},
        {"Овощи", {"лук|лука|луком"}},
        {"Овощи", {"огур*"}},
        {"Овощи", {"помидор*"}},
        {"Овощи", {"томат*"}},
        {"Овощи", {"кабач*"}},
        {"Овощи", {"чеснок*|чесноч*"}},
        {"Овощи", {"зелень"}},
        {"Овощи", {"петрушк*"}},
        {"Овощи", {"укроп*"}},
        {"Овощи", {"перец|перца|перцы|перцем"}},
        {"Овощи", {"тыкв*"}},
        {"Овощи", {"кукуруз*"}},
        {"Овощи", {"брокколи"}},
        {"Овощи", {"редис*"}},
        {"Фрукты", {"фрукт*"}},
        {"Фрукты", {"яблок*"}},
        {"Фрукты", {"груша|груши|грушу|груш"}},
        {"Фрукты", {"апельсин*"}},
        {"Фрукты", {"мандарин*"}},
        {"Фрукты", {"банан*"}},
        {"Фрукты", {"лимон|лимона|лимоны|лимонов|лимоном"}},
        {"Фрукты", {"киви"}},
        {"Фрукты", {"ягод*"}},
        {"Фрукты", {"виноград*"}},
        {"Фрукты", {"персик*"}},
        {"Фрукты", {"клюкв*"}},
        {"Сахар", {"сахар*"}},
        {"Дрожжи", {"дрожж*"}},
        {"Соль", {"соль|соли|солью"}},
    };
    return list;
}

// One pattern as a regular expression over a whole word.
QRegularExpression wordPattern(const char *pattern)
{
    QStringList forms;
    for (const QString &form : QString::fromUtf8(pattern).split(QLatin1Char('|'))) {
        if (form.endsWith(QLatin1Char('*')))
            forms << QRegularExpression::escape(form.chopped(1)) + QStringLiteral("\\w*");
        else
            forms << QRegularExpression::escape(form);
    }
    return QRegularExpression(QStringLiteral("^(?:") + forms.join(QLatin1Char('|')) + QStringLiteral(")$"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

// The rules with their patterns compiled once.
struct CompiledRule
{
    const char *group;
    QList<QRegularExpression> words;
};

const QList<CompiledRule> &compiledRules()
{
    static const QList<CompiledRule> compiled = [] {
        QList<CompiledRule> list;
        for (const Rule &rule : rules()) {
            CompiledRule c{rule.group, {}};
            for (const char *pattern : rule.words)
                c.words << wordPattern(pattern);
            list << c;
        }
        return list;
    }();
    return compiled;
}

bool fits(const CompiledRule &rule, const QStringList &words)
{
    for (const QRegularExpression &pattern : rule.words)
        if (std::none_of(words.begin(), words.end(),
                         [&pattern](const QString &w) { return pattern.match(w).hasMatch(); }))
            return false;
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
    for (int g = 0; g < count(); ++g)
        if (text == QString::fromUtf8(kFoodSets[g].text))
            return g;
    return std::nullopt;
}

int count()
{
    return int(std::size(kFoodSets));
}

const FoodSet &set(int group)
{
    return kFoodSets[group];
}

bool hasNorm(int group)
{
    return kFoodSets[group].source != Source::NotFound;
}

std::optional<int> recognise(const QString &productName)
{
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString name = productName.toLower();
    name.replace(QChar(0x0451), QChar(0x0435)); // ё reads as е
    const QStringList words = name.split(separators, Qt::SkipEmptyParts);
    for (const CompiledRule &rule : compiledRules())
        if (fits(rule, words))
            return rule.group ? fromText(QString::fromUtf8(rule.group)) : std::nullopt;
    return std::nullopt;
}

QString condition(int group)
{
    const char *text = kFoodSets[group].condition;
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace FoodSets
