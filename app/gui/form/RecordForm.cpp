/*
 * Builds the data-edit form: a control bar with six record buttons, the record scroller and the
 * position caption, and below it a scroll area. The scroll area holds a desk-coloured backdrop
 * with a white page. FormBuilder fills the page's five-column grid section by section, creating
 * every field editor, label, side button and the photo box. It stores each widget into the form's
 * public arrays and maps, where the record controllers find them. After building, the constructor
 * chains the tab order through the bar, the editors in form order and the photo buttons. The
 * remaining methods are small helpers over those stored widgets.
 */
#include "gui/form/RecordForm.h"

#include "gui/form/FieldEditor.h"
#include "gui/form/HanFaces.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/WidgetNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using FieldMap::Section;

// These are the photo's fixed size in pixels; the photo column is kept 16 pixels wider than the
// picture.
constexpr int PhotoWidth = 120;
constexpr int PhotoHeight = 160;
// This width is used for each preset or date-tool button, and also for the gap left beside editors
// that have neither.
constexpr int SideButtonWidth = 22;
// Beyond this width the page stops growing and the desk colour shows around it.
constexpr int PageMaximumWidth = 1000;

// The form's grid: a label and its field, twice, then the photo at the right
// of the basic section. Fields right of the photo's rows reach into its column.
enum Column { LeftLabel, LeftField, RightLabel, RightField, PhotoColumn, ColumnCount };

const QColor DeskColour(214, 210, 192);
const QColor PaperColour(255, 255, 255);
const QColor HeadingColour(236, 233, 216);

// Sections are built top to bottom in this order.
constexpr Section Sections[] = {Section::Basic,        Section::Relations, Section::Work,
                                Section::Appointment,  Section::Closing,   Section::CustomFields,
                                Section::ExchangeItems};

// Keeps FieldMap's form order, filtered to one section.
QList<int> editorsOf(Section section)
{
    QList<int> editors;
    for (int editor : FieldMap::formEditorsInOrder()) {
        if (FieldMap::field(editor).section == section)
            editors << editor;
    }
    return editors;
}

// The label as the form shows it. The two opinion fields are labelled in two
// parts, the body on one line and "意见" under it.
QString shownLabel(int editor)
{
    const QString label = FieldMap::field(editor).label;
    const QString opinion = u"意见"_s;
    // Only editors 55 and 56 are split, and only when their label really ends in the suffix; every
    // other label is returned unchanged.
    if ((editor == 55 || editor == 56) && label.endsWith(opinion))
        return label.chopped(opinion.size()) + u'\n' + opinion;
    return label;
}

// What a screen reader calls the editor: its label, or for a custom field's
// name editor, which stands in place of a label, the field it holds.
QString spokenLabel(int editor)
{
    const FieldMap::Field &field = FieldMap::field(editor);
    // An empty label falls back to the field's name.
    return field.label.isEmpty() ? field.name : field.label;
}

// Lays out the sections on the paper and creates the editors in them.
class FormBuilder
{
public:
    FormBuilder(RecordForm &form, QWidget *page) : m_form(form), m_page(page)
    {
        // Only the two field columns stretch, sharing extra width equally. The label columns and
        // the photo column keep their natural or minimum widths.
        m_grid = new QGridLayout(page);
        m_grid->setContentsMargins(18, 12, 18, 18);
        m_grid->setHorizontalSpacing(6);
        m_grid->setVerticalSpacing(6);
        m_grid->setColumnStretch(LeftField, 1);
        m_grid->setColumnStretch(RightField, 1);
        m_grid->setColumnMinimumWidth(PhotoColumn, PhotoWidth + 16);
    }

