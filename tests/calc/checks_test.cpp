// The input-data check and the graph check: every message word for word, in order.

#include "calc/graphcheck.h"
#include "model/inputcheck.h"
#include "tests/calc/schemebuilder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets a case give lengths and widths that are not numbers. The cases show they fail like
// out-of-range values: a NaN doorway length gets the "greater than or equal to zero" message.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One scenario. `what` is printed with any failure. An empty `want` means the scheme must pass
// with no messages.
struct CheckCase {
    const char* what;
    TPipeLine scheme;
    QString want; // lines joined by CR LF, each ended by it
};

// Every line, the last included, ends in CR LF. For example, {"a", "b"} gives "a\r\nb\r\n".
// Matching this exactly shows the checks end their final message the same way.
QString Lines(std::initializer_list<QString> lines) {
    QString text;
    for (const QString& l : lines)
        text += l + u"\r\n"_s;
    return text;
}

} // namespace

// CheckInputData must return true exactly when it produced messages. `text` starts as "stale", so
// a passing case also shows the function empties the output instead of leaving old text in it.
TEST(InputCheck, Messages) {
    const QString plain = u" должна быть больше нуля;"_s;
    // The areas read as {from, to, length, width, path type}. Together the cases fix several
    // rules. A length of 0 passes only for a doorway between plain nodes, not for one touching an
    // entry. Length comes before width. All area messages come before node messages, each group in
    // index order. An entry's projection area comes before its people. The bounds are inclusive
    // (1000000 people, 10 m², 100000 m, 1 cm and 1000 m pass). A node's own label such as "В1"
    // replaces its index.
    CheckCase cases[] = {
        {"empty scheme", BuildScheme({}, {}), {}},
        {"doorway of length 0 between plain nodes",
         BuildScheme({{N}, {N}}, {{1, 2, 0, 1, PathDoorway}}),
         {}},
        {"doorway of negative length", BuildScheme({{N}, {N}}, {{1, 2, -0.5, 1, PathDoorway}}),
         Lines(
             {u"Ошибка: Длина на участке №1-2 должна быть больше или равна (если это дверной проем <0.7) нулю;"_s})},
        {"horizontal path of length 0", BuildScheme({{N}, {N}}, {{1, 2, 0, 1}}),
         Lines({u"Ошибка: Длина на участке №1-2"_s + plain})},
        {"length and width 0, length first", BuildScheme({{N}, {N}}, {{2, 1, 0, 0, PathStairsUp}}),
         Lines({u"Ошибка: Длина на участке №2-1"_s + plain,
                u"Ошибка: Ширина на участке №2-1"_s + plain})},
        {"length and width not numbers", BuildScheme({{N}, {N}}, {{1, 2, NaN, NaN, PathDoorway}}),
         Lines(
             {u"Ошибка: Длина на участке №1-2 должна быть больше или равна (если это дверной проем <0.7) нулю;"_s,
              u"Ошибка: Ширина на участке №1-2"_s + plain})},
        {"doorway of length 0 leaving an entry",
         BuildScheme({{E, 10}, {X}}, {{1, 2, 0, 1, PathDoorway}}),
         Lines(
             {u"Ошибка: Длина дверного проема на участке №1-2, примыкающем ко входу, должна быть больше нуля;"_s})},
        {"doorway of length 0 reaching an entry from upstream",
         BuildScheme({{N}, {E, 10, 0.1, 0, u"В1"}}, {{1, 2, 0, 1.5, PathDoorway}}),
         Lines(
             {u"Ошибка: Длина дверного проема на участке №1-В1, примыкающем ко входу, должна быть больше нуля;"_s})},
        {"entry without people and area, area first", BuildScheme({{E, 0, 0}}, {}),
         Lines({u"Ошибка: средняя площадь горизонтальной проекции человека на входе №1"_s + plain,
                u"Ошибка: Количество людей на входе №1 должно быть больше нуля;"_s})},
        {"negative people, manual number", BuildScheme({{X}, {E, -3, 0.1, 0, u"В1"}}, {}),
         Lines({u"Ошибка: Количество людей на входе №В1 должно быть больше нуля;"_s})},
        {"plain node and exit without people", BuildScheme({{N, 0, 0}, {X, 0, 0}}, {}), {}},
        {"values no building has",
         BuildScheme({{N}, {N}, {N}},
                     {{1, 2, 100000.5, 1000.5}, {2, 3, 1e300, 2.51e-310, PathDoorway}}),
         Lines({u"Ошибка: Длина на участке №1-2 должна быть не больше 100000 м;"_s,
                u"Ошибка: Ширина на участке №1-2 должна быть не больше 1000 м;"_s,
                u"Ошибка: Длина на участке №2-3 должна быть не больше 100000 м;"_s,
                u"Ошибка: Ширина на участке №2-3 должна быть не меньше 1 см;"_s})},
        {"entry beyond any building", BuildScheme({{X}, {E, 1'000'001, 1.1e301, 0, u"В1"}}, {}),
         Lines(
             {u"Ошибка: средняя площадь горизонтальной проекции человека на входе №В1 должна быть не больше 10 м²;"_s,
              u"Ошибка: Количество людей на входе №В1 должно быть не больше 1000000;"_s})},
        {"the bounds themselves pass",
         BuildScheme({{E, 1'000'000, 10}, {N}, {X}}, {{1, 2, 100000, 0.01}, {2, 3, 0.5, 1000}}),
         {}},
        {"areas before nodes, each in index order",
         BuildScheme({{E, 0}, {N}, {N}}, {{1, 2, 5, 0}, {2, 3, -1, 1}}),
         Lines({u"Ошибка: Ширина на участке №1-2"_s + plain,
                u"Ошибка: Длина на участке №2-3"_s + plain,
                u"Ошибка: Количество людей на входе №1 должно быть больше нуля;"_s})},
    };
    // EXPECT rather than ASSERT, so every case runs and each failure names its scenario.
    for (const CheckCase& c : cases) {
        QString text = u"stale"_s;
        EXPECT_EQ(CheckInputData(c.scheme, text), !c.want.isEmpty()) << c.what;
        EXPECT_EQ(text, c.want) << c.what;
    }
}

