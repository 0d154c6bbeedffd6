#!/usr/bin/env python3
"""Writes the Word template of the approval form, data/Word模板/干部任免审批表.docx.

Run by hand after changing the layout; its output is committed. The package
is written directly (WordprocessingML in a zip, fixed time stamps), so the
same script gives the same bytes. The cells carry the placeholders of the
HTML templates; the program fills them in word/document.xml, so an office may
change the layout in Word and keep the filling.

Both sides are on A4, one page each: the front (title, particulars beside the
photo, education, posts, the résumé filling the rest of the page) and the
back (rewards, appraisal, reasons, the family, the three signing cells), and
the 填表人 line under the back table. Every cell is set in 宋体 (SimSun) at
the same size on both sides; the title in a large Song face.
"""

import zipfile
from pathlib import Path
from xml.sax.saxutils import escape

HERE = Path(__file__).resolve().parent
TARGET = HERE / "Word模板" / "干部任免审批表.docx"

# A4 in twips, with margins; the tables take the width between the margins.
PAGE_WIDTH, PAGE_HEIGHT = 11906, 16838
MARGIN_TOP, MARGIN_BOTTOM, MARGIN_SIDE = 1134, 1020, 1361
TEXT_WIDTH = PAGE_WIDTH - 2 * MARGIN_SIDE

# Half points: cells 五号 (10.5 pt), the title 二号 (22 pt).
CELL_SIZE = 21
TITLE_SIZE = 44

W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
WP_NS = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"


