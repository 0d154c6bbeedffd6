/*
 * Fills a Word template with one person's values and gives the new package's bytes. open parses
 * the main document, its relationships and the content types once. fill copies those trees and
 * lets a Filler walk the body: it expands the family row into one row per member, replaces each
 * bracketed placeholder paragraph by paragraph, and gives the résumé row what height the other
 * rows leave. The document part is always rewritten. The relationships, the photo part and, when
 * jpeg is unknown to it, the content types are rewritten only if a placeholder used the photo. The
 * loaded trees are never changed, so one template can fill any number of people.
 */
#include "logic/word/WordTemplate.h"

#include "logic/base/AppDir.h"
#include "logic/records/FamilyMembers.h"
#include "logic/reports/ResumeLayout.h"
#include "logic/reports/Vocabulary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

const QString DocumentPart = u"word/document.xml"_s;
const QString RelationshipsPart = u"word/_rels/document.xml.rels"_s;
const QString ContentTypesPart = u"[Content_Types].xml"_s;
// The photo's name in the package; PhotoTarget is the same file relative to the document part, as
// its relationship names it.
const QString PhotoPart = u"word/media/zanthe-photo.jpeg"_s;
const QString PhotoTarget = u"media/zanthe-photo.jpeg"_s;
const QString ImageRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"_s;

// Longest placeholder with its option, "[审批机关意见填写日期:yyyy年mm月dd日]"
// and some room: a bracket further on closes something else.
constexpr qsizetype LongestPlaceholder = 64;
// Word's default cell margins, left and right, and the room kept above and
// below a photo; in twips.
constexpr int CellMargins = 2 * 108;
constexpr int PhotoRoom = 2 * 60;
// A photo outside a table: a one-inch portrait's box, in twips.
constexpr int LoosePhotoWidth = 1418;
constexpr int LoosePhotoHeight = 1985;
// EMUs per twip: 914400 EMU and 1440 twips make an inch, and 914400 / 1440 = 635.
constexpr int EmuPerTwip = 635;
// A run without its own size is set at the form's 五号 (10.5 pt), in half points.
constexpr int DefaultHalfPoints = 21;
// A point is 20 twips, so a half point is 10.
constexpr int TwipsPerHalfPoint = 10;

// The children of w:pPr in the order Word requires them, for inserting one.
const QStringList ParagraphPropertyOrder = {
    u"w:pStyle"_s,
    u"w:keepNext"_s,
    u"w:keepLines"_s,
    u"w:pageBreakBefore"_s,
    u"w:framePr"_s,
    u"w:widowControl"_s,
    u"w:numPr"_s,
    u"w:suppressLineNumbers"_s,
    u"w:pBdr"_s,
    u"w:shd"_s,
    u"w:tabs"_s,
    u"w:suppressAutoHyphens"_s,
    u"w:kinsoku"_s,
    u"w:wordWrap"_s,
    u"w:overflowPunct"_s,
    u"w:topLinePunct"_s,
    u"w:autoSpaceDE"_s,
    u"w:autoSpaceDN"_s,
    u"w:bidi"_s,
    u"w:adjustRightInd"_s,
    u"w:snapToGrid"_s,
    u"w:spacing"_s,
    u"w:ind"_s,
    u"w:contextualSpacing"_s,
    u"w:mirrorIndents"_s,
    u"w:suppressOverlap"_s,
    u"w:jc"_s,
    u"w:textDirection"_s,
    u"w:textAlignment"_s,
    u"w:textboxTightWrap"_s,
    u"w:outlineLvl"_s,
    u"w:divId"_s,
    u"w:cnfStyle"_s,
    u"w:rPr"_s,
    u"w:sectPr"_s,
    u"w:pPrChange"_s,
};

// The child of properties called name, made in its place when missing.
XmlNode &propertyOf(XmlNode &properties, const QString &name)
{
    // An existing child is returned as it is. A new one goes before the first element child ranked
    // later in ParagraphPropertyOrder, or at the end. Children missing from the order rank -1 and
    // are never passed over. Example: inserting w:ind into a w:pPr holding w:pStyle, w:spacing and
    // w:jc puts it between w:spacing and w:jc.
    if (XmlNode *found = properties.child(name))
        return *found;
    const qsizetype rank = ParagraphPropertyOrder.indexOf(name);
    auto at = std::find_if(properties.children.begin(), properties.children.end(),
                           [&](const XmlNode &node) {
                               return node.type == XmlNode::Element &&
                                      ParagraphPropertyOrder.indexOf(node.name) > rank;
                           });
    return *properties.children.insert(at, XmlNode::element(name));
}