    void addSection(Section section)
    {
        addHeading(section);
        if (section == Section::Relations)
            addRelations();
        else
            addFields(section);
    }

private:
    void addHeading(Section section)
    {
        const QString caption = FieldMap::sectionCaption(section);
        auto *heading = new QLabel(caption, m_page);
        heading->setObjectName(u"Label分节(%1)"_s.arg(static_cast<int>(section)));
        heading->setStyleSheet(
            u"QLabel { font-weight: bold; color: rgb(40, 56, 120);"
            " background: rgb(%1, %2, %3); padding: 3px 6px;"
            " border-bottom: 1px solid rgb(150, 140, 110); }"_s.arg(HeadingColour.red())
                .arg(HeadingColour.green())
                .arg(HeadingColour.blue()));
        // An 8-pixel spacer row goes before every heading but the first; m_row moves past both the
        // spacer and the heading.
        if (m_row > 0)
            m_grid->setRowMinimumHeight(m_row++, 8);
        m_grid->addWidget(heading, m_row++, 0, 1, ColumnCount);
    }

    // Short fields go two to a row; a long field, or a custom field's name
    // with its value, takes a row of its own.
    void addFields(Section section)
    {
        const QList<int> editors = editorsOf(section);
        const bool withPhoto = section == Section::Basic;
        // waiting holds a short editor still looking for a partner on its row; -1 means none.
        const int firstRow = m_row;
        int waiting = -1;
        for (qsizetype k = 0; k < editors.size(); ++k) {
            const int editor = editors[k];
            // A custom name editor consumes the following editor as its value (k advances twice).
            // If it is the section's last editor, it falls through to the ordinary cases.
            if (FieldMap::isCustomName(editor) && k + 1 < editors.size()) {
                addAlone(waiting);
                addCustomField(editor, editors[++k]);
            } else if (FieldMap::field(editor).multiLine) {
                addAlone(waiting);
                addLong(editor);
            } else if (waiting < 0) {
                waiting = editor;
            } else {
                // In the basic section the right field spans one column, leaving the photo column
                // free. Elsewhere it spans two and reaches into that column.
                addPair(waiting, editor, withPhoto ? 1 : 2);
                waiting = -1;
            }
            // The first long editor fixes how many rows the photo spans: the rows placed before
            // the current one. For example, with firstRow 1, four paired rows 1 to 4 and a long
            // editor placed alone in row 5, m_row is 6 and the photo spans 6 - 1 - 1 = 4 rows.
            if (withPhoto && m_photoRows == 0 && FieldMap::isLong(editor))
                m_photoRows = m_row - 1 - firstRow;
        }
        // A short editor left without a partner at the end gets a row of its own.
        addAlone(waiting);
        // The photo spans at least one row, even when no long editor set m_photoRows.
        if (withPhoto)
            m_grid->addWidget(photoBox(), firstRow, PhotoColumn, std::max(m_photoRows, 1), 1,
                              Qt::AlignTop | Qt::AlignHCenter);
    }

    void addPair(int left, int right, int rightSpan)
    {
        m_grid->addWidget(label(left), m_row, LeftLabel);
        m_grid->addWidget(fieldCell(left), m_row, LeftField, Qt::AlignVCenter);
        QLabel *rightCaption = label(right);
        // Keeps the right column's labels clear of the left column's buttons.
        rightCaption->setContentsMargins(16, 0, 0, 0);
        m_grid->addWidget(rightCaption, m_row, RightLabel);
        m_grid->addWidget(fieldCell(right), m_row, RightField, 1, rightSpan, Qt::AlignVCenter);
        ++m_row;
    }

    // The editor is taken by reference so the caller's waiting slot is reset to -1; when it is
    // already -1, nothing is added.
    void addAlone(int &editor)
    {
        if (editor < 0)
            return;
        m_grid->addWidget(label(editor), m_row, LeftLabel);
        m_grid->addWidget(fieldCell(editor), m_row, LeftField, Qt::AlignVCenter);
        ++m_row;
        editor = -1;
    }

