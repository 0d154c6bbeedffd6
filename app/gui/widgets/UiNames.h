#pragma once

#include <QString>

// Numbers and keys of the window's areas that several of them use, named once here.

// Toolbar buttons SmartNetButtonTOOL(n), numbered as the menus dispatch to them.
namespace ToolButton {
enum : int {
    New = 0,
    Open = 1,
    Save = 2,
    Print = 3,
    Cut = 4,
    Copy = 5,
    Paste = 6,
    FindReplace = 7,
    Undo = 8,
    Redo = 9,
    Browser = 10,
    WordProcessor = 11,
    Spreadsheet = 12,
    WebEditor = 13,
    Help = 14,
    Count = 15,
};
} // namespace ToolButton

// Where the left pane's sections stand (twips from the inner area's top);
// the menus guide the pane to them.
namespace PaneSection {
constexpr int Open = 0;
constexpr int OpenFromToolbar = 120;
constexpr int Find = 1560;
constexpr int Clipboard = 2880;
constexpr int Office = 5400;
constexpr int Date = 7560;
constexpr int Shift = 10320;
} // namespace PaneSection

// The assistant's animations, "images/<name>.gif".
namespace Animation {
inline const QString 惊叹 = QStringLiteral("惊叹");
inline const QString 注意 = QStringLiteral("注意");
inline const QString 鼓励 = QStringLiteral("鼓励");
inline const QString 招呼 = QStringLiteral("招呼");
inline const QString 魔法 = QStringLiteral("魔法");
inline const QString 退出 = QStringLiteral("退出");
inline const QString 保存 = QStringLiteral("保存");
inline const QString 开始 = QStringLiteral("开始");
inline const QString 记录 = QStringLiteral("记录");
inline const QString 打印 = QStringLiteral("打印");
inline const QString 查阅 = QStringLiteral("查阅");
inline const QString 搜索 = QStringLiteral("搜索");
inline const QString 变换 = QStringLiteral("变换");
inline const QString 联系 = QStringLiteral("联系");
inline const QString 无聊 = QStringLiteral("无聊");
} // namespace Animation

// Keys of the questions the assistant asks; the answer runs the branch of the key.
namespace Question {
inline const QString 是否更改 = QStringLiteral("是否更改");
inline const QString 新建是否更改 = QStringLiteral("新建是否更改");
inline const QString 打开是否更改 = QStringLiteral("打开是否更改");
inline const QString 打开指定文件是否更改 = QStringLiteral("打开指定文件是否更改");
inline const QString 另存覆盖文件 = QStringLiteral("另存覆盖文件");
// Opening a document another program has open.
inline const QString 打开占用文件 = QStringLiteral("打开占用文件");
// Saving over a document another program has replaced or changed since.
inline const QString 覆盖他人更改 = QStringLiteral("覆盖他人更改");
// Save As onto a document another program has open.
inline const QString 另存占用文件 = QStringLiteral("另存占用文件");
inline const QString 导出PDF覆盖文件 = QStringLiteral("导出PDF覆盖文件");
// The one PDF of a batch output onto a file that exists.
inline const QString 批量导出PDF覆盖文件 = QStringLiteral("批量导出PDF覆盖文件");
// Deleting the person on show with all their items.
inline const QString 删除当前记录 = QStringLiteral("删除当前记录");
// An Excel roster onto a file that exists.
inline const QString 导出Excel覆盖文件 = QStringLiteral("导出Excel覆盖文件");
// The Word document of the person on show onto a file that exists.
inline const QString 导出Word覆盖文件 = QStringLiteral("导出Word覆盖文件");
} // namespace Question