// Characters XML cannot carry; a field may hold them after a paste.
QString clean(QString text)
{
    // Removes C0 control characters except tab, line feed and carriage return, which XML 1.0 does
    // not allow in text. Tabs and line breaks stay, because run turns tabs into w:tab and value
    // splits lines into paragraphs.
    text.removeIf(
        [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return text;
}

int intAttribute(const XmlNode *node, QStringView name, int otherwise = 0)
{
    bool ok = false;
    // A missing node, a missing attribute or a value that is no integer all give otherwise.
    const int value = node ? node->attribute(name).toInt(&ok) : 0;
    return ok ? value : otherwise;
}

// A paragraph's indent: the text under itself after a period column, or
// the whole paragraph indented.
struct Indent
{
    // In twips. With left and hanging equal, as the résumé sets them, the first line starts at the
    // margin and later lines at left; hanging 0 indents every line by left.
    int left = 0;
    int hanging = 0;
};

// A piece of a paragraph while its placeholders are replaced.
struct Piece
{
    enum Kind {
        Text,      // characters in a run
        RunChild,  // another child of a run (a tab, a picture)
        Outer,     // a child of the paragraph that is no run (a bookmark)
        SetIndent, // the paragraph being made gets this indent
        Break,     // a new paragraph begins
    };
    // Only some members count for each kind: text for Text, node for RunChild and Outer,
    // runProperties for Text and RunChild, and indent for SetIndent.
    Kind kind = Text;
    QString text;
    XmlNode node;
    std::optional<XmlNode> runProperties;
    Indent indent;
};

// A placeholder and the text after its option separator, empty when it was written without one.
struct Resolved
{
    const Vocabulary::Placeholder *placeholder = nullptr;
    QString option;
};

const QHash<QString, const Vocabulary::Placeholder *> &byText()
{
    // Built on first use, keyed by each placeholder's full bracketed text. A repeated text keeps
    // the later placeholder, as QHash::insert replaces the earlier one.
    static const QHash<QString, const Vocabulary::Placeholder *> table = [] {
        QHash<QString, const Vocabulary::Placeholder *> made;
        for (const Vocabulary::Placeholder &placeholder : Vocabulary::placeholders())
            made.insert(placeholder.text, &placeholder);
        return made;
    }();
    return table;
}

// The placeholder a bracketed text stands for, with its option.
std::optional<Resolved> resolve(const QString &bracketed)
{
    // An exact match comes first. Otherwise the text is cut at its first option separator: the
    // part before it, closed with ']', must be a placeholder, and the rest, less the closing
    // bracket, is the option, which Filling::takesOption must accept. "[name<separator>option]"
    // thus looks up "[name]".
    if (const auto *placeholder = byText().value(bracketed))
        return Resolved{placeholder, QString()};
    const qsizetype separator = bracketed.indexOf(Vocabulary::OptionSeparator);
    if (separator < 0)
        return std::nullopt;
    const auto *placeholder = byText().value(bracketed.first(separator) + u']');
    const QString option = bracketed.sliced(separator + 1).chopped(1);
    if (!placeholder || !Filling::takesOption(*placeholder, option))
        return std::nullopt;
    return Resolved{placeholder, option};
}

struct Match
{
    qsizetype from = 0;
    qsizetype to = 0;
    Resolved resolved;
};

QList<Match> placeholdersIn(const QString &text)
{
    QList<Match> matches;
    // Pairs each '[' with the first ']' after it. A pair is skipped when it spans more than
    // LongestPlaceholder characters or holds another '[', so "[a [b]" is tried only as "[b]".
    // After a match the scan goes on past its ']', so matches never overlap and come in text
    // order. An unknown bracketed text is skipped, and scanning goes on at the next '['.
    for (qsizetype at = text.indexOf(u'['); at >= 0; at = text.indexOf(u'[', at + 1)) {
        const qsizetype close = text.indexOf(u']', at);
        if (close < 0)
            break;
        const qsizetype next = text.indexOf(u'[', at + 1);
        if (close - at > LongestPlaceholder || (next >= 0 && next < close))
            continue;
        if (const auto resolved = resolve(text.sliced(at, close + 1 - at))) {
            matches.append({at, close + 1, *resolved});
            at = close;
        }
    }
    return matches;
}

// The box of each cell of a table, in twips: its columns' width and the
// heights of the rows it spans, merged rows below it included (0 when a row
// says none).
QHash<const XmlNode *, QSize> cellBoxes(const XmlNode &table)
{
    // Column widths come from w:gridCol in w:tblGrid; each w:tr adds its w:trHeight value to
    // heights, 0 when it has none.
    QList<int> columns;
    if (const XmlNode *grid = table.child(u"w:tblGrid")) {
        for (const XmlNode &column : grid->children) {
            if (column.is(u"w:gridCol"))
                columns << intAttribute(&column, u"w:w");
        }
    }
    struct Cell
    {
        const XmlNode *node;
        int column;
        int width;
        bool continues;
    };
    QList<QList<Cell>> rows;
    QList<int> heights;
    for (const XmlNode &row : table.children) {
        if (!row.is(u"w:tr"))
            continue;
        const XmlNode *rowProperties = row.child(u"w:trPr");
        heights << intAttribute(rowProperties ? rowProperties->child(u"w:trHeight") : nullptr,
                                u"w:val");
        QList<Cell> cells;
        int column = 0;
        for (const XmlNode &cell : row.children) {
            if (!cell.is(u"w:tc"))
                continue;
            const XmlNode *properties = cell.child(u"w:tcPr");
            // A cell covers w:gridSpan grid columns, at least 1, and is as wide as they are
            // together; only when that is 0 does w:tcW stand in. A cell at column 2 spanning 2,
            // with grid 1000, 800, 1200, 900, is 1200 + 900 = 2100 wide.
            const int span =
                std::max(1, intAttribute(properties ? properties->child(u"w:gridSpan") : nullptr,
                                         u"w:val", 1));
            int width = 0;
            for (int k = column; k < column + span && k < columns.size(); ++k)
                width += columns.at(k);
            if (width == 0)
                width = intAttribute(properties ? properties->child(u"w:tcW") : nullptr, u"w:w");
            // A w:vMerge whose val is not restart continues the cell above; a restart or no
            // w:vMerge starts a box.
            const XmlNode *merge = properties ? properties->child(u"w:vMerge") : nullptr;
            cells.append(
                {&cell, column, width, merge && merge->attribute(u"w:val") != u"restart"_s});
            column += span;
        }
        rows << cells;
    }
    QHash<const XmlNode *, QSize> boxes;
    // A cell's height is its row's plus that of each following row whose cell at the same starting
    // column continues a merge; the first row without one ends it. Rows of 400, 300 and 500 under
    // one merged cell make 1200. Continuing cells get boxes too, counted from their own row.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (const Cell &cell : rows.at(r)) {
            int height = heights.at(r);
            for (qsizetype below = r + 1; below < rows.size(); ++below) {
                const auto &next = rows.at(below);
                const auto same = std::find_if(next.begin(), next.end(), [&](const Cell &other) {
                    return other.column == cell.column;
                });
                if (same == next.end() || !same->continues)
                    break;
                height += heights.at(below);
            }
            boxes.insert(cell.node, QSize(cell.width, height));
        }
    }
    return boxes;
}

