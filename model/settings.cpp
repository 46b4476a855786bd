/*
 * Holds the fixed defaults of the toolbar layout, the settings.ini key prefix of each toolbar and
 * the message shown when a configuration file cannot be written.
 */
#include "model/settings.h"

using namespace Qt::Literals::StringLiterals;

// Elements is the only toolbar on the left dock; the other five share row 0 of the top dock at
// positions 0 to 4, in ToolbarId order.
TWindowLayout DefaultWindowLayout() {
    TWindowLayout layout;
    layout.Toolbars[TbMain] = {0, 0, u"TBDockTop"_s};
    layout.Toolbars[TbUndoRendo] = {1, 0, u"TBDockTop"_s};
    layout.Toolbars[TbElements] = {0, 0, u"TBDockLeft"_s};
    layout.Toolbars[TbEtag] = {2, 0, u"TBDockTop"_s};
    layout.Toolbars[TbCalculate] = {3, 0, u"TBDockTop"_s};
    layout.Toolbars[TbHelp] = {4, 0, u"TBDockTop"_s};
    return layout;
}

// ToolbarCount, which names no toolbar, yields an empty prefix.
QString ToolbarKeyPrefix(ToolbarId id) {
    switch (id) {
    case TbMain: return u"main"_s;
    case TbUndoRendo: return u"undorendo"_s;
    case TbElements: return u"elements"_s;
    case TbEtag: return u"etag"_s;
    case TbCalculate: return u"calculate"_s;
    case TbHelp: return u"Help"_s;
    case ToolbarCount: break;
    }
    return {};
}

QString ConfigWriteErrorMessage() {
    return u"Ошибка создания файла конфигурации!\r\nВозможно у вас отсутствуют права записи на жесткий диск"_s;
}
