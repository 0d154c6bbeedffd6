#!/usr/bin/env python3
"""Writes the five default report templates into data/记录表模板 and data/全局表模板.

Run by hand after changing a layout; its output is committed. The files are
GB18030 (the program reads templates so; the shipped text stays within GBK)
with CR LF line ends, and every row tag stands on a line of its own
indented by two blanks: the program cuts global-table templates four
characters before a row's "<tr" and its "</tr>", and fills from the last
table of a record-table template.
"""

from pathlib import Path

HERE = Path(__file__).resolve().parent

# The report view hides the page's outer 12 pixels on the left, 15 at the top
# and 27 on the right; these margins keep the borders inside what is printed.
STYLE_BASE = """\
body { margin: 0.6cm 0.9cm 0.3cm 0.5cm; color: black; background: white;
       font-family: SimSun, 'AR PL UMing CN', 'Noto Serif CJK SC', serif; font-size: 10.5pt; }
p { margin: 0; }
.title { text-align: center; font-size: 18pt; font-weight: bold; letter-spacing: 0.25em;
         height: 0.9cm; line-height: 0.9cm; margin: 0 0 0.2cm 0; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
td { border: 1px solid black; padding: 0.04cm 0.06cm; text-align: center; vertical-align: middle;
     line-height: 1.25; overflow-wrap: break-word; }"""


def page(title, style, body):
    """A whole page in CR LF lines: head, style sheet and body."""
    lines = [
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        '<meta http-equiv="Content-Type" content="text/html; charset=gb18030">',
        "<title>%s</title>" % title,
        '<style type="text/css">',
        STYLE_BASE,
        style,
        "</style>",
        "</head>",
        "<body>",
    ]
    lines += body
    lines += ["</body>", "</html>"]
    return "\n".join(lines).replace("\n", "\r\n") + "\r\n"


def row(cells, attributes=""):
    """A table row: the row tags on lines of their own, a cell a line."""
    head = "  <tr%s>" % (" " + attributes if attributes else "")
    return [head] + cells + ["  </tr>"]


def cols(widths):
    """Column widths in percent of the table."""
    return ["<colgroup>"] + ['<col style="width: %s%%">' % w for w in widths] + ["</colgroup>"]


def vertical(text):
    """A label written top to bottom, one character a line."""
    return "<br>".join(text)


def write(relative, text):
    path = HERE / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("gb18030"))


# A person without a photo leaves the photo cell blank: only a picture that
# failed to load shows its ::after cover.
#
# The front of the approval form: particulars beside the photo, education,
# posts, and the résumé filling what is left of the page.
FRONT_STYLE = """\
body { font-size: 10pt; }
table { height: calc(100vh - 2.4cm); }
tr.k, tr.post, tr.resume ~ tr { height: 1cm; }
tr.study { height: 1.2cm; }
td.photo { padding: 0.1cm; }
td.photo img { display: block; position: relative; width: 100%; height: 3.5cm; object-fit: contain; }
td.photo img::after { content: ""; position: absolute; left: 0; top: 0; width: 100%; height: 100%;
                       background: white; }
td.post, tr.resume ~ tr td:last-child { text-align: left; padding-left: 0.2cm; }
td.long { text-align: left; vertical-align: top; padding: 0.15cm 0.2cm; }"""