// The height a row's texts need at least, in twips, as a Song face sets
// them at the form's size: a line for every cell width of text in each of
// its paragraphs, an ideograph taking an em and a Latin letter half of one.
// Cells merged with rows below are left out, as their text has those rows too.
int neededHeight(const XmlNode &row, const QHash<const XmlNode *, QSize> &boxes)
{
    // 21 half points of 10 twips: an em is 210 twips.
    constexpr int Em = DefaultHalfPoints * TwipsPerHalfPoint;
    // Lines as word processors set a CJK face (Noto CJK, which stands in for
    // the Song face where it is missing, the tallest), and the cell's own room.
    constexpr double LineHeight = 1.45;
    constexpr int Padding = 60;
    int needed = 0;
    for (const XmlNode &cell : row.children) {
        const XmlNode *properties = cell.is(u"w:tc") ? cell.child(u"w:tcPr") : nullptr;
        // Cells with any w:vMerge, restart as well as continuing, are skipped.
        if (!cell.is(u"w:tc") || (properties && properties->child(u"w:vMerge")))
            continue;
        // Whole ems per line, at least 1, after the margins: a cell 2316 twips wide holds (2316 -
        // 216) / 210 = 10.
        const double width = std::max(1, (boxes.value(&cell).width() - CellMargins) / Em);
        double lines = 0;
        for (const XmlNode &paragraph : cell.children) {
            if (!paragraph.is(u"w:p"))
                continue;
            double ems = 0;
            // Code points below U+1100 count half an em and all others a full em; every paragraph,
            // even an empty one, takes at least one line.
            for (const char32_t c : paragraph.allText().toUcs4())
                ems += c < 0x1100 ? 0.5 : 1.0;
            lines += std::max(1.0, std::ceil(ems / width));
        }
        // Three lines need int(3 × 210 × 1.45) + 60 = 913 + 60 = 973 twips; the row needs what its
        // tallest cell needs.
        needed = std::max(needed, int(lines * Em * LineHeight) + Padding);
    }
    return needed;
}

// The row holding the résumé takes what the other rows of its table leave
// of its height: rows that grow with long texts take it from the résumé,
// so that the form keeps to its pages where the résumé leaves room.
void yieldResumeRow(XmlNode &table, qsizetype resumeRow)
{
    // 1134 twips, 2 cm, is the least height the résumé row keeps.
    constexpr int ShortestResume = 1134;
    const QHash<const XmlNode *, QSize> boxes = cellBoxes(table);
    int grown = 0;
    XmlNode *resume = nullptr;
    qsizetype index = 0;
    for (XmlNode &row : table.children) {
        if (!row.is(u"w:tr"))
            continue;
        XmlNode *properties = row.child(u"w:trPr");
        XmlNode *height = properties ? properties->child(u"w:trHeight") : nullptr;
        // Rows are counted as in resumeRowOf. Every other row with a w:trHeight adds how far its
        // texts exceed that height; rows without a height, or needing less, add nothing.
        if (index++ == resumeRow)
            resume = height;
        else if (height)
            grown += std::max(0, neededHeight(row, boxes) - intAttribute(height, u"w:val"));
    }
    // Rows needing 200 and 300 twips more take 500 from a résumé row of 6000, leaving 5500; from
    // 1400 it stops at 1134. Nothing changes when the résumé row has no height or no row grew.
    if (resume && grown > 0)
        resume->setAttribute(
            u"w:val"_s,
            QString::number(std::max(ShortestResume, intAttribute(resume, u"w:val") - grown)));
}

