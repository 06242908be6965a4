/*
 * Writes calculation cards (form OP-1) as HTML files, one per dish of the session's current kind
 * and section. writeCard makes the card of one selected dish and reports each refusal through the
 * dialogue. writeChosenCards and writeAllCards share cards, which filters the dish table, skips
 * dishes without price or portions and carries on past a card that fails with StoreError. Every
 * card goes through Calc, which makes the folder and writes the file, and cardText, which lays out
 * the page from the dish's gram rows, the product codes cached by productCodes and the
 * DocumentContext.
 */
#include "core/documents/CalculationCards.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/CellNumbers.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentFile.h"
#include "core/documents/DocumentPaths.h"
#include "core/documents/DocumentStyle.h"
#include "core/documents/DocumentText.h"
#include "core/documents/HtmlText.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/GridLoader.h"
#include "core/store/NumberText.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QFile>

namespace {

using NumberText::displayNumber;
using NumberText::normalized;
using NumberText::Zero;

// Column positions in a dish row and in a gram row; no other columns are read here.
enum Dish { Id = 0, Choice = 1, DishName = 2, Price = 3, Portions = 4, Recipe = 8 };
enum Gram { ProductId = 0, ProductName = 1, PriceWithMarkup = 2, WeightOne = 3 };

const QString kDone = QStringLiteral("Калькуляционная карточка сфорирована");

// A dish gets a card only with a price of one portion and a number of portions.
bool qualifies(const QStringList &dish)
{
    // The same two tests writeCard makes one at a time, used by the bulk runs to skip a dish
    // without stopping.
    return NumberText::toDouble(dish.at(Price)) != 0 && NumberText::toDouble(dish.at(Portions)) != 0;
}

// The Russian regional long time format.
QString timeText(const QDateTime &now)
{
    // "H" gives the hour without a leading zero, so times before ten have one digit fewer.
    return now.time().toString(QStringLiteral("H:mm:ss"));
}

} // namespace

CalculationCards::CalculationCards(Session &session, Clock clock) : m_session(session), m_clock(std::move(clock))
{
}

// Used for the card number: the date text dd.mm.yyyy and the time H:mm:ss become the digits
// ddmmyyyyHmmss, one digit shorter before ten o'clock.
QString CalculationCards::withoutDotsAndColons(const QString &s)
{
    QString out = s;
    out.remove(QLatin1Char('.'));
    out.remove(QLatin1Char(':'));
    return out;
}