def columns(shares):
    """Grid column widths in twips from shares of the text width, summing to it."""
    widths = [TEXT_WIDTH * s // sum(shares) for s in shares]
    widths[-1] += TEXT_WIDTH - sum(widths)
    return widths


FRONT_COLUMNS = columns([11, 16, 9, 16, 11, 18, 19])
BACK_COLUMNS = columns([9, 10, 12, 7, 12, 8, 42])


def run(text, size=None, bold=False):
    props = ""
    if bold:
        props += "<w:b/>"
    if size:
        props += '<w:sz w:val="%d"/><w:szCs w:val="%d"/>' % (size, size)
    props = "<w:rPr>%s</w:rPr>" % props if props else ""
    return '%s<w:t xml:space="preserve">%s</w:t>' % (props, escape(text))


def paragraph(texts, align="center", extra=""):
    """A paragraph of runs; texts is a list, each item one run (so each
    placeholder stays in a run of its own)."""
    runs = "".join("<w:r>%s</w:r>" % run(t) for t in texts if t)
    return '<w:p><w:pPr>%s<w:jc w:val="%s"/></w:pPr>%s</w:p>' % (extra, align, runs)


def pieces(text):
    """A cell text cut into runs at its placeholders."""
    out, rest = [], text
    while "[" in rest:
        before, _, after = rest.partition("[")
        name, _, rest = after.partition("]")
        out += [before, "[%s]" % name]
    return out + [rest]


def cell(width, lines, align="center", valign="center", span=1, merge=None):
    """A table cell; lines are its paragraphs, each a text with placeholders
    or a pair of such a text and its own alignment."""
    props = '<w:tcW w:w="%d" w:type="dxa"/>' % width
    if span > 1:
        props += '<w:gridSpan w:val="%d"/>' % span
    if merge:
        props += '<w:vMerge w:val="restart"/>' if merge == "restart" else "<w:vMerge/>"
    props += '<w:vAlign w:val="%s"/>' % valign
    body = "".join(paragraph(pieces(line[0]), line[1]) if isinstance(line, tuple)
                   else paragraph(pieces(line), align) for line in lines) or paragraph([], align)
    return "<w:tc><w:tcPr>%s</w:tcPr>%s</w:tc>" % (props, body)


def vertical(label):
    """A label written top to bottom, one character a line."""
    return list(label)


class Table:
    def __init__(self, widths):
        self.widths = widths
        self.rows = []
        # The grid column each cell of the row being made starts at.
        self.column = 0

    def row(self, height, cells, rule="atLeast"):
        self.rows.append('<w:tr><w:trPr><w:trHeight w:val="%d" w:hRule="%s"/></w:trPr>%s</w:tr>'
                         % (height, rule, "".join(cells)))

    def cell(self, start, span, lines, **kw):
        return cell(sum(self.widths[start:start + span]), lines, span=span, **kw)

    def xml(self):
        grid = "".join('<w:gridCol w:w="%d"/>' % w for w in self.widths)
        borders = "".join('<w:%s w:val="single" w:sz="6" w:space="0" w:color="000000"/>' % side
                          for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
        props = ('<w:tblW w:w="%d" w:type="dxa"/><w:jc w:val="center"/><w:tblBorders>%s</w:tblBorders>'
                 '<w:tblLayout w:type="fixed"/><w:tblCellMar><w:left w:w="85" w:type="dxa"/>'
                 '<w:right w:w="85" w:type="dxa"/></w:tblCellMar>' % (TEXT_WIDTH, borders))
        return "<w:tbl><w:tblPr>%s</w:tblPr><w:tblGrid>%s</w:tblGrid>%s</w:tbl>" % (
            props, grid, "".join(self.rows))


# Front: rows of particulars beside the photo (it spans four of them), the
# two education rows, the three posts and the résumé, which takes the rest
# of the page. Heights in twips.
PARTICULARS = 690
STUDY = 760
POST = 620
TITLE_SPACE = 900
FRONT_ABOVE_RESUME = 4 * PARTICULARS + 2 * STUDY + 3 * POST
RESUME = PAGE_HEIGHT - MARGIN_TOP - MARGIN_BOTTOM - TITLE_SPACE - FRONT_ABOVE_RESUME - 500


def front():
    t = Table(FRONT_COLUMNS)
    c = t.cell
    t.row(PARTICULARS, [
        c(0, 1, ["姓  名"]), c(1, 1, ["[姓名]"]), c(2, 1, ["性别"]), c(3, 1, ["[性别]"]),
        c(4, 1, ["出生年月", "（  岁）"]), c(5, 1, ["[出生日期:yyyy.mm]", "（[年龄]岁）"]),
        c(6, 1, ["[照片]"], merge="restart"),
    ])
    t.row(PARTICULARS, [
        c(0, 1, ["民  族"]), c(1, 1, ["[民族]"]), c(2, 1, ["籍贯"]), c(3, 1, ["[籍贯]"]),
        c(4, 1, ["出 生 地"]), c(5, 1, ["[出生地]"]), c(6, 1, [], merge="continue"),
    ])
    t.row(PARTICULARS, [
        c(0, 1, ["入  党", "时  间"]), c(1, 1, ["[入党时间:yyyy.mm]"]),
        c(2, 1, ["参加工", "作时间"]), c(3, 1, ["[参加工作时间:yyyy.mm]"]),
        c(4, 1, ["健康状况"]), c(5, 1, ["[健康状况]"]), c(6, 1, [], merge="continue"),
    ])
    t.row(PARTICULARS, [
        c(0, 1, ["专业技", "术职务"]), c(1, 2, ["[专业技术职务]"]),
        c(3, 1, ["熟悉专业", "有何专长"]), c(4, 2, ["[熟悉何种专业技术及有何种专长]"]),
        c(6, 1, [], merge="continue"),
    ])
    t.row(STUDY, [
        c(0, 1, ["学  历", "学  位"], merge="restart"), c(1, 1, ["全日制", "教  育"]),
        c(2, 2, ["[学历]", "[全日制教育学位]"]), c(4, 1, ["毕业院校", "系及专业"]),
        c(5, 2, ["[毕业院校及专业]"]),
    ])
    t.row(STUDY, [
        c(0, 1, [], merge="continue"), c(1, 1, ["在  职", "教  育"]),
        c(2, 2, ["[在职教育学历]", "[在职教育学位]"]), c(4, 1, ["毕业院校", "系及专业"]),
        c(5, 2, ["[在职教育学历毕业院校系及专业]", "[在职教育学位毕业院校系及专业]"]),
    ])
    for post in ("现任职务", "拟任职务", "拟免职务"):
        t.row(POST, [c(0, 1, [post]), c(1, 6, ["[%s]" % post], align="left")])
    t.row(RESUME, [
        c(0, 1, vertical("简历")),
        c(1, 6, ["[简历]"], align="left", valign="top"),
    ])
    title = ('<w:p><w:pPr><w:spacing w:before="0" w:after="240"/><w:jc w:val="center"/></w:pPr>'
             '<w:r>%s</w:r></w:p>' % run("干部任免审批表", TITLE_SIZE, bold=True))
    return title + t.xml()


# Back: rewards, appraisal and reasons; the family (its label spans the
# head, the six members and the row the program repeats for every member
# after the sixth, which it removes when there is none); the three signing
# cells with the seal and the date at their foot.
def back():
    t = Table(BACK_COLUMNS)
    c = t.cell
    for height, label, field in ((2100, vertical("奖惩情况"), "奖惩情况"),
                                 (1300, ["年度", "考核", "结果"], "年度考核结果"),
                                 (1900, vertical("任免理由"), "任免理由")):
        t.row(height, [c(0, 1, label), c(1, 6, ["[%s]" % field], align="left", valign="top")])
    family = 460
    t.row(family, [
        c(0, 1, vertical("家庭主要成员及重要社会关系"), merge="restart"),
        c(1, 1, ["称谓"]), c(2, 1, ["姓  名"]), c(3, 1, ["年龄"]), c(4, 1, ["政治面貌"]),
        c(5, 2, ["工作单位及职务"]),
    ])
    for k in range(1, 8):
        first = "[社会关系%d的称谓]" % k if k <= 6 else "[其他家庭成员行]"
        items = ["[社会关系%d的%s]" % (k, item) for item in ("姓名", "年龄", "政治面貌", "工作单位")]
        if k > 6:
            items = ["", "", "", ""]
        t.row(family, [
            c(0, 1, [], merge="continue"), c(1, 1, [first]), c(2, 1, [items[0]]),
            c(3, 1, [items[1]]), c(4, 1, [items[2]]), c(5, 2, [items[3]], align="left"),
        ])

    def signing(start, span, text, date):
        return c(start, span, ["[%s]" % text, "", "", ("（盖章）", "right"),
                               ("[%s:yyyy年m月d日]" % date, "right")],
                 align="left", valign="top")

    t.row(2000, [c(0, 1, vertical("呈报单位")), signing(1, 6, "呈报单位", "呈报日期")])
    t.row(2600, [
        c(0, 1, ["审批", "机关", "意见"]), signing(1, 4, "审批机关意见", "审批机关意见填写日期"),
        c(5, 1, ["行政", "机关", "任免", "意见"]),
        signing(6, 1, "行政任免机关意见", "行政任免机关意见填写日期"),
    ])
    # A page of its own: the break comes before the back table's first row.
    start = ('<w:p><w:pPr><w:pageBreakBefore/><w:spacing w:before="0" w:after="0" w:line="20" '
             'w:lineRule="exact"/><w:rPr><w:sz w:val="2"/></w:rPr></w:pPr></w:p>')
    filler = paragraph(["填表人：", "[填表人]", "        填表时间：", "[呈报日期:yyyy.mm.dd]"],
                       "left", '<w:spacing w:before="120" w:after="0"/>')
    return start + t.xml() + filler


def document():
    section = ('<w:sectPr><w:pgSz w:w="%d" w:h="%d"/><w:pgMar w:top="%d" w:right="%d" w:bottom="%d" '
               'w:left="%d" w:header="567" w:footer="567" w:gutter="0"/></w:sectPr>'
               % (PAGE_WIDTH, PAGE_HEIGHT, MARGIN_TOP, MARGIN_SIDE, MARGIN_BOTTOM, MARGIN_SIDE))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:document xmlns:w="%s" xmlns:r="%s" xmlns:wp="%s"><w:body>%s%s%s</w:body></w:document>'
            % (W_NS, R_NS, WP_NS, front(), back(), section))


def styles():
    # Every paragraph of the form in the Song face, single spaced, without
    # space before or after: the cells keep the heights the layout gives them.
    fonts = '<w:rFonts w:ascii="SimSun" w:eastAsia="宋体" w:hAnsi="SimSun" w:cs="SimSun"/>'
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:styles xmlns:w="%s"><w:docDefaults><w:rPrDefault><w:rPr>%s'
            '<w:sz w:val="%d"/><w:szCs w:val="%d"/><w:lang w:val="en-US" w:eastAsia="zh-CN"/>'
            '</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" '
            'w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>'
            '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
            '<w:qFormat/></w:style>'
            '<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>'
            '<w:tblPr><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>'
            '<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr>'
            '</w:style></w:styles>' % (W_NS, fonts, CELL_SIZE, CELL_SIZE))