// What the résumé's placeholder begins with, with or without its option: "[简历".
QString resumeOpening()
{
    const auto &all = Vocabulary::placeholders();
    // The first placeholder of kind Resume is taken.
    return std::find_if(
               all.begin(), all.end(),
               [](const auto &placeholder) { return placeholder.kind == Vocabulary::Kind::Resume; })
        ->text.chopped(1);
}

// The row of table (counting w:tr only) that holds the résumé's placeholder,
// or -1.
qsizetype resumeRowOf(const XmlNode &table)
{
    qsizetype index = 0;
    for (const XmlNode &row : table.children) {
        if (!row.is(u"w:tr"))
            continue;
        // The first row containing the opening wins; only w:tr children count.
        if (row.allText().contains(resumeOpening()))
            return index;
        ++index;
    }
    return -1;
}

// One person's document made from the template's tree.
class Filler
{
public:
    // The photo's pictures refer to it as relationship.
    Filler(const Filling::Person &person, const Filling::Context &context, const QByteArray &photo,
           const QString &relationship)
        : m_person(person), m_context(context), m_relationship(relationship)
    {
        QBuffer buffer;
        buffer.setData(photo);
        QImageReader reader(&buffer, "jpeg");
        // QImageReader reads the size from the JPEG without decoding it. An empty photo leaves the
        // size invalid, as does one whose size the reader cannot tell, and photo then inserts
        // nothing.
        m_photoSize = photo.isEmpty() ? QSize() : reader.size();
    }

    // cell is the box in twips of the table cell node lies in, an empty size outside any table; it
    // is passed down to photo placeholders.
    void fill(XmlNode &node, QSize cell)
    {
        for (qsizetype k = 0; k < qsizetype(node.children.size()); ++k) {
            XmlNode &child = node.children[size_t(k)];
            if (child.is(u"w:p")) {
                // The paragraph is replaced by the one or more paragraphs made from it, and k
                // steps past them so that none is filled twice.
                std::vector<XmlNode> made = paragraphs(child, cell);
                const size_t count = made.size();
                node.children.erase(node.children.begin() + k);
                node.children.insert(node.children.begin() + k,
                                     std::make_move_iterator(made.begin()),
                                     std::make_move_iterator(made.end()));
                k += qsizetype(count) - 1;
            } else if (child.is(u"w:tbl")) {
                // Family rows are expanded first, so cellBoxes and the filling see the final rows,
                // and r steps past the new rows. With no members the row is removed and r stays
                // put, so the row that moved into its place is checked.
                for (qsizetype r = 0; r < qsizetype(child.children.size()); ++r) {
                    const XmlNode &row = child.children[size_t(r)];
                    if (row.is(u"w:tr") && row.allText().contains(familyRows().text))
                        r += expandFamily(child, r) - 1;
                }
                // The résumé row is found while its placeholder is still in the text. Boxes are
                // keyed by cell address, which stays valid because filling changes only what lies
                // inside each cell.
                const qsizetype resumeRow = resumeRowOf(child);
                const QHash<const XmlNode *, QSize> boxes = cellBoxes(child);
                for (XmlNode &row : child.children) {
                    for (XmlNode &grand : row.children) {
                        // Cells are filled with their own box; other children of a row keep the
                        // enclosing one.
                        if (grand.is(u"w:tc"))
                            fill(grand, boxes.value(&grand));
                        else
                            fill(grand, cell);
                    }
                }
                // Run after filling, so neededHeight measures the filled texts.
                if (resumeRow >= 0)
                    yieldResumeRow(child, resumeRow);
            } else if (child.type == XmlNode::Element) {
                fill(child, cell);
            }
        }
    }

    bool photoUsed() const { return m_photoUsed; }

private:
    static const Vocabulary::Placeholder &familyRows()
    {
        const auto &all = Vocabulary::placeholders();
        return *std::find_if(all.begin(), all.end(), [](const auto &placeholder) {
            return placeholder.kind == Vocabulary::Kind::FamilyRows;
        });
    }

    // Replaces the row at index of parent by a row for each family member
    // after the sixth; gives the number of rows now in its place.
    qsizetype expandFamily(XmlNode &parent, qsizetype index)
    {
        // The pattern is copied before it is erased. In each member's copy, cells from the first
        // one holding the placeholder onward take title, name, age, status and work in turn, in
        // that cell's first run properties. Cells before it, and any past the fifth item, keep
        // their pattern text. Age is counted to Filling::countingDate with ZeroAge::Empty.
        const XmlNode pattern = parent.children[size_t(index)];
        parent.children.erase(parent.children.begin() + index);
        const Vocabulary::Placeholder &placeholder = familyRows();
        const QList<FamilyMembers::Member> members =
            FamilyMembers::read(m_person.editors[placeholder.editor]);
        const QDate countedTo = Filling::countingDate(m_person, m_context);
        for (qsizetype m = 0; m < members.size(); ++m) {
            const FamilyMembers::Member &member = members.at(m);
            using enum FamilyMembers::Column;
            const QString items[] = {
                member[Title], member[Name],
                Filling::renderAge(member[Birth], Vocabulary::ZeroAge::Empty, countedTo),
                member[Status], member[Work]};
            XmlNode row = pattern;
            qsizetype item = -1;
            std::optional<XmlNode> properties;
            for (XmlNode &cell : row.children) {
                if (!cell.is(u"w:tc"))
                    continue;
                if (item < 0 && cell.allText().contains(placeholder.text)) {
                    item = 0;
                    properties = firstRunProperties(cell);
                }
                if (item >= 0 && item < qsizetype(std::size(items)))
                    setCellText(cell, clean(items[item++]), properties);
            }
            parent.children.insert(parent.children.begin() + index + m, std::move(row));
        }
        return members.size();
    }