QString CalculationCards::fileName(const QString &dishName)
{
    static const QString removed = QStringLiteral("<>:«/\\|?*\"");
    // The file systems canteens use hold names of at most 255 bytes: a longer
    // dish name is cut at a character boundary, keeping the extension.
    constexpr qsizetype kMaxNameBytes = 255;
    const QString extension = QStringLiteral(".html");
    QString name;
    // Characters below 0x20 are dropped too; a name made only of removed characters leaves just
    // ".html".
    for (const QChar c : dishName)
        if (!removed.contains(c) && c.unicode() >= 0x20)
            name += c;
    // Bytes are counted in the local file-name encoding, extension included; with UTF-8 a Cyrillic
    // letter takes two bytes, so an all-Cyrillic name keeps at most 125 letters.
    while (!name.isEmpty() && QFile::encodeName(name + extension).size() > kMaxNameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return name + extension;
}

// Reads the id and "№" columns of the requisition table on the first call and keeps them for the
// life of this object; a later row with the same id replaces an earlier one.
const QHash<QString, QString> &CalculationCards::productCodes()
{
    if (!m_codesRead) {
        for (const QStringList &row : m_session.tables().readColumns(TableName{TableNames::kRequisitionTable},
                                                                     {QStringLiteral("id"), QStringLiteral("№")}))
            m_codes.insert(row.at(0), normalized(row.at(1)));
        m_codesRead = true;
    }
    return m_codes;
}

QString CalculationCards::writeCard(const QString &dateText, const QString &dishId)
{
    Dialogue &dialogue = m_session.dialogue();
    const WorkingState &state = m_session.state();
    QStringList dish;
    // There is no break, so if two rows carry the same id the last one is used; an empty id skips
    // the search and ends in the "not chosen" message.
    if (!dishId.isEmpty())
        for (const QStringList &row :
             m_session.tables().dishRows(TableName{TableNames::dishTable(state.kind, state.section)}))
            if (row.at(Id) == dishId)
                dish = row;
    if (dish.isEmpty()) {
        dialogue.message(QStringLiteral("Вы не выбрали блюдо"));
        return {};
    }
    // The checks run in this order, each stopping with its own message and an empty path, so the
    // user hears one reason at a time.
    if (NumberText::toDouble(dish.at(Price)) == 0) {
        dialogue.message(QStringLiteral("У выбранного блюда отсутствует цена за 1п"));
        return {};
    }
    if (NumberText::toDouble(dish.at(Portions)) == 0) {
        dialogue.message(QStringLiteral("У выбранного блюда не указано количество порций"));
        return {};
    }
    // A StoreError from writing is not caught here and reaches the caller; the done message
    // appears only after the file is written.
    const QString path = Calc(DocumentContext::of(m_session, dateText), dish);
    dialogue.message(kDone);
    return path;
}

QStringList CalculationCards::writeChosenCards(const QString &dateText)
{
    return cards(dateText, true);
}

QStringList CalculationCards::writeAllCards(const QString &dateText)
{
    return cards(dateText, false);
}

QStringList CalculationCards::cards(const QString &dateText, bool chosenOnly)
{
    const WorkingState &state = m_session.state();
    // One context serves the whole run, so every card shows the same date, organisation and
    // signatures; only the time in the card number is read per card.
    const DocumentContext c = DocumentContext::of(m_session, dateText);
    // A kind or section that cannot name a folder stops the run before any card.
    DocumentPaths::checkNames(state.kind, {state.section});
    QStringList written;
    // Cleared on each run, so failedDishes names only the dishes of the last run.
    QStringList &failed = m_failed;
    failed.clear();
    QString firstFailure;
    bool skipped = false;
    for (const QStringList &dish :
         m_session.tables().dishRows(TableName{TableNames::dishTable(state.kind, state.section)})) {
        // chosenOnly keeps only rows whose choice column is exactly "1".
        if (chosenOnly && dish.at(Choice) != QLatin1String("1"))
            continue;
        if (!qualifies(dish)) {
            skipped = true;
            continue;
        }
        // One card that cannot be written does not cost the others.
        try {
            written << Calc(c, dish);
        } catch (const StoreError &e) {
            failed << dish.at(DishName);
            if (firstFailure.isEmpty())
                firstFailure = e.message();
        }
    }
    // Failures are reported before the skip note; when nothing failed or was skipped, the run
    // shows no message.
    if (!failed.isEmpty())
        m_session.dialogue().message(
            QStringLiteral("Не записаны карточки блюд: %1.\n%2").arg(failed.join(QStringLiteral(", ")), firstFailure));
    if (skipped)
        m_session.dialogue().message(kDone + QStringLiteral("\r\nТе блюда, у которых отсутствует цена за 1п или не "
                                                            "указано количество порций, не были расчитаны"));
    return written;
}

QString CalculationCards::Calc(const DocumentContext &c, const QStringList &dish)
{
    const WorkingState &state = m_session.state();
    // cardFolder checks the kind and section names again, so Calc called on its own also refuses a
    // bad name.
    const QString folder = DocumentPaths::cardFolder(m_session.paths(), c.dateText, state.kind, state.section);
    DocumentFile::makeFolder(m_session.paths(), folder);
    const QString path = folder + QLatin1Char('/') + fileName(dish.at(DishName));
    // A card written earlier under the same file name is replaced whole.
    DocumentFile::write(path, DocumentStyle::cardBlock() + cardText(c, dish));
    return path;
}

QString CalculationCards::cardText(const DocumentContext &c, const QStringList &dish)
{
    // The dish's products come in the sort stored for the gram grid.
    const QueryResult gram = GridLoader(m_session.db(), m_session.state())
                                 .gramOf(dish.at(Id), SettingsEditor(m_session).storedSort(SortGrid::Gram));
    DocumentText d(QStringLiteral("\r\n"));
    d.line(QStringLiteral("<div id=\"tip1\">Унифицированная  форма  № ОП-1<br>Утверждена  постановлением  "
                          "Госкомстата<br>России  от 25.12.1998  № 132</div><br><br>\r\n<table "
                          "class=\"tip4\">\r\n<tr><td><div id=\"tip5\"><b>") +
           c.organisation + QStringLiteral("</b></div><div id=\"tip3\">(организация)</div><br>") +
           QStringLiteral("<div id=\"tip5\"><b>") + c.signatureField(1) +
           QStringLiteral("</b></div><div id=\"tip3\">(структурное подразделение)</div><br>") +
           QStringLiteral("<div id=\"tip5\"><b>") + htmlText(dish.at(DishName)) +
           QStringLiteral("</b></div><div id=\"tip3\">(наименование блюда)</div><br></td>"));
    d.line(QStringLiteral("<td><div id=\"tip1\"><br>Форма по ОКУД<br>по ОКПО<br><br>Вид деятельности по "
                          "ОКДП<br>Номер блюда по сборнику рецептур,ТТК,СТП<br>Вид операции</div></td>"));
    d.line(QStringLiteral("<td>Код<br>") + c.okudCard + QStringLiteral("<br><br><br><br>") + htmlText(dish.at(Recipe)) +
           QStringLiteral("<br><br></td></tr>"));
    d.line(QStringLiteral("</table>") + QStringLiteral("<table class=\"tip6\"><tr>"));
    d.line(QStringLiteral("<td rowspan=\"2\"><div id=\"tip5\"><b>КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА</b></div></td>"));
    d.line(QStringLiteral("<td>Номер<br>документа</td>"));
    d.line(QStringLiteral("<td>Дата<br>составления</td></tr>"));
    d.line(QStringLiteral("<tr>"));
    // The clock is read here, once per card, so cards of one bulk run can carry different numbers.
    d.cell(withoutDotsAndColons(c.dateText + timeText(m_clock())));
    d.line(QStringLiteral("<td>") + c.dateText + QStringLiteral("</td></tr></table><br><br>"));
    d.line(QStringLiteral("<table class=\"tip3\">"));
    d.line(QStringLiteral("<tr><td colspan=\"3\">Порядковый номер калькуляции,<br>дата утверждения</td>"));
    d.line(QStringLiteral("<td rowspan=\"3\">норма,<br>кг.</td>"));
    d.line(QStringLiteral("<td rowspan=\"3\">цена,<br>руб.<br>коп.</td>"));
    d.line(QStringLiteral("<td rowspan=\"3\">сумма,<br>руб.<br>коп.</td></tr>"));
    d.line(QStringLiteral("<tr><td rowspan=\"2\">№<br>п/п</td><td colspan=\"2\">Продукты</td></tr>"));
    d.line(QStringLiteral("<tr><td>наименование</td><td>код</td></tr>"));
    d.piece(QStringLiteral("<tr><td>1</td><td>2</td><td>3</td><td>4</td><td>5</td><td>6</td></tr>"));

    double rawSet = 0; // S: the sum of price × norm
    double yield = 0;  // G: the sum of the norms
    int i = 0;
    for (const QStringList &row : gram.rows) {
        const double p = NumberText::toDouble(row.at(PriceWithMarkup));
        const double w = NumberText::toDouble(row.at(WeightOne));
        // A product with no price or no norm is left off the card and out of both sums, and i
        // counts only the printed rows.
        if (p == 0 || w == 0)
            continue;
        // Example: price 120 × norm 0.15 gives 18, and price 80 × norm 0.2 gives 16, so rawSet =
        // 34 and yield = 0.35.
        const double s = p * w;
        rawSet += s;
        yield += w;
        d.line(QStringLiteral("<tr>"));
        d.cell(QString::number(++i));
        d.cell(htmlText(row.at(ProductName)));
        // The code is looked up in the requisition table by product id, with "0" when the product
        // has no row there.
        d.cell(htmlText(productCodes().value(row.at(ProductId), QStringLiteral("0"))));
        d.cell(displayNumber(CellNumbers::write(w), c.weightOneDecimals, Zero::Blank));
        d.cell(displayNumber(CellNumbers::write(p), c.moneyDecimals, Zero::Blank));
        d.piece(QStringLiteral("<td>") + displayNumber(CellNumbers::write(s), c.moneyDecimals, Zero::Blank) +
                QStringLiteral("</td></tr>"));
    }
    const double portions = NumberText::toDouble(dish.at(Portions));
    // The raw set for all portions: with rawSet 34 and 10 portions the total is 340, rounded to
    // the money precision.
    const QString total = NumberText::roundText(CellNumbers::write(portions * rawSet), c.moneyDecimals);

    d.line(QStringLiteral("<tr>"));
    d.line(QStringLiteral("<td colspan=\"3\">Общая стоимость сырьевого набора на ") + htmlText(dish.at(Portions)) +
           QStringLiteral(" блюд</td>"));
    d.line(QStringLiteral("<td>X</td><td>X</td>"));
    d.line(QStringLiteral("<td>") + displayNumber(total, c.moneyDecimals) + QStringLiteral("</td></tr>"));
    d.line(QStringLiteral("<tr><td colspan=\"3\">Наценка ______%,  руб.коп.</td><td colspan=\"3\"></td></tr>"));
    d.line(QStringLiteral("<tr><td colspan=\"3\">Цена продажи блюда,  руб.коп.</td>"));
    // The sale price is the dish's stored price and is not derived from the sums above.
    d.line(QStringLiteral("<td colspan=\"3\">") +
           displayNumber(NumberText::roundText(normalized(dish.at(Price)), c.moneyDecimals), c.moneyDecimals) +
           QStringLiteral("</td></tr>"));
    d.line(QStringLiteral("<tr><td colspan=\"3\">Выход одного блюда в готовом виде, кг </td>"));
    // The yield is the sum of the norms of one portion, printed with the whole-weight precision.
    d.line(QStringLiteral("<td colspan=\"3\">") + displayNumber(CellNumbers::write(yield), c.weightAllDecimals) +
           QStringLiteral("</td></tr></table>"));
    d.line(QStringLiteral("<br><br>"));
    d.line(QStringLiteral("<table class=\"tip4\">"));
    d.line(QStringLiteral("<tr><td>") + c.signatureField(10) +
           QStringLiteral("<br><br></td><td>_______________________<br><br></td><td>") + c.signatureField(11) +
           QStringLiteral("<br><br></td></tr>"));
    d.line(QStringLiteral("<tr><td>Калькулятор<br><br></td><td>_______________________<br><br></td><td>") +
           c.signatureField(12) + QStringLiteral("<br><br></td></tr>"));
    d.line(QStringLiteral("<tr><td>УТВЕРЖДАЮ<br>") + c.signatureField(4) +
           QStringLiteral("<br></td><td>_______________________<br><br></td><td>") + c.signatureField(5) +
           QStringLiteral("<br><br></td></tr></table>"));
    d.line(QStringLiteral("</body>")).piece(QStringLiteral("</html>"));
    return d.text();
}