// CheckScheme returns the whole message text, and an empty string means no fault. Even the empty
// scheme fails with the no-areas message.
TEST(GraphCheck, Messages) {
    const QString noAreas = u"Ошибка: Не найдено ни одного участка;"_s;
    // Builds the loop message for a node label.
    auto loop = [](const char16_t* n) {
        return u"Ошибка: Ошибка схемы, обнаружено зацикливание потока в узле №"_s +
               QString::fromUtf16(n) + u";"_s;
    };
    // Builds the two-exits message for a node label.
    auto twoExits = [](const char16_t* n) {
        return u"Ошибка: Ошибка схемы, на одном связанном графе не допускается наличие двух выходов (Узел №"_s +
               QString::fromUtf16(n) + u");"_s;
    };
    // The expected orders record how the walk goes. The loop is reported at node 3 and then node
    // 2. The two-exit messages name the exit each walk reached. An exit lying between two entries
    // is accepted. An exit joined to itself counts as two exits at node 1.
    CheckCase cases[] = {
        {"empty scheme", BuildScheme({}, {}), Lines({noAreas})},
        {"input messages come first", BuildScheme({{E}}, {}),
         Lines({u"Ошибка: Количество людей на входе №1 должно быть больше нуля;"_s, noAreas})},
        {"entry, plain node, exit", BuildScheme({{E, 10}, {N}, {X}}, {{1, 2}, {2, 3}}), {}},
        {"plain node on one area; an unjoined plain node is no fault",
         BuildScheme({{E, 10}, {X}, {N}, {N}}, {{1, 2}, {3, 2}}),
         Lines({u"Ошибка: Участок №3-2 не должен прерываться узлом №3;"_s})},
        // Walk from X reaches B, then A, then runs into B and A again.
        {"two areas joining the same two nodes",
         BuildScheme({{E, 10}, {N}, {N}, {X}}, {{1, 2}, {2, 3}, {2, 3}, {3, 4}}),
         Lines({loop(u"3"), loop(u"2")})},
        // The exit named is the one a walk reached, first from X, then from Y.
        {"two exits on one path", BuildScheme({{X}, {N}, {X}, {E, 10}}, {{1, 2}, {2, 3}, {4, 2}}),
         Lines({twoExits(u"3"), twoExits(u"1")})},
        {"exit in the middle of a path",
         BuildScheme({{E, 10}, {X}, {E, 10}}, {{1, 2}, {2, 3}}),
         {}},
        {"exit joined to itself", BuildScheme({{X}}, {{1, 1}}), Lines({twoExits(u"1")})},
    };
    // Exact text comparison: message order and punctuation are part of what is checked.
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckScheme(c.scheme), c.want) << c.what;
}