    static std::optional<XmlNode> firstRunProperties(const XmlNode &cell)
    {
        // The w:rPr of the first run that has one, in paragraph order; nullopt leaves new runs
        // without properties.
        for (const XmlNode &paragraph : cell.children) {
            if (!paragraph.is(u"w:p"))
                continue;
            for (const XmlNode &run : paragraph.children) {
                if (run.is(u"w:r") && run.child(u"w:rPr"))
                    return *run.child(u"w:rPr");
            }
        }
        return std::nullopt;
    }

    // The cell holds text in its first paragraph, in a run of its own.
    static void setCellText(XmlNode &cell, const QString &text,
                            const std::optional<XmlNode> &properties)
    {
        // Every paragraph of the cell gives way to one made from the first: its name, attributes
        // and w:pPr, with a single run. Other children such as w:tcPr stay, and a cell with no
        // paragraph is left as it is.
        auto first = std::find_if(cell.children.begin(), cell.children.end(),
                                  [](const XmlNode &node) { return node.is(u"w:p"); });
        if (first == cell.children.end())
            return;
        XmlNode paragraph = XmlNode::element(first->name, first->attributes);
        if (const XmlNode *paragraphProperties = first->child(u"w:pPr"))
            paragraph.children.push_back(*paragraphProperties);
        paragraph.children.push_back(run(properties, text));
        std::erase_if(cell.children, [](const XmlNode &node) { return node.is(u"w:p"); });
        cell.children.push_back(std::move(paragraph));
    }

    static XmlNode textElement(const QString &text)
    {
        XmlNode node = XmlNode::element(u"w:t"_s);
        // xml:space="preserve" keeps leading and trailing spaces of the text.
        node.setAttribute(u"xml:space"_s, u"preserve"_s);
        node.children.push_back(XmlNode::characters(text));
        return node;
    }