def settings():
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:settings xmlns:w="%s"><w:defaultTabStop w:val="420"/>'
            '<w:characterSpacingControl w:val="compressPunctuation"/></w:settings>' % W_NS)


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">\
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>\
<Default Extension="xml" ContentType="application/xml"/>\
<Default Extension="jpeg" ContentType="image/jpeg"/>\
<Override PartName="/word/document.xml" \
ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>\
<Override PartName="/word/styles.xml" \
ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>\
<Override PartName="/word/settings.xml" \
ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>\
<Override PartName="/docProps/core.xml" \
ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>\
</Types>"""

PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">\
<Relationship Id="rId1" \
Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" \
Target="word/document.xml"/>\
<Relationship Id="rId2" \
Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" \
Target="docProps/core.xml"/>\
</Relationships>"""

DOCUMENT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">\
<Relationship Id="rId1" \
Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" \
Target="styles.xml"/>\
<Relationship Id="rId2" \
Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" \
Target="settings.xml"/>\
</Relationships>"""

CORE = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cp:coreProperties \
xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" \
xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>干部任免审批表</dc:title></cp:coreProperties>"""


def main():
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", PACKAGE_RELS),
        ("docProps/core.xml", CORE),
        ("word/document.xml", document()),
        ("word/_rels/document.xml.rels", DOCUMENT_RELS),
        ("word/styles.xml", styles()),
        ("word/settings.xml", settings()),
    ]
    with zipfile.ZipFile(TARGET, "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, text.encode("utf-8"))


if __name__ == "__main__":
    main()
