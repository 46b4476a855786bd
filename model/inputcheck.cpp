#include "model/inputcheck.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Bounds no building reaches. Beyond them a value is a typing slip or a
// damaged file, and the formulas would overflow into infinity or lose every
// digit (a width of 1e-310 makes the density infinite).
constexpr double kMaxLength = 100'000;
constexpr double kMinWidth = 0.01;
constexpr double kMaxWidth = 1'000;
constexpr double kMaxProjArea = 10;
constexpr int kMaxPeople = 1'000'000;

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
            else if (StartsFlow(s, area))
                text += u"Ошибка: Длина дверного проема на участке №"_s + label +
                        u", примыкающем ко входу, должна быть больше нуля;\r\n"_s;
        } else if (area.Length > kMaxLength) {
            text +=
                u"Ошибка: Длина на участке №"_s + label + u" должна быть не больше 100000 м;\r\n"_s;
        }
        if (!(area.Width > 0))
            text += u"Ошибка: Ширина на участке №"_s + label + u" должна быть больше нуля;\r\n"_s;
        else if (area.Width < kMinWidth)
            text +=
                u"Ошибка: Ширина на участке №"_s + label + u" должна быть не меньше 1 см;\r\n"_s;
        else if (area.Width > kMaxWidth)
            text +=
                u"Ошибка: Ширина на участке №"_s + label + u" должна быть не больше 1000 м;\r\n"_s;
    }
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& node = s.Nodes[static_cast<size_t>(i)];
        if (node.Kind != KindEntry) continue;
        const QString label = NodeLabel(s, i);
        if (!(node.ProjArea > 0))
            text += u"Ошибка: средняя площадь горизонтальной проекции человека на входе №"_s +
                    label + u" должна быть больше нуля;\r\n"_s;
        else if (node.ProjArea > kMaxProjArea)
            text += u"Ошибка: средняя площадь горизонтальной проекции человека на входе №"_s +
                    label + u" должна быть не больше 10 м²;\r\n"_s;
        if (node.People <= 0)
            text += u"Ошибка: Количество людей на входе №"_s + label +
                    u" должно быть больше нуля;\r\n"_s;
        else if (node.People > kMaxPeople)
            text += u"Ошибка: Количество людей на входе №"_s + label +
                    u" должно быть не больше 1000000;\r\n"_s;
    }
    return !text.isEmpty();
}