    void addLong(int editor)
    {
        QLabel *caption = label(editor);
        // A long label wraps inside the label column instead of widening it.
        caption->setWordWrap(true);
        caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        caption->setContentsMargins(0, 4, 0, 0);
        m_grid->addWidget(caption, m_row, LeftLabel);
        // The field runs from its column to the grid's end, 5 - 1 = 4 columns, photo column
        // included.
        m_grid->addWidget(fieldCell(editor), m_row, LeftField, 1, ColumnCount - LeftField);
        ++m_row;
    }

    void addCustomField(int nameEditor, int valueEditor)
    {
        // The name editor is always single-line, since false is passed for multi-line, and it sits
        // in the label column.
        auto *name = new FieldEditor(nameEditor, spokenLabel(nameEditor), false, m_page);
        // As wide as the labels above it, whatever an edit box would like.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Name editors are stored like any other editor, under their own index.
        m_form.editors[nameEditor] = name;
        m_grid->addWidget(name, m_row, LeftLabel, Qt::AlignTop);
        m_grid->addWidget(fieldCell(valueEditor), m_row, LeftField, 1, ColumnCount - LeftField);
        ++m_row;
    }

    // The relations as a table: one heading per column, one row per person.
    void addRelations()
    {
        // Needs at least five editors, since the headings take the labels of the first five.
        // Editor k goes to row 1 + k / 5, column k % 5; for example k = 7 lands in row 2, column
        // 2.
        const QList<int> editors = editorsOf(Section::Relations);
        constexpr int Columns = 5;
        // These stretch factors give the widths in the ratio 2:3:3:3:6.
        constexpr int ColumnStretch[Columns] = {2, 3, 3, 3, 6};
        auto *table = new QWidget(m_page);
        table->setObjectName(u"Picture社会关系"_s);
        auto *grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        for (int column = 0; column < Columns; ++column) {
            auto *heading = new QLabel(FieldMap::field(editors[column]).label, table);
            heading->setObjectName(u"Label社会关系列(%1)"_s.arg(column));
            heading->setAlignment(Qt::AlignCenter);
            heading->setStyleSheet(u"QLabel { color: rgb(60, 60, 60);"
                                   " border-bottom: 1px solid rgb(200, 195, 175); }"_s);
            grid->addWidget(heading, 0, column);
            grid->setColumnStretch(column, ColumnStretch[column]);
        }
        for (qsizetype k = 0; k < editors.size(); ++k)
            grid->addWidget(fieldCell(editors[k], table), 1 + k / Columns, k % Columns);
        m_grid->addWidget(table, m_row++, 0, 1, ColumnCount);
    }

    QLabel *label(int editor)
    {
        auto *caption = new QLabel(shownLabel(editor), m_page);
        caption->setObjectName(u"Label字段(%1)"_s.arg(editor));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label is recorded so that fieldCell, which must be called after label, can make the
        // new editor its buddy.
        m_labels[editor] = caption;
        return caption;
    }

    // The editor with its preset or date-tool button at its right; editors
    // without one keep the button's room, so all right edges line up.
    QWidget *fieldCell(int editor, QWidget *parent = nullptr)
    {
        const FieldMap::Field &field = FieldMap::field(editor);
        // The relations table passes itself as parent; every other cell lives on the page.
        auto *cell = new QWidget(parent ? parent : m_page);
        auto *row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto *box = new FieldEditor(editor, spokenLabel(editor), field.multiLine, cell);
        m_form.editors[editor] = box;
        // Editors without a label here, such as table cells and custom values, get nullptr and no
        // buddy.
        if (QLabel *caption = m_labels.value(editor))
            caption->setBuddy(box);
        row->addWidget(box);
        FlatButton *button = nullptr;
        // A field with both a preset panel and a date tool gets only the preset button.
        if (field.presetPanel >= 0) {
            button = new FlatButton(u"SmartNetButton菜单(%1)"_s.arg(editor), u"▼"_s, cell);
            button->setToolTip(u"常用文字"_s);
            // The full-width triangle would outweigh the text beside it.
            QFont small = button->font();
            // The triangle is drawn at 60% of the button's point size.
            small.setPointSizeF(small.pointSizeF() * 0.6);
            button->setFont(small);
            m_form.presetButtons.insert(editor, button);
        } else if (field.dateTool) {
            button = new FlatButton(u"SmartNetButton菜单日期岁(%1)"_s.arg(editor), u"…"_s, cell);
            button->setToolTip(u"日期与距今年限转换"_s);
            m_form.dateToolButtons.insert(editor, button);
        }
        if (button) {
            // Reached by the mouse only; the keyboard stays in the editors.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedWidth(SideButtonWidth);
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            row->addWidget(button);
        } else {
            // An equal blank gap keeps the right edges lined up with the fields that do have a
            // button.
            row->addSpacing(SideButtonWidth);
        }
        return cell;
    }