    // A run of text; a tab in the text is Word's tab.
    static XmlNode run(const std::optional<XmlNode> &properties, const QString &text)
    {
        XmlNode made = XmlNode::element(u"w:r"_s);
        if (properties)
            made.children.push_back(*properties);
        // Tabs split the text into one more part than there are tabs: "a\t\tb" gives text, tab,
        // tab, text, as empty parts add no w:t. An empty text makes a run holding only its
        // properties.
        const QStringList parts = text.split(u'\t');
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k > 0)
                made.children.push_back(XmlNode::element(u"w:tab"_s));
            if (!parts.at(k).isEmpty())
                made.children.push_back(textElement(parts.at(k)));
        }
        return made;
    }

    std::vector<XmlNode> paragraphs(const XmlNode &paragraph, QSize cell)
    {
        // A paragraph with no '[' anywhere, or with no placeholder once its runs' texts are
        // joined, is returned as it is.
        if (!paragraph.allText().contains(u'['))
            return {paragraph};
        // The paragraph as pieces, its text joined across runs, so that a
        // placeholder Word split over several runs is found whole.
        std::optional<XmlNode> properties;
        QList<Piece> pieces;
        // The w:pPr is set aside to be repeated in every paragraph made. Runs flatten into one
        // piece per child, each with its run's properties; anything else, such as a bookmark,
        // becomes an Outer piece in place.
        for (const XmlNode &child : paragraph.children) {
            if (child.is(u"w:pPr")) {
                properties = child;
            } else if (child.is(u"w:r")) {
                std::optional<XmlNode> runProperties;
                if (const XmlNode *found = child.child(u"w:rPr"))
                    runProperties = *found;
                for (const XmlNode &part : child.children) {
                    if (part.is(u"w:t"))
                        pieces.append({Piece::Text, part.allText(), {}, runProperties, {}});
                    else if (!part.is(u"w:rPr"))
                        pieces.append({Piece::RunChild, {}, part, runProperties, {}});
                }
            } else {
                pieces.append({Piece::Outer, {}, child, {}, {}});
            }
        }
        QString text;
        for (const Piece &piece : pieces) {
            if (piece.kind == Piece::Text)
                text += piece.text;
        }
        const QList<Match> matches = placeholdersIn(text);
        if (matches.isEmpty())
            return {paragraph};

        QList<Piece> replaced;
        qsizetype offset = 0;
        auto match = matches.cbegin();
        // offset is where the current text piece starts in the joined text. Characters before a
        // match are kept. The match's pieces go in at the piece where it starts, in that run's
        // properties, and its characters in later pieces are dropped. With pieces "ab[na" and
        // "me]c" and a match over 2 to 8, the first gives "ab" and the value, the second just "c".
        // Non-text pieces inside a match stay.
        for (const Piece &piece : pieces) {
            if (piece.kind != Piece::Text) {
                replaced.append(piece);
                continue;
            }
            const qsizetype end = offset + piece.text.size();
            QString kept;
            for (qsizetype at = offset; at < end;) {
                while (match != matches.cend() && match->to <= at)
                    ++match;
                if (match == matches.cend() || match->from >= end) {
                    kept += piece.text.sliced(at - offset, end - at);
                    break;
                }
                if (at < match->from) {
                    kept += piece.text.sliced(at - offset, match->from - at);
                    at = match->from;
                }
                if (at == match->from) {
                    if (!kept.isEmpty())
                        replaced.append(
                            {Piece::Text, std::exchange(kept, {}), {}, piece.runProperties, {}});
                    replaced += value(match->resolved, piece.runProperties, cell);
                }
                at = std::min(end, match->to);
            }
            if (!kept.isEmpty())
                replaced.append({Piece::Text, kept, {}, piece.runProperties, {}});
            offset = end;
        }
        return assemble(paragraph, properties, replaced);
    }

    // The paragraphs the pieces make, each with the paragraph's properties.
    static std::vector<XmlNode> assemble(const XmlNode &original,
                                         const std::optional<XmlNode> &properties,
                                         const QList<Piece> &pieces)
    {
        std::vector<XmlNode> made;
        // Starts a paragraph with the original's name and attributes and a copy of its properties.
        const auto begin = [&] {
            XmlNode paragraph = XmlNode::element(original.name, original.attributes);
            // Word's identities of a paragraph belong to the first one only.
            if (!made.empty())
                paragraph.attributes.erase(
                    std::remove_if(paragraph.attributes.begin(), paragraph.attributes.end(),
                                   [](const QXmlStreamAttribute &attribute) {
                                       return attribute.qualifiedName().startsWith(u"w14:");
                                   }),
                    paragraph.attributes.end());
            if (properties)
                paragraph.children.push_back(*properties);
            made.push_back(std::move(paragraph));
        };
        begin();
        for (const Piece &piece : pieces) {
            // Pieces go into the paragraph begun last; a Break begins the next, so a two-line
            // value splits the paragraph and the text after the placeholder goes to the second.
            XmlNode &paragraph = made.back();
            switch (piece.kind) {
            case Piece::Text:
                paragraph.children.push_back(run(piece.runProperties, piece.text));
                break;
            case Piece::RunChild: {
                // A tab or drawing gets a run of its own with its run's properties.
                XmlNode wrapper = run(piece.runProperties, QString());
                wrapper.children.push_back(piece.node);
                paragraph.children.push_back(std::move(wrapper));
                break;
            }
            case Piece::Outer:
                paragraph.children.push_back(piece.node);
                break;
            case Piece::SetIndent:
                indent(paragraph, piece.indent);
                break;
            case Piece::Break:
                begin();
                break;
            }
        }
        // A section ends with the last of the paragraphs only.
        for (size_t k = 0; k + 1 < made.size(); ++k) {
            if (XmlNode *paragraphProperties = made[k].child(u"w:pPr"))
                std::erase_if(paragraphProperties->children,
                              [](const XmlNode &node) { return node.is(u"w:sectPr"); });
        }
        return made;
    }

    static void indent(XmlNode &paragraph, const Indent &indent)
    {
        // A w:pPr is made first when there is none. w:ind's attributes are replaced wholly, so no
        // other indent from the template survives. Left 1680 with hanging 1680 starts the first
        // line at the margin and later lines at 1680, and a tab stop at 1680, added to any stops
        // already there, reaches the text.
        if (!paragraph.child(u"w:pPr"))
            paragraph.children.insert(paragraph.children.begin(), XmlNode::element(u"w:pPr"_s));
        XmlNode &properties = *paragraph.child(u"w:pPr");
        XmlNode &ind = propertyOf(properties, u"w:ind"_s);
        ind.attributes.clear();
        ind.setAttribute(u"w:left"_s, QString::number(indent.left));
        if (indent.hanging > 0) {
            ind.setAttribute(u"w:hanging"_s, QString::number(indent.hanging));
            // The text after the period starts where its lines are indented.
            XmlNode &tabs = propertyOf(properties, u"w:tabs"_s);
            XmlNode stop = XmlNode::element(u"w:tab"_s);
            stop.setAttribute(u"w:val"_s, u"left"_s);
            stop.setAttribute(u"w:pos"_s, QString::number(indent.left));
            tabs.children.push_back(std::move(stop));
        }
    }

    // The pieces a placeholder becomes, set with the properties of the run
    // it began in.
    QList<Piece> value(const Resolved &resolved, const std::optional<XmlNode> &runProperties,
                       QSize cell)
    {
        // Photo and résumé build their own pieces. Every other kind is the cleaned text of
        // Filling::plainValue, with each CRLF, CR or LF starting a paragraph. An empty line leaves
        // only its break, and an empty value just removes the placeholder.
        const Vocabulary::Placeholder &placeholder = *resolved.placeholder;
        switch (placeholder.kind) {
        case Vocabulary::Kind::Photo:
            return photo(runProperties, cell);
        case Vocabulary::Kind::Resume:
            return resume(m_person.editors[placeholder.editor], runProperties);
        default:
            break;
        }
        const QString text =
            clean(Filling::plainValue(placeholder, m_person, m_context, resolved.option));
        QList<Piece> pieces;
        const QStringList lines = text.split(QRegularExpression(u"\r\n|\r|\n"_s));
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k > 0)
                pieces.append({Piece::Break, {}, {}, {}, {}});
            if (!lines.at(k).isEmpty())
                pieces.append({Piece::Text, lines.at(k), {}, runProperties, {}});
        }
        return pieces;
    }

    // A paragraph a line: a period, a tab to the text, and the text's
    // further lines under itself.
    static QList<Piece> resume(const QString &text, const std::optional<XmlNode> &runProperties)
    {
        const QList<ResumeLayout::Line> lines = ResumeLayout::lines(clean(text));
        int halfPoints = DefaultHalfPoints;
        // The run's w:sz, 21 half points when absent, so the column follows the résumé's own size.
        if (runProperties)
            halfPoints = intAttribute(runProperties->child(u"w:sz"), u"w:val", DefaultHalfPoints);
        // An em more than the page's column: a face standing in for the
        // Song face may set digits wider than half an em.
        const double page = ResumeLayout::periodColumn(lines);
        const double ems = page > 0 ? page + 1 : 0;
        // periodColumn is in ems: a column of 7 ems at 21 half points gives (7 + 1) × 21 × 10 =
        // 1680 twips; no column gives 0.
        const int column = int(std::lround(ems * halfPoints * TwipsPerHalfPoint));
        QList<Piece> pieces;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const ResumeLayout::Line &line = lines.at(k);
            if (k > 0)
                pieces.append({Piece::Break, {}, {}, {}, {}});
            // A line with a period hangs by column, so the period starts at the margin and a tab
            // reaches its text; a continuation line is indented to column without hanging, under
            // that text; other lines keep the paragraph's own indent.
            if (!line.period.isEmpty()) {
                pieces.append({Piece::SetIndent, {}, {}, {}, {column, column}});
                pieces.append(
                    {Piece::Text, line.period + u'\t' + line.text, {}, runProperties, {}});
            } else {
                if (line.continuation)
                    pieces.append({Piece::SetIndent, {}, {}, {}, {column, 0}});
                if (!line.text.isEmpty())
                    pieces.append({Piece::Text, line.text, {}, runProperties, {}});
            }
        }
        return pieces;
    }

    QList<Piece> photo(const std::optional<XmlNode> &runProperties, QSize cell)
    {
        // An unknown or zero size gives no pieces, and the photo stays unused.
        if (!m_photoSize.isValid() || m_photoSize.isEmpty())
            return {};
        // Outside a table, or in a cell no wider than its margins, the box is 1418 by 1985 twips.
        // Otherwise it is the cell's width less margins and its height less PhotoRoom. A cell
        // without that height takes the portrait's proportions: 1634 wide gives 1418 by 1418 ×
        // 1985 / 1418 = 1985.
        QSize box(LoosePhotoWidth, LoosePhotoHeight);
        if (cell.width() > CellMargins) {
            box.setWidth(cell.width() - CellMargins);
            box.setHeight(cell.height() > PhotoRoom
                              ? cell.height() - PhotoRoom
                              : box.width() * LoosePhotoHeight / LoosePhotoWidth);
        }
        // Fits within the box with the photo's proportions, so one side may come out smaller.
        const QSize size = m_photoSize.scaled(box, Qt::KeepAspectRatio);
        m_photoUsed = true;
        // Each drawing gets its own docPr id, 7001 upward; all of them name the same relationship
        // and so one media part.
        ++m_drawings;
        // Twips × 635 give EMUs: 1418 twips is 900430 EMU.
        const QString xml =
            uR"(<w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"><wp:extent cx="%1" cy="%2"/><wp:docPr id="%3" name="照片%3"/><a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:nvPicPr><pic:cNvPr id="0" name="照片.jpeg"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="%4" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="%1" cy="%2"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>)"_s
                .arg(qint64(size.width()) * EmuPerTwip)
                .arg(qint64(size.height()) * EmuPerTwip)
                .arg(PhotoDrawingIds + m_drawings)
                .arg(m_relationship);
        QString error;
        // Parsed into a node so that it joins the tree as a RunChild in a run with the
        // placeholder's properties.
        std::optional<XmlNode> drawing = XmlTree::read(xml.toUtf8(), &error);
        return {{Piece::RunChild, {}, std::move(*drawing), runProperties, {}}};
    }

    // Drawing identities far above those Word gives a template's own.
    static constexpr int PhotoDrawingIds = 7000;

    const Filling::Person &m_person;
    const Filling::Context &m_context;
    const QString m_relationship;
    QSize m_photoSize;
    bool m_photoUsed = false;
    int m_drawings = 0;
};