def front():
    body = ['<p class="title">干部任免审批表</p>', "<table>"]
    body += cols([11, 16, 9, 16, 11, 18, 19])
    body += row([
        "<td>姓&nbsp;&nbsp;名</td>",
        "<td>[姓名]</td>",
        "<td>性&nbsp;&nbsp;别</td>",
        "<td>[性别]</td>",
        "<td>出生年月<br>（&nbsp;岁&nbsp;）</td>",
        "<td>[出生日期:yyyy.mm]<br>（[年龄]岁）</td>",
        '<td class="photo" rowspan="4">[照片]</td>',
    ], 'class="k"')
    body += row([
        "<td>民&nbsp;&nbsp;族</td>",
        "<td>[民族]</td>",
        "<td>籍&nbsp;&nbsp;贯</td>",
        "<td>[籍贯]</td>",
        "<td>出&nbsp;生&nbsp;地</td>",
        "<td>[出生地]</td>",
    ], 'class="k"')
    body += row([
        "<td>入&nbsp;&nbsp;党<br>时&nbsp;&nbsp;间</td>",
        '<td>[入党时间:yyyy.mm]</td>',
        "<td>参加工<br>作时间</td>",
        '<td>[参加工作时间:yyyy.mm]</td>',
        "<td>健康状况</td>",
        "<td>[健康状况]</td>",
    ], 'class="k"')
    body += row([
        "<td>专业技<br>术职务</td>",
        '<td colspan="2">[专业技术职务]</td>',
        "<td>熟悉专业<br>有何专长</td>",
        '<td colspan="2"><p>[熟悉何种专业技术及有何种专长]</p></td>',
    ], 'class="k"')
    # Full-time and in-service education, each with its diploma and degree
    # and their schools. Full-time education is the record's own 学历 and
    # 毕业院校及专业; its degree the exchange item, else 学位或专业技术职务
    # when that holds a degree (a title there goes to 专业技术职务).
    body += row([
        '<td rowspan="2">学&nbsp;&nbsp;历<br>学&nbsp;&nbsp;位</td>',
        "<td>全日制<br>教&nbsp;&nbsp;育</td>",
        '<td colspan="2">[学历]<br>[全日制教育学位]</td>',
        "<td>毕业院校<br>系及专业</td>",
        '<td colspan="2">[毕业院校及专业]</td>',
    ], 'class="study"')
    body += row([
        "<td>在&nbsp;&nbsp;职<br>教&nbsp;&nbsp;育</td>",
        '<td colspan="2">[在职教育学历]<br>[在职教育学位]</td>',
        "<td>毕业院校<br>系及专业</td>",
        '<td colspan="2">[在职教育学历毕业院校系及专业]<br>[在职教育学位毕业院校系及专业]</td>',
    ], 'class="study"')
    for post in ("现任职务", "拟任职务", "拟免职务"):
        body += row(["<td>%s</td>" % post, '<td class="post" colspan="6">[%s]</td>' % post],
                    'class="post"')
    body += row([
        "<td>%s</td>" % "<br><br><br><br>".join("简历"),
        '<td class="long" colspan="6"><p>[简历:适应一页]</p></td>',
    ], 'class="resume"')
    body += ["</table>"]
    return page("干部任免审批表（上）", FRONT_STYLE, body)


# The back of the approval form: rewards, appraisal, reasons, the family
# table with a row for every member (the label spans its row group, rowspan
# 0, so the rows the program adds after the sixth stay beside it), the three
# signing cells with the seal and the date at their foot ("年　月　日" to fill
# by hand when no date is given), and the 填表人 line under the table; the
# signing row takes what is left of the page.
BACK_STYLE = """\
table { height: calc(100vh - 1.3cm); }
tr.rewards, tr.reporter { height: 2.6cm; }
tr.appraisal, tr.reasons { height: 2cm; }
tr.family { height: 0.75cm; }
tr.opinion ~ tr { height: 1cm; }
tr.opinion ~ tr td:last-child { text-align: left; padding-left: 0.2cm; }
td.label { line-height: 1.15; }
td.long { text-align: left; vertical-align: top; padding: 0.15cm 0.2cm; }
td.work { text-align: left; padding-left: 0.2cm; }
td.sign { text-align: left; vertical-align: top; padding: 0.15cm 0.2cm 1.3cm 0.2cm;
          position: relative; }
p.seal { position: absolute; right: 0.5cm; bottom: 0.15cm; text-align: center; line-height: 1.5; }
tr.filler { height: 0.8cm; }
tr.filler td { border: none; text-align: left; padding-left: 0; }"""


def signing(text, date, span):
    """A signing cell: what was said, then the seal and the date at its foot."""
    return ('<td class="sign" colspan="%d"><p>[%s]</p><p class="seal">（盖章）<br>[%s:yyyy年m月d日]</p></td>'
            % (span, text, date))


def back():
    body = ["<table>"]
    body += cols([9, 10, 12, 7, 12, 8, 42])
    body += ["<tbody>"]
    for cls, label, field in (
        ("rewards", vertical("奖惩情况"), "奖惩情况"),
        ("appraisal", "年度<br>考核<br>结果", "年度考核结果"),
        ("reasons", vertical("任免理由"), "任免理由"),
    ):
        body += row([
            '<td class="label">%s</td>' % label,
            '<td class="long" colspan="6"><p>[%s]</p></td>' % field,
        ], 'class="%s"' % cls)
    body += ["</tbody>", "<tbody>"]
    body += row([
        '<td class="label" rowspan="0">%s</td>' % vertical("家庭主要成员及重要社会关系"),
        "<td>称&nbsp;谓</td>",
        "<td>姓&nbsp;&nbsp;名</td>",
        "<td>年龄</td>",
        "<td>政治面貌</td>",
        '<td colspan="2">工&nbsp;作&nbsp;单&nbsp;位&nbsp;及&nbsp;职&nbsp;务</td>',
    ], 'class="family"')
    for k in range(1, 7):
        body += row([
            "<td>[社会关系%d的称谓]</td>" % k,
            "<td>[社会关系%d的姓名]</td>" % k,
            "<td>[社会关系%d的年龄]</td>" % k,
            "<td>[社会关系%d的政治面貌]</td>" % k,
            '<td class="work" colspan="2"><p>[社会关系%d的工作单位]</p></td>' % k,
        ], 'class="family"')
    body += ["[其他家庭成员行]", "</tbody>", "<tbody>"]
    body += row([
        '<td class="label">%s</td>' % vertical("呈报单位"),
        signing("呈报单位", "呈报日期", 6),
    ], 'class="reporter"')
    body += row([
        '<td class="label">审批<br>机关<br>意见</td>',
        signing("审批机关意见", "审批机关意见填写日期", 4),
        '<td class="label">行政<br>机关<br>任免<br>意见</td>',
        signing("行政任免机关意见", "行政任免机关意见填写日期", 1),
    ], 'class="opinion"')
    body += row([
        '<td colspan="7">填表人：[填表人]&nbsp;&nbsp;&nbsp;&nbsp;填表时间：[呈报日期:yyyy.mm.dd]</td>',
    ], 'class="filler"')
    body += ["</tbody>", "</table>"]
    return page("干部任免审批表（下）", BACK_STYLE, body)


