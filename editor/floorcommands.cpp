// Floors and the background pictures of the main window.
#include "editor/mainwindow.h"

#include "editor/prompts.h"
#include "model/edits.h"

using namespace Qt::Literals::StringLiterals;

void TF::AddFloorCommand() {
    if (m_scheme.FloorCount >= MaxFloors) {
        m_prompts.showMessage(this, u"Нельзя добавить этаж: их уже "_s +
                                        QString::number(MaxFloors) +
                                        u" — это наибольшее число этажей."_s);
        return;
    }
    // The new floor is chosen in the floor selector; the active one stays.
    AddFloor(m_scheme);
}

void TF::DeleteFloorCommand() {
    if (m_scheme.FloorCount <= 1) {
        m_prompts.showMessage(this, u"Вы не можете удалить единственный этаж!"_s);
        return;
    }
    if (m_prompts.ask(this, u"Внимание!"_s, u"Вы действительно хотите удалить выбранный этаж?"_s,
                      Prompts::Icon::Question, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    DeleteFloor(m_scheme);
}

void TF::DeleteBackgroundCommand() {
    // Asked also when the floor has no picture.
    if (m_prompts.ask(this, u"Внимание!"_s, u"Вы действительно хотите удалить подложку?"_s,
                      Prompts::Icon::Information,
                      Prompts::Buttons::YesNoCancel) != Prompts::Answer::Yes)
        return;
    DeleteBackground(m_scheme, m_scheme.ActiveFloor);
}
