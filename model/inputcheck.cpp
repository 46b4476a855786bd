#include "model/inputcheck.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool TouchesEntry(const TPipeLine& s, const TArea& area) {
    return s.Nodes[static_cast<size_t>(area.Node1)].Kind == KindEntry ||
           s.Nodes[static_cast<size_t>(area.Node2)].Kind == KindEntry;
}

} // namespace

bool CheckInputData(const TPipeLine& s, QString& text) {
    text.clear();
    // Every test accepts a value only when it compares as wanted, so a value
    // that is not a number counts as a fault.
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& area = s.Areas[static_cast<size_t>(i)];
        const QString label = AreaLabel(s, area);
        if (!(area.Length > 0)) {
            if (area.PathType != PathDoorway)
                text +=
                    u"Ошибка: Длина на участке №"_s + label + u" должна быть больше нуля;\r\n"_s;
            else if (!(area.Length >= 0))
                text += u"Ошибка: Длина на участке №"_s + label +
                        u" должна быть больше или равна (если это дверной проем <0.7) нулю;\r\n"_s;
            // The first area of a flow divides by its length to get the density.
            else if (TouchesEntry(s, area))
                text += u"Ошибка: Длина дверного проема на участке №"_s + label +
                        u", примыкающем ко входу, должна быть больше нуля;\r\n"_s;
        }
        if (!(area.Width > 0))
            text += u"Ошибка: Ширина на участке №"_s + label + u" должна быть больше нуля;\r\n"_s;
    }
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& node = s.Nodes[static_cast<size_t>(i)];
        if (node.Kind != KindEntry) continue;
        const QString label = NodeLabel(s, i);
        if (!(node.ProjArea > 0))
            text += u"Ошибка: средняя площадь горизонтальной проекции человека на входе №"_s +
                    label + u" должна быть больше нуля;\r\n"_s;
        if (node.People <= 0)
            text += u"Ошибка: Количество людей на входе №"_s + label +
                    u" должно быть больше нуля;\r\n"_s;
    }
    return !text.isEmpty();
}