# One person's basic record: particulars beside the photo, education, post
# and salary, family, résumé, rewards, training, appraisal and the custom
# fields; the résumé takes what is left of the page. The rows are as low as
# their two-line labels allow, so that a résumé of seven lines still fits
# the page of the starting page size (18.2 x 25.7 cm), as on the paper form.
SHEET_STYLE = """\
body { font-size: 10pt; }
table { height: calc(100vh - 3cm); }
td { line-height: 1.1; }
p.unit { height: 0.55cm; text-align: left; }
tr.k { height: 0.68cm; }
tr.custom, tr.custom ~ tr { height: 0.62cm; }
tr.family { height: 0.6cm; }
tr.part { height: 0.95cm; }
td.photo { padding: 0.1cm; }
td.photo img { display: block; position: relative; width: 100%; height: 3.3cm; object-fit: contain; }
td.photo img::after { content: ""; position: absolute; left: 0; top: 0; width: 100%; height: 100%;
                       background: white; }
td.long, td.left, tr.custom ~ tr td:last-child { text-align: left; padding-left: 0.15cm; }
td.long { vertical-align: top; padding-top: 0.1cm; }"""


def pairs(cells):
    """Label and value cells, side by side."""
    return ["<td>%s</td>" % c for c in cells]


def sheet():
    body = [
        '<p class="title">干部基本档案表</p>',
        '<p class="unit">单位：[呈报单位]</p>',
        "<table>",
    ]
    body += cols([6, 11, 18, 10, 12, 11, 14, 18])
    body += row(['<td rowspan="7">%s</td>' % vertical("基本情况")] +
                pairs(["姓名", "[姓名]", "性别", "[性别]", "民族", "[民族]"]) +
                ['<td class="photo" rowspan="5">[照片]</td>'], 'class="k"')
    for cells in (
        ["出生日期", "[出生日期]", "年龄", "[年龄]", "籍贯", "[籍贯]"],
        ["入党时间", "[入党时间]", "党龄", "[党龄]", "出生地", "[出生地]"],
        ["参加工<br>作时间", "[参加工作时间]", "工龄", "[工龄]", "健康状况", "[健康状况]"],
        ["政治面貌", "[政治面貌]", "学历", "[学历]", "学位或<br>职称", "[学位或专业技术职务]"],
    ):
        body += row(pairs(cells), 'class="k"')
    body += row([
        "<td>毕业院校<br>及专业</td>",
        '<td class="left" colspan="6">[毕业院校及专业]</td>',
    ], 'class="k"')
    body += row([
        "<td>熟悉专业<br>有何专长</td>",
        '<td class="left" colspan="6"><p>[熟悉何种专业技术及有何种专长]</p></td>',
    ], 'class="k"')
    body += row([
        '<td rowspan="3">%s</td>' % vertical("职务工资"),
        "<td>现任职务</td>",
        '<td class="left" colspan="6">[现任职务]</td>',
    ], 'class="k"')
    body += row([
        '<td colspan="2">职务工资档次</td>',
        '<td colspan="2">职务工资金额</td>',
        '<td colspan="2">级别工资级别</td>',
        "<td>级别工资金额</td>",
    ], 'class="family"')
    body += row([
        '<td colspan="2">[职务工资档次]</td>',
        '<td colspan="2">[职务工资金额]</td>',
        '<td colspan="2">[级别工资级别]</td>',
        "<td>[级别工资金额]</td>",
    ], 'class="family"')
    body += row([
        '<td rowspan="7">%s</td>' % vertical("家庭成员及社会关系"),
        "<td>称谓</td>",
        "<td>姓名</td>",
        '<td colspan="2">出生日期</td>',
        "<td>政治面貌</td>",
        '<td colspan="2">工作单位及职务</td>',
    ], 'class="family"')
    for k in range(1, 7):
        body += row([
            "<td>[社会关系%d的称谓]</td>" % k,
            "<td>[社会关系%d的姓名]</td>" % k,
            '<td colspan="2">[社会关系%d的出生日期]</td>' % k,
            "<td>[社会关系%d的政治面貌]</td>" % k,
            '<td class="left" colspan="2"><p>[社会关系%d的工作单位]</p></td>' % k,
        ], 'class="family"')
    for cls, label, field in (
        ("resume", "简<br><br>历", "简历"),
        ("part", "奖惩<br>情况", "奖惩情况"),
        ("part", "培训<br>情况", "培训情况"),
        ("part", "年度<br>考核<br>结果", "年度考核结果"),
    ):
        body += row([
            "<td>%s</td>" % label,
            '<td class="long" colspan="7"><p>[%s]</p></td>' % field,
        ], 'class="%s"' % cls)
    for k in range(1, 4):
        body += row([
            '<td colspan="2">[自定义名称%d]</td>' % k,
            '<td class="long" colspan="6"><p>[自定义字段%d]</p></td>' % k,
        ], 'class="custom"')
    body += ["</table>"]
    return page("干部基本档案表", SHEET_STYLE, body)