    QWidget *photoBox()
    {
        auto *box = new QWidget(m_page);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto *caption = new QLabel(FieldMap::PhotoField, box);
        caption->setObjectName(u"Label照片"_s);
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);

        auto *picture = new QLabel(box);
        nameWidget(picture, u"Picture照片"_s, FieldMap::PhotoField);
        picture->setFixedSize(PhotoWidth, PhotoHeight);
        picture->setFrameStyle(QFrame::Box | QFrame::Plain);
        picture->setAlignment(Qt::AlignCenter);
        fillBackground(picture, PaperColour);
        caption->setBuddy(picture);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        m_form.photoBox = picture;

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(2);
        const QString captions[2] = {u"清除"_s, u"浏览..."_s};
        // Each button is stored at its caption's index: 0 clear, 1 browse.
        for (int i = 0; i < 2; ++i) {
            auto *button = new FlatButton(u"SmartNetButton照片(%1)"_s.arg(i), captions[i], box);
            button->setFocusFaceColours();
            buttons->addWidget(button);
            m_form.photoButtons[i] = button;
        }
        column->addLayout(buttons);
        return box;
    }

    RecordForm &m_form;
    QWidget *m_page;
    QGridLayout *m_grid;
    // These are the labels made so far, by editor index, looked up by fieldCell.
    QMap<int, QLabel *> m_labels;
    // m_row is the next free grid row.
    int m_row = 0;
    // m_photoRows is the photo's row span; it stays 0 until the first long basic editor sets it.
    int m_photoRows = 0;
};

} // namespace