// An identity no relationship of the part has yet.
QString freeRelationshipId(const XmlNode &relationships)
{
    // Tries rIdZanthePhoto1, then 2 and so on, and gives the first Id no child of relationships
    // carries.
    for (int k = 1;; ++k) {
        const QString id = u"rIdZanthePhoto%1"_s.arg(k);
        if (std::none_of(relationships.children.begin(), relationships.children.end(),
                         [&](const XmlNode &node) { return node.attribute(u"Id") == id; }))
            return id;
    }
}

} // namespace

const QString WordTemplate::ShippedName = u"Word模板/干部任免审批表.docx"_s;

QString WordTemplate::shippedPath()
{
    return AppDir::file(ShippedName);
}

WordTemplate::WordTemplate(DocxPackage package, XmlNode document, XmlNode relationships,
                           XmlNode contentTypes)
    : m_package(std::move(package)), m_document(std::move(document)),
      m_relationships(std::move(relationships)), m_contentTypes(std::move(contentTypes))
{
}

// Parses the document, its relationships and the content types, failing on the first that is
// missing, too large or not well-formed XML. It then requires the w:document root with a w:body
// that fill relies on.
std::optional<WordTemplate> WordTemplate::open(const QByteArray &bytes, QString *error)
{
    std::optional<DocxPackage> package = DocxPackage::open(bytes, error);
    if (!package)
        return std::nullopt;
    std::optional<XmlNode> parts[3];
    const QString names[3] = {DocumentPart, RelationshipsPart, ContentTypesPart};
    for (int k = 0; k < 3; ++k) {
        const std::optional<QByteArray> part = package->part(names[k], error);
        if (!part)
            return std::nullopt;
        QString why;
        parts[k] = XmlTree::read(*part, &why);
        if (!parts[k]) {
            *error = u"“%1”不是完好的XML：%2"_s.arg(names[k], why);
            return std::nullopt;
        }
    }
    if (!parts[0]->is(u"w:document") || !parts[0]->child(u"w:body")) {
        *error = u"“%1”不是Word的正文"_s.arg(DocumentPart);
        return std::nullopt;
    }
    return WordTemplate(std::move(*package), std::move(*parts[0]), std::move(*parts[1]),
                        std::move(*parts[2]));
}