// People who cannot reach an exit would drop out of the calculation and
// shorten the design time, so every entry must share a group with an exit.
TEST(GraphCheck, EveryEntryReachesAnExit) {
    // Builds the no-exit message for an entry label.
    auto noExit = [](const char16_t* n) {
        return u"Ошибка: Вход №"_s + QString::fromUtf16(n) + u" не связан ни с одним выходом;"_s;
    };
    // The first case shows entries are reported in index order, so "Б" (index 1) precedes "А"
    // (index 3). An entry with no areas is reported too. A group of plain nodes only, even a
    // cycle, raises nothing. An entry may reach its exit through another entry. The no-areas
    // message replaces all per-entry messages. The last case pins the full order: input data, dead
    // ends, loops, then unreached entries.
    CheckCase cases[] = {
        {"group without an exit, entries in index order, not label order",
         BuildScheme({{E, 10, 0.1, 0, u"Б"}, {N}, {E, 10, 0.1, 0, u"А"}, {X}, {E, 10}},
                     {{1, 2}, {2, 3}, {5, 4}}),
         Lines({noExit(u"Б"), noExit(u"А")})},
        {"entry joined to no area", BuildScheme({{E, 10}, {X}, {E, 10}}, {{1, 2}}),
         Lines({noExit(u"3")})},
        {"group of plain nodes only holds no people",
         BuildScheme({{E, 10}, {X}, {N}, {N}, {N}}, {{1, 2}, {3, 4}, {4, 5}, {5, 3}}),
         {}},
        {"no areas: one message, none per entry", BuildScheme({{E, 10}, {E, 10}, {X}}, {}),
         Lines({u"Ошибка: Не найдено ни одного участка;"_s})},
        {"every entry reaches an exit, also through another entry",
         BuildScheme({{E, 10}, {E, 10}, {N}, {X}, {E, 10}}, {{1, 2}, {2, 3}, {3, 4}, {5, 3}}),
         {}},
        // Input data, dead ends and the walk come first; M4 is not looked at.
        {"after every other message",
         BuildScheme({{E, 10}, {N}, {N}, {X}, {E, 0, 0.1, 3}, {N}},
                     {{1, 2}, {2, 3}, {2, 3}, {3, 4}, {5, 6, 10, 1, PathStairsDown}}),
         Lines({u"Ошибка: Количество людей на входе №5 должно быть больше нуля;"_s,
                u"Ошибка: Участок №5-6 не должен прерываться узлом №6;"_s,
                u"Ошибка: Ошибка схемы, обнаружено зацикливание потока в узле №3;"_s,
                u"Ошибка: Ошибка схемы, обнаружено зацикливание потока в узле №2;"_s,
                noExit(u"5")})},
    };
    // Same exact comparison as in the other graph tests.
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckScheme(c.scheme), c.want) << c.what;
}

// The cases show stairs are refused for M4 in both directions while ramps are not. A lower group
// (2) may take stairs. Only the first stairs on the route from the entry is named. Stairs on
// another entry's branch are ignored. A plain node with that group is named "from node" instead of
// "from entry". The check does not run while the graph itself has faults.
TEST(GraphCheck, M4OnStairsIsRefused) {
    const QString m4 = u"Ошибка: Группа мобильности М4 со входа №"_s;
    CheckCase cases[] = {
        {"stairs right after the entry",
         BuildScheme({{E, 10, 0.1, 3, u"В1"}, {X}}, {{1, 2, 10, 1, PathStairsDown}}),
         Lines({m4 + u"В1 не может двигаться по лестнице на участке №В1-2;"_s})},
        {"first stairs further down is named",
         BuildScheme({{X}, {N}, {N}, {E, 10, 0.1, 3}},
                     {{4, 3}, {3, 2, 5, 1, PathStairsUp}, {2, 1, 5, 1, PathStairsDown}}),
         Lines({m4 + u"4 не может двигаться по лестнице на участке №3-2;"_s})},
        {"ramps are fine for M4",
         BuildScheme({{E, 10, 0.1, 3}, {N}, {X}},
                     {{1, 2, 5, 1, PathRampDown}, {2, 3, 5, 1, PathRampUp}}),
         {}},
        {"other groups may take stairs",
         BuildScheme({{E, 10, 0.1, 2}, {X}}, {{1, 2, 10, 1, PathStairsDown}}),
         {}},
        {"stairs on another branch only",
         BuildScheme({{E, 10, 0.1, 3}, {N}, {X}, {E, 10}},
                     {{1, 2}, {2, 3}, {4, 2, 5, 1, PathStairsUp}}),
         {}},
        {"a flow starting upstream of an entry takes that node's group",
         BuildScheme({{E, 10}, {N, 0, 0.1, 3}, {E, 10}, {X}},
                     {{1, 2}, {2, 3, 5, 1, PathStairsDown}, {3, 4}}),
         Lines(
             {u"Ошибка: Группа мобильности М4 из узла №2 не может двигаться по лестнице на участке №2-3;"_s})},
        {"not checked while the graph has faults",
         BuildScheme({{E, 10, 0.1, 3}, {X}, {X}}, {{1, 2, 10, 1, PathStairsDown}, {1, 3}}),
         Lines(
             {u"Ошибка: Ошибка схемы, на одном связанном графе не допускается наличие двух выходов (Узел №3);"_s,
              u"Ошибка: Ошибка схемы, на одном связанном графе не допускается наличие двух выходов (Узел №2);"_s})},
    };
    // Same exact comparison as in the other graph tests.
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckScheme(c.scheme), c.want) << c.what;
}