RecordForm::RecordForm(QWidget *parent) : QWidget(parent)
{
    // The font is set on the form so every child widget inherits the Han face order.
    setFont(simplifiedChineseFont(font()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    controlBar = new QWidget(this);
    nameWidget(controlBar, u"Picture顶部控制栏(0)"_s, u"记录控制栏"_s);
    fillBackground(controlBar, FlatButton::restingFace());
    auto *bar = new QHBoxLayout(controlBar);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->setSpacing(2);
    const QString captions[6] = {u"<上一条"_s,    u"下一条>"_s,  u"<<第一条"_s,
                                 u"最后一条>>"_s, u"添加记录"_s, u"删除当前记录"_s};
    // Buttons are stored by index in barButtons; a 16-pixel gap goes before index 4.
    for (int i = 0; i < 6; ++i) {
        auto *button = new FlatButton(u"SmartNetButtonDATA(%1)"_s.arg(i), captions[i], controlBar);
        button->setFocusFaceColours();
        barButtons[i] = button;
        // The navigation buttons and the two that change the set stand apart.
        if (i == 4)
            bar->addSpacing(16);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    auto *scrollerCaption = new QLabel(u"滚动记录"_s, controlBar);
    scrollerCaption->setObjectName(u"LabelHScroll2"_s);
    bar->addWidget(scrollerCaption);
    bar->addSpacing(4);
    personScroll = new ScrollBar(Qt::Horizontal, u"HScroll2"_s, u"滚动记录"_s, controlBar);
    personScroll->setMinimumWidth(180);
    // The scroller's holder widget is the buddy and also the stop in the tab chain.
    scrollerCaption->setBuddy(personScroll->holder());
    bar->addWidget(personScroll, 0, Qt::AlignVCenter);
    bar->addSpacing(8);
    positionLabel = new LiveLabel(u"LabelDATA"_s, QString(), controlBar);
    // The minimum width fits " 0000/ 0000", four-digit positions on both sides, so the caption
    // does not change width as it counts.
    positionLabel->setMinimumWidth(fontMetrics().horizontalAdvance(u" 0000/ 0000"_s));
    positionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(positionLabel);
    layout->addWidget(controlBar);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(u"Picture记录表单"_s);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(true);
    // The window's own drawn bars scroll the form.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The desk is created without a parent; setWidget later makes the scroll area its owner.
    auto *desk = new QWidget;
    fillBackground(desk, DeskColour);
    auto *deskLayout = new QHBoxLayout(desk);
    deskLayout->setContentsMargins(16, 16, 16, 16);
    auto *page = new QFrame(desk);
    page->setObjectName(u"Picture表单纸面"_s);
    page->setFrameStyle(QFrame::Box | QFrame::Plain);
    page->setMaximumWidth(PageMaximumWidth);
    fillBackground(page, PaperColour);
    // The builder exists only during construction. It fills editors, photoBox, photoButtons,
    // presetButtons and dateToolButtons before the tab chain below reads them.
    FormBuilder builder(*this, page);
    for (Section section : Sections)
        builder.addSection(section);
    deskLayout->addWidget(page);
    scrollArea->setWidget(desk);
    layout->addWidget(scrollArea, 1);

    // Tab walks the control bar, then the fields in reading order, then the
    // photo buttons.
    QWidget *previous = barButtons[0];
    // Each call links the previous widget to next, then makes next the new previous.
    auto chain = [&previous](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 1; i < 6; ++i)
        chain(barButtons[i]);
    chain(personScroll->holder());
    // Editors are chained in the same FieldMap order the builder followed.
    for (int editor : FieldMap::formEditorsInOrder())
        chain(editors[editor]);
    for (FlatButton *button : photoButtons)
        chain(button);
}

void RecordForm::showPhoto(const QImage &picture)
{
    if (picture.isNull()) {
        photoBox->clear();
        return;
    }
    // At least one pixel each way, so a very thin picture still shows.
    const QSize fitted = picture.size()
                             .scaled(photoBox->contentsRect().size(), Qt::KeepAspectRatio)
                             .expandedTo(QSize(1, 1));
    photoBox->setPixmap(QPixmap::fromImage(
        picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool RecordForm::hasPhoto() const
{
    // A cleared box holds a null pixmap, so an emptied photo counts as none.
    return !photoBox->pixmap().isNull();
}

bool RecordForm::hasShownSelection() const
{
    // at() checks m_currentEditor against the array's bounds.
    const FieldEditor *editor = editors.at(m_currentEditor);
    // The selection counts only while the editor is actually visible.
    return editor->isVisible() && editor->textCursor().hasSelection();
}

void RecordForm::ensureVisible(int editor)
{
    // Indices outside the editor array are ignored.
    if (editor >= 0 && editor < FieldMap::FormEditorCount)
        scrollArea->ensureWidgetVisible(editors[editor]);
}

QFont RecordForm::simplifiedChineseFont(const QFont &base)
{
    const QStringList &han = HanFaces::installed();
    // The font is returned unchanged when no Han face is installed or base already leads with the
    // first one. Otherwise base ["Sans"] with Han faces ["A", "B"] becomes ["A", "B", "Sans"],
    // keeping only base's first family.
    if (han.isEmpty() || base.families().startsWith(han.first()))
        return base;
    QFont font = base;
    font.setFamilies(han + QStringList{base.family()});
    return font;
}