std::optional<WordTemplate> WordTemplate::load(const QString &path, QString *error)
{
    // The message names the file with native separators, and open's reason follows it.
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"无法读取Word模板“%1”：%2"_s.arg(name, file.errorString());
        return std::nullopt;
    }
    QString why;
    std::optional<WordTemplate> opened = open(file.readAll(), &why);
    if (!opened)
        *error = u"Word模板“%1”不是Word文档（.docx），无法使用。（%2）"_s.arg(name, why);
    return opened;
}

QByteArray WordTemplate::fill(const Filling::Person &person, const Filling::Context &context,
                              const QByteArray &photoJpeg, QString *error) const
{
    // Works on copies, so the loaded trees stay as they were.
    XmlNode document = m_document;
    XmlNode relationships = m_relationships;
    // Chosen before filling because the drawings name it; it is added to the relationships only if
    // a photo was used.
    const QString photoId = freeRelationshipId(relationships);
    Filler filler(person, context, photoJpeg, photoId);
    // open checked that the body exists; the empty box makes a photo outside tables take the loose
    // box.
    filler.fill(*document.child(u"w:body"), QSize());

    DocxPackage::Parts parts = {{DocumentPart, XmlTree::write(document)}};
    if (filler.photoUsed()) {
        XmlNode relationship = XmlNode::element(u"Relationship"_s);
        relationship.setAttribute(u"Id"_s, photoId);
        relationship.setAttribute(u"Type"_s, ImageRelationship);
        relationship.setAttribute(u"Target"_s, PhotoTarget);
        relationships.children.push_back(std::move(relationship));
        parts.append({RelationshipsPart, XmlTree::write(relationships)});
        XmlNode contentTypes = m_contentTypes;
        // A jpeg Default in any letter case is enough; otherwise one is put first and the content
        // types are rewritten.
        const bool knowsJpeg = std::any_of(
            contentTypes.children.begin(), contentTypes.children.end(), [](const XmlNode &node) {
                return node.is(u"Default") &&
                       node.attribute(u"Extension").compare(u"jpeg"_s, Qt::CaseInsensitive) == 0;
            });
        if (!knowsJpeg) {
            XmlNode jpeg = XmlNode::element(u"Default"_s);
            jpeg.setAttribute(u"Extension"_s, u"jpeg"_s);
            jpeg.setAttribute(u"ContentType"_s, u"image/jpeg"_s);
            contentTypes.children.insert(contentTypes.children.begin(), std::move(jpeg));
            parts.append({ContentTypesPart, XmlTree::write(contentTypes)});
        }
        // The bytes go in as given, replacing any part of that name.
        parts.append({PhotoPart, photoJpeg});
    }
    // with copies every other part as it is; an empty result with error set means the package
    // could not be written.
    return m_package.with(parts, error);
}
