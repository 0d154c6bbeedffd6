/*
 * Wires the keyword filter and the field-value filter to their pane buttons and the keyword menu,
 * and narrows the temporary copy through Filters. Each run detaches every data source, remakes the
 * copy from the document unless working within results, rewrites it in one pass keeping only
 * matching persons, then rebinds and regenerates the report on show. If nobody remains, the run
 * says so and repeats the cycle with a fresh copy, so everyone is shown again. The keyword menu
 * only fills the field-name box, which the value filter reads back when it runs.
 */
#include "gui/application/FilterController.h"

#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/TextRules.h"
#include "logic/records/RecordSources.h"
#include "logic/records/WorkingCopy.h"

#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Command按钮 indexes of the filters.
enum PaneButton {
    KeywordFilter = 6,
    ValueFilter = 7,
    KeywordMenu = 9,
};

const QString RelativesKey = u"key117"_s;
// key11701NN: relative N's leaf NN; the relative is the group's last digit.
constexpr qsizetype RelativeLeafKeyLength = 10;
// In a leaf key the character at index 7 is the relative's digit; the length test admits only
// ten-character leaves, not the group key117 or anything shorter.
constexpr qsizetype RelativeDigit = 7;

// Drops only trailing spaces; leading blanks and other whitespace stay, unlike trimmed().
QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

const QString FilterController::FoundMessage = u"祝贺您，找到了您所需要的内容。"_s;
const QString FilterController::NothingFoundMessage =
    u"注意：我没有找到符合条件的内容。您现在看到的是所有内容。"_s;

FilterController::FilterController(const Surroundings &around, QObject *parent)
    : QObject(parent), m_around(around)
{
    Q_ASSERT(around.detachAll && around.makeTemporaryCopy && around.BindTemporaryDatabase);
    ReportPane *pane = around.reports.pane();
    PaneCommands &commands = around.paneCommands;
    commands.add(KeywordFilter, pane->keywordFilterButton, [this] { runKeywordFilter(); });
    commands.add(ValueFilter, pane->valueFilterButton, [this] { runValueFilter(); });
    // The menu opens where the pointer was when the click began.
    commands.add(KeywordMenu, pane->fieldMenuButton, [this] {
        PopupMenu &menu = m_around.keywordMenu;
        menu.popUp(menu.indexOfKey(u"key关键字"_s), QCursor::pos());
    });
    connect(&around.keywordMenu, &PopupMenu::clicked, this, &FilterController::keywordChosen);
}

QString FilterController::fieldNameOf(const QString &key, const QString &caption)
{
    const QString name = withoutTrailingBlanks(caption);
    // Relative leaves get the relative's number prefixed: key "key1170203" (index 7 is '2') with
    // caption "职务  " gives "社会关系2的职务"; any other key gives the bare trimmed caption.
    if (key.startsWith(RelativesKey) && key.size() == RelativeLeafKeyLength)
        return u"社会关系%1的"_s.arg(key[RelativeDigit]) + name;
    return name;
}

void FilterController::keywordChosen(int item)
{
    PopupMenu &menu = m_around.keywordMenu;
    // Group entries open their submenus and name no field.
    if (menu.menu(item))
        return;
    const QString name = fieldNameOf(menu.keyOfIndex(item), menu.caption(item));
    // A caption of blanks gives an empty name and leaves the box unchanged.
    if (!name.isEmpty())
        m_around.reports.pane()->valueFilterBoxes[0]->setText(name);
}

void FilterController::runKeywordFilter()
{
    const ReportPane *pane = m_around.reports.pane();
    const TextRules::Pattern keyword(pane->keywordBox->text());
    const bool contains = pane->keywordModes[0]->isChecked();
    narrowCopy(pane->keywordWithinResult->isChecked(), [&](const Filters::Fields &fields) {
        return Filters::keepsForKeyword(fields, keyword, contains);
    });
}

void FilterController::runValueFilter()
{
    const ReportPane *pane = m_around.reports.pane();
    const QString name = pane->valueFilterBoxes[0]->text();
    const QString wanted = pane->valueFilterBoxes[1]->text();
    auto comparison = Filters::Comparison::Equal;
    // If several comparison buttons are checked the last wins, and none checked keeps Equal; the
    // button index is cast straight to Comparison, so the buttons must follow the enum's order.
    for (int k = 0; k < int(pane->valueComparisons.size()); ++k) {
        if (pane->valueComparisons[k]->isChecked())
            comparison = Filters::Comparison(k);
    }
    // The value filter compares dates against the report's cut-off, read once before the pass.
    const QDate cutOff = m_around.reports.cutOff();
    narrowCopy(pane->valueWithinResult->isChecked(), [&](const Filters::Fields &fields) {
        return Filters::keepsForValue(fields, name, wanted, comparison, cutOff);
    });
}

void FilterController::freshCopy()
{
    // A copy that cannot be made leaves the previous one, which the
    // documents controller reports; the run goes on with it.
    m_around.makeTemporaryCopy();
}

void FilterController::narrowCopy(bool withinResults,
                                  const std::function<bool(const Filters::Fields &)> &keep)
{
    // The copy is narrowed unbound, in one pass and one transaction, rather
    // than person by person through the data sources.
    m_around.detachAll();
    // Within results narrows the copy already narrowed; otherwise the copy is remade first so the
    // filter starts from every person.
    if (!withinResults)
        freshCopy();
    Filters::narrow(WorkingCopy::temporaryPath(), keep);
    m_around.BindTemporaryDatabase();
    m_around.reports.generateShown();

    // A position of -1 after rebinding means the narrowed copy holds nobody.
    if (m_around.sources.position() != -1) {
        m_around.speaker.say(FoundMessage, Animation::鼓励);
        return;
    }
    m_around.speaker.say(NothingFoundMessage, Animation::注意);
    // The copy is then rebuilt and rebound so every person is shown, as the message tells.
    m_around.detachAll();
    freshCopy();
    m_around.BindTemporaryDatabase();
    m_around.reports.generateShown();
}