# Rosters: a title, the head row, the separator row and the row template.
# Columns take the width their contents ask for, so that the custom-field
# columns the program may add find room; numbers, names, places, dates and
# education keep to their lines, and a post breaks only where its text has
# punctuation, never inside a word such as 副局长. The title is the program's:
# the document's name, or what the user typed. A roster page may hold thousands of persons while the view
# shows its first rows only: cells out of sight are neither laid out nor
# painted, which leaves what is printed as it was. Their size needs no
# remembering (a table cell's own size is the table's to give), and the row
# template keeps its cells on one line: the line ends between them would be
# text the engine keeps for every person.
ROSTER_STYLE = """\
body { font-size: 9pt; }
.title { font-size: 16pt; }
table { table-layout: auto; }
td { height: 0.8cm; padding: 0.04cm 0.08cm; content-visibility: auto; }
tr.head td { font-weight: bold; height: 0.9cm; white-space: nowrap; }
td.date, td.name, td.study, td.short { white-space: nowrap; }
td.post { text-align: left; word-break: keep-all; }"""


def roster(title, columns):
    """A global-table page; columns are (head text, row cell)."""
    body = ['<p class="title">[标题]</p>', "<table>"]
    body += row(["<td>%s</td>" % c[0] for c in columns], 'class="head"')
    body += row(['<td colspan="%d">[分隔符]</td>' % len(columns)])
    body += row(["".join(c[1] for c in columns)])
    body += ["</table>"]
    return page(title, ROSTER_STYLE, body)


def basic_roster():
    return roster("基本档案全局表", [
        ("序号", '<td class="short">[序号]</td>'),
        ("姓名", '<td class="name">[姓名]</td>'),
        ("性别", '<td class="short">[性别]</td>'),
        ("出生日期", '<td class="date">[出生日期]</td>'),
        ("年龄", '<td class="short">[年龄]</td>'),
        ("民族", '<td class="short">[民族]</td>'),
        ("籍贯", '<td class="short">[籍贯]</td>'),
        ("入党时间", '<td class="date">[入党时间]</td>'),
        ("学历", "<td>[学历]</td>"),
        ("现任职务", '<td class="post">[现任职务]</td>'),
    ])


def leaders_roster():
    return roster("领导干部花名册", [
        ("序号", '<td class="short">[序号]</td>'),
        ("姓名", '<td class="name">[姓名]</td>'),
        ("性别", '<td class="short">[性别]</td>'),
        ("出生年月", '<td class="date">[出生日期:yyyy.mm]</td>'),
        ("年龄", '<td class="short">[年龄]</td>'),
        ("籍贯", '<td class="short">[籍贯]</td>'),
        ("入党时间", '<td class="date">[入党时间:yyyy.mm]</td>'),
        ("参加工<br>作时间", '<td class="date">[参加工作时间:yyyy.mm]</td>'),
        ("学历学位", '<td class="study">[学历]<br>[全日制教育学位]</td>'),
        ("现任职务", '<td class="post">[现任职务]</td>'),
    ])


def main():
    write("记录表模板/干部任免审批表（上）.rmj", front())
    write("记录表模板/干部任免审批表（下）.rmj", back())
    write("记录表模板/干部基本档案表.rmj", sheet())
    write("全局表模板/基本档案全局表.rmq", basic_roster())
    write("全局表模板/领导干部花名册.rmq", leaders_roster())


if __name__ == "__main__":
    main()
